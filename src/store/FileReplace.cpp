#include "store/FileReplace.h"

#include "store/ErrorUtilities.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>

namespace StoreFiles {

bool ReplaceFile(const QString& path, const QByteArray& bytes, int* errorCode) {
    QSaveFile file(path);
    errno = 0;
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) ok = file.write(bytes) == bytes.size();
    // commit() does not notice a failure of the final flush of buffered data (a full disk would
    // go unreported and leave a cut-off file), so flush first and check.
    if (ok) ok = file.flush();
    if (ok) ok = file.commit();
    if (!ok) {
        const int sysErr = errno;
        const QFileDevice::FileError err =
            file.error() != QFileDevice::NoError ? file.error() : QFileDevice::WriteError;
        if (errorCode) *errorCode = ErrorUtilities::FileErrorCode(path, err, sysErr, true);
        file.cancelWriting();  // discards the temporary file; the old file stays as it was
        return false;
    }
    if (errorCode) *errorCode = 0;
    return true;
}

bool ReadWholeFile(const QString& path, QByteArray* bytes, int* errorCode) {
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int sysErr = errno;
        if (errorCode)
            *errorCode = ErrorUtilities::FileErrorCode(path, file.error(), sysErr, false);
        return false;
    }
    *bytes = file.readAll();
    if (errorCode) *errorCode = 0;
    return true;
}

}  // namespace StoreFiles
