#include "support/ProblemRanges.h"
#include "core/Settings.h"
#include "platform/RandomSource.h"
#include "problem/ColumnRule.h"
#include "problem/DistinctProblems.h"
#include "problem/MathProblem.h"

#include <QtTest>
#include <map>
#include <set>

using DistinctProblems::Key;

namespace {

struct Case {
    qint64 min1, max1, min2, max2, rmin, rmax;
    QList<qint64> ops;
    qint64 carry = 0, borrow = 0;
    bool avoidTrivial = false;
};

MathProblem constraints(const Case& c, quint64 seed = 1) {
    MathProblem p(std::make_shared<RandomSource>(seed), 100);
    setRanges(p, c.min1, c.max1, c.min2, c.max2, c.rmin, c.rmax, c.ops);
    p.AdditionCarry = c.carry;
    p.SubtractionBorrow = c.borrow;
    p.AvoidTrivial = c.avoidTrivial;
    return p;
}

// Every problem the generator can accept, by trying every pair of drawn operands.
std::set<Key> bruteForce(const Case& c) {
    std::set<Key> all;
    for (qint64 op : c.ops) {
        std::set<Key> plain, trivial;
        for (qint64 a = c.min1; a <= c.max1; ++a)
            for (qint64 b = c.min2; b <= c.max2; ++b) {
                qint64 x = a, result = 0;
                if (op == OpAdd) result = a + b;
                if (op == OpSubtract) result = a - b;
                if (op == OpMultiply) result = a * b;
                if (op == OpDivide) {
                    if (b == 0) continue;
                    result = a / b;
                    x = result * b;
                }
                if (result < c.rmin || result > c.rmax || x < c.min1 || x > c.max1) continue;
                const qint64 mode = op == OpAdd ? c.carry : op == OpSubtract ? c.borrow : 0;
                if (!ColumnRule::obeys(op, mode, x, b)) continue;
                (MathProblem::isTrivial(op, x, b) ? trivial : plain).insert({op, x, b});
            }
        if (!c.avoidTrivial || plain.empty()) plain.insert(trivial.begin(), trivial.end());
        all.insert(plain.begin(), plain.end());
    }
    return all;
}

}  // namespace

Q_DECLARE_METATYPE(Case)

class TestDistinctProblems : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cases_data() {
        QTest::addColumn<Case>("c");
        QTest::addColumn<int>("sheet");
        QTest::newRow("1-9 + 1-9") << Case{1, 9, 1, 9, 0, 18, {OpAdd}} << 24;
        QTest::newRow("1-9 + 1-9, fewer than the sheet") << Case{1, 9, 1, 9, 0, 18, {OpAdd}} << 96;
        QTest::newRow("tiny range") << Case{2, 3, 1, 2, 0, 99, {OpAdd}} << 24;
        QTest::newRow("+ and -, negatives") << Case{-5, 5, -3, 3, -8, 8, {OpAdd, OpSubtract}} << 60;
        QTest::newRow("0-20 division") << Case{0, 20, 0, 20, 0, 20, {OpDivide}} << 40;
        QTest::newRow("negative division") << Case{-12, 12, -4, 4, -12, 12, {OpDivide}} << 40;
        QTest::newRow("0-20 multiplication, no trivial")
            << Case{0, 20, 0, 20, 0, 20, {OpMultiply}, 0, 0, true} << 40;
        QTest::newRow("all four") << Case{0, 6, 0, 6, 0, 36, {0, 1, 2, 3}} << 80;
        QTest::newRow("no carrying") << Case{10, 30, 10, 30, 0, 99, {OpAdd}, 1} << 40;
        QTest::newRow("borrowing") << Case{10, 40, 10, 40, 0, 99, {OpSubtract}, 0, 2} << 40;
        QTest::newRow("only trivial ones")
            << Case{0, 1, 0, 5, 0, 5, {OpMultiply}, 0, 0, true} << 24;
        QTest::newRow("none at all") << Case{1, 9, 1, 9, 100, 200, {OpSubtract}} << 10;
    }

    // The listing matches every acceptable problem, and a sheet dealt from it repeats a problem
    // only when it must, and then only as often as it must.
    void cases() {
        QFETCH(Case, c);
        QFETCH(int, sheet);
        const std::set<Key> expected = bruteForce(c);
        MathProblem proto = constraints(c);
        const DistinctProblems::Listing listing = DistinctProblems::List(proto);
        QVERIFY(listing.complete);
        std::set<Key> listed;
        for (const auto& e : listing.entries) {
            QVERIFY(e.weight > 0);
            listed.insert(e.key);
        }
        QCOMPARE(listed.size(), listing.entries.size());
        QVERIFY(listed == expected);
        // Counting alone finds as many, keeping none.
        const DistinctProblems::Listing counted = DistinctProblems::Count(proto);
        QCOMPARE(counted.count, qint64(listing.entries.size()));
        QVERIFY(counted.complete && counted.entries.empty());

        for (quint64 seed : {1, 2, 3}) {
            MathProblem p = constraints(c, seed);
            DistinctProblems::Dealer dealer(p);
            std::map<Key, int> counts;
            for (int i = 0; i < sheet; ++i) {
                dealer.deal(p);
                if (expected.empty()) {
                    QVERIFY(p.Error);
                    continue;
                }
                QVERIFY(!p.Error);
                QVERIFY(expected.count({p.Operator, p.Operand1, p.Operand2}));
                ++counts[{p.Operator, p.Operand1, p.Operand2}];
            }
            if (expected.empty()) continue;
            const int distinct = int(expected.size());
            QCOMPARE(int(counts.size()), std::min(sheet, distinct));
            // Minimum repeats: each problem used as evenly as the count allows.
            for (const auto& [key, n] : counts) QVERIFY(n <= (sheet + distinct - 1) / distinct);
        }
    }

    void countText() {
        const Case small{1, 9, 1, 9, 0, 18, {OpAdd}};
        QCOMPARE(DistinctProblems::CountText(DistinctProblems::List(constraints(small)), 24),
                 QStringLiteral("Distinct problems: 81"));
        const Case big{0, 999, 0, 999, 0, 1998, {OpAdd}};
        const auto bigListing = DistinctProblems::List(constraints(big));
        QVERIFY(!bigListing.complete);
        QCOMPARE(DistinctProblems::CountText(bigListing, 24),
                 QStringLiteral("Distinct problems: more than the sheet holds"));
        // Huge ranges that allow a single problem are still counted.
        const Case one{0, 1000000000000, 0, 1000000000000, 0, 0, {OpAdd}};
        QCOMPARE(DistinctProblems::CountText(DistinctProblems::List(constraints(one)), 24),
                 QStringLiteral("Distinct problems: 1"));
        // A budget that runs out early still says what it found.
        DistinctProblems::Listing cut = DistinctProblems::List(constraints(small), 20000, 20);
        QVERIFY(!cut.complete);
        QCOMPARE(DistinctProblems::CountText(cut, 24),
                 QStringLiteral("Distinct problems: at least %1").arg(cut.entries.size()));
        // The window counts without listing, and must say the same, cut short or not.
        for (const Case& c : {small, big, one})
            for (const qint64 budget : {DistinctProblems::kBudget, qint64(20)}) {
                const MathProblem p = constraints(c);
                QCOMPARE(DistinctProblems::CountText(DistinctProblems::Count(p, 20000, budget), 24),
                         DistinctProblems::CountText(DistinctProblems::List(p, 20000, budget), 24));
            }
    }

    // Too many to list: generated until new, so a sheet of 60 still holds no repeat.
    void largeRangesStillDistinct() {
        MathProblem p = constraints({0, 999, 0, 999, 0, 1998, {OpAdd, OpMultiply}}, 8);
        p.Result_Max = 999999;
        DistinctProblems::Dealer dealer(p);
        std::set<Key> seen;
        for (int i = 0; i < 60; ++i) {
            dealer.deal(p);
            QVERIFY(seen.insert({p.Operator, p.Operand1, p.Operand2}).second);
        }
    }

    // Rare problems in wide ranges that a listing still reaches within its steps: the dealer
    // lists them (random drawing would almost never find one), right up to the number of
    // steps where a listing can no longer complete.
    void rareProblemsNearTheBudgetAreDealt_data() {
        QTest::addColumn<qint64>("op");
        QTest::addColumn<qint64>("outer");  // values of the operand a listing walks
        QTest::newRow("products") << qint64(OpMultiply) << DistinctProblems::kBudget * 3 / 4;
        QTest::newRow("quotients") << qint64(OpDivide) << DistinctProblems::kBudget * 3 / 4;
    }
    void rareProblemsNearTheBudgetAreDealt() {
        QFETCH(qint64, op);
        QFETCH(qint64, outer);
        const qint64 big = qint64(1) << 40;
        Case c{1, outer, 1, big, 720720, 720720, {op}};
        if (op == OpDivide) c = {720720, 720720, 1, outer, 1, big, {op}};
        MathProblem p = constraints(c, 3);
        QVERIFY(DistinctProblems::List(p).complete);
        DistinctProblems::Dealer dealer(p);
        std::set<Key> seen;
        for (int i = 0; i < 30; ++i) {
            dealer.deal(p);
            QVERIFY2(!p.Error, qPrintable(QString::number(i)));
            QVERIFY(seen.insert({p.Operator, p.Operand1, p.Operand2}).second);
        }
    }

    // With ranges 0..20 uniform drawing gives 0 : n in more than half the divisions.
    void trivialProblemsLeftOut_data() {
        QTest::addColumn<qint64>("op");
        QTest::newRow("add") << qint64(OpAdd);
        QTest::newRow("subtract") << qint64(OpSubtract);
        QTest::newRow("multiply") << qint64(OpMultiply);
        QTest::newRow("divide") << qint64(OpDivide);
    }
    void trivialProblemsLeftOut() {
        QFETCH(qint64, op);
        MathProblem p = constraints({0, 20, 0, 20, 0, 20, {op}, 0, 0, true}, 4);
        for (int i = 0; i < 500; ++i) {
            p.Generate();
            QVERIFY(!p.Error);
            QVERIFY2(!MathProblem::isTrivial(op, p.Operand1, p.Operand2),
                     qPrintable(QStringLiteral("%1 %2").arg(p.Operand1).arg(p.Operand2)));
        }
        // Ranges that allow nothing else still give problems, not red ones.
        MathProblem q = constraints({0, 1, 0, 1, 0, 1, {op}, 0, 0, true}, 4);
        for (int i = 0; i < 20; ++i) {
            q.Generate();
            QVERIFY(!q.Error);
        }
    }
};

QTEST_APPLESS_MAIN(TestDistinctProblems)
#include "tst_DistinctProblems.moc"
