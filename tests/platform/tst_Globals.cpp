// Plain number reading as settings files, preferences and reply texts use it: exponents of any
// length and sign, fractions, and the clamp into 64 bits.
#include "platform/Globals.h"

#include <QLocale>
#include <QtTest>
#include <limits>

namespace {
// Every out-of-range read or conversion below is expected to clamp to one of these.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
}  // namespace

class tst_Globals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Numbers with decimal places as the sheet and the range fields write and read them, in
    // English and German, and as the files write them.
    void decimals_data() {
        QTest::addColumn<QString>("language");
        // scaled is the number times 10^places, e.g. 123450 with 2 places is 1234.50; shown is the
        // locale form with groups and every place, plain the C form without groups or trailing
        // zeros.
        QTest::addColumn<qint64>("scaled");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("plain");
        QTest::newRow("en") << "en_US" << 123450LL << 2 << "1,234.50"
                            << "1234.5";
        QTest::newRow("de") << "de_DE" << 123450LL << 2 << "1.234,50"
                            << "1234.5";
        QTest::newRow("below one") << "en_US" << -5LL << 1 << "-0.5"
                                   << "-0.5";
        QTest::newRow("whole") << "de_DE" << 3000LL << 3 << "3,000"
                               << "3";
        QTest::newRow("no places") << "en_US" << -1234LL << 0 << "-1,234"
                                   << "-1234";
        // Nineteen digits, more than a double holds exactly, so this row shows the round trip
        // stays exact at the top of the range.
        QTest::newRow("largest") << "en_US" << kMax << 3 << "9,223,372,036,854,775.807"
                                 << "9223372036854775.807";
    }
    void decimals() {
        QFETCH(QString, language);
        QFETCH(qint64, scaled);
        QFETCH(int, places);
        QFETCH(QString, shown);
        QFETCH(QString, plain);
        QLocale::setDefault(QLocale(language));
        // Each row checks both directions: locale text out and back in, then plain text out and
        // back in.
        QCOMPARE(Globals::fmtDecimal(scaled, places), shown);
        QCOMPARE(Globals::readDecimal(shown, places), scaled);
        QCOMPARE(Globals::plainDecimal(scaled, places), plain);
        QCOMPARE(Globals::plainLeadingNumber(plain, places), scaled);
        QLocale::setDefault(QLocale::c());
    }

    // Numbers are kept once made: a change of the locale must still show at once.
    void formatFollowsLocale() {
        // en_US returns last, so a format kept from the first pass would show after the German and
        // French ones.
        for (const char* language : {"en_US", "de_DE", "fr_FR", "en_US"}) {
            QLocale::setDefault(QLocale(QLatin1String(language)));
            QCOMPARE(Globals::fmt(-1234567), QLocale().toString(-1234567LL));
            QCOMPARE(
                Globals::fmtDecimal(-1234567, 2),
                QLocale().toString(-12345LL) + QLocale().decimalPoint() + QStringLiteral("67"));
        }
        QLocale::setDefault(QLocale::c());
    }

    void readDecimalTyped_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("places");
        QTest::addColumn<qint64>("scaled");
        // Extra digits are cut off, not rounded: 2.999 with 2 places gives 299; missing digits are
        // filled, 7 giving 700.
        QTest::newRow("more digits cut off") << "en_US"
                                             << "2.999" << 2 << 299LL;
        QTest::newRow("point alone") << "en_US"
                                     << "-.5" << 1 << -5LL;
        QTest::newRow("no fraction") << "en_US"
                                     << "7" << 2 << 700LL;
        QTest::newRow("German comma") << "de_DE"
                                      << "0,25" << 2 << 25LL;
        // In German the point separates groups, so 1.5 reads as 15, i.e. 150 with 1 place; in
        // French it is taken as the decimal point, 1.5 giving 15.
        QTest::newRow("German point groups") << "de_DE"
                                             << "1.5" << 1 << 150LL;
        QTest::newRow("French point as separator") << "fr_FR"
                                                   << "1.5" << 1 << 15LL;
        // Text without a number reads as 0.
        QTest::newRow("nothing") << "en_US"
                                 << "abc" << 2 << 0LL;
        QTest::newRow("no places truncates") << "en_US"
                                             << "9.99" << 0 << 9LL;
    }
    void readDecimalTyped() {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(int, places);
        QFETCH(qint64, scaled);
        QLocale::setDefault(QLocale(language));
        QCOMPARE(Globals::readDecimal(typed, places), scaled);
        QLocale::setDefault(QLocale::c());
    }

    void plainLeadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        // Exponents move the decimal point and the result is cut toward zero: 1.2345e2 is 123.45,
        // giving 123, and -2.75e1 gives -27. Anything below one in size gives 0, anything past the
        // range clamps to kMax or kMin.
        QTest::newRow("far below one") << QStringLiteral("1e-400") << 0LL;
        QTest::newRow("negative, far below one") << QStringLiteral("-1e-999") << 0LL;
        QTest::newRow("exponent beyond any double") << QStringLiteral("7e-99999999999999") << 0LL;
        // Leading zeros in the exponent do not count: 5e0000002 is 5e2, 500, and the 23-digit
        // exponent below is still 18.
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
        // An exponent without digits, whether empty, only a sign or followed by letters, is
        // ignored and leaves the mantissa.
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
        // One past kMax clamps instead of wrapping to a negative value.
        QTest::newRow("one past the largest") << QStringLiteral("9.223372036854775808e18") << kMax;
        // Leading spaces and tabs are skipped.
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
        // Truncation is toward zero and NaN gives 0; 2^63 is the first double above kMax and
        // clamps, while 9223372036854774784 is the largest double below 2^63 and converts exactly.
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
