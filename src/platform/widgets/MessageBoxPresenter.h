#pragma once
#include "platform/SystemServices.h"

// Shows messages as real modal QMessageBox dialogs, and wires beep and open-address to Qt.
class MessageBoxPresenter : public MessagePresenter {
public:
    int show(const UserMessage& message) override;
    // Installs this presenter and the platform's beep and browser services.
    static void installForApplication();
};
