#pragma once
// Start-up figures of a window, taken alike for every program measured: processor time once
// the window's first exposure has been handled (its first paint included, and nothing queued
// by that paint), its user and system parts and the page faults so far, then resident memory
// after a quiet moment with the processor time of the helper processes that ended by then;
// printed as "cpu rss 1 user system faults helpers" before the application quits.
#include "Clocks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

class ExposeWatch : public QObject {
public:
    explicit ExposeWatch(QWindow* window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (e->type() == QEvent::Expose && !mSeen && window && window->isExposed()) {
            mSeen = true;
            // Queued now, so it runs after this exposure and before what its paint queues.
            QTimer::singleShot(0, qApp, [this] {
                mCpu = clockMs(CLOCK_PROCESS_CPUTIME_ID);
                getrusage(RUSAGE_SELF, &mUsage);
                // For profilers: end right here, so a profile holds the start-up alone.
                if (qEnvironmentVariableIsSet("QUILLMERE_BENCH_END_AT_WINDOW")) std::_Exit(0);
                QTimer::singleShot(300, qApp, [this] {
                    const auto ms = [](const timeval& t) {
                        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
                    };
                    // Helper processes the window started and has waited for by now.
                    rusage children{};
                    getrusage(RUSAGE_CHILDREN, &children);
                    std::printf("%.2f %.2f 1 %.2f %.2f %ld %.2f\n", mCpu, statusMb("VmRSS:"),
                                ms(mUsage.ru_utime), ms(mUsage.ru_stime), mUsage.ru_minflt,
                                ms(children.ru_utime) + ms(children.ru_stime));
                    std::fflush(stdout);
                    qApp->quit();
                });
            });
        }
        return false;
    }

private:
    bool mSeen = false;
    double mCpu = -1;
    rusage mUsage{};
};
