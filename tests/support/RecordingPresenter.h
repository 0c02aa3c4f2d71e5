#pragma once
#include "platform/SystemServices.h"

#include <QList>

// Captures every message instead of showing it, answering from a queue (default: the escape
// button). Installs itself for its lifetime.
class RecordingPresenter : public MessagePresenter {
public:
    RecordingPresenter() : mPrevious(MessagePresenter::instance()) {
        MessagePresenter::install(this);
    }
    ~RecordingPresenter() override { MessagePresenter::install(mPrevious); }

    int show(const UserMessage& message) override {
        shown << message;
        if (!answers.isEmpty()) return answers.takeFirst();
        return message.escapeButton >= 0 ? message.escapeButton : int(message.buttons.size()) - 1;
    }

    QList<UserMessage> shown;
    QList<int> answers;  // button indexes to answer with, in order

private:
    MessagePresenter* mPrevious;
};
