#include "sheet/PageLayout.h"

#include "platform/Globals.h"

#include "platform/DrawingSurface.h"
#include "platform/RandomSource.h"
#include "platform/SizeClimb.h"
#include "problem/DistinctProblems.h"
#include "problem/MathProblem.h"
#include "problem/ProblemSettings.h"
#include "core/Settings.h"
#include "core/SettingsTable.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <QCoreApplication>
#include <QTextBoundaryFinder>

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

// Sizes beyond this never fit any page; it only stops a face whose glyphs never grow.
constexpr int kLargestTextSize = 20000;
// More rows than any real page holds (A4 with nine columns has about 30); on a page of extreme
// proportions it keeps the work of a sheet bounded.
constexpr qint64 kMostRows = 200;
// Steps of the listing that confirms no problem can be made: a few hundred microseconds.
constexpr qint64 kImpossibleProofSteps = 20000;

// Problem numbers are smaller than the problems, so that they label without competing.
double numberSize(double textSize) {
    return std::max(1.0, 0.6 * textSize);
}

// Room for a number up to 99 and a gap, at the given problem text size.
double numberWidth(DrawingSurface* surface, double textSize) {
    surface->setTextSize(numberSize(textSize));
    const double w = surface->stringWidth(QStringLiteral("88. "));
    surface->setTextSize(textSize);
    return w;
}

// The number right-aligned before the problem at (x, y), on the line of its first operand.
void drawNumber(DrawingSurface* surface, double textSize, qint64 number, double x, double y) {
    const double baseline = y + surface->textAscent();
    surface->setTextSize(numberSize(textSize));
    const QString text = QString::number(number) + QStringLiteral(". ");
    surface->drawString(text, x - surface->stringWidth(text), baseline);
    surface->setTextSize(textSize);
}

}  // namespace

PageLayout::PageLayout(const Settings& settings, std::shared_ptr<RandomSource> random)
    : mSettings(settings), mRandom(random ? std::move(random) : std::make_shared<RandomSource>()) {}

void PageLayout::setRandomSource(std::shared_ptr<RandomSource> random) {
    if (random) mRandom = std::move(random);
}

void PageLayout::DrawPage(DrawingSurface* surface, qint64 sheetNumber, bool showResults,
                          bool newProblems) {
    if (!surface) return;
    std::lock_guard lock(mMutex);
    const Settings& s = mSettings;

    const qint64 W = surface->Width();
    const qint64 H = surface->Height();
    qint64 avail = H;
    qint64 top = 0;
    const qint64 cols = std::clamp<qint64>(s.Pref_Columns, 1, SettingsTable::kMostColumns);

    surface->setTextFont(s.Pref_Font);
    surface->setBold(s.Pref_Bold);
    surface->setItalic(s.Pref_Italic);

    // A sheet and its answer page keep the same band, so that their problems stand in the same
    // places; the answer page shows its title there instead of the name line.
    const QString title = AnswersTitle(s, mPupilName);
    const bool titled = !title.isEmpty();
    const bool nameLine = s.Pref_NameField || !mPupilName.isEmpty();
    if (nameLine || titled) {
        surface->setTextSize(double(s.Pref_NameFontSize) * mUnitsPerPoint);
        const qint64 h = Globals::clampToInt64(surface->textHeight());
        surface->setForeColor(Qt::black);
        if (showResults && titled) {
            surface->setBold(true);
            const QString shown = Elided(surface, title, double(W));
            const double w = surface->stringWidth(shown);
            surface->drawString(shown, (double(W) - w) / 2, double(h));
            surface->setBold(s.Pref_Bold);
        } else if (nameLine) {
            const QString label = QCoreApplication::translate("PageLayout", "Name: ");
            const qint64 w = Globals::clampToInt64(surface->stringWidth(label));
            surface->drawString(label, 0, double(h));
            // Written on the line as a hand would, and never past the page's edge.
            if (!mPupilName.isEmpty())
                surface->drawString(Elided(surface, mPupilName, double(W - w)), double(w),
                                    double(h));
            surface->setPenSize(std::max(1.0, double(h) / 10));
            surface->drawLine(double(w), double(h), double(W), double(h));
        }
        top = Globals::clampToInt64(double(h) * 1.25);
        avail -= top;
    }

    qint64 footer = 0;  // height of the footer line's text
    if (s.Pref_PageNumbers) {
        surface->setTextSize(double(s.Pref_PageNumFontSize) * mUnitsPerPoint);
        const QString text = QCoreApplication::translate("PageLayout", "Page %1").arg(sheetNumber);
        const qint64 w = Globals::clampToInt64(surface->stringWidth(text));
        const qint64 h = Globals::clampToInt64(surface->textHeight());
        surface->setForeColor(Qt::black);
        surface->drawString(text, double(W - w) / 2, double(H - h));
        avail -= 2 * h;
        footer = h;
    }

    if (s.Pref_ShowSheetCode) {
        // Small, in the footer's corner: there to be read out when a set is wanted again, not
        // to draw the eye.
        surface->setTextSize(std::max(1.0, double(s.Pref_PageNumFontSize) * 0.75) * mUnitsPerPoint);
        const qint64 h = Globals::clampToInt64(surface->textHeight());
        // Below the last row's results even where the code stands under them.
        avail -= footer == 0 ? 2 * h : h;
        if (footer == 0) footer = h;
        if (!mSheetCode.isEmpty()) {
            const QString text =
                QCoreApplication::translate("PageLayout", "Code %1").arg(mSheetCode);
            surface->setForeColor(Qt::black);
            surface->drawString(text, double(W) - surface->stringWidth(text), double(H - footer));
        }
    }

    MathProblem probe(mRandom, s.Pref_Max_Iterations);
    ProblemSettings::UpdateProblem(s, probe);
    // A row is as wide as its operator sign.
    UseCurrentGlyphs(probe, s);
    // Columns of problems stand a problem's width apart; rows, which are wide already, a
    // quarter of it. Both keep half a problem's height between lines.
    const double pitch = probe.isRow() ? 1.25 : 2.0;

    double size = 0;
    double label = 0;  // room left of each problem for its number
    qint64 pw = 0, ph = 0, nCols = 0, nRows = 0;
    double rowHeight = 0;
    auto measure = [&](double textSize) {
        surface->setTextSize(textSize);
        pw = Globals::clampToInt64(probe.Width(surface));
        rowHeight = probe.Height(surface);
        ph = Globals::clampToInt64(rowHeight);
        if (s.Pref_ProblemNumbers) {
            label = numberWidth(surface, textSize);
            pw += Globals::clampToInt64(label);
        }
        // A face that measures nothing gives no columns and no rows.
        if (pitch == 2.0)
            nCols = pw > 0 ? toInt32(double(W) / double(pw) + 1) / 2 : 0;
        else
            nCols = pw > 0 ? toInt32((double(W) / double(pw) + pitch - 1) / pitch) : 0;
        // Rows are placed with the real height, so they are counted with it too: a count from
        // the cut height could put the last row over the page number.
        nRows = ph > 0 ? toInt32(2.0 * double(avail) / rowHeight + 1) / 3 : 0;
    };
    // A row is several numbers wide: one size more can drop two columns at once. Rows take the
    // largest size at which the asked columns still fit, columns the smallest at which no more
    // than those fit.
    const auto climbing = [&] { return probe.isRow() ? nCols >= cols : nCols > cols; };
    // Where the climb ends, from one measure: the size at which the asked columns just fit.
    constexpr double kProbeSize = 12;
    measure(kProbeSize);
    const double across = pitch == 2.0 ? 2.0 * double(cols) + 1 : pitch * double(cols);
    const double end = pw > 0 && climbing() ? kProbeSize * double(W) / (double(pw) * across) : 0;
    size = ClimbToFirstStop(end, kLargestTextSize, [&](int textSize) {
        measure(textSize);
        return !climbing();
    });
    if (probe.isRow()) {
        if (size > 1) measure(--size);
        nCols = std::min(nCols, cols);
    }
    nCols = std::max<qint64>(0, nCols);
    nRows = std::clamp<qint64>(nRows, 0, kMostRows);

    mProblems.resize(nRows, nCols);
    // Without repeats, a sheet's problems are dealt from the distinct ones the settings allow,
    // around the problems it keeps.
    std::optional<DistinctProblems::Dealer> dealer;
    auto deal = [&](MathProblem& p) {
        ProblemSettings::ApplyConstraints(s, p);
        if (!dealer) {
            dealer.emplace(probe);
            for (qint64 j = 0; j < nRows && !newProblems; ++j)
                for (qint64 k = 0; k < nCols; ++k)
                    if (const MathProblem* kept = mProblems.at(j, k)) dealer->markUsed(*kept);
        }
        dealer->deal(p);
    };
    // Settings that no problem obeys made every cell try the whole limit of attempts: a page
    // waited for hundreds of thousands of draws on every keystroke. A failure that a complete
    // listing confirms is enough; the other cells then fail at their first attempt and show in
    // red, as they would have after all of theirs.
    auto provenImpossible = [&](const MathProblem& failed) {
        if (!failed.Error || s.Pref_NoRepeats) return false;
        const DistinctProblems::Listing l =
            DistinctProblems::List(failed, 1, kImpossibleProofSteps);
        return l.complete && l.entries.empty();
    };
    bool impossible = provenImpossible(probe);
    for (qint64 j = 0; j < nRows; ++j) {
        for (qint64 k = 0; k < nCols; ++k) {
            if (newProblems || !mProblems.at(j, k)) {
                auto p = std::make_unique<MathProblem>(
                    mRandom, impossible ? std::min<qint64>(1, s.Pref_Max_Iterations)
                                        : s.Pref_Max_Iterations);
                if (s.Pref_NoRepeats)
                    deal(*p);
                else
                    ProblemSettings::UpdateProblem(s, *p);
                if (!impossible) impossible = provenImpossible(*p);
                mProblems.set(j, k, std::move(p));
            }
        }
    }

    const qint64 x0 =
        pitch == 2.0 ? Globals::clampToInt64(double(W - (2 * nCols - 1) * pw) / 2)
                     : Globals::clampToInt64(
                           (double(W) - (pitch * double(nCols) - (pitch - 1)) * double(pw)) / 2);
    qint64 y0 = Globals::clampToInt64(
        double(top) + (double(avail) - (1.5 * double(nRows) - 0.5) * double(ph)) / 2);
    // Centred with the cut height, a tall block can still reach past the space it was counted
    // for; such a block is centred with the real height instead.
    const double block = (1.5 * double(nRows) - 0.5) * rowHeight;
    if (nRows > 0 && double(y0) + block > double(top + avail))
        y0 = Globals::clampToInt64(double(top) + (double(avail) - block) / 2);

    for (qint64 j = 0; j < nRows; ++j) {
        for (qint64 k = 0; k < nCols; ++k) {
            MathProblem* p = mProblems.at(j, k);
            UseCurrentGlyphs(*p, s);
            surface->setForeColor(p->Error ? QColor(255, 0, 0) : QColor(Qt::black));
            const double x = double(x0) + pitch * double(k) * (p->Width(surface) + label) + label;
            const double y = double(y0) + 1.5 * double(j) * p->Height(surface);
            p->Draw(surface, x, y, showResults);
            if (s.Pref_ProblemNumbers) drawNumber(surface, size, j * nCols + k + 1, x, y);
        }
    }

    mFigures = {int(size), nCols, nRows, pw, ph, x0, y0, top, avail};
}

QString PageLayout::AnswersTitle(const Settings& s, const QString& name) {
    if (name.isEmpty()) return s.Pref_AnswersTitle;
    if (s.Pref_AnswersTitle.isEmpty())
        return QCoreApplication::translate("PageLayout", "Answers \u2014 %1").arg(name);
    return s.Pref_AnswersTitle + QStringLiteral(" \u2014 ") + name;
}

QString PageLayout::Elided(DrawingSurface* surface, const QString& text, double width) {
    if (surface->stringWidth(text) <= width) return text;
    const QString ellipsis = QStringLiteral("\u2026");
    // Cut only where a reader sees a letter end: an accent or a surrogate pair stays whole.
    QList<qsizetype> cuts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size();
         at = finder.toNextBoundary())
        cuts.append(at);
    const auto shortened = [&](qsizetype keep) {
        return keep < 0 ? ellipsis : text.left(cuts[keep]).trimmed() + ellipsis;
    };
    // The longest beginning that fits with the ellipsis: widths grow with the length.
    qsizetype lo = -1, hi = cuts.size() - 1;
    while (lo < hi) {
        const qsizetype mid = hi - (hi - lo) / 2;
        if (surface->stringWidth(shortened(mid)) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QString best = shortened(lo);
    return surface->stringWidth(best) <= width ? best : QString();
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
    // The figures describe the grid: they travel with it.
    mFigures = other.mFigures;
}
