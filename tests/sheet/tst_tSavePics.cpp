/*
 * Tests the background worker that writes each sheet of a set, and optionally its solution, as PNG
 * files. Each test sets a tSavePics up through setUp, runs it with runToEnd, and then checks the
 * folder, the progress signals, result(), written() and failureReason(). The tests cover file
 * naming, cancelling between sheets, and refusing a blocked name before any drawing. They also
 * cover a full disk leaving the older set whole, removal of the older set's leftover pictures, the
 * resolution stored in the PNG, and handing the last grid back to the main layout.
 */
#include "platform/DrawingSurface.h"
#include "ExportTestSupport.h"
#include "problem/MathProblem.h"
#include "sheet/PageLayout.h"
#include "platform/RandomSource.h"
#include "core/Settings.h"
#include "sheet/PageSetup.h"
#include "sheet/SheetCode.h"
#include "sheet/SheetPng.h"
#include "sheet/tSavePics.h"
#include "store/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The default picture size in pixels, kept small so each export runs quickly.
constexpr int kW = 310, kH = 438;

void setUp(tSavePics& t, const Settings& s, const QString& folder, int w = kW, int h = kH) {
    t.setSettings(s);
    t.SetName = QStringLiteral("Quillmere");
    // At least one sheet is exported, even when the settings ask for zero or fewer.
    t.N = std::max<qint64>(1, s.Pref_Sheets);
    t.SizeX = w;
    t.SizeY = h;
    t.f = folder;
}

// The worker runs on its own thread; false means it did not finish within two minutes.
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
    // The format is named explicitly, so the file is decoded as PNG whatever its content.
    QImageReader reader(path, "png");
    // Converting to RGB32 lets pixels from different files be compared directly.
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
        // The sheet number is padded to three digits; from 1000 on it is written in full, as
        // "Set1000.png" shows.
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
        // Progress is reported once before the first sheet as (0, 3) and then after each finished
        // sheet.
        QCOMPARE(progressOf(spy), (QList<QPair<qint64, qint64>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
        QCOMPARE(t.sheetsDone(), 3);
        QCOMPARE(t.result(), tSavePics::Result::Written);
        // A solution file is written for every sheet when solutions are on, so three sheets give
        // six files.
        QCOMPARE(t.written(), solutions ? 6 : 3);
        QVERIFY(t.failureReason().isEmpty());
        for (qint64 i = 1; i <= 3; ++i) {
            const QImage problem = readPng(dir.filePath(tSavePics::problemFileName(t.SetName, i)));
            QCOMPARE(problem.size(), QSize(kW, kH));
            qint64 problemInk = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) problemInk += dark(problem.pixel(x, y));
            // Each problem picture must carry real content, not just a blank page.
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
                    // Any pixel that is dark on the sheet but light on its solution fails at once,
                    // with its position.
                    if (dark(problem.pixel(x, y)) && !d)
                        QFAIL(qPrintable(QStringLiteral("ink lost at %1,%2").arg(x).arg(y)));
                }
            // The extra ink must come from the drawn results, at least 100 pixels more than the
            // sheet alone.
            QVERIFY(solutionInk > problemInk + 100);
        }
        // The layout was left holding the last saved sheet.
        QVERIFY(t.layout().Problems().rows() > 0);
    }

    // Two painting threads share the glyph coverage they keep while both draw; their files are
    // those of one thread drawing alone, to the byte. Each export starts with nothing kept, and
    // the size draws text from kept coverage.
    void twoPaintersAsOne() {
        // The settings and the typed sheet code are shared by both runs, so both draw the same
        // sheets.
        Settings s = settingsFor(4, true);
        QVERIFY(SheetCode::setTyped(s, QStringLiteral("34679A")));
        QTemporaryDir two, one;
        // The single-painter run goes first, and both runs use a full-size picture so that there
        // is plenty of text.
        for (const auto& [folder, painters] : {std::pair{&one, 1}, std::pair{&two, 2}}) {
            // Kept coverage is cleared before each run, so the second export cannot reuse what the
            // first one kept.
            DrawingSurface::forgetKeptCoverage();
            tSavePics t;
            setUp(t, s, folder->path(), 2480, 3508);
            t.Painters = painters;
            QVERIFY(runToEnd(t));
            QCOMPARE(t.result(), tSavePics::Result::Written);
        }
        const QStringList files = names(one.path());
        QCOMPARE(files, expectedNames(4, true));
        for (const QString& name : files) {
            QFile a(two.filePath(name)), b(one.filePath(name));
            QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            // The files must match byte for byte; the name of a differing file is printed.
            QVERIFY2(a.readAll() == b.readAll(), qPrintable(name));
        }
    }

    // A problem whose generation failed is drawn in red, and the file keeps it pure red.
    void redStaysRed() {
        QTemporaryDir dir;
        Settings s = settingsFor(1, true);
        // Both operands are fixed at 5, so the only possible sum is 10.
        s.Pref_Operand1_Min = s.Pref_Operand1_Max = 5;
        s.Pref_Operand2_Min = s.Pref_Operand2_Max = 5;
        // The result range 0..0 cannot hold 10, so generation fails and the problem is flagged as
        // an error.
        s.Pref_Result_Min = s.Pref_Result_Max = 0;  // 5 + 5 never lands here
        // Only three attempts are allowed, so the failure is reached quickly.
        s.Pref_Max_Iterations = 3;
        tSavePics t;
        setUp(t, s, dir.path());
        QVERIFY(runToEnd(t));
        const QImage img = readPng(dir.filePath(QStringLiteral("Quillmere001_Solution.png")));
        int pureRed = 0, blackish = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                // Only exact 255,0,0 counts, so a red that was blended or shifted when saved would
                // not be counted.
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
        // This callback runs on the worker thread when a sheet starts; asking to stop at sheet 2
        // still lets sheet 2 finish.
        t.onSheetStarted = [&t](qint64 sheet) {
            if (sheet == 2) t.Cancel = true;
        };
        QVERIFY(runToEnd(t));
        // Sheets 1 and 2 are written with their solutions, and nothing after them is.
        QCOMPARE(names(dir.path()), expectedNames(2, true));
        QCOMPARE(t.sheetsDone(), 2);
        // Progress ends at (2, 6): the stop takes effect before sheet 3 starts.
        QCOMPARE(progressOf(spy), (QList<QPair<qint64, qint64>>{{0, 6}, {1, 6}, {2, 6}}));
    }

    // Anything but a regular file under a picture's name is refused before anything is drawn,
    // not replaced; the folder stays as it was. (As root every file can be written.)
    void folderInTheWayWritesNothing() {
        QTemporaryDir dir;
        // A folder that carries a picture's name blocks the export.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Quillmere002_Solution.png")));
        // A file under a picture's name that is regular is not an obstacle; it must still be left
        // untouched, because the export refuses as a whole.
        QVERIFY(writeAll(dir.filePath(QStringLiteral("Quillmere001.png")), "old picture"));
        const Settings s = settingsFor(3, true);
        tSavePics t;
        setUp(t, s, dir.path());
        QSignalSpy spy(&t, &tSavePics::progress);
        QVERIFY(runToEnd(t));
        QCOMPARE(t.result(), tSavePics::Result::Unchanged);
        QCOMPARE(t.written(), 0);
        // The reason names the blocking entry and says why it blocks.
        QCOMPARE(t.failureReason(), QStringLiteral("Quillmere002_Solution.png: it is a folder"));
        // No progress at all shows that the refusal comes before any sheet is drawn.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(names(dir.path()), (QStringList{QStringLiteral("Quillmere001.png"),
                                                 QStringLiteral("Quillmere002_Solution.png")}));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("Quillmere001.png"))),
                 QByteArray("old picture"));
    }

    // A full disk (a file-size limit stands in for it) stops the export at the first picture
    // that does not fit and says why; the older set stays whole and no new picture or
    // temporary file is left.
    void fullDiskKeepsTheOlderSet() {
        QTemporaryDir dir;
        // The older set has three sheets with solutions, which is more than the new set of two
        // would replace.
        const QStringList older = expectedNames(3, true);
        for (const QString& name : older)
            QVERIFY(writeAll(dir.filePath(name), "old " + name.toUtf8()));
        const Settings s = settingsFor(2, true);
        tSavePics t;
        setUp(t, s, dir.path());
        {
            // The limit is scoped to this block, so later file access is not limited by it.
            FileSizeLimit limit(2000);
            // Without an active limit the disk would not fill, and the test would prove nothing.
            QVERIFY(limit.active());
            QVERIFY(runToEnd(t));
        }
        QCOMPARE(t.result(), tSavePics::Result::Unchanged);
        QVERIFY2(t.failureReason().startsWith(QStringLiteral("Quillmere001.png: ")),
                 qPrintable(t.failureReason()));
        // The reason ends with the system's text for a file that is too large.
        QVERIFY2(t.failureReason().endsWith(qt_error_string(EFBIG)), qPrintable(t.failureReason()));
        // Even the older set's third sheet, which the new set would not have replaced, is still
        // there.
        QCOMPARE(names(dir.path()), older);
        for (const QString& name : older)
            QCOMPARE(readAll(dir.filePath(name)), "old " + name.toUtf8());
    }

    // The new set takes the place of the older one of its name: pictures it does not replace
    // go; files of other names and anything that is not a regular file stay.
    void olderSetReplacedWhole() {
        QTemporaryDir dir, outside;
        QVERIFY(writeAll(outside.filePath(QStringLiteral("kept.png")), "outside"));
        for (const QString& name : expectedNames(3, true))
            QVERIFY(writeAll(dir.filePath(name), "old"));
        // Names that differ from the set's pattern only by digit count, case, suffix, letters or
        // extra text are not part of the set and must stay.
        const QStringList others{QStringLiteral("Quillmere01.png"),
                                 QStringLiteral("Quillmere0001.png"),
                                 QStringLiteral("Quillmere001.PNG"),
                                 QStringLiteral("Quillmere001_Solution.png.bak"),
                                 QStringLiteral("quillmere003.png"),
                                 QStringLiteral("Quillmere00a.png"),
                                 QStringLiteral("Quillmere003_solution.png"),
                                 QStringLiteral("Other001.png"),
                                 QStringLiteral(".Quillmere001.png.quillmere-abc123.tmp")};
        for (const QString& name : others) QVERIFY(writeAll(dir.filePath(name), "user"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Quillmere004.png")));
        // A symbolic link under a solution name is not a regular file, so it stays, and its target
        // is left alone.
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("kept.png")),
                            dir.filePath(QStringLiteral("Quillmere005_Solution.png"))));
        // A temporary of ours an interrupted run left an hour ago goes too.
        const QString stale =
            dir.filePath(QStringLiteral(".Quillmere009.png.quillmere-qwERty.tmp"));
        QVERIFY(writeAll(stale, "left"));
        {
            QFile f(stale);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Back-dating the file by an hour makes it count as left over from an interrupted run.
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
        }

        // The new set has two sheets without solutions.
        const Settings s = settingsFor(2, false);
        tSavePics t;
        setUp(t, s, dir.path());
        QVERIFY(runToEnd(t));
        QCOMPARE(t.result(), tSavePics::Result::Written);
        // The four removed pictures are 001_Solution, 002_Solution, 003 and 003_Solution; 001 and
        // 002 are replaced, and the stale temporary is not counted among them.
        QCOMPARE(t.removedOlder(), 4);
        QStringList expected = others + expectedNames(2, false);
        expected << QStringLiteral("Quillmere004.png")
                 << QStringLiteral("Quillmere005_Solution.png");
        expected.sort();
        QCOMPARE(names(dir.path()), expected);
        QCOMPARE(readPng(dir.filePath(QStringLiteral("Quillmere002.png"))).size(), QSize(kW, kH));
        QCOMPARE(readAll(outside.filePath(QStringLiteral("kept.png"))), QByteArray("outside"));
    }

    void setFileNames_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("ofTheSet");
        QTest::newRow("sheet") << "Week12001.png" << true;
        QTest::newRow("solution") << "Week12999_Solution.png" << true;
        // A sheet number outside three digits is not accepted by default.
        QTest::newRow("four digits") << "Week121000.png" << false;
        QTest::newRow("two digits") << "Week1201.png" << false;
        QTest::newRow("other case") << "week12001.png" << false;
        QTest::newRow("other suffix") << "Week12001.PNG" << false;
        QTest::newRow("solution, other case") << "Week12001_solution.png" << false;
        QTest::newRow("more after") << "Week12001.png.old" << false;
        QTest::newRow("letters") << "Week12abc.png" << false;
    }
    void setFileNames() {
        QFETCH(QString, file);
        QFETCH(bool, ofTheSet);
        QCOMPARE(tSavePics::isSetFileName(file, QStringLiteral("Week12")), ofTheSet);
        // Sheets from 1000 on, for the clean-up of temporaries only.
        QCOMPARE(tSavePics::isSetFileName(file, QStringLiteral("Week12"), true),
                 ofTheSet || qstrcmp(QTest::currentDataTag(), "four digits") == 0);
    }

    // The resolution a picture states follows from its size and the paper it shows.
    void resolution_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("paper");
        QTest::addColumn<int>("dpi");
        // Dots per inch are the picture's pixels per point of paper times 72: 2480 / 595 × 72
        // gives about 300.
        QTest::newRow("A4 at 300 dpi") << QSize(2480, 3508) << QSize(595, 842) << 300;
        QTest::newRow("A4 at 72 dpi") << QSize(595, 842) << QSize(595, 842) << 72;
        QTest::newRow("Letter at 150 dpi") << QSize(1275, 1650) << QSize(612, 792) << 150;
        // Width gives 1240 / 595 × 72 ≈ 150 and height gives 3508 / 842 × 72 ≈ 300; the smaller,
        // 150, is stated.
        QTest::newRow("narrower picture: the smaller side rules")
            << QSize(1240, 3508) << QSize(595, 842) << 150;
        QTest::newRow("landscape A4 at 600 dpi") << QSize(7016, 4961) << QSize(842, 595) << 600;
    }
    void resolution() {
        QFETCH(QSize, picture);
        QFETCH(QSize, paper);
        QFETCH(int, dpi);
        const int dpm = tSavePics::DotsPerMetreFor(picture.width(), picture.height(), paper.width(),
                                                   paper.height());
        // The dots-per-metre value is turned back into dots per inch (one inch is 0.0254 m) and
        // rounded before comparing.
        QCOMPARE(qRound(dpm * 0.0254), dpi);
    }

    // The written picture states it.
    void pictureStatesItsResolution() {
        QTemporaryDir dir;
        const Settings s = settingsFor(1, false);
        tSavePics t;
        setUp(t, s, dir.path(), 620, 877);
        PageGeometry a4;
        a4.paperWidth = 595;
        a4.paperHeight = 842;
        a4.printableWidth = 575;
        a4.printableHeight = 822;
        // Fitting to an A4 page makes the written picture's resolution follow from the 595 × 842
        // paper.
        t.fitToPage(a4);
        QVERIFY(runToEnd(t));
        const QImage picture(dir.filePath(QStringLiteral("Quillmere001.png")));
        QCOMPARE(picture.dotsPerMeterX(), tSavePics::DotsPerMetreFor(620, 877, 595, 842));
        QCOMPARE(picture.dotsPerMeterY(), picture.dotsPerMeterX());
        // 620 / 595 × 72 ≈ 75.03 and 877 / 842 × 72 ≈ 74.99, and both round to 75.
        QCOMPARE(qRound(picture.dotsPerMeterX() * 0.0254), 75);
    }

    void folderMissing() {
        QTemporaryDir dir;
        const Settings s = settingsFor(2, true);
        tSavePics t;
        setUp(t, s, dir.filePath(QStringLiteral("gone")));
        QVERIFY(runToEnd(t));
        QCOMPARE(t.result(), tSavePics::Result::Unchanged);
        QVERIFY(t.failureReason().startsWith(QStringLiteral("Quillmere001.png: ")));
        // The export does not create a missing folder.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("gone"))));
    }

    void noFolderWritesNothing() {
        QTemporaryDir dir;
        const Settings s = settingsFor(2, true);
        tSavePics t;
        // An empty folder path must write nothing, and no file must land in the temporary folder
        // either.
        setUp(t, s, QString());
        QVERIFY(runToEnd(t));
        QCOMPARE(t.written(), 0);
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
        // The main thread keeps drawing with its own layout while the worker runs, switching the
        // solution flag on every repaint.
        while (!t.isFinished()) {
            QImage preview(200, 283, QImage::Format_RGB32);
            preview.fill(Qt::white);
            DrawingSurface g(preview);
            mainLayout.DrawPage(&g, 1, true, repaints % 2 == 0);
            ++repaints;
        }
        QVERIFY(t.wait(120000));
        QVERIFY(repaints > 0);
        QCOMPARE(t.result(), tSavePics::Result::Written);
        QCOMPARE(names(dir.path()), expectedNames(8, true));
        const MathProblem* last = t.layout().Problems().at(0, 0);
        QVERIFY(last);
        // Once the worker has finished, the main layout takes over its grid.
        mainLayout.adoptGrid(t.layout());
        // The main layout now holds the very same problem object, not a copy of it.
        QCOMPARE(mainLayout.Problems().at(0, 0), last);
    }
};

QTEST_MAIN(TestSavePics)
#include "tst_tSavePics.moc"
