#pragma once
// TVYKSpinEdit: a labelled numeric edit holding one floating-point value in its text, with
// up-down arrows and a drop button on a panel at its right end, a gauge strip along its bottom
// edge and a popup track bar. The edit's text is the only store of the value: every read of Value
// parses it, and may rewrite it when it is empty, unreadable or out of range.

#include "platform/core/Color.h"
#include "platform/qt/ControlTypes.h"
#include "platform/qt/LabeledEdit.h"

#include <QString>

#include <cstdint>
#include <memory>

class QSlider;
class TPopupForm;
class TVYKGauge;

namespace platform {
class TPanel;
class TSpeedButton;
class TUpDown;
} // namespace platform

class TVYKSpinEdit : public platform::TLabeledEdit {
    Q_OBJECT
    // Declared in the order a stored layout applies them: Designer writes the changed ones into
    // .ui files in this order. Value and Position are stored as well, since a value set in
    // Designer marks no other property as changed and would otherwise be lost on saving.
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE setEditorEnabled)
    Q_PROPERTY(bool HexaDecimal READ HexaDecimal WRITE setHexaDecimal)
    Q_PROPERTY(QString ValueUnit READ ValueUnit WRITE setValueUnit)
    Q_PROPERTY(double Increment READ Increment WRITE setIncrement)
    Q_PROPERTY(double IncrementGauge READ IncrementGauge WRITE setIncrementGauge)
    Q_PROPERTY(double GaugeAroundCenter READ GaugeAroundCenter WRITE setGaugeAroundCenter)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(double GaugeMaxValue READ GaugeMaxValue WRITE setGaugeMaxValue)
    Q_PROPERTY(double GaugeMinValue READ GaugeMinValue WRITE setGaugeMinValue)
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(int Position READ Position WRITE setPosition)
    Q_PROPERTY(uint GaugeBeginColor READ GaugeBeginColor WRITE setGaugeBeginColor)
    Q_PROPERTY(uint GaugeEndColor READ GaugeEndColor WRITE setGaugeEndColor)
    Q_PROPERTY(int TrackBarWidth READ TrackBarWidth WRITE setTrackBarWidth)
    Q_PROPERTY(int Precision READ Precision WRITE setPrecision)
    Q_PROPERTY(platform::TTrackBarOrientation TrackBarOrientation READ TrackBarOrientation WRITE
                   setTrackBarOrientation)
    Q_PROPERTY(platform::TUDOrientation UpDownOrientation READ UpDownOrientation WRITE
                   setUpDownOrientation)
    Q_PROPERTY(bool TrackBarEnabled READ TrackBarEnabled WRITE setTrackBarEnabled)
    Q_PROPERTY(int GaugeHeight READ GaugeHeight WRITE setGaugeHeight)

public:
    explicit TVYKSpinEdit(QWidget* parent = nullptr);
    ~TVYKSpinEdit() override;

    bool EditorEnabled() const;
    void setEditorEnabled(bool on);
    bool HexaDecimal() const;
    void setHexaDecimal(bool on);
    QString ValueUnit() const;
    void setValueUnit(const QString& unit);
    double Increment() const;
    void setIncrement(double step);
    double IncrementGauge() const;
    void setIncrementGauge(double step);
    double GaugeAroundCenter() const;
    void setGaugeAroundCenter(double center);
    double MaxValue() const;
    void setMaxValue(double v);
    double MinValue() const;
    void setMinValue(double v);
    double GaugeMaxValue() const;
    void setGaugeMaxValue(double v);
    double GaugeMinValue() const;
    void setGaugeMinValue(double v);
    // Reads parse the text (and may rewrite it); Position truncates toward zero and raises
    // platform::ERangeError beyond 32 bits.
    double Value();
    void setValue(double v);
    std::int32_t Position();
    void setPosition(std::int32_t p);
    platform::TColor GaugeBeginColor() const;
    void setGaugeBeginColor(platform::TColor color);
    platform::TColor GaugeEndColor() const;
    void setGaugeEndColor(platform::TColor color);
    std::int32_t TrackBarWidth() const;
    void setTrackBarWidth(std::int32_t width);
    std::int32_t Precision() const;
    void setPrecision(std::int32_t n);
    platform::TTrackBarOrientation TrackBarOrientation() const { return FTrackBarOrientation; }
    void setTrackBarOrientation(platform::TTrackBarOrientation orientation);
    platform::TUDOrientation UpDownOrientation() const { return FUpDownOrientation; }
    void setUpDownOrientation(platform::TUDOrientation orientation);
    bool TrackBarEnabled() const { return FTrackBarEnabled; }
    void setTrackBarEnabled(bool on);
    std::int32_t GaugeHeight() const { return FGaugeHeight; }
    void setGaugeHeight(std::int32_t height);

    // The loading state: set while a stored layout is applied (also implied by an open
    // platform::LayoutLoading scope); OnChange is not raised then.
    bool isLoading() const;
    void setLoading(bool on) { FLoading = on; }

    // The smallest height the control allows.
    std::int32_t MinimumHeight() const;
    // Lays out the children for the given bounds, then moves and sizes the control.
    void SetBounds(int left, int top, int width, int height);
    // The up-down's and the cursor keys' handler: steps Value by Increment, stopping at the ends.
    void StepValue(platform::TUDBtnType button);
    // True while the left mouse button, pressed on the edit itself, is held.
    bool isLeftButtonHeld() const { return FLButtonDown; }
    // Where the client area (inside the edit's frame) starts; children are placed from there.
    QPoint clientOrigin() const;

    // The children, for the gauge strip, the popup and tests.
    TVYKGauge* Gauge() const { return FGauge; }
    TPopupForm* Popup() const { return FPopup; }
    QSlider* TrackBar() const { return FTrackBar; }
    platform::TPanel* ButtonPanel() const { return FButtonPanel; }
    platform::TUpDown* UpDown() const { return FUpDown; }
    platform::TSpeedButton* DropButton() const { return FDropButton; }

public slots:
    // An application's Edit menu reaches these: like the keys, the context menu, middle click and
    // drop, they do nothing while the control is not editable (EditorEnabled off or ReadOnly).
    void paste();
    void cut();

signals:
    void OnChange(TVYKSpinEdit* sender);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // AutoSize's height, raised to MinimumHeight.
    void AdjustHeight() override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Private;
    friend struct Private;

    // Paste and cut reach the edit only when it is editable.
    bool canPasteOrCut() const;
    void UpdateEditRect();
    void layoutChildren(int width, int height);
    void catchUpLayout();
    void textChangedByEdit();

    // Popup and drop button (VYKSpinEditPopup.cpp).
    void buildPopup();
    void ApplyOrientation();
    void SyncTrackBar();
    void PopupShow();
    void DropButtonMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void DropButtonMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void DropButtonMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    TPopupForm* FPopup = nullptr;
    QSlider* FTrackBar = nullptr;
    TVYKGauge* FGauge = nullptr;
    platform::TTrackBarOrientation FTrackBarOrientation =
        platform::TTrackBarOrientation::trHorizontal;
    platform::TUDOrientation FUpDownOrientation = platform::TUDOrientation::udVertical;
    std::int32_t FGaugeHeight = 5;
    std::int32_t FPopupThickness = 35;
    platform::TSpeedButton* FDropButton = nullptr;
    bool FTrackBarEnabled = true;
    platform::TPanel* FButtonPanel = nullptr;
    std::int32_t FDropPointX = 0;
    std::int32_t FDropPointY = 0;
    // The pointer's place along the track when the drag last set the value (or pressed).
    std::int32_t FDragPixel = 0;
    platform::TUpDown* FUpDown = nullptr;
    bool FLoading = false;
    bool FLButtonDown = false;
    std::unique_ptr<Private> d;
};
