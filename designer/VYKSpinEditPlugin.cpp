#include "VYKSpinEditPlugin.h"

#include "VYKSpinEdit.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

TVYKSpinEditPlugin::TVYKSpinEditPlugin(QObject* parent)
    : QObject(parent) {}

QString TVYKSpinEditPlugin::name() const {
    return QStringLiteral("TVYKSpinEdit");
}

QString TVYKSpinEditPlugin::group() const {
    return QStringLiteral("VYK Controls");
}

QString TVYKSpinEditPlugin::toolTip() const {
    return QStringLiteral("Numeric spin edit with unit, gauge strip and popup track bar");
}

QString TVYKSpinEditPlugin::whatsThis() const {
    return QStringLiteral(
        "A labelled edit holding one number within MinValue..MaxValue, formatted with Precision "
        "decimals (or in hexadecimal) and an optional unit; up-down arrows and the cursor keys "
        "step it by Increment, a gauge strip shows its place in the range, and a drop button "
        "opens a track bar to drag it.");
}

// Programs built against the installed library find the control's header at the top of its
// include folder.
QString TVYKSpinEditPlugin::includeFile() const {
    return QStringLiteral("VYKSpinEdit.h");
}

// A small edit field with the control's three marks: the up-down at its right end and the gauge
// strip along its bottom edge.
QIcon TVYKSpinEditPlugin::icon() const {
    constexpr int size = 22;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x76, 0x76, 0x76));
    painter.setBrush(Qt::white);
    painter.drawRect(0, 4, size - 1, 14);
    painter.fillRect(1, 15, 13, 2, QColor(0x30, 0x8c, 0xc6));
    painter.fillRect(15, 5, 6, 13, QColor(0xef, 0xef, 0xef));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({{16, 10}, {20, 10}, {18, 7}}));
    painter.drawPolygon(QPolygon({{16, 13}, {20, 13}, {18, 16}}));
    painter.drawLine(3, 7, 3, 13);
    return QIcon(pixmap);
}

// The size a new control takes on a form: the class library's edit width and the control's
// smallest height with a 10-point desktop font (the control grows itself when its font needs more).
// The string properties are not translatable by default: uic moves translatable strings into
// retranslateUi(), after every other property and again on every change of language, so a Text
// would override the Value set after it and a retranslation would reset what the user entered.
QString TVYKSpinEditPlugin::domXml() const {
    return QStringLiteral(R"(<ui language="c++" displayname="TVYKSpinEdit">
 <widget class="TVYKSpinEdit" name="vykSpinEdit">
  <property name="geometry">
   <rect>
    <x>0</x>
    <y>0</y>
    <width>121</width>
    <height>30</height>
   </rect>
  </property>
 </widget>
 <customwidgets>
  <customwidget>
   <class>TVYKSpinEdit</class>
   <propertyspecifications>
    <stringpropertyspecification name="Text" notr="true" type="singleline"/>
    <stringpropertyspecification name="ValueUnit" notr="true" type="singleline"/>
    <stringpropertyspecification name="EditLabelCaption" notr="true" type="singleline"/>
    <stringpropertyspecification name="prefix" notr="true" type="singleline"/>
    <stringpropertyspecification name="specialValueText" notr="true" type="singleline"/>
   </propertyspecifications>
  </customwidget>
 </customwidgets>
</ui>
)");
}

QWidget* TVYKSpinEditPlugin::createWidget(QWidget* parent) {
    return new TVYKSpinEdit(parent);
}

void TVYKSpinEditPlugin::initialize(QDesignerFormEditorInterface*) {
    FInitialized = true;
}
