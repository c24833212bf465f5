// A program that never chooses a decimal separator gets the user's from its first spin edit; one
// that chose a separator keeps it. The separator is taken once per process, so these cases run in
// this order, in a program of their own.

#include "controls/VYKSpinEdit.h"
#include "platform/core/NumberText.h"

#include <QApplication>
#include <QLocale>
#include <QTest>

class TstLocaleSeparator : public QObject {
    Q_OBJECT

private slots:
    void firstSpinEditTakesTheUsersSeparator() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TVYKSpinEdit edit;
        edit.setValue(2.5);
        QCOMPARE(edit.text(), QString("2,50"));
        edit.setText("7,25");
        QCOMPARE(edit.Value(), 7.25);
    }

    void programsChoiceIsKept() {
        // The separator was taken above; a program's later choice wins, and stays.
        platform::setDecimalSeparator('.');
        platform::adoptDecimalSeparator(',');
        TVYKSpinEdit edit;
        edit.setValue(2.5);
        QCOMPARE(edit.text(), QString("2.50"));
    }
};

QTEST_MAIN(TstLocaleSeparator)
#include "tst_locale_separator.moc"
