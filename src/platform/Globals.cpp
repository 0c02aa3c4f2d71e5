#include "platform/Globals.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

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

quint64 magnitudeOf(qint64 v) {
    return v < 0 ? quint64(0) - quint64(v) : quint64(v);
}

quint64 pow10(int places) {
    quint64 p = 1;
    for (int i = 0; i < places; ++i) p *= 10;
    return p;
}

// The leading number readNumber and readDecimal read: its sign, whole digits and, when
// `fraction` is given, the digits after one decimal separator.
bool leadingDigits(const QString& text, bool* negative, QString* digits, QString* fraction) {
    const QLocale loc;
    const QString group = loc.groupSeparator();
    const QString minus = loc.negativeSign();
    const QString plus = loc.positiveSign();

    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace()) ++i;
    *negative = false;
    if (text.mid(i).startsWith(minus) || (i < n && text.at(i) == u'-')) {
        *negative = true;
        i += text.mid(i).startsWith(minus) ? minus.size() : 1;
    } else if (text.mid(i).startsWith(plus) || (i < n && text.at(i) == u'+')) {
        i += text.mid(i).startsWith(plus) ? plus.size() : 1;
    }
    while (i < n) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.digitValue() >= 0) {
            *digits += QChar(u'0' + c.digitValue());
            ++i;
        } else if (!digits->isEmpty() && !group.isEmpty() && text.mid(i).startsWith(group) &&
                   i + group.size() < n && text.at(i + group.size()).isDigit()) {
            i += group.size();
        } else {
            break;
        }
    }
    if (fraction) {
        const QString point = loc.decimalPoint();
        qsizetype after = -1;
        if (text.mid(i).startsWith(point))
            after = i + point.size();
        else if (group != QStringLiteral(".") && i < n && text.at(i) == u'.')
            after = i + 1;
        if (after >= 0) {
            for (i = after; i < n && text.at(i).isDigit() && text.at(i).digitValue() >= 0; ++i)
                *fraction += QChar(u'0' + text.at(i).digitValue());
        }
    }
    return !digits->isEmpty() || (fraction && !fraction->isEmpty());
}

// Formatting through QLocale asks the system locale for its symbols on every call, and a sheet
// writes the same few numbers many times over (every problem measures its widest numbers), so
// each thread keeps what it made for the locale in force.
class NumberTexts {
public:
    const QString& text(qint64 value, int places) {
        const QLocale loc;
        if (!(loc == mLocale)) {
            mLocale = loc;
            mTexts.clear();
        }
        const Key key{value, places};
        const auto found = mTexts.constFind(key);
        if (found != mTexts.constEnd()) return *found;
        if (mTexts.size() >= 4096) mTexts.clear();
        return *mTexts.insert(key, make(loc, value, places));
    }

private:
    struct Key {
        qint64 value;
        int places;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed = 0) {
            return qHashMulti(seed, k.value, k.places);
        }
    };
    static QString make(const QLocale& loc, qint64 value, int places) {
        if (places <= 0) return loc.toString(static_cast<double>(value), 'f', 0);
        const quint64 scale = pow10(places);
        const quint64 mag = magnitudeOf(value);
        const QString fraction = QString::number(mag % scale).rightJustified(places, u'0');
        QString text = loc.toString(qulonglong(mag / scale)) + loc.decimalPoint() + fraction;
        if (value < 0) text.prepend(loc.negativeSign());
        return text;
    }
    QLocale mLocale{QLocale::c()};
    QHash<Key, QString> mTexts;
};

thread_local NumberTexts tNumberTexts;

}  // namespace

namespace Globals {

qint64 clampToInt64(double v) {
    if (std::isnan(v)) return 0;
    v = std::trunc(v);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (v >= 9223372036854775808.0) return std::numeric_limits<qint64>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(v);
}

QString fmt(qint64 n) {
    return tNumberTexts.text(n, 0);
}

QString fmtDecimal(qint64 scaled, int places) {
    return tNumberTexts.text(scaled, std::clamp(places, 0, 18));
}

qint64 readDecimal(const QString& text, int places) {
    if (places <= 0) return readNumber(text);
    bool negative = false;
    QString digits, fraction;
    if (!leadingDigits(text, &negative, &digits, &fraction)) return 0;
    fraction = fraction.left(places).leftJustified(places, u'0');
    return digitsToInt(digits + fraction, negative);
}

QString plainDecimal(qint64 scaled, int places) {
    if (places <= 0) return QString::number(scaled);
    places = std::min(places, 18);
    const quint64 scale = pow10(places);
    const quint64 mag = magnitudeOf(scaled);
    QString text = QString::number(mag / scale);
    if (mag % scale != 0) {
        QString fraction = QString::number(mag % scale).rightJustified(places, u'0');
        while (fraction.endsWith(u'0')) fraction.chop(1);
        text += QLatin1Char('.') + fraction;
    }
    if (scaled < 0) text.prepend(QLatin1Char('-'));
    return text;
}

qint64 readNumber(const QString& text) {
    bool negative = false;
    QString digits;
    // Whatever follows the digits (a decimal fraction included) is cut off: truncation.
    if (!leadingDigits(text, &negative, &digits, nullptr)) return 0;
    return digitsToInt(digits, negative);
}

qint64 plainLeadingNumber(const QString& text, int places) {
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
    // The exponent moves the decimal point; its magnitude saturates far beyond the point where
    // the result is 0 or clamped, so no count of digits can overflow it.
    qint64 exponent = 0;
    if (i + 1 < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype j = i + 1;
        bool expNeg = false;
        if (text.at(j) == u'-' || text.at(j) == u'+') {
            expNeg = text.at(j) == u'-';
            ++j;
        }
        const qsizetype firstDigit = j;
        constexpr qint64 kSaturated = qint64(1) << 40;
        while (j < n && text.at(j) >= u'0' && text.at(j) <= u'9') {
            exponent = std::min(kSaturated, exponent * 10 + (text.at(j).unicode() - u'0'));
            ++j;
        }
        if (j == firstDigit) exponent = 0;  // "5e" and "5e-" are just 5
        if (expNeg) exponent = -exponent;
    }
    exponent += std::clamp(places, 0, 64);
    // Exact decimal shifting rather than a double: no rounding near the 64-bit limits, and a
    // value too small for a double is still just below 1.
    QString mantissa = intDigits + fracDigits;
    qint64 point = qint64(intDigits.size()) + exponent;
    qsizetype lead = 0;
    while (lead < mantissa.size() && mantissa.at(lead) == u'0') ++lead;
    mantissa.remove(0, lead);
    point -= lead;
    if (mantissa.isEmpty() || point <= 0) return 0;
    // Twenty digits without a leading zero exceed every 64-bit value; more changes nothing.
    const qsizetype whole = qsizetype(std::min<qint64>(point, 20));
    QString digits = mantissa.left(whole);
    digits += QString(whole - digits.size(), u'0');
    return digitsToInt(digits, negative);
}

}  // namespace Globals
