/*
 * Checks how settings become problem parameters: the table of operator choices with their labels,
 * the operator list each problem receives, and the result range derived automatically from the two
 * operand ranges. Each test starts from a fresh base settings value, sets only the preferences it
 * needs, then calls UpdateProblem or AutoResult and compares the outcome. The choices -1 and 99
 * fall back to addition alone. AutoResult leaves the result range untouched while its preference
 * is off.
 */
#include "support/TestSettings.h"
#include "problem/MathProblem.h"
#include "problem/ProblemSettings.h"
#include "platform/RandomSource.h"
#include "core/Settings.h"

#include <QtTest>
#include <limits>

using ProblemSettings::ResultRange;

class TestProblemSettings : public QObject {
    Q_OBJECT
private:
    // Returned by value, so each test changes its own settings and none sees another's.
    static Settings base() { return TestSettings(); }

private Q_SLOTS:
    void operatorTable_data() {
        QTest::addColumn<qint64>("choice");
        QTest::addColumn<QList<qint64>>("ops");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0LL << QList<qint64>{0} << QStringLiteral(" +");
        QTest::newRow("1") << 1LL << QList<qint64>{1} << QStringLiteral(" -");
        QTest::newRow("2") << 2LL << QList<qint64>{0, 1} << QStringLiteral(" +, -");
        QTest::newRow("3") << 3LL << QList<qint64>{2} << QStringLiteral(" \u00D7");
        QTest::newRow("4") << 4LL << QList<qint64>{3} << QStringLiteral(" \u00F7");
        QTest::newRow("5") << 5LL << QList<qint64>{2, 3} << QStringLiteral(" \u00D7, \u00F7");
        QTest::newRow("6") << 6LL << QList<qint64>{0, 1, 2, 3}
                           << QStringLiteral(" +, -, \u00D7, \u00F7");
        // For -1 and 99 the operators fall back to addition only; the empty label marks rows whose
        // index lies outside the seven labels.
        QTest::newRow("-1") << -1LL << QList<qint64>{0} << QString();
        QTest::newRow("99") << 99LL << QList<qint64>{0} << QString();
    }
    void operatorTable() {
        QFETCH(qint64, choice);
        QFETCH(QList<qint64>, ops);
        QFETCH(QString, label);
        QCOMPARE(OperatorsForChoice(choice), ops);
        const QStringList labels =
            ProblemSettings::OperatorLabels(QStringLiteral("\u00D7"), QStringLiteral("\u00F7"));
        QCOMPARE(labels.size(), 7);
        // Only rows with a label, choices 0 to 6, index the list, so labels.at stays within its
        // seven entries.
        if (!label.isEmpty()) QCOMPARE(labels.at(choice), label);

        Settings s = base();
        s.Pref_Operator = choice;
        // No random source is given, as this problem is only checked for the operator list that
        // UpdateProblem copies in.
        MathProblem p(nullptr, 100);
        ProblemSettings::UpdateProblem(s, p);
        QCOMPARE(p.Operators, ops);
    }

    void updateProblemGivesOwnLists() {
        Settings s = base();
        s.Pref_Operator = 6;
        MathProblem a, b;
        ProblemSettings::UpdateProblem(s, a);
        ProblemSettings::UpdateProblem(s, b);
        // Appending to one problem's list must leave the other's as it was, so the two problems
        // cannot share one list.
        a.Operators.append(7);
        QCOMPARE(b.Operators, (QList<qint64>{0, 1, 2, 3}));
    }

    void autoResult_data() {
        QTest::addColumn<qint64>("a1");
        QTest::addColumn<qint64>("b1");
        QTest::addColumn<qint64>("a2");
        QTest::addColumn<qint64>("b2");
        QTest::addColumn<qint64>("choice");
        QTest::addColumn<qint64>("min");
        QTest::addColumn<qint64>("max");
        QTest::newRow("plus") << 0LL << 999LL << 0LL << 999LL << 0LL << 0LL << 1998LL;
        QTest::newRow("minus") << 0LL << 999LL << 0LL << 999LL << 1LL << -999LL << 999LL;
        QTest::newRow("times") << 0LL << 999LL << 0LL << 999LL << 3LL << 0LL << 998001LL;
        QTest::newRow("divide") << 0LL << 999LL << 0LL << 999LL << 4LL << 0LL << 999LL;
        QTest::newRow("plus minus") << 0LL << 999LL << 0LL << 999LL << 2LL << -999LL << 1998LL;
        QTest::newRow("all four") << 0LL << 999LL << 0LL << 999LL << 6LL << -999LL << 998001LL;
        // Worked example: -7/2 and 7/2 truncate toward zero to -3 and 3, so the range is -3..3,
        // not -4..4.
        QTest::newRow("halves truncate") << -7LL << 7LL << 2LL << 2LL << 4LL << -3LL << 3LL;
        // Only the divisor's ends are used: 100/5 = 20 and 100/-5 = -20. Dividing by 1 would give
        // 100, yet the expected maximum is 20.
        QTest::newRow("divisor ends only") << 0LL << 100LL << -5LL << 5LL << 4LL << -20LL << 20LL;
        // 200000 x 200000 = 40000000000 is past 32 bits, so the bounds must be worked out in 64
        // bits.
        QTest::newRow("beyond 32 bits") << 100000LL << 200000LL << 100000LL << 200000LL << 3LL
                                        << 10000000000LL << 40000000000LL;
        // An unknown choice falls back to addition: 1+3 = 4 and 2+4 = 6.
        QTest::newRow("operator 99 adds") << 1LL << 2LL << 3LL << 4LL << 99LL << 4LL << 6LL;
    }
    void autoResult() {
        QFETCH(qint64, a1);
        QFETCH(qint64, b1);
        QFETCH(qint64, a2);
        QFETCH(qint64, b2);
        QFETCH(qint64, choice);
        QFETCH(qint64, min);
        QFETCH(qint64, max);
        Settings s = base();
        s.Pref_Operand1_Min = a1;
        s.Pref_Operand1_Max = b1;
        s.Pref_Operand2_Min = a2;
        s.Pref_Operand2_Max = b2;
        s.Pref_Operator = choice;
        s.Pref_AutoResult = true;
        QVERIFY(ProblemSettings::AutoResult(s));
        QCOMPARE(s.Pref_Result_Min, min);
        QCOMPARE(s.Pref_Result_Max, max);
    }

    void autoResultOffChangesNothing() {
        Settings s = base();
        s.Pref_Result_Min = 5;
        s.Pref_Result_Max = 7;
        s.Pref_Operator = 6;
        QVERIFY(!ProblemSettings::AutoResult(s));
        QCOMPARE(s.Pref_Result_Min, 5);
        QCOMPARE(s.Pref_Result_Max, 7);
    }

    // With operand bounds at the ends of qint64 and all four operators, the products and
    // differences exceed 64 bits, yet the call must return an ordered range.
    void extremeBoundsDoNotFault() {
        constexpr qint64 lo = std::numeric_limits<qint64>::min(),
                         hi = std::numeric_limits<qint64>::max();
        Settings s = base();
        s.Pref_Operand1_Min = lo;
        s.Pref_Operand1_Max = hi;
        s.Pref_Operand2_Min = -1;
        s.Pref_Operand2_Max = hi;
        s.Pref_Operator = 6;
        s.Pref_AutoResult = true;
        QVERIFY(ProblemSettings::AutoResult(s));
        QVERIFY(s.Pref_Result_Min <= s.Pref_Result_Max);
    }
};

QTEST_GUILESS_MAIN(TestProblemSettings)
#include "tst_ProblemSettings.moc"
