#pragma once
#include <QStringList>

struct Settings;
class MathProblem;

// Turns the settings record into problem constraints; the main window's Set_pOperator,
// UpdateProblem and AutoResult call these.
namespace ProblemSettings {

// The seven operator-choice labels with the given glyphs, index 0 to 6; each begins with a space.
QStringList OperatorLabels(const QString& multiplyGlyph, const QString& divideGlyph);

// Copies ranges, rules and a fresh operator list from the settings into the problem.
void ApplyConstraints(const Settings& settings, MathProblem& problem);

// ApplyConstraints, then generates the problem.
void UpdateProblem(const Settings& settings, MathProblem& problem);

struct ResultRange {
    qint64 min = 0;
    qint64 max = 0;
    friend bool operator==(const ResultRange&, const ResultRange&) = default;
};

// The result range spanned by the corner values of the operand ranges under the chosen
// operators. Sums, differences and products wrap; quotients saturate.
ResultRange DeriveResultRange(const Settings& settings);

// When Pref_AutoResult is on, stores the derived range in the settings and returns true.
bool AutoResult(Settings& settings);

}  // namespace ProblemSettings
