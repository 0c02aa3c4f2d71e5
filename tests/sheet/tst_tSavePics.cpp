#include "platform/DrawingSurface.h"
#include "ExportTestSupport.h"
#include "problem/MathProblem.h"
#include "sheet/PageLayout.h"
#include "platform/RandomSource.h"
#include "core/Settings.h"
#include "sheet/SheetPng.h"
#include "sheet/tSavePics.h"
#include "store/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kW = 310, kH = 438;

void setUp(tSavePics& t, const Settings& s, const QString& folder, int w = kW, int h = kH) {
    t.setSettings(s);
    t.SetName = QStringLiteral("Quillmere");
    t.N = std::max<qint64>(1, s.Pref_Sheets);
    t.SizeX = w;
    t.SizeY = h;
    t.f = folder;
}

bool runToEnd(tSavePics& t) {
    t.start();
    return t.wait(120000);
}

// The progress the worker reported: (done, sheets) pairs in order.
QList<QPair<qint64, qint64>> progressOf(const QSignalSpy& spy) {
    QList<QPair<qint64, qint64>> out;
    for (const QList<QVariant>& args : spy)
        out.append({args.at(0).toLongLong(), args.at(1).toLongLong()});
    return out;
}

QImage readPng(const QString& path) {
    QImageReader reader(path, "png");
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

bool dark(QRgb c) {
    return qGray(c) < 128;
}

}  // namespace

class TestSavePics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileNames_data() {
        QTest::addColumn<qint64>("sheet");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("solution");
        QTest::newRow("1") << 1LL << QStringLiteral("Set001.png")
                           << QStringLiteral("Set001_Solution.png");
        QTest::newRow("99") << 99LL << QStringLiteral("Set099.png")
                            << QStringLiteral("Set099_Solution.png");
        QTest::newRow("1000") << 1000LL << QStringLiteral("Set1000.png")
                              << QStringLiteral("Set1000_Solution.png");
    }
    void fileNames() {
        QFETCH(qint64, sheet);
        QFETCH(QString, problem);
        QFETCH(QString, solution);
        QCOMPARE(tSavePics::problemFileName(QStringLiteral("Set"), sheet), problem);
        QCOMPARE(tSavePics::solutionFileName(QStringLiteral("Set"), sheet), solution);
    }

    void exportSheets_data() {
        QTest::addColumn<bool>("solutions");
        QTest::newRow("with solutions") << true;
        QTest::newRow("without solutions") << false;
    }
    void exportSheets() {
        QFETCH(bool, solutions);
        QTemporaryDir dir;
        const Settings s = settingsFor(3, solutions);
        tSavePics t;
        setUp(t, s, dir.path());
        QSignalSpy spy(&t, &tSavePics::progress);
        QVERIFY(runToEnd(t));
        QCOMPARE(names(dir.path()), expectedNames(3, solutions));
        QCOMPARE(progressOf(spy), (QList<QPair<qint64, qint64>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
        QCOMPARE(t.sheetsDone(), 3);
        QCOMPARE(t.failed(), 0);
        QVERIFY(t.failureReason().isEmpty());
        for (qint64 i = 1; i <= 3; ++i) {
            const QImage problem = readPng(dir.filePath(tSavePics::problemFileName(t.SetName, i)));
            QCOMPARE(problem.size(), QSize(kW, kH));
            qint64 problemInk = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) problemInk += dark(problem.pixel(x, y));
            QVERIFY(problemInk > 500);
            if (!solutions) continue;
            const QImage solution =
                readPng(dir.filePath(tSavePics::solutionFileName(t.SetName, i)));
            QCOMPARE(solution.size(), QSize(kW, kH));
            // The solution is drawn over its sheet: all of the sheet's ink, plus the results.
            qint64 solutionInk = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const bool d = dark(solution.pixel(x, y));
                    solutionInk += d;
                    if (dark(problem.pixel(x, y)) && !d)
                        QFAIL(qPrintable(QStringLiteral("ink lost at %1,%2").arg(x).arg(y)));
                }
            QVERIFY(solutionInk > problemInk + 100);
        }
        // The layout was left holding the last saved sheet.
        QVERIFY(t.layout().Problems().rows() > 0);
    }

    // A problem whose generation failed is drawn in red, and the file keeps it pure red.
    void redStaysRed() {
        QTemporaryDir dir;
        Settings s = settingsFor(1, true);
        s.Pref_Operand1_Min = s.Pref_Operand1_Max = 5;
        s.Pref_Operand2_Min = s.Pref_Operand2_Max = 5;
        s.Pref_Result_Min = s.Pref_Result_Max = 0;  // 5 + 5 never lands here
        s.Pref_Max_Iterations = 3;
        tSavePics t;
        setUp(t, s, dir.path());
        QVERIFY(runToEnd(t));
        const QImage img = readPng(dir.filePath(QStringLiteral("Quillmere001_Solution.png")));
        int pureRed = 0, blackish = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                pureRed += c == qRgb(255, 0, 0);
                blackish += qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100;
            }
        QVERIFY(pureRed > 100);
        // Only the name line and page number are black.
        QVERIFY(blackish < pureRed);
    }

    // A stop request ends the export after the sheet in progress, solution included.
    void cancelBetweenSheets() {
        QTemporaryDir dir;
        const Settings s = settingsFor(6, true);
        tSavePics t;
        setUp(t, s, dir.path());
        QSignalSpy spy(&t, &tSavePics::progress);
        t.onSheetStarted = [&t](qint64 sheet) {
            if (sheet == 2) t.Cancel = true;
        };
        QVERIFY(runToEnd(t));
        QCOMPARE(names(dir.path()), expectedNames(2, true));
        QCOMPARE(t.sheetsDone(), 2);
        QCOMPARE(progressOf(spy), (QList<QPair<qint64, qint64>>{{0, 6}, {1, 6}, {2, 6}}));
    }

    // As root every file can be written, but not over a folder of the same name.
    void failedPictureCounted() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Quillmere002_Solution.png")));
        const Settings s = settingsFor(3, true);
        tSavePics t;
        setUp(t, s, dir.path());
        QVERIFY(runToEnd(t));
        QCOMPARE(t.failed(), 1);
        QCOMPARE(t.attempted(), 6);
        QCOMPARE(t.sheetsDone(), 3);
        QVERIFY2(t.failureReason().startsWith(QStringLiteral("Quillmere002_Solution.png: ")),
                 qPrintable(t.failureReason()));
        QVERIFY(t.failureReason().size() > QStringLiteral("Quillmere002_Solution.png: ").size());
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("Quillmere002_Solution.png"))).isDir());
        for (const QString& name : expectedNames(3, true)) {
            if (name == QLatin1String("Quillmere002_Solution.png")) continue;
            QCOMPARE(readPng(dir.filePath(name)).size(), QSize(kW, kH));
        }
        // No temporary files are left behind.
        QCOMPARE(names(dir.path()), expectedNames(3, true));
    }

    // A picture cut off by a full disk is counted, and leaves nothing under its name; an
    // older file of that name stays as it was.
    void fullDisk() {
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath(QStringLiteral("Quillmere001.png")), "old picture"));
        const Settings s = settingsFor(2, true);
        tSavePics t;
        setUp(t, s, dir.path());
        {
            FileSizeLimit limit(2000);
            QVERIFY(limit.active());
            QVERIFY(runToEnd(t));
        }
        QCOMPARE(t.failed(), 4);
        QCOMPARE(t.attempted(), 4);
        QCOMPARE(t.sheetsDone(), 2);
        QVERIFY2(t.failureReason().startsWith(QStringLiteral("Quillmere001.png: ")),
                 qPrintable(t.failureReason()));
        QCOMPARE(names(dir.path()), QStringList{QStringLiteral("Quillmere001.png")});
        QCOMPARE(readAll(dir.filePath(QStringLiteral("Quillmere001.png"))),
                 QByteArray("old picture"));
    }

    void folderMissing() {
        QTemporaryDir dir;
        const Settings s = settingsFor(2, true);
        tSavePics t;
        setUp(t, s, dir.filePath(QStringLiteral("gone")));
        QVERIFY(runToEnd(t));
        QCOMPARE(t.failed(), 4);
        QCOMPARE(t.sheetsDone(), 2);
    }

    void noFolderWritesNothing() {
        QTemporaryDir dir;
        const Settings s = settingsFor(2, true);
        tSavePics t;
        setUp(t, s, QString());
        QVERIFY(runToEnd(t));
        QCOMPARE(t.attempted(), 0);
        QVERIFY(names(dir.path()).isEmpty());
    }

    // The preview keeps repainting with the main window's layout while the worker draws with
    // its own; at the end the main layout takes over the last saved sheet.
    void exportWhilePreviewRepaints() {
        QTemporaryDir dir;
        Settings s = settingsFor(8, true);
        PageLayout mainLayout(s);
        tSavePics t;
        setUp(t, s, dir.path());
        t.start();
        int repaints = 0;
        while (!t.isFinished()) {
            QImage preview(200, 283, QImage::Format_RGB32);
            preview.fill(Qt::white);
            DrawingSurface g(preview);
            mainLayout.DrawPage(&g, 1, true, repaints % 2 == 0);
            ++repaints;
        }
        QVERIFY(t.wait(120000));
        QVERIFY(repaints > 0);
        QCOMPARE(t.failed(), 0);
        QCOMPARE(names(dir.path()), expectedNames(8, true));
        const MathProblem* last = t.layout().Problems().at(0, 0);
        QVERIFY(last);
        mainLayout.adoptGrid(t.layout());
        QCOMPARE(mainLayout.Problems().at(0, 0), last);
    }
};

QTEST_MAIN(TestSavePics)
#include "tst_tSavePics.moc"
