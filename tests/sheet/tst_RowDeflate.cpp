#include "sheet/RowDeflate.h"

#include <QtTest>
#include <vector>
#include <zlib.h>

class TestRowDeflate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The check value is zlib's, for every length around the steps and blocks it is worked
    // out in, from any start, with the largest byte values (sums at their highest).
    void checkValue_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("fill");  // -1: noise
        QTest::addColumn<uint>("start");
        for (const int size : {0, 1, 15, 16, 17, 31, 2481, 5551, 5552, 5553, 11104, 100003}) {
            QTest::addRow("%d noise", size) << size << -1 << 1u;
            QTest::addRow("%d of 255", size) << size << 255 << 1u;
        }
        QTest::newRow("continued from a late value") << 70001 << 255 << 0xfff0fff0u;
        QTest::newRow("noise continued") << 9999 << -1 << 0x12345678u;
    }
    void checkValue() {
        QFETCH(int, size);
        QFETCH(int, fill);
        QFETCH(uint, start);
        std::vector<uchar> data(size_t(size) + 1);
        quint32 state = 99;
        for (uchar& b : data) {
            state = state * 1664525u + 1013904223u;
            b = fill < 0 ? uchar(state >> 24) : uchar(fill);
        }
        // Off the natural alignment too.
        for (const uchar* at : {data.data(), data.data() + 1}) {
            const quint32 expected = quint32(::adler32(start, at, uInt(size)));
            QCOMPARE(RowDeflate::adler32(start, at, size_t(size)), expected);
        }
    }
};

QTEST_APPLESS_MAIN(TestRowDeflate)
#include "tst_RowDeflate.moc"
