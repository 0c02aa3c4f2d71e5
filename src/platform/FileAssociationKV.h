#pragma once
#include "core/Product.h"
#include "platform/Registry.h"

#include <QList>
#include <QString>
#include <QStringList>

// Registers a document type with the Windows shell: a ProgID ("Company.Product.Version") with
// its description, icon and verbs, and the extensions that point to it. Build one, fill it and
// call Register once.
class FileAssociationKV {
public:
    explicit FileAssociationKV(Registry& registry) : mRegistry(registry) {}

    QString CompanyName() const { return mCompanyName; }
    void setCompanyName(const QString& name) { mCompanyName = name; }
    QString ProductName() const { return mProductName; }
    void setProductName(const QString& name) { mProductName = name; }
    QString FriendlyName() const { return mFriendlyName; }
    void setFriendlyName(const QString& name) { mFriendlyName = name; }
    qint64 Version() const { return mVersion; }
    void setVersion(qint64 version) { mVersion = version; }
    QString IconPath() const { return mDefaultIcon; }  // empty: no icon
    void setIconPath(const QString& path) { mDefaultIcon = path; }
    QString RegistryKey() const { return mRegistryKey; }
    void setRegistryKey(const QString& key) { mRegistryKey = key; }

    QString ProgID() const;

    // The perceived type and MIME type may be empty; the extensions may come without the dot.
    void AddExtension(const QString& name, const QString& longName, const QString& perceivedType,
                      const QString& mimeType);
    void AddVerb(const QString& verb, const QString& commandLine);

    // Writes everything under RegistryKey and notifies the shell. False when a required part
    // is missing (nothing is written then) or the registry refused a write (what was written
    // before stays).
    bool Register();

    bool RegisterProgID();
    bool RegisterExtension(const QString& name, const QString& longName,
                           const QString& perceivedType, const QString& mimeType);

private:
    struct ExtensionRecord {
        QString name;
        QString longName;
        QString perceivedType;
        QString mimeType;
    };

    QString keyPath(const QString& subkey) const;
    bool registerExtensionKey(const QString& extension, const QString& perceivedType,
                              const QString& mimeType);

    Registry& mRegistry;
    QStringList mVerbs;
    QStringList mVerbCommands;
    QString mCompanyName;
    QString mProductName;
    qint64 mVersion = 0;
    QString mFriendlyName;
    QString mDefaultIcon;
    QList<ExtensionRecord> mExt;
    QString mRegistryKey = QStringLiteral("HKEY_CLASSES_ROOT");
};

// This program's settings file type, as the desktop is told about it.
namespace SettingsFileType {
inline QString extension() {
    return Product::settingsExtension();
}
inline QString companyName() {
    return Product::companyName();
}
inline QString productName() {
    return Product::name();
}
inline QString friendlyName() {
    return Product::settingsTypeName();
}
inline constexpr qint64 version = 1;
inline QString iconFileName() {
    return QStringLiteral("DocIcon0.ico");
}
// The registry roots tried in turn: machine-wide first, the user's own classes last.
QStringList registryRoots();
}  // namespace SettingsFileType

// Registers the settings file type so that it opens executablePath, with the document icon
// from resourcesDir when that folder holds one. Tries each root of
// SettingsFileType::registryRoots() until one accepts; true when one did.
bool AssociateFileType(Registry& registry, const QString& executablePath,
                       const QString& resourcesDir);
