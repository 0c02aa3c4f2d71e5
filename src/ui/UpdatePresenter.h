#pragma once
#include <QMetaObject>

class QObject;
class UpdateChecker;
struct UpdateOutcome;

// Shows what an update check found: the message of an outcome meant to be seen, and the web
// site when the user picks "Visit Website".
namespace UpdatePresenter {
void Present(const UpdateOutcome& outcome);
// Presents every outcome the checker reports, for as long as context lives.
QMetaObject::Connection Attach(UpdateChecker& checker, QObject* context);
}  // namespace UpdatePresenter
