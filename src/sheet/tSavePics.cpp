#include "sheet/tSavePics.h"

#include "platform/DrawingSurface.h"
#include "problem/MathProblem.h"
#include "sheet/SheetPng.h"

#include <QDir>
#include <QSemaphore>
#include <QThreadPool>
#include <array>
#include <cstring>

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
    Q_EMIT progress(0, n);

    // Sizes are checked by the dialog; the int conversion only guards a job set up elsewhere.
    const int width = int(std::clamp<qint64>(SizeX, 0, 1 << 20));
    const int height = int(std::clamp<qint64>(SizeY, 0, 1 << 20));
    // Two pictures for the whole run, one drawn while the other is written: fresh ones per
    // sheet would cost more in page faults than drawing on them.
    std::array<QImage, 2> pictures;
    if (width > 0 && height > 0) {
        for (QImage& p : pictures) p = QImage(width, height, QImage::Format_RGB32);
        if (pictures[0].isNull() || pictures[1].isNull()) pictures = {};
    }
    QSemaphore free(int(pictures.size()));
    size_t next = 0;
    // The next picture to draw on, once the writer is done with it; null when there is none.
    const auto take = [&]() -> QImage* {
        if (pictures[0].isNull()) return nullptr;
        free.acquire();
        QImage* p = &pictures[next];
        next = (next + 1) % pictures.size();
        return p;
    };

    SheetPng::Encoder encoder;  // the writer thread's alone
    QThreadPool writer;
    writer.setMaxThreadCount(1);  // one thread keeps the files and the progress in order
    const auto submit = [&](const QImage* picture, const QString& fileName, qint64 sheet,
                            bool lastOfSheet) {
        writer.start([=, this, &encoder, &free] {
            ++mAttempted;
            QString reason;
            bool written = false;
            if (picture) {
                written = encoder.write(*picture, folder.filePath(fileName), &reason);
                free.release();
            } else {
                reason = QStringLiteral("not enough memory for a picture of %1 × %2 pixels")
                             .arg(SizeX)
                             .arg(SizeY);
            }
            if (!written) {
                ++mFailed;
                if (mFailureReason.isEmpty())
                    mFailureReason = fileName + QStringLiteral(": ") + reason;
            }
            if (lastOfSheet) {
                mSheetsDone = sheet;
                Q_EMIT progress(sheet, n);
            }
        });
    };

    for (qint64 i = 1; i <= n && !Cancel; ++i) {
        if (onSheetStarted) onSheetStarted(i);
        QImage* problem = take();
        if (problem) {
            problem->fill(Qt::white);
            DrawingSurface g(*problem);
            mLayout.DrawPage(&g, i, false, true);
        }
        // The solution is drawn over a copy of the sheet: same problems and places, results
        // added.
        QImage* solution = solutions ? take() : nullptr;
        if (solution) std::memcpy(solution->bits(), problem->constBits(), problem->sizeInBytes());
        submit(problem, problemFileName(SetName, i), i, !solutions);
        if (!solutions) continue;
        if (solution) {
            DrawingSurface g(*solution);
            mLayout.DrawPage(&g, i, true, false);
        }
        submit(solution, solutionFileName(SetName, i), i, true);
    }
    writer.waitForDone();
}
