#include "store/FileReplace.h"

#include "store/ErrorUtilities.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace StoreFiles {

namespace {

bool IsTemporarySuffix(QStringView suffix) {
    if (suffix.size() != 6) return false;
    for (QChar c : suffix) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))) return false;
    }
    return true;
}

}  // namespace

void RemoveStaleTemporaries(const QString& path) {
    const QFileInfo target(path);
    const QString prefix = target.fileName() + QLatin1Char('.');
    if (target.fileName().isEmpty()) return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QFileInfoList entries =
        target.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (!name.startsWith(prefix) || !IsTemporarySuffix(QStringView(name).mid(prefix.size())))
            continue;
        if (entry.lastModified().toUTC().secsTo(now) < kStaleTemporarySeconds) continue;
        QFile::remove(entry.absoluteFilePath());
    }
}

bool ReplaceFile(const QString& path, const QByteArray& bytes, int* errorCode) {
    RemoveStaleTemporaries(path);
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
    // The size check spares reading a huge file; the bounded read also stops a file whose
    // size is not known in advance.
    QByteArray read;
    if (file.size() <= kMaxReadBytes) read = file.read(kMaxReadBytes + 1);
    if (file.size() > kMaxReadBytes || read.size() > kMaxReadBytes) {
        if (errorCode)
            *errorCode = ErrorUtilities::FileErrorCode(path, QFileDevice::ReadError, EFBIG, false);
        return false;
    }
    *bytes = read;
    if (errorCode) *errorCode = 0;
    return true;
}

}  // namespace StoreFiles
