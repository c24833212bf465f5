#pragma once
// The labelled edit (TLabeledEdit's role): a single-line edit with a label above it. The label is
// a sibling in the edit's parent, LabelSpacing pixels above the edit, and follows it when it
// moves, is shown or hidden, or changes parent.
//
// Text writes: setText() with the text already there changes and notifies nothing (the caret,
// the selection and the undo history stay); a different text is stored and textChanged() runs
// synchronously before setText() returns. Typed changes emit textChanged() as well. Controls built
// on this edit hang their change handling on it.
//
// maxLength limits what the user brings into the text (typing, input methods, paste, drop), not
// what the program writes: setText() never cuts a text. 0, the default, is no limit.
//
// AutoSize: with a frame, the height follows the font when the edit is made and whenever its font
// changes: the text's height plus 8 border lines.

#include <QLineEdit>
#include <QPointer>

class QLabel;
class QValidator;

namespace platform {

class TLabeledEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE setAutoSelect)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(QString EditLabelCaption READ EditLabelCaption WRITE setEditLabelCaption)
    Q_PROPERTY(int LabelSpacing READ LabelSpacing WRITE setLabelSpacing)
    // In place of QLineEdit's, which would cut the program's own texts too.
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(int MaxLength READ maxLength WRITE setMaxLength)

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

    bool AutoSize() const { return FAutoSize; }
    void setAutoSize(bool on);
    // The height AutoSize gives the edit for its present font.
    int AutoHeight() const;

    // The most characters the user may bring the text to; 0 (or less) is no limit.
    int maxLength() const;
    void setMaxLength(int length);

    // A validator for what the user enters; the length limit is checked before it.
    const QValidator* validator() const;
    void setValidator(const QValidator* validator);

    // Places the label above the edit again (sized to its caption).
    void updateLabelPosition();

public slots:
    void setText(const QString& text);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Applies AutoSize's height; a control with a height rule of its own applies that after.
    virtual void AdjustHeight();

private:
    class LengthLimit;

    QPointer<QLabel> FEditLabel;
    LengthLimit* FLengthLimit = nullptr;
    int FLabelSpacing = 3;
    bool FAutoSelect = true;
    bool FAutoSize = true;
};

} // namespace platform
