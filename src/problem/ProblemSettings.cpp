#include "problem/ProblemSettings.h"

#include "problem/MathProblem.h"
#include "core/Settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ProblemSettings {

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
}

void UpdateProblem(const Settings& s, MathProblem& p) {
    ApplyConstraints(s, p);
    p.Generate();
}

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
                candidates << Wrapping::mul(a1, a2) << Wrapping::mul(a1, b2)
                           << Wrapping::mul(b1, a2) << Wrapping::mul(b1, b2);
                break;
            case 3: {
                const qint64 d1 = a2 == 0 ? 1 : a2;
                const qint64 d2 = b2 == 0 ? 1 : b2;
                candidates << truncatedQuotient(a1, d1) << truncatedQuotient(a1, d2)
                           << truncatedQuotient(b1, d1) << truncatedQuotient(b1, d2);
                break;
            }
            default:
                break;
        }
    }
    if (candidates.isEmpty()) return {};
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
