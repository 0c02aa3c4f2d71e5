// Settings files from elsewhere (a colleague's mail, a shared folder, a cron job's argument) met
// by the command line: each run ends at once with the file read, or with status 1 and the
// file's name and the reason.
#include "support/PdfCheck.h"
#include "support/TempFolder.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QStringEncoder>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Path of the built program under test, set at build time through QUILLMERE_BINARY_DIR.
const QString kProgram = QStringLiteral(QUILLMERE_BINARY_DIR "/quillmere");

// Outcome of one run. The status stays -1 when the program did not finish in time or did not exit
// normally, so every row's expected status of 0 or 1 then fails the comparison.
struct Run {
    int status = -1;
    QString out, err;
};

// Runs the program once with a home of its own. DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are
// removed, so the child inherits none of the display settings of the session running the test.
Run runProgram(const QStringList& arguments, const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    // HOME and both XDG folders point into the temporary home, so the run reads and writes no
    // preferences of the user running the test.
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(kProgram, arguments);
    Run r;
    // A run that hangs is killed after two minutes and reported with status -1. The second wait
    // collects the killed process.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    // A crash is reported as -1 rather than as whatever exit code the crashed process left.
    if (p.exitStatus() != QProcess::NormalExit) return r;
    r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Encodes a 16×16 white image as PNG in memory: a binary file that has no settings lines.
QByteArray pngBytes() {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(&buffer, "PNG");
    return png;
}

}  // namespace

class tst_SharedFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void settingsFiles_data();
    void settingsFiles();
};

// Each row names what to put at the settings path ("kind"). "content" is used only when the kind
// is file. The expected standard output and error are substrings, so an empty expectation matches
// any text.
void tst_SharedFiles::settingsFiles_data() {
    QTest::addColumn<QString>("kind");        // file, folder, fifo, sparse
    QTest::addColumn<QByteArray>("content");  // of a file
    QTest::addColumn<QString>("pageSetup");   // the stored page setup; empty: none
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // a part of standard output
    QTest::addColumn<QString>("err");  // a part of standard error; for status 1 after the name

    // UTF-16 little-endian with a byte order mark and CRLF lines. With 2 sheets and solutions off,
    // the program must write exactly 2 pages.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray notepad = utf16.encode(
        QStringLiteral("Operand1_Max=9\r\nOperand2_Max=9\r\nResult_Max=81\r\nOperator=3\r\n"
                       "Sheets=2\r\nSolutions=False"));
    QTest::newRow("UTF-16 from Notepad")
        << "file" << notepad << "" << 0 << "Wrote 2 pages (2 sheets) to"
        << "";
    QTest::newRow("a pipe") << "fifo" << QByteArray() << "" << 1 << ""
                            << ": Not a regular file";
    QTest::newRow("a folder") << "folder" << QByteArray() << "" << 1 << ""
                              << ": Is a directory";
    // The 2 GiB file is made by resizing, without writing data. It must be refused by its size,
    // not read.
    QTest::newRow("2 GB, sparse") << "sparse" << QByteArray() << "" << 1 << ""
                                  << ": File too large";
    QTest::newRow("a PNG picture") << "file" << pngBytes() << "" << 1 << ""
                                   << ": No line is a known setting";
    // Both sheet counts, one past the 32-bit range and one at the 64-bit maximum, must end at 99
    // sheets rather than overflow or fail.
    QTest::newRow("Sheets=2^63-1")
        << "file" << QByteArray("Sheets=9223372036854775807\r\nSolutions=False") << "" << 0
        << "Wrote 99 pages (99 sheets) to"
        << "";
    QTest::newRow("Sheets=2^31") << "file" << QByteArray("Sheets=2147483648\r\nSolutions=False")
                                 << "" << 0 << "Wrote 99 pages (99 sheets) to"
                                 << "";
    // A 7200×7200 page with 36-point margins and a columns value at the 64-bit maximum. Solutions
    // are left at their default, so 2 sheets give 4 pages.
    QTest::newRow("a large page, columns 2^63-1")
        << "file" << QByteArray("Columns=9223372036854775807\r\nSheets=2")
        << "v1;size=7200x7200;orientation=portrait;margins=36,36,36,36" << 0
        << "Wrote 4 pages (2 sheets with solutions) to"
        << "";
    // The run must still succeed and warn about the font. The check at the end of settingsFiles
    // keeps the whole of standard error under 2000 characters.
    QTest::newRow("a million-character font name")
        << "file" << QByteArray("Font=") + QByteArray(1000000, 'F') + "\r\nSheets=1"
        << "" << 0 << "Wrote 2 pages"
        << "quillmere: warning: The font";
}

void tst_SharedFiles::settingsFiles() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, pageSetup);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // The home folder holds only the program's config. The settings file and the PDF share a
    // second folder, so the check that no PDF was left looks at a known place.
    QTemporaryDir home, output;
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("config")));
    // The page setup is stored as one CRLF-terminated line, and only for rows that ask for one.
    if (!pageSetup.isEmpty())
        QVERIFY(writeAll(home.filePath(QStringLiteral("config/Quillmere_PagePrefs.plist")),
                         pageSetup.toUtf8() + "\r\n"));
    const QString file = output.filePath(QStringLiteral("x.qwk"));
    if (kind == QLatin1String("file")) QVERIFY(writeAll(file, content));
    if (kind == QLatin1String("folder")) QVERIFY(QDir().mkdir(file));
    if (kind == QLatin1String("fifo")) {
#ifdef Q_OS_UNIX
        // The pipe has mode 0600. The row fails if it cannot be made.
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
#else
        QSKIP("no pipes in the file system");
#endif
    }
    if (kind == QLatin1String("sparse")) {
        QFile f(file);
        // qint64(2) << 30 is 2147483648 bytes; the shift is done in 64 bits so it cannot overflow
        // int.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(qint64(2) << 30));
    }

    const QString pdf = output.filePath(QStringLiteral("out.pdf"));
    const Run run = runProgram({file, QStringLiteral("--pdf"), pdf}, home.path());
    QCOMPARE(run.status, status);
    QVERIFY2(run.out.contains(out), qPrintable(run.out));
    // A refusal must name the file, quoted and with native separators, followed directly by the
    // reason, and must leave no PDF.
    if (status == 1) {
        QVERIFY2(run.err.contains(QStringLiteral("quillmere: cannot read the settings file \"") +
                                  QDir::toNativeSeparators(file) + QLatin1Char('"') + err),
                 qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(pdf));
    } else {
        QUILLMERE_VERIFY_PDF(pdf);
        if (!err.isEmpty()) {
            QVERIFY2(run.err.contains(err), qPrintable(run.err));
            // On success, a warning is checked only when the row expects one.
            QVERIFY2(run.err.size() < 2000, "the long name is cut");
        }
    }
}

QTEST_MAIN(tst_SharedFiles)
#include "tst_SharedFiles.moc"
