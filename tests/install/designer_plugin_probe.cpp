// Loads the Qt Designer plugins below ROOT the way Designer finds them (the "designer" folder of
// Qt's plugin folder), makes each widget they offer and prints, one line per widget: its name,
// its include file, the class of the widget made, and the file that class's code was loaded from.
//   designer_plugin_probe ROOT
#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <dlfcn.h>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: designer_plugin_probe ROOT\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]) +
                      QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/designer");
    const QStringList files = folder.entryList({"*.so"}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        std::fprintf(stderr, "no plugin in %s\n", qPrintable(folder.path()));
        return 1;
    }
    for (const QString& file : files) {
        QPluginLoader loader(folder.filePath(file));
        QObject* plugin = loader.instance();
        if (!plugin) {
            std::fprintf(stderr, "%s\n", qPrintable(loader.errorString()));
            return 1;
        }
        QList<QDesignerCustomWidgetInterface*> widgets;
        if (auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(plugin))
            widgets = collection->customWidgets();
        else if (auto* widget = qobject_cast<QDesignerCustomWidgetInterface*>(plugin))
            widgets << widget;
        for (QDesignerCustomWidgetInterface* widget : widgets) {
            const std::unique_ptr<QWidget> made(widget->createWidget(nullptr));
            Dl_info origin{};
            const bool found = made && dladdr(made->metaObject(), &origin) != 0;
            std::printf("%s %s %s %s\n", qPrintable(widget->name()),
                        qPrintable(widget->includeFile()),
                        made ? made->metaObject()->className() : "(none)",
                        found ? origin.dli_fname : "(unknown)");
        }
    }
    return 0;
}
