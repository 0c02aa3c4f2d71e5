/*
 * Redirects Qt's user-scope settings paths, once per run, to a temporary folder.
 */
#include "platform/widgets/DialogState.h"

#include <QSettings>
#include <QTemporaryDir>

namespace DialogState {

void KeepOutOfPreferencesFolder() {
    static QTemporaryDir folder;
    // This runs only on the first call; if the folder could not be made, the paths stay unchanged.
    static const bool redirected = [] {
        if (!folder.isValid()) return false;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        return true;
    }();
    Q_UNUSED(redirected);
}

}  // namespace DialogState
