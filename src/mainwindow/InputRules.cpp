/*
 * Decides which keystrokes and pasted texts the operand and count fields accept, and how paired
 * minimum and maximum values are corrected. Each check judges the text as it would stand once the
 * current selection is removed.
 */
#include "mainwindow/InputRules.h"

#include "platform/Globals.h"

#include <QLocale>
#include <algorithm>

namespace InputRules {

// Accepts the digits, the minus sign and the listed editing keys regardless of the text already in
// the field.
bool isOperandKey(int code) {
    if (code >= '0' && code <= '9') return true;
    switch (code) {
        case '-':
        case Backspace:
        case Tab:
        case ArrowLeft:
        case ArrowRight:
        case ArrowUp:
        case ArrowDown:
        case Delete:
            return true;
        default:
            return false;
    }
}

bool isDecimalPointKey(int code) {
    // Builds the default locale on each call, so a change of the default locale applies to the
    // next keystroke.
    const QLocale loc;
    const QString point = loc.decimalPoint();
    if (point.size() == 1 && code == point.at(0).unicode()) return true;
    // A '.' also counts as a decimal point where the locale uses another character, unless '.' is
    // that locale's group separator; with a comma point and dot grouping, '.' is refused.
    return code == '.' && loc.groupSeparator() != QStringLiteral(".");
}

static bool holdsDecimalPoint(const QString& text) {
    for (QChar c : text)
        if (isDecimalPointKey(c.unicode())) return true;
    return false;
}

static QString withoutSelection(const QString& text, qsizetype start, qsizetype length) {
    // A negative start or a zero length means nothing is selected, and the text is returned
    // unchanged.
    if (start < 0 || length <= 0) return text;
    QString rest = text;
    rest.remove(start, length);
    return rest;
}

bool operandKeyAccepted(const QString& text, qsizetype selectionStart, qsizetype selectionLength,
                        int code, int places) {
    if (isOperandKey(code)) return true;
    // A decimal point needs places above 0 and no point left in the text once the selection is
    // removed, so typing over a selected point is allowed.
    return places > 0 && isDecimalPointKey(code) &&
           !holdsDecimalPoint(withoutSelection(text, selectionStart, selectionLength));
}

bool countKeyAccepted(const QString& text, qsizetype selectionStart, qsizetype selectionLength,
                      int code, qint64 limit) {
    // Codes outside printable ASCII, such as editing keys, pass unchecked.
    if (code < ' ' || code > '~') return true;
    if (code < '0' || code > '9') return false;
    // The digit is probed at the end of the remaining text: with "9" in the field and a limit of
    // 99, typing 9 probes "99" and is accepted, and a further 9 probes "999" and is refused.
    const QString probe = withoutSelection(text, selectionStart, selectionLength) + QChar(code);
    const qint64 v = Globals::plainLeadingNumber(probe);
    // Zero and anything above the limit are refused.
    return v >= 1 && v <= limit;
}

QString operandPasteText(const QString& clipboard, int places, const QString& rest) {
    QString t = clipboard.trimmed();
    const QString group = QLocale().groupSeparator();
    // Group separators are stripped, so "1,234" pastes as "1234" in a locale that groups with
    // commas.
    if (!group.isEmpty()) t.remove(group);
    if (t.isEmpty()) return {};
    // A point already present in the rest of the field uses up the one point allowed.
    bool point = places > 0 && holdsDecimalPoint(rest);
    for (QChar c : t) {
        if (isOperandKey(c.unicode())) continue;
        if (places > 0 && !point && isDecimalPointKey(c.unicode())) {
            point = true;
            continue;
        }
        // Any other character rejects the whole paste, signalled by an empty result.
        return {};
    }
    return t;
}

QString countPasteText(const QString& clipboard, const QString& text, qsizetype cursor,
                       qsizetype selectionStart, qsizetype selectionLength, qint64 limit) {
    const QString t = clipboard.trimmed();
    if (t.isEmpty()) return {};
    for (QChar c : t)
        if (c < u'0' || c > u'9') return {};
    QString result = text;
    qsizetype at = cursor;
    // A selection is replaced, with the insertion made at its start; otherwise the cursor, clamped
    // into the text, is used.
    if (selectionStart >= 0 && selectionLength > 0) {
        result.remove(selectionStart, selectionLength);
        at = selectionStart;
    }
    result.insert(std::clamp<qsizetype>(at, 0, result.size()), t);
    const qint64 v = Globals::plainLeadingNumber(result);
    // Only the clipboard digits are returned for insertion, not the combined text used for the
    // check.
    return v >= 1 && v <= limit ? t : QString();
}

Correction correctMinimum(qint64 value, qint64 partnerMaximum) {
    // Pulls a minimum down to its partner maximum and flags the change: a minimum of 50 with a
    // maximum of 30 gives 30, changed.
    return {std::min(value, partnerMaximum), partnerMaximum < value};
}

Correction correctMaximum(qint64 value, qint64 partnerMinimum) {
    // Raises a maximum to its partner minimum: a maximum of 10 with a minimum of 20 gives 20,
    // changed.
    return {std::max(value, partnerMinimum), value < partnerMinimum};
}

Correction correctCount(qint64 value) {
    // A count below 1 becomes 1 and is flagged as changed; 0 gives 1, changed.
    return {std::max<qint64>(1, value), value < 1};
}

}  // namespace InputRules
