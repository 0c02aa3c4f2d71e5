#pragma once
#include <QLocale>
#include <QPageLayout>
#include <QRect>
#include <QString>
#include <optional>

// The stored page setup: printer name plus page layout in a small text form, e.g.
// "v1;printer=Office;page=A4;orientation=portrait;margins=36,36,36,36". Empty means the
// default page setup.
struct PageSetupData {
    QString printerName;
    QPageLayout layout;
};

namespace PageSetupText {
// Longest paper side accepted from stored text, in points (100 inches): above ISO 4A0, the
// largest standard sheet (6741 pt), and above every size Qt names (JIS B0, 4127 pt); half of
// the 14400-unit page limit of PDF. Larger sizes are refused like any unreadable setup.
inline constexpr double kLongestSide = 7200;

QString toString(const PageSetupData& data);
// False when the text is empty, not of this form, or names a size beyond kLongestSide; data
// is then left untouched.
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

    // The same paper and printable area, however the setup behind them was written.
    bool samePage(const PageGeometry& o) const {
        return printableWidth == o.printableWidth && printableHeight == o.printableHeight &&
               paperWidth == o.paperWidth && paperHeight == o.paperHeight && offsetX == o.offsetX &&
               offsetY == o.offsetY;
    }
};

PageGeometry GeometryOf(const PageSetupData& data);

// The geometry of a stored page setup; none when the text is empty or unreadable or yields a
// size below 1, where the printer's default page is used instead.
std::optional<PageGeometry> StoredGeometry(const QString& pageSetup);

// A page to lay out on before the print system has been asked for its default: the paper of
// the measurement system (Letter for US units, A4 otherwise) with the margins Qt gives a page
// when there is no printer.
PageSetupData ProvisionalPageSetup(QLocale::MeasurementSystem system);
