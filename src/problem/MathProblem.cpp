#include "problem/MathProblem.h"

#include "platform/DrawingSurface.h"
#include "platform/Globals.h"
#include "platform/RandomSource.h"
#include "problem/ColumnRule.h"
#include "core/Settings.h"

#include <QLocale>
#include <algorithm>
#include <optional>

MathProblem::MathProblem(std::shared_ptr<RandomSource> randomSource, qint64 retries)
    : r(randomSource ? std::move(randomSource) : std::make_shared<RandomSource>()),
      Retries(retries),
      OperatorStrings{QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("x"),
                      QStringLiteral(":")} {}

namespace {

// A value drawn uniformly from lo..hi without the listed values (ascending); nullopt when
// nothing is left. One draw, as for the plain range.
std::optional<qint64> drawWithout(RandomSource& r, qint64 lo, qint64 hi,
                                  std::initializer_list<qint64> left_out) {
    if (lo > hi) return std::nullopt;
    quint64 inside = 0;
    for (qint64 e : left_out)
        if (lo <= e && e <= hi) ++inside;
    if (quint64(hi) - quint64(lo) < inside) return std::nullopt;
    qint64 v = r.InRange(lo, qint64(quint64(hi) - inside));
    for (qint64 e : left_out)
        if (lo <= e && e <= hi && v >= e) ++v;
    return v;
}

}  // namespace

bool MathProblem::isTrivial(qint64 op, qint64 a, qint64 b) {
    switch (op) {
        case 0:
        case 1:
            return a == 0 || b == 0;
        case 2:
            return a == 0 || a == 1 || b == 0 || b == 1;
        case 3:
            return a == 0 || b == 1;
        default:
            return false;
    }
}

qint64 MathProblem::columnMode(qint64 op) const {
    const qint64 mode = op == 0 ? AdditionCarry : op == 1 ? SubtractionBorrow : ColumnRule::Any;
    return mode == ColumnRule::None || mode == ColumnRule::AtLeastOne ? mode : ColumnRule::Any;
}

void MathProblem::Set(qint64 op, qint64 operand1, qint64 operand2) {
    Operator = op;
    Operand1 = operand1;
    Operand2 = operand2;
    mInf = false;
    Error = false;
    computeResult();
}

void MathProblem::computeResult() {
    switch (Operator) {
        case 0:
            Result = Wrapping::add(Operand1, Operand2);
            break;
        case 1:
            Result = Wrapping::sub(Operand1, Operand2);
            break;
        case 2:
            Result = Wrapping::mul(Operand1, Operand2);
            break;
        case 3:
            if (Operand2 != 0)
                Result = Wrapping::div(Operand1, Operand2);
            else
                mInf = true;
            break;
        default:
            Result = 0;
            break;
    }
}

bool MathProblem::accepts() const {
    return Result_Min <= Result && Result <= Result_Max && Operand1_Min <= Operand1 &&
           Operand1 <= Operand1_Max && Operand2_Min <= Operand2 && Operand2 <= Operand2_Max &&
           !mInf;
}

// One attempt of random drawing. Leaving out trivial problems narrows the draws where the
// operands alone make a problem trivial; a dividend that rounds to 0 is drawn again.
bool MathProblem::attempt(bool nonTrivial) {
    mInf = false;
    if (nonTrivial) {
        const bool product = Operator == OpMultiply;
        const auto a = product ? drawWithout(*r, Operand1_Min, Operand1_Max, {0, 1})
                               : drawWithout(*r, Operand1_Min, Operand1_Max, {0});
        const auto b = Operator == OpMultiply || Operator == OpDivide
                           ? drawWithout(*r, Operand2_Min, Operand2_Max, {0, 1})
                           : drawWithout(*r, Operand2_Min, Operand2_Max, {0});
        if (!a || !b) return false;
        Operand1 = *a;
        Operand2 = *b;
    } else {
        Operand1 = r->InRange(Operand1_Min, Operand1_Max);
        Operand2 = r->InRange(Operand2_Min, Operand2_Max);
    }
    computeResult();
    // A drawn division is made to come out even.
    if (Operator == OpDivide && !mInf) Operand1 = Wrapping::mul(Result, Operand2);
    return accepts() && !(nonTrivial && isTrivial(Operator, Operand1, Operand2));
}

// Attempts that draw the operands digit by digit among the pairs obeying the column rule, so
// that only the result range can still turn one down.
bool MathProblem::columnAttempts(qint64 mode, bool nonTrivial, qint64 limit, bool& drew) {
    const ColumnRule::Box box{Operand1_Min, Operand1_Max, Operand2_Min, Operand2_Max, nonTrivial};
    for (qint64 n = 0; n < limit; ++n) {
        const auto pair = ColumnRule::drawPair(*r, Operator, mode, box);
        if (!pair) return false;
        drew = true;
        Set(Operator, pair->first, pair->second);
        if (accepts()) return true;
    }
    return false;
}

void MathProblem::Generate() {
    Error = false;
    // An empty operator list can only come from a caller's mistake; it adds.
    if (Operators.isEmpty())
        Operator = 0;
    else
        Operator = Operators.at(static_cast<qsizetype>(r->InRange(0, Operators.size() - 1)));

    const qint64 limit = std::min(Retries, kRetryCeiling);
    const qint64 mode = columnMode(Operator);
    if (mode != ColumnRule::Any) {
        // Trivial problems only when no other one turns up.
        bool drew = false;
        if (limit > 0 && ((AvoidTrivial && columnAttempts(mode, true, limit, drew)) ||
                          columnAttempts(mode, false, limit, drew)))
            return;
        Error = true;
        // Nothing obeys the rule: show a plain attempt, in red.
        if (limit > 0 && !drew) attempt(false);
        return;
    }
    if (AvoidTrivial) {
        for (qint64 n = 0; n < limit; ++n)
            if (attempt(true)) return;
    }

    qint64 n = 0;
    for (;;) {
        if (n >= limit) {
            Error = true;
            return;
        }
        ++n;
        if (attempt(false)) return;
    }
}

QString MathProblem::OperatorStr() const {
    if (Operator >= 0 && Operator < OperatorStrings.size())
        return OperatorStrings.at(static_cast<qsizetype>(Operator));
    return {};
}

QString MathProblem::Operand1Str() const {
    return Globals::fmt(Operand1);
}
QString MathProblem::Operand2Str() const {
    return Globals::fmt(Operand2);
}

QString MathProblem::ResultStr() const {
    if (mInf) return Operand1 < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    return Globals::fmt(Result);
}

double MathProblem::TextWidth() const {
    qsizetype longest = 0;
    for (qint64 v :
         {Operand1_Min, Operand1_Max, Operand2_Min, Operand2_Max, Result_Min, Result_Max})
        longest = std::max(longest, QString::number(v).size());
    return static_cast<double>(longest);
}

double MathProblem::Width(DrawingSurface* surface) const {
    if (!surface) return 0;
    // Eights are the widest digits in most faces. Above 19 digits the number no longer fits
    // 64 bits; the sample is then simply written with that many eights, grouped.
    const int digits = static_cast<int>(TextWidth());
    QString sample;
    if (digits <= 19) {
        qint64 eights = 0;
        for (int i = 0; i < digits; ++i) eights = eights * 10 + 8;
        sample = Globals::fmt(eights);
    } else {
        sample = Globals::fmt(8888888888888888888LL);
        const QString group = QLocale().groupSeparator();
        for (int i = 19; i < digits; ++i) {
            if (i % 3 == 0) sample.prepend(group);
            sample.prepend(QLatin1Char('8'));
        }
    }
    return surface->stringWidth(QStringLiteral("+ ") + sample);
}

double MathProblem::Height(DrawingSurface* surface) const {
    if (!surface) return 0;
    return 3.5 * surface->textHeight();
}

void MathProblem::Draw(DrawingSurface* surface, double x, double y, bool showResult) const {
    if (!surface) return;
    const double A = surface->textAscent();
    const double H = surface->textHeight();
    const double W = Width(surface);
    const QString op1 = Operand1Str();
    const QString op2 = Operand2Str();
    surface->drawString(op1, x + W - surface->stringWidth(op1), y + A);
    surface->drawString(op2, x + W - surface->stringWidth(op2), y + H + A);
    surface->drawString(OperatorStr(), x, y + H + A);
    if (showResult) {
        const QString res = ResultStr();
        surface->drawString(res, x + W - surface->stringWidth(res), y + 2.5 * H + A);
    }
    const double pen = std::max(1.0, H / 10);
    surface->setPenSize(pen);
    surface->drawLine(x, y + 1.5 * H + A, x + W, y + 1.5 * H + A);
}
