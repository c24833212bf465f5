// A small window with one spin edit whose drop button is visible (range 0..100, value 50), for the
// popup's end-to-end test. It reports on stdout, one line each, what the test script cannot read
// from the screen:
//   button X Y W H                      the drop button's screen rectangle, once shown
//   shown X Y W H thumb TX TY           the open popup's screen rectangle, the thumb's middle
//   value TEXT                          each OnChange
//   hidden focus NAME active TITLE      the popup closed; who has the focus then
//   focus NAME                          each focus change

#include "controls/PopupForm.h"
#include "controls/VYKSpinEdit_p.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>

namespace {

QString nameOf(const QWidget* widget) {
    return widget == nullptr ? QStringLiteral("none") : widget->objectName();
}

void report(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Reports the popup's showing and hiding as the window system sees them.
class PopupWatch : public QObject {
public:
    explicit PopupWatch(TVYKSpinEdit* edit)
        : QObject(edit)
        , edit_(edit) {
        TVYKSpinEditPrivate::get(edit)->popup()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] { reportShown(); });
        else if (event->type() == QEvent::Hide)
            QTimer::singleShot(0, this, [this] { reportHidden(); });
        return false;
    }

private:
    void reportShown() const {
        const auto* trackBar =
            static_cast<const TTrackBar*>(TVYKSpinEditPrivate::get(edit_)->trackBar());
        const QPoint thumb = trackBar->mapToGlobal(trackBar->ThumbRect().center());
        report(QStringLiteral("shown %1 thumb %2 %3")
                   .arg(rectText(TVYKSpinEditPrivate::get(edit_)->popup()->geometry()))
                   .arg(thumb.x())
                   .arg(thumb.y()));
    }
    void reportHidden() const {
        const QWidget* active = QApplication::activeWindow();
        report(QStringLiteral("hidden focus %1 active %2")
                   .arg(nameOf(QApplication::focusWidget()),
                        active == nullptr ? QStringLiteral("none") : active->windowTitle()));
    }

    TVYKSpinEdit* edit_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Popup e2e"));
    // Short, so that the popup below the button reaches past the window onto the bare screen.
    window.setGeometry(100, 100, 220, 50);
    auto* edit = new TVYKSpinEdit(&window);
    edit->setObjectName(QStringLiteral("edit"));
    TVYKSpinEditPrivate::get(edit)->SetBounds(20, 10, 121, 28);
    edit->setValue(50);

    QObject::connect(edit, &TVYKSpinEdit::OnChange, edit,
                     [edit] { report(QStringLiteral("value ") + edit->text()); });
    QObject::connect(&app, &QApplication::focusChanged, edit, [](QWidget*, QWidget* now) {
        report(QStringLiteral("focus ") + nameOf(now));
    });
    new PopupWatch(edit);

    window.show();
    window.activateWindow();
    QTimer::singleShot(200, edit, [edit] {
        const QRect button =
            TVYKSpinEditPrivate::get(edit)->partRect(TVYKSpinEditPrivate::SpinPart::Drop);
        report(QStringLiteral("button ") +
               rectText(QRect(edit->mapToGlobal(button.topLeft()), button.size())));
    });
    return app.exec();
}
