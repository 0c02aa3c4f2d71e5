#pragma once
// The built program run as a script or a cron job would run it: no display, no platform
// chosen, an empty preferences folder in `home`.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

inline const QString kProgram = QStringLiteral(QUILLMERE_BINARY_DIR "/quillmere");

struct Run {
    int status = -1;  // -1: did not end normally
    QString out, err;
    QByteArray outBytes;
};

struct RunOptions {
    QStringList environment;              // NAME=value entries added to the program's environment
    QString standardOutputFile;           // empty: read back
    std::optional<rlim_t> fileSizeLimit;  // RLIMIT_FSIZE of the program
    bool asNobody = false;                // when run as root: the program runs as user "nobody"
};

// The user and group the program runs as when a test needs someone files can be closed to.
constexpr uid_t kNobody = 65534;

inline Run runProgram(const QStringList& arguments, const QString& home,
                      const RunOptions& options = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    for (const QString& e : options.environment) {
        if (e.contains(QLatin1Char('=')))
            env.insert(e.section(QLatin1Char('='), 0, 0), e.section(QLatin1Char('='), 1));
        else
            env.remove(e);
    }
#ifdef Q_OS_UNIX
    if (options.asNobody && geteuid() == 0) {
        // A runtime folder of the user's own, as a session would give it.
        const QString runtime = home + QStringLiteral("/run-nobody");
        QDir().mkpath(runtime);
        QFile::setPermissions(
            runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (::chown(QFile::encodeName(runtime).constData(), kNobody, kNobody) == 0)
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    }
#endif
    QProcess p;
    p.setProcessEnvironment(env);
    if (!options.standardOutputFile.isEmpty()) p.setStandardOutputFile(options.standardOutputFile);
#ifdef Q_OS_UNIX
    const std::optional<rlim_t> limit = options.fileSizeLimit;
    const bool nobody = options.asNobody && geteuid() == 0;
    p.setChildProcessModifier([limit, nobody] {
        // Only async-signal-safe calls here: the child has not run the program yet.
        if (limit) {
            rlimit r{*limit, *limit};
            setrlimit(RLIMIT_FSIZE, &r);
        }
        if (nobody && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(125);
    });
#endif
    p.start(kProgram, arguments);
    Run r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return r;
    r.status = p.exitCode();
    r.outBytes = p.readAllStandardOutput();
    r.out = QString::fromUtf8(r.outBytes);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Every file below `folder`, relative to it, sorted.
inline QStringList filesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
    files.removeAll(QStringLiteral("blocker"));
    files.sort();
    return files;
}
