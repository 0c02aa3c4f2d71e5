// Plain number reading as settings files, preferences and reply texts use it: exponents of any
// length and sign, fractions, and the clamp into 64 bits.
#include "platform/Globals.h"

#include <QtTest>
#include <limits>

namespace {
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
}  // namespace

class tst_Globals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plainLeadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("far below one") << QStringLiteral("1e-400") << 0LL;
        QTest::newRow("negative, far below one") << QStringLiteral("-1e-999") << 0LL;
        QTest::newRow("exponent beyond any double") << QStringLiteral("7e-99999999999999") << 0LL;
        QTest::newRow("exponent with leading zeros") << QStringLiteral("5e0000002") << 500LL;
        QTest::newRow("negative exponent, leading zeros") << QStringLiteral("5e-0001") << 0LL;
        QTest::newRow("long exponent")
            << QStringLiteral("1e000000000000000000018") << 1000000000000000000LL;
        QTest::newRow("huge exponent clamps") << QStringLiteral("1e400") << kMax;
        QTest::newRow("huge exponent, negative")
            << QStringLiteral("-3e99999999999999999999") << kMin;
        QTest::newRow("explicit plus exponent") << QStringLiteral("2E+3") << 2000LL;
        QTest::newRow("fraction with exponent") << QStringLiteral("1.5e1") << 15LL;
        QTest::newRow("fraction shifted short") << QStringLiteral("1.2345e2") << 123LL;
        QTest::newRow("fraction only") << QStringLiteral(".25e2") << 25LL;
        QTest::newRow("point, no fraction") << QStringLiteral("5.e1") << 50LL;
        QTest::newRow("shifted below one") << QStringLiteral("-9.9e-1") << 0LL;
        QTest::newRow("leading zeros shifted") << QStringLiteral("0.00042e4") << 4LL;
        QTest::newRow("zero with exponent") << QStringLiteral("0e999") << 0LL;
        QTest::newRow("no digits after e") << QStringLiteral("5e") << 5LL;
        QTest::newRow("sign only after e") << QStringLiteral("5e-") << 5LL;
        QTest::newRow("letters after e") << QStringLiteral("5ex") << 5LL;
        QTest::newRow("no mantissa") << QStringLiteral("e5") << 0LL;
        QTest::newRow("plus sign") << QStringLiteral("+12e1") << 120LL;
        QTest::newRow("negative, truncated") << QStringLiteral("-2.75e1") << -27LL;
        // Exact at the limits, where a double would round to 2^63 and clamp.
        QTest::newRow("largest via exponent") << QStringLiteral("922337203685477580.7e1") << kMax;
        QTest::newRow("just below the largest")
            << QStringLiteral("9.223372036854775806e18") << 9223372036854775806LL;
        QTest::newRow("smallest via exponent")
            << QStringLiteral("-9.223372036854775808e18") << kMin;
        QTest::newRow("one past the largest") << QStringLiteral("9.223372036854775808e18") << kMax;
        QTest::newRow("spaces before") << QStringLiteral(" \t3e2") << 300LL;
    }
    void plainLeadingNumber() {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(Globals::plainLeadingNumber(text), value);
    }

    void clampToInt64_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("truncated") << -2.9 << -2LL;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0LL;
        QTest::newRow("2^63") << 9223372036854775808.0 << kMax;
        QTest::newRow("-2^63") << -9223372036854775808.0 << kMin;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << kMax;
        QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity() << kMin;
        QTest::newRow("largest below 2^63") << 9223372036854774784.0 << 9223372036854774784LL;
    }
    void clampToInt64() {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        QCOMPARE(Globals::clampToInt64(value), expected);
    }
};

QTEST_GUILESS_MAIN(tst_Globals)
#include "tst_Globals.moc"
