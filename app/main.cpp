// drelmor: the raster-bar demo. Start-up: the application, the main window from its stored
// layout, the message loop.

#include "demo/Unit1.h"
#include "platform/core/NumberText.h"
#include "platform/qt/Application.h"

#include <QCommandLineParser>
#include <QFile>
#include <QIcon>
#include <QLocale>

#include <memory>

namespace {

// Numbers in the spin edit use the user's decimal separator, read once at start-up; one that is
// not a single ASCII character leaves the default '.'.
void takeDecimalSeparatorFromLocale() {
    const QString separator = QLocale().decimalPoint();
    if (separator.size() == 1 && separator.at(0).unicode() < 0x80)
        platform::setDecimalSeparator(static_cast<char>(separator.at(0).unicode()));
}

void parseCommandLine(const platform::TApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Two shaded bars sway along sums of sines; START runs them, Escape stops them.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app); // --help and --version print and exit; anything else is refused
}

} // namespace

int main(int argc, char** argv) {
    // Application.Initialize
    platform::TApplication app(argc, argv);
    QCoreApplication::setApplicationName("drelmor");
    QCoreApplication::setApplicationVersion(DRELMOR_VERSION);
    parseCommandLine(app);
    takeDecimalSeparatorFromLocale();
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
