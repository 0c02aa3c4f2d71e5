#include "app/AssociateFileType.h"

#include "core/AppConfig.h"

#include <QCoreApplication>
#include <QDir>

#ifdef Q_OS_WIN
#include "platform/RegistryWin32.h"
#endif

bool AssociateFileType() {
    const QString executable = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    const QString resources =
        QDir(QCoreApplication::applicationDirPath()).filePath(AppConfig::resourcesFolderName());
#if defined(Q_OS_WIN)
    RegistryWin32 registry;
    return AssociateFileType(registry, executable, resources);
#elif defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    FreedesktopRegistration registration;
    return AssociateFileType(registration, executable, resources);
#else
    // A macOS bundle declares its document types in its Info.plist.
    return false;
#endif
}
