/*
 * Runs batch mode. Main starts from default settings, and LoadSettings layers the stored
 * preferences, the page preferences and an optional settings file over them, turning reader
 * messages into warnings. Main then fills the glyph tables and calls Run. Run applies the job's
 * class list, sheet count, code and solutions flag, checks the size of the run, derives the result
 * range, and hands off to writePdf or writePictures. Every message goes to the given streams
 * prefixed "quillmere: ", and each path ends in one of kOk, kFailed, kUsage or kUnmade.
 */
#include "app/BatchRun.h"

#include "core/Settings.h"
#include "platform/SystemServices.h"
#include "problem/ProblemSettings.h"
#include "sheet/ClassCopies.h"
#include "sheet/PageLayout.h"
#include "sheet/PdfExport.h"
#include "sheet/SheetCode.h"
#include "sheet/tSavePics.h"
#include "sheet/widgets/PrinterSetup.h"
#include "store/AppPrefs.h"
#include "store/ClassList.h"
#include "store/Preferences.h"
#include "store/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace BatchRun {

namespace {

// Batch mode never shows a dialog: what the readers report goes to standard error.
void collect(const StoreOutcome& outcome, QStringList* messages) {
    // The text and its informative text are joined with a space, and simplified folds line breaks
    // and runs of spaces into single spaces, so each message becomes one line.
    for (const UserMessage& m : outcome.messages) {
        QString text = m.text;
        if (!m.informativeText.isEmpty()) text += QLatin1Char(' ') + m.informativeText;
        messages->append(text.simplified());
    }
}

QString quoted(const QString& path) {
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

QString sheetsText(const Settings& s) {
    // A sheet count below 1 is reported as 1, the same clamp writePictures and Run use.
    const qint64 n = std::max<qint64>(1, s.Pref_Sheets);
    QString text;
    if (s.Pref_Solutions)
        text = n == 1 ? QCoreApplication::translate("BatchRun", "1 sheet with solutions")
                      : QCoreApplication::translate("BatchRun", "%1 sheets with solutions").arg(n);
    else
        text = n == 1 ? QCoreApplication::translate("BatchRun", "1 sheet")
                      : QCoreApplication::translate("BatchRun", "%1 sheets").arg(n);
    // With no names nothing is added. For example, 3 sheets with solutions for 4 names gives "3
    // sheets with solutions for each of 4 names".
    const qsizetype names = s.ClassList.size();
    if (names == 1) text += QCoreApplication::translate("BatchRun", " for 1 name");
    if (names > 1)
        text += QCoreApplication::translate("BatchRun", " for each of %1 names").arg(names);
    return text;
}

// The problems that could not be made, said as the window shows them: red, and here on
// standard error with a status of its own.
int problemsStatus(qint64 problems, qint64 unmade, QTextStream& err) {
    // Zero or fewer unmade problems is a plain success with no message.
    if (unmade <= 0) return kOk;
    err << "quillmere: "
        << QCoreApplication::translate("BatchRun",
                                       "%1 of %2 problems could not be made within the ranges")
               .arg(unmade)
               .arg(problems)
        << '\n';
    return kUnmade;
}

// The whole file to standard output, for a pipe into a print command.
bool writeStandardOutput(const QByteArray& bytes, QString* error) {
    QFile out;
    // Descriptor 1 is opened unbuffered, and DontCloseHandle keeps standard output open after the
    // QFile goes away; a short write also counts as a failure.
    if (!out.open(1, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle) ||
        out.write(bytes) != bytes.size()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

int writePdf(const BatchJob& job, Settings& s, QTextStream& out, QTextStream& err) {
    const bool toStandardOutput = job.target == kStandardOutput;
    // "-" is kept as it is; any other target is made absolute so messages show the full path.
    const QString path = toStandardOutput ? job.target : QFileInfo(job.target).absoluteFilePath();
    const QString shown = toStandardOutput
                              ? QCoreApplication::translate("BatchRun", "standard output")
                              : quoted(path);
    PageLayout layout(s);
    // With no file to name, the product name goes where the path would.
    const PdfExport::Job pdf = PdfExport::MakeJob(GetPrinterSetup(s.PageSetup).setup.layout,
                                                  toStandardOutput ? Product::name() : path);
    PdfExport::Outcome outcome;
    if (toStandardOutput) {
        const QByteArray bytes = PdfExport::Make(s, layout, pdf, &outcome);
        // The PDF is made in memory first; it is written out only if making it succeeded, and a
        // failed write turns the outcome into a failure carrying the device's error.
        if (outcome.ok && !writeStandardOutput(bytes, &outcome.error)) outcome.ok = false;
    } else {
        outcome = PdfExport::Write(path, s, layout, pdf);
    }
    if (!outcome.ok) {
        err << "quillmere: "
            << QCoreApplication::translate("BatchRun", "cannot write %1: %2")
                   .arg(shown, outcome.error)
            << '\n';
        return kFailed;
    }
    // Standard output holds the PDF itself.
    QTextStream& status = toStandardOutput ? err : out;
    // The wording switches on the page count: one page is singular, any other count plural.
    status << (outcome.pages == 1
                   ? QCoreApplication::translate("BatchRun", "Wrote 1 page (%1) to %2")
                         .arg(sheetsText(s), shown)
                   : QCoreApplication::translate("BatchRun", "Wrote %1 pages (%2) to %3")
                         .arg(QString::number(outcome.pages), sheetsText(s), shown))
           << '\n';
    // A PDF that was written still ends in kUnmade when some problems could not be made.
    return problemsStatus(outcome.problems, outcome.unmade, err);
}

// The folders that making `folder` creates, outermost first.
QStringList missingFolders(const QString& folder) {
    QStringList missing;
    // For example, with only /a existing, /a/b/c gives ["/a/b", "/a/b/c"]. At a root, path()
    // returns the same string, which stops the loop.
    for (QString p = folder; !p.isEmpty() && !QFileInfo::exists(p);) {
        missing.prepend(p);
        const QString parent = QFileInfo(p).path();
        if (parent == p) break;
        p = parent;
    }
    return missing;
}

int writePictures(const BatchJob& job, Settings& s, QTextStream& out, QTextStream& err) {
    const QString folder = QFileInfo(job.target).absoluteFilePath();
    // Must run before mkpath; afterwards every folder exists and nothing would be listed.
    const QStringList created = missingFolders(folder);
    if (!QDir().mkpath(folder)) {
        err << "quillmere: "
            << QCoreApplication::translate("BatchRun", "cannot create the folder %1")
                   .arg(quoted(folder))
            << '\n';
        return kFailed;
    }
    const PageGeometry page = GetPrinterSetup(s.PageSetup);
    QSize size = job.size;
    // An empty size, meaning a zero or negative side, falls back to the page setup's printable
    // area.
    if (size.isEmpty()) size = QSize(page.printableWidth, page.printableHeight);
    tSavePics worker;
    worker.SetName = job.setName;
    worker.N = std::max<qint64>(1, s.Pref_Sheets);
    worker.SizeX = size.width();
    worker.SizeY = size.height();
    worker.f = folder;
    worker.setSettings(s);
    // Headers scale with the picture, as in the export dialog.
    worker.fitToPage(page);
    worker.start();
    // wait blocks until the worker is done, so every result read below is final.
    worker.wait();
    if (worker.result() != tSavePics::Result::Written) {
        // Unchanged means nothing was written. The reverse walk removes the innermost folder
        // first, since rmdir removes only empty folders.
        if (worker.result() == tSavePics::Result::Unchanged) {
            err << "quillmere: "
                << QCoreApplication::translate(
                       "BatchRun",
                       "the picture set \"%1\" could not be written to %2: %3. Nothing in the "
                       "folder was changed.")
                       .arg(job.setName, quoted(folder), worker.failureReason())
                << '\n';
            // A folder made for the set goes again when nothing came into it.
            for (auto it = created.crbegin(); it != created.crend(); ++it) QDir().rmdir(*it);
        } else {
            // Any other failure means some files were written, so the folder is kept and the set
            // is called incomplete.
            err << "quillmere: "
                << QCoreApplication::translate("BatchRun",
                                               "the picture set \"%1\" in %2 is incomplete: %3")
                       .arg(job.setName, quoted(folder), worker.failureReason())
                << '\n';
        }
        return kFailed;
    }
    const qint64 n = worker.N, written = worker.written();
    const QStringList copies = worker.copyNames();
    // The first file is sheet 1 of the first copy; the last is sheet n of the last copy, a
    // solution file when solutions are on. For example, copies ["A", "B"] with n = 3 end at B's
    // third sheet.
    const QString first = tSavePics::problemFileName(copies.constFirst(), 1);
    const QString last = s.Pref_Solutions ? tSavePics::solutionFileName(copies.constLast(), n)
                                          : tSavePics::problemFileName(copies.constLast(), n);
    const QString pixels = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
    if (written == 1)
        out << QCoreApplication::translate("BatchRun", "Wrote 1 picture (%1, %2 pixels) to %3: %4")
                   .arg(sheetsText(s), pixels, quoted(folder), first);
    else
        out << QCoreApplication::translate("BatchRun",
                                           "Wrote %1 pictures (%2, %3 pixels) to %4: %5 to %6")
                   .arg(QString::number(written), sheetsText(s), pixels, quoted(folder), first,
                        last);
    out << '\n';
    if (worker.removedOlder() > 0)
        out << QCoreApplication::translate(
                   "BatchRun",
                   "Removed %1 older pictures of the set \"%2\" that the new set does not replace")
                   .arg(worker.removedOlder())
                   .arg(job.setName)
            << '\n';
    // The same status rule as the PDF: written but with unmade problems gives kUnmade.
    return problemsStatus(worker.problems(), worker.unmade(), err);
}

}  // namespace

bool LoadSettings(Settings& s, const QString& settingsFile, QStringList* warnings, QString* error) {
    QStringList messages;
    Preferences store = AppPrefs::MakeStore();
    collect(store.ReadFile(), &messages);
    // No hooks: nothing is registered, and nothing here writes the store back.
    AppPrefs::ReadPrefsFromStore(s, store);
    // Read after ReadPrefsFromStore, so the page preferences land in the PageSetup those
    // preferences set.
    collect(store.ReadPagePrefsFile(s.PageSetup), &messages);

    bool ok = true;
    if (!settingsFile.isEmpty()) {
        const StoreOutcome loaded = SettingsFile::LoadSettings(s, settingsFile);
        ok = loaded.ok;
        // The file's messages are kept only on success; a failure is reported through error
        // instead.
        if (ok) collect(loaded, &messages);
        if (!ok && error)
            *error = QCoreApplication::translate("BatchRun", "cannot read the settings file %1: %2")
                         .arg(quoted(settingsFile), loaded.reason);
    }
    // Set even when the file fails, so the preference warnings still reach the caller.
    if (warnings) *warnings = messages;
    return ok;
}

int Run(const BatchJob& job, Settings& s, QTextStream& out, QTextStream& err) {
    if (!job.classList.isEmpty()) {
        // Read before anything is written: a list that cannot be used leaves every file alone.
        const StoreOutcome read = ClassList::Load(job.classList, &s.ClassList);
        if (!read) {
            err << "quillmere: "
                << QCoreApplication::translate("BatchRun", "cannot read the class list %1: %2")
                       .arg(quoted(job.classList), read.reason)
                << '\n';
            err.flush();
            return kFailed;
        }
        // Recorded only once the list has been read.
        s.ClassListFile = job.classList;
    }
    // Values from the job override whatever the settings file set.
    if (job.sheets) s.Pref_Sheets = *job.sheets;
    // Each bound alone allows millions of sheets together; the window's largest class run
    // (99 sheets for 500 names) stays within this.
    const qint64 copies = std::max<qint64>(1, s.ClassList.size());
    // Counted in 64 bits. For example, 200 names with 300 sheets each make 60000, above
    // kMostRunSheets, so the run stops with kUsage.
    const qint64 runSheets = copies * std::max<qint64>(1, s.Pref_Sheets);
    if (runSheets > kMostRunSheets) {
        err << "quillmere: "
            << QCoreApplication::translate(
                   "BatchRun",
                   "%1 sheets for each of %2 names make %3 sheets; a run makes at "
                   "most %4.")
                   .arg(std::max<qint64>(1, s.Pref_Sheets))
                   .arg(copies)
                   .arg(runSheets)
                   .arg(kMostRunSheets)
            << '\n';
        err.flush();
        return kUsage;
    }
    if (job.code) SheetCode::setTyped(s, *job.code);
    // Applied after the code, so the job's explicit flag holds whatever the code sets.
    if (job.solutions) s.Pref_Solutions = *job.solutions;
    // The range the window would show and print for these settings.
    ProblemSettings::AutoResult(s);
    // Any output other than Pdf goes to the pictures.
    const int status = job.output == BatchJob::Output::Pdf ? writePdf(job, s, out, err)
                                                           : writePictures(job, s, out, err);
    // Both streams are flushed here so everything is out before the status returns.
    out.flush();
    err.flush();
    return status;
}

int Main(const BatchJob& job, QTextStream& out, QTextStream& err) {
    Settings s = Settings::Defaults();
    QStringList warnings;
    QString error;
    const bool loaded = LoadSettings(s, job.settingsFile, &warnings, &error);
    // Warnings are printed even when loading then fails.
    for (const QString& w : warnings)
        err << "quillmere: " << QCoreApplication::translate("BatchRun", "warning: %1").arg(w)
            << '\n';
    if (!loaded) {
        err << "quillmere: " << error << '\n';
        err.flush();
        return kFailed;
    }
    // Filled after loading and before Run, which expects the tables already filled.
    s.fillGlyphTables();
    return Run(job, s, out, err);
}

}  // namespace BatchRun
