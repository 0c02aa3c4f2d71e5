#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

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
    // Problem kinds, as the settings name them (FormCode, UnknownCode): all at their defaults,
    // a problem is drawn and written exactly as before. Operands, result and ranges are held in
    // units of 10^-Decimals; Factors (in those units) replace the bottom operand's range of x
    // and the divisor's of : when not empty.
    qint64 Form = 0;
    qint64 Unknown = 0;
    int Decimals = 0;
    QList<qint64> Factors;
    // The number this problem leaves blank (UnknownResult, UnknownTop or UnknownBottom), chosen
    // when it is made.
    qint64 Blank = 0;

    // Attempts one Generate makes at most, whatever Retries (read from the preferences file)
    // says: a keystroke regenerating a default sheet of unreachable problems then takes ~20 ms.
    static constexpr qint64 kRetryCeiling = 10000;

    // Row form: the height of a problem in lines of text (the line and room to write below it).
    static constexpr double kRowHeight = 1.25;

    // Draws a problem that satisfies every constraint, within Retries attempts (at most
    // kRetryCeiling), then chooses its blank.
    virtual void Generate();
    // Chooses which number this problem leaves blank, as Unknown asks (one draw for Mixed).
    void chooseBlank();

    bool isInfinite() const { return mInf; }

    // True when no attempt can give a result in the result range: for every operator the
    // results its operand ranges allow (and their arithmetic keeps within 64 bits) all miss
    // it. Sure when true; false says nothing. Costs no draws.
    bool resultOutOfReach() const;

    // Makes this problem the given one (an accepted problem from a list of distinct ones).
    void Set(qint64 op, qint64 operand1, qint64 operand2);

    // Operand 0 or 1 in a product, dividend 0 or divisor 1 in a division, operand 0 in a sum
    // or difference; `one` is the value of 1 (10^places).
    static bool isTrivial(qint64 op, qint64 operand1, qint64 operand2, qint64 one = 1);
    // The column rule that applies to an operator under these constraints.
    qint64 columnMode(qint64 op) const;
    // Whether the bottom operand of this operator comes from Factors.
    bool usesFactors(qint64 op) const;

    // The value of 1 in the problem's units: 10^Decimals.
    qint64 scale() const;
    static qint64 DecimalScale(int places);
    // With `unit` the value of 1: the step a number must be a multiple of so that its product
    // with `value` keeps the places (unit / gcd(value, unit)); likewise for the quotient by a
    // divisor. 1 when unit is 1.
    static qint64 QuotientStep(qint64 value, qint64 unit);

    QString OperatorStr() const;
    QString Operand1Str() const;
    QString Operand2Str() const;
    QString ResultStr() const;
    // A value in the problem's number format (its decimal places, the sheet's separators).
    QString NumberStr(qint64 value) const;
    // The number in a place (UnknownTop, UnknownBottom, UnknownResult) as the problem writes
    // it; in row form a negative bottom operand is bracketed.
    QString SlotStr(qint64 slot) const;
    bool isRow() const;

    // Characters of the longest range bound written plainly (with places, at least a digit
    // before them).
    virtual double TextWidth() const;
    // Column form: width of "+ " and TextWidth eights, formatted, in the surface's current
    // font. Row form: the widest row the ranges allow, with room to write in the blank.
    virtual double Width(DrawingSurface* surface) const;
    virtual double Height(DrawingSurface* surface) const;
    virtual void Draw(DrawingSurface* surface, double x, double y, bool showResult) const;

private:
    // Result from the operator and operands; a division by 0 marks the problem infinite.
    void computeResult();
    void generateNumbers();
    bool attempt(bool nonTrivial, std::optional<qint64> bottom);
    bool accepts() const;
    bool columnAttempts(qint64 mode, bool nonTrivial, qint64 limit, bool& drew);
    QList<qint64> factorChoices(bool nonTrivial) const;

    QList<qint64> slotBounds(qint64 slot) const;
    QString widestNumber(qsizetype digits) const;
    double slotWidth(DrawingSurface* surface, qint64 slot) const;
    double blankWidth(DrawingSurface* surface, qint64 slot) const;
    double operatorWidth(DrawingSurface* surface) const;
    void drawInColumn(DrawingSurface* surface, const QString& text, double right,
                      double baseline) const;
    void drawColumn(DrawingSurface* surface, double x, double y, bool showResult) const;
    void drawRow(DrawingSurface* surface, double x, double y, bool showResult) const;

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
