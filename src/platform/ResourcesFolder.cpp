/*
 * Picks the resources folder beside the program when it exists, else the installed location
 * reached from the program's folder, and falls back to the beside path so callers can report it
 * missing.
 */
#include "platform/ResourcesFolder.h"

#include "core/AppConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ResourcesFolder {

QString For(const QString& programDir) {
    const QDir dir(programDir);
    const QString beside = QDir::cleanPath(dir.filePath(AppConfig::resourcesFolderName()));
    if (QFileInfo(beside).isDir()) return beside;
    const QString installed =
        QDir::cleanPath(dir.filePath(AppConfig::installedResourcesFromProgram()));
    return QFileInfo(installed).isDir() ? installed : beside;
}

QString OfProgram() {
    return For(QCoreApplication::applicationDirPath());
}

}  // namespace ResourcesFolder
