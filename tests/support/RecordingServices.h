#pragma once
#include "platform/widgets/WindowServices.h"

#include <QList>
#include <QUrl>

// Services that record instead of showing: every message (answered from a queue, else with
// its escape button), every beep and every opened address. File and print dialogs stay
// empty (cancelled) until a test sets them; the splash does not wait.
struct RecordingServices : WindowServices {
    RecordingServices() {
        present = [this](const UserMessage& m) {
            shown << m;
            return answers.isEmpty() ? m.escapeAnswer() : answers.takeFirst();
        };
        beep = [this] { ++beeps; };
        openUrl = [this](const QUrl& url) { opened << url; };
        minimumSplashMs = 0;
    }
    // The functions above refer to this object.
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    QList<UserMessage> shown;
    QList<int> answers;  // button indexes to answer with, in order
    int beeps = 0;
    QList<QUrl> opened;
};
