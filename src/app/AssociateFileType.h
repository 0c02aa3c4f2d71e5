#pragma once
#include "platform/FileAssociationKV.h"
#include "platform/FreedesktopRegistration.h"

// Registers the settings file type for the program file now running, the way its desktop
// expects: in the registry on Windows, as freedesktop.org files on other Unix systems. True when
// the registration is in place; callers at start-up ignore the result, a failure is silent.
// (Overloaded with the testable forms: wrap it in a lambda to store it in a std::function.)
bool AssociateFileType();
