#pragma once
#include <QtGlobal>

#ifdef Q_OS_WIN
#include "platform/Registry.h"

// The Windows registry of the running user, and the shell's change notification.
class RegistryWin32 : public Registry {
public:
    bool createKey(const QString& keyPath) override;
    bool setString(const QString& keyPath, const QString& valueName, const QString& data) override;
    void notifyAssociationsChanged() override;
};
#endif
