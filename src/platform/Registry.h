#pragma once
#include <QString>

// Write access to a Windows-style registry. A key is named by its path: a root name
// ("HKEY_CLASSES_ROOT", "HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER") followed by subkey names,
// all separated by backslashes. A false result is a registry access error (missing rights, an
// unknown root, ...); whatever was written before it stays.
class Registry {
public:
    virtual ~Registry() = default;

    // Opens the key, creating it and any missing parents.
    [[nodiscard]] virtual bool createKey(const QString& keyPath) = 0;

    // Sets a string value of the key, creating the key when missing and replacing an existing
    // value. An empty name is the key's default value.
    [[nodiscard]] virtual bool setString(const QString& keyPath, const QString& valueName,
                                         const QString& data) = 0;

    // Tells the shell that file associations changed, so icons and open commands refresh.
    virtual void notifyAssociationsChanged() = 0;
};
