#pragma once
#include <QString>
#include <QtGlobal>
#include <memory>
#include <mutex>
#include <vector>

class DrawingSurface;
#include "problem/MathProblem.h"

class RandomSource;
struct Settings;

// The problems of one sheet, by row and column. A cell may be empty.
class ProblemGrid {
public:
    qsizetype rows() const { return qsizetype(mCells.size()); }
    qsizetype cols() const { return mCols; }
    MathProblem* at(qsizetype row, qsizetype col) const;
    void set(qsizetype row, qsizetype col, std::unique_ptr<MathProblem> problem);
    // Cells that exist before and after keep their problem; new cells are empty. Negative
    // counts count as 0.
    void resize(qsizetype rows, qsizetype cols);
    void clear() { resize(0, 0); }

private:
    std::vector<std::vector<std::unique_ptr<MathProblem>>> mCells;
    qsizetype mCols = 0;
};

// Lays out and draws one sheet on any surface, and owns the grid of that sheet's problems.
//
// The grid is never shared between threads: the picture export lays out its sheets with a
// PageLayout of its own and hands its grid over when it ends (adoptGrid), so the preview can
// repaint during an export without waiting for it. The mutex guards the hand-over against a
// repaint in progress.
class PageLayout {
public:
    // Problems are drawn from `random`; without one, from a source of the layout's own that
    // nobody seeds.
    explicit PageLayout(const Settings& settings, std::shared_ptr<RandomSource> random = {});

    // The source the next problems are drawn from (a sheet of a run draws from its own).
    void setRandomSource(std::shared_ptr<RandomSource> random);

    void DrawPage(DrawingSurface* surface, qint64 sheetNumber, bool showResults, bool newProblems);

    // How many surface units one unit of the 72-per-inch page takes, which the sizes of the name
    // line and the page number are given in: 1 (the default) on printer pages and the preview,
    // more on a picture drawn larger than its page. A value that is not positive counts as 1.
    void setUnitsPerPoint(double units);
    double unitsPerPoint() const { return mUnitsPerPoint; }
    // The units per point of a picture of a page with the given printable size: the smaller
    // ratio of the sides, so the header and footer keep their share of either side; 1 when a
    // size is missing.
    static double PictureScale(qint64 pictureWidth, qint64 pictureHeight, qint64 pageWidth,
                               qint64 pageHeight);

    // Gives a problem the multiplication and division glyphs the settings choose now, so a
    // problem generated earlier shows the current ones.
    static void UseCurrentGlyphs(MathProblem& problem, const Settings& settings);

    // The grid, for reading on the thread that draws with this layout.
    const ProblemGrid& Problems() const { return mProblems; }

    // Takes over another layout's grid (the last sheet an export saved) and its figures.
    void adoptGrid(PageLayout& other);

    // The code of the run, shown in the footer when the settings ask for it.
    void setSheetCode(const QString& code) { mSheetCode = code; }

    // The child a class list made this sheet for: the name stands after "Name:" even where the
    // name line is off, since it is the point of the copy, and in the answer page's title.
    // Empty: a sheet for no one in particular.
    void setPupilName(const QString& name) { mPupilName = name; }
    // The title of an answer page: the one the settings give, followed by the child's name;
    // "Answers — <name>" for a child without a title set; empty when there is neither.
    static QString AnswersTitle(const Settings& settings, const QString& name);
    // Text at most `width` wide: as it is when it fits, else cut between letters (as a reader
    // sees them) with an ellipsis; empty when not even the ellipsis fits.
    static QString Elided(DrawingSurface* surface, const QString& text, double width);

    // Layout figures of the last DrawPage, for tests and benchmarks.
    struct Figures {
        int textSize = 0;
        qint64 nCols = 0, nRows = 0, pw = 0, ph = 0, x0 = 0, y0 = 0, top = 0, avail = 0;
    };
    Figures lastFigures() const { return mFigures; }

private:
    const Settings& mSettings;
    std::shared_ptr<RandomSource> mRandom;
    ProblemGrid mProblems;
    Figures mFigures;
    QString mSheetCode;
    QString mPupilName;
    double mUnitsPerPoint = 1.0;
    std::mutex mMutex;
};
