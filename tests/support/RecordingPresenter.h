#pragma once
#include "SystemServices.h"

#include <QList>

// Captures every message instead of showing it, answering from a queue (default: the escape
// button). Installs itself for its lifetime.
class RecordingPresenter : public MessagePresenter {
public:
    RecordingPresenter() : mPrevious(MessagePresenter::instance()) { MessagePresenter::install(this); }
    ~RecordingPresenter() override { MessagePresenter::install(mPrevious); }

    int show(const MessageSpec& spec) override {
        shown << spec;
        if (!answers.isEmpty()) return answers.takeFirst();
        return spec.escapeButton >= 0 ? spec.escapeButton : int(spec.buttons.size()) - 1;
    }

    QList<MessageSpec> shown;
    QList<int> answers;  // button indexes to answer with, in order

private:
    MessagePresenter* mPrevious;
};
