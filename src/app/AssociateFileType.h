#pragma once
#include "platform/FileAssociationKV.h"
#include "platform/FreedesktopRegistration.h"

// Registers the settings file type for the program file now running, the way its desktop
// expects: in the registry on Windows, as freedesktop.org files on other Unix systems. True when
// the registration is in place; callers at start-up ignore the result, a failure is silent.
// (Overloaded with the testable forms: wrap it in a lambda to store it in a std::function.)
bool AssociateFileType();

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
