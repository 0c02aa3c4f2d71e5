#include "store/FileReplace.h"

#include "platform/AtomicFile.h"
#include "store/ErrorUtilities.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace StoreFiles {

bool ReplaceFile(const QString& path, const QByteArray& bytes, int* errorCode, Access access) {
    AtomicFile::removeStaleTemporaries(path);
    AtomicFile file(path);
    file.setPrivate(access == Access::OwnerOnly);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) ok = file.write(bytes) == bytes.size();
    if (ok) ok = file.commit();
    if (!ok) {
        const int sysErr = file.systemError() != 0 ? file.systemError() : errno;
        const QFileDevice::FileError err =
            file.error() != QFileDevice::NoError ? file.error() : QFileDevice::WriteError;
        if (errorCode) *errorCode = ErrorUtilities::FileErrorCode(path, err, sysErr, true);
        file.cancelWriting();  // discards the temporary file; the old file stays as it was
        return false;
    }
    if (errorCode) *errorCode = 0;
    return true;
}

namespace {

bool Refuse(const QString& path, int* errorCode, QString* reason, QFileDevice::FileError error,
            int sysErr, const QString& text) {
    if (errorCode) *errorCode = ErrorUtilities::FileErrorCode(path, error, sysErr, false);
    if (reason) *reason = text;
    return false;
}

}  // namespace

bool ReadWholeFile(const QString& path, QByteArray* bytes, int* errorCode, QString* reason) {
    // A pipe would block the reader until someone writes to it, a device could stream without
    // end: only regular files are opened.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return Refuse(path, errorCode, reason, QFileDevice::OpenError, info.isDir() ? EISDIR : 0,
                      info.isDir() ? qt_error_string(EISDIR) : AtomicFile::notRegularText());
    QFile file;
    errno = 0;
#ifdef Q_OS_UNIX
    // Opened without blocking and checked again, in case the name changed since the look above.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int sysErr = errno;
        return Refuse(path, errorCode, reason, QFileDevice::OpenError, sysErr,
                      qt_error_string(sysErr));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Refuse(path, errorCode, reason, QFileDevice::OpenError, 0,
                      AtomicFile::notRegularText());
    }
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const int sysErr = errno;
        return Refuse(path, errorCode, reason, file.error(), sysErr, file.errorString());
    }
#endif
    // The size check spares reading a huge file; the bounded read also stops a file whose
    // size is not known in advance.
    QByteArray read;
    if (file.size() <= kMaxReadBytes) read = file.read(kMaxReadBytes + 1);
    if (file.size() > kMaxReadBytes || read.size() > kMaxReadBytes)
        return Refuse(path, errorCode, reason, QFileDevice::ReadError, EFBIG,
                      qt_error_string(EFBIG));
    if (file.error() != QFileDevice::NoError) {
        const int sysErr = errno;
        return Refuse(path, errorCode, reason, file.error(), sysErr, file.errorString());
    }
    *bytes = read;
    if (errorCode) *errorCode = 0;
    if (reason) reason->clear();
    return true;
}

}  // namespace StoreFiles
