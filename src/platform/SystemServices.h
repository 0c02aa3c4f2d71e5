#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <QCoreApplication>

// A modal message: icon, title, text, explanation and buttons by caption.
struct UserMessage {
    enum class Icon { None, Information, Warning, Question, Critical };
    Icon icon = Icon::None;
    QString title;
    QString text;
    QString informativeText;
    QStringList buttons{QCoreApplication::translate("UserMessage", "OK")};
    int defaultButton = 0;
    int escapeButton = -1;  // -1: the last button

    // The button that answers when nobody can: the escape button.
    int escapeAnswer() const {
        return escapeButton >= 0 ? escapeButton : static_cast<int>(buttons.size()) - 1;
    }
};

// What the program asks of the desktop without a window of its own: messages, the beep,
// opening an address, and how long the splash stays. The dialogs that need a parent window or
// a printer are added by WindowServices (platform/widgets). The application owns one, filled
// with the real services, and hands it to the windows; tests hand them one that records. A
// service left empty does nothing (a message then answers with its escape button).
struct SystemServices {
    // Shows the message modally; returns the index of the chosen button.
    std::function<int(const UserMessage&)> present;
    std::function<void()> beep;
    std::function<void(const QUrl&)> openUrl;
    // How long the splash stays at least, counted from the start of the open event.
    int minimumSplashMs = 2000;

    int show(const UserMessage& message) const;
    int showMessage(const QString& text) const;  // plain, OK only, no title
    int showWarning(const QString& text) const;  // title "Warning", OK only
    void Beep() const;
    void open(const QUrl& url) const;
};
