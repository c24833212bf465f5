// How the spin edit looks beside Qt's own widgets, measured on screenshots of a QFormLayout (run
// on the offscreen platform and on Xvfb): the arrows on a dark palette, where the text sits
// against the row's label, QDoubleSpinBox's for comparison.

#include "QtWarnings.h"
#include "SpinEditWindow.h"
#include "controls/VYKGauge.h"
#include "controls/VYKSpinEdit.h"

#include <QApplication>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <cmath>
#include <optional>

namespace {

// Text in pure red, so that its pixels stand apart from frames, arrows and the gauge strip.
bool isText(QRgb p) {
    return qRed(p) > 160 && qGreen(p) < 110 && qBlue(p) < 110;
}

// The lowest row of r holding text pixels: the baseline of text without descenders.
std::optional<int> lowestTextRow(const QImage& image, const QRect& r) {
    for (int y = r.bottom(); y >= r.top(); --y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (isText(image.pixel(x, y)))
                return y;
    return std::nullopt;
}

// The application's style for one test; the one before comes back at the end.
class StyleScope {
public:
    explicit StyleScope(const QString& name)
        : before(QApplication::style()->name()) {
        QApplication::setStyle(QStyleFactory::create(name));
    }
    ~StyleScope() { QApplication::setStyle(QStyleFactory::create(before)); }
    StyleScope(const StyleScope&) = delete;
    StyleScope& operator=(const StyleScope&) = delete;

private:
    QString before;
};

// A form as a Qt developer lays one out: a caption and a field per row, in a font of the given
// size.
struct LooksForm {
    QWidget window;
    QFormLayout* form = new QFormLayout(&window);

    explicit LooksForm(int points) {
        QFont font = window.font();
        font.setPointSize(points);
        window.setFont(font);
    }
    QLabel* captionOf(QWidget* field) const {
        return qobject_cast<QLabel*>(form->labelForField(field));
    }
    bool shown() {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    // What the screen shows of the window.
    QImage screenshot() {
        QCoreApplication::processEvents();
        QPixmap shot = window.screen()->grabWindow(window.winId());
        if (shot.isNull())
            shot = window.grab();
        return shot.toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRect rectOf(const QWidget* w) const { return QRect(w->mapTo(&window, QPoint()), w->size()); }
    // A rectangle of a widget (a part of a spin edit), in the window.
    QRect rectOf(const QWidget* edit, const QRect& part) const {
        return QRect(edit->mapTo(&window, part.topLeft()), part.size());
    }
};

void paintTextRed(QWidget& window) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Text, Qt::red);
    palette.setColor(QPalette::WindowText, Qt::red);
    window.setPalette(palette);
}

// The text's baseline in the field, measured over the left half (where the left-aligned text
// is, away from the arrows), against the caption's.
int baselineOffset(const LooksForm& f, const QImage& shot, QWidget* field) {
    const QRect caption = f.rectOf(f.captionOf(field));
    QRect text = f.rectOf(field);
    text.setWidth(text.width() / 2);
    const std::optional<int> captionRow = lowestTextRow(shot, caption);
    const std::optional<int> textRow = lowestTextRow(shot, text);
    if (!captionRow || !textRow)
        return 1000;
    return *textRow - *captionRow;
}

} // namespace

class TstSpinEditLooks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { spintest::failOnQtWarnings(); }
    void arrowsAreTheStylesOwn_data();
    void arrowsAreTheStylesOwn();
    void styleSheetReachesTheArrows_data();
    void styleSheetReachesTheArrows();
    void textClearOfThePanel_data();
    void textClearOfThePanel();
    void textUncoveredBeforeStaysWhereItWas_data();
    void textUncoveredBeforeStaysWhereItWas();
    void referenceBaselineMatchesCaption_data();
    void referenceBaselineMatchesCaption();
    void baselineMatchesCaption_data();
    void baselineMatchesCaption();
    void hintHoldsTheRange_data();
    void hintHoldsTheRange();
    void mirroredRightToLeft();
};

void styleAndSizeRows() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("points");
    for (const char* style : {"Fusion", "Windows"})
        for (const int points : {9, 12, 16})
            QTest::addRow("%s %d pt", style, points) << QString::fromLatin1(style) << points;
}

// QDoubleSpinBox's arrows as the spin edit's are drawn: no frame, the size of the up-down.
class ArrowsBox : public QDoubleSpinBox {
public:
    QStyleOptionSpinBox option() const {
        QStyleOptionSpinBox o;
        initStyleOption(&o);
        return o;
    }
};

// The pixels of one arrow button of each: the spin edit's and the reference box's, each where
// its style puts the button for its own option.
struct ArrowPixels {
    QImage edit;
    QImage box;
};

ArrowPixels arrowPixels(const QImage& shot, const LooksForm& f, TVYKSpinEdit* edit, ArrowsBox* box,
                        QStyle::SubControl button) {
    // Styles place the buttons from the option's size (Fusion from its origin at 0, 0).
    QStyleOptionSpinBox mine = TVYKSpinEditPrivate::get(edit)->upDownOption();
    const QPoint origin = mine.rect.topLeft();
    mine.rect.moveTopLeft(QPoint(0, 0));
    const QRect inEdit =
        (edit->style()->subControlRect(QStyle::CC_SpinBox, &mine, button, edit) & mine.rect)
            .translated(origin);
    const QStyleOptionSpinBox theirs = box->option();
    const QRect inBox =
        box->style()->subControlRect(QStyle::CC_SpinBox, &theirs, button, box) & box->rect();
    return {shot.copy(f.rectOf(edit, inEdit)), shot.copy(f.rectOf(box, inBox))};
}

// A palette of a dark desktop theme.
QPalette darkPalette(QPalette palette) {
    palette.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x30));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    palette.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    palette.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x40));
    palette.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    palette.setColor(QPalette::Light, QColor(0x5a, 0x5a, 0x5e));
    palette.setColor(QPalette::Midlight, QColor(0x4b, 0x4b, 0x4f));
    palette.setColor(QPalette::Mid, QColor(0x2e, 0x2e, 0x31));
    palette.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x22));
    palette.setColor(QPalette::Shadow, Qt::black);
    return palette;
}

// The arrows are the style's own: pixel for pixel those of a QDoubleSpinBox of the up-down's
// size, in the same state, on the style's palette and on a dark one (both ranges 0..100).
void TstSpinEditLooks::arrowsAreTheStylesOwn_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<double>("value");
    for (const char* style : {"Fusion", "Windows"})
        for (const int points : {9, 12, 16})
            for (const bool dark : {false, true})
                QTest::addRow("%s %d pt%s", style, points, dark ? " dark" : "")
                    << QString::fromLatin1(style) << points << dark << 40.0;
    // At the ends of the range the arrow that cannot step further looks as QDoubleSpinBox's.
    for (const char* style : {"Fusion", "Windows"})
        for (const double value : {0.0, 100.0})
            QTest::addRow("%s at %g", style, value)
                << QString::fromLatin1(style) << 12 << false << value;
}

void TstSpinEditLooks::arrowsAreTheStylesOwn() {
    QFETCH(QString, style);
    QFETCH(int, points);
    QFETCH(bool, dark);
    QFETCH(double, value);
    const StyleScope styleScope(style);
    LooksForm f(points);
    if (dark)
        f.window.setPalette(darkPalette(f.window.palette()));
    auto* edit = new TVYKSpinEdit;
    edit->setValue(value);
    f.form->addRow(QStringLiteral("Value:"), edit);
    // Over the face the spin edit's button panel has, which shows where the style's buttons
    // leave their background; the box itself keeps the window's palette.
    auto* holder = new QWidget;
    QPalette face = f.window.palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    holder->setPalette(face);
    holder->setAutoFillBackground(true);
    auto* box = new ArrowsBox;
    box->setParent(holder);
    box->setPalette(f.window.palette());
    box->setFrame(false);
    box->setValue(value);
    f.form->addRow(QStringLiteral("Box:"), holder);
    QVERIFY(f.shown());
    const QRect upDown = spintest::toRect(TVYKSpinEditPrivate::get(edit)->parts.FUpDown);
    box->setFixedSize(upDown.size());
    holder->setMinimumSize(upDown.size());
    QCoreApplication::processEvents();
    const QImage shot = f.screenshot();
    for (const QStyle::SubControl button : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
        const ArrowPixels pixels = arrowPixels(shot, f, edit, box, button);
        QVERIFY(!pixels.edit.isNull());
        QCOMPARE(pixels.edit, pixels.box);
    }
}

// One style sheet for both: the spin edit's arrows take its rules as QDoubleSpinBox's do, in
// every state the sheet names.
void TstSpinEditLooks::styleSheetReachesTheArrows_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QColor>("up");
    QTest::addColumn<QColor>("down");
    QTest::newRow("plain") << "plain" << QColor(0xc0, 0x40, 0x40) << QColor(0x40, 0xa0, 0x40);
    QTest::newRow("hover") << "hover" << QColor(0xff, 0x80, 0x00) << QColor(0x40, 0xa0, 0x40);
    QTest::newRow("pressed") << "pressed" << QColor(0x00, 0x00, 0x80) << QColor(0x40, 0xa0, 0x40);
    QTest::newRow("disabled") << "disabled" << QColor(0x80, 0x80, 0x80) << QColor(0x80, 0x80, 0x80);
}

void TstSpinEditLooks::styleSheetReachesTheArrows() {
    QFETCH(QString, state);
    QFETCH(QColor, up);
    QFETCH(QColor, down);
    LooksForm f(12);
    f.window.setStyleSheet(QStringLiteral(
        "QDoubleSpinBox, TVYKSpinEdit { border: 2px solid #806000; background: #fff0d0;"
        " padding: 1px; }"
        "QDoubleSpinBox::up-button, TVYKSpinEdit::up-button { background: #c04040;"
        " border: 1px solid #102080; width: 12px; }"
        "QDoubleSpinBox::down-button, TVYKSpinEdit::down-button { background: #40a040;"
        " border: 1px solid #102080; width: 12px; }"
        "QDoubleSpinBox::up-button:hover, TVYKSpinEdit::up-button:hover { background: #ff8000; }"
        "QDoubleSpinBox::up-button:pressed, TVYKSpinEdit::up-button:pressed {"
        " background: #000080; }"
        "QDoubleSpinBox::up-button:disabled, TVYKSpinEdit::up-button:disabled,"
        " QDoubleSpinBox::down-button:disabled, TVYKSpinEdit::down-button:disabled {"
        " background: #808080; }"));
    auto* edit = new TVYKSpinEdit;
    edit->setValue(40);
    f.form->addRow(QStringLiteral("Value:"), edit);
    auto* box = new ArrowsBox;
    box->setValue(40);
    f.form->addRow(QStringLiteral("Box:"), box);
    QVERIFY(f.shown());
    const QRect upDown = spintest::toRect(TVYKSpinEditPrivate::get(edit)->parts.FUpDown);
    box->setFixedSize(upDown.size());
    QCoreApplication::processEvents();
    QWindow* window = f.window.windowHandle();
    const auto upOf = [&](QWidget* w, QStyleOptionSpinBox o) {
        const QPoint origin = o.rect.topLeft();
        o.rect.moveTopLeft(QPoint(0, 0));
        const QRect r = w->style()->subControlRect(QStyle::CC_SpinBox, &o, QStyle::SC_SpinBoxUp, w);
        return f.rectOf(w, (r & o.rect).translated(origin)).center();
    };
    const QPoint editUp = upOf(edit, TVYKSpinEditPrivate::get(edit)->upDownOption());
    const QPoint boxUp = upOf(box, box->option());
    if (state == "disabled") {
        edit->setEnabled(false);
        box->setEnabled(false);
    }
    // One at a time: the state of each is taken with the pointer on its own up arrow.
    const auto shotOf = [&](QWidget* w, QPoint at) -> QImage {
        if (state == "hover" || state == "pressed") {
            QTest::mouseMove(window, at);
            // The pointer's arrival is an event of its own on a display server.
            // On a display server the pointer itself goes there (the server tells the window it
            // entered); offscreen there is only the window's own delivery.
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                QCursor::setPos(f.window.mapToGlobal(at));
            if (!QTest::qWaitFor([&] { return w->underMouse(); }))
                return {};
        }
        if (state == "pressed")
            QTest::mousePress(window, Qt::LeftButton, {}, at);
        const QImage shot = f.screenshot();
        if (state == "pressed")
            QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        QTest::mouseMove(window, QPoint(1, 1));
        QCoreApplication::processEvents();
        return shot;
    };
    const QImage editShot = shotOf(edit, editUp);
    const QImage boxShot = shotOf(box, boxUp);
    QVERIFY2(!editShot.isNull() && !boxShot.isNull(), "the pointer did not arrive");
    for (const QStyle::SubControl button : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
        const ArrowPixels fromEdit = arrowPixels(editShot, f, edit, box, button);
        const ArrowPixels fromBox = arrowPixels(boxShot, f, edit, box, button);
        QVERIFY(!fromEdit.edit.isNull());
        QCOMPARE(fromEdit.edit, fromBox.box);
        // The sheet's colour, not the style's: the button's middle.
        const QColor wanted = button == QStyle::SC_SpinBoxUp ? up : down;
        QCOMPARE(fromEdit.edit.pixelColor(1, fromEdit.edit.height() / 2), wanted);
    }
}

// Right to left and right-aligned, in every size, the text keeps clear of the button panel: its
// bounding box does not meet the panel's.
void TstSpinEditLooks::textClearOfThePanel_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("unit");
    for (const int points : {9, 12, 16})
        for (const bool rtl : {false, true})
            for (const int alignment :
                 {int(Qt::AlignLeft), int(Qt::AlignRight), int(Qt::AlignHCenter)})
                QTest::addRow("%d pt %s align %d", points, rtl ? "rtl" : "ltr", alignment)
                    << points << rtl << alignment << QStringLiteral("mm");
}

void TstSpinEditLooks::textClearOfThePanel() {
    QFETCH(int, points);
    QFETCH(bool, rightToLeft);
    QFETCH(int, alignment);
    QFETCH(QString, unit);
    LooksForm f(points);
    paintTextRed(f.window);
    if (rightToLeft)
        f.window.setLayoutDirection(Qt::RightToLeft);
    auto* edit = new TVYKSpinEdit;
    edit->setTrackBarEnabled(true);
    edit->setRange(-100, 100);
    edit->setValueUnit(unit);
    edit->setValue(-12.5);
    edit->setAlignment(Qt::Alignment(alignment) | Qt::AlignVCenter);
    f.form->addRow(QStringLiteral("Value:"), edit);
    QVERIFY(f.shown());
    // Tight: the field no wider than its hint, where text and panel come closest.
    f.window.resize(f.window.minimumSizeHint());
    QCoreApplication::processEvents();
    const QImage shot = f.screenshot();
    const QRect field = f.rectOf(edit, edit->rect());
    const QRect panel = f.rectOf(
        edit, TVYKSpinEditPrivate::get(edit)->partRect(TVYKSpinEditPrivate::SpinPart::None));
    QRect text;
    for (int y = field.top(); y <= field.bottom(); ++y)
        for (int x = field.left(); x <= field.right(); ++x)
            if (isText(shot.pixel(x, y)) && !panel.contains(x, y))
                text |= QRect(x, y, 1, 1);
    QVERIFY(!text.isEmpty());
    // All of "-12.50 mm" is there, and none of it under the panel.
    QVERIFY2(!text.intersects(panel),
             qPrintable(QStringLiteral("text %1,%2 %3x%4, panel %5,%6 %7x%8")
                            .arg(text.x())
                            .arg(text.y())
                            .arg(text.width())
                            .arg(text.height())
                            .arg(panel.x())
                            .arg(panel.y())
                            .arg(panel.width())
                            .arg(panel.height())));
    const int expectedWidth = QFontMetrics(edit->font()).boundingRect(edit->text()).width();
    // Antialiased edges fall short of the red the text pixels are told by.
    QVERIFY2(
        text.width() >= expectedWidth - 4,
        qPrintable(QStringLiteral("%1 of %2 pixels wide").arg(text.width()).arg(expectedWidth)));
}

// Where no part covered the text (left to right, left-aligned), the margin beside the panel
// moves nothing: the field shows the same pixels as with no margin beside the text at all.
void TstSpinEditLooks::textUncoveredBeforeStaysWhereItWas_data() {
    QTest::addColumn<int>("points");
    for (const int points : {9, 12, 16})
        QTest::addRow("%d pt", points) << points;
}

void TstSpinEditLooks::textUncoveredBeforeStaysWhereItWas() {
    QFETCH(int, points);
    LooksForm f(points);
    paintTextRed(f.window);
    auto* edit = new TVYKSpinEdit;
    edit->setValueUnit(QStringLiteral("mm"));
    edit->setValue(12.5);
    f.form->addRow(QStringLiteral("Value:"), edit);
    QVERIFY(f.shown());
    const QMargins margins = edit->textMargins();
    QVERIFY(margins.right() > 0);
    const QImage beside = edit->grab().toImage();
    edit->setTextMargins(0, 0, 0, margins.bottom());
    const QImage without = edit->grab().toImage();
    QCOMPARE(beside, without);
}

// The measurement itself, on Qt's own spin box: its text sits within 2 pixels of the caption's
// baseline in every style and size.
void TstSpinEditLooks::referenceBaselineMatchesCaption_data() {
    styleAndSizeRows();
}

void TstSpinEditLooks::referenceBaselineMatchesCaption() {
    QFETCH(QString, style);
    QFETCH(int, points);
    const StyleScope styleScope(style);
    LooksForm f(points);
    paintTextRed(f.window);
    auto* box = new QDoubleSpinBox;
    box->setValue(10);
    f.form->addRow(QStringLiteral("Value:"), box);
    QVERIFY(f.shown());
    const int offset = baselineOffset(f, f.screenshot(), box);
    QVERIFY2(std::abs(offset) <= 2, qPrintable(QStringLiteral("offset %1").arg(offset)));
}

// In a form beside QDoubleSpinBox, the spin edit's text sits on its caption's baseline.
void TstSpinEditLooks::baselineMatchesCaption_data() {
    styleAndSizeRows();
}

void TstSpinEditLooks::baselineMatchesCaption() {
    QFETCH(QString, style);
    QFETCH(int, points);
    const StyleScope styleScope(style);
    LooksForm f(points);
    paintTextRed(f.window);
    auto* edit = new TVYKSpinEdit;
    edit->setValue(10);
    auto* box = new QDoubleSpinBox;
    box->setValue(10);
    f.form->addRow(QStringLiteral("Value:"), edit);
    f.form->addRow(QStringLiteral("Other:"), box);
    QVERIFY(f.shown());
    const QImage shot = f.screenshot();
    const int offset = baselineOffset(f, shot, edit);
    QVERIFY2(std::abs(offset) <= 1, qPrintable(QStringLiteral("offset %1 (QDoubleSpinBox's %2)")
                                                   .arg(offset)
                                                   .arg(baselineOffset(f, shot, box))));
}

// A form at its smallest still shows the widest value of the range whole, as QDoubleSpinBox
// does: the same text pixels as in a wide field.
void TstSpinEditLooks::hintHoldsTheRange_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::newRow("-1e9") << -1e9 << QString();
    QTest::newRow("1e9") << 1e9 << QString();
    QTest::newRow("-1e9 with a unit") << -1e9 << QStringLiteral("mm");
}

void TstSpinEditLooks::hintHoldsTheRange() {
    QFETCH(double, value);
    QFETCH(QString, unit);
    const auto textPixels = [&](int width) {
        LooksForm f(12);
        paintTextRed(f.window);
        auto* edit = new TVYKSpinEdit;
        edit->setRange(-1e9, 1e9);
        edit->setValueUnit(unit);
        edit->setValue(value);
        f.form->addRow(QStringLiteral("Value:"), edit);
        f.window.setMinimumWidth(width);
        if (!f.shown())
            return -1;
        f.window.resize(f.window.minimumSizeHint().expandedTo(QSize(width, 0)));
        const QImage shot = f.screenshot();
        const QRect field = f.rectOf(edit);
        int pixels = 0;
        for (int y = field.top(); y <= field.bottom(); ++y)
            for (int x = field.left(); x <= field.right(); ++x)
                pixels += isText(shot.pixel(x, y)) ? 1 : 0;
        return pixels;
    };
    const int tight = textPixels(0);
    const int wide = textPixels(1200);
    QVERIFY(wide > 0);
    QCOMPARE(tight, wide);
}

// Right to left, the button panel sits at the left end and the gauge strip fills from the right.
void TstSpinEditLooks::mirroredRightToLeft() {
    LooksForm f(12);
    f.window.setLayoutDirection(Qt::RightToLeft);
    auto* edit = new TVYKSpinEdit;
    edit->setValue(25);
    f.form->addRow(QStringLiteral("Value:"), edit);
    QVERIFY(f.shown());
    using Part = TVYKSpinEditPrivate::SpinPart;
    const QRect panel = TVYKSpinEditPrivate::get(edit)->partRect(Part::None);
    QVERIFY2(panel.x() <= 4 && panel.right() < edit->width() / 2,
             qPrintable(QStringLiteral("panel at %1").arg(panel.x())));
    const QImage shot = f.screenshot();
    const QRect strip = f.rectOf(edit, TVYKSpinEditPrivate::get(edit)->partRect(Part::Gauge));
    const QColor bar = edit->palette().color(QPalette::Highlight);
    const int y = strip.center().y();
    // A quarter of the range: filled near the right end, not near the left.
    QCOMPARE(shot.pixelColor(strip.right() - 3, y), bar);
    QVERIFY(shot.pixelColor(strip.left() + 3, y) != bar);
}

QTEST_MAIN(TstSpinEditLooks)
#include "tst_spinedit_looks.moc"
