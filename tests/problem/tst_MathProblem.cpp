/*
 * Tests MathProblem generation and drawing together with RandomSource and the Globals number
 * helpers. RandomSource must cover its range, and its Hold must keep the sequence unchanged while
 * blocking other threads. Edge-case ranges decide whether Generate sets Error, and
 * resultOutOfReach must agree with that. Scripted draws fix the order of calls: one draw for the
 * operator, then two operand draws per attempt. Further tests cover the retry ceiling, division by
 * zero, number text, text width and the right-aligned drawn layout.
 */
#include "support/ProblemRanges.h"
#include "platform/DrawingSurface.h"
#include "platform/Globals.h"
#include "problem/MathProblem.h"
#include "platform/RandomSource.h"

#include <QImage>
#include <QLocale>
#include <QtTest>
#include <atomic>
#include <limits>
#include <random>
#include <thread>

namespace {
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

std::shared_ptr<RandomSource> seeded(quint64 seed = 12345) {
    return std::make_shared<RandomSource>(seed);
}

// Defaults of 100 retries and seed 7 keep each call reproducible.
MathProblem makeProblem(qint64 a1, qint64 b1, qint64 a2, qint64 b2, qint64 rmin, qint64 rmax,
                        QList<qint64> ops, qint64 retries = 100, quint64 seed = 7) {
    MathProblem p(seeded(seed), retries);
    setRanges(p, a1, b1, a2, b2, rmin, rmax, ops);
    return p;
}

// Records every draw so a test can script the sequence of values.
class ScriptedSource : public RandomSource {
public:
    explicit ScriptedSource(QList<qint64> values) : mValues(std::move(values)) {}
    // Records the bounds of each request, then returns the next scripted value. Once the script
    // runs out it returns lo, so an empty script makes every draw its lower bound.
    qint64 InRange(qint64 lo, qint64 hi) override {
        calls << qMakePair(lo, hi);
        return mValues.isEmpty() ? lo : mValues.takeFirst();
    }
    QList<QPair<qint64, qint64>> calls;

private:
    QList<qint64> mValues;
};

// Rightmost column holding dark ink within a band of rows.
int rightmostInk(const QImage& img, int y0, int y1) {
    // Scans columns from right to left, with the row band clamped to the image. It returns the
    // first x holding a pixel darker than gray 128, or -1 if there is none.
    for (int x = img.width() - 1; x >= 0; --x)
        for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
            if (qGray(img.pixel(x, y)) < 128) return x;
    return -1;
}

// Uses threshold 160, looser than rightmostInk's, so faint anti-aliased edges count. x1 below zero
// means the full width.
bool hasInk(const QImage& img, int y0, int y1, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = img.width();
    for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
        for (int x = x0; x < x1; ++x)
            if (qGray(img.pixel(x, y)) < 160) return true;
    return false;
}
}  // namespace

class TestMathProblem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Fixes the default locale to US English, so grouping commas and parsing match the expected
    // strings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void randomSourceCoversFullRange() {
        RandomSource r(1);
        bool sawNegative = false, sawPositive = false;
        for (int i = 0; i < 200; ++i) {
            const qint64 v = r.InRange(kMin, kMax);
            sawNegative |= v < 0;
            sawPositive |= v > 0;
        }
        QVERIFY(sawNegative && sawPositive);
        QCOMPARE(r.InRange(5, 5), 5);
        // In a reversed range the first bound is returned as it stands.
        QCOMPARE(r.InRange(9, 3), 9);  // reversed range: no draw
        for (int i = 0; i < 1000; ++i) {
            const qint64 v = r.InRange(-3, 3);
            QVERIFY(v >= -3 && v <= 3);
        }
    }

    // A held source draws the same numbers without its lock; another thread waits for it.
    void heldSourceDrawsTheSameAndWaitsForOthers() {
        RandomSource plain(42), held(42);
        QList<qint64> a, b;
        for (int i = 0; i < 50; ++i) a << plain.InRange(-1000, i * 1000);
        {
            RandomSource::Hold hold(held);
            RandomSource::Hold again(held);  // nested: no second lock
            for (int i = 0; i < 25; ++i) b << held.InRange(-1000, i * 1000);
        }
        for (int i = 25; i < 50; ++i) b << held.InRange(-1000, i * 1000);
        // Draws made under the hold, nested or not, continue the same sequence as the plain
        // source.
        QCOMPARE(b, a);

        std::atomic<bool> drawn = false;
        std::thread other;
        {
            // While the hold is kept, the other thread's InRange blocks, so after 50 ms drawn is
            // still false.
            RandomSource::Hold hold(held);
            other = std::thread([&] {
                held.InRange(0, 9);
                drawn = true;
            });
            QThread::msleep(50);
            QVERIFY(!drawn);
        }
        // Joined only after the hold is released, and by then the blocked draw has finished.
        other.join();
        QVERIFY(drawn);
    }

    void generateEdgeCases_data() {
        QTest::addColumn<qint64>("a1");
        QTest::addColumn<qint64>("b1");
        QTest::addColumn<qint64>("a2");
        QTest::addColumn<qint64>("b2");
        QTest::addColumn<qint64>("rmin");
        QTest::addColumn<qint64>("rmax");
        QTest::addColumn<QList<qint64>>("ops");
        QTest::addColumn<bool>("error");
        // Whether resultOutOfReach() sees the failure coming without a draw.
        QTest::addColumn<bool>("outOfReach");
        QTest::newRow("addition always fits")
            << 0LL << 9LL << 0LL << 9LL << 0LL << 18LL << QList<qint64>{0} << false << false;
        QTest::newRow("even division, no zero divisor")
            << 0LL << 9LL << 0LL << 9LL << 0LL << 9LL << QList<qint64>{3} << false << false;
        // The dividend is rebuilt as quotient times divisor, so 5..9 divided by 4 can only yield 8
        // : 4.
        QTest::newRow("5..9 divided by 4")
            << 5LL << 9LL << 4LL << 4LL << 0LL << 99LL << QList<qint64>{3} << false << false;
        // Differences of 1..9 reach at most 8, far below 100.
        QTest::newRow("impossible subtraction")
            << 1LL << 9LL << 1LL << 9LL << 100LL << 200LL << QList<qint64>{1} << true << true;
        QTest::newRow("sums short of the result range")
            << 0LL << 999LL << 0LL << 999LL << 5000LL << 5000LL << QList<qint64>{0} << true << true;
        // Products start at 4 and so do sums, so both operators miss 0..3.
        QTest::newRow("products past it, one operator of two")
            << 2LL << 9LL << 2LL << 9LL << 0LL << 3LL << QList<qint64>{2, 0} << true << true;
        QTest::newRow("either operator reaches")
            << 2LL << 9LL << 2LL << 9LL << 5LL << 18LL << QList<qint64>{2, 0} << false << false;
        // With divisors of at least 1 and dividends up to 9, no quotient magnitude reaches 10.
        QTest::newRow("quotients no larger than the dividend")
            << -9LL << 9LL << 1LL << 9LL << 10LL << kMax << QList<qint64>{3} << true << true;
        QTest::newRow("result range the wrong way round")
            << 0LL << 9LL << 0LL << 9LL << 9LL << 0LL << QList<qint64>{0} << true << true;
        // Every division is by zero. resultOutOfReach does not foresee this, yet Generate still
        // fails.
        QTest::newRow("divisor always zero")
            << 0LL << 9LL << 0LL << 0LL << kMin << kMax << QList<qint64>{3} << true << false;
        QTest::newRow("reversed operand range")
            << 9LL << 1LL << 0LL << 9LL << kMin << kMax << QList<qint64>{0} << true << false;
        // Because sums wrap, resultOutOfReach does not rule them out, but each sum here wraps to
        // near the smallest value and never into 0..9.
        QTest::newRow("sums that wrap can land anywhere")
            << kMax - 5 << kMax << 1LL << 9LL << 0LL << 9LL << QList<qint64>{0} << true << false;
        QTest::newRow("full 64-bit ranges wrap") << kMin << kMax << kMin << kMax << kMin << kMax
                                                 << QList<qint64>{0, 1, 2, 3} << false << false;
        // Together these two rows show that an unknown code gives a result of 0.
        QTest::newRow("unknown operator code")
            << 0LL << 9LL << 0LL << 9LL << 0LL << 0LL << QList<qint64>{99} << false << false;
        QTest::newRow("unknown operator code, 0 out of range")
            << 0LL << 9LL << 0LL << 9LL << 1LL << 9LL << QList<qint64>{99} << true << true;
    }

    // resultOutOfReach() is only ever right when it says so: over small ranges of every kind
    // (places, fact lists, operator sets, ranges missed by a little), whatever it calls out of
    // reach no generation reaches, and the plain cases it must see are seen.
    void outOfReachOnlyWhenNothingFits() {
        // A fixed seed makes all 3000 sampled cases the same on every run.
        std::mt19937 g(29);
        const auto between = [&](int lo, int hi) {
            return std::uniform_int_distribution(lo, hi)(g);
        };
        int seen = 0;
        for (int i = 0; i < 3000; ++i) {
            qint64 a1 = between(-15, 15), b1 = between(-15, 15), a2 = between(-15, 15),
                   b2 = between(-15, 15), rmin = between(-250, 250), rmax = rmin + between(0, 60);
            if (a1 > b1) std::swap(a1, b1);
            if (a2 > b2) std::swap(a2, b2);
            QList<qint64> ops;
            for (qint64 op = 0; op < 4; ++op)
                if (between(0, 1)) ops << op;
            if (ops.isEmpty()) ops << between(0, 3);
            MathProblem p = makeProblem(a1, b1, a2, b2, rmin, rmax, ops, 200, quint64(i));
            // One case in four uses 1 or 2 decimals, and one in four gets a list of factors.
            p.Decimals = between(0, 3) == 0 ? between(1, 2) : 0;
            if (between(0, 3) == 0)
                for (int n = between(1, 3); n > 0; --n) p.Factors << between(-5, 9);
            p.AvoidTrivial = between(0, 1);
            // Only cases declared out of reach are checked, and each must fail on all three runs.
            if (!p.resultOutOfReach()) continue;
            ++seen;
            for (int run = 0; run < 3; ++run) {
                p.Generate();
                QVERIFY2(p.Error, qPrintable(QStringLiteral("case %1 was reached").arg(i)));
            }
        }
        // At least 300 of the 3000 cases must be declared out of reach, so the check is not
        // vacuous.
        QVERIFY(seen > 300);
        // Plain sums and differences that miss are always seen.
        QVERIFY(makeProblem(1, 5, 1, 5, 11, 20, {0}).resultOutOfReach());
        QVERIFY(makeProblem(1, 5, 1, 5, -20, -5, {1}).resultOutOfReach());
        QVERIFY(!makeProblem(1, 5, 1, 5, 10, 20, {0}).resultOutOfReach());
        QVERIFY(!makeProblem(1, 5, 1, 5, -20, -4, {1}).resultOutOfReach());
    }

    void generateEdgeCases() {
        QFETCH(qint64, a1);
        QFETCH(qint64, b1);
        QFETCH(qint64, a2);
        QFETCH(qint64, b2);
        QFETCH(qint64, rmin);
        QFETCH(qint64, rmax);
        QFETCH(QList<qint64>, ops);
        QFETCH(bool, error);
        QFETCH(bool, outOfReach);
        QCOMPARE(makeProblem(a1, b1, a2, b2, rmin, rmax, ops).resultOutOfReach(), outOfReach);
        // Fifty seeds exercise the retries on different sequences.
        for (quint64 seed = 1; seed <= 50; ++seed) {
            MathProblem p = makeProblem(a1, b1, a2, b2, rmin, rmax, ops, 100, seed);
            p.Generate();
            QCOMPARE(p.Error, error);
            // The operator always comes from the list, even when Generate fails.
            QVERIFY(ops.contains(p.Operator));
            if (!error) {
                QVERIFY(p.Operand1 >= a1 && p.Operand1 <= b1);
                QVERIFY(p.Operand2 >= a2 && p.Operand2 <= b2);
                QVERIFY(p.Result >= rmin && p.Result <= rmax);
                // For division, the dividend must equal quotient times divisor, compared with
                // wrapping multiplication so that the full 64-bit row holds too.
                if (p.Operator == 3) {
                    QVERIFY(p.Operand2 != 0);
                    QCOMPARE(p.Operand1, Wrapping::mul(p.Result, p.Operand2));
                }
            }
        }
    }

    void fiveToNineByFour() {
        // 5 → 4 : 4 is rejected (4 below the minimum), 9 → 8 : 4 = 2 is accepted.
        auto src = std::make_shared<ScriptedSource>(QList<qint64>{0, 5, 4, 9, 4});
        MathProblem p(src, 100);
        setRanges(p, 5, 9, 4, 4, 0, 99, {3});
        p.Generate();
        QVERIFY(!p.Error);
        QCOMPARE(p.Operand1, 8);
        QCOMPARE(p.Result, 2);
        QCOMPARE(src->calls.size(), 5);  // operator once, then two draws per attempt
    }

    void divisionTruncatesTowardZero() {
        // -7 divided by 2 gives -3, toward zero, so the rebuilt dividend is -6.
        auto src = std::make_shared<ScriptedSource>(QList<qint64>{0, -7, 2});
        MathProblem p(src, 1);
        setRanges(p, -9, 9, 2, 2, -9, 9, {3});
        p.Generate();
        QCOMPARE(p.Operand1, -6);
        QCOMPARE(p.Result, -3);
    }

    void smallestDividedByMinusOneDoesNotTrap() {
        // The smallest value divided by -1 gives the smallest value, and rebuilding it as -1 times
        // that result wraps back to the same value.
        auto src = std::make_shared<ScriptedSource>(QList<qint64>{0, kMin, -1});
        MathProblem p(src, 1);
        setRanges(p, kMin, kMax, -1, -1, kMin, kMax, {3});
        p.Generate();
        QCOMPARE(p.Result, kMin);
        QCOMPARE(p.Operand1, kMin);
    }

    void operatorDrawnOncePerCall() {
        // Operators 2 and 3 on an impossible result: every retry uses the first operator drawn.
        auto src = std::make_shared<ScriptedSource>(QList<qint64>{1});
        MathProblem p(src, 5);
        setRanges(p, 1, 2, 1, 2, 100, 200, {2, 3});
        p.Generate();
        QVERIFY(p.Error);
        QCOMPARE(p.Operator, 3);
        // One operator draw plus two operand draws for each of the 5 retries.
        QCOMPARE(src->calls.size(), 1 + 2 * 5);
        // The operator is drawn as an index into the two-entry list.
        QCOMPARE(src->calls.first(), qMakePair(qint64(0), qint64(1)));
    }

    // The retry limit is read from the preferences file; no value there may make one Generate
    // run longer than the ceiling allows. Limits below the ceiling are kept exactly.
    void retryLimitHasACeiling_data() {
        QTest::addColumn<qint64>("retries");
        QTest::addColumn<qint64>("attempts");
        QTest::newRow("largest 64-bit") << kMax << MathProblem::kRetryCeiling;
        QTest::newRow("one above the ceiling")
            << MathProblem::kRetryCeiling + 1 << MathProblem::kRetryCeiling;
        QTest::newRow("the ceiling") << MathProblem::kRetryCeiling << MathProblem::kRetryCeiling;
        QTest::newRow("below the ceiling") << 250LL << 250LL;
    }
    void retryLimitHasACeiling() {
        QFETCH(qint64, retries);
        QFETCH(qint64, attempts);
        // With an empty script every draw is 0, and 0 + 0 never reaches 5000. Every attempt
        // therefore fails, and the number of draws shows how many attempts ran.
        auto src = std::make_shared<ScriptedSource>(QList<qint64>{});
        MathProblem p(src, retries);
        p.Operand1_Max = 9;
        p.Operand2_Max = 9;
        p.Result_Min = 5000;
        p.Result_Max = 5000;
        p.Operators = {0};
        p.Generate();
        QVERIFY(p.Error);
        QCOMPARE(src->calls.size(), 1 + 2 * attempts);
        QCOMPARE(p.Retries, retries);  // the stored value itself stays as read
    }

    // With zero retries no attempt runs: Error is set and the previous operands and result are
    // left as they were.
    void retriesZeroKeepsOperands() {
        MathProblem p = makeProblem(0, 9, 0, 9, 0, 18, {0}, 0);
        p.Operand1 = 42;
        p.Operand2 = 43;
        p.Result = 44;
        p.Generate();
        QVERIFY(p.Error);
        QCOMPARE(p.Operand1, 42);
        QCOMPARE(p.Operand2, 43);
        QCOMPARE(p.Result, 44);
    }

    void infinityText() {
        for (qint64 first : {5LL, -5LL}) {
            // The script gives the operator, a dividend of ±5, then a divisor of 0.
            auto src = std::make_shared<ScriptedSource>(QList<qint64>{0, first, 0});
            MathProblem p(src, 1);
            p.Operand1_Min = -9;
            p.Operand1_Max = 9;
            p.Operators = {3};
            p.Result_Min = kMin;
            p.Result_Max = kMax;
            p.Generate();
            QVERIFY(p.Error);
            QVERIFY(p.isInfinite());
            // The sign of Inf follows the sign of the dividend.
            QCOMPARE(p.ResultStr(), first < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf"));
        }
    }

    void textForms_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0LL << QStringLiteral("0");
        QTest::newRow("grouped negative") << -1234567LL << QStringLiteral("-1,234,567");
        QTest::newRow("eleven digits") << 12345678901LL << QStringLiteral("12,345,678,901");
        QTest::newRow("smallest") << kMin << QStringLiteral("-9,223,372,036,854,775,808");
    }
    void textForms() {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        // fmt groups thousands with commas under the locale set in initTestCase. The smallest
        // value is formatted in full.
        QCOMPARE(Globals::fmt(value), text);
    }

    void readingNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("locale");
        QTest::addColumn<qint64>("plain");
        QTest::newRow("grouped") << QStringLiteral("1,234") << 1234LL << 1LL;
        QTest::newRow("fraction") << QStringLiteral("2.9") << 2LL << 2LL;
        QTest::newRow("letters") << QStringLiteral("abc") << 0LL << 0LL;
        QTest::newRow("negative") << QStringLiteral("-5") << -5LL << -5LL;
        QTest::newRow("lone minus") << QStringLiteral("-") << 0LL << 0LL;
        QTest::newRow("empty") << QString() << 0LL << 0LL;
        QTest::newRow("too large") << QStringLiteral("99999999999999999999") << kMax << kMax;
        QTest::newRow("too small") << QStringLiteral("-99999999999999999999") << kMin << kMin;
        QTest::newRow("exponent") << QStringLiteral("1e3") << 1LL << 1000LL;
        QTest::newRow("trailing text") << QStringLiteral("8080x") << 8080LL << 8080LL;
    }
    void readingNumbers() {
        QFETCH(QString, text);
        QFETCH(qint64, locale);
        QFETCH(qint64, plain);
        // readNumber reads locale grouping, so "1,234" gives 1234, while plainLeadingNumber stops
        // at the comma. plainLeadingNumber reads exponents, so "1e3" gives 1000. Both clamp
        // overflow to the qint64 limits.
        QCOMPARE(Globals::readNumber(text), locale);
        QCOMPARE(Globals::plainLeadingNumber(text), plain);
    }

    void textWidth_data() {
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("sample");
        QTest::newRow("0..999") << 999LL << 3.0 << QStringLiteral("+ 888");
        QTest::newRow("-100") << -100LL << 4.0 << QStringLiteral("+ 8,888");
        QTest::newRow("-5000") << -5000LL << 5.0 << QStringLiteral("+ 88,888");
        QTest::newRow("seven digits") << 1000000LL << 7.0 << QStringLiteral("+ 8,888,888");
        QTest::newRow("smallest 64-bit") << kMin << 20.0 << QString();
    }
    void textWidth() {
        QFETCH(qint64, bound);
        QFETCH(double, width);
        QFETCH(QString, sample);
        MathProblem p = makeProblem(0, 999, 0, 999, 0, 999, {0});
        p.Operand2_Min = bound;
        // TextWidth is the number of digit places needed for the widest operand.
        QCOMPARE(p.TextWidth(), width);
        QImage img(400, 100, QImage::Format_RGB32);
        DrawingSurface s(img);
        s.setTextSize(20);
        const double w = p.Width(&s);
        QVERIFY(w > 0);
        // Width must equal the width of a plus sign and space followed by that many 8s with
        // grouping commas. For example, 4 places gives "+ 8,888".
        if (!sample.isEmpty()) QCOMPARE(w, s.stringWidth(sample));
        // Without a surface, the width is 0.
        QCOMPARE(p.Width(nullptr), 0.0);
    }

    void drawAlignsRightEdges() {
        auto src = std::make_shared<ScriptedSource>(QList<qint64>{0, 7, 5});
        MathProblem p(src, 1);
        setRanges(p, 0, 999, 0, 999, 0, 999, {0});
        p.Generate();
        QCOMPARE(p.Result, 12);

        QImage img(300, 300, QImage::Format_RGB32);
        img.fill(Qt::white);
        DrawingSurface s(img);
        s.setTextFont(QStringLiteral("DejaVu Sans"));
        s.setTextSize(40);
        const double H = s.textHeight();
        p.Draw(&s, 10, 10, true);
        s.painter().end();

        // The bands used are line one from 10 to 10+H, line two from 10+H to 10+1.4H, and the
        // result from 10+2.5H to 10+3.5H.
        const int line1 = rightmostInk(img, 10, int(10 + H));
        const int line2 = rightmostInk(img, int(10 + H), int(10 + 1.4 * H));
        const int line3 = rightmostInk(img, int(10 + 2.5 * H), int(10 + 3.5 * H));
        QVERIFY(line1 > 0 && line2 > 0 && line3 > 0);
        // All three right edges must lie within 3 pixels of each other.
        QVERIFY2(qAbs(line1 - line2) <= 3 && qAbs(line1 - line3) <= 3,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(line1).arg(line2).arg(line3)));
        // The sign sits at the left edge of the second line.
        QVERIFY(hasInk(img, int(10 + H), int(10 + 2 * H), 10, 40));
    }

    void drawWithoutResultOrSign() {
        auto src = std::make_shared<ScriptedSource>(QList<qint64>{0, 7, 5});
        MathProblem p(src, 1);
        setRanges(p, 0, 999, 0, 999, 0, 999, {0});
        p.Generate();
        p.Operator = 9;  // outside the glyph list
        QCOMPARE(p.OperatorStr(), QString());

        QImage img(300, 300, QImage::Format_RGB32);
        img.fill(Qt::white);
        DrawingSurface s(img);
        s.setTextSize(40);
        const double H = s.textHeight();
        const double A = s.textAscent();
        p.Draw(&s, 10, 10, false);
        s.painter().end();
        // The rule is drawn at 10 + 1.5H + A. With false passed to Draw, nothing is drawn below
        // the rule.
        QVERIFY(!hasInk(img, int(10 + 1.5 * H + A + H / 10 + 2), img.height()));     // no result
        QVERIFY(hasInk(img, int(10 + 1.5 * H + A - 2), int(10 + 1.5 * H + A + 3)));  // the rule
        QVERIFY(!hasInk(img, int(10 + H), int(10 + 2 * H), 10, 30));                 // no sign
    }
};

// Unlike QTEST_APPLESS_MAIN, QTEST_MAIN creates an application object before the tests run.
QTEST_MAIN(TestMathProblem)
#include "tst_MathProblem.moc"
