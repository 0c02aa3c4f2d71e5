#pragma once
#include <QPageLayout>
#include <QRect>
#include <QString>

// The stored page setup: printer name plus page layout in a small text form, e.g.
// "v1;printer=Office;page=A4;orientation=portrait;margins=36,36,36,36". Empty means the
// default page setup.
struct PageSetupData {
    QString printerName;
    QPageLayout layout;
};

namespace PageSetupText {
QString toString(const PageSetupData& data);
// False when the text is empty or not of this form; data is then left untouched.
bool fromString(const QString& text, PageSetupData* data);
}  // namespace PageSetupText

// Page geometry in units of 72 per inch, the resolution every sheet is laid out at.
struct PageGeometry {
    int printableWidth = 0;
    int printableHeight = 0;
    int paperWidth = 0;
    int paperHeight = 0;
    int offsetX = 0;  // of the printable area from the paper's left edge
    int offsetY = 0;
    PageSetupData setup;  // what the geometry was computed from
};

PageGeometry GeometryOf(const PageSetupData& data);
