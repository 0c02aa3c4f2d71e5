#include "store/AppPrefs.h"
#include "app/AssociateFileType.h"
#include "support/TempFolder.h"
#include "core/VersionInfo.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
QString execLine(const QString& dataHome) {
    QFile f(dataHome + "/applications/tarnwick-quillmere.desktop"_L1);
    if (!f.open(QIODevice::ReadOnly)) return {};
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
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
};

void tst_AssociateFileType::registersTheRunningProgram() {
    QTemporaryDir data;
    QVERIFY(data.isValid());
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    const bool ok = AssociateFileType();
    qputenv("XDG_DATA_HOME", old);

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QVERIFY(ok);
    QCOMPARE(
        execLine(data.path()),
        FreedesktopRegistration::execArgument(QCoreApplication::applicationFilePath()) + " %f"_L1);
    QVERIFY(QFileInfo::exists(data.filePath(u"mime/packages/tarnwick-quillmere.xml"_s)));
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
    hooks.executablePath = data.filePath(u"first place/quillmere"_s);
    hooks.associateFileType = [&] {
        ++registrations;
        FreedesktopRegistration registration(data.path());
        registration.setToolRunner([](const QString&, const QStringList&) {});
        QVERIFY(AssociateFileType(registration, hooks.executablePath, QString()));
    };

    QList<UserMessage> shown;
    const auto start = [&] {
        Settings s = Settings::Defaults();
        shown << AppPrefs::ReadPrefs(s, hooks).messages;
        return s;
    };

    Settings s = start();
    QCOMPARE(registrations, 1);
    QCOMPARE(s.Pref_ExecutableFile, hooks.executablePath);
    QCOMPARE(execLine(data.path()), u'"' + hooks.executablePath + "\" %f"_L1);
    QVERIFY(AppPrefs::WritePrefs(s));

    s = start();
    QCOMPARE(registrations, 1);
    QVERIFY(AppPrefs::WritePrefs(s));

    hooks.executablePath = data.filePath(u"moved/quillmere"_s);
    s = start();
    QCOMPARE(registrations, 2);
    QCOMPARE(execLine(data.path()), hooks.executablePath + " %f"_L1);
    QVERIFY(AppPrefs::WritePrefs(s));

    s.Pref_Version = u"0.9"_s;  // as written by an older version
    QVERIFY(AppPrefs::WritePrefs(s));
    s = start();
    QCOMPARE(registrations, 3);
    QCOMPARE(s.Pref_Version, AboutModule::ShortVersionString());
    QVERIFY(shown.isEmpty());
}

QTEST_MAIN(tst_AssociateFileType)
#include "tst_AssociateFileType.moc"
