#pragma once
#include "core/Settings.h"
#include "problem/MathProblem.h"  // the layout below owns problems
#include "platform/ThreadHandoff.h"
#include "sheet/PageLayout.h"

#include <QString>
#include <QThread>
#include <atomic>
#include <functional>

// The picture export's worker. The dialog fills in the job and starts the thread; the worker
// reports its progress by signal and never touches a widget.
//
// The worker lays out its sheets with a PageLayout of its own on a copy of the settings, so
// a preview repaint on the user-interface thread never meets it; when the export is over
// the dialog hands the grid to the main window's layout (adoptGrid).
//
// The worker lays out and records each sheet in order while up to two painter threads draw
// and write recorded sheets a band of rows at a time, so memory stays small at any picture
// size. Files are committed and progress given in sheet order: a sheet's pictures are
// complete on disk before its progress is given, and a cancel request takes effect between
// sheets.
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

    // Set from any thread to stop after the sheet in progress.
    std::atomic<bool> Cancel{false};

    // The settings the sheets are drawn with (copied; set before start()).
    void setSettings(const Settings& settings);
    const Settings& settings() const { return mSettings; }

    // The outcome, for once the thread has finished (its end is the hand-off).
    qint64 sheetsDone() const { return finishedValue(mSheetsDone); }
    // Pictures that could not be written.
    qint64 failed() const { return finishedValue(mFailed); }
    // Pictures the worker tried to write.
    qint64 attempted() const { return finishedValue(mAttempted); }
    // Why the first failed picture failed ("Quillmere001.png: ..."); empty when none failed.
    QString failureReason() const { return finishedValue(mFailureReason); }
    // The code the export's problems follow from.
    QString sheetCode() const { return finishedValue(mCode); }

    // The worker's own layout; only for the dialog once the thread has finished.
    PageLayout& layout() { return finishedValue(mLayout); }

    // Called on the worker thread as a sheet begins (after the cancel check); for tests.
    std::function<void(qint64 sheet)> onSheetStarted;

    // File names of sheet i.
    static QString problemFileName(const QString& setName, qint64 sheet);
    static QString solutionFileName(const QString& setName, qint64 sheet);

Q_SIGNALS:
    // Sheets whose pictures are all on disk (or failed), of sheets; first sent with done 0.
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
    // Written by the painter threads under a lock; read once the worker has ended.
    qint64 mSheetsDone = 0;
    qint64 mFailed = 0;
    qint64 mAttempted = 0;
    QString mFailureReason;
    QString mCode;
};
