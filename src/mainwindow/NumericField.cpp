#include "mainwindow/NumericField.h"

#include "mainwindow/InputRules.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>

NumericField::NumericField(Kind kind, qint64 limit, QWidget* parent)
    : QLineEdit(parent), mKind(kind), mLimit(limit) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFrame(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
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
    if (mKind == Kind::Operand) return InputRules::isOperandKey(code);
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
            ? InputRules::operandPasteText(pasted)
            : InputRules::countPasteText(pasted, text(), cursorPosition(), selectionStart(),
                                         selectedText().size(), mLimit);
    if (insertText.isEmpty()) {
        Q_EMIT refused();
        return false;
    }
    insert(insertText);
    return true;
}

void NumericField::pasteFromClipboard() {
    pasteText(QApplication::clipboard()->text());
}

void NumericField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    if (!window()->isVisible()) return;
    Q_EMIT focusLost();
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
