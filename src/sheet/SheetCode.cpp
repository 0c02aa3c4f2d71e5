/*
 * Turns a run's code into the seeds of its sheets, and reads codes that were typed in. A fresh
 * code is drawn from the alphabet, and a typed one is put in standard form before it is used or
 * stored. seed() reads the code as a number and mixes it with the sheet, and with the child when
 * there is one.
 */
#include "sheet/SheetCode.h"

#include "core/Settings.h"
#include "platform/RandomSource.h"
#include <QCoreApplication>

namespace SheetCode {

namespace {

// splitmix64's finaliser: spreads neighbouring inputs (sheet 1, sheet 2) over the whole range,
// so that the seeds of one run share no pattern the generator could show.
quint64 mix(quint64 x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

}  // namespace

const QString& alphabet() {
    static const QString a = QStringLiteral("34679ACDEFHJKMNPRTWXY");
    return a;
}

QString draw(RandomSource* source) {
    RandomSource own;
    RandomSource& r = source ? *source : own;
    const QString& a = alphabet();
    QString code;
    for (int i = 0; i < kLength; ++i) code += a.at(qsizetype(r.InRange(0, a.size() - 1)));
    return code;
}

QString normalized(const QString& typed) {
    QString code;
    for (const QChar c : typed) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('-')) continue;
        const QChar upper = c.toUpper();
        // One character outside the alphabet, such as 'O', makes the whole text not a code; lower
        // case passes through toUpper().
        if (!alphabet().contains(upper)) return {};
        code += upper;
    }
    // The length is checked after separators are dropped: "x7k-9mp" gives "X7K9MP".
    return code.size() == kLength ? code : QString();
}

quint64 seed(const QString& code, qint64 sheet) {
    quint64 value = 0;
    for (const QChar c : code)
        value = value * quint64(alphabet().size()) + quint64(alphabet().indexOf(c) + 1);
    return mix(mix(value) ^ quint64(sheet));
}

quint64 seed(const QString& code, qint64 sheet, qint64 child) {
    const quint64 plain = seed(code, sheet);
    // Mixed again rather than added, so that child 2's sheet 1 is not child 1's sheet 2.
    return child == 0 ? plain : mix(plain ^ mix(quint64(child)));
}

bool setTyped(Settings& settings, const QString& typed, QString* message) {
    // Text of only spaces counts as empty too, and goes back to a fresh code for each run.
    if (typed.trimmed().isEmpty()) {
        settings.TypedSheetCode.clear();
        return true;
    }
    const QString code = normalized(typed);
    if (code.isEmpty()) {
        if (message)
            *message =
                QCoreApplication::translate("SheetCode", "A sheet code has %1 characters from %2.")
                    .arg(kLength)
                    .arg(alphabet());
        return false;
    }
    settings.TypedSheetCode = code;
    return true;
}

QString forRun(const Settings& settings, RandomSource* random) {
    // The stored text is normalised again, and a fresh code is drawn whenever it is not a code.
    const QString typed = normalized(settings.TypedSheetCode);
    return typed.isEmpty() ? draw(random) : typed;
}

}  // namespace SheetCode
