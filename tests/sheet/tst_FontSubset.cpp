// A cut-down font keeps the outlines and advances of the glyphs asked for, under their own
// numbers, and the parts of composite glyphs; it loads as a font of its own.
#include "sheet/FontSubset.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <QtTest>

class tst_FontSubset : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsWhatIsUsed_data() {
        QTest::addColumn<QString>("used");
        QTest::addColumn<QString>("unused");
        QTest::newRow("digits") << "0123456789"
                                << "AQ";
        // Accented letters are usually made of two other glyphs.
        QTest::newRow("composites") << u"éÅñ"_qs << "bz";
    }
    void keepsWhatIsUsed() {
        QFETCH(QString, used);
        QFETCH(QString, unused);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(100);
        const QRawFont whole = QRawFont::fromFont(font);
        const FontSubset subset(whole);
        if (!subset.ok()) QSKIP("the sans font has no TrueType outlines");

        const QList<quint32> glyphs = whole.glyphIndexesForString(used);
        std::vector<quint32> sorted(glyphs.begin(), glyphs.end());
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        const QByteArray file = subset.file(sorted);
        QVERIFY(file.size() < 64 * 1024);

        const QRawFont cut(file, 100);
        QVERIFY(cut.isValid());
        const QList<QPointF> advances = whole.advancesForGlyphIndexes(glyphs);
        QCOMPARE(cut.advancesForGlyphIndexes(glyphs), advances);
        for (quint32 g : glyphs) {
            QCOMPARE(cut.pathForGlyph(g), whole.pathForGlyph(g));
            QVERIFY(!cut.pathForGlyph(g).isEmpty());
            // Qt keeps advances in 64ths of a pixel.
            QVERIFY(
                qAbs(subset.advance(g) * 100.0 / subset.unitsPerEm() -
                     whole.advancesForGlyphIndexes({g}, QRawFont::UseDesignMetrics).first().x()) <
                1.0 / 32);
        }
        for (quint32 g : whole.glyphIndexesForString(unused)) {
            QVERIFY(!whole.pathForGlyph(g).isEmpty());
            QVERIFY(cut.pathForGlyph(g).isEmpty());
        }
    }

    void refusesWhatIsNotTrueType() {
        QVERIFY(!FontSubset(QRawFont()).ok());
        QVERIFY(!FontSubset(QRawFont(QByteArray("not a font"), 12)).ok());
    }
};

QTEST_MAIN(tst_FontSubset)
#include "tst_FontSubset.moc"
