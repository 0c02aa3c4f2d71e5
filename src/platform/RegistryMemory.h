#pragma once
#include "platform/Registry.h"

#include <QMap>
#include <QStringList>
#include <optional>

// A registry held in memory. Key and value names compare without regard to letter case, as in
// the real one. It can be told to refuse everything under a path, the way a machine-wide root
// refuses a user without administrator rights.
class RegistryMemory : public Registry {
public:
    bool createKey(const QString& keyPath) override;
    bool setString(const QString& keyPath, const QString& valueName, const QString& data) override;
    void notifyAssociationsChanged() override { ++mNotifications; }

    // Every access to this key or a key below it fails from now on.
    void refuse(const QString& keyPath);

    bool hasKey(const QString& keyPath) const;
    std::optional<QString> value(const QString& keyPath, const QString& valueName = {}) const;
    QStringList valueNames(const QString& keyPath) const;  // lower case, sorted
    QStringList keys() const;                              // every key, lower case, sorted
    int notifications() const { return mNotifications; }
    int writes() const { return mWrites; }  // successful setString calls

private:
    static QString normalized(const QString& keyPath);
    bool refused(const QString& normalizedPath) const;
    bool create(const QString& normalizedPath);

    QMap<QString, QMap<QString, QString>> mKeys;  // normalized key path → value name → data
    QStringList mRefused;
    int mNotifications = 0;
    int mWrites = 0;
};
