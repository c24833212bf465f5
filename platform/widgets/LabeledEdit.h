#pragma once
// The parts of the labelled edit (TLabeledEdit's role) that a control built on QLineEdit takes on:
//
// TBoundLabel: the label beside the edit. It is made when a caption is first set or the label is
// first asked for, as a sibling in the edit's parent, Spacing pixels above, below, left or right
// of the edit (Position), and follows it when it moves, is resized, shown or hidden, or changes
// parent; it goes when the edit goes (later, so that a list of the parent's children taken before
// still frees it once). A label without a caption is hidden. The label never takes the mouse: a
// click on it reaches what lies below.
//
// TLengthLimit: the edit's length limit. It limits what the user brings into the text (typing,
// input methods, paste, drop), not what the program writes: a written text is never cut. 0, the
// default, is no limit. The owner's check of the edit is asked first, a validator the program sets
// after the limit.
//
// EditAutoHeight: AutoSize's height for a font, the text's height plus 8 border lines.

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QValidator>

#include <functional>

class QFont;
class QLabel;
class QWidget;

namespace platform {

class TBoundLabel final : public QObject {
public:
    // Watches the edit from now on; no label is made before a caption is.
    explicit TBoundLabel(QWidget* edit);
    ~TBoundLabel() override;

    // The label, made now if it was not yet.
    QLabel* Label();
    QString Caption() const;
    void setCaption(const QString& caption);
    static constexpr int DefaultSpacing = 3;
    int Spacing() const { return FSpacing; }
    void setSpacing(int spacing);
    // Where the label stands: above and below it starts at the edit's left edge, left and right it
    // is centred on the edit's height.
    enum class Side { Above, Below, Left, Right };
    Side Position() const { return FPosition; }
    void setPosition(Side side);

    // Places the label beside the edit again (sized to its caption), shown when both the edit and
    // a caption are.
    void update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FEdit;
    QPointer<QLabel> FLabel;
    int FSpacing = DefaultSpacing;
    Side FPosition = Side::Above;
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
    // Asked before the limit with the text before the edit and the text it leaves; false refuses
    // the edit whole. Texts the program wrote and texts undo and redo go back to are not asked.
    using EditCheck = std::function<bool(const QString& before, const QString& after)>;
    void setEditCheck(EditCheck check) { FCheck = std::move(check); }

    // How many characters of a text the limit does not count (what the owner writes after the
    // user's part); none when unset.
    using Uncounted = std::function<qsizetype(const QString& text)>;
    void setUncounted(Uncounted uncounted) { FUncounted = std::move(uncounted); }

    // The program writes this text: the undo history starts again from it.
    void written(const QString& text);
    // The edit now holds this text.
    void held(const QString& text);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    int FLimit = 0;
    QPointer<const QValidator> FInner;
    EditCheck FCheck;
    Uncounted FUncounted;
    // The text the edit holds.
    QString FText;
    // Texts the edit has held since the program last wrote it: undo and redo go back to them and
    // are never refused.
    QSet<std::size_t> FHeld;
};

int EditAutoHeight(const QFont& font);

} // namespace platform
