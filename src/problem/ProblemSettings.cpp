/*
 * Turns the settings record into problem constraints and a result range. ApplyConstraints copies
 * bounds, operators, column rules, form, blank choice and places into a problem, scaling fact-list
 * numbers into its units. UpdateProblem does that, then generates. DeriveResultRange takes the
 * corner values of the operand ranges under each chosen operator, with the fact list bounding the
 * bottom operand of x and :, and AutoResult stores that range when asked to.
 */
#include "problem/ProblemSettings.h"

#include "problem/FactList.h"
#include "problem/MathProblem.h"
#include "core/Settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ProblemSettings {

__extension__ using i128 = __int128;

QStringList OperatorLabels(const QString& M, const QString& D) {
    return {QStringLiteral(" +"),
            QStringLiteral(" -"),
            QStringLiteral(" +, -"),
            QStringLiteral(" ") + M,
            QStringLiteral(" ") + D,
            QStringLiteral(" ") + M + QStringLiteral(", ") + D,
            QStringLiteral(" +, -, ") + M + QStringLiteral(", ") + D};
}

void ApplyConstraints(const Settings& s, MathProblem& p) {
    p.Operand1_Min = s.Pref_Operand1_Min;
    p.Operand1_Max = s.Pref_Operand1_Max;
    p.Operand2_Min = s.Pref_Operand2_Min;
    p.Operand2_Max = s.Pref_Operand2_Max;
    p.Result_Min = s.Pref_Result_Min;
    p.Result_Max = s.Pref_Result_Max;
    p.Operators = OperatorsForChoice(s.Pref_Operator);
    p.AdditionCarry = s.Pref_AdditionCarry;
    p.SubtractionBorrow = s.Pref_SubtractionBorrow;
    p.AvoidTrivial = s.Pref_AvoidTrivial;
    p.Form = s.Pref_Form;
    p.Unknown = s.Pref_Unknown;
    p.Decimals = s.decimals();
    p.Factors.clear();
    // Fact-list numbers are whole numbers and the problem holds units of 10^-Decimals, so with one
    // place a fact of 3 becomes 30.
    for (qint64 n : FactList::Numbers(s.Pref_Factors)) p.Factors << n * s.decimalScale();
}

void UpdateProblem(const Settings& s, MathProblem& p) {
    ApplyConstraints(s, p);
    p.Generate();
}

static qint64 saturated(i128 v) {
    if (v > std::numeric_limits<qint64>::max()) return std::numeric_limits<qint64>::max();
    if (v < std::numeric_limits<qint64>::min()) return std::numeric_limits<qint64>::min();
    return qint64(v);
}

// Truncates toward zero as integer division does (-7 / 2 gives -3), but through a double, so the
// smallest value divided by -1 clamps to the largest.
static qint64 truncatedQuotient(qint64 a, qint64 d) {
    const double q = std::trunc(static_cast<double>(a) / static_cast<double>(d));
    if (q >= 9223372036854775808.0) return std::numeric_limits<qint64>::max();
    if (q < -9223372036854775808.0) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(q);
}

ResultRange DeriveResultRange(const Settings& s) {
    // The same bounds and operator set UpdateProblem would hand to a problem; generating the
    // throw-away problem changes nothing the user can see.
    const qint64 a1 = s.Pref_Operand1_Min, b1 = s.Pref_Operand1_Max;
    const qint64 a2 = s.Pref_Operand2_Min, b2 = s.Pref_Operand2_Max;
    const qint64 one = s.decimalScale();
    // A fact list bounds the bottom operand of x and :.
    const QList<qint64> factors = FactList::Numbers(s.Pref_Factors);
    // f1..f2 bound a product's bottom operand and d1..d2 the divisor; a 0 bound becomes 1 so no
    // corner divides by zero (0 to 5 gives divisors 1 to 5).
    qint64 f1 = a2, f2 = b2, d1 = a2 == 0 ? 1 : a2, d2 = b2 == 0 ? 1 : b2;
    if (!factors.isEmpty()) {
        f1 = Settings::rescaled(factors.first(), 0, s.decimals());
        f2 = Settings::rescaled(factors.last(), 0, s.decimals());
        // A leading 0 is no divisor: facts {0, 2, 5} give divisors 2 to 5; a list of only {0}
        // falls back to one, and the max keeps d2 from being 0.
        const qsizetype firstDivisor = factors.first() == 0 ? 1 : 0;
        d1 = firstDivisor < factors.size()
                 ? Settings::rescaled(factors.at(firstDivisor), 0, s.decimals())
                 : one;
        d2 = std::max(d1, f2);
    } else if (one > 1) {
        // With places, 1 is `one`: with two places a 0 bound becomes 100, read 1.00.
        d1 = a2 == 0 ? one : a2;
        d2 = b2 == 0 ? one : b2;
    }
    // Scaled values multiply into twice the places, so the product is divided by one: with one
    // place 1.5 x 2.0 is 15 * 20 / 10 = 30, read 3.0.
    auto product = [one](qint64 x, qint64 y) {
        return one == 1 ? Wrapping::mul(x, y) : saturated(i128(x) * y / one);
    };
    // The dividend is scaled up first to keep the places: 3.0 : 1.5 is 30 * 10 / 15 = 20, read
    // 2.0.
    auto quotient = [one](qint64 x, qint64 d) {
        return one == 1 ? truncatedQuotient(x, d) : saturated(i128(x) * one / d);
    };
    QList<qint64> candidates;
    for (qint64 op : OperatorsForChoice(s.Pref_Operator)) {
        switch (op) {
            case 0:
                candidates << Wrapping::add(a1, a2) << Wrapping::add(a1, b2)
                           << Wrapping::add(b1, a2) << Wrapping::add(b1, b2);
                break;
            case 1:
                candidates << Wrapping::sub(a1, a2) << Wrapping::sub(a1, b2)
                           << Wrapping::sub(b1, a2) << Wrapping::sub(b1, b2);
                break;
            case 2:
                candidates << product(a1, f1) << product(a1, f2) << product(b1, f1)
                           << product(b1, f2);
                break;
            case 3:
                candidates << quotient(a1, d1) << quotient(a1, d2) << quotient(b1, d1)
                           << quotient(b1, d2);
                break;
            default:
                break;
        }
    }
    if (candidates.isEmpty()) return {};
    // For + with both operands from 1 to 9 the span is 2 to 18; adding - lowers it to -8.
    const auto [lo, hi] = std::minmax_element(candidates.cbegin(), candidates.cend());
    return {*lo, *hi};
}

bool AutoResult(Settings& s) {
    if (!s.Pref_AutoResult) return false;
    const ResultRange r = DeriveResultRange(s);
    s.Pref_Result_Min = r.min;
    s.Pref_Result_Max = r.max;
    return true;
}

}  // namespace ProblemSettings
