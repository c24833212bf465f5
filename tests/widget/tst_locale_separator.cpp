// A program that never chooses a decimal separator gets the user's from its first spin edit; one
// that chose a separator keeps it. The separator is taken once per process, so these cases run in
// this order, in a program of their own.

#include "VYKSpinEdit.h"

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
        // The separator was taken above; a program's later choice wins, and stays when the next
        // spin edit is made.
        TVYKSpinEdit::setDecimalSeparator('.');
        QCOMPARE(TVYKSpinEdit::DecimalSeparator(), QChar('.'));
        TVYKSpinEdit edit;
        edit.setValue(2.5);
        QCOMPARE(edit.text(), QString("2.50"));
    }
};

QTEST_MAIN(TstLocaleSeparator)
#include "tst_locale_separator.moc"
