#pragma once
#include <QColor>
#include <QImage>

class DrawingSurface;
class PageLayout;
struct PageGeometry;
struct Settings;

// The sheet preview: the whole paper of the page setup, reduced to fit the surface, with its
// printable area framed and sheet 1 drawn into it at the page setup's own size.
namespace PreviewPainter {

inline QColor lightBackground() {
    return {170, 170, 170};
}
inline QColor darkBackground() {
    return {85, 85, 85};
}
inline QColor printableFrame() {
    return {170, 170, 170};
}

// The paper is drawn this many times the size it is shown at when shown smaller than the page,
// then averaged down: enough for smooth strokes, and the work of a paint follows the canvas,
// not the paper.
inline constexpr double kOversampling = 2;

// Memory for the pictures, kept from one paint to the next: mapping fresh pages for them took
// most of a repaint. Every paint still clears them and draws everything anew.
struct Buffers {
    QImage shown;  // the paper averaged down to the size shown
    QImage paper;  // the paper as drawn
};

// Draws the preview of `layout`'s sheet 1 for the page geometry `page` into `g` (nothing when
// g is null). `newProblems` asks the layout for a fresh set of problems; results are shown
// when the settings want solution sheets.
void DrawPreview(DrawingSurface* g, PageLayout& layout, const Settings& settings,
                 const PageGeometry& page, bool newProblems, bool dark, Buffers* buffers = nullptr);

// Lays out the preview's sheet without showing it, so its problems and figures are those a
// paint would give.
void LayOutSheet(PageLayout& layout, const Settings& settings, const PageGeometry& page,
                 bool newProblems);

// Where the paper lands on a surface of the given size: 0.95 of the largest size that keeps
// its proportions, centred.
struct Placement {
    int x = 0, y = 0, width = 0, height = 0;
};
Placement PaperPlacement(int surfaceWidth, int surfaceHeight, int paperWidth, int paperHeight);

}  // namespace PreviewPainter
