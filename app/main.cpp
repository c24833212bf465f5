// drelmor: the raster-bar demo. Start-up: the application, the main window from its stored
// layout, the message loop.

#include "demo/Unit1.h"
#include "platform/core/NumberText.h"
#include "platform/qt/Application.h"
#include "platform/qt/Locale.h"

#include <QCommandLineParser>
#include <QFile>
#include <QIcon>

#include <cstring>
#include <memory>

namespace {

void parseCommandLine(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Two shaded bars sway along sums of sines; START runs them, Escape stops them.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app); // --help and --version print and exit; anything else is refused
}

// --help and --version answer without opening a display.
bool asksOnlyForInformation(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    return false;
}

void nameApplication() {
    QCoreApplication::setApplicationName("drelmor");
    QCoreApplication::setApplicationVersion(DRELMOR_VERSION);
    // Lets the desktop (Wayland in particular) match the window with its entry and icon.
    QGuiApplication::setDesktopFileName("org.drelmorbar.Drelmorbar");
}

} // namespace

int main(int argc, char** argv) {
    if (asksOnlyForInformation(argc, argv)) {
        QCoreApplication info(argc, argv);
        nameApplication();
        parseCommandLine(info);
        return 0;
    }
    // Application.Initialize
    platform::TApplication app(argc, argv);
    nameApplication();
    parseCommandLine(app);
    // Numbers in the spin edit use the user's decimal separator, read once at start-up.
    platform::setDecimalSeparator(platform::localeDecimalSeparator());
    if (QFile::exists(":/icons/MAINICON"))
        QApplication::setWindowIcon(QIcon(":/icons/MAINICON"));

    // MainFormOnTaskBar: a Qt top-level window carries its own taskbar entry, titled with its
    // caption; there is no hidden application window to clear.

    // Application.CreateForm(TForm1, Form1): the first form is the main form.
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();

    // Application.Run: show the main form, handle messages until the application ends.
    Form1->show();
    const int exitCode = app.exec();
    Form1 = nullptr;
    return exitCode;
}
