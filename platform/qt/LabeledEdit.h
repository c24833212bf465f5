#pragma once
// The parts of the labelled edit (TLabeledEdit's role) that a control built on QLineEdit takes on:
//
// TBoundLabel: the label above the edit. It is a sibling in the edit's parent, Spacing pixels
// above the edit, and follows it when it moves, is shown or hidden, or changes parent; it goes
// when the edit goes. A label without a caption is hidden. The label never takes the mouse: a
// click on it reaches what lies below.
//
// TLengthLimit: the edit's length limit. It limits what the user brings into the text (typing,
// input methods, paste, drop), not what the program writes: a written text is never cut. 0, the
// default, is no limit. A validator the program sets is asked after it.
//
// EditAutoHeight: AutoSize's height for a font, the text's height plus 8 border lines.

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QValidator>

class QFont;
class QLabel;
class QWidget;

namespace platform {

class TBoundLabel final : public QObject {
public:
    // The label is made in the edit's parent; it watches the edit from then on.
    explicit TBoundLabel(QWidget* edit);
    ~TBoundLabel() override;

    QLabel* Label() const { return FLabel.data(); }
    QString Caption() const;
    void setCaption(const QString& caption);
    int Spacing() const { return FSpacing; }
    void setSpacing(int spacing);

    // Places the label above the edit again (sized to its caption), shown when both the edit and
    // a caption are.
    void update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FEdit;
    QPointer<QLabel> FLabel;
    int FSpacing = 3;
};

class TLengthLimit final : public QValidator {
public:
    using QValidator::QValidator;

    // The most characters the user may bring the text to; 0 (or less) is no limit.
    int Limit() const { return FLimit; }
    void setLimit(int limit);
    // Asked after the limit.
    const QValidator* Inner() const { return FInner; }
    void setInner(const QValidator* inner) { FInner = inner; }

    // The program writes this text: the undo history starts again from it.
    void written(const QString& text);
    // The edit now holds this text.
    void held(const QString& text);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    int FLimit = 0;
    QPointer<const QValidator> FInner;
    qsizetype FLength = 0;
    // Texts the edit has held since the program last wrote it: undo and redo go back to them and
    // are never refused.
    QSet<std::size_t> FHeld;
};

int EditAutoHeight(const QFont& font);

} // namespace platform
