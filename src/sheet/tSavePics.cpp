#include "sheet/tSavePics.h"

#include "platform/AtomicFile.h"
#include "platform/DrawingSurface.h"
#include "platform/ThreadHandoff.h"
#include "problem/MathProblem.h"
#include "sheet/SheetBands.h"
#include "sheet/SheetRun.h"

#include <QDir>
#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {
// The token of the hand-offs to and from the painters: a fixed address, since a task reads its
// captures only after the acquire.
char gPoolHandoff;
}  // namespace

tSavePics::tSavePics(QObject* parent) : QThread(parent) {}

tSavePics::~tSavePics() {
    Cancel = true;
    wait();
}

void tSavePics::setSettings(const Settings& settings) {
    mSettings = settings;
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
    mSheetsDone = 0;
    mFailed = 0;
    mAttempted = 0;
    mFailureReason.clear();
    if (f.isEmpty()) return;
    const qint64 n = std::max<qint64>(1, N);
    const bool solutions = mSettings.Pref_Solutions;
    const QDir folder(f);
    AtomicFile::removeStaleTemporaries(f, [this](const QString& name) {
        return name.startsWith(SetName) && name.endsWith(QLatin1String(".png"));
    });
    Q_EMIT progress(0, n);

    // Sizes are checked by the dialog; the int conversion only guards a job set up elsewhere.
    const int width = int(std::clamp<qint64>(SizeX, 0, 1 << 20));
    const int height = int(std::clamp<qint64>(SizeY, 0, 1 << 20));

    // This thread lays out and records the sheets in order; up to two painters draw and write
    // them at once, a band of rows at a time, each with band memory kept for the whole run.
    const int painters = std::clamp(QThread::idealThreadCount(), 1, 2);
    std::vector<std::unique_ptr<SheetBands>> bands;
    for (int i = 0; i < painters; ++i) bands.push_back(std::make_unique<SheetBands>(width, height));
    std::mutex lock;
    std::vector<SheetBands*> idle;
    for (auto& b : bands) idle.push_back(b.get());
    QSemaphore free(painters);

    // A sheet's files are committed, counted and reported in sheet order, whichever painter
    // finished first.
    struct Picture {
        QString name;
        std::unique_ptr<AtomicFile> file;
        bool written = false;
        QString reason;
    };
    std::map<qint64, std::vector<Picture>> finished;
    qint64 nextToReport = 1;
    const auto report = [&](qint64 sheet, std::vector<Picture> pictures) {
        std::lock_guard guard(lock);
        finished[sheet] = std::move(pictures);
        for (auto it = finished.begin(); it != finished.end() && it->first == nextToReport;
             it = finished.erase(it), ++nextToReport) {
            for (Picture& p : it->second) {
                ++mAttempted;
                if (p.written && !p.file->commit()) {
                    p.written = false;
                    p.reason = p.file->errorString();
                }
                if (p.written) continue;
                ++mFailed;
                if (mFailureReason.isEmpty())
                    mFailureReason = p.name + QStringLiteral(": ") + p.reason;
            }
            mSheetsDone = it->first;
            Q_EMIT progress(it->first, n);
        }
    };

    struct Recorded {
        DrawingSurface::Recording sheet, answers;
    };
    QThreadPool pool;
    pool.setMaxThreadCount(painters);

    // The problems, numbers, titles and code of the print run with the same code. The solution
    // is drawn over its sheet: same problems and places, results added; a titled one starts
    // blank, its title standing where the sheet's name line is.
    SheetRun sheets(mSettings);
    sheets.layout().setUnitsPerPoint(mLayout.unitsPerPoint());
    mCode = sheets.code();
    const bool titled = !mSettings.Pref_AnswersTitle.isEmpty();
    for (qint64 i = 1; i <= n && !Cancel; ++i) {
        if (onSheetStarted) onSheetStarted(i);
        auto recorded = std::make_shared<Recorded>();
        {
            DrawingSurface g(recorded->sheet, width, height);
            sheets.draw(&g, {i, false});
        }
        if (solutions) {
            DrawingSurface g(recorded->answers, width, height);
            sheets.draw(&g, {i, true});
        }
        free.acquire();
        SheetBands* painter = nullptr;
        {
            std::lock_guard guard(lock);
            painter = idle.back();
            idle.pop_back();
        }
        std::function<void()> task = [=, this, &lock, &idle, &free, &report] {
            ThreadHandoff::acquire(&gPoolHandoff);
            std::vector<Picture> pictures(solutions ? 2 : 1);
            pictures[0].name = problemFileName(SetName, i);
            if (solutions) pictures[1].name = solutionFileName(SetName, i);
            SheetBands::Page pages[2];
            pages[0].base = &recorded->sheet;
            pages[1].base = titled ? nullptr : &recorded->sheet;
            pages[1].over = &recorded->answers;
            for (size_t k = 0; k < pictures.size(); ++k) {
                Picture& p = pictures[k];
                pages[k].open = [&p, &folder](QString* error) -> QIODevice* {
                    p.file = std::make_unique<AtomicFile>(folder.filePath(p.name));
                    if (p.file->open(QIODevice::WriteOnly)) return p.file.get();
                    *error = p.file->errorString();
                    return nullptr;
                };
            }
            painter->write(pages, int(pictures.size()));
            for (size_t k = 0; k < pictures.size(); ++k) {
                Picture& p = pictures[k];
                p.written = pages[k].written && p.file && p.file->flush();
                p.reason = pages[k].error;
                if (pages[k].written && !p.written) p.reason = p.file->errorString();
                if (!p.written && p.file) p.file->cancelWriting();
            }
            {
                std::lock_guard guard(lock);
                idle.push_back(painter);
            }
            free.release();
            report(i, std::move(pictures));
            ThreadHandoff::release(&gPoolHandoff);
        };
        // After the runnable is built: its copy of the captures is part of what is handed over.
        QRunnable* runnable = QRunnable::create(std::move(task));
        ThreadHandoff::release(&gPoolHandoff);
        pool.start(runnable);
    }
    pool.waitForDone();
    ThreadHandoff::acquire(&gPoolHandoff);
    mLayout.adoptGrid(sheets.layout());
    ThreadHandoff::release(this);
}
