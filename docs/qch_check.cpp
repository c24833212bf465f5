// Reads a Qt help file as Qt Assistant and Qt Creator do: registers it in a collection of its own,
// then looks up the identifiers that F1 on the class, a function, a signal, a property and a
// nested class asks for, and reads the page and the anchor each one leads to.
//   qch_check FILE.qch [NAMESPACE]
// Prints what it misses and exits with 1; 0 when every look-up lands.
#include <QCoreApplication>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <iterator>

namespace {

int failures = 0;

void fail(const QString& message) {
    std::fprintf(stderr, "qch_check: %s\n", qPrintable(message));
    ++failures;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: qch_check FILE.qch [NAMESPACE]\n");
        return 2;
    }
    const QString qch = QString::fromLocal8Bit(argv[1]);
    const QString expectedNamespace =
        argc == 3 ? QString::fromLocal8Bit(argv[2]) : QHelpEngineCore::namespaceName(qch);
    if (expectedNamespace.isEmpty() || QHelpEngineCore::namespaceName(qch) != expectedNamespace)
        fail(QStringLiteral("%1: namespace '%2', expected '%3'")
                 .arg(qch, QHelpEngineCore::namespaceName(qch), expectedNamespace));

    QTemporaryDir dir;
    QHelpEngineCore engine(dir.filePath(QStringLiteral("collection.qhc")));
    engine.setReadOnly(false); // a collection of its own, which registering writes
    if (!engine.setupData() || !engine.registerDocumentation(qch)) {
        fail(QStringLiteral("cannot register %1: %2").arg(qch, engine.error()));
        return 1;
    }
    if (!engine.registeredDocumentations().contains(expectedNamespace))
        fail(QStringLiteral("%1 is not among the registered documentation").arg(expectedNamespace));

    const QByteArray index = engine.fileData(
        QUrl(QStringLiteral("qthelp://%1/vykspinedit/index.html").arg(expectedNamespace)));
    if (!index.contains("TVYKSpinEdit"))
        fail(QStringLiteral("the start page index.html is missing or does not name the class"));

    const char* const identifiers[] = {
        "TVYKSpinEdit",
        "TVYKSpinEdit::setValue",
        "TVYKSpinEdit::Value",
        "TVYKSpinEdit::valueChanged",
        "TVYKSpinEdit::OnChange",
        "TVYKSpinEdit::FormLoading",
        "TVYKSpinEdit::Precision",
        "TVYKSpinEdit::trVertical",
        "TVYKSpinEdit::setErrorHandler",
    };
    for (const char* id : identifiers) {
        const QList<QHelpLink> links = engine.documentsForIdentifier(QString::fromLatin1(id));
        if (links.isEmpty()) {
            fail(QStringLiteral("no page for the identifier %1").arg(QLatin1String(id)));
            continue;
        }
        const QUrl url = links.first().url;
        const QByteArray page = engine.fileData(url);
        if (page.isEmpty())
            fail(QStringLiteral("%1 leads to %2, which the file does not hold")
                     .arg(QLatin1String(id), url.toString()));
        else if (url.hasFragment() && !page.contains(("id=\"" + url.fragment() + '"').toUtf8()))
            fail(QStringLiteral("%1 leads to %2, whose page has no such anchor")
                     .arg(QLatin1String(id), url.toString()));
    }
    if (failures == 0)
        std::printf("%s: %s, %d identifiers found\n", qPrintable(qch),
                    qPrintable(expectedNamespace), int(std::size(identifiers)));
    return failures == 0 ? 0 : 1;
}
