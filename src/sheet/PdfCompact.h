#pragma once
#include <QByteArray>

// Qt's PDF writer gives every page its own copy of the same resource dictionary, an empty
// annotation array and a separate object for its content length: about a sixth of a sheet's
// bytes. Compact() folds those into one shared dictionary and direct lengths, drops the empty
// arrays and renumbers the objects; streams are copied untouched. A file not of the form Qt
// writes comes back unchanged.
namespace PdfCompact {
QByteArray Compact(const QByteArray& pdf);
}
