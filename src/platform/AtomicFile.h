#pragma once
#include <QFile>
#include <QString>
#include <functional>

// Writes a file through a temporary file beside it that is renamed over the file on commit, so
// a failed or interrupted write leaves an existing file as it was. Used like QSaveFile: open,
// write, commit (or cancelWriting); the device written to is the temporary file.
//
// The temporary is named ".<file name>.quillmere-XXXXXX.tmp" (six random letters and digits;
// a long file name is shortened to keep within the 255-byte name limit). No user picks such a
// name, so a clean-up that removes only this form never removes a user's file: QSaveFile's
// "<file name>.XXXXXX" is also the form of "Class3.qwk.backup".
//
// Only a regular file (or a link to one) is replaced: a folder, device, pipe or socket at the
// path makes open fail with "Not a regular file" and stays untouched. A link is followed, so
// the file it points to is replaced and the link stays.
class AtomicFile : public QFile {
public:
    explicit AtomicFile(const QString& path);
    ~AtomicFile() override;  // an uncommitted write is cancelled

    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Owner-only access (0600) for files that hold secrets: the new file gets it, and so does a
    // replaced file that had wider access. Set before open. Otherwise a replaced file keeps its
    // permissions and a new one gets the usual 0666 less the umask.
    void setPrivate(bool ownerOnly) { mPrivate = ownerOnly; }

    using QFile::open;
    // Creates the temporary file; `mode` must be WriteOnly (Text allowed).
    bool open(OpenMode mode) override;
    // Flushes and syncs the temporary file and renames it over the target. False on any failure,
    // with the temporary removed and the target untouched.
    bool commit();
    // Closes and removes the temporary file; the target stays as it was.
    void cancelWriting();

    // The file that commit replaces (a link already followed).
    QString targetPath() const { return mTarget; }
    // errno of the step that failed last, 0 when unknown.
    int systemError() const { return mSystemError; }

    // ".<file name>.quillmere-" for the file name `fileName` (no folder): every temporary of that
    // file starts so and continues with six letters or digits and ".tmp".
    static QString temporaryStem(const QString& fileName);
    // Whether `entryName` is a temporary file name of `fileName`, in the form above.
    static bool isTemporaryOf(const QString& entryName, const QString& fileName);

    // A temporary of an interrupted write is left alone this long after its last change, in case
    // it belongs to a write that is still going on.
    static constexpr qint64 kStaleSeconds = 60;
    // Removes the temporaries of `path` that interrupted writes left behind: regular files (not
    // links) in its folder whose name isTemporaryOf its file name and that were last changed at
    // least kStaleSeconds ago. Nothing else is touched.
    static void removeStaleTemporaries(const QString& path);
    // The same for every file of `folder` whose name `ours` accepts (a set of pictures), in one
    // look through the folder.
    static void removeStaleTemporaries(const QString& folder,
                                       const std::function<bool(const QString& fileName)>& ours);

    // "Not a regular file", the reason given when the path names a pipe, device or socket.
    static QString notRegularText();

private:
    bool fail(int systemError, const QString& text);

    QString mPath;    // as given
    QString mTarget;  // resolved when opened
    bool mPrivate = false;
    bool mOpened = false;
    int mSystemError = 0;
};
