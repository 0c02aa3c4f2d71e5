#pragma once
#include <QByteArray>
#include <QString>

namespace StoreFiles {

// Writes `bytes` to a temporary file beside `path` and renames it over `path`, so a failed
// write leaves an existing file untouched. On failure returns false and sets `errorCode` to an
// ErrorUtilities code.
bool ReplaceFile(const QString& path, const QByteArray& bytes, int* errorCode = nullptr);

// Reads the whole file. On failure returns false and sets `errorCode` like ReplaceFile.
bool ReadWholeFile(const QString& path, QByteArray* bytes, int* errorCode = nullptr);

}  // namespace StoreFiles
