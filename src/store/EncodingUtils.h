#pragma once
#include <QByteArray>
#include <QString>

namespace EncodingUtils {
// XORs `data` with a key stream of chained MD5 digests of `key`: block i (16 bytes) is combined
// with MD5 applied i + 2 times to the UTF-8 key. Applying it twice with the same key gives the
// input back. This hides a text from casual reading only; it is not encryption in any real sense.
QByteArray EncryptString(const QByteArray& data, const QString& key);
}  // namespace EncodingUtils
