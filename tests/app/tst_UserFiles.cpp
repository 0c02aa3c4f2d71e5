// Files of the user's beside the files the program writes: saving settings, starting and
// quitting (the preferences), exporting a PDF and a picture set leave every one of them, even
// those whose names look like a temporary file of some writer. Only a temporary of the
// program's own form that an interrupted write left behind is removed.
#include "support/PdfCheck.h"
#include "support/TestSettings.h"
#include "support/TempFolder.h"

#include "platform/AtomicFile.h"
#include "sheet/PageLayout.h"
#include "sheet/PdfExport.h"
#include "sheet/tSavePics.h"
#include "sheet/widgets/PrinterSetup.h"
#include "store/AppPrefs.h"
#include "store/SettingsFile.h"

#include <QtTest>

namespace {

// Names that users give copies, and names that only look like a writer's temporary.
const QStringList kUserSuffixes{QStringLiteral(".backup"), QStringLiteral(".BACKUP"),
                                QStringLiteral(".before"), QStringLiteral(".Copied"),
                                QStringLiteral(".tmpXYZ"), QStringLiteral(".zzzzzz")};

void plant(const QString& path, const QByteArray& content, qint64 ageSeconds) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), content.size());
    f.flush();
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                          QFileDevice::FileModificationTime));
}

}  // namespace

class tst_UserFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void userFilesSurvive_data();
    void userFilesSurvive();
};

void tst_UserFiles::userFilesSurvive_data() {
    QTest::addColumn<QString>("target");  // the file written, in the preferences folder
    QTest::newRow("saving settings") << QStringLiteral("Class3.qwk");
    QTest::newRow("starting") << AppPrefs::PrefsFilename();
    QTest::newRow("quitting") << AppPrefs::PagePrefsFilename();
    QTest::newRow("exporting a PDF") << QStringLiteral("Class3.pdf");
    QTest::newRow("exporting pictures") << QStringLiteral("Class3001.png");
}

void tst_UserFiles::userFilesSurvive() {
    QFETCH(QString, target);
    TempPrefsFolder dir;
    const QString path = dir.file(target);
    const qint64 hour = 3600;
    for (const QString& suffix : kUserSuffixes) plant(path + suffix, suffix.toUtf8(), hour);
    const QString leftover =
        dir.file(AtomicFile::temporaryStem(target) + QStringLiteral("Old123.tmp"));
    const QString recent =
        dir.file(AtomicFile::temporaryStem(target) + QStringLiteral("New456.tmp"));
    plant(leftover, "cut off", hour);
    plant(recent, "being written", 0);
    QVERIFY(AtomicFile::isTemporaryOf(QFileInfo(leftover).fileName(), target));

    Settings s = TestSettings();
    s.Pref_Sheets = 2;
    if (target.endsWith(QLatin1String(".qwk"))) {
        QVERIFY(SettingsFile::SaveSettings(s, path));
    } else if (target == AppPrefs::PrefsFilename()) {
        Settings started;  // a first start, which writes the default preferences
        QVERIFY(!AppPrefs::ReadPrefs(started).ok);
    } else if (target == AppPrefs::PagePrefsFilename()) {
        QVERIFY(AppPrefs::WritePrefs(s));
    } else if (target.endsWith(QLatin1String(".pdf"))) {
        PageLayout layout(s);
        const PdfExport::Outcome written = PdfExport::Write(
            path, s, layout, PdfExport::MakeJob(GetPrinterSetup(s.PageSetup).setup.layout, path));
        QVERIFY2(written.ok, qPrintable(written.error));
        QUILLMERE_VERIFY_PDF(path);
    } else {
        tSavePics worker;
        worker.SetName = QStringLiteral("Class3");
        worker.N = s.Pref_Sheets;
        worker.SizeX = 200;
        worker.SizeY = 280;
        worker.f = dir.path();
        worker.setSettings(s);
        worker.start();
        QVERIFY(worker.wait(60000));
        QCOMPARE(worker.result(), tSavePics::Result::Written);
    }

    QVERIFY(QFileInfo(path).isFile());
    for (const QString& suffix : kUserSuffixes) {
        QVERIFY2(QFileInfo::exists(path + suffix), qPrintable(target + suffix));
        QCOMPARE(readAll(path + suffix), suffix.toUtf8());
    }
    QVERIFY2(!QFileInfo::exists(leftover), "a stale temporary of ours stays");
    QCOMPARE(readAll(recent), QByteArray("being written"));
}

QTEST_MAIN(tst_UserFiles)
#include "tst_UserFiles.moc"
