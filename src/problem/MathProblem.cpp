#include "problem/MathProblem.h"

#include "core/Settings.h"
#include "platform/DrawingSurface.h"
#include "platform/Globals.h"
#include "platform/RandomSource.h"
#include "problem/ColumnRule.h"

#include <QLocale>
#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

MathProblem::MathProblem(std::shared_ptr<RandomSource> randomSource, qint64 retries)
    : r(randomSource ? std::move(randomSource) : std::make_shared<RandomSource>()),
      Retries(retries),
      OperatorStrings{QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("x"),
                      QStringLiteral(":")} {}

namespace {

__extension__ using i128 = __int128;
__extension__ using u128 = unsigned __int128;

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

// A 128-bit value cut to 64 bits, wrapping as the whole-number arithmetic does.
qint64 wrap(i128 v) {
    return qint64(quint64(static_cast<u128>(v)));
}

i128 floorDiv(i128 a, i128 b) {
    i128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

qint64 MathProblem::scale() const {
    return DecimalScale(Decimals);
}

qint64 MathProblem::DecimalScale(int places) {
    qint64 s = 1;
    for (int i = 0; i < std::clamp(places, 0, Settings::kMaxDecimals); ++i) s *= 10;
    return s;
}

qint64 MathProblem::QuotientStep(qint64 divisor, qint64 unit) {
    const qint64 d = divisor < 0 ? -(divisor % unit) : divisor % unit;
    return unit / std::gcd(d == 0 ? unit : d, unit);
}

bool MathProblem::isTrivial(qint64 op, qint64 a, qint64 b, qint64 one) {
    switch (op) {
        case 0:
        case 1:
            return a == 0 || b == 0;
        case 2:
            return a == 0 || a == one || b == 0 || b == one;
        case 3:
            return a == 0 || b == one;
        default:
            return false;
    }
}

qint64 MathProblem::columnMode(qint64 op) const {
    const qint64 mode = op == 0 ? AdditionCarry : op == 1 ? SubtractionBorrow : ColumnRule::Any;
    return mode == ColumnRule::None || mode == ColumnRule::AtLeastOne ? mode : ColumnRule::Any;
}

bool MathProblem::usesFactors(qint64 op) const {
    return !Factors.isEmpty() && (op == OpMultiply || op == OpDivide);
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
    const qint64 one = scale();
    switch (Operator) {
        case 0:
            Result = Wrapping::add(Operand1, Operand2);
            break;
        case 1:
            Result = Wrapping::sub(Operand1, Operand2);
            break;
        case 2:
            Result = one == 1 ? Wrapping::mul(Operand1, Operand2)
                              : wrap(i128(Operand1) * Operand2 / one);
            break;
        case 3:
            if (Operand2 == 0)
                mInf = true;
            else
                Result = one == 1 ? Wrapping::div(Operand1, Operand2)
                                  : wrap(i128(Operand1) * one / Operand2);
            break;
        default:
            Result = 0;
            break;
    }
}

bool MathProblem::resultOutOfReach() const {
    if (Result_Min > Result_Max) return true;
    const qint64 one = scale();
    constexpr i128 kLow = std::numeric_limits<qint64>::min(),
                   kHigh = std::numeric_limits<qint64>::max();
    const auto reaches = [&](qint64 op) {
        const i128 a1 = Operand1_Min, b1 = Operand1_Max;
        i128 a2 = Operand2_Min, b2 = Operand2_Max;
        if (usesFactors(op)) {
            const auto [lo, hi] = std::minmax_element(Factors.cbegin(), Factors.cend());
            a2 = *lo;
            b2 = *hi;
        }
        // A drawn range whose bounds are the wrong way round is not reasoned about.
        if (a1 > b1 || a2 > b2) return true;
        i128 lo = 0, hi = 0;  // every result of the operator lies in lo..hi
        switch (op) {
            case OpAdd:
                lo = a1 + a2;
                hi = b1 + b2;
                break;
            case OpSubtract:
                lo = a1 - b2;
                hi = b1 - a2;
                break;
            case OpMultiply: {
                // A product's extremes lie at the corners; dividing by `one` keeps their order.
                const i128 c[] = {a1 * a2, a1 * b2, b1 * a2, b1 * b2};
                lo = *std::min_element(std::begin(c), std::end(c)) / one;
                hi = *std::max_element(std::begin(c), std::end(c)) / one;
                break;
            }
            case OpDivide: {
                // A divisor is at least one unit away from 0, so a quotient is no larger than
                // the dividend taken in units.
                const i128 m = std::max(a1 < 0 ? -a1 : a1, b1 < 0 ? -b1 : b1) * one;
                lo = -m;
                hi = m;
                break;
            }
            default:
                break;  // an operator without arithmetic gives 0
        }
        // Beyond 64 bits the arithmetic wraps, and a result may land anywhere.
        if (lo < kLow || hi > kHigh) return true;
        return lo <= Result_Max && Result_Min <= hi;
    };
    if (Operators.isEmpty()) return !reaches(OpAdd);
    return std::none_of(Operators.cbegin(), Operators.cend(), reaches);
}

bool MathProblem::accepts() const {
    if (mInf) return false;
    if (Result_Min > Result || Result > Result_Max || Operand1_Min > Operand1 ||
        Operand1 > Operand1_Max)
        return false;
    if (usesFactors(Operator)) {
        if (!Factors.contains(Operand2)) return false;
    } else if (Operand2_Min > Operand2 || Operand2 > Operand2_Max) {
        return false;
    }
    // With decimal places a product keeps only those places; a quotient is exact.
    const qint64 one = scale();
    if (one > 1 && Operator == OpMultiply && (i128(Operand1) * Operand2) % one != 0) return false;
    if (one > 1 && Operator == OpDivide && i128(Result) * Operand2 != i128(Operand1) * one)
        return false;
    return true;
}

// One attempt of random drawing. Leaving out trivial problems narrows the draws where the
// operands alone make a problem trivial; a dividend that rounds to 0 is drawn again. `bottom`
// is the fact-list number this problem is made with.
bool MathProblem::attempt(bool nonTrivial, std::optional<qint64> bottom) {
    mInf = false;
    const qint64 one = scale();
    const bool product = Operator == OpMultiply;
    const bool factor = product || Operator == OpDivide;
    if (nonTrivial) {
        const auto a = product ? drawWithout(*r, Operand1_Min, Operand1_Max, {0, one})
                               : drawWithout(*r, Operand1_Min, Operand1_Max, {0});
        if (!a) return false;
        Operand1 = *a;
    } else {
        Operand1 = r->InRange(Operand1_Min, Operand1_Max);
    }
    if (bottom) {
        Operand2 = *bottom;
    } else if (one > 1 && product) {
        // A bottom operand whose product keeps the places: a multiple of this step.
        const qint64 step = QuotientStep(Operand1, one);
        const i128 lo = -floorDiv(-i128(Operand2_Min), step), hi = floorDiv(Operand2_Max, step);
        if (lo > hi) return false;
        Operand2 = wrap(i128(r->InRange(wrap(lo), wrap(hi))) * step);
    } else if (nonTrivial) {
        const auto b = factor ? drawWithout(*r, Operand2_Min, Operand2_Max, {0, one})
                              : drawWithout(*r, Operand2_Min, Operand2_Max, {0});
        if (!b) return false;
        Operand2 = *b;
    } else {
        Operand2 = r->InRange(Operand2_Min, Operand2_Max);
    }
    computeResult();
    // A drawn division is made to come out even; with places, the quotient keeps to them.
    if (Operator == OpDivide && !mInf) {
        if (one > 1) {
            const qint64 step = QuotientStep(Operand2, one);
            Result -= Result % step;
            Operand1 = wrap(i128(Result) * Operand2 / one);
        } else {
            Operand1 = Wrapping::mul(Result, Operand2);
        }
    }
    return accepts() && !(nonTrivial && isTrivial(Operator, Operand1, Operand2, one));
}

// The fact-list numbers a problem of this operator may be made with.
QList<qint64> MathProblem::factorChoices(bool nonTrivial) const {
    QList<qint64> out;
    const qint64 one = scale();
    for (qint64 f : Factors) {
        if (Operator == OpDivide && f == 0) continue;
        if (nonTrivial && (f == 0 || f == one)) continue;
        out << f;
    }
    return out;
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
    RandomSource::Hold hold(*r);
    generateNumbers();
    chooseBlank();
}

void MathProblem::generateNumbers() {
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
        if (limit > 0 && !drew) attempt(false, std::nullopt);
        return;
    }
    if (usesFactors(Operator)) {
        // Each listed number equally often: one is chosen first and kept while it can make a
        // problem; only one that cannot gives way to the others.
        for (const bool nonTrivial : {true, false}) {
            if (nonTrivial && !AvoidTrivial) continue;
            const QList<qint64> choices = factorChoices(nonTrivial);
            if (choices.isEmpty()) continue;
            const qint64 chosen = choices.at(qsizetype(r->InRange(0, choices.size() - 1)));
            for (qint64 n = 0; n < limit; ++n)
                if (attempt(nonTrivial, chosen)) return;
            for (qint64 n = 0; n < limit; ++n)
                if (attempt(nonTrivial, choices.at(qsizetype(r->InRange(0, choices.size() - 1)))))
                    return;
        }
        // Nothing fits: the last attempt shows in red (a list of only 0 divides by it).
        Error = true;
        if (factorChoices(false).isEmpty()) {
            Operand2 = Factors.first();
            computeResult();
        }
        return;
    }
    if (AvoidTrivial) {
        for (qint64 n = 0; n < limit; ++n)
            if (attempt(true, std::nullopt)) return;
    }

    qint64 n = 0;
    for (;;) {
        if (n >= limit) {
            Error = true;
            return;
        }
        ++n;
        if (attempt(false, std::nullopt)) return;
    }
}

void MathProblem::chooseBlank() {
    switch (Unknown) {
        case UnknownTop:
        case UnknownBottom:
            Blank = Unknown;
            break;
        case UnknownMixed:
            Blank = r->InRange(UnknownResult, UnknownBottom);
            break;
        default:
            Blank = UnknownResult;
            break;
    }
    // A blank must have one answer: not a factor beside 0, nor the divisor of 0.
    const bool ambiguous =
        (Operator == OpMultiply &&
         ((Blank == UnknownTop && Operand2 == 0) || (Blank == UnknownBottom && Operand1 == 0))) ||
        (Operator == OpDivide && Blank == UnknownBottom && Operand1 == 0);
    if (ambiguous) Blank = UnknownResult;
}

QString MathProblem::OperatorStr() const {
    if (Operator >= 0 && Operator < OperatorStrings.size())
        return OperatorStrings.at(static_cast<qsizetype>(Operator));
    return {};
}

QString MathProblem::NumberStr(qint64 value) const {
    return Globals::fmtDecimal(value, Decimals);
}

QString MathProblem::Operand1Str() const {
    return NumberStr(Operand1);
}
QString MathProblem::Operand2Str() const {
    return NumberStr(Operand2);
}

QString MathProblem::ResultStr() const {
    if (mInf) return Operand1 < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    return NumberStr(Result);
}

QString MathProblem::SlotStr(qint64 slot) const {
    switch (slot) {
        case UnknownTop:
            return Operand1Str();
        case UnknownBottom:
            // After an operator a negative number is bracketed, as a child reads it.
            return isRow() && Operand2 < 0
                       ? QStringLiteral("(") + Operand2Str() + QStringLiteral(")")
                       : Operand2Str();
        default:
            return ResultStr();
    }
}

bool MathProblem::isRow() const {
    return Form == FormRow;
}

QList<qint64> MathProblem::slotBounds(qint64 slot) const {
    switch (slot) {
        case UnknownTop:
            return {Operand1_Min, Operand1_Max};
        case UnknownBottom: {
            bool ranged = Operators.isEmpty(), listed = false;
            for (qint64 op : Operators) (usesFactors(op) ? listed : ranged) = true;
            QList<qint64> out;
            if (ranged) out << Operand2_Min << Operand2_Max;
            if (listed) out << Factors.first() << Factors.last();
            return out;
        }
        default:
            return {Result_Min, Result_Max};
    }
}

// Characters the longest of these values takes written plainly; with places at least one
// whole digit before them, and a minus where the value is negative.
static qsizetype plainLength(const QList<qint64>& values, int places) {
    qsizetype longest = 0;
    for (qint64 v : values) {
        qsizetype n = QString::number(v).size();
        if (places > 0) n = std::max<qsizetype>(n, places + 1 + (v < 0 ? 1 : 0));
        longest = std::max(longest, n);
    }
    return longest;
}

double MathProblem::TextWidth() const {
    QList<qint64> all;
    for (qint64 slot : {UnknownTop, UnknownBottom, UnknownResult}) all << slotBounds(slot);
    return static_cast<double>(plainLength(all, Decimals));
}

// Eights are the widest digits in most faces: the widest number of that many characters, in
// the sheet's format. Above 19 digits the number no longer fits 64 bits; the sample is then
// simply written with that many eights, grouped.
QString MathProblem::widestNumber(qsizetype digits) const {
    if (digits <= 19) {
        qint64 eights = 0;
        for (qsizetype i = 0; i < digits; ++i) eights = eights * 10 + 8;
        return NumberStr(eights);
    }
    QString sample = NumberStr(8888888888888888888LL);
    const QString group = QLocale().groupSeparator();
    for (qsizetype i = 19; i < digits; ++i) {
        if ((i - Decimals) % 3 == 0) sample.prepend(group);
        sample.prepend(QLatin1Char('8'));
    }
    return sample;
}

double MathProblem::slotWidth(DrawingSurface* surface, qint64 slot) const {
    const QList<qint64> bounds = slotBounds(slot);
    double w = surface->stringWidth(widestNumber(plainLength(bounds, Decimals)));
    if (slot == UnknownBottom && isRow() &&
        std::any_of(bounds.cbegin(), bounds.cend(), [](qint64 v) { return v < 0; }))
        w += surface->stringWidth(QStringLiteral("()"));
    return w;
}

// Room to write in: the widest number the blank may hold and some more (a digit in a row,
// half a digit around the number in a column's box).
double MathProblem::blankWidth(DrawingSurface* surface, qint64 slot) const {
    const double digit = surface->stringWidth(QStringLiteral("8"));
    if (isRow()) return slotWidth(surface, slot) + digit;
    return surface->stringWidth(widestNumber(qsizetype(TextWidth()))) + digit / 2;
}

double MathProblem::operatorWidth(DrawingSurface* surface) const {
    double w = 0;
    const QList<qint64> ops = Operators.isEmpty() ? QList<qint64>{Operator} : Operators;
    for (qint64 op : ops)
        if (op >= 0 && op < OperatorStrings.size())
            w = std::max(w, surface->stringWidth(OperatorStrings.at(qsizetype(op))));
    return w;
}

double MathProblem::Width(DrawingSurface* surface) const {
    if (!surface) return 0;
    if (isRow()) {
        // The widest row: each number at its widest, the blank with its room to write in.
        const double space = surface->stringWidth(QStringLiteral(" "));
        const double digit = surface->stringWidth(QStringLiteral("8"));
        return slotWidth(surface, UnknownTop) + space + operatorWidth(surface) + space +
               slotWidth(surface, UnknownBottom) + surface->stringWidth(QStringLiteral(" = ")) +
               slotWidth(surface, UnknownResult) + digit;
    }
    return surface->stringWidth(QStringLiteral("+ ") + widestNumber(qsizetype(TextWidth())));
}

double MathProblem::Height(DrawingSurface* surface) const {
    if (!surface) return 0;
    return (isRow() ? kRowHeight : 3.5) * surface->textHeight();
}

// A number whose right end (its decimal point, with places) stands at the column's right edge.
void MathProblem::drawInColumn(DrawingSurface* surface, const QString& text, double right,
                               double baseline) const {
    const QString point = Decimals > 0 ? QLocale().decimalPoint() : QString();
    const qsizetype at = Decimals > 0 ? text.lastIndexOf(point) : -1;
    if (at < 0) {
        surface->drawString(text, right - surface->stringWidth(text), baseline);
        return;
    }
    // The point of every number of the problem stands in one place, whatever the digits'
    // widths.
    const double pointX = right - surface->stringWidth(point + QString(Decimals, u'8'));
    const QString whole = text.left(at);
    surface->drawString(whole, pointX - surface->stringWidth(whole), baseline);
    surface->drawString(text.mid(at), pointX, baseline);
}

void MathProblem::Draw(DrawingSurface* surface, double x, double y, bool showResult) const {
    if (!surface) return;
    if (isRow())
        drawRow(surface, x, y, showResult);
    else
        drawColumn(surface, x, y, showResult);
}

void MathProblem::drawColumn(DrawingSurface* surface, double x, double y, bool showResult) const {
    const double A = surface->textAscent();
    const double H = surface->textHeight();
    const double W = Width(surface);
    const double pen = std::max(1.0, H / 10);
    // An operand left blank is a box in its place; the answer page writes the number in it.
    for (const qint64 slot : {UnknownTop, UnknownBottom}) {
        const double top = y + (slot == UnknownTop ? 0 : H);
        if (Blank == slot) {
            const double digit = surface->stringWidth(QStringLiteral("8"));
            const double w = blankWidth(surface, slot);
            surface->setPenSize(std::max(1.0, pen / 2));
            surface->drawRect(x + W + digit / 4 - w, top + H * 0.04, w, H * 0.92);
            if (!showResult) continue;
        }
        drawInColumn(surface, slot == UnknownTop ? Operand1Str() : Operand2Str(), x + W, top + A);
    }
    surface->drawString(OperatorStr(), x, y + H + A);
    if (showResult || Blank != UnknownResult)
        drawInColumn(surface, ResultStr(), x + W, y + 2.5 * H + A);
    surface->setPenSize(pen);
    surface->drawLine(x, y + 1.5 * H + A, x + W, y + 1.5 * H + A);
}

void MathProblem::drawRow(DrawingSurface* surface, double x, double y, bool showResult) const {
    const double A = surface->textAscent();
    const double H = surface->textHeight();
    const double baseline = y + A;
    double at = x;
    // The numbers and signs between blanks go out as one text: fewer, longer strings draw
    // faster on every surface.
    QString pending;
    // Only a blank after the text needs its width: the text that ends the row goes unmeasured.
    auto flush = [&](bool measure) {
        if (pending.isEmpty()) return;
        surface->drawString(pending, at, baseline);
        if (measure) at += surface->stringWidth(pending);
        pending.clear();
    };
    auto text = [&](const QString& t) { pending += t; };
    auto number = [&](qint64 slot) {
        if (Blank != slot) {
            text(SlotStr(slot));
            return;
        }
        flush(true);
        // A line to write on, just below the baseline; the answer page writes the number on it.
        const double w = blankWidth(surface, slot);
        const double lineY = baseline + H * 0.12;
        if (showResult) {
            const QString t = SlotStr(slot);
            surface->drawString(t, at + (w - surface->stringWidth(t)) / 2, baseline);
        }
        surface->setPenSize(std::max(1.0, H / 20));
        surface->drawLine(at, lineY, at + w, lineY);
        at += w;
    };
    number(UnknownTop);
    text(QStringLiteral(" ") + OperatorStr() + QStringLiteral(" "));
    number(UnknownBottom);
    text(QStringLiteral(" = "));
    number(UnknownResult);
    flush(false);
}
