#pragma once
// The Qt Designer plugin of TVYKSpinEdit: puts the control into Designer's widget box under a
// group of its own. Designer shows the control's properties from its meta-object and writes the
// changed ones into the .ui file in declaration order, the order in which loading applies them.

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class TVYKSpinEditPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit TVYKSpinEditPlugin(QObject* parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override { return false; }
    QString domXml() const override;
    QWidget* createWidget(QWidget* parent) override;

    bool isInitialized() const override { return FInitialized; }
    void initialize(QDesignerFormEditorInterface* core) override;

private:
    bool FInitialized = false;
};
