// Runs the example form:
//   spinedit-quick-example [--style Basic|Fusion|Material] [--grab FILE.png] [--parts]
// --grab saves the window's picture once it is shown, and ends; --parts prints, once it is shown,
// where each spin edit's text, drop button and gauge strip stand in the window:
//   NAME TEXT_X TEXT_Y DROP_X DROP_Y GAUGE_X GAUGE_Y GAUGE_WIDTH
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace {

// Takes the word after the first occurrence of name as it stands. The result is empty when the
// name is absent or comes last, so callers read empty as "not given".
QString option(const QStringList& args, const QString& name) {
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The style has to be chosen before the engine loads any QML that imports Qt Quick Controls;
    // set later it has no effect.
    if (const QString style = option(args, QStringLiteral("--style")); !style.isEmpty())
        QQuickStyle::setStyle(style);
    QQmlApplicationEngine engine;
    // Queued, since exit() does nothing until exec() runs; a root that failed during load() is
    // caught by the check for root objects below.
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/SpinEditExample/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    const QString grab = option(args, QStringLiteral("--grab"));
    if (!grab.isEmpty()) {
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        // Once: the first frame shown.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [window, grab] {
                // With a threaded render loop frameSwapped comes from the render thread; app as
                // the context brings this to the GUI thread, where grabWindow() must run. The
                // window as the timer's context drops the call if the window goes first.
                QTimer::singleShot(100, window, [window, grab] {
                    const bool saved = window->grabWindow().save(grab);
                    if (!saved)
                        std::fprintf(stderr, "cannot write %s\n", qPrintable(grab));
                    QCoreApplication::exit(saved ? 0 : 1);
                });
            },
            Qt::SingleShotConnection);
    }
    if (args.contains(QStringLiteral("--parts"))) {
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        // Once: the first frame shown.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [window] {
                // The middle in window coordinates, rounded to whole pixels: an item 25 wide at x
                // 100 gives 112.5, so 113.
                const auto centre = [](const QQuickItem* item) {
                    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2))
                        .toPoint();
                };
                // The search is recursive and takes in every item; a property an item lacks reads
                // as null, which leaves only named spin edits.
                for (QQuickItem* edit : window->findChildren<QQuickItem*>()) {
                    auto* drop = edit->property("drop").value<QObject*>();
                    auto* gauge = edit->property("gauge").value<QQuickItem*>();
                    auto* text = edit->property("contentItem").value<QQuickItem*>();
                    if (edit->objectName().isEmpty() || !drop || !gauge || !text)
                        continue;
                    const QPoint t = centre(text);
                    const QPoint d = centre(drop->property("indicator").value<QQuickItem*>());
                    // The gauge is given by its left edge at half height, so that x plus a share
                    // of the width is a point along it: 40 and 80 wide has its middle at 80.
                    const QPoint g = gauge->mapToScene(QPointF(0, gauge->height() / 2)).toPoint();
                    std::printf("%s %d %d %d %d %d %d %d\n", qPrintable(edit->objectName()), t.x(),
                                t.y(), d.x(), d.y(), g.x(), g.y(), int(gauge->width()));
                }
                // Without --grab the program runs on after printing, and a piped stdout would hold
                // the lines back until it ends.
                std::fflush(stdout);
            },
            Qt::SingleShotConnection);
    }
    return app.exec();
}
