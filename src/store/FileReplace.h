#pragma once
#include <QByteArray>
#include <QString>

namespace StoreFiles {

// The largest file that is read. Real preferences, page-setup and settings files hold a few
// kilobytes; anything beyond this is not one of them, and reading it whole would stall start-up.
inline constexpr qint64 kMaxReadBytes = 1024 * 1024;

// A temporary file of an interrupted write is left alone this long after its last change, in
// case it belongs to a write that is still going on.
inline constexpr qint64 kStaleTemporarySeconds = 60;

// Writes `bytes` to a temporary file beside `path` and renames it over `path`, so a failed
// write leaves an existing file untouched. Temporary files that an interrupted earlier write of
// `path` left behind are removed first. On failure returns false and sets `errorCode` to an
// ErrorUtilities code.
bool ReplaceFile(const QString& path, const QByteArray& bytes, int* errorCode = nullptr);

// Reads the whole file. A file larger than kMaxReadBytes is refused without reading it whole.
// On failure returns false and sets `errorCode` like ReplaceFile.
bool ReadWholeFile(const QString& path, QByteArray* bytes, int* errorCode = nullptr);

// Removes the stale temporary files of `path`: regular files in its folder named like the
// temporary file of the writer (the file name, a dot and six ASCII letters) that were last
// changed at least kStaleTemporarySeconds ago. Nothing else is touched.
void RemoveStaleTemporaries(const QString& path);

}  // namespace StoreFiles
