// Start-up beside a bare Qt window: processor time from the start of the process to the main
// window on screen, and resident memory once it is idle. Each start runs in a fresh child
// process: this program again with --child (linked like the program, it starts the
// application as main() does) and bench_bare_window (Qt Widgets alone); medians of several
// starts, and their ratio. Both are measured once their window's first exposure has been
// handled: the window painted, before anything that paint put off. The splash's minimum time
// is set to 0: it waits, it does not work.
#include "app/App.h"
#include "app/Translations.h"
#include "mainwindow/winMain.h"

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
    app.Start();
    QWidget* window = app.MainWindow();
    if (!window || !window->windowHandle()) {
        std::printf("0 0 0\n");
        return 1;
    }
    // Shown, not yet exposed: nothing has run the event loop since.
    ExposeWatch watch(window->windowHandle());
    QTimer::singleShot(30000, &app, [] {
        std::printf("0 0 0\n");
        qApp->exit(1);
    });
    return app.exec();
}

struct Figures {
    std::vector<double> cpu, rss;
};

Figures run(const QString& program, const QStringList& arguments, int starts, const QString& home) {
    Figures f;
    for (int i = 0; i < starts; ++i) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(program, arguments);
        p.waitForFinished(-1);
        const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
        if (out.size() == 3 && out[2] == "1") {
            f.cpu.push_back(out[0].toDouble());
            f.rss.push_back(out[1].toDouble());
        }
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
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
    run(self, child, 1, home.path());  // writes the preferences once, as a first start does
    const Figures bare = run(bareWindow, {}, starts, home.path());
    const Figures ours = run(self, child, starts, home.path());
    if (bare.cpu.empty() || ours.cpu.empty()) {
        std::printf("FAILED: a window did not come up\n");
        return 1;
    }
    std::printf("%-34s %12s %12s\n", "start-up, medians of starts", "cpu ms", "idle MB");
    std::printf("%-34s %12.1f %12.1f\n", "bare Qt window", median(bare.cpu), median(bare.rss));
    std::printf("%-34s %12.1f %12.1f\n", "Quillmere main window", median(ours.cpu),
                median(ours.rss));
    std::printf("%-34s %12.2f %12.2f\n", "ratio", median(ours.cpu) / median(bare.cpu),
                median(ours.rss) / median(bare.rss));
    std::printf("load average %.2f, %zu starts each\n", loadNow(), ours.cpu.size());
    return 0;
}
