#pragma once
#include "core/Settings.h"
#include "problem/MathProblem.h"  // the layout below owns problems
#include "platform/ThreadHandoff.h"
#include "sheet/OutputFile.h"
#include "sheet/PageLayout.h"
#include "sheet/PageSetup.h"

#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// The picture export's worker. The dialog fills in the job and starts the thread; the worker
// reports its progress by signal and never touches a widget.
//
// The worker lays out its sheets with a PageLayout of its own on a copy of the settings, so
// a preview repaint on the user-interface thread never meets it; when the export is over
// the dialog hands the grid to the main window's layout (adoptGrid).
//
// The worker lays out and records each sheet in order while up to two painter threads draw
// and write recorded sheets a band of rows at a time, so memory stays small at any picture
// size. Progress is given in sheet order once a sheet's pictures are complete on disk under
// temporary names; a cancel request takes effect between sheets.
//
// A set is put in place together: only when every picture is written are they renamed over
// their names, and then the files of an older set of the same name that the new one does not
// replace are removed, so the folder never holds old and new pictures side by side. A failed
// picture stops the export and leaves the folder as it was. A stopped export puts the sheets
// it finished in place.
class tSavePics : public QThread {
    Q_OBJECT
public:
    explicit tSavePics(QObject* parent = nullptr);
    ~tSavePics() override;  // stops and waits: the thread never outlives its object

    // The job, written by the dialog before start().
    QString SetName;
    qint64 N = 1;
    qint64 SizeX = 0;
    qint64 SizeY = 0;
    QString f;  // destination folder; empty means none was chosen
    // The resolution the pictures state, in dots per metre; 0 leaves the default.
    int DotsPerMetre = 0;
    // Threads drawing pictures at once, one or two; 0 takes two where the machine has the cores.
    int Painters = 0;

    // Sets the scale of the name line and page number and the stated resolution of a picture of
    // SizeX × SizeY pixels that shows a page of the given setup.
    void fitToPage(const PageGeometry& page);
    // The dots per metre of a picture that shows a page of the given paper size (in units of 72
    // per inch): the smaller ratio of the sides, as the layout scales.
    static int DotsPerMetreFor(qint64 width, qint64 height, qint64 paperWidth, qint64 paperHeight);

    // Set from any thread to stop after the sheet in progress.
    std::atomic<bool> Cancel{false};

    // The settings the sheets are drawn with (copied; set before start()).
    void setSettings(const Settings& settings);
    const Settings& settings() const { return mSettings; }

    // The outcome, for once the thread has finished (its end is the hand-off).
    qint64 sheetsDone() const { return finishedValue(mSheetsDone); }
    // What became of the set: all pictures in place (a stopped export: those of the sheets it
    // finished), none (the folder as it was), or some (putting them in place failed midway;
    // those already renamed are removed again, but older pictures they replaced are gone).
    enum class Result { Written, Unchanged, Incomplete };
    Result result() const { return finishedValue(mResult); }
    // Pictures put in place.
    qint64 written() const { return finishedValue(mWritten); }
    // Why the set was not written ("Quillmere001.png: ..."); empty when it was.
    QString failureReason() const { return finishedValue(mFailureReason); }
    // Problems on the sheets written, and those among them that could not be made within the
    // ranges (drawn red).
    qint64 problems() const { return finishedValue(mProblems); }
    qint64 unmade() const { return finishedValue(mUnmade); }
    // Older pictures of the set's name that the new set did not replace and that were removed.
    qint64 removedOlder() const { return finishedValue(mRemovedOlder); }
    // The code the export's problems follow from.
    QString sheetCode() const { return finishedValue(mCode); }

    // The worker's own layout; only for the dialog once the thread has finished.
    PageLayout& layout() { return finishedValue(mLayout); }

    // Called on the worker thread as a sheet begins (after the cancel check); for tests.
    std::function<void(qint64 sheet)> onSheetStarted;

    // File names of sheet i.
    static QString problemFileName(const QString& setName, qint64 sheet);
    static QString solutionFileName(const QString& setName, qint64 sheet);
    // Whether `fileName` is a picture of the set: the name, three digits (or more, when
    // `longer`), "_Solution" or not, ".png".
    static bool isSetFileName(const QString& fileName, const QString& setName, bool longer = false);
    // The names each child's pictures start with (ClassCopies::SetNames); SetName alone
    // without a class list. Known once the thread has finished.
    QStringList copyNames() const { return finishedValue(mCopyNames); }

Q_SIGNALS:
    // Sheets whose pictures are all on disk (or failed), of sheets (of all children's copies);
    // first sent with done 0.
    void progress(qint64 done, qint64 sheets);

protected:
    void run() override;

private:
    template <typename T>
    T& finishedValue(T& value) const {
        ThreadHandoff::acquire(this);
        return value;
    }
    template <typename T>
    const T& finishedValue(const T& value) const {
        ThreadHandoff::acquire(this);
        return value;
    }

    Settings mSettings;
    PageLayout mLayout{mSettings};
    void putInPlace(std::vector<std::unique_ptr<OutputFile::Staged>>& files,
                    const QStringList& names);

    // Written by the painter threads under a lock; read once the worker has ended.
    qint64 mSheetsDone = 0;
    Result mResult = Result::Unchanged;
    qint64 mWritten = 0;
    qint64 mProblems = 0;
    qint64 mUnmade = 0;
    qint64 mRemovedOlder = 0;
    QString mFailureReason;
    QString mCode;
    QStringList mCopyNames;
    // A picture of the set or of one child's set.
    bool isCopyFileName(const QString& fileName, bool longer) const;
};
