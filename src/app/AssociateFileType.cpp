#include "app/AssociateFileType.h"

#include "core/AppConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

bool InBuildTree(const QString& executableDir) {
    QDir dir(QFileInfo(executableDir).absoluteFilePath());
    do {
        if (QFileInfo(dir.filePath(QStringLiteral("CMakeCache.txt"))).isFile()) return true;
    } while (dir.cdUp());
    return false;
}

StartRegistration RegistrationAtStart(const QString& executableDir, const QByteArray& variable) {
    if (!InBuildTree(executableDir)) return StartRegistration::WhenMovedOrUpdated;
    return variable.trimmed() == "1" ? StartRegistration::EveryStart : StartRegistration::Never;
}

StartRegistration RegistrationAtStart() {
    return RegistrationAtStart(QCoreApplication::applicationDirPath(),
                               qgetenv(kRegisterBuildVariable));
}
