/*
 * Writes an export file under a random temporary name beside its destination and renames it over
 * the destination only once the whole file is on disk. A Staged resolves its destination once,
 * when it is built, and the calls must come in order: open() creates the temporary file, the
 * caller writes through device(), finish() flushes, syncs and closes, and commit() renames. Any
 * failing step and the destructor call discard(), so a file that is never committed leaves no
 * temporary behind. Refusal() is checked both before the temporary is created and again just
 * before the rename.
 */
#include "sheet/OutputFile.h"

#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace OutputFile {

namespace {

// AtomicFile::temporaryStem, six letters or digits, ".tmp".
const QLatin1String kTemporaryEnd(".tmp");
// Each letter is drawn from 62 characters, so a name has 62^6 possibilities.
constexpr int kRandomLetters = 6;

}  // namespace

QString Resolved(const QString& path) {
    QString resolved = QFileInfo(path).absoluteFilePath();
    // A bounded walk: a loop of links ends as the system would, with the write failing.
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(resolved);
        if (!info.isSymLink()) break;
        resolved = info.symLinkTarget();
    }
    return resolved;
}

QString Refusal(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    // stat follows links; a failure, as when nothing exists at the path, counts as no obstacle.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return QCoreApplication::translate("OutputFile", "it is a folder");
    if (S_ISCHR(st.st_mode))
        return QCoreApplication::translate("OutputFile", "it is a device, not a regular file");
    if (S_ISBLK(st.st_mode))
        return QCoreApplication::translate("OutputFile", "it is a device, not a regular file");
    if (S_ISFIFO(st.st_mode))
        return QCoreApplication::translate("OutputFile", "it is a pipe, not a regular file");
    return QCoreApplication::translate("OutputFile", "it is not a regular file");
#else
    const QFileInfo info(path);
    if (!info.exists() || info.isFile()) return {};
    if (info.isDir()) return QCoreApplication::translate("OutputFile", "it is a folder");
    return QCoreApplication::translate("OutputFile", "it is not a regular file");
#endif
}

QString SystemReason(int errorNumber) {
    return qt_error_string(errorNumber);
}

QString TemporaryPath(const QString& path) {
    static const QLatin1String letters(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString random;
    for (int i = 0; i < kRandomLetters; ++i)
        random += letters[QRandomGenerator::global()->bounded(int(letters.size()))];
    const QFileInfo info(path);
    return info.dir().filePath(AtomicFile::temporaryStem(info.fileName()) + random + kTemporaryEnd);
}

// Loops until the whole buffer is taken, so a short write never returns a partial count; the first
// write that takes nothing makes the whole call fail with -1.
qint64 Staged::File::writeData(const char* data, qint64 length) {
    qint64 done = 0;
    while (done < length) {
        const qint64 n = QFile::writeData(data + done, length - done);
        if (n <= 0) return -1;  // the error and its reason are set
        done += n;
    }
    return done;
}

Staged::Staged(const QString& path) : mPath(Resolved(path)) {}

Staged::~Staged() {
    discard();
}

QString Staged::reason() const {
    return mFile.errorString();
}

bool Staged::open(QString* error) {
    discard();
    mCommitted = false;
    // Checked before the temporary exists, so a refusal leaves nothing to remove.
    if (const QString refused = Refusal(mPath); !refused.isEmpty()) {
        if (error) *error = refused;
        return false;
    }
    const QFileInfo existing(mPath);
    // A few tries: another writer may hold the name drawn.
    for (int attempt = 0; attempt < 5; ++attempt) {
        mFile.setFileName(TemporaryPath(mPath));
        // Cleared so the check below sees only this open's error; only a taken name (EEXIST) is
        // worth another draw, any other error stops at once.
        errno = 0;
        if (mFile.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            // The replacement keeps the old file's permissions, as the user set them.
            if (existing.isFile()) mFile.setPermissions(existing.permissions());
            return true;
        }
        if (errno != EEXIST) break;
    }
    if (error) *error = reason();
    // With no name, finish() and commit() refuse, and discard() has nothing to remove.
    mFile.setFileName(QString());
    return false;
}

bool Staged::finish(QString* error) {
    if (!mFile.isOpen()) {
        // A reason already given, such as the one from open(), is kept.
        if (error && error->isEmpty()) *error = reason();
        return false;
    }
    // An earlier failed write leaves its error set, so it fails the finish even if the flush
    // succeeds.
    bool ok = mFile.error() == QFileDevice::NoError && mFile.flush();
    QString why = ok ? QString() : reason();
#ifdef Q_OS_UNIX
    // The data reaches the disk before the rename can make it the destination.
    if (ok && ::fsync(mFile.handle()) != 0) {
        ok = false;
        why = SystemReason(errno);
    }
#endif
    mFile.close();
    // Closing can report a late error of its own.
    if (ok && mFile.error() != QFileDevice::NoError) {
        ok = false;
        why = reason();
    }
    if (!ok) {
        discard();
        if (error) *error = why;
    }
    return ok;
}

bool Staged::commit(QString* error) {
    // Only a file that finish() closed qualifies: a failed open or finish has cleared the name.
    if (mFile.fileName().isEmpty() || mFile.isOpen()) {
        if (error) *error = QCoreApplication::translate("OutputFile", "the file was not finished");
        return false;
    }
    // Checked again just before: something may have taken the name since the write began.
    if (const QString refused = Refusal(mPath); !refused.isEmpty()) {
        if (error) *error = refused;
        discard();
        return false;
    }
    if (std::rename(QFile::encodeName(mFile.fileName()).constData(),
                    QFile::encodeName(mPath).constData()) != 0) {
        if (error) *error = SystemReason(errno);
        discard();
        return false;
    }
    mCommitted = true;
    // With the name cleared, the destructor's discard() leaves the renamed file alone.
    mFile.setFileName(QString());
    return true;
}

void Staged::discard() {
    if (mFile.isOpen()) mFile.close();
    if (!mCommitted && !mFile.fileName().isEmpty()) QFile::remove(mFile.fileName());
    mFile.setFileName(QString());
}

}  // namespace OutputFile
