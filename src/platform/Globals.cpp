#include "platform/Globals.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

qint64 clampToInt64(double v) {
    if (std::isnan(v)) return 0;
    v = std::trunc(v);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (v >= 9223372036854775808.0) return std::numeric_limits<qint64>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(v);
}

// Accumulates decimal digits into a magnitude, saturating instead of overflowing.
qint64 digitsToInt(const QString& digits, bool negative) {
    quint64 mag = 0;
    const quint64 limit = negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
    for (QChar c : digits) {
        const quint64 d = quint64(c.unicode() - u'0');
        if (mag > (limit - d) / 10)
            return negative ? std::numeric_limits<qint64>::min()
                            : std::numeric_limits<qint64>::max();
        mag = mag * 10 + d;
    }
    if (negative)
        return mag == (quint64(1) << 63) ? std::numeric_limits<qint64>::min()
                                         : -static_cast<qint64>(mag);
    return static_cast<qint64>(mag);
}

}  // namespace

namespace Globals {

QString fmt(qint64 n) {
    const QLocale loc;
    return loc.toString(static_cast<double>(n), 'f', 0);
}

qint64 readNumber(const QString& text) {
    const QLocale loc;
    const QString group = loc.groupSeparator();
    const QString minus = loc.negativeSign();
    const QString plus = loc.positiveSign();

    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace()) ++i;
    bool negative = false;
    if (text.mid(i).startsWith(minus) || (i < n && text.at(i) == u'-')) {
        negative = true;
        i += text.mid(i).startsWith(minus) ? minus.size() : 1;
    } else if (text.mid(i).startsWith(plus) || (i < n && text.at(i) == u'+')) {
        i += text.mid(i).startsWith(plus) ? plus.size() : 1;
    }
    QString digits;
    while (i < n) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.digitValue() >= 0) {
            digits += QChar(u'0' + c.digitValue());
            ++i;
        } else if (!digits.isEmpty() && !group.isEmpty() && text.mid(i).startsWith(group) &&
                   i + group.size() < n && text.at(i + group.size()).isDigit()) {
            i += group.size();
        } else {
            break;
        }
    }
    // Whatever follows the digits (a decimal fraction included) is cut off: truncation.
    if (digits.isEmpty()) return 0;
    return digitsToInt(digits, negative);
}

qint64 plainLeadingNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == u' ' || text.at(i) == u'\t')) ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    QString intDigits, fracDigits;
    while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9') intDigits += text.at(i++);
    if (i < n && text.at(i) == u'.') {
        qsizetype j = i + 1;
        while (j < n && text.at(j) >= u'0' && text.at(j) <= u'9') fracDigits += text.at(j++);
        if (!intDigits.isEmpty() || !fracDigits.isEmpty()) i = j;
    }
    if (intDigits.isEmpty() && fracDigits.isEmpty()) return 0;
    // An exponent makes the value a real; otherwise the integer part is exact.
    if (i + 1 < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype j = i + 1;
        bool expNeg = false;
        if (text.at(j) == u'-' || text.at(j) == u'+') {
            expNeg = text.at(j) == u'-';
            ++j;
        }
        QString expDigits;
        while (j < n && text.at(j) >= u'0' && text.at(j) <= u'9') expDigits += text.at(j++);
        if (!expDigits.isEmpty()) {
            const QString number = (negative ? QStringLiteral("-") : QString()) +
                                   (intDigits.isEmpty() ? QStringLiteral("0") : intDigits) +
                                   QStringLiteral(".") + fracDigits + QStringLiteral("e") +
                                   (expNeg ? QStringLiteral("-") : QString()) + expDigits.left(6);
            bool ok = false;
            const double v = number.toDouble(&ok);
            return ok ? clampToInt64(v) : clampToInt64(negative ? -HUGE_VAL : HUGE_VAL);
        }
    }
    return intDigits.isEmpty() ? 0 : digitsToInt(intDigits, negative);
}

}  // namespace Globals
