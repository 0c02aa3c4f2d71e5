// The command line of the built program, run as a script or a cron job would run it: no
// display, no platform chosen, an empty preferences folder. And the File menu's PDF export
// against the batch mode for the same settings and random seed.
#include "BatchProgram.h"
#include "support/PdfWords.h"
#include "support/TestSettings.h"
#include "support/TempFolder.h"

#include "app/BatchRun.h"
#include "app/CommandLine.h"
#include "app/MenuBar.h"
#include "mainwindow/winMain.h"
#include "sheet/widgets/ExportPdf.h"
#include "support/RecordingServices.h"
#include "store/SettingsFile.h"
#include "sheet/SheetCode.h"
#include "platform/RandomSource.h"
#include "mainwindow/NumericField.h"
#include "platform/Globals.h"

#include <QAction>
#include <QDirIterator>
#include <QImageReader>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The worksheet of the settings file the command lines use: all four operators, small ranges,
// sheets with solutions.
Settings fileSettings() {
    // Both the fixture file written in initTestCase and the ranges checkSheets expects come from
    // this one function, so the file the program reads and the test's expectations cannot drift
    // apart; keys not set here keep Settings::Defaults().
    Settings s = Settings::Defaults();
    s.Pref_Operand1_Min = 10;
    s.Pref_Operand1_Max = 99;
    s.Pref_Operand2_Min = 2;
    s.Pref_Operand2_Max = 9;
    s.Pref_Result_Min = 0;
    s.Pref_Result_Max = 500;
    s.Pref_Operator = 6;
    s.Pref_Solutions = true;
    // The sheet count a run uses when no --sheets is given: with solutions on, one sheet gives the
    // two pages sheetsInTheDesktopLanguage expects ("2 Seiten", "1 feuille avec solutions").
    s.Pref_Sheets = 1;
    // menuWritesTheSamePagesAsBatch copies this font into the window's settings, so the menu
    // export and the batch run draw with the same face.
    s.Pref_Font = QStringLiteral("DejaVu Sans");
    return s;
}

// Checks every problem of a PDF: operands within the ranges of `s`, problem and solution pages
// in turn when solutions are on, each solution page the same problems with right results.
void checkSheets(const QString& path, const Settings& s, int sheets, bool solutions) {
    // A failed check inside this helper returns from checkSheets only; QtTest still records the
    // failure for the calling row.
    const std::optional<QList<PdfPage>> pages = pdfWords(path);
    QVERIFY2(pages, "pdftotext reads the PDF");
    // With solutions each sheet is a problem page followed by its solution page, so --sheets 3
    // gives 6 pages, as the first commandLines row prints.
    QCOMPARE(pages->size(), solutions ? 2 * sheets : sheets);
    QList<PdfProblem> sheet;
    for (qsizetype i = 0; i < pages->size(); ++i) {
        const QList<PdfProblem> problems = problemsOf(pages->at(i));
        // At least four problems per page, so a page pdftotext reads as nearly empty fails instead
        // of passing with no checks at all.
        QVERIFY2(problems.size() >= 4, qPrintable(QStringLiteral("page %1").arg(i + 1)));
        // Zero-based odd indices (the 2nd, 4th, ... page) are solution pages only when solutions
        // are on; without them every page is a problem page.
        const bool solutionPage = solutions && i % 2 == 1;
        for (const PdfProblem& p : problems) {
            const QString where =
                QStringLiteral("page %1: %2 %3 %4").arg(i + 1).arg(p.op1).arg(p.op).arg(p.op2);
            QVERIFY2(p.op1 >= s.Pref_Operand1_Min && p.op1 <= s.Pref_Operand1_Max,
                     qPrintable(where));
            QVERIFY2(p.op2 >= s.Pref_Operand2_Min && p.op2 <= s.Pref_Operand2_Max,
                     qPrintable(where));
            // An answer must appear exactly on solution pages: a problem page that shows results,
            // or a solution page missing one, fails here.
            QCOMPARE(p.result.has_value(), solutionPage);
            if (solutionPage) {
                QVERIFY2(resultIsRight(p), qPrintable(where));
                // Results must also stay inside the result range of `s`, e.g. 0..500 for
                // fileSettings().
                QVERIFY2(*p.result >= s.Pref_Result_Min && *p.result <= s.Pref_Result_Max,
                         qPrintable(where));
            }
        }
        // The problem page is kept in `sheet` so that the solution page following it can be
        // compared against it.
        if (!solutionPage) {
            sheet = problems;
            continue;
        }
        // The solution page answers the sheet before it.
        QCOMPARE(problems.size(), sheet.size());
        // Compared position by position, so the solution page must list the problems in the same
        // order, not merely the same set.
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
    void derivedRanges_data();
    void derivedRanges();
    void sameAsTheWindow_data();
    void sameAsTheWindow();
    void sheetsInTheDesktopLanguage_data();
    void sheetsInTheDesktopLanguage();

private:
    // Lives as long as the test object, so mSettingsFile stays valid for every row of every test
    // function.
    QTemporaryDir mFixtures;
    QString mSettingsFile;
};

void tst_Batch::initTestCase() {
    // The built program must exist before any row runs; without pdftotext the whole class is
    // skipped, since most checks read the text of the written PDFs.
    QVERIFY(QFile::exists(kProgram));
    if (pdftotextProgram().isEmpty()) QSKIP("needs pdftotext (poppler-utils)");
    mSettingsFile = mFixtures.filePath(QStringLiteral("class3.qwk"));
    // Written once through SettingsText, the same serializer the program's own settings files use,
    // from the values checkSheets later checks against.
    QVERIFY(writeAll(mSettingsFile, SettingsFile::SettingsText(fileSettings()).toUtf8()));
}

void tst_Batch::commandLines_data() {
    // Both placeholders are replaced in commandLines before the run; an argument may hold either
    // or both.
    QTest::addColumn<QStringList>("arguments");  // {out}: the output folder, {file}: settings
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // a part of standard output
    QTest::addColumn<QString>("err");  // a part of standard error; empty: no error line
    QTest::addColumn<QStringList>("files");
    // 0 means no page check, which the picture rows, the failing rows and the preferences row rely
    // on.
    QTest::addColumn<int>("sheets");  // PDF pages checked: sheets, with or without solutions
    QTest::addColumn<bool>("solutions");

    // Splitting on spaces means no argument made this way can contain a space; rows needing
    // unusual arguments build their QStringList directly, as the long set-name row does.
    const auto args = [](const char* line) {
        return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    // The settings file appears before the options in some rows and after them in others, so the
    // parser must accept it in either place.
    QTest::newRow("pdf, solutions from the file")
        << args("{file} --pdf {out}/week.pdf --sheets 3") << 0
        << "Wrote 6 pages (3 sheets with solutions) to"
        << "" << args("week.pdf") << 3 << true;
    QTest::newRow("pdf without solutions")
        << args("--pdf {out}/week.pdf --no-solutions --sheets 2 {file}") << 0
        << "Wrote 2 pages (2 sheets) to"
        << "" << args("week.pdf") << 2 << false;
    // No {file}: the program falls back to stored preferences, and `home` is empty, so the ranges
    // of fileSettings do not apply and sheets is 0 to skip the page check.
    QTest::newRow("pdf from the stored preferences")
        << args("--pdf={out}/prefs.pdf --solutions") << 0 << "Wrote 2 pages"
        << "" << args("prefs.pdf") << 0 << true;
    // Two sheets with solutions from the file give four pictures, a plain and a _Solution picture
    // per sheet, numbered from 001.
    QTest::newRow("png with name and size")
        << args("--png {out}/pics --name Week --size 300x420 --sheets 2 {file}") << 0
        << "Wrote 4 pictures"
        << ""
        << args(
               "pics/Week001.png pics/Week001_Solution.png pics/Week002.png "
               "pics/Week002_Solution.png")
        << 0 << true;
    // Failures while running (an unreadable settings file, an unwritable target) end with status
    // 1; a malformed command line ends with status 2.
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
    QTest::newRow("class list without output")
        << args("--class {out}/3b.txt {file}") << 2 << ""
        << "--class needs --pdf or --png" << QStringList{} << 0 << false;
    // A regular file where a folder should be: unwritable even for the superuser.
    QTest::newRow("unwritable picture folder")
        << args("--png {out}/blocker/pics {file}") << 1 << ""
        << "cannot create the folder" << QStringList() << 0 << false;
    // `blocker` is a regular file made in commandLines, so no file can be created through it.
    QTest::newRow("unwritable pdf") << args("--pdf {out}/blocker/week.pdf {file}") << 1 << ""
                                    << "cannot write" << QStringList() << 0 << false;
    // The code is accepted in lower case here; sheetCodeBringsTheSetBack shows it gives the same
    // set as upper case.
    QTest::newRow("pdf with a sheet code")
        << args("--pdf {out}/coded.pdf --code 34679a --sheets 2 {file}") << 0
        << "Wrote 4 pages (2 sheets with solutions) to"
        << "" << args("coded.pdf") << 2 << true;
    QTest::newRow("bad sheet code") << args("--pdf {out}/w.pdf --code 0OO0 {file}") << 2 << ""
                                    << "Invalid --code \"0OO0\"" << QStringList{} << 0 << false;
    // Nothing unknown reaches the window: without a display it would not even start.
    QTest::newRow("unknown option")
        << args("--frobnicate {file}") << 2 << ""
        << "Unknown option 'frobnicate'." << QStringList{} << 0 << false;
    // A single-dash unknown option must also point the user to --help on standard error.
    QTest::newRow("unknown option, the way on")
        << args("-x {file}") << 2 << ""
        << "Try \"quillmere --help\" for more." << QStringList{} << 0 << false;
    // An unknown option is refused even when an output is given, and nothing is written.
    QTest::newRow("unknown option beside --pdf")
        << args("--pdf {out}/w.pdf --frobnicate {file}") << 2 << ""
        << "Unknown option 'frobnicate'." << QStringList{} << 0 << false;
    // No file can have such a name: the folder made for the set goes again.
    QTest::newRow("set name too long for a file")
        << QStringList{QStringLiteral("--png"), QStringLiteral("{out}/new/pics"),
                       QStringLiteral("--name"), QString(300, QLatin1Char('n')),
                       QStringLiteral("{file}")}
        << 1 << "" << qt_error_string(ENAMETOOLONG) << QStringList{} << 0 << false;
    // --help and --version end with status 0, print only to standard output and write no files.
    QTest::newRow("help") << args("--help") << 0 << "--png <FOLDER>"
                          << "" << QStringList{} << 0 << false;
    // Compared against the same function the program prints, so the row holds no fixed version
    // text.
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

    // A fresh home and output folder per row; the empty home means no stored preferences are
    // found.
    QTemporaryDir home, output;
    // Present in every row's output folder; filesBelow drops `blocker` from its listing, so no
    // expected file list names it.
    QVERIFY(writeAll(output.filePath(QStringLiteral("blocker")), "not a folder"));
    for (QString& a : arguments) {
        a.replace(QStringLiteral("{out}"), output.path());
        a.replace(QStringLiteral("{file}"), mSettingsFile);
    }
    const Run run = runProgram(arguments, home.path());
    QCOMPARE(run.status, status);
    QVERIFY2(run.out.contains(out), qPrintable(run.out));
    // With no error expected, only a line carrying the program's "quillmere:" prefix fails the
    // row; other standard error text is tolerated.
    if (err.isEmpty())
        QVERIFY2(!run.err.contains(QLatin1String("quillmere:")), qPrintable(run.err));
    else
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
    // A failing run prints nothing to standard output, not even a partial "Wrote" line.
    if (status != 0) QVERIFY(run.out.isEmpty());
    // The exact sorted list, so a stray file or a leftover temporary beside the expected output
    // fails the row.
    QCOMPARE(filesBelow(output.path()), files);
    // A run that wrote nothing leaves no folder behind either.
    if (files.isEmpty())
        QCOMPARE(QDir(output.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{});
    // No preferences written, nothing registered.
    QCOMPARE(filesBelow(home.path()), QStringList{});

    for (const QString& f : files) {
        // The size is read from the picture's header and must match the row's --size 300x420.
        if (f.endsWith(QLatin1String(".png")))
            QCOMPARE(QImageReader(output.filePath(f)).size(), QSize(300, 420));
    }
    // In every row with sheets > 0 the PDF is the only file, so it is also the first.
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
        // An empty string stands for a failed run, so the isEmpty check below catches a run that
        // wrote nothing.
        return run.status == 0 ? pdfText(path) : QString();
    };
    const QString first = write(QStringLiteral("a.pdf"), QStringLiteral("34679A"));
    QVERIFY(!first.isEmpty());
    // "34679A" and "34679a" must give the same text: the code is read without regard to case.
    QCOMPARE(write(QStringLiteral("b.pdf"), QStringLiteral("34679a")), first);
    // A different code must give different text, so the equality above is not just two unseeded
    // runs that happen to agree.
    QVERIFY(write(QStringLiteral("c.pdf"), QStringLiteral("XYWTRP")) != first);
}

// The same settings and random seed give the same pages through File → Export PDF... as
// through batch mode.
void tst_Batch::menuWritesTheSamePagesAsBatch() {
    TempPrefsFolder prefs;
    QTemporaryDir dir;
    Settings s = TestSettings();
    const Settings file = fileSettings();
    // Only these fields come from fileSettings(); the rest stay as TestSettings() gives them, so
    // both exports must carry the same mixed settings.
    s.Pref_Operand1_Max = file.Pref_Operand1_Max;
    s.Pref_Operand2_Min = file.Pref_Operand2_Min;
    s.Pref_Operator = file.Pref_Operator;
    s.Pref_Font = file.Pref_Font;
    s.Pref_Sheets = 3;
    s.Pref_PageNumbers = true;
    s.Pref_NameField = true;
    // A page size, orientation and margins away from the defaults, so the menu export and the
    // batch run must both carry the page setup through.
    s.PageSetup = QStringLiteral("v1;page=Letter;orientation=landscape;margins=50,40,30,20");

    // Parent of the bar; the QPointer turns null if the window deletes the bar it takes over.
    QObject owner;
    // The window takes the bar over.
    const QPointer<QMenuBar> bar = MenuBar::Build(&owner);
    RecordingServices services;
    auto window = std::make_unique<winMain>(s, services, bar);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Lets pending events settle before the menu item is triggered.
    QCoreApplication::processEvents();

    const QString menuPdf = dir.filePath(QStringLiteral("menu.pdf"));
    QString offered;
    // No dialog is shown: the stub records the path offered and answers menuPdf as if the user had
    // chosen it.
    services.fileDialog = [&](QWidget*, const FileDialogRequest& request) {
        offered = request.suggestedPath;
        return menuPdf;
    };
    // The offered name comes from this path: "Class 3.qwk" becomes "Class 3.pdf" in the same
    // folder, as checked below.
    window->LastFile = dir.filePath(QStringLiteral("Class 3.qwk"));
    // One code for both runs: the same set.
    QVERIFY(SheetCode::setTyped(s, QStringLiteral("HAT47K")));
    QAction* item = MenuBar::FindItem(bar, QStringLiteral("FileExportPdf"));
    QVERIFY(item);
    item->trigger();
    QCOMPARE(offered, dir.filePath(QStringLiteral("Class 3.pdf")));
    QVERIFY(QFile::exists(menuPdf));

    // Copied after the code was set, so the batch job runs with the same code as the menu export.
    Settings batch = s;
    BatchJob job;
    job.target = dir.filePath(QStringLiteral("batch.pdf"));
    QString outText, errText;
    // The batch run happens in-process, with its output and error streams collected into strings
    // rather than read from a child process.
    QTextStream out(&outText), err(&errText);
    QCOMPARE(BatchRun::Run(job, batch, out, err), 0);
    QVERIFY2(errText.isEmpty(), qPrintable(errText));

    const QString menuText = pdfText(menuPdf);
    // "Page 3" shows that page numbers are on and that the third sheet was written.
    QVERIFY(menuText.contains(QLatin1String("Page 3")));
    QCOMPARE(pdfText(job.target), menuText);
    const auto menuPages = pdfWords(menuPdf), batchPages = pdfWords(job.target);
    QVERIFY(menuPages && batchPages);
    // Three sheets with solutions give six pages.
    QCOMPARE(menuPages->size(), 6);
    // Beyond equal text, the parsed problems and results of the last page, the third sheet's
    // solutions, must agree.
    QCOMPARE(problemsOf(batchPages->at(5)), problemsOf(menuPages->at(5)));
}

void tst_Batch::parseSize_data() {
    QTest::addColumn<QString>("text");
    // Refusal is mapped to an invalid QSize through value_or below.
    QTest::addColumn<QSize>("size");  // invalid: refused
    QTest::newRow("plain") << "800x600" << QSize(800, 600);
    // The separator may be an upper-case X, surrounding spaces are ignored, and 20000 is accepted
    // as a side.
    QTest::newRow("capital X, spaces") << " 20000X1 " << QSize(20000, 1);
    QTest::newRow("zero") << "0x10" << QSize();
    // 20001 is refused, so 20000 is the largest side accepted.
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
    // A valid result can never equal QSize() because zero sides are refused, so the invalid size
    // can stand for refusal.
    QCOMPARE(parsed.value_or(QSize()), size);
}

namespace {

// The answers on the solution pages of a PDF, and the problems on its sheets.
struct Answers {
    // Answers read from the solution pages, in page order.
    QList<qint64> results;
    qint64 sheetProblems = 0;
    bool allRight = true;
};

Answers answersOf(const QString& path) {
    Answers a;
    const std::optional<QList<PdfPage>> pages = pdfWords(path);
    // An unreadable PDF gives zero problems with allRight still true, so callers also check the
    // counts (sheetProblems, results not empty).
    if (!pages) return a;
    for (const PdfPage& page : *pages)
        for (const PdfProblem& p : problemsOf(page)) {
            // A problem with no result is a sheet problem; one with a result is an answer from a
            // solution page.
            if (!p.result) {
                ++a.sheetProblems;
                continue;
            }
            a.results << *p.result;
            a.allRight = a.allRight && resultIsRight(p);
        }
    return a;
}

// Turns ';' into newlines so one-line literals become files with one key per line; no value
// written this way can contain ';'.
QString settingsText(const char* lines) {
    return QString::fromUtf8(lines).replace(QLatin1Char(';'), QLatin1Char('\n'));
}

}  // namespace

// The result range a batch run uses is the one the window derives when the file asks for it,
// and problems that cannot be made are counted on standard error with a status of their own.
void tst_Batch::derivedRanges_data() {
    QTest::addColumn<QString>("file");    // settings file, ";" between lines
    QTest::addColumn<QString>("output");  // "pdf" or "png"
    QTest::addColumn<int>("status");
    // When true, standard error must report that every problem could not be made.
    QTest::addColumn<bool>("unmade");    // stderr counts problems not made (all of them)
    QTest::addColumn<qint64>("lowest");  // every answer within these
    QTest::addColumn<qint64>("highest");
    // Some answer must exceed this value, proving the stored maximum was not the range used.
    QTest::addColumn<qint64>("someAbove");  // some answer above this (the stored maximum)

    // Two sheets with solutions in every row, so answers appear and at least 8 sheet problems are
    // expected.
    const char* common = "Font=DejaVu Sans;Sheets=2;Solutions=True;Columns=4;";
    const auto file = [&](const char* lines) { return settingsText(common) + settingsText(lines); };
    // 1..9 - 1..9 with results 100..200: no problem can be made unless the range is derived.
    const char* impossible =
        "Operand1_Min=1;Operand1_Max=9;Operand2_Min=1;Operand2_Max=9;Result_Min=100;"
        "Result_Max=200;Operator=1;";
    // Stored results 0..5 are replaced: answers stay within 0..18 and at least one lies above 5.
    QTest::newRow("automatic over stored 0..5")
        << file(
               "Operand1_Min=0;Operand1_Max=9;Operand2_Min=0;Operand2_Max=9;Result_Min=0;"
               "Result_Max=5;Operator=0;AutoResult=True")
        << "pdf" << 0 << false << 0LL << 18LL << 5LL;
    QTest::newRow("automatic over stored 0..18, operands to 99")
        << file(
               "Operand1_Min=0;Operand1_Max=99;Operand2_Min=0;Operand2_Max=99;Result_Min=0;"
               "Result_Max=18;Operator=0;AutoResult=True")
        << "pdf" << 0 << false << 0LL << 198LL << 18LL;
    // With no result keys in the file, the range is still derived: answers within 1000..98901, at
    // least one above 999.
    QTest::newRow("automatic without result keys")
        << file(
               "Operand1_Min=100;Operand1_Max=999;Operand2_Min=10;Operand2_Max=99;Operator=3;"
               "AutoResult=True")
        << "pdf" << 0 << false << 1000LL << 98901LL << 999LL;
    // With the derivation off, no problem fits: status 3 and the counted message; the bounds are
    // unused because the row returns before them.
    QTest::newRow("stored range that cannot be met")
        << file(impossible) + settingsText("AutoResult=False") << "pdf" << 3 << true << 0LL << 0LL
        << 0LL;
    QTest::newRow("stored range that cannot be met, pictures")
        << file(impossible) + settingsText("AutoResult=False") << "png" << 3 << true << 0LL << 0LL
        << 0LL;
    // The same file with the derivation on succeeds; answers lie within -8..8, and any answer is
    // above -9, so that check only needs one answer.
    QTest::newRow("the same, automatic") << file(impossible) + settingsText("AutoResult=True")
                                         << "pdf" << 0 << false << -8LL << 8LL << -9LL;
}

void tst_Batch::derivedRanges() {
    QFETCH(QString, file);
    QFETCH(QString, output);
    QFETCH(int, status);
    QFETCH(bool, unmade);
    QFETCH(qint64, lowest);
    QFETCH(qint64, highest);
    QFETCH(qint64, someAbove);

    QTemporaryDir home, dir;
    const QString settings = dir.filePath(QStringLiteral("ranges.qwk"));
    QVERIFY(writeAll(settings, file.toUtf8()));
    const bool pdf = output == QLatin1String("pdf");
    const QString target =
        dir.filePath(pdf ? QStringLiteral("ranges.pdf") : QStringLiteral("pics"));
    // "--" + output gives "--pdf" or "--png"; the fixed code makes each row's sheets repeatable.
    const Run run = runProgram({QStringLiteral("--") + output, target, QStringLiteral("--code"),
                                QStringLiteral("34679A"), settings},
                               home.path());
    QCOMPARE(run.status, status);
    // Even with status 3 the output is written and reported.
    QVERIFY2(run.out.startsWith(QLatin1String("Wrote ")), qPrintable(run.out));
    if (!unmade) {
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    } else {
        // Every problem of the sheets is counted, once.
        static const QRegularExpression line(QStringLiteral(
            "^quillmere: (\\d+) of (\\d+) problems could not be made within the ranges\\n$"));
        // Anchored at both ends, so standard error must hold this single line and nothing else.
        const QRegularExpressionMatch m = line.match(run.err);
        QVERIFY2(m.hasMatch(), qPrintable(run.err));
        // Equal counts: all problems failed, not just some.
        QCOMPARE(m.captured(1), m.captured(2));
        // At least 8: two sheets of at least four problems each.
        QVERIFY(m.captured(1).toLongLong() >= 8);
    }
    if (!pdf) {
        // The pictures are still written, as the window prints them.
        QCOMPARE(filesBelow(target).size(), 4);
        return;
    }
    const Answers a = answersOf(target);
    QVERIFY(a.sheetProblems >= 8);
    // Pages of a run that made no problems are not checked further.
    if (unmade) return;
    // Every sheet problem has an answer on a solution page.
    QCOMPARE(qint64(a.results.size()), a.sheetProblems);
    QVERIFY(a.allRight);
    for (qint64 r : a.results)
        QVERIFY2(r >= lowest && r <= highest, qPrintable(QString::number(r)));
    // The largest answer must exceed the stored maximum, e.g. above 5 in the first row.
    QVERIFY(*std::max_element(a.results.cbegin(), a.results.cend()) > someAbove);
}

// The window loads the same file and prints with the same code: its result fields show the
// range derived, and its PDF has exactly the words of the batch run's.
void tst_Batch::sameAsTheWindow_data() {
    QTest::addColumn<QString>("file");
    // The values the window's result fields show after loading the file.
    QTest::addColumn<qint64>("shownMin");
    QTest::addColumn<qint64>("shownMax");
    const char* common = "Font=DejaVu Sans;Sheets=2;Solutions=True;PageNumbers=True;";
    // Stored 0..5 is shown as the derived -9..18, not as stored.
    QTest::newRow("automatic over stored results")
        << settingsText(common) + settingsText(
                                      "Operand1_Min=0;Operand1_Max=9;Operand2_Min=0;Operand2_Max=9;"
                                      "Result_Min=0;Result_Max=5;Operator=2;AutoResult=True")
        << -9LL << 18LL;
    QTest::newRow("automatic without result keys")
        << settingsText(common) +
               settingsText(
                   "Operand1_Min=100;Operand1_Max=999;Operand2_Min=10;Operand2_Max=99;"
                   "Operator=3;AutoResult=True")
        << 1000LL << 98901LL;
    // With AutoResult off the window shows the stored 0..300 unchanged.
    QTest::newRow("results by hand")
        << settingsText(common) +
               settingsText(
                   "Operand1_Min=10;Operand1_Max=99;Operand2_Min=2;Operand2_Max=9;"
                   "Result_Min=0;Result_Max=300;Operator=6;AutoResult=False")
        << 0LL << 300LL;
}

void tst_Batch::sameAsTheWindow() {
    QFETCH(QString, file);
    QFETCH(qint64, shownMin);
    QFETCH(qint64, shownMax);
    TempPrefsFolder prefs;
    QTemporaryDir home, dir;
    const QString settingsFile = dir.filePath(QStringLiteral("class.qwk"));
    QVERIFY(writeAll(settingsFile, file.toUtf8()));
    const QString code = QStringLiteral("XYWTRP");

    Settings s = Settings::Defaults();
    s.fillGlyphTables();
    QObject owner;
    const QPointer<QMenuBar> bar = MenuBar::Build(&owner);
    RecordingServices services;
    auto window = std::make_unique<winMain>(s, services, bar);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The window loads the same file the batch run reads below.
    window->LoadSettings(settingsFile);
    QCoreApplication::processEvents();
    // The stub records every message; an empty list means loading raised none.
    QVERIFY2(services.shown.isEmpty(), "the file loads without a message");
    QCOMPARE(Globals::readNumber(window->eMin->text()), shownMin);
    QCOMPARE(Globals::readNumber(window->eMax->text()), shownMax);
    QVERIFY(SheetCode::setTyped(s, code));
    const QString windowPdf = dir.filePath(QStringLiteral("window.pdf"));
    services.fileDialog = [&](QWidget*, const FileDialogRequest&) { return windowPdf; };
    QAction* item = MenuBar::FindItem(bar, QStringLiteral("FileExportPdf"));
    QVERIFY(item);
    item->trigger();
    QVERIFY(QFile::exists(windowPdf));

    const QString batchPdf = dir.filePath(QStringLiteral("batch.pdf"));
    // Unlike menuWritesTheSamePagesAsBatch, the built program reads the file itself, so its own
    // loading is compared with the window's.
    const Run run = runProgram(
        {QStringLiteral("--pdf"), batchPdf, QStringLiteral("--code"), code, settingsFile},
        home.path());
    QCOMPARE(run.status, 0);
    const QString text = pdfText(windowPdf);
    QVERIFY(text.contains(QLatin1String("Page 2")));
    QCOMPARE(pdfText(batchPdf), text);

    const Answers a = answersOf(batchPdf);
    QVERIFY(a.allRight && !a.results.isEmpty());
    // All answers must lie in the range the window showed, e.g. -9..18 in the first row.
    const auto [lo, hi] = std::minmax_element(a.results.cbegin(), a.results.cend());
    QVERIFY(*lo >= shownMin && *hi <= shownMax);
}

// The sheets and the messages come in the desktop's language, as in the window.
void tst_Batch::sheetsInTheDesktopLanguage_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("words");  // on the first page
    QTest::addColumn<QString>("status");     // the start of the status line
    QTest::newRow("German") << "de_DE.UTF-8" << QStringList{QStringLiteral("Seite 1")}
                            << "2 Seiten";
    QTest::newRow("French") << "fr_FR.UTF-8" << QStringList{QStringLiteral("Nom :")}
                            << "2 pages (1 feuille avec solutions)";
    QTest::newRow("English") << "C.UTF-8"
                             << QStringList{QStringLiteral("Page 1"), QStringLiteral("Name:")}
                             << "Wrote 2 pages";
}

void tst_Batch::sheetsInTheDesktopLanguage() {
    QFETCH(QString, lang);
    QFETCH(QStringList, words);
    QFETCH(QString, status);
    QTemporaryDir home, dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    RunOptions language;
    // Entries without '=' are removed by runProgram, so LANG alone decides the language of sheets
    // and messages.
    language.environment = {QStringLiteral("LANG=") + lang, QStringLiteral("LC_ALL"),
                            QStringLiteral("LC_MESSAGES"), QStringLiteral("LANGUAGE")};
    const Run run =
        runProgram({QStringLiteral("--pdf"), pdf, mSettingsFile}, home.path(), language);
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains(status), qPrintable(run.out));
    // pdftotext ends each page with a form feed, so the text before the first one is the first
    // page.
    const QString text = pdfText(pdf).section(QLatin1Char('\f'), 0, 0);
    for (const QString& w : words) QVERIFY2(text.contains(w), qPrintable(text));
}

QTEST_MAIN(tst_Batch)
#include "tst_Batch.moc"
