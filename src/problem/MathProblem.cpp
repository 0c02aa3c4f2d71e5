#include "problem/MathProblem.h"

#include "platform/DrawingSurface.h"
#include "platform/Globals.h"
#include "platform/RandomSource.h"

#include <QLocale>
#include <algorithm>

MathProblem::MathProblem(std::shared_ptr<RandomSource> randomSource, qint64 retries)
    : r(randomSource ? std::move(randomSource) : std::make_shared<RandomSource>()),
      Retries(retries),
      OperatorStrings{QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("x"),
                      QStringLiteral(":")} {}

void MathProblem::Generate() {
    Error = false;
    // An empty operator list can only come from a caller's mistake; it adds.
    if (Operators.isEmpty())
        Operator = 0;
    else
        Operator = Operators.at(static_cast<qsizetype>(r->InRange(0, Operators.size() - 1)));

    const qint64 limit = std::min(Retries, kRetryCeiling);
    qint64 n = 0;
    for (;;) {
        if (n >= limit) {
            Error = true;
            return;
        }
        ++n;
        mInf = false;
        Operand1 = r->InRange(Operand1_Min, Operand1_Max);
        Operand2 = r->InRange(Operand2_Min, Operand2_Max);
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
                if (Operand2 != 0) {
                    Result = Wrapping::div(Operand1, Operand2);
                    Operand1 = Wrapping::mul(Result, Operand2);
                } else {
                    mInf = true;
                }
                break;
            default:
                Result = 0;
                break;
        }
        if (Result_Min <= Result && Result <= Result_Max && Operand1_Min <= Operand1 &&
            Operand1 <= Operand1_Max && Operand2_Min <= Operand2 && Operand2 <= Operand2_Max &&
            !mInf)
            return;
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
