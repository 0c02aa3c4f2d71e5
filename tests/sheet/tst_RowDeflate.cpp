#include "sheet/RowDeflate.h"

#include <QtTest>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace {

std::vector<uchar> noise(size_t size, quint32 seed) {
    std::vector<uchar> data;
    data.reserve(size + 1);  // never null: zlib takes a null buffer as asking for its start
    data.resize(size);
    for (uchar& b : data) {
        seed = seed * 1664525u + 1013904223u;
        b = uchar(seed >> 24);
    }
    return data;
}

}  // namespace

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

    // Joined check values are zlib's of the whole, for second pieces around the sums' modulus
    // and a row repeated past it, as white rows are joined.
    void joinedCheckValue_data() {
        QTest::addColumn<int>("firstSize");
        QTest::addColumn<int>("secondSize");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<int>("fill");  // -1: noise
        QTest::newRow("empty second") << 100 << 0 << 1 << -1;
        QTest::newRow("empty first") << 0 << 3000 << 1 << -1;
        QTest::newRow("past a block") << 7 << 5553 << 1 << -1;
        QTest::newRow("at the modulus") << 11 << 65521 << 1 << 255;
        QTest::newRow("past the modulus") << 65530 << 65522 << 1 << -1;
        QTest::newRow("twice the modulus and more") << 3 << 131043 << 1 << 255;
        QTest::newRow("white row repeated") << 2481 << 2481 << 3000 << 255;
        QTest::newRow("noise row repeated") << 1 << 7441 << 40 << -1;
    }
    void joinedCheckValue() {
        QFETCH(int, firstSize);
        QFETCH(int, secondSize);
        QFETCH(int, repeats);
        QFETCH(int, fill);
        const std::vector<uchar> first = noise(size_t(firstSize), 7);
        std::vector<uchar> second = noise(size_t(secondSize), 8);
        if (fill >= 0) std::fill(second.begin(), second.end(), uchar(fill));
        uLong expected = ::adler32(1, first.data(), uInt(first.size()));
        quint32 joined = RowDeflate::adler32(1, first.data(), first.size());
        const quint32 piece = RowDeflate::adler32(1, second.data(), second.size());
        for (int k = 0; k < repeats; ++k) {
            expected = ::adler32(expected, second.data(), uInt(second.size()));
            joined = RowDeflate::adler32Combine(joined, piece, second.size());
        }
        QCOMPARE(joined, quint32(expected));
    }

    // Streams of rows inflate to their rows, check value included, whether a repeated row is
    // handed in as such or in full; both ways give the same bytes.
    void rowsComeBack_data() {
        QTest::addColumn<int>("rowBytes");
        // w: white, n: noise, s: sparse ink, e: ink dots ever further apart, =: as above
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("strings");
        for (const bool strings : {false, true}) {
            const char* how = strings ? ", strings" : "";
            QTest::addRow("white first, then repeats%s", how)
                << 2481 << QStringLiteral("w===n=s==w=") << strings;
            QTest::addRow("ink first%s", how) << 7441 << QStringLiteral("s==w==n") << strings;
            QTest::addRow("short rows%s", how) << 4 << QStringLiteral("w=n==s=") << strings;
            QTest::addRow("one byte rows%s", how) << 1 << QStringLiteral("w==n=") << strings;
            // Runs and matches with the row above of every length, ending on every side of
            // the stretches bytes are compared in.
            QTest::addRow("stretches of every length%s", how)
                << 3001 << QStringLiteral("eeee=ewe") << strings;
            // Past the window only runs and earlier strings match, repeated or not.
            QTest::addRow("rows past the window%s", how)
                << 40001 << QStringLiteral("n=w=s==") << strings;
            // More symbols than a block holds, cut inside a repeated row; strings reaching
            // back across many rows and the history moved down.
            QTest::addRow("many blocks%s", how)
                << 7001 << QStringLiteral("nnnnnnnnn=s===========w===snsnsnsnsns") << strings;
        }
    }
    void rowsComeBack() {
        QFETCH(int, rowBytes);
        QFETCH(QString, rows);
        QFETCH(bool, strings);
        const size_t n = size_t(rowBytes);
        std::vector<uchar> all, row(n);
        RowDeflate told, untold;
        told.reset(n, strings);
        untold.reset(n, strings);
        quint32 seed = 1;
        for (const QChar c : rows) {
            if (c != QLatin1Char('=')) {
                row = noise(n, seed++);
                if (c == QLatin1Char('w')) std::fill(row.begin(), row.end(), uchar(255));
                if (c == QLatin1Char('s'))
                    for (size_t x = 0; x < n; ++x) row[x] = x % 97 < 90 ? 255 : row[x];
                if (c == QLatin1Char('e')) {
                    std::fill(row.begin(), row.end(), uchar(255));
                    for (size_t x = seed % 5, gap = 1; x < n; x += gap++) row[x] = uchar(x);
                }
            }
            all.insert(all.end(), row.begin(), row.end());
            untold.addRow(row.data());
            if (c == QLatin1Char('='))
                told.addRepeatedRow();
            else
                told.addRow(row.data());
        }
        told.finish();
        untold.finish();
        QCOMPARE(told.out(), untold.out());
        std::vector<uchar> back(all.size() + 1);
        uLongf size = uLongf(back.size());
        QCOMPARE(::uncompress(back.data(), &size, told.out().data(), uLong(told.out().size())),
                 Z_OK);
        back.resize(size);
        QVERIFY(back == all);
    }
};

QTEST_APPLESS_MAIN(TestRowDeflate)
#include "tst_RowDeflate.moc"
