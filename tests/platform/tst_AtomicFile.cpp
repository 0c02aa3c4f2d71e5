/*
 * Tests a writer that puts new content in a hidden temporary beside the target and replaces the
 * target only on commit. The helpers list every folder entry so that leftover temporaries show up,
 * run one whole open-write-commit replacement, and read POSIX mode bits. The cases check which
 * names count as a target's temporary and how very long names are handled. They check that
 * cancelling or dropping a writer leaves the old content, that folders and pipes are refused, that
 * links are followed, and how file modes survive a replacement.
 */
#include "platform/AtomicFile.h"
#include "support/TempFolder.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Hidden and system entries are included so a dot-prefixed temporary left behind is caught;
// sorting makes comparisons independent of directory order.
QStringList entries(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// The && chain short-circuits, so a failed open skips the write and commit; the error string is
// copied whether or not the replacement succeeded.
bool replace(const QString& path, const QByteArray& bytes, bool ownerOnly = false,
             QString* error = nullptr) {
    AtomicFile f(path);
    f.setPrivate(ownerOnly);
    // A short write counts as failure: the byte count must equal the input size.
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
    if (error) *error = f.errorString();
    return ok;
}

#ifdef Q_OS_UNIX
// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits; -1 means stat failed.
int modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
#endif

}  // namespace

class tst_AtomicFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void temporaryNames_data();
    void temporaryNames();
    void temporaryOfALongName();
    void replacesAndLeavesNoTemporary();
    void refusesWhatIsNotARegularFile_data();
    void refusesWhatIsNotARegularFile();
    void followsALink();
    void permissions();
};

void tst_AtomicFile::temporaryNames_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("ours");
    QTest::newRow("ours") << ".Class3.qwk.quillmere-aZ09bY.tmp" << true;
    // The names a user gives copies, QSaveFile's form among them.
    for (const char* user : {"Class3.qwk.backup", "Class3.qwk.BACKUP", "Class3.qwk.before",
                             "Class3.qwk.Copied", "Class3.qwk.tmpXYZ", "Class3.qwk.zzzzzz"})
        QTest::newRow(user) << user << false;
    // Each row below breaks one part of the accepted form: the random part must be exactly six
    // letters or digits, nothing may follow ".tmp", and the target name must match exactly,
    // including case.
    QTest::newRow("five random") << ".Class3.qwk.quillmere-aZ09b.tmp" << false;
    QTest::newRow("seven random") << ".Class3.qwk.quillmere-aZ09bYx.tmp" << false;
    QTest::newRow("other sign") << ".Class3.qwk.quillmere-aZ-9bY.tmp" << false;
    QTest::newRow("other end") << ".Class3.qwk.quillmere-aZ09bY.tmp~" << false;
    QTest::newRow("other file") << ".Class4.qwk.quillmere-aZ09bY.tmp" << false;
    QTest::newRow("other case") << ".class3.qwk.quillmere-aZ09bY.tmp" << false;
}

void tst_AtomicFile::temporaryNames() {
    QFETCH(QString, entry);
    QFETCH(bool, ours);
    QCOMPARE(AtomicFile::isTemporaryOf(entry, QStringLiteral("Class3.qwk")), ours);
}

// The temporary of a name near the 255-byte limit is shortened, still recognised, and works.
void tst_AtomicFile::temporaryOfALongName() {
    TempPrefsFolder dir;
    // U+00E9 takes 2 bytes in UTF-8, so 120 × 2 + 4 for ".qwk" gives 244 bytes, too long to carry
    // a prefix and suffix unshortened.
    const QString name = QString(120, QChar(0x00E9)) + QStringLiteral(".qwk");  // 244 bytes
    const QString stem = AtomicFile::temporaryStem(name);
    // The 10 bytes are the six random characters plus ".tmp", so the stem and that tail must fit
    // the 255-byte name limit.
    QVERIFY(stem.toUtf8().size() + 10 <= 255);
    QVERIFY(AtomicFile::isTemporaryOf(stem + QStringLiteral("abcdef.tmp"), name));
    QVERIFY(replace(dir.file(name), "x"));
    QCOMPARE(readAll(dir.file(name)), QByteArray("x"));
    // Only the target remains, so the shortened temporary was renamed into place and not left
    // behind.
    QCOMPARE(entries(dir.path()), QStringList{name});
}

void tst_AtomicFile::replacesAndLeavesNoTemporary() {
    TempPrefsFolder dir;
    const QString path = dir.file(QStringLiteral("a.qwk"));
    QVERIFY(replace(path, "one"));
    QVERIFY(replace(path, "two"));
    QCOMPARE(readAll(path), QByteArray("two"));
    {
        AtomicFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // While open, fileName reports the temporary's path, not the target's.
        QVERIFY(
            AtomicFile::isTemporaryOf(QFileInfo(f.fileName()).fileName(), QStringLiteral("a.qwk")));
        f.write("three");
        f.cancelWriting();
    }
    {
        AtomicFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("four");
    }  // dropped without commit
    // Neither the cancelled nor the dropped write reached the target.
    QCOMPARE(readAll(path), QByteArray("two"));
    // The entries check shows that both discarded temporaries were also removed.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("a.qwk")});
}

void tst_AtomicFile::refusesWhatIsNotARegularFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::newRow("folder") << "folder"
                            << "Is a directory";
#ifdef Q_OS_UNIX
    QTest::newRow("pipe") << "fifo"
                          << "Not a regular file";
    // The link is followed, and the pipe it names is refused with the same text as the pipe
    // itself.
    QTest::newRow("link to a pipe") << "link"
                                    << "Not a regular file";
#endif
}

void tst_AtomicFile::refusesWhatIsNotARegularFile() {
    QFETCH(QString, kind);
    QFETCH(QString, error);
    TempPrefsFolder dir;
    const QString path = dir.file(QStringLiteral("out.pdf"));
    if (kind == QLatin1String("folder")) QVERIFY(QDir().mkdir(path));
#ifdef Q_OS_UNIX
    if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (kind == QLatin1String("link")) {
        QCOMPARE(mkfifo(QFile::encodeName(dir.file(QStringLiteral("pipe"))).constData(), 0600), 0);
        QVERIFY(QFile::link(dir.file(QStringLiteral("pipe")), path));
    }
#endif
    // This snapshot lets the test check that a refused replacement creates no temporary.
    const QStringList before = entries(dir.path());
    QString text;
    QVERIFY(!replace(path, "x", false, &text));
    QCOMPARE(text, error);
    QCOMPARE(entries(dir.path()), before);
    // The target is not turned into a regular file.
    QVERIFY(!QFileInfo(path).isFile());
}

// A link stays a link; the file it names gets the new content.
void tst_AtomicFile::followsALink() {
    TempPrefsFolder dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const QString real = dir.file(QStringLiteral("real/prefs.plist"));
    QVERIFY(writeAll(real, "old"));
    const QString link = dir.file(QStringLiteral("prefs.plist"));
    QVERIFY(QFile::link(real, link));
    QVERIFY(replace(link, "new"));
    // The link itself is kept rather than overwritten by a renamed temporary.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readAll(real), QByteArray("new"));
}

void tst_AtomicFile::permissions() {
#ifndef Q_OS_UNIX
    QSKIP("file modes are POSIX");
#else
    TempPrefsFolder dir;
    // With umask 022, a new file gets 0666 & ~022 = 0644; the old mask is saved and restored at
    // the end.
    const mode_t mask = umask(022);
    const QString shared = dir.file(QStringLiteral("shared.qwk"));
    QVERIFY(replace(shared, "a"));
    QCOMPARE(modeOf(shared), 0644);
    QVERIFY(QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(replace(shared, "b"));
    QCOMPARE(modeOf(shared), 0640);  // a replaced file keeps its mode

    const QString secret = dir.file(QStringLiteral("secret.plist"));
    // An owner-only file gets 0600 whatever the umask allows.
    QVERIFY(replace(secret, "a", true));
    QCOMPARE(modeOf(secret), 0600);
    // The mode is widened to 0644 so the next replacement can show that owner-only narrows it
    // again, unlike the shared file, which kept its mode.
    QVERIFY(QFile::setPermissions(
        secret, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(replace(secret, "b", true));
    QCOMPARE(modeOf(secret), 0600);  // tightened
    umask(mask);
#endif
}

QTEST_MAIN(tst_AtomicFile)
#include "tst_AtomicFile.moc"
