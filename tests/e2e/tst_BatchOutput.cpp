// Where the command line's output goes: the targets a PDF may and may not replace, standard
// output, a full disk (a file-size limit stands in for it) under a PDF and under a picture set
// written over an older one, and picture sets that take the place of older sets of their name.
#include "BatchProgram.h"
#include "support/PdfWords.h"
#include "support/TempFolder.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <limits>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Two sheets with solutions make four pages, which is the "Wrote 4 pages" and the page count of
// four checked in pdfTargets.
const QByteArray kSettings =
    "Font=DejaVu Sans\nOperand1_Min=2\nOperand1_Max=9\nOperand2_Min=2\nOperand2_Max=9\n"
    "Operator=0\nAutoResult=True\nSheets=2\nSolutions=True\n";

// What is at a path, without opening it (a pipe would block).
QString kindOf(const QString& path) {
    // lstat describes a link itself and not what it points to, so a symbolic link falls through to
    // "other".
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("none");
    if (S_ISCHR(st.st_mode)) return QStringLiteral("device");
    if (S_ISFIFO(st.st_mode)) return QStringLiteral("pipe");
    if (S_ISDIR(st.st_mode)) return QStringLiteral("folder");
    if (S_ISREG(st.st_mode)) return QStringLiteral("file");
    return QStringLiteral("other");
}

// Every entry of a folder, sorted, with what it is.
QStringList entriesOf(const QString& folder) {
    // Hidden and system entries are listed too, so a temporary file left beside the target shows
    // up when two listings are compared.
    QStringList out;
    for (const QString& name : QDir(folder).entryList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        out << name + QLatin1Char(':') + kindOf(QDir(folder).filePath(name));
    return out;
}

}  // namespace

class tst_BatchOutput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pdfTargets_data();
    void pdfTargets();
    void standardOutputLost();
    void fullDiskUnderPdf();
    void fullDiskUnderPictureSet();
    void pictureSetTakesThePlaceOfTheOlder();
    void pictureResolution();

private:
    // Lives for the whole test case and holds the settings file that every run reads.
    QTemporaryDir mFixtures;
    QString mSettingsFile;
};

// Every test needs the built program, and the PDFs are read back through pdftotext, so the whole
// case is skipped without it. The fixtures folder and settings file are opened to other users
// because the read-only-folder row runs the program as nobody.
void tst_BatchOutput::initTestCase() {
    QVERIFY(QFile::exists(kProgram));
    if (pdftotextProgram().isEmpty()) QSKIP("needs pdftotext (poppler-utils)");
    // Readable for the run as another user.
    QVERIFY(QFile::setPermissions(mFixtures.path(), QFile::permissions(mFixtures.path()) |
                                                        QFile::ReadOther | QFile::ExeOther));
    mSettingsFile = mFixtures.filePath(QStringLiteral("class.qwk"));
    QVERIFY(writeAll(mSettingsFile, kSettings));
    QVERIFY(
        QFile::setPermissions(mSettingsFile, QFile::permissions(mSettingsFile) | QFile::ReadOther));
}

// A PDF replaces nothing but a regular file; "-" is standard output.
void tst_BatchOutput::pdfTargets_data() {
    // {dir} is replaced by the per-row test folder in pdfTargets before anything is made there.
    QTest::addColumn<QString>("target");  // {dir}: the test folder
    QTest::addColumn<QString>("make");    // what is made there first
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");    // a part of standard error
    QTest::addColumn<QString>("after");  // what is at the target afterwards

    QTest::newRow("character device") << "{dir}/null"
                                      << "device" << 1 << ": it is a device, not a regular file"
                                      << "device";
    QTest::newRow("named pipe") << "{dir}/fifo"
                                << "pipe" << 1 << ": it is a pipe, not a regular file"
                                << "pipe";
    QTest::newRow("the system's full device")
        << "/dev/full"
        << "" << 1 << "cannot write \"/dev/full\": it is a device"
        << "device";
    // kindOf sees the link itself as "other", so pdfTargets skips the kind check for this row and
    // instead checks that the link still points at a device.
    QTest::newRow("link to the system's null device")
        << "{dir}/link.pdf"
        << "link to /dev/null" << 1 << "it is a device"
        << "other";
    QTest::newRow("folder") << "{dir}/out.pdf"
                            << "folder" << 1 << ": it is a folder"
                            << "folder";
    // The target's folder is made without write permission, so out.pdf can never be created,
    // leaving "none" there and the system's EACCES text on standard error.
    QTest::newRow("read-only folder") << "{dir}/closed/out.pdf"
                                      << "closed folder" << 1 << qt_error_string(EACCES) << "none";
    QTest::newRow("older regular file") << "{dir}/out.pdf"
                                        << "file" << 0 << ""
                                        << "file";
    // With "-" the PDF goes to standard output and the status line moves to standard error, so err
    // holds it and after is empty because there is no file to inspect.
    QTest::newRow("standard output") << "-"
                                     << "" << 0 << "Wrote 4 pages"
                                     << "";
}

void tst_BatchOutput::pdfTargets() {
    QFETCH(QString, target);
    QFETCH(QString, make);
    QFETCH(int, status);
    QFETCH(QString, err);
    QFETCH(QString, after);

    QTemporaryDir home, dir;
    // home is opened to every user because the program may run as nobody and keeps its settings
    // there.
    QVERIFY(QFile::setPermissions(home.path(), QFileDevice::Permissions(0x7777)));
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755)));
    target.replace(QStringLiteral("{dir}"), dir.path());
    RunOptions options;
    if (make == QLatin1String("device")) {
        // Only root may call mknod for a character device, so the row is skipped otherwise.
        if (geteuid() != 0) QSKIP("making a device node needs root");
        QVERIFY(::mknod(QFile::encodeName(target).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0);
    } else if (make == QLatin1String("pipe")) {
        QVERIFY(::mkfifo(QFile::encodeName(target).constData(), 0666) == 0);
    } else if (make == QLatin1String("link to /dev/null")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), target));
    } else if (make == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(target));
    } else if (make == QLatin1String("closed folder")) {
        const QString closed = QFileInfo(target).path();
        QVERIFY(QDir().mkdir(closed));
        // 0x5555 in Qt's permission flags grants read and execute to every class but write to
        // none.
        QVERIFY(QFile::setPermissions(closed, QFileDevice::Permissions(0x5555)));
        // Root may write anywhere; the program then runs as nobody.
        options.asNobody = true;
    } else if (make == QLatin1String("file")) {
        QVERIFY(writeAll(target, "older set"));
    }
    // An empty folder means standard output, so no before-and-after listing is taken.
    const QString targetFolder = target == QLatin1String("-") ? QString() : dir.path();
    const QStringList before = targetFolder.isEmpty() ? QStringList() : entriesOf(dir.path());

    const Run run =
        runProgram({QStringLiteral("--pdf"), target, mSettingsFile}, home.path(), options);
    QCOMPARE(run.status, status);
    if (err.isEmpty())
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    else
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
    // A refused target produces a "cannot write" line, no status line, and an unchanged folder, so
    // neither the target nor a temporary file beside it has been touched.
    if (status != 0) {
        QVERIFY2(run.err.startsWith(QLatin1String("quillmere: cannot write ")),
                 qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        // Untouched, and nothing beside it.
        if (!targetFolder.isEmpty()) QCOMPARE(entriesOf(dir.path()), before);
    }
    if (!after.isEmpty() && after != QLatin1String("other")) QCOMPARE(kindOf(target), after);
    if (make == QLatin1String("link to /dev/null")) {
        QCOMPARE(QFileInfo(target).symLinkTarget(), QStringLiteral("/dev/null"));
        QCOMPARE(kindOf(QStringLiteral("/dev/null")), QStringLiteral("device"));
    }
    if (target == QLatin1String("/dev/full")) QCOMPARE(kindOf(target), QStringLiteral("device"));
    // Only successful runs have a PDF to read back.
    if (status != 0) return;

    // A PDF taken from standard output is first saved to a file so pdfWords can read it like any
    // other.
    const QString pdf =
        target == QLatin1String("-") ? dir.filePath(QStringLiteral("stdout.pdf")) : target;
    if (target == QLatin1String("-")) {
        // The PDF is all standard output holds; the status line goes to standard error.
        QVERIFY(run.outBytes.startsWith("%PDF-"));
        QVERIFY2(run.err.contains(QLatin1String("to standard output")), qPrintable(run.err));
        QVERIFY(writeAll(pdf, run.outBytes));
    } else {
        QVERIFY2(run.out.startsWith(QLatin1String("Wrote 4 pages")), qPrintable(run.out));
        // The older "out.pdf" was replaced in place, and no temporary file or second output is
        // left beside it.
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("out.pdf:file")});
    }
    const std::optional<QList<PdfPage>> pages = pdfWords(pdf);
    QVERIFY(pages);
    QCOMPARE(pages->size(), 4);
}

// What is printed must arrive: a status line lost to a full device is a failed run.
void tst_BatchOutput::standardOutputLost() {
    QTemporaryDir home, dir;
    const QString pdf = dir.filePath(QStringLiteral("week.pdf"));
    RunOptions toFull;
    // Every write to the child's standard output then fails with ENOSPC.
    toFull.standardOutputFile = QStringLiteral("/dev/full");
    // The PDF itself goes to a file, and only the status line afterwards hits the full device.
    const Run written =
        runProgram({QStringLiteral("--pdf"), pdf, mSettingsFile}, home.path(), toFull);
    QCOMPARE(written.status, 1);
    QCOMPARE(written.err, QStringLiteral("quillmere: cannot write to standard output: ") +
                              qt_error_string(ENOSPC) + QLatin1Char('\n'));
    const Run help = runProgram({QStringLiteral("--help")}, home.path(), toFull);
    QCOMPARE(help.status, 1);
    QVERIFY2(help.err.contains(qt_error_string(ENOSPC)), qPrintable(help.err));
    // With "-" the PDF itself is the standard output, and the message is worded "cannot write
    // standard output" instead of "cannot write to standard output".
    const Run piped = runProgram({QStringLiteral("--pdf"), QStringLiteral("-"), mSettingsFile},
                                 home.path(), toFull);
    QCOMPARE(piped.status, 1);
    QCOMPARE(piped.err, QStringLiteral("quillmere: cannot write standard output: ") +
                            qt_error_string(ENOSPC) + QLatin1Char('\n'));
}

// The PDF does not fit: the system's reason, the older file as it was, nothing beside it.
void tst_BatchOutput::fullDiskUnderPdf() {
    QTemporaryDir home, dir;
    const QString pdf = dir.filePath(QStringLiteral("week.pdf"));
    QVERIFY(writeAll(pdf, "older set"));
    RunOptions options;
    // A PDF of four pages is larger than 4096 bytes, so the write fails with EFBIG, which is the
    // system's reason expected below.
    options.fileSizeLimit = 4096;
    const Run run = runProgram({QStringLiteral("--pdf"), pdf, mSettingsFile}, home.path(), options);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QStringLiteral("quillmere: cannot write \"") + pdf + QStringLiteral("\": ") +
                          qt_error_string(EFBIG) + QLatin1Char('\n'));
    // The older contents survive byte for byte, and the folder holds nothing but week.pdf, so no
    // temporary file is left.
    QCOMPARE(readAll(pdf), QByteArray("older set"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("week.pdf")});
}

// A picture set over an older one does not fit: the older set stays whole, with no new picture
// beside it.
void tst_BatchOutput::fullDiskUnderPictureSet() {
    QTemporaryDir home, dir;
    QStringList older;
    // Names are padded to three digits, for example Week12001.png and Week12001_Solution.png,
    // giving six older pictures for three sheets.
    for (int i = 1; i <= 3; ++i)
        for (const char* tail : {".png", "_Solution.png"})
            older << QStringLiteral("Week12%1%2")
                         .arg(i, 3, 10, QLatin1Char('0'))
                         .arg(QLatin1String(tail));
    older.sort();
    // Each older picture holds its own name as bytes, so any change or swap is caught at the end.
    for (const QString& name : older) QVERIFY(writeAll(dir.filePath(name), name.toUtf8()));
    const QStringList arguments{
        QStringLiteral("--name"),    QStringLiteral("Week12"),   QStringLiteral("--size"),
        QStringLiteral("1240x1754"), QStringLiteral("--sheets"), QStringLiteral("3"),
        QStringLiteral("--code"),    QStringLiteral("34679A"),   mSettingsFile};
    // The same set written elsewhere first: a limit between its smallest and its largest
    // picture lets some pictures fit and not the others.
    QTemporaryDir scratch;
    QCOMPARE(
        runProgram(QStringList{QStringLiteral("--png"), scratch.path()} + arguments, home.path())
            .status,
        0);
    qint64 smallest = std::numeric_limits<qint64>::max(), largest = 0;
    for (const QFileInfo& f : QDir(scratch.path()).entryInfoList(QDir::Files)) {
        smallest = std::min(smallest, f.size());
        largest = std::max(largest, f.size());
    }
    // If every picture had one size, no limit could let some fit and stop the others.
    QVERIFY(smallest < largest);
    RunOptions options;
    // The midpoint lies strictly between the two sizes; with 100000 and 300000 bytes, for example,
    // the limit is 200000, so the small pictures are written and a large one fails.
    options.fileSizeLimit = rlim_t((smallest + largest) / 2);
    const Run run = runProgram(QStringList{QStringLiteral("--png"), dir.path()} + arguments,
                               home.path(), options);
    QCOMPARE(run.status, 1);
    // The message names the set, the folder and then the picture that failed, which starts with
    // "Week12".
    QVERIFY2(run.err.startsWith(QStringLiteral("quillmere: the picture set \"Week12\" could not "
                                               "be written to \"") +
                                dir.path() + QStringLiteral("\": Week12")),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral(": ") + qt_error_string(EFBIG) +
                              QStringLiteral(". Nothing in the folder was changed.")),
             qPrintable(run.err));
    // The folder listing equals the sorted older names, so no new picture and no temporary file
    // remain.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             older);
    for (const QString& name : older) QCOMPARE(readAll(dir.filePath(name)), name.toUtf8());
}

// A set without solutions over an older set with three sheets and solutions: the folder holds
// the new set and the user's other files, never a mix of sets.
void tst_BatchOutput::pictureSetTakesThePlaceOfTheOlder() {
    QTemporaryDir home, dir;
    for (int i = 1; i <= 3; ++i)
        for (const char* tail : {".png", "_Solution.png"})
            QVERIFY(writeAll(dir.filePath(QStringLiteral("Week12%1%2")
                                              .arg(i, 3, 10, QLatin1Char('0'))
                                              .arg(QLatin1String(tail))),
                             "older"));
    // Each of these only resembles the set: a backup suffix, a four-digit number, another set's
    // name, an unrelated file. None of them may be removed.
    const QStringList others{QStringLiteral("Week12001_Solution.png.bak"),
                             QStringLiteral("Week121000.png"), QStringLiteral("Week11001.png"),
                             QStringLiteral("notes.txt")};
    for (const QString& name : others) QVERIFY(writeAll(dir.filePath(name), "mine"));
    // A folder with a picture's name is not a picture of the set, so it must survive the
    // replacement.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Week12009.png")));

    const Run run = runProgram(
        {QStringLiteral("--png"), dir.path(), QStringLiteral("--name"), QStringLiteral("Week12"),
         QStringLiteral("--size"), QStringLiteral("300x424"), QStringLiteral("--sheets"),
         QStringLiteral("2"), QStringLiteral("--no-solutions"), mSettingsFile},
        home.path());
    QCOMPARE(run.status, 0);
    // The new set writes 001 and 002 without solutions, so the four removed are Week12003.png and
    // the three _Solution pictures.
    QVERIFY2(run.out.contains(QLatin1String(
                 "Removed 4 older pictures of the set \"Week12\" that the new set does not "
                 "replace")),
             qPrintable(run.out));
    QStringList expected = others;
    expected << QStringLiteral("Week12001.png") << QStringLiteral("Week12002.png")
             << QStringLiteral("Week12009.png");
    expected.sort();
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             expected);
    for (const QString& name : others) QCOMPARE(readAll(dir.filePath(name)), QByteArray("mine"));
    // The new sheet 002 has replaced the older one, which was not an image at all.
    QCOMPARE(QImage(dir.filePath(QStringLiteral("Week12002.png"))).size(), QSize(300, 424));
}

// A picture of A4 paper at 2480 × 3508 pixels says it is 300 dots per inch.
void tst_BatchOutput::pictureResolution() {
    QTemporaryDir home, dir;
    const Run run =
        runProgram({QStringLiteral("--png"), dir.path(), QStringLiteral("--size"),
                    QStringLiteral("2480x3508"), QStringLiteral("--sheets"), QStringLiteral("1"),
                    QStringLiteral("--no-solutions"), mSettingsFile},
                   home.path());
    QCOMPARE(run.status, 0);
    // Without --name the set uses the default name Quillmere.
    const QImage picture(dir.filePath(QStringLiteral("Quillmere001.png")));
    QCOMPARE(picture.size(), QSize(2480, 3508));
    // dotsPerMeter times 0.0254 gives dots per inch: 300 dpi is about 11811 dots per meter, and
    // 11811 × 0.0254 = 299.999, which rounds to 300.
    QCOMPARE(qRound(picture.dotsPerMeterX() * 0.0254), 300);
    QCOMPARE(qRound(picture.dotsPerMeterY() * 0.0254), 300);
}

QTEST_GUILESS_MAIN(tst_BatchOutput)
#include "tst_BatchOutput.moc"
