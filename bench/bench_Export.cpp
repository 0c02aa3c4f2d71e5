// Picture export at 300 dots per inch on A4: 20 sheets with solutions (40 pictures) through
// the export worker, against the bare time Qt's default PNG settings take to encode one such
// picture. Prints medians over a few runs; exits non-zero only when the output is wrong.
#include "platform/DrawingSurface.h"
#include "problem/MathProblem.h"
#include "sheet/PageLayout.h"
#include "platform/RandomSource.h"
#include "core/Settings.h"
#include "sheet/SheetPng.h"
#include "sheet/tSavePics.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 2480, kHeight = 3508, kSheets = 20;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

Settings benchSettings() {
    Settings s = Settings::Defaults();
    s.fillGlyphTables();
    s.rand = std::make_shared<RandomSource>(300);
    s.Pref_Sheets = kSheets;
    s.Pref_Solutions = true;
    s.Pref_Operator = 6;  // all four operators: the widest problems
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int runs = qEnvironmentVariableIsSet("QUILLMERE_BENCH_RUNS")
                         ? std::max(1, qEnvironmentVariableIntValue("QUILLMERE_BENCH_RUNS"))
                         : 3;
    const Settings s = benchSettings();
    std::printf("Export benchmark: %d sheets with solutions at %d x %d, %d runs, %d cores\n",
                kSheets, kWidth, kHeight, runs, QThread::idealThreadCount());

    std::vector<double> exportPerPicture, bareEncode, bareSize, exportSize, draw, convert, encode;
    bool ok = true;
    for (int run = 0; run < runs; ++run) {
        // The whole export, drawing included.
        QTemporaryDir dir;
        tSavePics t;
        t.setSettings(s);
        t.SetName = QStringLiteral("Bench");
        t.N = kSheets;
        t.SizeX = kWidth;
        t.SizeY = kHeight;
        t.f = dir.path();
        QElapsedTimer timer;
        timer.start();
        t.start();
        t.wait();
        exportPerPicture.push_back(msSince(timer) / (2 * kSheets));
        ok = ok && t.Failed == 0 && t.Attempted == 2 * kSheets;
        qint64 bytes = 0;
        for (const QFileInfo& fi : QDir(dir.path()).entryInfoList(QDir::Files)) bytes += fi.size();
        exportSize.push_back(double(bytes) / (2 * kSheets));
        const QImage back =
            QImageReader(dir.filePath(QStringLiteral("Bench007_Solution.png"))).read();
        ok = ok && back.size() == QSize(kWidth, kHeight);

        // The same kind of picture encoded bare with Qt's default PNG settings, and the
        // export's own steps one after another on one thread.
        PageLayout layout(s);
        for (int i = 0; i < 4; ++i) {
            QImage picture(kWidth, kHeight, QImage::Format_RGB32);
            picture.fill(Qt::white);
            timer.restart();
            {
                DrawingSurface g(picture);
                layout.DrawPage(&g, i + 1, i % 2 == 1, i % 2 == 0);
            }
            draw.push_back(msSince(timer));
            QBuffer plain;
            plain.open(QIODevice::WriteOnly);
            timer.restart();
            picture.save(&plain, "PNG");
            bareEncode.push_back(msSince(timer));
            bareSize.push_back(double(plain.size()));

            timer.restart();
            const QImage palette = SheetPng::toPalette(picture);
            convert.push_back(msSince(timer));
            QBuffer packed;
            packed.open(QIODevice::WriteOnly);
            timer.restart();
            QImageWriter writer(&packed, "png");
            writer.setQuality(SheetPng::kWriterQuality);
            writer.write(palette);
            encode.push_back(msSince(timer));
        }
    }

    const double perPicture = median(exportPerPicture);
    const double bare = median(bareEncode);
    const double sizeRatio = median(exportSize) / median(bareSize);
    std::printf("whole export per picture     %8.1f ms (median of %d runs)\n", perPicture, runs);
    std::printf("bare default PNG encoding    %8.1f ms per picture (median)\n", bare);
    std::printf("speed-up                     %8.2f x (goal: at least 3 x)\n", bare / perPicture);
    std::printf("  drawing one picture        %8.1f ms (median)\n", median(draw));
    std::printf("  palette conversion         %8.1f ms (median)\n", median(convert));
    std::printf("  palette PNG encoding       %8.1f ms (median, quality %d)\n", median(encode),
                SheetPng::kWriterQuality);
    std::printf("file size, export            %8.0f bytes per picture (median)\n",
                median(exportSize));
    std::printf("file size, Qt default        %8.0f bytes per picture (median)\n",
                median(bareSize));
    std::printf("size ratio                   %8.2f (limit 1.25)\n", sizeRatio);
    if (!ok || sizeRatio > 1.25) {
        std::printf("FAILED: the export's output is wrong or too large\n");
        return 1;
    }
    return 0;
}
