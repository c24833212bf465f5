// A form compiled by uic from what Designer writes with the spin edit's plugin: the control's
// string properties are applied in setupUi() in their declared order, and a retranslation (a
// change of language) leaves what the user entered.

#include "ui_uic_form.h"

#include <QApplication>
#include <QTest>

class tst_UicForm : public QObject {
    Q_OBJECT

private slots:
    void propertiesApplyInTheirOrder();
};

void tst_UicForm::propertiesApplyInTheirOrder() {
    QWidget window;
    Ui::UicForm ui;
    {
        const TVYKSpinEdit::FormLoading loading;
        ui.setupUi(&window);
    }
    // Text first, then the unit, the range and the value: the value the form was given wins.
    QCOMPARE(ui.thickness->text(), QStringLiteral("12.50 mm"));
    QCOMPARE(ui.thickness->Value(), 12.5);
    QCOMPARE(ui.thickness->EditLabelCaption(), QStringLiteral("Thickness"));
    ui.thickness->setText(QStringLiteral("3.25 mm"));
    ui.retranslateUi(&window);
    QCOMPARE(ui.thickness->text(), QStringLiteral("3.25 mm"));
}

QTEST_MAIN(tst_UicForm)
#include "tst_uic_form.moc"
