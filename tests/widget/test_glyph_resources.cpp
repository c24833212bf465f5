// The glyph resources as the drop button loads them: by name, decoded by Qt's own reader.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTest>

// Checks each glyph resource pixel by pixel against a table drawn in text, one data row per glyph,
// where X stands for black and a dot for olive.
class GlyphResourcesTest : public QObject {
    Q_OBJECT

private slots:
    void decodesToTheTable_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("DropDown") << ":/glyphs/DropDown"
                                  << QStringList{".........", ".XXXXXXX.", "..XXXXX..",
                                                 "...XXX...", "....X....", ".........",
                                                 ".XXXXXXX.", "........."};
        QTest::newRow("DropLeft") << ":/glyphs/DropLeft"
                                  << QStringList{".........", ".X....X..", ".XX...X..",
                                                 ".XXX..X..", ".XXXX.X..", ".XXX..X..",
                                                 ".XX...X..", ".X....X..", "........."};
    }

    void decodesToTheTable() {
        QFETCH(QString, path);
        QFETCH(QStringList, rows);
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        // The width is fixed at 9 and the height follows the table, 8 rows for DropDown and 9 for
        // DropLeft. QCOMPARE returns on a mismatch, so the loops below never index past the rows.
        QCOMPARE(image.size(), QSize(9, static_cast<int>(rows.size())));
        const QColor black(0, 0, 0);
        // Both colours are opaque, and QColor's comparison includes alpha, so a transparent
        // background would fail.
        const QColor olive(128, 128, 0);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixelColor(x, y), rows[y][x] == 'X' ? black : olive);
    }
};

// A QCoreApplication is enough, since QImage and QColor, unlike QPixmap, need no GUI application.
QTEST_GUILESS_MAIN(GlyphResourcesTest)
#include "test_glyph_resources.moc"
