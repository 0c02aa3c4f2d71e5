#include "platform/RegistryWin32.h"

#ifdef Q_OS_WIN
#include <QLibrary>
#include <QStringList>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {
// Opens (creating when missing) the key named by a path that begins with a root name.
// Returns nullptr on any failure; a non-null handle must be closed with RegCloseKey.
HKEY openKey(const QString& keyPath) {
    const qsizetype split = keyPath.indexOf(QLatin1Char('\\'));
    const QString rootName = split < 0 ? keyPath : keyPath.left(split);
    const QString subkey = split < 0 ? QString() : keyPath.mid(split + 1);
    HKEY root = nullptr;
    if (rootName.compare(QLatin1String("HKEY_CLASSES_ROOT"), Qt::CaseInsensitive) == 0) {
        root = HKEY_CLASSES_ROOT;
    } else if (rootName.compare(QLatin1String("HKEY_LOCAL_MACHINE"), Qt::CaseInsensitive) == 0) {
        root = HKEY_LOCAL_MACHINE;
    } else if (rootName.compare(QLatin1String("HKEY_CURRENT_USER"), Qt::CaseInsensitive) == 0) {
        root = HKEY_CURRENT_USER;
    } else {
        return nullptr;
    }
    HKEY key = nullptr;
    // An empty subkey name opens a new handle to the root itself.
    const LONG rc = RegCreateKeyExW(root, reinterpret_cast<LPCWSTR>(subkey.utf16()), 0, nullptr,
                                    REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
    return rc == ERROR_SUCCESS ? key : nullptr;
}
}  // namespace

bool RegistryWin32::createKey(const QString& keyPath) {
    HKEY key = openKey(keyPath);
    if (!key) return false;
    RegCloseKey(key);
    return true;
}

bool RegistryWin32::setString(const QString& keyPath, const QString& valueName,
                              const QString& data) {
    HKEY key = openKey(keyPath);
    if (!key) return false;
    // REG_SZ data is counted in bytes and includes the terminating null.
    const DWORD bytes = DWORD((data.size() + 1) * sizeof(wchar_t));
    const LONG rc = RegSetValueExW(
        key, valueName.isEmpty() ? nullptr : reinterpret_cast<LPCWSTR>(valueName.utf16()), 0,
        REG_SZ, reinterpret_cast<const BYTE*>(data.utf16()), bytes);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

void RegistryWin32::notifyAssociationsChanged() {
    // Looked up at run time so the program does not depend on the shell library at load time.
    using ShChangeNotify = void(WINAPI*)(LONG, UINT, LPCVOID, LPCVOID);
    constexpr LONG kAssocChanged = 0x08000000;  // SHCNE_ASSOCCHANGED
    constexpr UINT kFlush = 0x1000;             // SHCNF_FLUSH
    const auto notify = reinterpret_cast<ShChangeNotify>(
        QLibrary::resolve(QStringLiteral("shell32"), "SHChangeNotify"));
    if (notify) notify(kAssocChanged, kFlush, nullptr, nullptr);
}
#endif
