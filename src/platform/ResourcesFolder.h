#pragma once
#include <QString>

// The "Quillmere Resources" folder (help texts, pictures, icons) of a program.
namespace ResourcesFolder {

// For a program in programDir: the folder beside it when there is one (a build, an unpacked
// folder, an installation on Windows), else where an installation puts it (share/quillmere under
// the prefix on Linux). A program with neither gets the folder beside it, which callers then
// report as missing.
QString For(const QString& programDir);

// For the running program.
QString OfProgram();

}  // namespace ResourcesFolder
