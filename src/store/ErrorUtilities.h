#pragma once
#include <QFileDevice>
#include <QString>

// Error codes of file operations and their texts, as shown in the preferences warnings.
//
//   0    no error
//   100  the folder that should hold the file does not exist, or a part of its path is not a
//        folder (ENOENT while writing, ENOTDIR)
//   101  the file to read does not exist (ENOENT while reading)
//   102  access denied: permissions, a read-only file system, or the name is a folder
//        (EACCES, EPERM, EROFS, EISDIR, QFileDevice::PermissionsError)
//   103  out of memory (ENOMEM)
//   104  the file is in use or locked (EBUSY, ETXTBSY, EAGAIN)
//   105  the name is not valid (ENAMETOOLONG, EINVAL, EILSEQ)
//   106  the name is a pipe, device or socket, which is neither read nor replaced
//   any other failure reports the system error number when there is one, otherwise the
//   QFileDevice::FileError value.
namespace ErrorUtilities {

QString GetFileRefError(qint64 code);

// The code for a failed open, write or commit of `path`. `systemError` is errno as it stood
// right after the failing call (0 when unknown); the situation on disk is looked at first,
// since not every failure leaves a meaningful errno behind.
int FileErrorCode(const QString& path, QFileDevice::FileError error, int systemError, bool writing);

// "Error: " and the text of `code`, or the empty text for code 0.
QString ErrorLine(qint64 code);

}  // namespace ErrorUtilities
