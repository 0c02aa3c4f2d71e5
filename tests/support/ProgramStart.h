#pragma once
// The built program started as a process: when it can be asked to end the normal way.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <csignal>

// Whether process `pid` runs `program` (not yet the test's own copy before the exec) and
// catches SIGTERM: from then on a termination takes its normal way out, handled once its
// event loop runs, which is after the main window is on screen.
inline bool catchesTermination(qint64 pid, const QString& program) {
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    if (QFileInfo(proc + QStringLiteral("exe")).symLinkTarget() !=
        QFileInfo(program).canonicalFilePath())
        return false;
    QFile status(proc + QStringLiteral("status"));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16) & (1ULL << (SIGTERM - 1));
    return false;
}
