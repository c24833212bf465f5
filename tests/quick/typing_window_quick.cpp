// The QML form of the typing end-to-end test (typing_window.qml), reporting on stdout as the
// widget's form does (tests/e2e/typing_window.cpp), one line each:
//   text NAME [TEXT]          every change of a spin edit's text
//   left NAME [TEXT] VALUE    a spin edit lost the focus: its text and value then
//   focus NAME                each focus change
// The clipboard holds "12abc".
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

#include <cstdio>

namespace {

void report(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// The cases of typing_cases.txt: NAME|MIN|MAX|PRECISION|UNIT|VALUE|... (the rest is the script's).
QVariantList readCases() {
    QFile file(QStringLiteral(TYPING_CASES));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", TYPING_CASES);
    QVariantList cases;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('|'));
        cases.append(QVariantMap{{QStringLiteral("name"), f.value(0)},
                                 {QStringLiteral("min"), f.value(1).toDouble()},
                                 {QStringLiteral("max"), f.value(2).toDouble()},
                                 {QStringLiteral("precision"), f.value(3).toInt()},
                                 {QStringLiteral("unit"), f.value(4)},
                                 {QStringLiteral("value"), f.value(5).toDouble()}});
    }
    return cases;
}

class Reporter : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void text(const QString& name, const QString& text) {
        report(QStringLiteral("text %1 [%2]").arg(name, text));
    }
    Q_INVOKABLE void left(const QString& name, const QString& text, double value) {
        report(QStringLiteral("left %1 [%2] %3").arg(name, text).arg(value));
    }
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral(DRELMOR_QML_BUILD_DIR));
    Reporter reporter;
    engine.rootContext()->setContextProperty(QStringLiteral("cases"), readCases());
    engine.rootContext()->setContextProperty(QStringLiteral("reporter"), &reporter);
    QGuiApplication::clipboard()->setText(QStringLiteral("12abc"));
    engine.load(QUrl::fromLocalFile(QStringLiteral(TYPING_WINDOW_QML)));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    // The named item the focus is in: a spin edit (its text input has the focus) or the field.
    QObject::connect(window, &QQuickWindow::activeFocusItemChanged, window, [window] {
        QQuickItem* item = window->activeFocusItem();
        while (item && item->objectName().isEmpty())
            item = item->parentItem();
        report(QStringLiteral("focus ") + (item ? item->objectName() : QStringLiteral("none")));
    });
    return app.exec();
}

#include "typing_window_quick.moc"
