#pragma once
#include "core/Product.h"

#include <QString>

// A file type offered in open and save dialogs: shown under its name, files filtered by its
// extension.
struct FileType {
    QString Name;
    QString Extensions;  // with the leading dot
    QString MimeType;    // empty: none

    // The filter text of a QFileDialog, e.g. "Quillmere Settings (*.qwk)".
    QString DialogFilter() const {
        return Name + QStringLiteral(" (*") + Extensions + QStringLiteral(")");
    }
};

// The application's file types.
namespace FileTypes1 {
inline FileType QuillmereSettings() {
    return {Product::settingsTypeName(), Product::settingsExtension(), {}};
}
inline FileType Png() {
    return {QStringLiteral("image/png"), QStringLiteral(".png"), {}};
}
inline FileType Pdf() {
    return {QStringLiteral("application/pdf"), QStringLiteral(".pdf"), {}};
}
}  // namespace FileTypes1
