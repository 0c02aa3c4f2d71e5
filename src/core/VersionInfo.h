#pragma once
#include <QList>
#include <QString>

// Version lists: major, minor, bug-fix, stage (0 development, 1 alpha, 2 beta, 3 final),
// number within the stage, build. Any other length is invalid.
namespace AboutModule {
using VersionList = QList<qint64>;

VersionList CurrentVersion();
qint64 VersionNumber(const VersionList& v);
QString VersionString(const VersionList& v, bool withArchitecture);
QString ShortVersionString();
void WriteVersionFile();
}  // namespace AboutModule
