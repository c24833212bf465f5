#pragma once
// TPopupForm: the spin edit's popup window for the track bar. A frameless top-level window that
// stays on top and never takes the activation; OnShow runs each time the hidden window is made
// visible, before it is shown.

#include <QWidget>

namespace platform {
class TPanel;
}

class TPopupForm : public QWidget {
    Q_OBJECT

public:
    explicit TPopupForm(QWidget* owner);

    platform::TPanel* Panel() const { return FPanel; }
    void setVisible(bool visible) override;

signals:
    void OnShow();

private:
    platform::TPanel* FPanel = nullptr;
};
