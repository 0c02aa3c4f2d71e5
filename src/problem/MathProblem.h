#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class DrawingSurface;
class RandomSource;

// One arithmetic problem with the constraints it was generated under and the glyphs that
// write its operator.
class MathProblem {
public:
    // Without a source the problem makes one of its own.
    explicit MathProblem(std::shared_ptr<RandomSource> randomSource = nullptr,
                         qint64 retries = 100);
    virtual ~MathProblem() = default;

    qint64 Operand1_Max = 0;
    qint64 Operand1_Min = 0;
    qint64 Operand2_Max = 0;
    qint64 Operand2_Min = 0;
    std::shared_ptr<RandomSource> r;
    qint64 Operand1 = 0;
    qint64 Operand2 = 0;
    QList<qint64> Operators;
    qint64 Operator = 0;
    qint64 Result = 0;
    qint64 Result_Min = 0;
    qint64 Result_Max = 0;
    qint64 Retries = 100;
    bool Error = false;
    QStringList OperatorStrings;
    // Column rules (ColumnRule::Mode) for addition and subtraction, and whether to leave out
    // trivial problems while others exist; all off by default, which draws exactly as before.
    qint64 AdditionCarry = 0;
    qint64 SubtractionBorrow = 0;
    bool AvoidTrivial = false;

    // Attempts one Generate makes at most, whatever Retries (read from the preferences file)
    // says: a keystroke regenerating a default sheet of unreachable problems then takes ~20 ms.
    static constexpr qint64 kRetryCeiling = 10000;

    // Draws a problem that satisfies every constraint, within Retries attempts (at most
    // kRetryCeiling).
    virtual void Generate();

    bool isInfinite() const { return mInf; }

    // Makes this problem the given one (an accepted problem from a list of distinct ones).
    void Set(qint64 op, qint64 operand1, qint64 operand2);

    // Operand 0 or 1 in a product, dividend 0 or divisor 1 in a division, operand 0 in a sum
    // or difference.
    static bool isTrivial(qint64 op, qint64 operand1, qint64 operand2);
    // The column rule that applies to an operator under these constraints.
    qint64 columnMode(qint64 op) const;

    QString OperatorStr() const;
    QString Operand1Str() const;
    QString Operand2Str() const;
    QString ResultStr() const;

    // Characters of the longest range bound written plainly.
    virtual double TextWidth() const;
    // Width of "+ " and TextWidth eights, formatted, in the surface's current font.
    virtual double Width(DrawingSurface* surface) const;
    virtual double Height(DrawingSurface* surface) const;
    virtual void Draw(DrawingSurface* surface, double x, double y, bool showResult) const;

private:
    // Result from the operator and operands; a division by 0 marks the problem infinite.
    void computeResult();
    bool attempt(bool nonTrivial);
    bool accepts() const;
    bool columnAttempts(qint64 mode, bool nonTrivial, qint64 limit, bool& drew);

    bool mInf = false;
};

// Two's-complement arithmetic that wraps on overflow without undefined behaviour.
namespace Wrapping {
inline qint64 add(qint64 a, qint64 b) {
    return qint64(quint64(a) + quint64(b));
}
inline qint64 sub(qint64 a, qint64 b) {
    return qint64(quint64(a) - quint64(b));
}
inline qint64 mul(qint64 a, qint64 b) {
    return qint64(quint64(a) * quint64(b));
}
// Truncating division; the one overflowing case, the smallest value divided by -1, wraps to
// itself. b must not be 0.
inline qint64 div(qint64 a, qint64 b) {
    if (b == -1) return sub(0, a);
    return a / b;
}
}  // namespace Wrapping
