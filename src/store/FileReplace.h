#pragma once
#include <QByteArray>
#include <QString>

namespace StoreFiles {

// The largest file that is read. Real preferences, page-setup and settings files hold a few
// kilobytes; anything beyond this is not one of them, and reading it whole would stall start-up.
inline constexpr qint64 kMaxReadBytes = 1024 * 1024;

// Who may read a written file.
enum class Access {
    Keep,       // a replaced file keeps its permissions; a new one gets 0666 less the umask
    OwnerOnly,  // 0600, also for a replaced file that allowed more (files that hold a secret)
};

// Writes `bytes` to a temporary file beside `path` and renames it over `path` (AtomicFile), so
// a failed write leaves an existing file untouched; only a regular file is replaced. Temporary
// files that an interrupted earlier write of `path` left behind are removed first. On failure
// returns false and sets `errorCode` to an ErrorUtilities code.
bool ReplaceFile(const QString& path, const QByteArray& bytes, int* errorCode = nullptr,
                 Access access = Access::Keep);

// Reads the whole file. Anything but a regular file (a folder, a pipe, a device) is refused
// without being opened for reading, and a file larger than kMaxReadBytes without being read.
// On failure returns false, sets `errorCode` like ReplaceFile and `reason` to the cause in the
// system's words ("Is a directory", "File too large", ...).
bool ReadWholeFile(const QString& path, QByteArray* bytes, int* errorCode = nullptr,
                   QString* reason = nullptr);

}  // namespace StoreFiles
