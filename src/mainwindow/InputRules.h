#pragma once
#include <QString>

// The rules of the eight numeric fields, free of widgets so they can be checked directly. The
// six range fields take decimal places (`places` 1 to 3) only when the sheets have them; with 0
// places every rule is the whole-number one.
namespace InputRules {

// Key codes of keys that type no character, as the filters see them.
enum KeyCode : int {
    NoCharacter = -1,  // Home, End, function keys and the like
    Backspace = 8,
    Tab = 9,
    ArrowLeft = 28,
    ArrowRight = 29,
    ArrowUp = 30,
    ArrowDown = 31,
    Delete = 127,
};

// The operand key set: the ten digits, the minus sign, Backspace, Tab, the four arrow keys
// and Delete.
bool isOperandKey(int code);

// A key that types the decimal point: the locale's decimal separator, and "." as well where it
// is not the locale's digit-group separator.
bool isDecimalPointKey(int code);

// Whether a key typed into a range field may go in: the operand key set, plus one decimal point
// when the field has places and none is left outside the selection.
bool operandKeyAccepted(const QString& text, qsizetype selectionStart, qsizetype selectionLength,
                        int code, int places);

// Whether a key typed into a count field (upper limit 9 or 99) may go in. The field's text,
// its selection and the typed code decide: control keys and characters beyond "~" pass, other
// non-digits are refused, and a digit passes when the text without the selection, with the
// digit appended, reads as 1 to limit.
bool countKeyAccepted(const QString& text, qsizetype selectionStart, qsizetype selectionLength,
                      int code, qint64 limit);

// The text a paste would insert into an operand field: the clipboard text without surrounding
// white space and without the locale's digit-group separators, so numbers copied from these
// fields paste back. Empty when the text holds anything else that could not be typed. With
// places, one decimal point may come along, provided `rest` (the field's text without the
// selection the paste replaces) holds none.
QString operandPasteText(const QString& clipboard, int places = 0, const QString& rest = {});

// The same for a count field: digits only, and the resulting field text must read as 1 to
// limit. `text`/selection describe the field before the paste.
QString countPasteText(const QString& clipboard, const QString& text, qsizetype cursor,
                       qsizetype selectionStart, qsizetype selectionLength, qint64 limit);

// The value a minimum or maximum field keeps when it loses the focus, and whether the
// correction warrants a beep.
struct Correction {
    qint64 value = 0;
    bool beep = false;
};
Correction correctMinimum(qint64 value, qint64 partnerMaximum);
Correction correctMaximum(qint64 value, qint64 partnerMinimum);
Correction correctCount(qint64 value);

}  // namespace InputRules
