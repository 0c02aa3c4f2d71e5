#pragma once
#include "platform/SystemServices.h"

#include <QList>
#include <QCoreApplication>

// What a storage operation did, with the messages for the user in the order they belong.
// Storage shows nothing itself: the window or application that called it shows the messages.
struct StoreOutcome {
    bool ok = true;
    QList<UserMessage> messages;
    // Why a file could not be read, in the system's words, for callers without a window.
    QString reason;

    explicit operator bool() const { return ok; }

    static StoreOutcome failure(const UserMessage& message) { return {false, {message}, {}}; }
    // Takes the messages of a later step; whether this outcome succeeded stays as it is.
    void addMessages(const StoreOutcome& later) { messages += later.messages; }
};

// The two plain kinds of message that storage produces.
inline UserMessage PlainMessage(const QString& text) {
    UserMessage m;
    m.text = text;
    return m;
}

inline UserMessage WarningMessage(const QString& text) {
    UserMessage m;
    m.icon = UserMessage::Icon::Warning;
    m.title = QCoreApplication::translate("StoreOutcome", "Warning");
    m.text = text;
    return m;
}
