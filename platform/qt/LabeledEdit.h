#pragma once
// The labelled edit (TLabeledEdit's role): a single-line edit with a label above it. The label is
// a sibling in the edit's parent, LabelSpacing pixels above the edit, and follows it when it
// moves, is shown or hidden, or changes parent.
//
// Text writes: setText() with the text already there changes and notifies nothing; a different
// text is stored and textChanged() runs synchronously before setText() returns. Typed changes
// emit textChanged() as well. Controls built on this edit hang their change handling on it.

#include <QLineEdit>
#include <QPointer>

class QLabel;

namespace platform {

class TLabeledEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE setAutoSelect)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(QString EditLabelCaption READ EditLabelCaption WRITE setEditLabelCaption)
    Q_PROPERTY(int LabelSpacing READ LabelSpacing WRITE setLabelSpacing)

public:
    explicit TLabeledEdit(QWidget* parent = nullptr);
    ~TLabeledEdit() override;

    QLabel* EditLabel() const;
    QString EditLabelCaption() const;
    void setEditLabelCaption(const QString& caption);
    int LabelSpacing() const { return FLabelSpacing; }
    void setLabelSpacing(int spacing);

    // Select the whole text when the edit receives the focus.
    bool AutoSelect() const { return FAutoSelect; }
    void setAutoSelect(bool on) { FAutoSelect = on; }

    // Places the label above the edit again (sized to its caption).
    void updateLabelPosition();

protected:
    bool event(QEvent* event) override;

private:
    QPointer<QLabel> FEditLabel;
    int FLabelSpacing = 3;
    bool FAutoSelect = true;
};

} // namespace platform
