#pragma once
#include <QByteArray>
#include <QString>

// Qt's PDF writer gives every page its own copy of the same resource dictionary and an empty
// annotation array, and writes every small object on its own, uncompressed. Compact() reads
// the file as a PDF (libqpdf), shares identical resource dictionaries, drops empty annotation
// arrays and packs the small objects into compressed object streams; page streams are kept
// as they are, compressed harder.
namespace PdfCompact {

// The compacted file; empty, with the reason in `error`, when `pdf` cannot be read as a PDF
// without repairs.
QByteArray Compact(const QByteArray& pdf, QString* error = nullptr);

}  // namespace PdfCompact
