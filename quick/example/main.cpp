// Runs the example form: spinedit-quick-example [--style Basic|Fusion|Material] [--grab FILE.png]
// (--grab: saves the window's picture once it is shown, and ends).
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace {

QString option(const QStringList& args, const QString& name) {
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (const QString style = option(args, QStringLiteral("--style")); !style.isEmpty())
        QQuickStyle::setStyle(style);
    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/SpinEditExample/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    const QString grab = option(args, QStringLiteral("--grab"));
    if (!grab.isEmpty()) {
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, [window, grab] {
            // Once: the first frame shown.
            QObject::disconnect(window, &QQuickWindow::frameSwapped, nullptr, nullptr);
            QTimer::singleShot(100, window, [window, grab] {
                const bool saved = window->grabWindow().save(grab);
                if (!saved)
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(grab));
                QCoreApplication::exit(saved ? 0 : 1);
            });
        });
    }
    return app.exec();
}
