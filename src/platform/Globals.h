#pragma once
#include <QString>

namespace Globals {
// Truncated toward zero and clamped into the signed 64-bit range; NaN gives 0.
qint64 clampToInt64(double v);

// The program's one number format: minus sign for negatives, digit groups of three with the
// user's separator, no decimals, zero written "0". Goes through double precision, so
// magnitudes above 2^53 come out rounded.
QString fmt(qint64 n);

// A number typed into a field: the locale's longest leading number (grouping accepted), 0 when
// there is none, truncated toward zero and clamped into the signed 64-bit range.
qint64 readNumber(const QString& text);

// The plain, locale-independent leading number (digits, optional sign, fraction, exponent),
// 0 when there is none, truncated toward zero and clamped. Exact for any count of digits and
// any exponent.
qint64 plainLeadingNumber(const QString& text);
}  // namespace Globals
