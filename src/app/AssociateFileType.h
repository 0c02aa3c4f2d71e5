#pragma once
#include "platform/FileAssociationKV.h"
#include "platform/FreedesktopRegistration.h"

// Registers the settings file type for the program file now running, the way its desktop
// expects: in the registry on Windows, as freedesktop.org files on other Unix systems. There, an
// installation whose desktop entry and MIME type the desktop already reads (a package,
// `cmake --install`) writes nothing for the user, and what earlier versions registered under the
// former name is removed. True when the registration is in place; callers at start-up ignore the
// result, a failure is silent.
// (Overloaded with the testable forms: wrap it in a lambda to store it in a std::function.)
bool AssociateFileType();

// The settings type's desktop entry and MIME package for a program, with the texts in every
// language the program ships, read from its translations.
DesktopFileType ProgramDesktopFileType(const QString& executablePath, const QString& resourcesDir);

// When start-up registers the program. An installed program registers whenever it starts from a
// new place or as a new version. A program in a build tree (a CMakeCache.txt in its folder or a
// folder above it) stays out of the user's menu, unless the environment variable named by
// kRegisterBuildVariable is "1": then it registers on every start.
enum class StartRegistration { WhenMovedOrUpdated, Never, EveryStart };
inline constexpr char kRegisterBuildVariable[] = "QUILLMERE_REGISTER_BUILD";
bool InBuildTree(const QString& executableDir);
StartRegistration RegistrationAtStart(const QString& executableDir, const QByteArray& variable);
// For the running program and its environment.
StartRegistration RegistrationAtStart();
