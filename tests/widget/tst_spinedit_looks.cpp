// How the spin edit looks beside Qt's own widgets, measured on screenshots of a QFormLayout (run
// on the offscreen platform and on Xvfb): the arrows on a dark palette, where the text sits
// against the row's label, QDoubleSpinBox's for comparison.

#include "controls/VYKGauge.h"
#include "controls/VYKSpinEdit.h"
#include "controls/VYKSpinEdit_p.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/UpDown.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QMap>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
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

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor& c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of r have.
QColor commonestColor(const QImage& image, const QRect& r) {
    QMap<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor::fromRgb(best);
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
    QRect rectOf(const platform::TGraphicControl* c) const {
        return QRect(c->mapTo(&window, QPoint()), c->size());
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
    void arrowsShowOnDarkPalette_data();
    void arrowsShowOnDarkPalette();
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

// The arrows are marks in the palette's ButtonText, as the drop button's glyph is: on a dark
// palette they stand out from the button face as the text does, and are large enough to see.
void TstSpinEditLooks::arrowsShowOnDarkPalette_data() {
    styleAndSizeRows();
}

void TstSpinEditLooks::arrowsShowOnDarkPalette() {
    QFETCH(QString, style);
    QFETCH(int, points);
    const StyleScope styleScope(style);
    LooksForm f(points);
    const QColor face(0x3c, 0x3c, 0x40);
    const QColor mark(0xe6, 0xe6, 0xe6);
    QPalette palette = f.window.palette();
    palette.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x30));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::Text, mark);
    palette.setColor(QPalette::WindowText, mark);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::ButtonText, mark);
    palette.setColor(QPalette::Light, QColor(0x5a, 0x5a, 0x5e));
    palette.setColor(QPalette::Midlight, QColor(0x4b, 0x4b, 0x4f));
    palette.setColor(QPalette::Mid, QColor(0x2e, 0x2e, 0x31));
    palette.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x22));
    palette.setColor(QPalette::Shadow, Qt::black);
    f.window.setPalette(palette);
    auto* edit = new TVYKSpinEdit;
    f.form->addRow(QStringLiteral("Value:"), edit);
    QVERIFY(f.shown());
    const QImage shot = f.screenshot();

    const platform::TGraphicControl* upDown = TVYKSpinEditPrivate::get(edit)->FUpDown;
    QVERIFY(upDown != nullptr);
    const QRect arrows = f.rectOf(upDown);
    const int half = arrows.height() / 2;
    // Inside each button's bevel.
    for (const QRect& button :
         {QRect(arrows.x(), arrows.y(), arrows.width(), half).adjusted(2, 2, -2, -2),
          QRect(arrows.x(), arrows.y() + half, arrows.width(), half).adjusted(2, 2, -2, -2)}) {
        const QColor background = commonestColor(shot, button);
        int markPixels = 0;
        double strongest = 1;
        for (int y = button.top(); y <= button.bottom(); ++y)
            for (int x = button.left(); x <= button.right(); ++x) {
                const double c = contrast(shot.pixelColor(x, y), background);
                strongest = std::max(strongest, c);
                if (c >= 4.5)
                    ++markPixels;
            }
        QVERIFY2(strongest >= 0.9 * contrast(mark, background),
                 qPrintable(QStringLiteral("strongest contrast %1 on %2")
                                .arg(strongest)
                                .arg(background.name())));
        QVERIFY2(markPixels >= 10, qPrintable(QStringLiteral("%1 pixels").arg(markPixels)));
    }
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
    const platform::TGraphicControl* panel = TVYKSpinEditPrivate::get(edit)->FButtonPanel;
    const platform::TGraphicControl* gauge = TVYKSpinEditPrivate::get(edit)->FGauge;
    QVERIFY(panel != nullptr && gauge != nullptr);
    QVERIFY2(panel->x() <= 4 && panel->geometry().right() < edit->width() / 2,
             qPrintable(QStringLiteral("panel at %1").arg(panel->x())));
    const QImage shot = f.screenshot();
    const QRect strip = f.rectOf(gauge);
    const QColor bar = edit->palette().color(QPalette::Highlight);
    const int y = strip.center().y();
    // A quarter of the range: filled near the right end, not near the left.
    QCOMPARE(shot.pixelColor(strip.right() - 3, y), bar);
    QVERIFY(shot.pixelColor(strip.left() + 3, y) != bar);
}

QTEST_MAIN(TstSpinEditLooks)
#include "tst_spinedit_looks.moc"
