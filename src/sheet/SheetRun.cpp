/*
 * Turns a position in a run into the page that stands there, and draws pages whose problems follow
 * from the run's code, sheet number and copy. PageOrder computes each page by arithmetic alone;
 * SheetRun builds one from its settings, then reseeds, draws and counts problems page by page.
 */
#include "sheet/SheetRun.h"

#include "platform/RandomSource.h"
#include "sheet/SheetCode.h"

#include <algorithm>
#include <limits>

// mCopies is declared before mSheets, so it is already set when mSheets' bound divides by it.
PageOrder::PageOrder(qint64 sheets, bool solutions, bool answersAtEnd, qint64 copies)
    : mCopies(std::max<qint64>(1, copies)),
      // Bounded so that the page count stays a 64-bit number.
      mSheets(std::clamp<qint64>(sheets, 1, std::numeric_limits<qint64>::max() / 2 / mCopies)),
      mSolutions(solutions),
      mAtEnd(answersAtEnd) {}

PageOrder::PageOrder(const Settings& settings)
    : PageOrder(settings.Pref_Sheets, settings.Pref_Solutions, settings.Pref_AnswersAtEnd,
                settings.ClassList.size()) {}

RunPage PageOrder::at(qint64 index) const {
    // With 3 sheets and 2 copies, index 7 is past the 6 sheet pages, so i = 1: the answers to
    // sheet 2 of copy 0.
    if (mSolutions && mAtEnd) {
        const qint64 sheetPages = mCopies * mSheets;
        const bool answers = index >= sheetPages;
        const qint64 i = answers ? index - sheetPages : index;
        return {i % mSheets + 1, answers, i / mSheets};
    }
    // Interleaved, 3 sheets with solutions make 6 pages per copy, so index 7 is the answers to
    // sheet 1 of copy 1.
    const qint64 copy = index / perCopy(), i = index % perCopy();
    if (!mSolutions) return {i + 1, false, copy};
    return {i / 2 + 1, i % 2 == 1, copy};
}

SheetRun::SheetRun(const Settings& settings, const QString& code)
    : mSettings(settings),
      mCode(code.isEmpty() ? SheetCode::forRun(settings) : code),
      mPages(PageOrder(settings)) {
    mLayout.setSheetCode(mCode);
}

void SheetRun::draw(DrawingSurface* surface, const RunPage& page) {
    // Each sheet draws from a source seeded by the code, the sheet and the child: the same
    // generator under another seed keeps the problems' distribution.
    const qint64 child = mSettings.ClassList.isEmpty() ? 0 : page.copy + 1;
    mLayout.setRandomSource(
        std::make_shared<RandomSource>(SheetCode::seed(mCode, page.sheet, child)));
    mLayout.setPupilName(nameOf(page.copy));
    mLayout.DrawPage(surface, page.sheet, page.answers, true);
    // Answer pages leave before counting, so problems() and unmade() count each sheet once.
    if (page.answers) return;
    const ProblemGrid& grid = mLayout.Problems();
    for (qsizetype r = 0; r < grid.rows(); ++r)
        for (qsizetype c = 0; c < grid.cols(); ++c)
            if (const MathProblem* p = grid.at(r, c)) {
                ++mProblems;
                if (p->Error) ++mUnmade;
            }
}
