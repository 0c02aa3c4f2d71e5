/*
 * Turns an update check's outcome into a message box and, when the user asks, a visit to the web
 * site.
 */
#include "ui/UpdatePresenter.h"

#include "net/UpdateChecker.h"
#include "platform/SystemServices.h"

namespace UpdatePresenter {

void Present(const UpdateOutcome& outcome) {
    if (!outcome.show) return;
    const int chosen = ShowUserMessage(outcome.message);
    // Only choice 1 on a NewerOnline outcome opens visitUrl; any other choice or kind just shows
    // the message.
    if (outcome.kind == UpdateOutcome::Kind::NewerOnline && chosen == 1)
        SystemServices::openUrl(outcome.visitUrl);
}

QMetaObject::Connection Attach(UpdateChecker& checker, QObject* context) {
    // With context as the receiver, Qt drops the connection when context is destroyed.
    return QObject::connect(&checker, &UpdateChecker::finished, context, &Present);
}

}  // namespace UpdatePresenter
