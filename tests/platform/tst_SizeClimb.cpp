// The text-size search must find what climbing one size at a time from 1 finds, whatever the
// caller's estimate, and with the widths real fonts measure.
#include "platform/DrawingSurface.h"
#include "platform/SizeClimb.h"

#include <QImage>
#include <QtTest>
#include <functional>

namespace {

// The climb the search replaces: every size from 1 until one stops, or the largest.
int climbFromOne(int largest, const std::function<bool(int)>& stops) {
    int size = 1;
    while (!stops(size) && size < largest) ++size;
    return size;
}

// From none to far too high, and around the stop.
QList<double> estimates(int stop, int largest) {
    return {
        0,          0.4,        1,          2.5,        stop - 3.0,      stop - 1.0,   double(stop),
        stop + 0.5, stop + 1.0, stop * 1.3, stop * 3.0, double(largest), largest * 2.0};
}

}  // namespace

class tst_SizeClimb : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every stop from 1 to past the largest, under estimates from none to far too high.
    void sameAsClimbingFromOne_data() {
        QTest::addColumn<int>("largest");
        for (int largest : {1, 2, 7, 200, 100000}) QTest::addRow("largest %d", largest) << largest;
    }
    void sameAsClimbingFromOne() {
        QFETCH(int, largest);
        const int most = std::min(largest + 2, 400);
        for (int stop = 1; stop <= most; ++stop) {
            for (double end : estimates(stop, largest)) {
                int last = 0;
                bool outside = false;
                const int found = ClimbToFirstStop(end, largest, [&](int s) {
                    last = s;
                    outside = outside || s < 1 || s > largest;
                    return s >= stop;
                });
                const int want = climbFromOne(largest, [&](int s) { return s >= stop; });
                const QByteArray where =
                    "stop " + QByteArray::number(stop) + ", estimate " + QByteArray::number(end);
                QVERIFY2(found == want, where.constData());
                QVERIFY2(last == found, where.constData());  // the caller's measures are its
                QVERIFY2(!outside, where.constData());
            }
        }
    }

    // Each size measured sets up a font face: a good estimate costs a few, none or a wrong
    // one no more than twice the halvings of the range; `largest` is measured only when found.
    void fewSizesMeasured_data() {
        QTest::addColumn<int>("stop");
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("mostCalls");
        QTest::newRow("estimate just below") << 40 << 39.6 << 3;
        QTest::newRow("estimate at the stop") << 40 << 40.2 << 3;
        QTest::newRow("estimate a size above") << 40 << 41.0 << 5;
        QTest::newRow("no estimate") << 40 << 0.0 << 14;
        QTest::newRow("estimate far too high") << 40 << 5000.0 << 30;
        QTest::newRow("never stops") << 200000 << 50.0 << 40;
    }
    void fewSizesMeasured() {
        QFETCH(int, stop);
        QFETCH(double, end);
        QFETCH(int, mostCalls);
        constexpr int kLargest = 100000;
        int calls = 0;
        bool largestMeasured = false;
        const int found = ClimbToFirstStop(end, kLargest, [&](int s) {
            ++calls;
            largestMeasured = largestMeasured || s == kLargest;
            return s >= stop;
        });
        QCOMPARE(found, std::min(stop, kLargest));
        QVERIFY2(calls <= mostCalls, qPrintable(QString::number(calls)));
        QCOMPARE(largestMeasured, found == kLargest);
    }

    // Real faces, as the sheet and the example measure them: the first size at which a text
    // no longer fits a box is the one climbing finds, estimate or not.
    void realWidths_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("room");
        const QString sum = QStringLiteral("47 + 128 = 175");
        const QString row = QStringLiteral("12) 3.75 × 16 = ");
        for (const QString& family : {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
                                      QStringLiteral("DejaVu Sans Mono")}) {
            for (int room : {37, 100, 233, 500, 1201}) {
                QTest::addRow("%s, sum in %d", qPrintable(family), room)
                    << family << false << false << sum << room;
                QTest::addRow("%s, bold italic row in %d", qPrintable(family), room)
                    << family << true << true << row << room;
            }
        }
    }
    void realWidths() {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, text);
        QFETCH(int, room);
        QImage picture(64, 64, QImage::Format_RGB32);
        DrawingSurface::Recording nowhere;
        DrawingSurface onPicture(picture), recording(nowhere, room, room);
        for (DrawingSurface* g : {&onPicture, &recording}) {
            g->setTextFont(family);
            g->setBold(bold);
            g->setItalic(italic);
            double width = 0;
            const auto tooWide = [&](int size) {
                g->setTextSize(size);
                width = g->stringWidth(text);
                return !(width < room && g->textHeight() < room);
            };
            const int want = climbFromOne(400, tooWide);
            constexpr int kProbe = 12;
            tooWide(kProbe);
            const double end = kProbe * room / width;
            QCOMPARE(ClimbToFirstStop(end, 400, tooWide), want);
            QCOMPARE(ClimbToFirstStop(0, 400, tooWide), want);
            QCOMPARE(ClimbToFirstStop(3 * end, 400, tooWide), want);
        }
    }
};

QTEST_MAIN(tst_SizeClimb)
#include "tst_SizeClimb.moc"
