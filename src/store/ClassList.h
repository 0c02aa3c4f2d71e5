#pragma once
// Class lists: plain text files with one child's name a line, from which every output makes a
// copy of the set per child.
#include "store/StoreOutcome.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ClassList {

// Bounds a real class fits well within; a longer file is refused rather than cut short, so no
// child is silently left without a sheet.
constexpr qsizetype kMostNames = 500;
constexpr qsizetype kLongestName = 100;  // characters as a reader counts them (code points)

struct Parsed {
    QStringList names;  // in file order; empty when refused
    QString error;      // why the text is no class list, naming the line; empty when it is one
};

// The names of a file's bytes: UTF-8, with or without a byte-order mark, lines ended by LF,
// CR LF or CR. Each line is trimmed; blank lines and lines starting with "#" are skipped.
// Refused: a file with no name, more than kMostNames names, a name longer than kLongestName,
// bytes that are not UTF-8, and binary files (NUL or other control characters).
Parsed Parse(const QByteArray& bytes);

// Reads the class list at `path` (a regular file of at most StoreFiles::kMaxReadBytes) into
// `names`. On failure `names` is left alone and the outcome carries "The class list could not
// be read.", the file's name and the reason (also in `reason`).
[[nodiscard]] StoreOutcome Load(const QString& path, QStringList* names);

}  // namespace ClassList
