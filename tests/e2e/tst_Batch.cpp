// The command line of the built program, run as a script or a cron job would run it: no
// display, no platform chosen, an empty preferences folder. And the File menu's PDF export
// against the batch mode for the same settings and random seed.
#include "support/PdfWords.h"
#include "support/SeededSettings.h"
#include "support/TempFolder.h"

#include "app/BatchRun.h"
#include "app/CommandLine.h"
#include "app/MenuBar.h"
#include "mainwindow/winMain.h"
#include "sheet/widgets/ExportPdf.h"
#include "support/RecordingServices.h"
#include "store/SettingsFile.h"

#include <QAction>
#include <QDirIterator>
#include <QImageReader>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kProgram = QStringLiteral(QUILLMERE_BINARY_DIR "/quillmere");

// The worksheet of the settings file the command lines use: all four operators, small ranges,
// sheets with solutions.
Settings fileSettings() {
    Settings s = Settings::Defaults();
    s.Pref_Operand1_Min = 10;
    s.Pref_Operand1_Max = 99;
    s.Pref_Operand2_Min = 2;
    s.Pref_Operand2_Max = 9;
    s.Pref_Result_Min = 0;
    s.Pref_Result_Max = 500;
    s.Pref_Operator = 6;
    s.Pref_Solutions = true;
    s.Pref_Sheets = 1;
    s.Pref_Font = QStringLiteral("DejaVu Sans");
    return s;
}

struct Run {
    int status = -1;
    QString out, err;
};

Run runProgram(const QStringList& arguments, const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(kProgram, arguments);
    Run r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return r;
    r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Every file below `folder`, relative to it, sorted.
QStringList filesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
    files.removeAll(QStringLiteral("blocker"));
    files.sort();
    return files;
}

// Checks every problem of a PDF: operands within the ranges of `s`, problem and solution pages
// in turn when solutions are on, each solution page the same problems with right results.
void checkSheets(const QString& path, const Settings& s, int sheets, bool solutions) {
    const std::optional<QList<PdfPage>> pages = pdfWords(path);
    QVERIFY2(pages, "pdftotext reads the PDF");
    QCOMPARE(pages->size(), solutions ? 2 * sheets : sheets);
    QList<PdfProblem> sheet;
    for (qsizetype i = 0; i < pages->size(); ++i) {
        const QList<PdfProblem> problems = problemsOf(pages->at(i));
        QVERIFY2(problems.size() >= 4, qPrintable(QStringLiteral("page %1").arg(i + 1)));
        const bool solutionPage = solutions && i % 2 == 1;
        for (const PdfProblem& p : problems) {
            const QString where =
                QStringLiteral("page %1: %2 %3 %4").arg(i + 1).arg(p.op1).arg(p.op).arg(p.op2);
            QVERIFY2(p.op1 >= s.Pref_Operand1_Min && p.op1 <= s.Pref_Operand1_Max,
                     qPrintable(where));
            QVERIFY2(p.op2 >= s.Pref_Operand2_Min && p.op2 <= s.Pref_Operand2_Max,
                     qPrintable(where));
            QCOMPARE(p.result.has_value(), solutionPage);
            if (solutionPage) {
                QVERIFY2(resultIsRight(p), qPrintable(where));
                QVERIFY2(*p.result >= s.Pref_Result_Min && *p.result <= s.Pref_Result_Max,
                         qPrintable(where));
            }
        }
        if (!solutionPage) {
            sheet = problems;
            continue;
        }
        // The solution page answers the sheet before it.
        QCOMPARE(problems.size(), sheet.size());
        for (qsizetype k = 0; k < problems.size(); ++k) {
            QCOMPARE(problems[k].op1, sheet[k].op1);
            QCOMPARE(problems[k].op2, sheet[k].op2);
            QCOMPARE(problems[k].op, sheet[k].op);
        }
    }
}

}  // namespace

class tst_Batch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void commandLines_data();
    void commandLines();
    void menuWritesTheSamePagesAsBatch();
    void sheetCodeBringsTheSetBack();
    void parseSize_data();
    void parseSize();

private:
    QTemporaryDir mFixtures;
    QString mSettingsFile;
};

void tst_Batch::initTestCase() {
    QVERIFY(QFile::exists(kProgram));
    if (pdftotextProgram().isEmpty()) QSKIP("needs pdftotext (poppler-utils)");
    mSettingsFile = mFixtures.filePath(QStringLiteral("class3.qwk"));
    QVERIFY(writeAll(mSettingsFile, SettingsFile::SettingsText(fileSettings()).toUtf8()));
}

void tst_Batch::commandLines_data() {
    QTest::addColumn<QStringList>("arguments");  // {out}: the output folder, {file}: settings
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // a part of standard output
    QTest::addColumn<QString>("err");  // a part of standard error; empty: no error line
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("sheets");  // PDF pages checked: sheets, with or without solutions
    QTest::addColumn<bool>("solutions");

    const auto args = [](const char* line) {
        return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    QTest::newRow("pdf, solutions from the file")
        << args("{file} --pdf {out}/week.pdf --sheets 3") << 0
        << "Wrote 6 pages (3 sheets with solutions) to"
        << "" << args("week.pdf") << 3 << true;
    QTest::newRow("pdf without solutions")
        << args("--pdf {out}/week.pdf --no-solutions --sheets 2 {file}") << 0
        << "Wrote 2 pages (2 sheets) to"
        << "" << args("week.pdf") << 2 << false;
    QTest::newRow("pdf from the stored preferences")
        << args("--pdf={out}/prefs.pdf --solutions") << 0 << "Wrote 2 pages"
        << "" << args("prefs.pdf") << 0 << true;
    QTest::newRow("png with name and size")
        << args("--png {out}/pics --name Week --size 300x420 --sheets 2 {file}") << 0
        << "Wrote 4 pictures"
        << ""
        << args(
               "pics/Week001.png pics/Week001_Solution.png pics/Week002.png "
               "pics/Week002_Solution.png")
        << 0 << true;
    QTest::newRow("missing settings file")
        << args("{out}/missing.qwk --pdf {out}/week.pdf") << 1 << ""
        << "cannot read the settings file" << QStringList{} << 0 << false;
    QTest::newRow("bad size") << args("--png {out}/pics --size 300x0 {file}") << 2 << ""
                              << "Invalid --size \"300x0\"" << QStringList{} << 0 << false;
    QTest::newRow("bad sheet count") << args("--pdf {out}/w.pdf --sheets two {file}") << 2 << ""
                                     << "Invalid --sheets \"two\"" << QStringList{} << 0 << false;
    QTest::newRow("unsafe set name") << args("--png {out}/pics --name ../up {file}") << 2 << ""
                                     << "Invalid --name" << QStringList{} << 0 << false;
    QTest::newRow("batch option without output")
        << args("--sheets 2 {file}") << 2 << ""
        << "--sheets needs --pdf or --png" << QStringList{} << 0 << false;
    // A regular file where a folder should be: unwritable even for the superuser.
    QTest::newRow("unwritable picture folder")
        << args("--png {out}/blocker/pics {file}") << 1 << ""
        << "cannot create the folder" << QStringList() << 0 << false;
    QTest::newRow("unwritable pdf") << args("--pdf {out}/blocker/week.pdf {file}") << 1 << ""
                                    << "cannot write" << QStringList() << 0 << false;
    QTest::newRow("pdf with a sheet code")
        << args("--pdf {out}/coded.pdf --code 34679a --sheets 2 {file}") << 0
        << "Wrote 4 pages (2 sheets with solutions) to"
        << "" << args("coded.pdf") << 2 << true;
    QTest::newRow("bad sheet code") << args("--pdf {out}/w.pdf --code 0OO0 {file}") << 2 << ""
                                    << "Invalid --code \"0OO0\"" << QStringList{} << 0 << false;
    QTest::newRow("help") << args("--help") << 0 << "--png <FOLDER>"
                          << "" << QStringList{} << 0 << false;
    QTest::newRow("version") << args("--version") << 0 << CommandLine::VersionText() << ""
                             << QStringList{} << 0 << false;
}

void tst_Batch::commandLines() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QStringList, files);
    QFETCH(int, sheets);
    QFETCH(bool, solutions);

    QTemporaryDir home, output;
    QVERIFY(writeAll(output.filePath(QStringLiteral("blocker")), "not a folder"));
    for (QString& a : arguments) {
        a.replace(QStringLiteral("{out}"), output.path());
        a.replace(QStringLiteral("{file}"), mSettingsFile);
    }
    const Run run = runProgram(arguments, home.path());
    QCOMPARE(run.status, status);
    QVERIFY2(run.out.contains(out), qPrintable(run.out));
    if (err.isEmpty())
        QVERIFY2(!run.err.contains(QLatin1String("quillmere:")), qPrintable(run.err));
    else
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
    if (status != 0) QVERIFY(run.out.isEmpty());
    QCOMPARE(filesBelow(output.path()), files);
    // No preferences written, nothing registered.
    QCOMPARE(filesBelow(home.path()), QStringList{});

    for (const QString& f : files) {
        if (f.endsWith(QLatin1String(".png")))
            QCOMPARE(QImageReader(output.filePath(f)).size(), QSize(300, 420));
    }
    if (sheets > 0)
        checkSheets(output.filePath(files.constFirst()), fileSettings(), sheets, solutions);
}

// A typed code makes the same set again; another code makes another.
void tst_Batch::sheetCodeBringsTheSetBack() {
    QTemporaryDir home, output;
    const auto write = [&](const QString& name, const QString& code) {
        const QString path = output.filePath(name);
        const Run run = runProgram({QStringLiteral("--pdf"), path, QStringLiteral("--code"), code,
                                    QStringLiteral("--sheets"), QStringLiteral("2"), mSettingsFile},
                                   home.path());
        return run.status == 0 ? pdfText(path) : QString();
    };
    const QString first = write(QStringLiteral("a.pdf"), QStringLiteral("34679A"));
    QVERIFY(!first.isEmpty());
    QCOMPARE(write(QStringLiteral("b.pdf"), QStringLiteral("34679a")), first);
    QVERIFY(write(QStringLiteral("c.pdf"), QStringLiteral("XYWTRP")) != first);
}

// The same settings and random seed give the same pages through File → Export PDF... as
// through batch mode.
void tst_Batch::menuWritesTheSamePagesAsBatch() {
    TempPrefsFolder prefs;
    QTemporaryDir dir;
    Settings s = SeededSettings(5);
    const Settings file = fileSettings();
    s.Pref_Operand1_Max = file.Pref_Operand1_Max;
    s.Pref_Operand2_Min = file.Pref_Operand2_Min;
    s.Pref_Operator = file.Pref_Operator;
    s.Pref_Font = file.Pref_Font;
    s.Pref_Sheets = 3;
    s.Pref_PageNumbers = true;
    s.Pref_NameField = true;
    s.PageSetup = QStringLiteral("v1;page=Letter;orientation=landscape;margins=50,40,30,20");

    QObject owner;
    // The window takes the bar over.
    const QPointer<QMenuBar> bar = MenuBar::Build(&owner);
    RecordingServices services;
    auto window = std::make_unique<winMain>(s, services, bar);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();

    const QString menuPdf = dir.filePath(QStringLiteral("menu.pdf"));
    QString offered;
    services.fileDialog = [&](QWidget*, const FileDialogRequest& request) {
        offered = request.suggestedPath;
        return menuPdf;
    };
    window->LastFile = dir.filePath(QStringLiteral("Class 3.qwk"));
    s.rand = std::make_shared<RandomSource>(77);
    QAction* item = MenuBar::FindItem(bar, QStringLiteral("FileExportPdf"));
    QVERIFY(item);
    item->trigger();
    QCOMPARE(offered, dir.filePath(QStringLiteral("Class 3.pdf")));
    QVERIFY(QFile::exists(menuPdf));

    Settings batch = s;
    batch.rand = std::make_shared<RandomSource>(77);
    BatchJob job;
    job.target = dir.filePath(QStringLiteral("batch.pdf"));
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    QCOMPARE(BatchRun::Run(job, batch, out, err), 0);
    QVERIFY2(errText.isEmpty(), qPrintable(errText));

    const QString menuText = pdfText(menuPdf);
    QVERIFY(menuText.contains(QLatin1String("Page 3")));
    QCOMPARE(pdfText(job.target), menuText);
    const auto menuPages = pdfWords(menuPdf), batchPages = pdfWords(job.target);
    QVERIFY(menuPages && batchPages);
    QCOMPARE(menuPages->size(), 6);
    QCOMPARE(problemsOf(batchPages->at(5)), problemsOf(menuPages->at(5)));
}

void tst_Batch::parseSize_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");  // invalid: refused
    QTest::newRow("plain") << "800x600" << QSize(800, 600);
    QTest::newRow("capital X, spaces") << " 20000X1 " << QSize(20000, 1);
    QTest::newRow("zero") << "0x10" << QSize();
    QTest::newRow("too wide") << "20001x10" << QSize();
    QTest::newRow("negative") << "-5x10" << QSize();
    QTest::newRow("one side") << "800" << QSize();
    QTest::newRow("three sides") << "1x2x3" << QSize();
    QTest::newRow("words") << "widexhigh" << QSize();
}

void tst_Batch::parseSize() {
    QFETCH(QString, text);
    QFETCH(QSize, size);
    const std::optional<QSize> parsed = CommandLine::ParseSize(text);
    QCOMPARE(parsed.value_or(QSize()), size);
}

QTEST_MAIN(tst_Batch)
#include "tst_Batch.moc"
