#include "ui/UpdatePresenter.h"

#include "net/UpdateChecker.h"
#include "platform/SystemServices.h"

namespace UpdatePresenter {

void Present(const UpdateOutcome& outcome, const SystemServices& services) {
    if (!outcome.show) return;
    const int chosen = services.show(outcome.message);
    if (outcome.kind == UpdateOutcome::Kind::NewerOnline && chosen == 1)
        services.open(outcome.visitUrl);
}

QMetaObject::Connection Attach(UpdateChecker& checker, const SystemServices& services,
                               QObject* context) {
    return QObject::connect(&checker, &UpdateChecker::finished, context,
                            [&services](const UpdateOutcome& o) { Present(o, services); });
}

}  // namespace UpdatePresenter
