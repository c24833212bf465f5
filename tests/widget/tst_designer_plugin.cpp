// The Designer plugin of TVYKSpinEdit, loaded as Designer loads it: what it tells Designer, the
// control it makes, and the order in which Designer writes the control's properties.

#include "VYKSpinEdit.h"

#include <QMetaProperty>
#include <QPluginLoader>
#include <QTest>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class tst_DesignerPlugin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void describesTheControl();
    void createsTheControlOnItsParent();
    void domXmlGivesTheClassAndAGeometry();
    void stringPropertiesNotTranslatableByDefault();
    void propertiesInLoadingOrderAllStored();

private:
    QPluginLoader FLoader;
    QDesignerCustomWidgetInterface* FPlugin = nullptr;
};

void tst_DesignerPlugin::initTestCase() {
    FLoader.setFileName(QStringLiteral(VYK_DESIGNER_PLUGIN));
    QVERIFY2(FLoader.load(), qPrintable(FLoader.errorString()));
    FPlugin = qobject_cast<QDesignerCustomWidgetInterface*>(FLoader.instance());
    QVERIFY(FPlugin);
}

void tst_DesignerPlugin::describesTheControl() {
    QCOMPARE(FPlugin->name(), QStringLiteral("TVYKSpinEdit"));
    QCOMPARE(FPlugin->includeFile(), QStringLiteral("VYKSpinEdit.h"));
    QCOMPARE(FPlugin->group(), QStringLiteral("VYK Controls"));
    QVERIFY(!FPlugin->toolTip().isEmpty());
    QVERIFY(!FPlugin->whatsThis().isEmpty());
    QVERIFY(!FPlugin->icon().isNull());
    QVERIFY(!FPlugin->isContainer());
}

void tst_DesignerPlugin::createsTheControlOnItsParent() {
    QWidget form;
    QWidget* widget = FPlugin->createWidget(&form);
    auto* edit = qobject_cast<TVYKSpinEdit*>(widget);
    QVERIFY(edit);
    QCOMPARE(edit->parentWidget(), &form);
    QCOMPARE(edit->text(), QStringLiteral("0.00"));
}

// Designer places a new control from the widget element of domXml: the plugin's class, and a
// geometry at least as high as the control allows.
void tst_DesignerPlugin::domXmlGivesTheClassAndAGeometry() {
    QXmlStreamReader xml(FPlugin->domXml());
    QString widgetClass;
    int height = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("widget") && widgetClass.isEmpty())
            widgetClass = xml.attributes().value(QLatin1String("class")).toString();
        if (xml.name() == QLatin1String("height"))
            height = xml.readElementText().toInt();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(widgetClass, FPlugin->name());
    TVYKSpinEdit edit;
    QVERIFY2(height >= edit.MinimumHeight(), qPrintable(QString::number(height)));
}

// uic moves translatable strings into retranslateUi(), after every other property and again on
// every change of language: a Text there would override the Value, and a retranslation reset what
// the user entered. Every string property of the control is marked for Designer as not
// translatable by default.
void tst_DesignerPlugin::stringPropertiesNotTranslatableByDefault() {
    QXmlStreamReader xml(FPlugin->domXml());
    QStringList notTranslated;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("stringpropertyspecification") &&
            xml.attributes().value(QLatin1String("notr")) == QLatin1String("true"))
            notTranslated.append(xml.attributes().value(QLatin1String("name")).toString());
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    const QMetaObject& meta = TVYKSpinEdit::staticMetaObject;
    QStringList strings;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        if (meta.property(i).metaType() == QMetaType::fromType<QString>())
            strings.append(QString::fromLatin1(meta.property(i).name()));
    QCOMPARE(strings,
             (QStringList{"Text", "EditLabelCaption", "ValueUnit", "prefix", "specialValueText"}));
    notTranslated.sort();
    strings.sort();
    QCOMPARE(notTranslated, strings);
}

// Designer writes the changed properties in meta-object order and leaves out those not stored;
// loading applies them in file order. So the control's own properties must be declared in the
// order a stored layout applies them, after those of the labelled edit, every one of them stored.
void tst_DesignerPlugin::propertiesInLoadingOrderAllStored() {
    const QStringList labelledEdit{"AutoSelect",    "AutoSize",         "ReadOnly",
                                   "Text",          "EditLabelCaption", "LabelSpacing",
                                   "LabelPosition", "maxLength",        "MaxLength"};
    const QStringList loadingOrder{
        "EditorEnabled",       "HexaDecimal",       "ValueUnit",       "Increment",
        "IncrementGauge",      "GaugeAroundCenter", "MaxValue",        "MinValue",
        "GaugeMaxValue",       "GaugeMinValue",     "Value",           "Position",
        "GaugeBeginColor",     "GaugeEndColor",     "TrackBarWidth",   "Precision",
        "TrackBarOrientation", "UpDownOrientation", "TrackBarEnabled", "GaugeHeight",
        "keyboardTracking"};
    // QAbstractSpinBox's settings, after the control's own.
    const QStringList spinBoxSettings{"prefix",        "wrapping",          "specialValueText",
                                      "buttonSymbols", "accelerated",       "correctionMode",
                                      "stepType",      "showGroupSeparator"};
    // Names under which generic Qt code finds a property: a form stores the property itself, once.
    const QStringList aliases{"value", "acceptableInput"};
    const QMetaObject& meta = TVYKSpinEdit::staticMetaObject;
    QStringList declared;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (aliases.contains(QString::fromLatin1(property.name()))) {
            // acceptableInput is read only, as QAbstractSpinBox's.
            QVERIFY2(!property.isStored() && !property.isDesignable() &&
                         property.isWritable() == (qstrcmp(property.name(), "value") == 0),
                     property.name());
            continue;
        }
        declared.append(QString::fromLatin1(property.name()));
        QVERIFY2(property.isStored() && property.isWritable() && property.isDesignable(),
                 property.name());
    }
    QCOMPARE(declared, labelledEdit + loadingOrder + spinBoxSettings);
}

QTEST_MAIN(tst_DesignerPlugin)
#include "tst_designer_plugin.moc"
