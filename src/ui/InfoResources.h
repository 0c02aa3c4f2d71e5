#pragma once
// What the information windows read from the resources folder, and the texts they share.
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>

class QPainter;

// A picture with representations for display scales 1, 2 and 3; drawn at its natural (scale 1)
// size, so the painter picks up the sharpness of the display it paints on.
class ScaledPicture {
public:
    // Loads base + ".png", base + "@2x.png", base + "@3x.png" from the folder; null when none
    // of them can be read.
    static ScaledPicture load(const QString& folder, const QString& baseName);

    bool isNull() const { return mReps.isEmpty(); }
    QSize naturalSize() const { return mNatural; }
    // The representation that suits a device-pixel ratio: the smallest that is at least as
    // sharp, else the sharpest there is.
    QImage representationFor(qreal devicePixelRatio) const;
    void draw(QPainter& painter, QPointF topLeft) const;

private:
    struct Rep {
        int scale;
        QImage image;
    };
    QList<Rep> mReps;  // ascending scale
    QSize mNatural;
};

namespace InfoResources {

// The running program's resources folder (beside it, or where an installation puts it).
QString resourcesDir();

// Loaded once per folder and kept for the rest of the run; null when the files are missing.
const ScaledPicture& AboutIcon(const QString& folder = resourcesDir());
const ScaledPicture& SplashIcon(const QString& folder = resourcesDir());

// The program's window icon (all sizes found in the folder); an empty icon when none is there.
QIcon WindowIcon(const QString& folder = resourcesDir());

// The years of the rights notice: the first year alone in that year, "first - current" later,
// and the clock's year alone when the clock stands before the first year.
QString YearsText(int firstYear, int currentYear);
// The two-line rights notice for a given calendar year, and for the clock's year now.
QString CopyrightString(int currentYear);
QString CopyrightString();

// The platform's "System" and "SmallSystem" fonts. The information windows have fixed pixel
// layouts, so their text sizes are 72-dpi points, one logical pixel each (0: the font's own size),
// as on every drawing surface of the program.
QFont SystemFont(int points, bool bold = false);
QFont SmallSystemFont(int points, bool bold = false);

}  // namespace InfoResources
