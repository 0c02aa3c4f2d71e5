// Start-up beside a bare Qt window: processor time from the start of the process to the main
// window on screen, and resident memory once it is idle. Each start runs in a fresh child
// process: this program again with --child (linked like the program, it starts the
// application as main() does) and bench_bare_window (Qt Widgets alone), one of each in turn;
// medians of several starts, and their ratio. Both are measured once their window's first exposure
// has been handled: the window painted, before anything that paint put off. The splash's minimum
// time is set to 0: it waits, it does not work.
#include "app/App.h"
#include "app/Translations.h"
#include "mainwindow/winMain.h"
#include "sheet/widgets/PrinterSetup.h"

#include "support/ExposeWatch.h"
#include "support/Stats.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int quillmereChild(int argc, char** argv) {
    App app(argc, argv);
    Translations::install(QLocale::system().uiLanguages());
    app.services().minimumSplashMs = 0;
    // As the program: the print system's page is asked by this executable as its probe.
    app.services().printSystemProbe = PrintSystemProbe::OwnCommand();
    app.Start();
    QWidget* window = app.MainWindow();
    if (!window || !window->windowHandle()) {
        std::printf("0 0 0 0 0 0 0\n");
        return 1;
    }
    // Shown, not yet exposed: nothing has run the event loop since.
    ExposeWatch watch(window->windowHandle());
    QTimer::singleShot(30000, &app, [] {
        std::printf("0 0 0 0 0 0 0\n");
        qApp->exit(1);
    });
    return app.exec();
}

struct Figures {
    std::vector<double> cpu, rss, user, system, faults, helpers;
};

// One start of `program`, its figures added to `f` when its window came up.
void startOnce(const QString& program, const QStringList& arguments, const QString& home,
               Figures& f) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, arguments);
    p.waitForFinished(-1);
    const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
    if (out.size() == 7 && out[2] == "1") {
        f.cpu.push_back(out[0].toDouble());
        f.rss.push_back(out[1].toDouble());
        f.user.push_back(out[3].toDouble());
        f.system.push_back(out[4].toDouble());
        f.faults.push_back(out[5].toDouble());
        f.helpers.push_back(out[6].toDouble());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (PrintSystemProbe::Requested(argc, argv)) return PrintSystemProbe::Answer(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--child") == 0) {
        int childArgc = 1;
        return quillmereChild(childArgc, argv);
    }
    QCoreApplication app(argc, argv);
    const int starts = qEnvironmentVariableIsSet("QUILLMERE_BENCH_RUNS")
                           ? std::max(1, qEnvironmentVariableIntValue("QUILLMERE_BENCH_RUNS"))
                           : 9;
    QTemporaryDir home;  // fresh preferences: the first start a user sees
    const QString self = QCoreApplication::applicationFilePath();
    const QString bareWindow =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench_bare_window"));
    const QStringList child{QStringLiteral("--child")};
    Figures bare, ours, first;
    startOnce(self, child, home.path(), first);  // writes the preferences, as a first start does
    // Alternated, so that a machine growing busier or quieter weighs on both alike.
    for (int i = 0; i < starts; ++i) {
        startOnce(bareWindow, {}, home.path(), bare);
        startOnce(self, child, home.path(), ours);
    }
    if (bare.cpu.empty() || ours.cpu.empty()) {
        std::printf("FAILED: a window did not come up\n");
        return 1;
    }
    // User and system time come from getrusage (tick-granular on some kernels): a split of
    // the processor figure, not a second measure of it.
    std::printf("%-30s %9s %9s %9s %9s %9s\n", "start-up, medians of starts", "cpu ms", "idle MB",
                "user ms", "sys ms", "faults");
    const auto row = [](const char* name, const Figures& f) {
        std::printf("%-30s %9.1f %9.1f %9.1f %9.1f %9.0f\n", name, median(f.cpu), median(f.rss),
                    median(f.user), median(f.system), median(f.faults));
    };
    row("bare Qt window", bare);
    row("Quillmere main window", ours);
    std::printf("%-30s %9.2f %9.2f %9.2f %9.2f %9.2f\n", "ratio",
                median(ours.cpu) / median(bare.cpu), median(ours.rss) / median(bare.rss),
                median(ours.user) / median(bare.user), median(ours.system) / median(bare.system),
                median(ours.faults) / median(bare.faults));
    // Off the measured path, but the user's processor pays for it: shown, not in the ratio.
    std::printf("%-30s %9.1f\n", "helper processes, cpu ms", median(ours.helpers));
    std::printf("load average %.2f, %zu starts each\n", loadNow(), ours.cpu.size());
    return 0;
}
