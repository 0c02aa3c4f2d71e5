#include "sheet/tSavePics.h"

#include "platform/AtomicFile.h"
#include "platform/DrawingSurface.h"
#include "platform/ThreadHandoff.h"
#include "problem/MathProblem.h"
#include "sheet/ClassCopies.h"
#include "sheet/SheetBands.h"
#include "sheet/SheetRun.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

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

bool tSavePics::isCopyFileName(const QString& fileName, bool longer) const {
    if (isSetFileName(fileName, SetName, longer)) return true;
    for (const QString& name : mCopyNames)
        if (isSetFileName(fileName, name, longer)) return true;
    return false;
}

bool tSavePics::isSetFileName(const QString& fileName, const QString& setName, bool longer) {
    if (setName.isEmpty() || !fileName.startsWith(setName)) return false;
    const QStringView rest = QStringView(fileName).mid(setName.size());
    qsizetype digits = 0;
    while (digits < rest.size() && rest[digits] >= QLatin1Char('0') &&
           rest[digits] <= QLatin1Char('9'))
        ++digits;
    if (digits < 3 || (digits > 3 && !longer)) return false;
    const QStringView end = rest.mid(digits);
    return end == QLatin1String(".png") || end == QLatin1String("_Solution.png");
}

int tSavePics::DotsPerMetreFor(qint64 width, qint64 height, qint64 paperWidth, qint64 paperHeight) {
    if (width < 1 || height < 1 || paperWidth < 1 || paperHeight < 1) return 0;
    const double perPoint =
        std::min(double(width) / double(paperWidth), double(height) / double(paperHeight));
    // 72 points to the inch, 0.0254 metres to the inch.
    return int(std::clamp(std::lround(perPoint * 72.0 / 0.0254), 1L, long(INT_MAX)));
}

void tSavePics::fitToPage(const PageGeometry& page) {
    // The name line and the page number keep their size on the page at any picture size.
    mLayout.setUnitsPerPoint(
        PageLayout::PictureScale(SizeX, SizeY, page.printableWidth, page.printableHeight));
    DotsPerMetre = DotsPerMetreFor(SizeX, SizeY, page.paperWidth, page.paperHeight);
}

void tSavePics::putInPlace(std::vector<std::unique_ptr<OutputFile::Staged>>& files,
                           const QStringList& names) {
    const QDir folder(f);
    for (size_t k = 0; k < files.size(); ++k) {
        QString why;
        if (files[k]->commit(&why)) continue;
        // Those renamed already are ours and go again; the rest are discarded with `files`.
        for (size_t j = 0; j < k; ++j) QFile::remove(files[j]->path());
        mFailureReason = names[qsizetype(k)] + QStringLiteral(": ") + why;
        mResult = k == 0 ? Result::Unchanged : Result::Incomplete;
        return;
    }
    mWritten = qint64(files.size());
    mResult = Result::Written;
    if (files.empty()) return;
    // The older set's pictures the new set does not replace would no longer match it.
    const QSet<QString> kept(names.cbegin(), names.cend());
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (!entry.isFile() || entry.isSymLink()) continue;
        if (isCopyFileName(name, false) && !kept.contains(name) &&
            QFile::remove(entry.absoluteFilePath()))
            ++mRemovedOlder;
    }
}

void tSavePics::run() {
    mSheetsDone = 0;
    mResult = Result::Unchanged;
    mWritten = 0;
    mProblems = 0;
    mUnmade = 0;
    mRemovedOlder = 0;
    mFailureReason.clear();
    if (f.isEmpty()) {
        ThreadHandoff::release(this);
        return;
    }
    const qint64 n = std::max<qint64>(1, N);
    const bool solutions = mSettings.Pref_Solutions;
    const QDir folder(f);
    // With a class list, each child's set under a name of its own, one after the other.
    mCopyNames = ClassCopies::SetNames(SetName, mSettings.ClassList);
    const qint64 copies = mCopyNames.size();
    const qint64 total = copies * n;
    const auto copyOf = [n](qint64 item) { return (item - 1) / n; };
    const auto sheetOf = [n](qint64 item) { return (item - 1) % n + 1; };

    // Leftovers of runs that were killed while writing this set.
    AtomicFile::removeStaleTemporaries(
        f, [this](const QString& name) { return isCopyFileName(name, true); });

    // Nothing is drawn when a name of the set is taken by something no picture may replace.
    for (qint64 item = 1; item <= total; ++item)
        for (const QString& name :
             {problemFileName(mCopyNames[copyOf(item)], sheetOf(item)),
              solutions ? solutionFileName(mCopyNames[copyOf(item)], sheetOf(item)) : QString()}) {
            if (name.isEmpty()) continue;
            const QString refused =
                OutputFile::Refusal(OutputFile::Resolved(folder.filePath(name)));
            if (refused.isEmpty()) continue;
            mFailureReason = name + QStringLiteral(": ") + refused;
            ThreadHandoff::release(this);
            return;
        }
    Q_EMIT progress(0, total);

    // Sizes are checked by the dialog; the int conversion only guards a job set up elsewhere.
    const int width = int(std::clamp<qint64>(SizeX, 0, 1 << 20));
    const int height = int(std::clamp<qint64>(SizeY, 0, 1 << 20));

    // This thread lays out and records the sheets in order; up to two painters draw and write
    // them at once, a band of rows at a time, each with band memory kept for the whole run.
    const int painters = std::clamp(Painters > 0 ? Painters : QThread::idealThreadCount(), 1, 2);
    std::vector<std::unique_ptr<SheetBands>> bands;
    for (int i = 0; i < painters; ++i) {
        bands.push_back(std::make_unique<SheetBands>(width, height));
        bands.back()->setDotsPerMetre(DotsPerMetre);
    }
    std::mutex lock;
    std::vector<SheetBands*> idle;
    for (auto& b : bands) idle.push_back(b.get());
    QSemaphore free(painters);

    // A sheet's pictures are taken over and reported in sheet order, whichever painter
    // finished first; the first failure stops the export.
    struct Picture {
        QString name;
        std::unique_ptr<OutputFile::Staged> file;
        bool written = false;
        QString reason;
    };
    std::map<qint64, std::vector<Picture>> finished;
    std::vector<std::unique_ptr<OutputFile::Staged>> staged;
    QStringList stagedNames;
    std::atomic<bool> failed{false};
    qint64 nextToReport = 1;
    const auto report = [&](qint64 sheet, std::vector<Picture> pictures) {
        std::lock_guard guard(lock);
        finished[sheet] = std::move(pictures);
        for (auto it = finished.begin(); it != finished.end() && it->first == nextToReport;
             it = finished.erase(it), ++nextToReport) {
            for (Picture& p : it->second) {
                if (p.written && !failed) {
                    staged.push_back(std::move(p.file));
                    stagedNames << p.name;
                    continue;
                }
                if (p.written || failed) continue;
                failed = true;
                mFailureReason = p.name + QStringLiteral(": ") + p.reason;
            }
            if (failed) continue;
            mSheetsDone = it->first;
            Q_EMIT progress(it->first, total);
        }
    };

    struct Recorded {
        DrawingSurface::Recording sheet, answers;
    };
    // Each painting task's own token for what it did, taken after the pool is done (the way in
    // has the task's own). A deque keeps their addresses.
    std::deque<ThreadHandoff::Token> returns;
    QThreadPool pool;
    pool.setMaxThreadCount(painters);

    // The problems, numbers, titles and code of the print run with the same code. The solution
    // is drawn over its sheet: same problems and places, results added; a titled one starts
    // blank, its title standing where the sheet's name line is.
    SheetRun sheets(mSettings);
    sheets.layout().setUnitsPerPoint(mLayout.unitsPerPoint());
    mCode = sheets.code();
    const bool titled = !PageLayout::AnswersTitle(mSettings, sheets.nameOf(0)).isEmpty();
    for (qint64 i = 1; i <= total && !Cancel && !failed; ++i) {
        if (onSheetStarted) onSheetStarted(i);
        const QString copyName = mCopyNames[copyOf(i)];
        const RunPage page{sheetOf(i), false, copyOf(i)};
        auto recorded = std::make_shared<Recorded>();
        {
            DrawingSurface g(recorded->sheet, width, height);
            sheets.draw(&g, page);
        }
        if (solutions) {
            DrawingSurface g(recorded->answers, width, height);
            sheets.draw(&g, {page.sheet, true, page.copy});
        }
        free.acquire();
        SheetBands* painter = nullptr;
        {
            std::lock_guard guard(lock);
            painter = idle.back();
            idle.pop_back();
        }
        const ThreadHandoff::Token* back = &returns.emplace_back();
        auto* task = new ThreadHandoff::Task([=, this, &lock, &idle, &free, &report, &failed] {
            std::vector<Picture> pictures(solutions ? 2 : 1);
            pictures[0].name = problemFileName(copyName, page.sheet);
            if (solutions) pictures[1].name = solutionFileName(copyName, page.sheet);
            SheetBands::Page pages[2];
            pages[0].base = &recorded->sheet;
            pages[1].base = titled ? nullptr : &recorded->sheet;
            pages[1].over = &recorded->answers;
            for (size_t k = 0; k < pictures.size(); ++k) {
                Picture& p = pictures[k];
                pages[k].open = [&p, &folder](QString* error) -> QIODevice* {
                    p.file = std::make_unique<OutputFile::Staged>(folder.filePath(p.name));
                    if (p.file->open(error)) return p.file->device();
                    return nullptr;
                };
            }
            // After a failure the rest is not worth writing.
            if (!failed) painter->write(pages, int(pictures.size()));
            for (size_t k = 0; k < pictures.size(); ++k) {
                Picture& p = pictures[k];
                p.reason = pages[k].error;
                p.written = pages[k].written && p.file && p.file->finish(&p.reason);
                if (!p.written && p.file) p.file->discard();
            }
            {
                std::lock_guard guard(lock);
                idle.push_back(painter);
            }
            free.release();
            report(i, std::move(pictures));
            back->release();
        });
        // After the task is built: its copy of the captures is part of what is handed over.
        task->handoff().release();
        pool.start(task);
    }
    pool.waitForDone();
    for (const ThreadHandoff::Token& t : returns) t.acquire();
    mProblems = sheets.problems();
    mUnmade = sheets.unmade();
    if (failed)
        staged.clear();  // removes the temporaries: the folder stays as it was
    else
        putInPlace(staged, stagedNames);
    mLayout.adoptGrid(sheets.layout());
    ThreadHandoff::release(this);
}
