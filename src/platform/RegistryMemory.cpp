/*
 * Keeps keys in a map from lower-case backslash paths to their values, so names compare without
 * letter case. Every public call first normalizes its path. A write creates each missing parent in
 * turn, and a refused or invalid path fails before anything is added.
 */
#include "platform/RegistryMemory.h"

namespace {
const QStringList kRoots{QStringLiteral("hkey_classes_root"), QStringLiteral("hkey_local_machine"),
                         QStringLiteral("hkey_current_user")};
}

// Lower case with single separators; empty when the path is not a valid key path.
QString RegistryMemory::normalized(const QString& keyPath) {
    const QStringList parts = keyPath.toLower().split(QLatin1Char('\\'));
    if (!kRoots.contains(parts.first())) return {};
    for (const QString& part : parts) {
        // An empty part, from a doubled, leading or trailing backslash, makes the whole path
        // invalid instead of being dropped.
        if (part.isEmpty()) return {};
    }
    return parts.join(QLatin1Char('\\'));
}

bool RegistryMemory::refused(const QString& normalizedPath) const {
    for (const QString& prefix : mRefused) {
        // Prefixes match whole names only: a refusal of "hkey_local_machine\soft" does not cover
        // "hkey_local_machine\software".
        if (normalizedPath == prefix || normalizedPath.startsWith(prefix + QLatin1Char('\\')))
            return true;
    }
    return false;
}

bool RegistryMemory::create(const QString& normalizedPath) {
    if (normalizedPath.isEmpty() || refused(normalizedPath)) return false;
    QString path;
    for (const QString& part : normalizedPath.split(QLatin1Char('\\'))) {
        // Builds each prefix in turn, so "hkey_current_user\a\b" adds "hkey_current_user", then
        // "...\a", then "...\a\b"; keys that exist keep their values.
        path = path.isEmpty() ? part : path + QLatin1Char('\\') + part;
        if (!mKeys.contains(path)) mKeys.insert(path, {});
    }
    return true;
}

bool RegistryMemory::createKey(const QString& keyPath) {
    return create(normalized(keyPath));
}

bool RegistryMemory::setString(const QString& keyPath, const QString& valueName,
                               const QString& data) {
    const QString key = normalized(keyPath);
    if (!create(key)) return false;
    // Value names are lowered too, and the default value is stored under the empty name.
    mKeys[key].insert(valueName.toLower(), data);
    ++mWrites;
    return true;
}

void RegistryMemory::refuse(const QString& keyPath) {
    const QString key = normalized(keyPath);
    // A path that does not normalize is kept as given, in lower case.
    mRefused << (key.isEmpty() ? keyPath.toLower() : key);
}

bool RegistryMemory::hasKey(const QString& keyPath) const {
    const QString key = normalized(keyPath);
    return !key.isEmpty() && mKeys.contains(key);
}

std::optional<QString> RegistryMemory::value(const QString& keyPath,
                                             const QString& valueName) const {
    const auto key = mKeys.constFind(normalized(keyPath));
    if (key == mKeys.cend()) return std::nullopt;
    const auto found = key->constFind(valueName.toLower());
    if (found == key->cend()) return std::nullopt;
    return *found;
}

QStringList RegistryMemory::valueNames(const QString& keyPath) const {
    // An unknown or invalid key gives an empty list.
    return mKeys.value(normalized(keyPath)).keys();
}

QStringList RegistryMemory::keys() const {
    return mKeys.keys();
}
