#pragma once
// The ranges and operators of a problem in one call, in the order the window shows them.
#include "problem/MathProblem.h"

#include <QList>

inline void setRanges(MathProblem& p, qint64 min1, qint64 max1, qint64 min2, qint64 max2,
                      qint64 resultMin, qint64 resultMax, const QList<qint64>& operators) {
    p.Operand1_Min = min1;
    p.Operand1_Max = max1;
    p.Operand2_Min = min2;
    p.Operand2_Max = max2;
    p.Result_Min = resultMin;
    p.Result_Max = resultMax;
    p.Operators = operators;
}
