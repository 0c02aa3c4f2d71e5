/*
 * Tests the column rule that says whether an addition or subtraction regroups, meaning it carries
 * or borrows. Each answer from ColumnRule is compared with independent digit-by-digit paper
 * methods written in this file. Table-driven tests check single operand pairs: unsigned, signed,
 * and decimal values held as whole numbers of smaller units. The later tests build generators with
 * problem(), which sets the ranges plus the carry or borrow mode, and then call Generate many
 * times. They check that every accepted problem obeys its mode, that impossible settings set
 * Error, that non-carrying pairs come out evenly, and that full 64-bit ranges still give problems.
 */
#include "support/ProblemRanges.h"
#include "platform/RandomSource.h"
#include "problem/ColumnRule.h"
#include "problem/MathProblem.h"
#include "core/Settings.h"

#include <QtTest>
#include <limits>
#include <map>

namespace {

// Magnitude as unsigned. The negation is done in unsigned arithmetic so the smallest qint64 gives
// 2^63 instead of overflowing.
quint64 mag(qint64 v) {
    return v < 0 ? quint64(0) - quint64(v) : quint64(v);
}

// The paper method, written out independently: carries and borrows travel to the next column.
bool paperCarries(qint64 a, qint64 b) {
    // Works on magnitudes, so signs are ignored. For 19 and 1, the units give 9+1=10, which sets
    // carry and marks any as true.
    quint64 x = mag(a), y = mag(b), carry = 0;
    bool any = false;
    // The loop keeps going while a carry is pending, so a carry into a column that has no digits
    // of its own is still added.
    while (x || y || carry) {
        const quint64 sum = x % 10 + y % 10 + carry;
        carry = sum >= 10 ? 1 : 0;
        any = any || carry;
        x /= 10;
        y /= 10;
    }
    return any;
}

bool paperBorrows(qint64 a, qint64 b) {
    // The smaller magnitude is taken from the larger, so argument order does not matter. For 100
    // and 1, the units give 0-1 (borrow), the tens 0-0-1 (borrow) and the hundreds 1-0-1=0, so the
    // result is true.
    quint64 big = std::max(mag(a), mag(b)), small = std::min(mag(a), mag(b));
    int borrow = 0;
    bool any = false;
    // Because big is at least small, no borrow is left over once big runs out of digits.
    while (big || small) {
        const int d = int(big % 10) - int(small % 10) - borrow;
        borrow = d < 0 ? 1 : 0;
        any = any || borrow;
        big /= 10;
        small /= 10;
    }
    return any;
}

// The work a child does for a op b: magnitudes added when the signs call for a sum, else the
// smaller taken from the larger.
bool paperRegroups(qint64 op, qint64 a, qint64 b) {
    // A plus with the same signs, or a minus with opposite signs, adds magnitudes; anything else
    // subtracts them. For -50 + 33 the signs differ, so 50-33 is worked, and its 0-3 in the units
    // borrows.
    const bool sameSign = (a < 0) == (b < 0);
    return (op == OpAdd) == sameSign ? paperCarries(a, b) : paperBorrows(a, b);
}

// 10 to the n by repeated multiplication; the tests use n up to 6.
qint64 pow10(int n) {
    qint64 v = 1;
    while (n-- > 0) v *= 10;
    return v;
}

// Generator with a seeded source and a retry limit of 100. Only the mode field for op is set; the
// other keeps its default.
MathProblem problem(qint64 min1, qint64 max1, qint64 min2, qint64 max2, qint64 rmin, qint64 rmax,
                    qint64 op, qint64 mode, quint64 seed) {
    MathProblem p(std::make_shared<RandomSource>(seed), 100);
    setRanges(p, min1, max1, min2, max2, rmin, rmax, {op});
    (op == OpAdd ? p.AdditionCarry : p.SubtractionBorrow) = mode;
    return p;
}

}  // namespace

// Each test slot compares ColumnRule, the paper helpers and MathProblem generation on the same
// cases.
class TestColumnRule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rule_data() {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<bool>("carries");
        QTest::addColumn<bool>("borrows");
        // 2+4 and 1+3 stay within their columns, and 34-12 needs no borrow.
        QTest::newRow("12 and 34") << 12LL << 34LL << false << false;
        QTest::newRow("19 and 1") << 19LL << 1LL << true << false;
        QTest::newRow("99 and 0") << 99LL << 0LL << false << false;
        QTest::newRow("100 and 1") << 100LL << 1LL << false << true;
        // Magnitudes 37 and 45: 7+5=12 carries, and 45-37 borrows in the units because 5-7 goes
        // below zero.
        QTest::newRow("negatives 37 and -45") << 37LL << -45LL << true << true;
        // 52+17=69 has no carry, but 52-17 borrows because 2-7 goes below zero.
        QTest::newRow("negatives -52 and 17") << -52LL << 17LL << false << true;
        QTest::newRow("equal") << 4321LL << 4321LL << false << false;
        // The magnitude 2^63 ends in 8, so both 8+1 and 8-1 stay inside the units column.
        QTest::newRow("smallest value")
            << std::numeric_limits<qint64>::min() << 1LL << false << false;
    }
    void rule() {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(bool, carries);
        QFETCH(bool, borrows);
        QCOMPARE(ColumnRule::carries(a, b), carries);
        QCOMPARE(ColumnRule::borrows(a, b), borrows);
        QCOMPARE(paperCarries(a, b), carries);
        QCOMPARE(paperBorrows(a, b), borrows);
        // obeys is checked against these columns only for non-negative pairs. With signs, the work
        // done depends on the signs (see signedProblems), not on the plain carries and borrows.
        if (a >= 0 && b >= 0) {
            QCOMPARE(ColumnRule::obeys(OpAdd, ColumnRule::None, a, b), !carries);
            QCOMPARE(ColumnRule::obeys(OpSubtract, ColumnRule::AtLeastOne, a, b), borrows);
        }
        // Multiplication obeys whatever the mode, so the rule only restricts addition and
        // subtraction.
        QVERIFY(ColumnRule::obeys(OpMultiply, ColumnRule::None, a, b));
        QVERIFY(ColumnRule::obeys(OpAdd, 7, a, b));  // an unknown mode reads as any
    }

    // Signed problems and the column work a child does on paper: the addition rule and the
    // subtraction rule ask whether that work regroups.
    void signedProblems_data() {
        QTest::addColumn<qint64>("op");
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<bool>("adds");  // the magnitudes are added (else one taken away)
        QTest::addColumn<bool>("regroups");
        QTest::newRow("-50 + 33: 50 - 33 borrows")
            << qint64(OpAdd) << -50LL << 33LL << false << true;
        QTest::newRow("-31 + 5: 31 - 5 borrows") << qint64(OpAdd) << -31LL << 5LL << false << true;
        QTest::newRow("-3 + 9: 9 - 3") << qint64(OpAdd) << -3LL << 9LL << false << false;
        QTest::newRow("37 + (-45): 45 - 37 borrows")
            << qint64(OpAdd) << 37LL << -45LL << false << true;
        QTest::newRow("-27 + (-15): 27 + 15 carries")
            << qint64(OpAdd) << -27LL << -15LL << true << true;
        QTest::newRow("-21 + (-15): 21 + 15") << qint64(OpAdd) << -21LL << -15LL << true << false;
        QTest::newRow("45 + (-45): 45 - 45") << qint64(OpAdd) << 45LL << -45LL << false << false;
        QTest::newRow("0 + (-7): 7 - 0") << qint64(OpAdd) << 0LL << -7LL << false << false;
        QTest::newRow("13 - (-31): 13 + 31")
            << qint64(OpSubtract) << 13LL << -31LL << true << false;
        QTest::newRow("8 - (-5): 8 + 5 carries")
            << qint64(OpSubtract) << 8LL << -5LL << true << true;
        QTest::newRow("-12 - 19: 12 + 19 carries")
            << qint64(OpSubtract) << -12LL << 19LL << true << true;
        QTest::newRow("-52 - 17: 52 + 17") << qint64(OpSubtract) << -52LL << 17LL << true << false;
        QTest::newRow("-27 - (-15): 27 - 15")
            << qint64(OpSubtract) << -27LL << -15LL << false << false;
        QTest::newRow("-15 - (-27): 27 - 15")
            << qint64(OpSubtract) << -15LL << -27LL << false << false;
        QTest::newRow("-42 - (-15): 42 - 15 borrows")
            << qint64(OpSubtract) << -42LL << -15LL << false << true;
        QTest::newRow("42 - 15 borrows") << qint64(OpSubtract) << 42LL << 15LL << false << true;
        QTest::newRow("19 + 1 carries") << qint64(OpAdd) << 19LL << 1LL << true << true;
        // Decimal places are columns too: 0.5 + 0.5 and -1.25 + 2.5 as hundredths.
        QTest::newRow("0.5 + 0.5 carries") << qint64(OpAdd) << 5LL << 5LL << true << true;
        QTest::newRow("-1.25 + 2.50: 2.50 - 1.25 borrows")
            << qint64(OpAdd) << -125LL << 250LL << false << true;
    }
    void signedProblems() {
        QFETCH(qint64, op);
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(bool, adds);
        QFETCH(bool, regroups);
        // addsMagnitudes is given only the operator and the two signs, not the values.
        QCOMPARE(ColumnRule::addsMagnitudes(op, a < 0, b < 0), adds);
        QCOMPARE(ColumnRule::regroups(op, a, b), regroups);
        QCOMPARE(paperRegroups(op, a, b), regroups);
        // For signed pairs, None accepts exactly the problems that do not regroup, and AtLeastOne
        // accepts exactly those that do.
        QCOMPARE(ColumnRule::obeys(op, ColumnRule::None, a, b), !regroups);
        QCOMPARE(ColumnRule::obeys(op, ColumnRule::AtLeastOne, a, b), regroups);
    }

    // Every accepted problem obeys its mode, over 1- to 6-digit ranges, both operators and a
    // range reaching below zero.
    void generatedProblemsObey_data() {
        QTest::addColumn<int>("digits");
        QTest::addColumn<qint64>("op");
        QTest::addColumn<qint64>("mode");
        QTest::addColumn<bool>("negative");
        for (int d = 1; d <= 6; ++d)
            for (qint64 op : {qint64(OpAdd), qint64(OpSubtract)})
                for (qint64 mode : {qint64(ColumnRule::None), qint64(ColumnRule::AtLeastOne)})
                    for (bool negative : {false, true})
                        QTest::addRow("%d digits, %s, %s%s", d, op == OpAdd ? "add" : "subtract",
                                      mode == ColumnRule::None ? "none" : "at least one",
                                      negative ? ", negative" : "")
                            << d << op << mode << negative;
    }
    void generatedProblemsObey() {
        QFETCH(int, digits);
        QFETCH(qint64, op);
        QFETCH(qint64, mode);
        QFETCH(bool, negative);
        // hi is the largest and lo the smallest d-digit number; zero is left out of one digit. For
        // d=3 this gives hi=999 and lo=100.
        const qint64 hi = pow10(digits) - 1, lo = digits == 1 ? 1 : pow10(digits - 1);
        const qint64 min1 = negative ? -hi : lo;
        // The result range reaches -2*hi whenever a result can fall below zero, and 2*hi covers
        // the largest sum. This way the result range never rejects a pair and only the column rule
        // decides.
        const qint64 rmin = negative || op == OpSubtract ? -2 * hi : 0;
        // The seed depends on the digit count, so each row draws its own reproducible sequence.
        MathProblem p = problem(min1, hi, lo, hi, rmin, 2 * hi, op, mode, quint64(digits * 31));
        int errors = 0;
        // Failures are counted rather than asserted, because one row is expected to fail on every
        // draw.
        for (int i = 0; i < 400; ++i) {
            p.Generate();
            if (p.Error) {
                ++errors;
                continue;
            }
            QVERIFY(p.Operand1 >= min1 && p.Operand1 <= hi && p.Operand2 >= lo && p.Operand2 <= hi);
            QCOMPARE(p.Result, op == OpAdd ? p.Operand1 + p.Operand2 : p.Operand1 - p.Operand2);
            // An accepted problem must regroup exactly when the mode asks for at least one
            // regrouping.
            const bool crosses = paperRegroups(op, p.Operand1, p.Operand2);
            QVERIFY2(crosses == (mode == ColumnRule::AtLeastOne),
                     qPrintable(QStringLiteral("%1 %2").arg(p.Operand1).arg(p.Operand2)));
        }
        // One digit gives no column to borrow from (below zero, a difference may add and carry);
        // every other case has problems to find.
        const bool none =
            digits == 1 && op == OpSubtract && mode == ColumnRule::AtLeastOne && !negative;
        // In the excluded row, positive one-digit subtraction always takes the smaller single
        // digit from the larger. For example 3 - 7 works 7-3, so nothing can borrow and all 400
        // draws fail.
        QCOMPARE(errors, none ? 400 : 0);
    }

    void sixDigitsWithoutCarryAlmostNeverFail() {
        MathProblem p =
            problem(100000, 999999, 100000, 999999, 0, 1999998, OpAdd, ColumnRule::None, 99);
        int errors = 0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            p.Generate();
            if (p.Error) ++errors;
        }
        // With n = 20000, the check errors * 10000 < n allows at most one failed Generate.
        QVERIFY2(errors * 10000 < n, qPrintable(QString::number(errors)));
    }

    // Random drawing would pick pairs without carrying uniformly; the digit walk must too.
    void pairsAreDrawnEvenly() {
        // Non-carrying single-digit pairs are those with a+b <= 9, which gives 10+9+...+1 = 55
        // pairs.
        MathProblem p = problem(0, 9, 0, 9, 0, 18, OpAdd, ColumnRule::None, 5);
        std::map<std::pair<qint64, qint64>, int> seen;
        // 200 draws are expected for each of the 55 pairs.
        const int n = 55 * 200;
        for (int i = 0; i < n; ++i) {
            p.Generate();
            QVERIFY(!p.Error);
            ++seen[{p.Operand1, p.Operand2}];
        }
        QCOMPARE(int(seen.size()), 55);
        // Each count must fall between 120 and 280, around the expected 200.
        for (const auto& [pair, count] : seen) QVERIFY2(count > 120 && count < 280, "uneven");
    }

    void noProblemObeysShowsRed() {
        // 5..9 plus 5..9 always sums to 10 or more, so every pair carries and None has nothing to
        // accept.
        MathProblem p = problem(5, 9, 5, 9, 0, 99, OpAdd, ColumnRule::None, 3);
        p.Generate();
        QVERIFY(p.Error);
        // Borrowing needs two digits that differ both ways.
        MathProblem q = problem(0, 9, 0, 9, -9, 9, OpSubtract, ColumnRule::AtLeastOne, 3);
        q.Generate();
        QVERIFY(q.Error);
        // The result range can turn every obeying pair down.
        MathProblem r = problem(0, 9, 0, 9, 10, 18, OpAdd, ColumnRule::None, 3);
        // Single-digit sums of 10 to 18 always carry, so no pair both obeys None and lands in that
        // result range.
        r.Generate();
        QVERIFY(r.Error);
    }

    // Operands and results span the whole qint64 range. Each of the four operator and mode
    // combinations must succeed 50 times, and each problem must obey its mode.
    void widestRanges() {
        constexpr qint64 lo = std::numeric_limits<qint64>::min(),
                         hi = std::numeric_limits<qint64>::max();
        for (qint64 op : {qint64(OpAdd), qint64(OpSubtract)})
            for (qint64 mode : {qint64(ColumnRule::None), qint64(ColumnRule::AtLeastOne)}) {
                MathProblem p = problem(lo, hi, lo, hi, lo, hi, op, mode, 17);
                for (int i = 0; i < 50; ++i) {
                    p.Generate();
                    QVERIFY(!p.Error);
                    QVERIFY(ColumnRule::obeys(op, mode, p.Operand1, p.Operand2));
                }
            }
    }
};

// QTEST_APPLESS_MAIN runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestColumnRule)
#include "tst_ColumnRule.moc"
