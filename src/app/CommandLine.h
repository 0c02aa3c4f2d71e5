#pragma once
#include "app/BatchRun.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// The program's command line: `quillmere [FILE.qwk]` opens the window as always; --help and
// --version print and end; --pdf or --png make a set in batch mode without any window.
namespace CommandLine {

struct Request {
    enum class Mode { Window, Help, Version, Batch, Error };
    Mode mode = Mode::Window;
    BatchJob job;   // batch mode
    QString error;  // what is wrong with the command line
};

// Reads the arguments (the program first). A command line with none of this program's
// options is left to the window, which takes the files among them as today.
Request Parse(const QStringList& arguments);

// "WxH" with both sides from 1 to the largest picture side; nothing otherwise.
std::optional<QSize> ParseSize(const QString& text);
// A sheet count from 1 to kMaxSheets; nothing otherwise.
std::optional<qint64> ParseSheets(const QString& text);
constexpr qint64 kMaxSheets = 9999;

QString HelpText();
QString VersionText();  // the About box's version string

// Before the application object exists: a batch run with no display takes the offscreen
// platform, unless a platform was asked for.
void ChooseHeadlessPlatform();

// Help, version, command-line errors and batch runs, each ended here with its exit status;
// nothing when the window should start.
std::optional<int> RunWithoutWindow(int argc, char** argv);

}  // namespace CommandLine
