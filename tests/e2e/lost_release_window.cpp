// A window with one spin edit whose drop button is visible (range 0..1000, value 500), for the
// end-to-end test of presses whose release never comes. It reports on stdout, one line each:
//   up X Y W H / drop X Y W H      the up arrow's and the drop button's screen rectangles
//   value TEXT                     each valueChanged
//   popup shown|hidden             the popup's showing and hiding
//   done COMMAND                   a command of stdin carried out
// and takes commands on stdin, one a line: disable, enable, hide, show.

#include "controls/PopupForm.h"
#include "controls/VYKSpinEdit_p.h"

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void report(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

void reportRect(const char* name, const TVYKSpinEdit* edit, const QRect& r) {
    const QPoint at = edit->mapToGlobal(r.topLeft());
    report(QStringLiteral("%1 %2 %3 %4 %5")
               .arg(QLatin1String(name))
               .arg(at.x())
               .arg(at.y())
               .arg(r.width())
               .arg(r.height()));
}

class PopupWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            report(QStringLiteral("popup shown"));
        else if (event->type() == QEvent::Hide)
            report(QStringLiteral("popup hidden"));
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Lost release e2e"));
    window.setGeometry(100, 100, 220, 60);
    auto* edit = new TVYKSpinEdit(&window);
    TVYKSpinEditPrivate* d = TVYKSpinEditPrivate::get(edit);
    d->SetBounds(20, 10, 121, 28);
    edit->setMaxValue(1000);
    edit->setValue(500);
    d->popup()->installEventFilter(new PopupWatch(edit));
    QObject::connect(edit, &TVYKSpinEdit::valueChanged, edit,
                     [edit] { report(QStringLiteral("value ") + edit->text()); });

    QSocketNotifier commands(0, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, edit, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            commands.setEnabled(false);
            return;
        }
        if (line == "disable")
            edit->setEnabled(false);
        else if (line == "enable")
            edit->setEnabled(true);
        else if (line == "hide")
            edit->hide();
        else if (line == "show")
            edit->show();
        report(QStringLiteral("done ") + QString::fromStdString(line));
    });

    window.show();
    window.activateWindow();
    QTimer::singleShot(200, edit, [edit, d] {
        reportRect("up", edit, d->partRect(TVYKSpinEditPrivate::SpinPart::Up));
        reportRect("drop", edit, d->partRect(TVYKSpinEditPrivate::SpinPart::Drop));
    });
    return app.exec();
}
