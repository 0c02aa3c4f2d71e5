#include "app/BatchRun.h"

#include "core/Settings.h"
#include "platform/RandomSource.h"
#include "platform/SystemServices.h"
#include "sheet/PageLayout.h"
#include "sheet/PdfExport.h"
#include "sheet/SheetCode.h"
#include "sheet/tSavePics.h"
#include "sheet/widgets/PrinterSetup.h"
#include "store/AppPrefs.h"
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
    const qint64 n = std::max<qint64>(1, s.Pref_Sheets);
    return QStringLiteral("%1 %2%3")
        .arg(n)
        .arg(n == 1 ? QStringLiteral("sheet") : QStringLiteral("sheets"))
        .arg(s.Pref_Solutions ? QStringLiteral(" with solutions") : QString());
}

int writePdf(const BatchJob& job, Settings& s, QTextStream& out, QTextStream& err) {
    const QString path = QFileInfo(job.target).absoluteFilePath();
    PageLayout layout(s);
    const PdfExport::Outcome outcome = PdfExport::Write(
        path, s, layout, PdfExport::MakeJob(GetPrinterSetup(s.PageSetup).setup.layout, path));
    if (!outcome.ok) {
        err << "quillmere: cannot write " << quoted(path) << ": " << outcome.error << '\n';
        return kFailed;
    }
    out << "Wrote " << outcome.pages << (outcome.pages == 1 ? " page" : " pages") << " ("
        << sheetsText(s) << ") to " << quoted(path) << '\n';
    return kOk;
}

int writePictures(const BatchJob& job, Settings& s, QTextStream& out, QTextStream& err) {
    const QString folder = QFileInfo(job.target).absoluteFilePath();
    if (!QDir().mkpath(folder)) {
        err << "quillmere: cannot create the folder " << quoted(folder) << '\n';
        return kFailed;
    }
    const PageGeometry page = GetPrinterSetup(s.PageSetup);
    QSize size = job.size;
    if (size.isEmpty()) size = QSize(page.printableWidth, page.printableHeight);
    tSavePics worker;
    worker.SetName = job.setName;
    worker.N = std::max<qint64>(1, s.Pref_Sheets);
    worker.SizeX = size.width();
    worker.SizeY = size.height();
    worker.f = folder;
    worker.setSettings(s);
    // Headers scale with the picture, as in the export dialog.
    worker.layout().setUnitsPerPoint(PageLayout::PictureScale(
        size.width(), size.height(), page.printableWidth, page.printableHeight));
    worker.start();
    worker.wait();
    const qint64 attempted = worker.attempted(), failed = worker.failed();
    if (failed > 0) {
        err << "quillmere: " << failed << " of " << attempted
            << " pictures could not be written to " << quoted(folder) << ": "
            << worker.failureReason() << '\n';
        return kFailed;
    }
    const qint64 n = worker.N;
    out << "Wrote " << attempted << (attempted == 1 ? " picture" : " pictures") << " ("
        << sheetsText(s) << ", " << size.width() << " x " << size.height() << " pixels) to "
        << quoted(folder) << ": " << tSavePics::problemFileName(job.setName, 1) << " to "
        << (s.Pref_Solutions ? tSavePics::solutionFileName(job.setName, n)
                             : tSavePics::problemFileName(job.setName, n))
        << '\n';
    return kOk;
}

}  // namespace

bool LoadSettings(Settings& s, const QString& settingsFile, QStringList* warnings, QString* error) {
    QStringList messages;
    Preferences store = AppPrefs::MakeStore();
    collect(store.ReadFile(), &messages);
    // No hooks: nothing is registered, and nothing here writes the store back.
    AppPrefs::ReadPrefsFromStore(s, store);
    collect(store.ReadPagePrefsFile(s.PageSetup), &messages);

    bool ok = true;
    if (!settingsFile.isEmpty()) {
        const StoreOutcome loaded = SettingsFile::LoadSettings(s, settingsFile);
        ok = loaded.ok;
        if (ok) collect(loaded, &messages);
        if (!ok && error)
            *error = QStringLiteral("cannot read the settings file ") + quoted(settingsFile) +
                     QStringLiteral(": ") + loaded.reason;
    }
    if (warnings) *warnings = messages;
    return ok;
}

int Run(const BatchJob& job, Settings& s, QTextStream& out, QTextStream& err) {
    if (job.sheets) s.Pref_Sheets = *job.sheets;
    if (job.code) SheetCode::setTyped(s, *job.code);
    if (job.solutions) s.Pref_Solutions = *job.solutions;
    const int status = job.output == BatchJob::Output::Pdf ? writePdf(job, s, out, err)
                                                           : writePictures(job, s, out, err);
    out.flush();
    err.flush();
    return status;
}

int Main(const BatchJob& job, QTextStream& out, QTextStream& err) {
    Settings s = Settings::Defaults();
    QStringList warnings;
    QString error;
    const bool loaded = LoadSettings(s, job.settingsFile, &warnings, &error);
    for (const QString& w : warnings) err << "quillmere: warning: " << w << '\n';
    if (!loaded) {
        err << "quillmere: " << error << '\n';
        err.flush();
        return kFailed;
    }
    s.fillGlyphTables();
    s.rand = std::make_shared<RandomSource>();
    return Run(job, s, out, err);
}

}  // namespace BatchRun
