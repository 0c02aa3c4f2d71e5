#pragma once
// Start-up figures of a window, taken alike for every program measured: processor time once
// the window's first exposure has been handled (its first paint included, and nothing queued
// by that paint), then resident memory after a quiet moment; printed as "cpu rss 1" before
// the application quits.
#include "Clocks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <ctime>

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
                QTimer::singleShot(300, qApp, [this] {
                    std::printf("%.2f %.2f 1\n", mCpu, statusMb("VmRSS:"));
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
};
