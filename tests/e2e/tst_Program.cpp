// The built program as a user runs it: a first start in an empty preferences folder, a normal
// close, and the complete preferences file it leaves behind.
#include "support/ProgramStart.h"

#include "store/Preferences.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

const QString kProgram = QStringLiteral(QUILLMERE_BINARY_DIR "/quillmere");

// The entries of a preferences file, read by the program's own store.
QHash<QString, QString> readPrefs(const QString& folder) {
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", folder.toUtf8());
    Preferences p;
    p.Filename = QStringLiteral("Quillmere_Prefs.plist");
    QHash<QString, QString> entries;
    if (p.ReadFile())
        for (const QString& k : p.Keys()) entries.insert(k, p.Get(k, {}).toString());
    qputenv("XDG_CONFIG_HOME", old);
    return entries;
}

QProcessEnvironment environmentFor(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    QDir().mkpath(home.filePath(QStringLiteral("config")));
    QDir().mkpath(home.filePath(QStringLiteral("data")));
    return env;
}

}  // namespace

class tst_Program : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstStartAndNormalClose();
    void exitFromTheFileMenu();
    void terminatedWhileAMessageIsOpen();
};

// Terminating the program (a session that ends) takes the way of File → Exit: the main window
// records its geometry and the preferences are written. A second run keeps that geometry.
void tst_Program::firstStartAndNormalClose() {
    QVERIFY(QFile::exists(kProgram));
    QTemporaryDir home;
    const QString config = home.filePath(QStringLiteral("config"));
    QHash<QString, QString> runs[2];
    for (auto& written : runs) {
        QProcess program;
        QProcessEnvironment env = environmentFor(home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(kProgram, {});
        QVERIFY(program.waitForStarted());
        // The preferences are read (and, on a first start, written) during start-up; the
        // termination is handled once the loop runs, after the splash time and the main window.
        QTRY_VERIFY_WITH_TIMEOUT(catchesTermination(program.processId(), kProgram), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(
            QFile::exists(QDir(config).filePath(QStringLiteral("Quillmere_Prefs.plist"))), 20000);
        QCOMPARE(program.state(), QProcess::Running);
        program.terminate();
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        written = readPrefs(config);
    }
    const QHash<QString, QString>& first = runs[0];
    QCOMPARE(first.size(), 37);
    QCOMPARE(first.value(QStringLiteral("ExecutableFile")),
             QDir::toNativeSeparators(QFileInfo(kProgram).absoluteFilePath()));
    QVERIFY(!first.value(QStringLiteral("Version")).isEmpty());
    QCOMPARE(first.value(QStringLiteral("Operand1_Max")), QStringLiteral("999"));
    QCOMPARE(first.value(QStringLiteral("Font")), QStringLiteral("System"));
    QVERIFY(first.value(QStringLiteral("Pref_WinMain_Width")).toInt() >= 482);
    QVERIFY(first.value(QStringLiteral("Pref_WinMain_Heigth")).toInt() >= 515);
    QCOMPARE(first.value(QStringLiteral("Pref_WinHelp_Width")), QStringLiteral("-1"));
    for (const char* key :
         {"Pref_WinMain_Left", "Pref_WinMain_Top", "Pref_WinMain_Width", "Pref_WinMain_Heigth"})
        QCOMPARE(runs[1].value(QLatin1String(key)), first.value(QLatin1String(key)));
}

// The real menu under a real X server: Alt+F opens the File menu, X chooses Exit.
void tst_Program::exitFromTheFileMenu() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || xdotool.isEmpty()) QSKIP("needs Xvfb and xdotool");

    QProcess server;
    server.setProcessChannelMode(QProcess::SeparateChannels);
    // -displayfd 1: the server picks a free display and prints its number.
    server.start(xvfb,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    QVERIFY(server.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), 20000);
    const QString display = QLatin1Char(':') + QString::fromLatin1(server.readLine().trimmed());

    QTemporaryDir home;
    QProcessEnvironment env = environmentFor(home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(kProgram, {});
    QVERIFY(program.waitForStarted());

    auto tool = [&](const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(xdotool, args);
        p.waitForFinished(20000);
        return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    };
    // The splash carries the program's name too; the main window is the tall one.
    auto mainWindow = [&]() -> QString {
        const QStringList found = tool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--name"), QStringLiteral("^Quillmere$")})
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& id : found) {
            const QString geometry = tool({QStringLiteral("getwindowgeometry"), id});
            const QString size =
                geometry.section(QStringLiteral("Geometry: "), 1).section(QLatin1Char('\n'), 0, 0);
            if (size.section(QLatin1Char('x'), 1).toInt() >= 500) return id;
        }
        return {};
    };
    QString window;
    QTRY_VERIFY_WITH_TIMEOUT(!(window = mainWindow()).isEmpty(), 20000);
    tool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    QTRY_COMPARE_WITH_TIMEOUT(tool({QStringLiteral("getwindowfocus")}), window, 20000);
    // The open menu is one more visible window of the program.
    const auto visibleWindows = [&] {
        return tool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--pid"), QString::number(program.processId())})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .size();
    };
    const qsizetype before = visibleWindows();
    tool({QStringLiteral("key"), QStringLiteral("alt+f")});
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindows() > before, 20000);
    tool({QStringLiteral("key"), QStringLiteral("x")});
    const bool ended = program.waitForFinished(20000);
    if (!ended) program.kill();
    server.terminate();
    server.waitForFinished(5000);
    QVERIFY(ended);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QHash<QString, QString> written = readPrefs(home.filePath(QStringLiteral("config")));
    QCOMPARE(written.size(), 37);
    QVERIFY(written.value(QStringLiteral("Pref_WinMain_Width")).toInt() >= 482);
}

// A settings file that is a folder brings up a message during start-up, in a loop of its own.
// One termination signal then still ends the program the normal way: the message and the main
// window close, the loop ends, the preferences are written with the window's geometry.
void tst_Program::terminatedWhileAMessageIsOpen() {
    QTemporaryDir home;
    const QString config = home.filePath(QStringLiteral("config"));
    const QString prefsFile = QDir(config).filePath(QStringLiteral("Quillmere_Prefs.plist"));
    const QString folder = home.filePath(QStringLiteral("a folder.qwk"));
    QVERIFY(QDir().mkpath(folder));
    QProcess program;
    QProcessEnvironment env = environmentFor(home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(kProgram, {folder});
    QVERIFY(program.waitForStarted());
    // The first start writes the preferences once the signal handler is in place; that copy
    // goes, so the one found at the end was written on the way out. No loop runs between that
    // write and the message's own, so the signal sent now is handled while the message is open.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(prefsFile), 20000);
    QVERIFY(QFile::remove(prefsFile));
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    const bool ended = program.waitForFinished(5000);
    if (!ended) program.kill();
    QVERIFY(ended);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QHash<QString, QString> written = readPrefs(config);
    QCOMPARE(written.size(), 37);
    QVERIFY(written.value(QStringLiteral("Pref_WinMain_Width")).toInt() >= 482);
}

QTEST_GUILESS_MAIN(tst_Program)
#include "tst_Program.moc"
