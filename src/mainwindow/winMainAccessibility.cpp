/*
 * Gives the main window's controls their accessible names, descriptions and tooltips from one
 * table, ties labels to the fields they name, and puts the example problem and the sheet preview
 * into words. Apply passes both tables to AccessibleText::Apply under the "winMain" translation
 * context, then describes the example and the preview. DescribeExampleAndPreview reads the
 * window's ExampleProblem, its settings and the layout's last figures. It must therefore follow
 * any update of those, or it reads stale values.
 */
#include "mainwindow/winMainAccessibility.h"

#include "core/Settings.h"
#include "mainwindow/winMain.h"
#include "platform/widgets/AccessibleText.h"
#include "platform/widgets/Canvas.h"
#include "problem/widgets/MathCanvas.h"

#include <algorithm>

namespace {

using AccessibleText::Buddy;
using AccessibleText::Control;

// Eight number fields sit under two group box captions; the names tell them apart.
constexpr Control kControls[] = {
    {"eMin1", QT_TRANSLATE_NOOP("winMain", "Top operand, minimum"), nullptr,
     QT_TRANSLATE_NOOP("winMain", "Smallest number for the top operand")},
    {"eMax1", QT_TRANSLATE_NOOP("winMain", "Top operand, maximum"), nullptr,
     QT_TRANSLATE_NOOP("winMain", "Largest number for the top operand")},
    {"eMin2", QT_TRANSLATE_NOOP("winMain", "Bottom operand, minimum"), nullptr,
     QT_TRANSLATE_NOOP("winMain", "Smallest number for the bottom operand")},
    {"eMax2", QT_TRANSLATE_NOOP("winMain", "Bottom operand, maximum"), nullptr,
     QT_TRANSLATE_NOOP("winMain", "Largest number for the bottom operand")},
    {"cResult", QT_TRANSLATE_NOOP("winMain", "Result range typed in"),
     QT_TRANSLATE_NOOP("winMain",
                       "Checked: you type the smallest and largest result. Unchecked: the "
                       "program works the result range out from the operands."),
     QT_TRANSLATE_NOOP("winMain",
                       "Checked: you type the result range.\nUnchecked: the program works it "
                       "out from the operands.")},
    {"eMin", QT_TRANSLATE_NOOP("winMain", "Result, minimum"), nullptr,
     QT_TRANSLATE_NOOP("winMain", "Smallest result a problem may have")},
    {"eMax", QT_TRANSLATE_NOOP("winMain", "Result, maximum"), nullptr,
     QT_TRANSLATE_NOOP("winMain", "Largest result a problem may have")},
    {"pOperator", QT_TRANSLATE_NOOP("winMain", "Operators"), nullptr,
     QT_TRANSLATE_NOOP("winMain", "Which kinds of problems the sheets hold")},
    {"pRefreshExample", QT_TRANSLATE_NOOP("winMain", "Refresh example"), nullptr,
     QT_TRANSLATE_NOOP("winMain", "New example problem and new problems in the preview")},
    {"cvExample", QT_TRANSLATE_NOOP("winMain", "Example problem"), nullptr,
     QT_TRANSLATE_NOOP("winMain", "A problem made with these settings")},
    {"cName", QT_TRANSLATE_NOOP("winMain", "Include name field"), nullptr,
     QT_TRANSLATE_NOOP("winMain", "A line for the pupil's name at the top of each sheet")},
    {"cPages", QT_TRANSLATE_NOOP("winMain", "Include page numbers"), nullptr,
     QT_TRANSLATE_NOOP("winMain", "The page number at the foot of each sheet")},
    {"eColumns", QT_TRANSLATE_NOOP("winMain", "Columns per sheet"),
     QT_TRANSLATE_NOOP("winMain", "From 1 to 9"),
     QT_TRANSLATE_NOOP("winMain", "Columns of problems on a sheet, 1 to 9")},
    {"eSheets", QT_TRANSLATE_NOOP("winMain", "Number of sheets"),
     QT_TRANSLATE_NOOP("winMain", "From 1 to 99"),
     QT_TRANSLATE_NOOP("winMain", "Sheets to print or save, 1 to 99, each with new problems")},
    {"cSolutions", QT_TRANSLATE_NOOP("winMain", "Include solutions"), nullptr,
     QT_TRANSLATE_NOOP("winMain", "Answer pages with the results as well")},
    {"pPageSetup", QT_TRANSLATE_NOOP("winMain", "Page setup"), nullptr,
     QT_TRANSLATE_NOOP("winMain", "Paper size, orientation and margins")},
    {"pPrint", QT_TRANSLATE_NOOP("winMain", "Print"), nullptr,
     QT_TRANSLATE_NOOP("winMain", "Print the sheets")},
    {"pSaveAsPics", QT_TRANSLATE_NOOP("winMain", "Save sheets as images"), nullptr,
     QT_TRANSLATE_NOOP("winMain", "Save each sheet as a PNG picture in a folder")},
    {"cvPreview", QT_TRANSLATE_NOOP("winMain", "Sheet preview"), nullptr,
     QT_TRANSLATE_NOOP("winMain", "The first sheet as it will be printed, reduced")},
    {"pForm", QT_TRANSLATE_NOOP("winMain", "Form of the problems"), nullptr,
     QT_TRANSLATE_NOOP("winMain",
                       "Column: the numbers one above the other, as on paper.\nRow: side by "
                       "side, such as 47 + 12 = ___")},
};

// Each pair gives a label's object name first and then the control it stands for, both as object
// names of the window's members.
constexpr Buddy kBuddies[] = {
    {"StaticText3", "eMin1"},
    {"StaticText4", "eMax1"},
    {"StaticText6", "eMin2"},
    {"StaticText7", "eMax2"},
    {"lMin", "eMin"},
    {"lMax", "eMax"},
    {"StaticText1", "pOperator"},
    {"StaticText12", "eColumns"},
    {"StaticText13", "eSheets"},
    {"StaticText15", "cvPreview"},
    {"lForm", "pForm"},
};

}  // namespace

namespace winMainAccessibility {

// The table strings are only marked with QT_TRANSLATE_NOOP, so the same "winMain" context is
// passed here for them to be looked up at run time.
void Apply(winMain& window) {
    AccessibleText::Apply(window, "winMain", kControls, kBuddies);
    // The example and the preview get their descriptions from the start, not only after the first
    // change.
    DescribeExampleAndPreview(window);
}

// Builds the sentence from the problem's own string forms of the two operands and the result, with
// the operator read as a word.
QString DescribeProblem(const MathProblem& p, bool answerShown) {
    QString op;
    switch (p.Operator) {
        case OpSubtract:
            op = winMain::tr("minus");
            break;
        case OpMultiply:
            op = winMain::tr("times");
            break;
        case OpDivide:
            op = winMain::tr("divided by");
            break;
        // Addition and any operator value not listed above are read as "plus".
        default:
            op = winMain::tr("plus");
            break;
    }
    const QString blank = winMain::tr("blank");
    // Swaps in the word "blank" for the one number the problem leaves unknown, unless the answer
    // is shown. For example, 5 minus 3 with the top unknown reads "blank minus 3 equals 2".
    const auto number = [&](qint64 which, const QString& text) {
        return !answerShown && p.Blank == which ? blank : text;
    };
    return winMain::tr("Example problem: %1 %2 %3 equals %4")
        .arg(number(UnknownTop, p.Operand1Str()), op, number(UnknownBottom, p.Operand2Str()),
             number(UnknownResult, p.ResultStr()));
}

void DescribeExampleAndPreview(winMain& window) {
    // The example is read from the window's own problem, so this must run after UpdateProblem has
    // drawn a new one.
    const MathProblem& p = window.ExampleProblem;
    // The example writes the result in, as it always has, but leaves an operand's blank empty.
    window.cvExample->setAccessibleDescription(DescribeProblem(p, p.Blank == UnknownResult));

    const Settings& s = window.settings();
    // lastFigures holds what the preview last laid out, so the count must be taken after the
    // repaint. Rows times columns gives the problems on one sheet, for example 4 rows of 3 makes
    // 12.
    const PageLayout::Figures f = window.Layout().lastFigures();
    // A stored sheet count of zero or less is read as one sheet, so the text never says "of 0".
    const qint64 sheets = std::max<qint64>(1, s.Pref_Sheets);
    const qint64 problems = f.nRows * f.nCols;
    // Only a single row of a single column gives the singular text.
    QString preview =
        problems == 1
            ? winMain::tr("Preview of sheet 1 of %1, 1 problem").arg(sheets)
            : winMain::tr("Preview of sheet 1 of %1, %2 problems").arg(sheets).arg(problems);
    // Solutions only add a trailing phrase; the problem count stays that of the first sheet.
    if (s.Pref_Solutions) preview = winMain::tr("%1, with solutions").arg(preview);
    window.cvPreview->setAccessibleDescription(preview);
}

}  // namespace winMainAccessibility
