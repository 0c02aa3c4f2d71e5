/*
 * Turns a UserMessage into a modal QMessageBox over the active window and returns the index of the
 * button chosen; installForApplication registers one static presenter and routes beep and URL
 * opening to Qt.
 */
#include "platform/widgets/MessageBoxPresenter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

int MessageBoxPresenter::show(const UserMessage& message) {
    QMessageBox box(QApplication::activeWindow());
    switch (message.icon) {
        case UserMessage::Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case UserMessage::Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case UserMessage::Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case UserMessage::Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case UserMessage::Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    box.setWindowTitle(message.title);
    box.setText(message.text);
    // Plain text, so markup in the message is shown literally.
    box.setTextFormat(Qt::PlainText);
    if (!message.informativeText.isEmpty()) box.setInformativeText(message.informativeText);
    QList<QPushButton*> buttons;
    for (int i = 0; i < message.buttons.size(); ++i) {
        // Only the first button accepts; every other one rejects.
        const auto role = i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
        buttons << box.addButton(message.buttons.at(i), role);
    }
    if (message.defaultButton >= 0 && message.defaultButton < buttons.size())
        box.setDefaultButton(buttons.at(message.defaultButton));
    // Without an explicit escape button the last one is used: with three buttons esc is 2, and
    // with none it is -1.
    const int esc = message.escapeButton >= 0 ? message.escapeButton : int(buttons.size()) - 1;
    if (esc >= 0 && esc < buttons.size()) box.setEscapeButton(buttons.at(esc));
    box.exec();
    const int chosen = int(buttons.indexOf(static_cast<QPushButton*>(box.clickedButton())));
    // When no listed button was clicked, the escape index is returned, which is -1 when there are
    // no buttons.
    return chosen >= 0 ? chosen : esc;
}

void MessageBoxPresenter::installForApplication() {
    static MessageBoxPresenter presenter;
    MessagePresenter::install(&presenter);
    SystemServices::setPlatformHandlers([] { QApplication::beep(); },
                                        [](const QUrl& url) { QDesktopServices::openUrl(url); });
}
