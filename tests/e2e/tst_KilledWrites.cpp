// The built program killed (SIGKILL) while it writes: the preferences at exit, a settings file
// it replaces, a picture set. Each kill is timed from the moment the write shows in the folder
// (inotify: the writer creates a temporary file of our own form beside the old file, fills it
// and renames it over; a picture set renames all its pictures at the end), with a random delay of
// up to a few milliseconds, or over the whole export for pictures, so the kills fall inside and
// after the replace. Afterwards every file is the complete old one, the complete new one, or absent
// when it never existed, and the next start works. A full disk (a file-size limit on the program)
// keeps the old preferences and shows the user why.
//
// Runs are spread over a few worker threads (each with its own folder and, where keys are sent,
// its own X server), because every start waits out the splash time. Picture sets are written by
// the command line, which needs no keys and so no X server.
#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <csignal>
#include <functional>
#include <mutex>
#include <optional>
#include <poll.h>
#include <random>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

const QString kProgram = QStringLiteral(QUILLMERE_BINARY_DIR "/quillmere");
const QString kPrefsName = QStringLiteral("Quillmere_Prefs.plist");
const QString kOldPrefs = QStringLiteral(QUILLMERE_TEST_DATA "/store/default_prefs.plist");

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool putFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The program as a child process, started with fork and exec so that the test controls the
// moment of every signal and can limit the child's file size.
class Program {
public:
    struct Options {
        QStringList arguments;
        QProcessEnvironment environment;
        QString workingFolder;
        rlim_t fileSizeLimit = RLIM_INFINITY;
    };

    explicit Program(const Options& o) {
        std::vector<QByteArray> store;
        store.push_back(QFile::encodeName(kProgram));
        for (const QString& a : o.arguments) store.push_back(QFile::encodeName(a));
        const size_t argc = store.size();
        for (const QString& e : o.environment.toStringList()) store.push_back(e.toLocal8Bit());
        std::vector<char*> argv, envp;
        for (size_t i = 0; i < store.size(); ++i)
            (i < argc ? argv : envp).push_back(store[i].data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        const QByteArray folder = QFile::encodeName(o.workingFolder);
        const rlim_t limit = o.fileSizeLimit;
        mPid = fork();
        if (mPid == 0) {  // only async-signal-safe calls until exec
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            if (!folder.isEmpty() && chdir(folder.constData()) != 0) _exit(126);
            if (limit != RLIM_INFINITY) {
                ::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a dead program
                rlimit r{limit, limit};
                if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(126);
            }
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
    }
    ~Program() {
        if (mPid > 0 && !mStatus) {
            ::kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
    }
    pid_t pid() const { return mPid; }
    void signal(int sig) const { ::kill(mPid, sig); }
    // The wait status once the program has ended, waiting up to `ms`.
    std::optional<int> wait(int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (!mStatus) {
            int status = 0;
            const pid_t r = waitpid(mPid, &status, WNOHANG);
            if (r == mPid)
                mStatus = status;
            else if (Clock::now() >= end)
                break;
            else
                usleep(2000);
        }
        return mStatus;
    }
    bool running() { return !wait(0); }
    // Waits until the program catches SIGTERM (its handler asks for the normal way out); a
    // SIGTERM before that would just end it.
    bool waitForTerminationHandler(int ms) {
        const QString status = QStringLiteral("/proc/%1/status").arg(mPid);
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        const QString exe = QStringLiteral("/proc/%1/exe").arg(mPid);
        do {
            // Before exec the child is a copy of this test, with its handlers.
            if (QFileInfo(exe).symLinkTarget() != QFileInfo(kProgram).canonicalFilePath()) {
                usleep(5000);
                continue;
            }
            for (const QByteArray& line : fileBytes(status).split('\n'))
                if (line.startsWith("SigCgt:") &&
                    (line.mid(7).trimmed().toULongLong(nullptr, 16) & (1ULL << (SIGTERM - 1))))
                    return true;
            usleep(5000);
        } while (running() && Clock::now() < end);
        return false;
    }

private:
    pid_t mPid = -1;
    std::optional<int> mStatus;
};

bool endedNormally(const std::optional<int>& status) {
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

// File events in one folder.
class FolderWatch {
public:
    struct Event {
        uint32_t mask;
        QString name;
        Clock::time_point when;
    };

    explicit FolderWatch(const QString& folder) : mFd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(mFd, QFile::encodeName(folder).constData(),
                          IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~FolderWatch() { close(mFd); }

    // Waits up to `ms` for an event that `match` accepts.
    std::optional<Event> waitFor(const std::function<bool(const Event&)>& match, int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            while (!mPending.empty()) {
                const Event e = mPending.front();
                mPending.erase(mPending.begin());
                if (match(e)) return e;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) return std::nullopt;
            pollfd p{mFd, POLLIN, 0};
            if (poll(&p, 1, int(std::min<long long>(left, 50))) <= 0) continue;
            alignas(inotify_event) char buffer[8192];
            const ssize_t n = read(mFd, buffer, sizeof buffer);
            const auto now = Clock::now();
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                mPending.push_back({e->mask, e->len ? QFile::decodeName(e->name) : QString(), now});
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
    }

private:
    int mFd;
    std::vector<Event> mPending;
};

// The temporary file of a replace of `name`.
bool isTemporaryOf(const QString& candidate, const QString& name) {
    return AtomicFile::isTemporaryOf(candidate, name);
}

void spinFor(std::chrono::microseconds delay) {
    const auto end = Clock::now() + delay;
    while (Clock::now() < end) {
    }
}

QProcessEnvironment environmentFor(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QDir().mkpath(home + QStringLiteral("/config"));
    QDir().mkpath(home + QStringLiteral("/data"));
    return env;
}

// A private X server with the keyboard driven by xdotool, for the writes that need a dialog.
class XServer {
public:
    XServer() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        mXdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xvfb.isEmpty() || mXdotool.isEmpty()) return;
        mServer.start(
            xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
        if (!mServer.waitForStarted(10000)) return;
        while (!mServer.canReadLine() && mServer.waitForReadyRead(20000)) {
        }
        if (mServer.canReadLine())
            mName = QLatin1Char(':') + QString::fromLatin1(mServer.readLine().trimmed());
    }
    ~XServer() {
        mServer.terminate();
        mServer.waitForFinished(5000);
    }
    static bool available() {
        return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
               !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
    }
    bool isValid() const { return !mName.isEmpty(); }
    void applyTo(QProcessEnvironment& env) const {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), mName);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    QString tool(const QStringList& args) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        applyTo(env);
        p.setProcessEnvironment(env);
        p.start(mXdotool, args);
        p.waitForFinished(20000);
        return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    }
    QString focus() const { return tool({QStringLiteral("getwindowfocus")}); }
    void key(const QString& keys) const { tool({QStringLiteral("key"), keys}); }
    // The program's main window (the splash has the same name but is short), or empty.
    QString mainWindow(int ms) const {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        do {
            const QStringList found =
                tool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--name"), QStringLiteral("^Quillmere$")})
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString& id : found)
                if (height(id) >= 500) return id;
            usleep(100000);
        } while (Clock::now() < end);
        return {};
    }
    int height(const QString& id) const {
        return tool({QStringLiteral("getwindowgeometry"), id})
            .section(QStringLiteral("Geometry: "), 1)
            .section(QLatin1Char('\n'), 0, 0)
            .section(QLatin1Char('x'), 1)
            .toInt();
    }
    // Waits until the keyboard focus leaves `from` (a dialog or message has opened).
    QString focusAwayFrom(const QString& from, int ms) const {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        do {
            const QString now = focus();
            if (!now.isEmpty() && now != from) return now;
            usleep(50000);
        } while (Clock::now() < end);
        return {};
    }

private:
    QProcess mServer;
    QString mXdotool;
    QString mName;
};

// The outcome of one group of runs; checked on the test's own thread.
struct Tally {
    QStringList faults;
    int kills = 0;
    int oldKept = 0;
    int newComplete = 0;
    int temporariesLeft = 0;  // kills that landed inside a write
    void add(const Tally& o) {
        faults += o.faults;
        kills += o.kills;
        oldKept += o.oldKept;
        newComplete += o.newComplete;
        temporariesLeft += o.temporariesLeft;
    }
};

int countTemporaries(const QString& folder, const QString& name) {
    int n = 0;
    for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (isTemporaryOf(f, name)) ++n;
    return n;
}

void runWorkers(int count, const std::function<Tally(int)>& work, Tally* total) {
    std::mutex m;
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&, i] {
            const Tally t = work(i);
            std::lock_guard lock(m);
            total->add(t);
        });
    for (auto& t : threads) t.join();
}

std::chrono::microseconds randomDelay(std::mt19937_64& rng, std::chrono::microseconds upTo) {
    return std::chrono::microseconds(
        std::uniform_int_distribution<long long>(0, upTo.count())(rng));
}

// A complete PNG: it decodes and its last chunk is IEND.
bool isCompletePng(const QByteArray& bytes) {
    static const QByteArray iend = QByteArray::fromHex("0000000049454e44ae426082");
    if (!bytes.endsWith(iend)) return false;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "png");
    return !reader.read().isNull();
}

}  // namespace

class tst_KilledWrites : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void preferencesAtExit();
    void settingsFileReplaced();
    void pictureSet();
    void fullDiskKeepsOldPreferences();

private:
    std::random_device mSeedSource;
};

void tst_KilledWrites::initTestCase() {
    QVERIFY(QFile::exists(kProgram));
    QVERIFY(QFile::exists(kOldPrefs));
}

// SIGTERM asks for the normal way out, which writes the preferences and the page setup; the
// kill follows the creation of the preferences' temporary file.
void tst_KilledWrites::preferencesAtExit() {
    constexpr int kWorkers = 6;
    constexpr int kKillsEach = 2;
    const QByteArray old = fileBytes(kOldPrefs);
    const quint64 seed = mSeedSource();
    qInfo("seed %llu", static_cast<unsigned long long>(seed));

    QTemporaryDir root;
    // One uncut run gives the new file and how long its write takes.
    struct Run {
        std::optional<int> status;
        std::optional<FolderWatch::Event> created, renamed;
    };
    auto run = [&](const QString& home, std::optional<std::chrono::microseconds> killAfter) {
        const QProcessEnvironment env = environmentFor(home);
        const QString config = home + QStringLiteral("/config");
        FolderWatch watch(config);
        Program program({{}, env, home, RLIM_INFINITY});
        Run r;
        if (!program.waitForTerminationHandler(20000)) return r;
        program.signal(SIGTERM);
        r.created = watch.waitFor(
            [](const FolderWatch::Event& e) {
                return (e.mask & IN_CREATE) && isTemporaryOf(e.name, kPrefsName);
            },
            20000);
        if (r.created && killAfter) {
            spinFor(*killAfter);
            program.signal(SIGKILL);
        }
        if (!killAfter)
            r.renamed = watch.waitFor(
                [](const FolderWatch::Event& e) {
                    return (e.mask & IN_MOVED_TO) && e.name == kPrefsName;
                },
                20000);
        r.status = program.wait(20000);
        return r;
    };

    const QString calibration = root.filePath(QStringLiteral("calibration"));
    QDir().mkpath(calibration + QStringLiteral("/config"));
    QVERIFY(putFile(calibration + QStringLiteral("/config/") + kPrefsName, old));
    const Run uncut = run(calibration, std::nullopt);
    QVERIFY(endedNormally(uncut.status));
    QVERIFY(uncut.created && uncut.renamed);
    const QByteArray fresh = fileBytes(calibration + QStringLiteral("/config/") + kPrefsName);
    QVERIFY(fresh != old);
    const QStringList pageFiles = QDir(calibration + QStringLiteral("/config"))
                                      .entryList({QStringLiteral("*Page*")}, QDir::Files);
    QCOMPARE(pageFiles.size(), 1);
    const QString pageName = pageFiles.first();
    const QByteArray freshPage = fileBytes(calibration + QStringLiteral("/config/") + pageName);
    const auto writeTime = std::chrono::duration_cast<std::chrono::microseconds>(
        uncut.renamed->when - uncut.created->when);
    const auto window = std::max(2 * writeTime, std::chrono::microseconds(2000));
    qInfo("preferences write took about %lld us; kills within %lld us of its start",
          static_cast<long long>(writeTime.count()), static_cast<long long>(window.count()));

    Tally total;
    runWorkers(
        kWorkers,
        [&](int worker) {
            Tally t;
            std::mt19937_64 rng(seed + quint64(worker));
            const QString home = root.filePath(QStringLiteral("w%1").arg(worker));
            const QString config = home + QStringLiteral("/config");
            QDir().mkpath(config);
            for (int i = 0; i < kKillsEach; ++i) {
                putFile(config + QLatin1Char('/') + kPrefsName, old);
                QFile::remove(config + QLatin1Char('/') + pageName);
                const int before = countTemporaries(config, kPrefsName);
                const Run r = run(home, randomDelay(rng, window));
                if (!r.created) {
                    t.faults << QStringLiteral("worker %1: no preferences write seen").arg(worker);
                    continue;
                }
                ++t.kills;
                const QByteArray now = fileBytes(config + QLatin1Char('/') + kPrefsName);
                if (now == old)
                    ++t.oldKept;
                else if (now == fresh)
                    ++t.newComplete;
                else
                    t.faults << QStringLiteral("torn preferences file (%1 bytes)").arg(now.size());
                const QString page = config + QLatin1Char('/') + pageName;
                if (QFile::exists(page) && fileBytes(page) != freshPage)
                    t.faults << QStringLiteral("torn page-setup file");
                if (countTemporaries(config, kPrefsName) > before) ++t.temporariesLeft;
            }
            // The next start reads what the kills left and ends the normal way.
            const Run after = run(home, std::nullopt);
            if (!endedNormally(after.status) ||
                fileBytes(config + QLatin1Char('/') + kPrefsName) != fresh)
                t.faults
                    << QStringLiteral("worker %1: the start after the kills failed").arg(worker);
            return t;
        },
        &total);
    qInfo("%d kills: old file kept %d, new file complete %d, temporary file left %d", total.kills,
          total.oldKept, total.newComplete, total.temporariesLeft);
    QVERIFY2(total.faults.isEmpty(), qPrintable(total.faults.join(QLatin1Char('\n'))));
    QCOMPARE(total.kills, kWorkers * kKillsEach);
}

// File → Save Settings over the settings file the program was opened with: the save dialog
// suggests that file, Return accepts it, Alt+Y confirms the replace, and the write begins.
void tst_KilledWrites::settingsFileReplaced() {
    if (!XServer::available()) QSKIP("needs Xvfb and xdotool");
    constexpr int kWorkers = 2;
    constexpr int kKillsEach = 4;
    // Line ends and an unknown line that the program does not write back, so old and new differ.
    const QByteArray old = "Columns=2\nSheets=3\nOperand1_Max=50\nNote=old file\n";
    const quint64 seed = mSeedSource();
    qInfo("seed %llu", static_cast<unsigned long long>(seed));
    QTemporaryDir root;

    struct Run {
        QString fault;
        bool killed = false;
        bool beforeWrite = false;  // the keys went astray before anything was written
    };
    auto run = [&](const XServer& display, const QString& home, const QString& file,
                   std::optional<std::chrono::microseconds> killAfter) {
        Run r;
        QProcessEnvironment env = environmentFor(home);
        display.applyTo(env);
        FolderWatch watch(QFileInfo(file).absolutePath());
        Program program({{file}, env, home, RLIM_INFINITY});
        const QString window = display.mainWindow(45000);
        if (window.isEmpty()) return Run{QStringLiteral("no main window"), false, true};
        display.tool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        display.key(QStringLiteral("ctrl+s"));
        const QString dialog = display.focusAwayFrom(window, 15000);
        if (dialog.isEmpty()) return Run{QStringLiteral("no save dialog"), false, true};
        display.key(QStringLiteral("Return"));
        if (display.focusAwayFrom(dialog, 15000).isEmpty())
            return Run{QStringLiteral("no replace question"), false, true};
        display.key(QStringLiteral("alt+y"));
        const QString name = QFileInfo(file).fileName();
        const auto created = watch.waitFor(
            [&](const FolderWatch::Event& e) {
                return (e.mask & IN_CREATE) && isTemporaryOf(e.name, name);
            },
            15000);
        if (!created) return Run{QStringLiteral("no settings write seen"), false, true};
        if (killAfter) {
            spinFor(*killAfter);
            program.signal(SIGKILL);
            program.wait(10000);
            r.killed = true;
            return r;
        }
        if (!watch.waitFor(
                [&](const FolderWatch::Event& e) {
                    return (e.mask & IN_MOVED_TO) && e.name == name;
                },
                10000))
            r.fault = QStringLiteral("the settings file was not replaced");
        program.signal(SIGTERM);
        if (!endedNormally(program.wait(20000))) r.fault = QStringLiteral("no normal end");
        return r;
    };

    Tally total;
    runWorkers(
        kWorkers,
        [&](int worker) {
            Tally t;
            std::mt19937_64 rng(seed + quint64(worker));
            XServer display;
            if (!display.isValid()) {
                t.faults << QStringLiteral("X server did not start");
                return t;
            }
            const QString home = root.filePath(QStringLiteral("w%1").arg(worker));
            QDir().mkpath(home);
            const QString file = home + QStringLiteral("/sheet.qwk");
            // The uncut run gives the new file.
            // Keys sent to a busy X server are sometimes lost before the write begins; the program
            // is started again then, since the writes are what is tested here.
            auto attempt = [&](std::optional<std::chrono::microseconds> killAfter) {
                Run r;
                for (int i = 0; i < 3; ++i) {
                    putFile(file, old);
                    r = run(display, home, file, killAfter);
                    if (!r.beforeWrite) break;
                    qInfo("worker %d: %s, starting again", worker, qPrintable(r.fault));
                }
                return r;
            };
            const Run uncut = attempt(std::nullopt);
            if (!uncut.fault.isEmpty()) {
                t.faults << QStringLiteral("uncut run: ") + uncut.fault;
                return t;
            }
            const QByteArray fresh = fileBytes(file);
            if (fresh == old || !fresh.startsWith("Font=")) {
                t.faults << QStringLiteral("uncut run wrote no new settings file");
                return t;
            }
            for (int i = 0; i < kKillsEach; ++i) {
                const int before = countTemporaries(home, QStringLiteral("sheet.qwk"));
                // A settings file's write takes well under a millisecond.
                const Run r = attempt(randomDelay(rng, std::chrono::microseconds(1500)));
                if (!r.fault.isEmpty()) {
                    t.faults << r.fault;
                    continue;
                }
                ++t.kills;
                const QByteArray now = fileBytes(file);
                if (now == old)
                    ++t.oldKept;
                else if (now == fresh)
                    ++t.newComplete;
                else
                    t.faults << QStringLiteral("torn settings file (%1 bytes)").arg(now.size());
                if (countTemporaries(home, QStringLiteral("sheet.qwk")) > before)
                    ++t.temporariesLeft;
            }
            return t;
        },
        &total);
    qInfo("%d kills: old file kept %d, new file complete %d, temporary file left %d", total.kills,
          total.oldKept, total.newComplete, total.temporariesLeft);
    QVERIFY2(total.faults.isEmpty(), qPrintable(total.faults.join(QLatin1Char('\n'))));
    QCOMPARE(total.kills, kWorkers * kKillsEach);
}

// A picture set written by the command line (the same writer as "Save Sheets as Images...") into
// a folder where the first sheet's two pictures of an older set exist and the later sheets' do
// not. Large pictures make each write long enough for kills to land inside it.
void tst_KilledWrites::pictureSet() {
    constexpr int kWorkers = 2;
    constexpr int kKillsEach = 6;
    constexpr int kSheets = 3;
    const quint64 seed = mSeedSource();
    qInfo("seed %llu", static_cast<unsigned long long>(seed));
    QTemporaryDir root;
    QByteArray oldPicture;
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QBuffer buffer(&oldPicture);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&buffer, "png"));
    }
    const QStringList names = [] {
        QStringList n;
        for (int i = 1; i <= kSheets; ++i)
            n << QStringLiteral("Quillmere%1.png").arg(i, 3, 10, QLatin1Char('0'))
              << QStringLiteral("Quillmere%1_Solution.png").arg(i, 3, 10, QLatin1Char('0'));
        return n;
    }();
    const QStringList oldNames = names.mid(0, 2);
    auto prepare = [&](const QString& home, const QString& folder) {
        for (const QString& n : QDir(folder).entryList(QDir::Files))
            QFile::remove(folder + QLatin1Char('/') + n);
        for (const QString& n : oldNames) putFile(folder + QLatin1Char('/') + n, oldPicture);
        putFile(home + QStringLiteral("/sheets.qwk"),
                "Sheets=" + QByteArray::number(kSheets) + "\nSolutions=True\n");
    };
    auto start = [&](const QString& home, const QString& folder) {
        return Program::Options{{QStringLiteral("--png"), folder, QStringLiteral("--size"),
                                 QStringLiteral("2480x3508"), home + QStringLiteral("/sheets.qwk")},
                                environmentFor(home),
                                home,
                                RLIM_INFINITY};
    };
    auto firstWrite = [](FolderWatch& watch) {
        return watch.waitFor(
            [](const FolderWatch::Event& e) {
                // The set is written under temporary names first: ".Quillmere001.png…".
                return (e.mask & IN_CREATE) && (e.name.startsWith(QStringLiteral("Quillmere")) ||
                                                e.name.startsWith(QStringLiteral(".Quillmere")));
            },
            30000);
    };

    Tally total;
    runWorkers(
        kWorkers,
        [&](int worker) {
            Tally t;
            std::mt19937_64 rng(seed + quint64(worker));
            const QString home = root.filePath(QStringLiteral("w%1").arg(worker));
            const QString folder = home + QStringLiteral("/pictures");
            QDir().mkpath(folder);

            // The uncut set: every picture complete, and how long the whole set takes.
            prepare(home, folder);
            std::chrono::microseconds exportTime{};
            {
                FolderWatch watch(folder);
                Program program(start(home, folder));
                const auto first = firstWrite(watch);
                const auto status = program.wait(60000);
                const auto end = Clock::now();
                if (!first || !endedNormally(status)) {
                    t.faults << QStringLiteral("uncut set did not finish: ") +
                                    QDir(folder).entryList(QDir::Files).join(QLatin1Char(' '));
                    return t;
                }
                exportTime =
                    std::chrono::duration_cast<std::chrono::microseconds>(end - first->when);
                for (const QString& n : names)
                    if (!isCompletePng(fileBytes(folder + QLatin1Char('/') + n)))
                        t.faults << QStringLiteral("uncut set: %1 incomplete").arg(n);
            }
            for (int i = 0; i < kKillsEach; ++i) {
                prepare(home, folder);
                FolderWatch watch(folder);
                Program program(start(home, folder));
                if (!firstWrite(watch)) {
                    t.faults << QStringLiteral("no picture write seen");
                    continue;
                }
                spinFor(randomDelay(rng, exportTime));
                program.signal(SIGKILL);
                program.wait(10000);
                ++t.kills;
                bool cut = false;
                for (const QString& n : names) {
                    const QString path = folder + QLatin1Char('/') + n;
                    const QByteArray now = fileBytes(path);
                    const bool hadOld = oldNames.contains(n);
                    if (hadOld && now == oldPicture) {
                        ++t.oldKept;
                        cut = true;
                    } else if (!hadOld && !QFile::exists(path)) {
                        cut = true;
                    } else if (isCompletePng(now)) {
                        ++t.newComplete;
                    } else {
                        t.faults
                            << QStringLiteral("torn picture %1 (%2 bytes)").arg(n).arg(now.size());
                    }
                }
                if (cut && QDir(folder)
                                   .entryList({QStringLiteral(".Quillmere*.png.quillmere-*")},
                                              QDir::Files | QDir::Hidden)
                                   .size() > 0)
                    ++t.temporariesLeft;
            }
            // The next start works after the kills.
            {
                Program program({{}, environmentFor(home), home, RLIM_INFINITY});
                program.waitForTerminationHandler(20000);
                program.signal(SIGTERM);
                if (!endedNormally(program.wait(20000)))
                    t.faults << QStringLiteral("the start after the kills failed");
            }
            return t;
        },
        &total);
    qInfo("%d kills: old pictures kept %d, new pictures complete %d, kills inside a picture %d",
          total.kills, total.oldKept, total.newComplete, total.temporariesLeft);
    QVERIFY2(total.faults.isEmpty(), qPrintable(total.faults.join(QLatin1Char('\n'))));
    QCOMPARE(total.kills, kWorkers * kKillsEach);
}

// The preferences cannot be written at exit (the file-size limit stands in for a full disk):
// the old file stays, and the user is told.
void tst_KilledWrites::fullDiskKeepsOldPreferences() {
    if (!XServer::available()) QSKIP("needs Xvfb and xdotool");
    XServer display;
    QVERIFY(display.isValid());
    QTemporaryDir home;
    const QString config = home.filePath(QStringLiteral("config"));
    QProcessEnvironment env = environmentFor(home.path());
    display.applyTo(env);
    const QByteArray old = fileBytes(kOldPrefs);
    const QString prefs = config + QLatin1Char('/') + kPrefsName;
    QVERIFY(putFile(prefs, old));
    Program program({{}, env, home.path(), 64});
    const QString window = display.mainWindow(45000);
    QVERIFY(!window.isEmpty());
    display.tool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    program.signal(SIGTERM);
    // The warning of the failed write (its text is checked where the write is tested; a message
    // box here offers no way to read it back).
    QString warnings;
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < end && program.running()) {
        const QString focused = display.focus();
        if (!focused.isEmpty() &&
            display.tool({QStringLiteral("getwindowname"), focused}) == QStringLiteral("Warning")) {
            warnings += QStringLiteral("Warning;");
            display.tool({QStringLiteral("key"), QStringLiteral("Return")});
        }
        usleep(300000);
    }
    // The preferences do not fit; the short page-setup file (empty setup) does.
    QCOMPARE(warnings, QStringLiteral("Warning;"));
    QVERIFY(endedNormally(program.wait(10000)));
    QCOMPARE(fileBytes(prefs), old);
}

QTEST_GUILESS_MAIN(tst_KilledWrites)
#include "tst_KilledWrites.moc"
