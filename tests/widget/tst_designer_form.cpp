// Qt Designer's own form editor with the spin edit's plugin: the control is in the widget
// database under its group, and a form saved by Designer lists the control's properties in the
// order loading applies them, whatever order they were edited in.

#include <QDesignerComponents>
#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowInterface>
#include <QDesignerFormWindowManagerInterface>
#include <QDesignerIntegration>
#include <QDesignerPropertyEditorInterface>
#include <QDesignerPropertySheetExtension>
#include <QDesignerWidgetDataBaseInterface>
#include <QExtensionManager>
#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

#include <climits>
#include <memory>

namespace {

// The names of the properties that a .ui text stores for one widget, in file order.
QStringList storedProperties(const QString& ui, const QString& widgetName) {
    QXmlStreamReader xml(ui);
    QStringList names;
    int depth = 0;
    int widgetDepth = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && depth-- == widgetDepth)
            widgetDepth = -1;
        if (!xml.isStartElement())
            continue;
        ++depth;
        const auto attributes = xml.attributes();
        if (xml.name() == QLatin1String("widget") &&
            attributes.value(QLatin1String("name")) == widgetName)
            widgetDepth = depth;
        else if (xml.name() == QLatin1String("property") && depth == widgetDepth + 1)
            names.append(attributes.value(QLatin1String("name")).toString());
    }
    return names;
}

// Designer's own notes of a run like this one, which are not the form's: it makes one of each
// widget it offers, QOpenGLWidget among them, on a platform without OpenGL, and it notes that the
// demo form's top-level class (TForm1) is not a widget it knows, as a developer's Designer does.
// Left out of the log; everything else goes on to it.
QtMessageHandler g_logged = nullptr;

void leaveOutDesignersNotes(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (type == QtWarningMsg &&
        (message == QLatin1String("QOpenGLWidget is not supported on this platform.") ||
         (message.contains(QLatin1String("unknown custom widget 'TForm1'")))))
        return;
    g_logged(type, context, message);
}

} // namespace

class tst_DesignerForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void controlInItsOwnGroup();
    void demoFormKeepsItsOrder();
    void editedPropertiesSavedInLoadingOrder();
    void bigRangeFormOpensAndEveryPropertyReads();
    void orientationsSavedReadBack();

private:
    // The property sheet, Designer's property editor's view, of the form's control "edit".
    QDesignerPropertySheetExtension* editSheet(QDesignerFormWindowInterface* form) const {
        auto* edit = form->mainContainer()->findChild<QWidget*>(QStringLiteral("edit"));
        return edit == nullptr ? nullptr
                               : qt_extension<QDesignerPropertySheetExtension*>(
                                     FCore->extensionManager(), edit);
    }

    QDesignerFormEditorInterface* FCore = nullptr;
    std::unique_ptr<QDesignerPropertyEditorInterface> FPropertyEditor;
};

void tst_DesignerForm::initTestCase() {
    g_logged = qInstallMessageHandler(leaveOutDesignersNotes);
    // Designer looks for widget plugins in the designer folder of each library path.
    QCoreApplication::addLibraryPath(QStringLiteral(VYK_PLUGIN_ROOT));
    QDesignerComponents::initializeResources();
    FCore = QDesignerComponents::createFormEditor(this);
    // The integration follows the property editor's changes: it is there first, as in Designer.
    FPropertyEditor.reset(QDesignerComponents::createPropertyEditor(FCore, nullptr));
    FCore->setPropertyEditor(FPropertyEditor.get());
    new QDesignerIntegration(FCore, this);
    QDesignerComponents::initializePlugins(FCore);
}

void tst_DesignerForm::controlInItsOwnGroup() {
    QDesignerWidgetDataBaseInterface* db = FCore->widgetDataBase();
    const int index = db->indexOfClassName(QStringLiteral("TVYKSpinEdit"));
    QVERIFY(index >= 0);
    QCOMPARE(db->item(index)->group(), QStringLiteral("VYK Controls"));
    QCOMPARE(db->item(index)->includeFile(), QStringLiteral("VYKSpinEdit.h"));
    QVERIFY(db->item(index)->isCustom());
}

// The demo's form saved again by Designer: the spin edit's properties come back in the order they
// were loaded in. Only the label's caption moves, after the edit's text (its class comes later);
// nothing in loading depends on where it stands.
void tst_DesignerForm::demoFormKeepsItsOrder() {
    QFile file(QStringLiteral(VYK_DEMO_FORM));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString ui = QString::fromUtf8(file.readAll());
    QDesignerFormWindowInterface* form = FCore->formWindowManager()->createFormWindow();
    QVERIFY(form->setContents(ui));
    QStringList saved = storedProperties(form->contents(), QStringLiteral("seAddY"));
    QStringList loaded = storedProperties(ui, QStringLiteral("seAddY"));
    QVERIFY(saved.removeAll(QStringLiteral("EditLabelCaption")) == 1);
    QVERIFY(loaded.removeAll(QStringLiteral("EditLabelCaption")) == 1);
    QCOMPARE(saved, loaded);
    delete form;
}

// Properties edited in Designer in any order are saved in declaration order, the order a stored
// layout applies them; a value set in Designer is saved too.
void tst_DesignerForm::editedPropertiesSavedInLoadingOrder() {
    QDesignerFormWindowInterface* form = FCore->formWindowManager()->createFormWindow();
    QVERIFY(form->setContents(QStringLiteral(R"(<ui version="4.0"><class>Form</class>
 <widget class="QWidget" name="Form">
  <widget class="TVYKSpinEdit" name="edit"/>
 </widget>
</ui>)")));
    QDesignerPropertySheetExtension* sheet = editSheet(form);
    QVERIFY(sheet);
    const QList<std::pair<QString, QVariant>> edits{
        {"Precision", 1},          {"GaugeHeight", 7},  {"Value", 4.5},
        {"MinValue", 2.0},         {"ValueUnit", "mm"}, {"MaxValue", 9.0},
        {"TrackBarEnabled", false}};
    for (const auto& [name, value] : edits) {
        const int index = sheet->indexOf(name);
        QVERIFY2(index >= 0, qPrintable(name));
        sheet->setProperty(index, value);
        sheet->setChanged(index, true);
    }
    const QStringList saved = storedProperties(form->contents(), QStringLiteral("edit"));
    const QStringList own(saved.begin() + saved.indexOf(QStringLiteral("ValueUnit")), saved.end());
    QCOMPARE(own, (QStringList{"ValueUnit", "MaxValue", "MinValue", "Value", "Precision",
                               "TrackBarEnabled", "GaugeHeight"}));
    delete form;
}

// Designer's property editor reads every property of the selected control through the
// meta-object, and writes what the user enters there. A range beyond 32 bits, an overflowing
// gauge height: nothing of it may end Designer; the control reports instead.
void tst_DesignerForm::bigRangeFormOpensAndEveryPropertyReads() {
    QDesignerFormWindowInterface* form = FCore->formWindowManager()->createFormWindow();
    QVERIFY(form->setContents(QStringLiteral(R"(<ui version="4.0"><class>Form</class>
 <widget class="QWidget" name="Form">
  <widget class="TVYKSpinEdit" name="edit">
   <property name="MaxValue"><double>10000000000.000000000000000</double></property>
   <property name="Value"><double>3000000000.000000000000000</double></property>
  </widget>
 </widget>
</ui>)")));
    QDesignerPropertySheetExtension* sheet = editSheet(form);
    QVERIFY(sheet);
    for (int i = 0; i < sheet->count(); ++i)
        (void)sheet->property(i);
    const int position = sheet->indexOf(QStringLiteral("Position"));
    QCOMPARE(sheet->property(position).toInt(), INT_MAX);

    sheet->setProperty(sheet->indexOf(QStringLiteral("Value")), 5e9);
    QCOMPARE(sheet->property(position).toInt(), INT_MAX);
    // Reported by the default handler, one line through qCritical.
    QTest::ignoreMessage(QtCriticalMsg, "Integer overflow");
    sheet->setProperty(sheet->indexOf(QStringLiteral("GaugeHeight")), INT_MAX);
    sheet->setProperty(sheet->indexOf(QStringLiteral("GaugeHeight")), 5);
    for (int i = 0; i < sheet->count(); ++i)
        (void)sheet->property(i);
    QVERIFY(form->contents().contains(QStringLiteral("5000000000")));
    delete form;
}

// The orientations as Designer saves them (the names uic's code then uses) read back in Designer.
void tst_DesignerForm::orientationsSavedReadBack() {
    const QString empty = QStringLiteral(R"(<ui version="4.0"><class>Form</class>
 <widget class="QWidget" name="Form">
  <widget class="TVYKSpinEdit" name="edit"/>
 </widget>
</ui>)");
    QDesignerFormWindowInterface* form = FCore->formWindowManager()->createFormWindow();
    QVERIFY(form->setContents(empty));
    QDesignerPropertySheetExtension* sheet = editSheet(form);
    QVERIFY(sheet);
    // Set on the control, then marked as edited: the sheet's own value of an enumeration is a
    // type private to Designer.
    QWidget* made = form->mainContainer()->findChild<QWidget*>(QStringLiteral("edit"));
    made->setProperty("TrackBarOrientation", 1);
    made->setProperty("UpDownOrientation", 0);
    for (const char* name : {"TrackBarOrientation", "UpDownOrientation"}) {
        const int index = sheet->indexOf(QString::fromLatin1(name));
        sheet->setProperty(index, sheet->property(index));
        sheet->setChanged(index, true);
    }
    const QString saved = form->contents();
    // Designer 6.8 names the enumeration's type too; uic reads both forms.
    const auto savedAs = [&saved](const char* type, const char* value) {
        return saved.contains(
                   QStringLiteral("<enum>TVYKSpinEdit::%1</enum>").arg(QLatin1String(value))) ||
               saved.contains(QStringLiteral("<enum>TVYKSpinEdit::%1::%2</enum>")
                                  .arg(QLatin1String(type), QLatin1String(value)));
    };
    QVERIFY2(savedAs("TTrackBarOrientation", "trVertical"), qPrintable(saved));
    QVERIFY(savedAs("TUDOrientation", "udHorizontal"));
    delete form;

    form = FCore->formWindowManager()->createFormWindow();
    QVERIFY(form->setContents(saved));
    QWidget* edit = form->mainContainer()->findChild<QWidget*>(QStringLiteral("edit"));
    QCOMPARE(edit->property("TrackBarOrientation").toInt(), 1);
    QCOMPARE(edit->property("UpDownOrientation").toInt(), 0);
    delete form;
}

QTEST_MAIN(tst_DesignerForm)
#include "tst_designer_form.moc"
