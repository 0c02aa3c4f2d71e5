/*
 * Registers the settings file type for the running program: on Windows through RegistryWin32, on
 * other Unix systems by building a desktop entry and MIME package with translated texts for
 * FreedesktopRegistration, unless the installation already carries them; elsewhere it returns
 * false. RegistrationAtStart decides when start-up should register, from whether a CMakeCache.txt
 * lies in the program's folder or above it and from an environment variable.
 */
#include "app/AssociateFileType.h"

#include "app/Translations.h"
#include "core/AppConfig.h"
#include "platform/ResourcesFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTranslator>

#ifdef Q_OS_WIN
#include "platform/RegistryWin32.h"
#endif

DesktopFileType ProgramDesktopFileType(const QString& executablePath, const QString& resourcesDir) {
    DesktopFileType type = SettingsDesktopFileType(executablePath, resourcesDir);
    // The first entry of the shipped list is skipped; each remaining language whose translation
    // loads from ":/i18n" adds one translated set of texts, and a language that fails to load is
    // left out while the others stay.
    for (const QString& language : Translations::shipped().mid(1)) {
        QTranslator translator;
        if (!translator.load(QStringLiteral("quillmere_") + language, QStringLiteral(":/i18n")))
            continue;
        type.translations << TranslateSettingsDesktopTexts(language, [&](const char* source) {
            return translator.translate(kDesktopTextContext, source);
        });
    }
    return type;
}

bool AssociateFileType() {
    const QString executable = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    const QString resources = ResourcesFolder::OfProgram();
#if defined(Q_OS_WIN)
    RegistryWin32 registry;
    return AssociateFileType(registry, executable, resources);
#elif defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    FreedesktopRegistration registration;
    const bool installed = CarriedByInstallation(
        QDir(QCoreApplication::applicationDirPath())
            .filePath(AppConfig::installedDataFromProgram()),
        AppConfig::desktopId(),
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
    // Called whether or not the installation carries the files, so the former registration is
    // dealt with in both cases; the flag is passed on.
    registration.removeFormerRegistration(installed);
    // Short-circuits: an installation that carries the entry returns true without Register being
    // called.
    return installed || registration.Register(ProgramDesktopFileType(executable, resources));
#else
    // A macOS bundle declares its document types in its Info.plist.
    return false;
#endif
}

bool InBuildTree(const QString& executableDir) {
    QDir dir(QFileInfo(executableDir).absoluteFilePath());
    // A do-while, so the starting folder itself is checked before climbing; cdUp returns false at
    // the root, which ends the search.
    do {
        if (QFileInfo(dir.filePath(QStringLiteral("CMakeCache.txt"))).isFile()) return true;
    } while (dir.cdUp());
    return false;
}

StartRegistration RegistrationAtStart(const QString& executableDir, const QByteArray& variable) {
    if (!InBuildTree(executableDir)) return StartRegistration::WhenMovedOrUpdated;
    // Trimmed, so "1" followed by a newline still counts; anything else, including an unset
    // variable, keeps a build out of the menu.
    return variable.trimmed() == "1" ? StartRegistration::EveryStart : StartRegistration::Never;
}

StartRegistration RegistrationAtStart() {
    return RegistrationAtStart(QCoreApplication::applicationDirPath(),
                               qgetenv(kRegisterBuildVariable));
}
