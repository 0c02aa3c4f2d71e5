#include "sheet/SheetRun.h"

#include "platform/RandomSource.h"
#include "sheet/SheetCode.h"

#include <algorithm>
#include <limits>

PageOrder::PageOrder(qint64 sheets, bool solutions, bool answersAtEnd)
    // Halved at the top so that the page count stays a 64-bit number.
    : mSheets(std::clamp<qint64>(sheets, 1, std::numeric_limits<qint64>::max() / 2)),
      mSolutions(solutions),
      mAtEnd(answersAtEnd) {}

PageOrder::PageOrder(const Settings& settings)
    : PageOrder(settings.Pref_Sheets, settings.Pref_Solutions, settings.Pref_AnswersAtEnd) {}

RunPage PageOrder::at(qint64 index) const {
    if (!mSolutions) return {index + 1, false};
    if (mAtEnd)
        return index < mSheets ? RunPage{index + 1, false} : RunPage{index - mSheets + 1, true};
    return {index / 2 + 1, index % 2 == 1};
}

SheetRun::SheetRun(const Settings& settings, const QString& code)
    : mSettings(settings),
      mCode(code.isEmpty() ? SheetCode::forRun(settings) : code),
      mPages(PageOrder(settings)) {
    mLayout.setSheetCode(mCode);
}

void SheetRun::draw(DrawingSurface* surface, const RunPage& page) {
    // A source of the run's own: the shared one goes on serving the preview and everything
    // else, and the same generator under another seed keeps the problems' distribution.
    mSettings.rand = std::make_shared<RandomSource>(SheetCode::seed(mCode, page.sheet));
    mLayout.DrawPage(surface, page.sheet, page.answers, true);
    if (page.answers) return;
    const ProblemGrid& grid = mLayout.Problems();
    for (qsizetype r = 0; r < grid.rows(); ++r)
        for (qsizetype c = 0; c < grid.cols(); ++c)
            if (const MathProblem* p = grid.at(r, c)) {
                ++mProblems;
                if (p->Error) ++mUnmade;
            }
}
