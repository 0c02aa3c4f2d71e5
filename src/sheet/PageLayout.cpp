#include "sheet/PageLayout.h"

#include "platform/DrawingSurface.h"
#include "problem/MathProblem.h"
#include "problem/ProblemSettings.h"
#include "core/Settings.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <limits>

MathProblem* ProblemGrid::at(qsizetype row, qsizetype col) const {
    if (row < 0 || row >= rows() || col < 0 || col >= mCols) return nullptr;
    return mCells[size_t(row)][size_t(col)].get();
}

void ProblemGrid::set(qsizetype row, qsizetype col, std::unique_ptr<MathProblem> problem) {
    if (row < 0 || row >= rows() || col < 0 || col >= mCols) return;
    mCells[size_t(row)][size_t(col)] = std::move(problem);
}

void ProblemGrid::resize(qsizetype rows, qsizetype cols) {
    rows = std::max<qsizetype>(0, rows);
    cols = std::max<qsizetype>(0, cols);
    mCells.resize(size_t(rows));
    for (auto& row : mCells) row.resize(size_t(cols));
    mCols = cols;
}

namespace {

// A real truncated to a signed 32-bit integer, saturating where the value does not fit.
qint32 toInt32(double v) {
    if (std::isnan(v)) return 0;
    v = std::trunc(v);
    if (v >= 2147483647.0) return std::numeric_limits<qint32>::max();
    if (v <= -2147483648.0) return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(v);
}

qint64 toInt64(double v) {
    if (std::isnan(v)) return 0;
    v = std::trunc(v);
    if (v >= 9223372036854775808.0) return std::numeric_limits<qint64>::max();
    if (v < -9223372036854775808.0) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(v);
}

// Sizes beyond this never fit any page; it only stops a face whose glyphs never grow.
constexpr int kLargestTextSize = 20000;

}  // namespace

void PageLayout::DrawPage(DrawingSurface* surface, qint64 sheetNumber, bool showResults,
                          bool newProblems) {
    if (!surface) return;
    std::lock_guard lock(mMutex);
    const Settings& s = mSettings;

    const qint64 W = surface->Width();
    const qint64 H = surface->Height();
    qint64 avail = H;
    qint64 top = 0;
    const qint64 cols = std::max<qint64>(1, s.Pref_Columns);

    surface->setTextFont(s.Pref_Font);
    surface->setBold(s.Pref_Bold);
    surface->setItalic(s.Pref_Italic);

    if (s.Pref_NameField) {
        surface->setTextSize(double(s.Pref_NameFontSize) * mUnitsPerPoint);
        const QString label = QStringLiteral("Name: ");
        const qint64 w = toInt64(surface->stringWidth(label));
        const qint64 h = toInt64(surface->textHeight());
        surface->setForeColor(Qt::black);
        surface->drawString(label, 0, double(h));
        surface->setPenSize(std::max(1.0, double(h) / 10));
        surface->drawLine(double(w), double(h), double(W), double(h));
        top = toInt64(double(h) * 1.25);
        avail -= top;
    }

    if (s.Pref_PageNumbers) {
        surface->setTextSize(double(s.Pref_PageNumFontSize) * mUnitsPerPoint);
        const QString text = QStringLiteral("Page ") + QString::number(sheetNumber);
        const qint64 w = toInt64(surface->stringWidth(text));
        const qint64 h = toInt64(surface->textHeight());
        surface->setForeColor(Qt::black);
        surface->drawString(text, double(W - w) / 2, double(H - h));
        avail -= 2 * h;
    }

    MathProblem probe(s.rand, s.Pref_Max_Iterations);
    ProblemSettings::UpdateProblem(s, probe);

    int size = 0;
    qint64 pw = 0, ph = 0, nCols = 0, nRows = 0;
    double rowHeight = 0;
    do {
        ++size;
        surface->setTextSize(size);
        pw = toInt64(probe.Width(surface));
        rowHeight = probe.Height(surface);
        ph = toInt64(rowHeight);
        // A face that measures nothing gives no columns and no rows.
        nCols = pw > 0 ? toInt32(double(W) / double(pw) + 1) / 2 : 0;
        // Rows are placed with the real height, so they are counted with it too: a count from
        // the cut height could put the last row over the page number.
        nRows = ph > 0 ? toInt32(2.0 * double(avail) / rowHeight + 1) / 3 : 0;
    } while (nCols > cols && size < kLargestTextSize);
    nCols = std::max<qint64>(0, nCols);
    nRows = std::max<qint64>(0, nRows);

    mProblems.resize(nRows, nCols);
    for (qint64 j = 0; j < nRows; ++j) {
        for (qint64 k = 0; k < nCols; ++k) {
            if (newProblems || !mProblems.at(j, k)) {
                auto p = std::make_unique<MathProblem>(s.rand, s.Pref_Max_Iterations);
                ProblemSettings::UpdateProblem(s, *p);
                mProblems.set(j, k, std::move(p));
            }
        }
    }

    const qint64 x0 = toInt64(double(W - (2 * nCols - 1) * pw) / 2);
    qint64 y0 =
        toInt64(double(top) + (double(avail) - (1.5 * double(nRows) - 0.5) * double(ph)) / 2);
    // Centred with the cut height, a tall block can still reach past the space it was counted
    // for; such a block is centred with the real height instead.
    const double block = (1.5 * double(nRows) - 0.5) * rowHeight;
    if (nRows > 0 && double(y0) + block > double(top + avail))
        y0 = toInt64(double(top) + (double(avail) - block) / 2);

    for (qint64 j = 0; j < nRows; ++j) {
        for (qint64 k = 0; k < nCols; ++k) {
            MathProblem* p = mProblems.at(j, k);
            UseCurrentGlyphs(*p, s);
            surface->setForeColor(p->Error ? QColor(255, 0, 0) : QColor(Qt::black));
            const double x = double(x0) + 2.0 * double(k) * p->Width(surface);
            const double y = double(y0) + 1.5 * double(j) * p->Height(surface);
            p->Draw(surface, x, y, showResults);
        }
    }

    mFigures = {size, nCols, nRows, pw, ph, x0, y0, top, avail};
}

void PageLayout::UseCurrentGlyphs(MathProblem& p, const Settings& s) {
    if (p.OperatorStrings.size() < 4) p.OperatorStrings.resize(4);
    p.OperatorStrings[2] = s.multiplyGlyph();
    p.OperatorStrings[3] = s.divideGlyph();
}

void PageLayout::setUnitsPerPoint(double units) {
    mUnitsPerPoint = std::isfinite(units) && units > 0 ? units : 1.0;
}

double PageLayout::PictureScale(qint64 pictureWidth, qint64 pictureHeight, qint64 pageWidth,
                                qint64 pageHeight) {
    if (pictureWidth < 1 || pictureHeight < 1 || pageWidth < 1 || pageHeight < 1) return 1.0;
    return std::min(double(pictureWidth) / double(pageWidth),
                    double(pictureHeight) / double(pageHeight));
}

void PageLayout::adoptGrid(PageLayout& other) {
    if (&other == this) return;
    std::scoped_lock lock(mMutex, other.mMutex);
    mProblems = std::move(other.mProblems);
    other.mProblems.clear();
}
