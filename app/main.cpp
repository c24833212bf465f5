// drelmor: the raster-bar demo. Start-up: the command line, the application, the main window
// from its stored layout, the message loop.

#include "VYKSpinEdit.h"
#include "demo/Unit1.h"
#include "platform/application/Application.h"
#include "platform/core/TimerSlack.h"

#include <QCommandLineParser>
#include <QFile>
#include <QIcon>
#include <QLoggingCategory>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Usage errors and a display that cannot be opened: one line on standard error, this status.
constexpr int FailureExitCode = 2;

// The options Qt's GUI application takes out of the command line itself, as documented for
// QGuiApplication, its X11 platform and QApplication. Declared (hidden from --help) so that they
// count as known where the command line is checked before Qt has seen it.
struct QtOwnOption {
    const char* name;
    bool takesValue;
};
constexpr QtOwnOption QtOwnOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"reverse", false},      {"session", true},
    {"display", true},       {"geometry", true},
    {"style", true},         {"stylesheet", true},
    {"widgetcount", false},
};

void describeCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        "Two shaded bars sway along sums of sines; START runs them, Escape stops them.");
    // Qt's own options are single-dash words (-platform, -style).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    for (const QtOwnOption& own : QtOwnOptions) {
        QCommandLineOption option(QString::fromLatin1(own.name));
        if (own.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

QStringList commandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The argument as it was typed for an option the parser names without its dashes.
QString asTyped(const QStringList& arguments, const QString& optionName) {
    for (const QString& argument : arguments.mid(1)) {
        QString name = argument.section(QLatin1Char('='), 0, 0);
        if (name.startsWith(QLatin1Char('-')) &&
            name.mid(name.startsWith("--") ? 2 : 1) == optionName)
            return name;
    }
    return optionName;
}

// The line for a command line with an unknown option, a missing value or an argument the program
// does not take; nothing when it is fine.
std::optional<std::string> usageError(const QStringList& arguments) {
    QCommandLineParser parser;
    describeCommandLine(parser);
    QString problem;
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            problem =
                QStringLiteral("unknown option '%1'").arg(asTyped(arguments, unknown.front()));
        } else {
            problem = parser.errorText(); // "Missing value after '-style'."
            if (problem.endsWith(QLatin1Char('.')))
                problem.chop(1);
            if (!problem.isEmpty())
                problem[0] = problem[0].toLower();
        }
    } else if (!parser.positionalArguments().isEmpty()) {
        problem =
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().front());
    } else {
        return std::nullopt;
    }
    return "drelmor: " + problem.toLocal8Bit().toStdString() + " (see --help)";
}

bool asksForInformation(const QStringList& arguments) {
    QCommandLineParser parser;
    describeCommandLine(parser);
    return parser.parse(arguments) &&
           (parser.isSet("help") || parser.isSet("help-all") || parser.isSet("version"));
}

int fail(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return FailureExitCode;
}

std::string displayFailure() {
    const char* display = std::getenv("DISPLAY");
    const std::string which =
        display && *display ? std::string("DISPLAY=") + display : std::string("DISPLAY is not set");
    return "drelmor: cannot open a display (" + which +
           "); drelmor-record writes the animation to files";
}

// While the GUI application is made. When no platform plugin can open a display, Qt reports it
// as a fatal message and aborts; this prints the given line instead and exits with
// FailureExitCode, before Qt's own explanation. Other messages are held and passed on once the
// application stands, so none is lost.
class DisplayFailureGuard {
public:
    explicit DisplayFailureGuard(std::string line) {
        failureLine() = std::move(line);
        previous = qInstallMessageHandler(hold);
    }
    ~DisplayFailureGuard() {
        qInstallMessageHandler(previous);
        for (const Held& message : held()) {
            const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
            qt_message_output(message.type, context, message.text);
        }
        held().clear();
    }
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;

private:
    struct Held {
        QtMsgType type;
        std::string category;
        QString text;
    };
    static std::string& failureLine() {
        static std::string line;
        return line;
    }
    static std::vector<Held>& held() {
        static std::vector<Held> messages;
        return messages;
    }
    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", failureLine().c_str());
            std::fflush(stderr);
            // The half-made application cannot be unwound; nothing of the program has run yet.
            std::_Exit(FailureExitCode);
        }
        held().push_back({type, context.category ? context.category : "", text});
    }

    QtMessageHandler previous = nullptr;
};

// The animation's timer slack, as the GUI thread reads it:
// QT_LOGGING_RULES="drelmor.timerslack.debug=true".
Q_LOGGING_CATEGORY(lcTimerSlack, "drelmor.timerslack", QtWarningMsg)

void logTimerSlack(std::chrono::nanoseconds was, std::chrono::nanoseconds now) noexcept {
    qCDebug(lcTimerSlack, "timer slack %lld ns, was %lld ns", static_cast<long long>(now.count()),
            static_cast<long long>(was.count()));
}

void nameApplication() {
    QCoreApplication::setApplicationName("drelmor");
    QCoreApplication::setApplicationVersion(DRELMOR_VERSION);
    // Lets the desktop (Wayland in particular) match the window with its entry and icon.
    QGuiApplication::setDesktopFileName("org.drelmorbar.drelmorbar");
}

} // namespace

int main(int argc, char** argv) {
    const QStringList arguments = commandLine(argc, argv); // before Qt takes out its own options

    // --help and --version answer without opening a display.
    if (asksForInformation(arguments)) {
        QCoreApplication info(argc, argv);
        nameApplication();
        QCommandLineParser parser;
        describeCommandLine(parser);
        parser.process(info); // prints and exits
        return 0;
    }

    // Application.Initialize. Without a display, a usage error still reads as one; with one,
    // the command line is checked as Qt leaves it, without the options Qt has taken.
    std::unique_ptr<platform::TApplication> app;
    {
        const DisplayFailureGuard guard(usageError(arguments).value_or(displayFailure()));
        app = std::make_unique<platform::TApplication>(argc, argv);
    }
    nameApplication();
    if (const std::optional<std::string> error = usageError(QCoreApplication::arguments()))
        return fail(*error);

    // Numbers in the spin edit use the user's decimal separator: the first spin edit made takes
    // it from the locale, once. Its errors are reported as the message loop reports every other
    // exception.
    TVYKSpinEdit::setErrorHandler([](const QString& message) {
        if (auto* application = platform::TApplication::instance())
            application->ShowException(message);
    });
    platform::ScopedTimerSlack::setObserver(logTimerSlack);
    if (QFile::exists(":/icons/MAINICON"))
        QApplication::setWindowIcon(QIcon(":/icons/MAINICON"));

    // MainFormOnTaskBar: a Qt top-level window carries its own taskbar entry, titled with its
    // caption; there is no hidden application window to clear.

    // Application.CreateForm(TForm1, Form1): the first form is the main form.
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();

    // Application.Run: show the main form, handle messages until the application ends.
    Form1->show();
    const int exitCode = app->exec();
    Form1 = nullptr;
    return exitCode;
}
