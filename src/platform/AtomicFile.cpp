/*
 * Writes a file safely by writing a randomly named temporary beside it and renaming that over the
 * target. open resolves the target, following a link, and checks it is a regular file or absent.
 * It then creates the temporary exclusively, with the final access. commit flushes and syncs,
 * checks the target again, and renames. Every failure path, and cancelWriting or the destructor,
 * removes the temporary and points fileName() back at the target. The static helpers recognise
 * temporaries by exact name form, so stale ones can be swept from a folder.
 */
#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cstdio>
#include <unistd.h>
#endif

namespace {

const QLatin1String kTail(".quillmere-");
const QLatin1String kEnd(".tmp");
constexpr qsizetype kRandomLength = 6;
constexpr qsizetype kLongestName = 255;  // bytes, the usual limit of a file name

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Accepts exactly kRandomLength ASCII letters or digits, the same set randomPart draws from.
bool isRandomPart(QStringView part) {
    if (part.size() != kRandomLength) return false;
    for (QChar c : part) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')))
            return false;
    }
    return true;
}

QString randomPart() {
    QString s;
    for (qsizetype i = 0; i < kRandomLength; ++i)
        s += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(int(sizeof kAlphabet - 1))]);
    return s;
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kEveryone = kOwnerOnly | QFileDevice::ReadGroup |
                                               QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteOther;
// The bits a file's mode carries; the "User" flags only repeat the owner's for the caller.
constexpr QFileDevice::Permissions kModeBits =
    kEveryone | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

}  // namespace

QString AtomicFile::notRegularText() {
    return QCoreApplication::translate("AtomicFile", "Not a regular file");
}

AtomicFile::AtomicFile(const QString& path) : mPath(path), mTarget(path) {}

AtomicFile::~AtomicFile() {
    cancelWriting();
}

QString AtomicFile::temporaryStem(const QString& fileName) {
    QString name = fileName;
    // Byte budget for the file name part, with one byte for the leading dot: 255 - 1 - 11 - 6 - 4
    // = 233 bytes. A longer name is cut until its UTF-8 form fits.
    const qsizetype room = kLongestName - 1 - kTail.size() - kRandomLength - kEnd.size();
    while (!name.isEmpty() && name.toUtf8().size() > room) {
        name.chop(1);
        // Drops a high surrogate left dangling by the cut, so a surrogate pair is never split.
        if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
    }
    return QLatin1Char('.') + name + kTail;
}

bool AtomicFile::isTemporaryOf(const QString& entryName, const QString& fileName) {
    const QString stem = temporaryStem(fileName);
    // The exact length check rejects names with anything extra between the stem, the random part
    // and ".tmp".
    return entryName.size() == stem.size() + kRandomLength + kEnd.size() &&
           entryName.startsWith(stem) && entryName.endsWith(kEnd) &&
           isRandomPart(QStringView(entryName).mid(stem.size(), kRandomLength));
}

namespace {

// Removes the regular files (not links) of `folder` that `stale` accepts by name and that were
// last changed at least AtomicFile::kStaleSeconds ago.
void removeOldFiles(const QDir& folder, const std::function<bool(const QString&)>& stale) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Without QDir::System, devices, pipes and sockets are not listed.
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        // The type is checked again per entry, since the listing flags alone decide what is
        // listed, not what is removed.
        if (!stale(entry.fileName()) || !entry.isFile() || entry.isSymLink()) continue;
        // A file changed in the future gives a negative age and is kept.
        if (entry.lastModified().toUTC().secsTo(now) < AtomicFile::kStaleSeconds) continue;
        QFile::remove(entry.absoluteFilePath());
    }
}

}  // namespace

void AtomicFile::removeStaleTemporaries(const QString& path) {
    const QFileInfo target(path);
    const QString name = target.fileName();
    // A path ending in a separator has no file name, so nothing is swept.
    if (name.isEmpty()) return;
    removeOldFiles(target.absoluteDir(),
                   [&](const QString& entry) { return isTemporaryOf(entry, name); });
}

void AtomicFile::removeStaleTemporaries(const QString& folder,
                                        const std::function<bool(const QString&)>& ours) {
    // The leading dot plus tail, random part and end: 1 + 11 + 6 + 4 = 22 characters. The name is
    // what lies between them.
    const qsizetype extra = 1 + kTail.size() + kRandomLength + kEnd.size();
    removeOldFiles(QDir(folder), [&](const QString& entry) {
        if (entry.size() <= extra || !entry.startsWith(QLatin1Char('.'))) return false;
        const QString name = entry.mid(1, entry.size() - extra);
        // ours sees the name as it stands in the stem, which is shortened for long file names.
        // isTemporaryOf then confirms the whole form.
        return ours(name) && isTemporaryOf(entry, name);
    });
}

bool AtomicFile::fail(int systemError, const QString& text) {
    mSystemError = systemError;
    setErrorString(text);
    return false;
}

bool AtomicFile::open(OpenMode mode) {
    // A second open while a write is pending is refused, so the pending temporary is never
    // orphaned.
    if (mOpened || isOpen()) return fail(EBUSY, qt_error_string(EBUSY));
    mSystemError = 0;
    unsetError();
    // Only plain writing is allowed: reading or appending would apply to the empty temporary, not
    // the target.
    if (!(mode & WriteOnly) || (mode & (ReadOnly | Append)))
        return fail(EINVAL, qt_error_string(EINVAL));

    // A link is followed to the file it names, so the link itself survives the rename.
    const QFileInfo given(mPath);
    mTarget = given.absoluteFilePath();
    if (given.isSymLink())
        mTarget = given.exists() ? given.canonicalFilePath() : given.symLinkTarget();
    const QFileInfo target(mTarget);
    const bool replacing = target.exists();
    if (replacing && target.isDir()) return fail(EISDIR, qt_error_string(EISDIR));
    if (replacing && !target.isFile()) return fail(0, notRegularText());

    // Owner-only access when private, otherwise the replaced file's mode bits including execute,
    // or 0666 for a new file.
    const QFileDevice::Permissions keep = mPrivate    ? kOwnerOnly
                                          : replacing ? target.permissions() & kModeBits
                                                      : kEveryone;
    const QDir folder = target.absoluteDir();
    const QString stem = temporaryStem(target.fileName());
    // Each attempt tries a fresh random name. NewOnly makes an existing name fail instead of being
    // opened.
    for (int attempt = 0; attempt < 100; ++attempt) {
        setFileName(folder.filePath(stem + randomPart() + kEnd));
        // Cleared so a clash can be told by errno alone after the failed open.
        errno = 0;
        // Created with at most the final access, so a secret is never readable on the way; the
        // umask narrows a new file as it would any other.
        if (QFile::open(mode | NewOnly, mPrivate ? kOwnerOnly : kEveryone)) {
            mOpened = true;
            // Restores the replaced file's mode, which the umask may have narrowed at creation.
            if (replacing && !mPrivate) setPermissions(keep);
            return true;
        }
        const int err = errno;
        // Only a name clash is retried. Any other failure with no file left behind ends the loop.
        if (err != EEXIST && !QFileInfo(fileName()).exists()) {
            const QString text = errorString();
            // fileName() points back at the target before failing, as on every failure path.
            setFileName(mTarget);
            return fail(err, text);
        }
    }
    setFileName(mTarget);
    return fail(EEXIST, qt_error_string(EEXIST));
}

bool AtomicFile::commit() {
    if (!mOpened) return fail(EBADF, qt_error_string(EBADF));
    errno = 0;
    // errno is reset so err reflects only flush and fsync.
    bool ok = flush();
#ifndef Q_OS_WIN
    // The data must be on the disk before the name points to it, or a crash could leave an
    // empty file where the old one was.
    if (ok && ::fsync(handle()) != 0 && errno != EINVAL) ok = false;
#endif
    int err = errno;
    QString text = ok ? QString() : (error() != NoError ? errorString() : qt_error_string(err));
    const QString temporary = fileName();
    close();
    // close can still fail while writing buffered data. That also cancels the commit.
    if (ok && error() != NoError) {
        ok = false;
        err = errno;
        text = errorString();
    }
    // Checked again: the target may have changed while the data was being written.
    const QFileInfo target(mTarget);
    if (ok && target.exists() && !target.isFile()) {
        ok = false;
        err = target.isDir() ? EISDIR : 0;
        text = target.isDir() ? qt_error_string(EISDIR) : notRegularText();
    }
    if (ok) {
#ifdef Q_OS_WIN
        ok = MoveFileExW(
            reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(temporary).utf16()),
            reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(mTarget).utf16()),
            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!ok) {
            err = int(GetLastError());
            text = qt_error_string(err);
        }
#else
        ok = ::rename(QFile::encodeName(temporary).constData(),
                      QFile::encodeName(mTarget).constData()) == 0;
        if (!ok) {
            err = errno;
            text = qt_error_string(err);
        }
#endif
    }
    mOpened = false;
    if (!ok) {
        // The temporary is removed, leaving the target untouched.
        QFile::remove(temporary);
        setFileName(mTarget);
        return fail(err, text);
    }
    setFileName(mTarget);
    return true;
}

void AtomicFile::cancelWriting() {
    // After commit or cancel mOpened is false, so the destructor's call does nothing.
    if (!mOpened) return;
    mOpened = false;
    const QString temporary = fileName();
    close();
    QFile::remove(temporary);
    setFileName(mTarget);
}
