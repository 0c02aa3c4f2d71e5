#pragma once
#include "core/Product.h"
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

class QTextStream;
struct Settings;

// One run of the command line's batch mode: a set written as a PDF or as pictures, with no
// window, no dialog, no preferences written and nothing registered.
struct BatchJob {
    enum class Output { Pdf, Png };
    Output output = Output::Pdf;
    QString settingsFile;  // empty: the stored preferences alone
    QString target;        // the PDF file ("-": standard output), or the folder of the pictures
    QString setName = Product::name();
    QSize size;  // pictures; empty: the printable area of the page setup
    std::optional<qint64> sheets;
    std::optional<bool> solutions;
    std::optional<QString> code;  // the sheet code that brings a set back
    QString classList;            // a class list: one copy of the set per name; empty: none
};

namespace BatchRun {

// Exit statuses: 0 written, 1 the run failed (a file that cannot be read or written), 2 the
// command line itself is wrong, 3 written, but some problems could not be made within the
// ranges (they are printed red, as the window prints them).
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kUnmade = 3;

// The most sheets one run makes, all children of a class list together.
constexpr qint64 kMostRunSheets = 50000;

// The PDF target that means standard output.
inline const QString kStandardOutput = QStringLiteral("-");

// The one place where batch mode reads settings: the stored preferences without writing them
// back, then the settings file, when one is given, over them (what loading that file in the
// window does). Messages the readers would show become `warnings`; false with `error` set when
// the settings file cannot be read.
bool LoadSettings(Settings& s, const QString& settingsFile, QStringList* warnings, QString* error);

// Writes the job's output from `s` (glyph tables filled, random source set), with the result
// range derived as the window derives it, printing what was written to `out` (to `err` when the
// PDF goes to standard output) and what went wrong to `err`. Returns the exit status.
int Run(const BatchJob& job, Settings& s, QTextStream& out, QTextStream& err);

// LoadSettings, then Run on a fresh random source.
int Main(const BatchJob& job, QTextStream& out, QTextStream& err);

}  // namespace BatchRun
