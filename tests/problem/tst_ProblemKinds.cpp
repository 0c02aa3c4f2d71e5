// Problem kinds in the model: fact lists, decimal places, the blank of a problem and the
// decimal point standing in one place in a column.
#include "support/ProblemRanges.h"

#include "core/Settings.h"
#include "platform/DrawingSurface.h"
#include "platform/RandomSource.h"
#include "problem/ColumnRule.h"
#include "problem/DistinctProblems.h"
#include "problem/FactList.h"
#include "problem/MathProblem.h"
#include "problem/ProblemSettings.h"

#include <QImage>
#include <QLocale>
#include <QtTest>
#include <map>

namespace {

__extension__ using i128 = __int128;

MathProblem problem(qint64 a1, qint64 b1, qint64 a2, qint64 b2, qint64 rmin, qint64 rmax,
                    QList<qint64> ops, int places = 0, quint64 seed = 11) {
    MathProblem p(std::make_shared<RandomSource>(seed), 100);
    setRanges(p, a1, b1, a2, b2, rmin, rmax, ops);
    p.Decimals = places;
    return p;
}

// The arithmetic of a problem held in units of 10^-places, done exactly.
bool exact(const MathProblem& p) {
    const i128 one = p.scale(), a = p.Operand1, b = p.Operand2, r = p.Result;
    switch (p.Operator) {
        case OpAdd:
            return a + b == r;
        case OpSubtract:
            return a - b == r;
        case OpMultiply:
            return a * b == r * one;
        default:
            return b != 0 && r * b == a * one;
    }
}

}  // namespace

class tst_ProblemKinds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void factListText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("numbers");
        QTest::addColumn<bool>("ok");
        QTest::newRow("empty") << "  " << QList<qint64>{} << true;
        QTest::newRow("list") << "3, 4, 7" << QList<qint64>{3, 4, 7} << true;
        QTest::newRow("range") << "2-5" << QList<qint64>{2, 3, 4, 5} << true;
        QTest::newRow("spaced range, reversed, repeats")
            << "10 ; 5 - 3, 4 10" << QList<qint64>{3, 4, 5, 10} << true;
        QTest::newRow("en dash") << "2\u20133" << QList<qint64>{2, 3} << true;
        QTest::newRow("trailing comma") << "0, 1," << QList<qint64>{0, 1} << true;
        QTest::newRow("word") << "3, four" << QList<qint64>{} << false;
        QTest::newRow("negative") << "-3" << QList<qint64>{} << false;
        QTest::newRow("decimal") << "2.5" << QList<qint64>{} << false;
        QTest::newRow("open range") << "2-" << QList<qint64>{} << false;
        QTest::newRow("too large") << "1000000" << QList<qint64>{} << false;
        QTest::newRow("too many") << "1-1001" << QList<qint64>{} << false;
    }
    void factListText() {
        QFETCH(QString, text);
        QFETCH(QList<qint64>, numbers);
        QFETCH(bool, ok);
        const FactList::Parsed parsed = FactList::Parse(text);
        QCOMPARE(parsed.ok(), ok);
        QCOMPARE(parsed.numbers, ok ? numbers : QList<qint64>{});
        QCOMPARE(FactList::Numbers(text), numbers);
        if (!ok) QVERIFY(!parsed.error.isEmpty());
    }

    // Every bottom factor and divisor comes from the list, each about equally often, also where
    // the result range suits some numbers of the list better than others; division stays
    // exact, with and without places, and without repeats.
    void factListDraws_data() {
        QTest::addColumn<qint64>("op");
        QTest::addColumn<int>("places");
        QTest::addColumn<bool>("noRepeats");
        QTest::newRow("times") << qint64(OpMultiply) << 0 << false;
        QTest::newRow("divided") << qint64(OpDivide) << 0 << false;
        QTest::newRow("divided, two places") << qint64(OpDivide) << 2 << false;
        QTest::newRow("times, no repeats") << qint64(OpMultiply) << 0 << true;
        QTest::newRow("divided, no repeats") << qint64(OpDivide) << 0 << true;
    }
    void factListDraws() {
        QFETCH(qint64, op);
        QFETCH(int, places);
        QFETCH(bool, noRepeats);
        const qint64 one = MathProblem::DecimalScale(places);
        // Results up to 30: a product by 7 has 5 top operands to choose from, by 2 sixteen.
        MathProblem p = problem(0, 100 * one, 0, 0, 0, 30 * one, {op}, places);
        for (qint64 f : {2, 3, 7, 10}) p.Factors << f * one;
        std::optional<DistinctProblems::Dealer> dealer;
        if (noRepeats) dealer.emplace(p);
        std::map<qint64, int> seen;
        const int n = 4000;
        for (int i = 0; i < n; ++i) {
            if (dealer)
                dealer->deal(p);
            else
                p.Generate();
            QVERIFY(!p.Error);
            QVERIFY2(p.Factors.contains(p.Operand2), qPrintable(QString::number(p.Operand2)));
            QVERIFY(exact(p));
            QVERIFY(p.Result >= 0 && p.Result <= 30 * one && p.Operand1 <= 100 * one);
            ++seen[p.Operand2];
        }
        QCOMPARE(int(seen.size()), 4);
        // Without repeats a sheet uses up every problem of a number before any comes again, so
        // only membership holds there.
        if (noRepeats) return;
        for (const auto& [f, count] : seen)
            QVERIFY2(count > n / 4 * 8 / 10 && count < n / 4 * 12 / 10,
                     qPrintable(QStringLiteral("%1: %2").arg(f).arg(count)));
    }

    // With places every number keeps them: products and quotients that would need more are
    // never made, and each problem stays inside its ranges.
    void decimalsKeepTheirPlaces_data() {
        QTest::addColumn<qint64>("op");
        QTest::addColumn<int>("places");
        for (int places = 1; places <= 3; ++places)
            for (qint64 op : {OpAdd, OpSubtract, OpMultiply, OpDivide})
                QTest::addRow("op %lld, %d places", op, places) << op << places;
    }
    void decimalsKeepTheirPlaces() {
        QFETCH(qint64, op);
        QFETCH(int, places);
        const qint64 one = MathProblem::DecimalScale(places);
        MathProblem p = problem(-20 * one + 1, 20 * one, 1, 10 * one, -400 * one, 400 * one, {op},
                                places, quint64(places * 7 + op));
        bool fraction = false;
        for (int i = 0; i < 300; ++i) {
            p.Generate();
            QVERIFY(!p.Error);
            QVERIFY(exact(p));
            QVERIFY(p.Operand1 >= p.Operand1_Min && p.Operand1 <= p.Operand1_Max);
            QVERIFY(p.Operand2 >= p.Operand2_Min && p.Operand2 <= p.Operand2_Max);
            QVERIFY(p.Result >= p.Result_Min && p.Result <= p.Result_Max);
            fraction = fraction || p.Result % one != 0;
        }
        QVERIFY(fraction);  // the places are used, not only whole numbers
        // The listing of distinct problems knows the same rule.
        p.Operand1_Min = 0;
        p.Operand1_Max = 20;
        p.Operand2_Max = 10;
        const DistinctProblems::Listing all = DistinctProblems::List(p);
        QVERIFY(all.complete && !all.entries.empty());
        for (const auto& e : all.entries) {
            p.Set(e.key.op, e.key.operand1, e.key.operand2);
            QVERIFY(exact(p));
        }
    }

    // Carrying is judged over every column, the decimal places included.
    void carryingCountsDecimalColumns() {
        MathProblem p = problem(0, 999, 0, 999, 0, 1998, {OpAdd}, 2);
        p.AdditionCarry = ColumnRule::None;
        bool tenths = false;
        for (int i = 0; i < 500; ++i) {
            p.Generate();
            QVERIFY(!p.Error);
            // No column of hundredths or tenths reaches ten either.
            QVERIFY(p.Operand1 % 10 + p.Operand2 % 10 < 10);
            QVERIFY(p.Operand1 / 10 % 10 + p.Operand2 / 10 % 10 < 10);
            tenths = tenths || p.Operand1 % 100 != 0;
        }
        QVERIFY(tenths);
        p.AdditionCarry = ColumnRule::AtLeastOne;
        for (int i = 0; i < 200; ++i) {
            p.Generate();
            QVERIFY(ColumnRule::carries(p.Operand1, p.Operand2));
        }
    }

    // The blank: the place asked for, each of the three under Mixed, and the result where an
    // operand would have no single answer.
    void blankPlace() {
        MathProblem p = problem(0, 9, 0, 9, 0, 81, {OpMultiply});
        std::map<qint64, int> seen;
        p.Unknown = UnknownMixed;
        for (int i = 0; i < 600; ++i) {
            p.Generate();
            ++seen[p.Blank];
            if (p.Operand1 == 0 && p.Blank == UnknownBottom) QFAIL("0 x _ has many answers");
            if (p.Operand2 == 0 && p.Blank == UnknownTop) QFAIL("_ x 0 has many answers");
        }
        QCOMPARE(int(seen.size()), 3);
        for (const auto& [blank, count] : seen) QVERIFY(count > 120);
        p.Unknown = UnknownBottom;
        p.Set(OpMultiply, 4, 7);
        p.chooseBlank();
        QCOMPARE(p.Blank, UnknownBottom);
        p.Set(OpDivide, 0, 7);
        p.chooseBlank();
        QCOMPARE(p.Blank, UnknownResult);
        p.Unknown = 9;  // only a file can hold this: the result
        p.chooseBlank();
        QCOMPARE(p.Blank, UnknownResult);
    }

    // The settings reach the problem: fact list scaled by the places, an invalid list ignored,
    // the derived result range following the list and the places.
    void settingsReachTheProblem() {
        Settings s = Settings::Defaults();
        s.Pref_Operator = 3;  // x
        s.changeDecimals(1);
        QCOMPARE(s.Pref_Operand1_Max, 9990);
        s.Pref_Operand1_Min = 10;  // 1.0
        s.Pref_Operand1_Max = 25;  // 2.5
        s.Pref_Factors = QStringLiteral("3, 4");
        MathProblem p;
        ProblemSettings::ApplyConstraints(s, p);
        QCOMPARE(p.Factors, (QList<qint64>{30, 40}));
        QCOMPARE(p.Decimals, 1);
        const ProblemSettings::ResultRange r = ProblemSettings::DeriveResultRange(s);
        QCOMPARE(r.min, 30);   // 1.0 x 3
        QCOMPARE(r.max, 100);  // 2.5 x 4
        s.Pref_Factors = QStringLiteral("3, x");
        ProblemSettings::ApplyConstraints(s, p);
        QVERIFY(p.Factors.isEmpty());
        s.changeDecimals(0);
        QCOMPARE(s.Pref_Operand1_Max, 2);
    }

    // In a column the decimal points of the three numbers stand in one pixel column, whatever
    // digits stand before them.
    void decimalPointsAlign() {
        QImage img(400, 300, QImage::Format_RGB32);
        img.fill(Qt::white);
        MathProblem p = problem(0, 99999, 0, 99999, 0, 99999, {OpAdd}, 2);
        p.Set(OpAdd, 8008, 80);  // 80.08 + 0.80 = 80.88
        {
            DrawingSurface surface(img);
            surface.setTextFont(QStringLiteral("DejaVu Sans"));
            surface.setTextSize(40);
            p.Draw(&surface, 20, 10, true);
        }
        // The point is the only ink of its columns that stays near the baseline of its line.
        QList<int> points;
        DrawingSurface probe(img);
        probe.setTextFont(QStringLiteral("DejaVu Sans"));
        probe.setTextSize(40);
        const double H = probe.textHeight(), A = probe.textAscent();
        for (const double top : {10.0, 10.0 + H, 10.0 + 2.5 * H}) {
            const int base = int(top + A);
            int first = -1;
            for (int x = 0; x < img.width() && first < 0; ++x) {
                bool low = false, high = false;
                for (int y = int(top); y < base + 2; ++y) {
                    if (qGray(img.pixel(x, y)) >= 128) continue;
                    (y > base - A * 0.25 ? low : high) = true;
                }
                if (low && !high) first = x;
            }
            QVERIFY(first > 0);
            points << first;
        }
        QCOMPARE(points.at(1), points.at(0));
        QCOMPARE(points.at(2), points.at(0));
    }
};

QTEST_MAIN(tst_ProblemKinds)
#include "tst_ProblemKinds.moc"
