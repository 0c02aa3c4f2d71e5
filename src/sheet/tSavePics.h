#pragma once
#include "problem/MathProblem.h"  // the layout below owns problems
#include "sheet/PageLayout.h"
#include "core/Settings.h"

#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <mutex>

// The picture export's worker. The dialog fills in the job, starts the thread and polls the
// progress fields from its timer; the worker never touches a widget.
//
// The worker lays out its sheets with a PageLayout of its own on a copy of the settings, so
// a preview repaint on the user-interface thread never meets it; when the export is over
// the dialog hands the grid to the main window's layout (adoptGrid).
//
// Drawing and PNG encoding overlap: while a helper thread encodes one picture, the worker
// draws the next. A sheet's pictures are complete on disk before its progress count is
// given, and a cancel request takes effect between sheets.
class tSavePics : public QThread {
    Q_OBJECT
public:
    explicit tSavePics(QObject* parent = nullptr);
    ~tSavePics() override;  // stops and waits: the thread never outlives its object

    // The job, written by the dialog before start().
    QString SetName;
    std::atomic<qint64> N{1};
    std::atomic<qint64> SizeX{0};
    std::atomic<qint64> SizeY{0};
    QString f;  // destination folder; empty means none was chosen

    // Written by the dialog (set) and read by the worker between sheets.
    std::atomic<bool> Cancel{false};
    // Written by the worker, polled by the dialog.
    std::atomic<bool> Done{false};
    std::atomic<qint64> ProgressMax{0};
    std::atomic<qint64> ProgressVal{0};
    std::atomic<qint64> Failed{0};     // pictures that could not be written
    std::atomic<qint64> Attempted{0};  // pictures the worker tried to write

    // The settings the sheets are drawn with (copied; set before start()).
    void setSettings(const Settings& settings);
    const Settings& settings() const { return mSettings; }

    // The code the export's problems follow from; for once the thread has finished.
    QString sheetCode() const { return mCode; }

    // The worker's own layout; only for the dialog once the thread has finished.
    PageLayout& layout() { return mLayout; }

    // Why the first failed picture failed ("Quillmere001.png: ..."); empty when none failed.
    // Read it once Done is true.
    QString failureReason() const;

    // Called on the worker thread as a sheet begins (after the cancel check); for tests.
    std::function<void(qint64 sheet)> onSheetStarted;

    // File names of sheet i.
    static QString problemFileName(const QString& setName, qint64 sheet);
    static QString solutionFileName(const QString& setName, qint64 sheet);

protected:
    void run() override;  // the worker's body

private:
    void recordFailure(const QString& fileName, const QString& reason);

    Settings mSettings;
    PageLayout mLayout{mSettings};
    QString mCode;
    mutable std::mutex mFailureMutex;
    QString mFailureReason;
};
