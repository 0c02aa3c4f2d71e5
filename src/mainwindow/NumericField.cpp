#include "mainwindow/NumericField.h"

#include "mainwindow/InputRules.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>

NumericField::NumericField(Kind kind, qint64 limit, QWidget* parent)
    : QLineEdit(parent), mKind(kind), mLimit(limit) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFrame(true);
    // Black on white while it can be edited; a disabled field keeps the style's greyed look.
    QPalette pal = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Base, Qt::white);
        pal.setColor(group, QPalette::Text, Qt::black);
    }
    setPalette(pal);
    // Composed input would bypass the key filter; a number field needs none.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
}

int NumericField::keyCode(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Backspace:
            return InputRules::Backspace;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return InputRules::Tab;
        case Qt::Key_Left:
            return InputRules::ArrowLeft;
        case Qt::Key_Right:
            return InputRules::ArrowRight;
        case Qt::Key_Up:
            return InputRules::ArrowUp;
        case Qt::Key_Down:
            return InputRules::ArrowDown;
        case Qt::Key_Delete:
            return InputRules::Delete;
        default:
            break;
    }
    const QString text = event.text();
    if (text.isEmpty()) return InputRules::NoCharacter;
    return text.at(0).unicode();
}

bool NumericField::keyAccepted(int code) const {
    if (mKind == Kind::Operand)
        return InputRules::operandKeyAccepted(text(), selectionStart(), selectedText().size(), code,
                                              mPlaces);
    return InputRules::countKeyAccepted(text(), selectionStart(), selectedText().size(), code,
                                        mLimit);
}

void NumericField::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteFromClipboard();
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool altGr = (mods & Qt::ControlModifier) && (mods & Qt::AltModifier);
    if ((mods & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)) && !altGr) {
        // Commands (undo, cut, copy, select all, word moves) type no character.
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!keyAccepted(keyCode(*event))) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool NumericField::pasteText(const QString& pasted) {
    if (isReadOnly() || !isEnabled()) return false;
    const QString insertText =
        mKind == Kind::Operand
            ? InputRules::operandPasteText(pasted, mPlaces, textWithoutSelection())
            : InputRules::countPasteText(pasted, text(), cursorPosition(), selectionStart(),
                                         selectedText().size(), mLimit);
    if (insertText.isEmpty()) {
        Q_EMIT refused();
        return false;
    }
    insert(insertText);
    return true;
}

QString NumericField::textWithoutSelection() const {
    QString rest = text();
    if (hasSelectedText()) rest.remove(selectionStart(), selectedText().size());
    return rest;
}

void NumericField::pasteFromClipboard() {
    pasteText(QApplication::clipboard()->text());
}

void NumericField::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::MenuBarFocusReason) {
        // The menu bar holds the focus only while it is used from the keyboard; the selection
        // stays, as it does for a pop-up, so that the Edit commands find it on return.
        QFocusEvent asPopup(QEvent::FocusOut, Qt::PopupFocusReason);
        QLineEdit::focusOutEvent(&asPopup);
        awaitFocusAfterMenuBar();
        return;
    }
    QLineEdit::focusOutEvent(event);
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    reportFocusLost();
}

void NumericField::focusInEvent(QFocusEvent* event) {
    disconnect(mAfterMenuBar);
    QLineEdit::focusInEvent(event);
}

void NumericField::reportFocusLost() {
    if (!window()->isVisible()) return;
    Q_EMIT focusLost();
}

// The menu bar usually hands the focus back. When the user goes on from it to another control
// of the window instead (a click elsewhere), that is the field being left.
void NumericField::awaitFocusAfterMenuBar() {
    disconnect(mAfterMenuBar);
    mAfterMenuBar =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (!now || now == this || now->window() != window()) return;
            if (qobject_cast<QMenuBar*>(now) || qobject_cast<QMenu*>(now)) return;
            disconnect(mAfterMenuBar);
            reportFocusLost();
        });
}

void NumericField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard Paste would insert unfiltered text.
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &NumericField::pasteFromClipboard);
    }
    menu->popup(event->globalPos());
}

void NumericField::mouseReleaseEvent(QMouseEvent* event) {
    // The selection paste of X11 desktops goes through the same rules.
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            setCursorPosition(cursorPositionAt(event->position().toPoint()));
            pasteText(QApplication::clipboard()->text(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
