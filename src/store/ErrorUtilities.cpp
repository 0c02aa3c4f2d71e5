/*
 * Turns failed file operations into the small numeric codes of the preferences warnings, and those
 * codes into translated texts. FileErrorCode looks at the disk first (missing folder, a folder or
 * special file in place of the file, a missing file on read), then maps errno, and otherwise
 * passes errno or the Qt error value through. GetFileRefError names a code, and ErrorLine prefixes
 * that name for a warning line.
 */
#include "store/ErrorUtilities.h"

#include <QFileInfo>
#include <cerrno>
#include <QCoreApplication>

namespace ErrorUtilities {

QString GetFileRefError(qint64 code) {
    switch (code) {
        case 0:
            return QCoreApplication::translate("ErrorUtilities", "No Error");
        case 100:
            return QCoreApplication::translate("ErrorUtilities", "Destination does not exist");
        case 101:
            return QCoreApplication::translate("ErrorUtilities", "File not found");
        case 102:
            return QCoreApplication::translate("ErrorUtilities", "Access denied");
        case 103:
            return QCoreApplication::translate("ErrorUtilities", "Out of memory");
        case 104:
            return QCoreApplication::translate("ErrorUtilities", "File in use");
        case 105:
            return QCoreApplication::translate("ErrorUtilities", "Invalid name");
        case 106:
            return QCoreApplication::translate("ErrorUtilities", "Not a regular file");
        default:
            // Codes with no text of their own, such as an errno or QFileDevice value passed
            // through by FileErrorCode, show their number.
            return QCoreApplication::translate("ErrorUtilities", "FileRef Error %1").arg(code);
    }
}

int FileErrorCode(const QString& path, QFileDevice::FileError error, int systemError,
                  bool writing) {
    // Only when both say nothing failed; a Qt error with errno 0 still gets a code.
    if (error == QFileDevice::NoError && systemError == 0) return 0;

    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    // The folder comes first, so a missing folder gives 100 even when reading, before the
    // missing-file check could give 101.
    if (!folder.exists() || !folder.isDir()) return 100;
    if (file.isDir()) return 102;
    if (file.exists() && !file.isFile()) return 106;
    // A write may create the file, so its absence is only decisive when reading.
    if (!writing && !file.exists()) return 101;

    switch (systemError) {
        case ENOENT:
            return writing ? 100 : 101;
        case ENOTDIR:
            return 100;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return 102;
        case ENOMEM:
            return 103;
        case EBUSY:
        case ETXTBSY:
#if EAGAIN != EWOULDBLOCK
        case EWOULDBLOCK:
#endif
        case EAGAIN:
            return 104;
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
            return 105;
        default:
            break;
    }
    if (error == QFileDevice::PermissionsError) return 102;
    // Unmapped errno values are returned unchanged and shown by GetFileRefError's default text.
    if (systemError != 0) return systemError;
    return static_cast<int>(error);
}

QString ErrorLine(qint64 code) {
    if (code == 0) return {};
    return QCoreApplication::translate("ErrorUtilities", "Error: %1").arg(GetFileRefError(code));
}

}  // namespace ErrorUtilities
