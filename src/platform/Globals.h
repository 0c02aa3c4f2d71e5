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
// any exponent. `places` moves the decimal point right first: "9.99" with 2 places is 999.
qint64 plainLeadingNumber(const QString& text, int places = 0);

// Numbers with decimal places, held as integers in units of 10^-places (999 with 2 places is
// 9.99). Places of 0 or less give exactly the whole-number functions above.

// The sheet's form: fmt's grouping and the locale's decimal separator, exactly `places`
// fraction digits ("1,234.50"; "1.234,50" in German).
QString fmtDecimal(qint64 scaled, int places);
// A number typed into a field: readNumber's leading number, then one decimal separator (the
// locale's; also "." where "." does not group digits) and its fraction digits. Digits beyond
// `places` are cut off (truncation toward zero); clamped like readNumber.
qint64 readDecimal(const QString& text, int places);
// The files' form: "." as separator, no grouping, no trailing fraction zeros, a whole value
// as an integer ("9.5", "-0.25", "10").
QString plainDecimal(qint64 scaled, int places);
}  // namespace Globals
