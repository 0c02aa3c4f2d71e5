/*
 * Registers a file type in a registry under one root: a program identifier made from company,
 * product and version, with a friendly name, optional icon and shell verbs, plus extension keys
 * that point back to it. AssociateFileType fills a FileAssociationKV and calls Register once per
 * root, in order, until one succeeds. Register checks the required fields, writes the program
 * identifier, then each extension, and announces changed associations only after every write
 * succeeds. Each step stops at the first failed write and leaves earlier keys in place.
 */
#include "platform/FileAssociationKV.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

// For example, company "A", product "B" and version 3 give "A.B.3".
QString FileAssociationKV::ProgID() const {
    return mCompanyName + QLatin1Char('.') + mProductName + QLatin1Char('.') +
           QString::number(mVersion);
}

void FileAssociationKV::AddExtension(const QString& name, const QString& longName,
                                     const QString& perceivedType, const QString& mimeType) {
    mExt.append({name, longName, perceivedType, mimeType});
}

// The verb and its command share one index in two parallel lists, which RegisterProgID reads in
// pairs.
void FileAssociationKV::AddVerb(const QString& verb, const QString& commandLine) {
    mVerbs << verb;
    mVerbCommands << commandLine;
}

// Trailing backslashes are stripped so a join never doubles the separator; an empty subkey gives
// the root itself.
QString FileAssociationKV::keyPath(const QString& subkey) const {
    QString root = mRegistryKey;
    while (root.endsWith(QLatin1Char('\\'))) root.chop(1);
    return subkey.isEmpty() ? root : root + QLatin1Char('\\') + subkey;
}

bool FileAssociationKV::Register() {
    // A version of 0 counts as unset; any missing field fails before anything is written.
    if (mCompanyName.isEmpty() || mProductName.isEmpty() || mVersion == 0 || mExt.isEmpty() ||
        mVerbs.isEmpty() || mFriendlyName.isEmpty()) {
        return false;
    }
    if (!RegisterProgID()) return false;
    for (const ExtensionRecord& ext : std::as_const(mExt)) {
        if (!RegisterExtension(ext.name, ext.longName, ext.perceivedType, ext.mimeType))
            return false;
    }
    mRegistry.notifyAssociationsChanged();
    return true;
}

bool FileAssociationKV::RegisterProgID() {
    const QString progId = ProgID();
    const QString progKey = keyPath(progId);
    // The root is created before any value is set beneath it.
    if (!mRegistry.createKey(keyPath({}))) return false;
    if (!mRegistry.setString(progKey, {}, mFriendlyName)) return false;
    // CurVer holds the identifier itself as its default value.
    if (!mRegistry.setString(progKey + QStringLiteral("\\CurVer"), {}, progId)) return false;
    if (!mDefaultIcon.isEmpty() &&
        !mRegistry.setString(progKey + QStringLiteral("\\DefaultIcon"), {}, mDefaultIcon)) {
        return false;
    }
    const QString shellKey = progKey + QStringLiteral("\\shell");
    if (!mRegistry.createKey(shellKey)) return false;
    // Both lists grow together in AddVerb, so i is valid in each.
    for (qsizetype i = 0; i < mVerbs.size(); ++i) {
        const QString verbKey = shellKey + QLatin1Char('\\') + mVerbs.at(i);
        if (!mRegistry.createKey(verbKey)) return false;
        if (!mRegistry.setString(verbKey + QStringLiteral("\\command"), {}, mVerbCommands.at(i)))
            return false;
    }
    return true;
}

bool FileAssociationKV::registerExtensionKey(const QString& extension, const QString& perceivedType,
                                             const QString& mimeType) {
    // A missing leading dot is added, so "txt" and ".txt" name the same key.
    const QString key =
        keyPath(extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension);
    // The key's default value links the extension to the program identifier.
    if (!mRegistry.setString(key, {}, ProgID())) return false;
    if (!perceivedType.isEmpty() &&
        !mRegistry.setString(key, QStringLiteral("PerceivedType"), perceivedType)) {
        return false;
    }
    if (!mimeType.isEmpty() && !mRegistry.setString(key, QStringLiteral("ContentType"), mimeType))
        return false;
    return true;
}

bool FileAssociationKV::RegisterExtension(const QString& name, const QString& longName,
                                          const QString& perceivedType, const QString& mimeType) {
    if (!mRegistry.createKey(keyPath({}))) return false;
    // The long name is written only if the short one succeeded; when both are equal, as in
    // AssociateFileType, the same key is written twice with the same values.
    return registerExtensionKey(name, perceivedType, mimeType) &&
           registerExtensionKey(longName, perceivedType, mimeType);
}

QStringList SettingsFileType::registryRoots() {
    // Order matters: the machine-wide roots come before the user's own classes.
    return {QStringLiteral("HKEY_CLASSES_ROOT"),
            QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Classes"),
            QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes")};
}

bool AssociateFileType(Registry& registry, const QString& executablePath,
                       const QString& resourcesDir) {
    FileAssociationKV association(registry);
    association.AddExtension(SettingsFileType::extension(), SettingsFileType::extension(), {}, {});
    association.AddVerb(
        QStringLiteral("open"),
        QLatin1Char('"') + QDir::toNativeSeparators(executablePath) + QStringLiteral("\" \"%1\""));
    association.setCompanyName(SettingsFileType::companyName());
    association.setProductName(SettingsFileType::productName());
    association.setFriendlyName(SettingsFileType::friendlyName());
    association.setVersion(SettingsFileType::version);
    const QFileInfo icon(QDir(resourcesDir).filePath(SettingsFileType::iconFileName()));
    // Without an icon file the path stays empty and RegisterProgID writes no DefaultIcon key.
    if (!resourcesDir.isEmpty() && icon.isFile()) {
        association.setIconPath(QDir::toNativeSeparators(icon.absoluteFilePath()));
    }
    // Machine-wide roots need administrator rights; the user's own classes are the last resort,
    // and a failure there is silent.
    for (const QString& root : SettingsFileType::registryRoots()) {
        association.setRegistryKey(root);
        // The first root that succeeds ends the loop, so later roots are left untouched.
        if (association.Register()) return true;
    }
    return false;
}
