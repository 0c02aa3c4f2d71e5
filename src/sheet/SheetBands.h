#pragma once
#include "platform/DrawingSurface.h"
#include "sheet/SheetPng.h"

#include <QIODevice>
#include <QImage>
#include <QString>
#include <array>
#include <functional>

// Pictures drawn and written a band of rows at a time, so that the memory they take follows
// the width of the picture, not its size. A picture is recorded drawing, played back band by
// band over white where the drawing reaches; the rows it does not reach are written as white
// without drawing them. The PNG bytes are those of the whole picture drawn at once and encoded.
class SheetBands {
public:
    // A picture: `base` played over white, then `over` (either may be null).
    struct Page {
        const DrawingSurface::Recording* base = nullptr;
        const DrawingSurface::Recording* over = nullptr;
        // Opens the file; called again, for a fresh file, when the picture starts over.
        std::function<QIODevice*(QString* error)> open;
        bool written = false;
        QString error;  // why it was not written
    };

    // rows: the most rows of a band; 0 picks a number that keeps a band near a couple of
    // megabytes, and lets a band grow to twice that where drawing runs on longer.
    SheetBands(int width, int height, int rows = 0);
    bool ready() const { return !mBands[0].isNull(); }  // false when there was no memory
    int bandRows() const { return mRows; }
    // The resolution the pictures state; 0 or less keeps the default of a new picture.
    void setDotsPerMetre(int dotsPerMetre) { mDotsPerMetre = dotsPerMetre; }

    // Writes up to two pictures of the same size side by side. The second, when its base is
    // the first's, is drawn over the first's band once the first has taken its rows, instead
    // of from scratch.
    void write(Page* pages, int count);

private:
    int mWidth, mHeight, mRows;
    int mMostRows;  // what a band may grow to, to hold a line of text whole (0: it may not)
    int mDotsPerMetre = 0;
    std::array<QImage, 2> mBands;
    std::array<SheetPng::Stream, 2> mStreams;
};
