#pragma once
#include "platform/FileAssociationKV.h"
#include "platform/FreedesktopRegistration.h"

// Registers the settings file type for the program file now running, the way its desktop
// expects: in the registry on Windows, as freedesktop.org files on other Unix systems. True when
// the registration is in place; callers at start-up ignore the result, a failure is silent.
// (Overloaded with the testable forms: wrap it in a lambda to store it in a std::function.)
bool AssociateFileType();

// Start-up registers an installed program only. A program in a build tree (a CMakeCache.txt in
// its folder or a folder above it) is registered only when the environment variable named by
// kRegisterBuildVariable is "1", and then on every start.
inline constexpr char kRegisterBuildVariable[] = "QUILLMERE_REGISTER_BUILD";
bool InBuildTree(const QString& executableDir);
bool BuildRegistrationRequested(const QByteArray& variableValue);
// What the two say for the running program and its environment.
bool InBuildTree();
bool BuildRegistrationRequested();
