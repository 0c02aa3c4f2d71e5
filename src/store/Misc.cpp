#include "store/Misc.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>

namespace Misc {

bool FontAvailable(const QString& name) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        if (family.compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

}  // namespace Misc
