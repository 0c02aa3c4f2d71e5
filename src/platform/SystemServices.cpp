/*
 * Routes each convenience call through the optional service functions, and does nothing when one
 * is unset.
 */
#include "platform/SystemServices.h"

int SystemServices::show(const UserMessage& message) const {
    // Without a presenter the escape answer is returned: an escape index of -1 means the last
    // button, so the default lone OK gives 0.
    return present ? present(message) : message.escapeAnswer();
}

int SystemServices::showMessage(const QString& text) const {
    UserMessage m;
    m.text = text;
    return show(m);
}

int SystemServices::showWarning(const QString& text) const {
    UserMessage m;
    m.icon = UserMessage::Icon::Warning;
    m.title = QStringLiteral("Warning");
    m.text = text;
    return show(m);
}

void SystemServices::Beep() const {
    if (beep) beep();
}

void SystemServices::open(const QUrl& url) const {
    if (openUrl) openUrl(url);
}
