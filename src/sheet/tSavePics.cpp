#include "sheet/tSavePics.h"

#include "platform/DrawingSurface.h"
#include "problem/MathProblem.h"
#include "sheet/SheetPng.h"
#include "sheet/SheetRun.h"

#include <QDir>
#include <condition_variable>
#include <deque>
#include <thread>
#include <vector>

namespace {

// One picture on its way to disk.
struct EncodeJob {
    QImage picture;  // palette copy; null when the sheet picture could not be created
    QString fileName;
    qint64 sheet = 0;
    bool lastOfSheet = false;
};

// Hands pictures from the drawing thread to the encoding thread. Two waiting pictures are
// enough to keep both busy and bound the memory an export takes.
class EncodeQueue {
public:
    void push(EncodeJob job) {
        std::unique_lock lock(mMutex);
        mSpace.wait(lock, [this] { return mJobs.size() < kCapacity; });
        mJobs.push_back(std::move(job));
        mReady.notify_one();
    }
    bool pop(EncodeJob* job) {
        std::unique_lock lock(mMutex);
        mReady.wait(lock, [this] { return !mJobs.empty() || mClosed; });
        if (mJobs.empty()) return false;
        *job = std::move(mJobs.front());
        mJobs.pop_front();
        mSpace.notify_one();
        return true;
    }
    void close() {
        std::lock_guard lock(mMutex);
        mClosed = true;
        mReady.notify_all();
    }
    // Pictures the encoder is done with, to be drawn into again.
    void recycle(QImage picture) {
        std::lock_guard lock(mMutex);
        if (!picture.isNull()) mSpare.push_back(std::move(picture));
    }
    QImage spare() {
        std::lock_guard lock(mMutex);
        if (mSpare.empty()) return {};
        QImage picture = std::move(mSpare.back());
        mSpare.pop_back();
        return picture;
    }

private:
    static constexpr size_t kCapacity = 2;
    std::mutex mMutex;
    std::condition_variable mReady, mSpace;
    std::deque<EncodeJob> mJobs;
    std::vector<QImage> mSpare;
    bool mClosed = false;
};

}  // namespace

tSavePics::tSavePics(QObject* parent) : QThread(parent) {}

tSavePics::~tSavePics() {
    Cancel = true;
    wait();
}

void tSavePics::setSettings(const Settings& settings) {
    mSettings = settings;
}

QString tSavePics::failureReason() const {
    std::lock_guard lock(mFailureMutex);
    return mFailureReason;
}

void tSavePics::recordFailure(const QString& fileName, const QString& reason) {
    ++Failed;
    std::lock_guard lock(mFailureMutex);
    if (mFailureReason.isEmpty()) mFailureReason = fileName + QStringLiteral(": ") + reason;
}

QString tSavePics::problemFileName(const QString& setName, qint64 sheet) {
    return setName + QStringLiteral("%1").arg(sheet, 3, 10, QLatin1Char('0')) +
           QStringLiteral(".png");
}

QString tSavePics::solutionFileName(const QString& setName, qint64 sheet) {
    return setName + QStringLiteral("%1").arg(sheet, 3, 10, QLatin1Char('0')) +
           QStringLiteral("_Solution.png");
}

void tSavePics::run() {
    Done = false;
    Failed = 0;
    Attempted = 0;
    {
        std::lock_guard lock(mFailureMutex);
        mFailureReason.clear();
    }
    if (f.isEmpty()) {
        Done = true;
        return;
    }
    const qint64 n = std::max<qint64>(1, N);
    const bool solutions = mSettings.Pref_Solutions;
    ProgressMax = n;
    ProgressVal = 0;
    const QDir folder(f);

    EncodeQueue queue;
    std::thread encoder([&] {
        EncodeJob job;
        while (queue.pop(&job)) {
            QString reason;
            if (job.picture.isNull())
                recordFailure(job.fileName,
                              QStringLiteral("not enough memory for a picture of %1 × %2 pixels")
                                  .arg(SizeX.load())
                                  .arg(SizeY.load()));
            else if (!SheetPng::write(job.picture, folder.filePath(job.fileName), &reason))
                recordFailure(job.fileName, reason);
            if (job.lastOfSheet) ProgressVal = job.sheet;
            queue.recycle(std::move(job.picture));
        }
    });

    // Sizes are checked by the dialog; the int conversion only guards a job set up elsewhere.
    const int width = int(std::clamp<qint64>(SizeX, 0, 1 << 20));
    const int height = int(std::clamp<qint64>(SizeY, 0, 1 << 20));
    // One picture for the whole run, cleared for every sheet: a fresh one per sheet costs
    // more in page faults than drawing on it.
    QImage picture;
    if (width > 0 && height > 0) picture = QImage(width, height, QImage::Format_RGB32);
    // The palette copy is the snapshot the encoder works on while the drawing goes on.
    const auto snapshot = [&] {
        QImage copy = queue.spare();
        SheetPng::toPalette(picture, &copy);
        return copy;
    };
    // The problems, numbers, titles and code of the print run with the same code.
    SheetRun sheets(mSettings);
    mCode = sheets.code();
    for (qint64 i = 1; i <= n && !Cancel; ++i) {
        if (onSheetStarted) onSheetStarted(i);
        Attempted += solutions ? 2 : 1;
        if (picture.isNull()) {
            queue.push({{}, problemFileName(SetName, i), i, !solutions});
            if (solutions) queue.push({{}, solutionFileName(SetName, i), i, true});
            continue;
        }
        picture.fill(Qt::white);
        {
            DrawingSurface g(picture);
            sheets.draw(&g, {i, false});
        }
        queue.push({snapshot(), problemFileName(SetName, i), i, !solutions});
        if (solutions) {
            // Drawn afresh: an answer page may carry a title where its sheet has none.
            picture.fill(Qt::white);
            {
                DrawingSurface g(picture);
                sheets.draw(&g, {i, true});
            }
            queue.push({snapshot(), solutionFileName(SetName, i), i, true});
        }
    }
    queue.close();
    encoder.join();
    mLayout.adoptGrid(sheets.layout());
    Done = true;
}
