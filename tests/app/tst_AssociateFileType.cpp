/*
 * Tests how the running program is registered as the handler of its file type in the freedesktop
 * data folders, and when start-up does this. One test registers the real program into a temporary
 * XDG_DATA_HOME. Another drives AppPrefs::ReadPrefs through hooks over four starts and counts the
 * registrations. A table-driven test checks RegistrationAtStart against CMakeCache.txt files
 * placed in a temporary tree, combined with the value of the environment variable. execLine reads
 * the Exec line back from the written desktop file, which is how the tests see what was
 * registered.
 */
#include "store/AppPrefs.h"
#include "app/AssociateFileType.h"
#include "support/TempFolder.h"
#include "core/AppConfig.h"
#include "core/VersionInfo.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Returns the text after "Exec=" from the program's desktop file under dataHome/applications. It
// returns an empty string when the file is missing or has no such line.
QString execLine(const QString& dataHome) {
    QFile f(dataHome + "/applications/"_L1 + AppConfig::desktopId() + ".desktop"_L1);
    if (!f.open(QIODevice::ReadOnly)) return {};
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        // mid(5) drops the five characters of "Exec=".
        if (line.startsWith("Exec="_L1)) return line.mid(5);
    }
    return {};
}
}  // namespace

class tst_AssociateFileType : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registersTheRunningProgram();
    void readPrefsRegistersWhenProgramMovedOrUpdated();
    void registrationAtStart_data();
    void registrationAtStart();
};

void tst_AssociateFileType::registersTheRunningProgram() {
    QTemporaryDir data;
    QVERIFY(data.isValid());
    // The old value is saved and put back right after the call, so later tests see an unchanged
    // environment. The checks run only after the restore.
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    const bool ok = AssociateFileType();
    qputenv("XDG_DATA_HOME", old);

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QVERIFY(ok);
    QCOMPARE(
        execLine(data.path()),
        FreedesktopRegistration::execArgument(QCoreApplication::applicationFilePath()) + " %f"_L1);
    QVERIFY(
        QFileInfo::exists(data.filePath("mime/packages/"_L1 + AppConfig::desktopId() + ".xml"_L1)));
#else
    Q_UNUSED(ok);
#endif
}

// Start-up registers on the first start, not on a second start of the same program, and
// again once the program was moved or updated.
void tst_AssociateFileType::readPrefsRegistersWhenProgramMovedOrUpdated() {
    TempPrefsFolder prefs;
    QTemporaryDir data;
    QVERIFY(data.isValid());
    int registrations = 0;
    AppPrefs::ReadPrefsHooks hooks;
    hooks.shiftHeld = [] { return false; };
    // A path under the temporary folder; no file needs to exist there.
    hooks.executablePath = data.filePath(u"first place/quillmere"_s);
    hooks.associateFileType = [&] {
        ++registrations;
        FreedesktopRegistration registration(data.path());
        // The tool runner does nothing, so no outside tool runs and only the files in data are
        // written.
        registration.setToolRunner([](const QString&, const QStringList&) {});
        QVERIFY(AssociateFileType(registration, hooks.executablePath, QString()));
    };

    QList<UserMessage> shown;
    const auto start = [&] {
        Settings s = Settings::Defaults();
        shown << AppPrefs::ReadPrefs(s, hooks).messages;
        return s;
    };

    // First start: nothing is recorded yet, so the program registers once and the path is stored
    // in the settings.
    Settings s = start();
    QCOMPARE(registrations, 1);
    QCOMPARE(s.Pref_ExecutableFile, hooks.executablePath);
    // This path contains a space, so the Exec line quotes it. The moved path below has no space
    // and stays bare.
    QCOMPARE(execLine(data.path()), u'"' + hooks.executablePath + "\" %f"_L1);
    QVERIFY(AppPrefs::WritePrefs(s));

    // A second start with the prefs written before finds the same path and version, so nothing new
    // is registered.
    s = start();
    QCOMPARE(registrations, 1);
    QVERIFY(AppPrefs::WritePrefs(s));

    // Moving the program alone is enough for it to register again.
    hooks.executablePath = data.filePath(u"moved/quillmere"_s);
    s = start();
    QCOMPARE(registrations, 2);
    QCOMPARE(execLine(data.path()), hooks.executablePath + " %f"_L1);
    QVERIFY(AppPrefs::WritePrefs(s));

    // An older recorded version counts as an update. The fourth start registers again and stores
    // the current short version.
    s.Pref_Version = u"0.9"_s;  // as written by an older version
    QVERIFY(AppPrefs::WritePrefs(s));
    s = start();
    QCOMPARE(registrations, 3);
    QCOMPARE(s.Pref_Version, AboutModule::ShortVersionString());
    // None of the four starts produced a message for the user.
    QVERIFY(shown.isEmpty());
}

// Lets StartRegistration values be used as a table column.
Q_DECLARE_METATYPE(StartRegistration)

// A build tree is told by a CMakeCache.txt file in the program's folder or above it; only there
// does the environment variable matter.
void tst_AssociateFileType::registrationAtStart_data() {
    QTest::addColumn<QString>("cache");  // where a CMakeCache.txt lies, relative; "" none
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<StartRegistration>("expected");
    using R = StartRegistration;
    // The program folder, relative to the temporary root. The rows place the cache inside it,
    // above it, at the root or beside its path.
    const QString exe = u"usr/lib/quillmere"_s;
    QTest::newRow("installed") << QString() << QByteArray() << R::WhenMovedOrUpdated;
    QTest::newRow("installed, variable set") << QString() << "1"_ba << R::WhenMovedOrUpdated;
    QTest::newRow("cache beside") << exe + "/CMakeCache.txt"_L1 << QByteArray() << R::Never;
    QTest::newRow("cache above") << u"usr/CMakeCache.txt"_s << QByteArray() << R::Never;
    QTest::newRow("cache at the top") << u"CMakeCache.txt"_s << QByteArray() << R::Never;
    // A cache in a folder that is not on the way from the program up to the root does not count.
    QTest::newRow("cache in a sibling folder")
        << u"usr/share/CMakeCache.txt"_s << QByteArray() << R::WhenMovedOrUpdated;
    // This path ends with a slash, so the test makes a folder of that name, not a file, and the
    // folder does not mark a build tree.
    QTest::newRow("folder named like the cache")
        << exe + "/CMakeCache.txt/"_L1 << QByteArray() << R::WhenMovedOrUpdated;
    // In a build tree only the value 1, with a trailing newline allowed, asks for registration on
    // every start. The values 0, empty and yes all give Never.
    QTest::newRow("build, asked for") << u"usr/CMakeCache.txt"_s << "1"_ba << R::EveryStart;
    QTest::newRow("build, asked for with newline")
        << u"usr/CMakeCache.txt"_s << "1\n"_ba << R::EveryStart;
    QTest::newRow("build, variable 0") << u"usr/CMakeCache.txt"_s << "0"_ba << R::Never;
    QTest::newRow("build, variable empty") << u"usr/CMakeCache.txt"_s << ""_ba << R::Never;
    QTest::newRow("build, variable yes") << u"usr/CMakeCache.txt"_s << "yes"_ba << R::Never;
}

void tst_AssociateFileType::registrationAtStart() {
    QFETCH(QString, cache);
    QFETCH(QByteArray, variable);
    QFETCH(StartRegistration, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QDir dir(root.path());
    const QString exeDir = dir.filePath(u"usr/lib/quillmere"_s);
    QVERIFY(dir.mkpath(exeDir));
    // A trailing slash means a folder is made. Otherwise the parent folders are made and opening
    // the path for writing creates an empty file.
    if (cache.endsWith(u'/')) {
        QVERIFY(dir.mkpath(cache));
    } else if (!cache.isEmpty()) {
        QVERIFY(dir.mkpath(QFileInfo(dir.filePath(cache)).path()));
        QFile f(dir.filePath(cache));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QCOMPARE(RegistrationAtStart(exeDir, variable), expected);
    // A path that does not exist yet is judged by the folders that do.
    QCOMPARE(RegistrationAtStart(exeDir + "/missing"_L1, variable), expected);
}

QTEST_MAIN(tst_AssociateFileType)
#include "tst_AssociateFileType.moc"
