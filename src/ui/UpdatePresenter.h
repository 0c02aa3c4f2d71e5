#pragma once
#include <QMetaObject>

class QObject;
class UpdateChecker;
struct SystemServices;
struct UpdateOutcome;

// Shows what an update check found: the message of an outcome meant to be seen, and the web
// site when the user picks "Visit Website".
namespace UpdatePresenter {
void Present(const UpdateOutcome& outcome, const SystemServices& services);
// Presents every outcome the checker reports, for as long as context lives; services must
// live as long.
QMetaObject::Connection Attach(UpdateChecker& checker, const SystemServices& services,
                               QObject* context);
}  // namespace UpdatePresenter
