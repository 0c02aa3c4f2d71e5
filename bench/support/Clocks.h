#pragma once
#include <QByteArray>
#include <QFile>
#include <QList>
#include <cstdlib>
#include <ctime>

// Milliseconds of a clock: CLOCK_PROCESS_CPUTIME_ID, CLOCK_THREAD_CPUTIME_ID, ...
inline double clockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A memory figure of this process from /proc/self/status, in MB: "VmRSS:" now, "VmHWM:" at its
// peak (not getrusage, whose peak survives the exec of a child and would report the parent's).
inline double statusMb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// The machine's load: the one-minute average, as `uptime` shows it.
inline double loadNow() {
    double load[3] = {};
    getloadavg(load, 3);
    return load[0];
}
