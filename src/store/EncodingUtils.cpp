/*
 * Derives a key stream by rehashing an MD5 digest once per 16-byte block and XORs it over the
 * data, working on whole blocks and cutting back to the input length at the end.
 */
#include "store/EncodingUtils.h"

#include <QCryptographicHash>

namespace EncodingUtils {

QByteArray EncryptString(const QByteArray& data, const QString& key) {
    const qsizetype n = data.size();
    if (n == 0) return {};
    // Rounds up to whole blocks: 20 bytes give (20 + 15) / 16 = 2 blocks, padded with 12 zero
    // bytes that the final truncate removes.
    const qsizetype blocks = (n + 15) / 16;
    QByteArray buffer = data;
    buffer.append(QByteArray(blocks * 16 - n, '\0'));

    QByteArray k = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5);
    for (qsizetype b = 0; b < blocks; ++b) {
        k = QCryptographicHash::hash(k, QCryptographicHash::Md5);
        for (qsizetype i = 0; i < 16; ++i)
            buffer[b * 16 + i] = static_cast<char>(buffer[b * 16 + i] ^ k[i]);
    }
    buffer.truncate(n);
    return buffer;
}

}  // namespace EncodingUtils
