#pragma once
#include <QLineEdit>

// A text field of the main window that holds a number: right-aligned, black on white (greyed
// when disabled), with the key filter of its kind. Pasted text follows the same rules as typed
// keys, as a whole: it goes in when it could have been typed (digit-group separators allowed in
// operand fields), and is refused otherwise (the window beeps). Dropping text is not offered.
class NumericField : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind { Operand, Count };

    NumericField(Kind kind, qint64 limit, QWidget* parent = nullptr);

    Kind kind() const { return mKind; }
    qint64 limit() const { return mLimit; }
    // Decimal places an operand field takes (0 to 3); 0 keeps it to whole numbers.
    int places() const { return mPlaces; }
    void setPlaces(int places) { mPlaces = places; }

    // The code the key filters see for a key event (a character, a control code, or
    // InputRules::NoCharacter).
    static int keyCode(const QKeyEvent& event);

    // Inserts text as a paste at the caret, replacing the selection, when the rules allow it;
    // signals refused() and changes nothing otherwise. Returns whether it went in.
    bool pasteText(const QString& text);
    void pasteFromClipboard();

Q_SIGNALS:
    // The user moved the keyboard focus to another control of the window (not to a pop-up or the
    // menu bar, not a switch to another window).
    void focusLost();
    // Pasted text was refused.
    void refused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool keyAccepted(int code) const;
    QString textWithoutSelection() const;
    void reportFocusLost();
    void awaitFocusAfterMenuBar();

    Kind mKind;
    qint64 mLimit;
    int mPlaces = 0;
    QMetaObject::Connection mAfterMenuBar;
};
