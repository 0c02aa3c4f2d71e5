#pragma once
#include <QFile>
#include <QString>
#include <memory>

// How the exports put their files in place: each written under a temporary name of our own
// beside its destination and renamed over it only when complete, and never over anything but
// a regular file: a device node, a pipe or a folder in the way is refused, not replaced.
namespace OutputFile {

// The path a write to `path` replaces: a symbolic link is followed, so the file it names is
// replaced and the link stays.
QString Resolved(const QString& path);

// Why a written file may not take the place of `path` (already resolved): empty when nothing
// is there or a regular file is; else a reason such as "it is a folder".
QString Refusal(const QString& path);

// The system's reason for an error number ("No space left on device").
QString SystemReason(int errorNumber);

// The temporary name a write of `path` uses: a form no user would give a file (AtomicFile's),
// so that only our own leftovers are ever removed.
QString TemporaryPath(const QString& path);

// One file written under a temporary name and put in place by commit(). A staged file that is
// never committed leaves nothing behind.
class Staged {
public:
    explicit Staged(const QString& path);  // the destination, resolved as Resolved() does
    ~Staged();
    Staged(const Staged&) = delete;
    Staged& operator=(const Staged&) = delete;

    const QString& path() const { return mPath; }

    // Creates the temporary file; false with the reason.
    bool open(QString* error);
    QIODevice* device() { return &mFile; }
    // Writes everything out to the disk and closes; false with the reason (a full disk says so
    // here at the latest).
    bool finish(QString* error);
    // Renames the finished file over the destination, which must still be absent or a regular
    // file; false with the reason, the destination then untouched.
    bool commit(QString* error);
    // Removes the temporary file (nothing once committed).
    void discard();

private:
    // A write the system takes only in part goes on with the rest, so a full disk is told by
    // the failed write that follows, with the system's reason.
    class File : public QFile {
    protected:
        qint64 writeData(const char* data, qint64 length) override;
    };

    QString reason() const;
    QString mPath;
    File mFile;
    bool mCommitted = false;
};

}  // namespace OutputFile
