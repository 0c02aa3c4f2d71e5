/*
 * Gives the preferences dialog's controls their accessible texts from two constant tables, and
 * keeps the two example canvases described. Apply hands the controls table and the label-to-field
 * table to AccessibleText::Apply; both tables are keyed by the object names the layout code sets
 * on the controls. It then writes a description of each example problem onto its canvas. Both
 * descriptions are rewritten whenever either sign combo box changes. A control renamed in the
 * layout code must be renamed in these tables as well.
 */
#include "ui/WinPrefsAccessibility.h"

#include "platform/widgets/AccessibleText.h"
#include "problem/MathProblem.h"
#include "problem/widgets/MathCanvas.h"
#include "ui/WinPrefs.h"

#include <QComboBox>

namespace {

using AccessibleText::Buddy;
using AccessibleText::Control;

// Rows without a tooltip keep the one the page gives its control.
constexpr Control kControls[] = {
    {"lbPages", QT_TRANSLATE_NOOP("WinPrefs", "Preference pages"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs", "Choose the page of settings to show")},
    // "Format"
    {"pFont", QT_TRANSLATE_NOOP("WinPrefs", "Font"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs", "The typeface of the problems")},
    {"cBold", QT_TRANSLATE_NOOP("WinPrefs", "Bold"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs", "Draw the problems in bold")},
    {"cItalic", QT_TRANSLATE_NOOP("WinPrefs", "Italic"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs", "Draw the problems in italics")},
    {"pMult", QT_TRANSLATE_NOOP("WinPrefs", "Multiplication sign"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs", "The sign written for multiplication")},
    {"pDiv", QT_TRANSLATE_NOOP("WinPrefs", "Division sign"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs", "The sign written for division")},
    {"cvExample1", QT_TRANSLATE_NOOP("WinPrefs", "Multiplication example"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs", "A multiplication in the chosen font and sign")},
    {"cvExample2", QT_TRANSLATE_NOOP("WinPrefs", "Division example"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs", "A division in the chosen font and sign")},
    // "Updates"
    {"btnCheckUpdate", QT_TRANSLATE_NOOP("WinPrefs", "Check for updates now"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs", "Look for a newer version now, with the settings shown here")},
    {"chkUpdateCheckBeta", QT_TRANSLATE_NOOP("WinPrefs", "Include development releases"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs", "Also tell of test versions that are not final yet")},
    {"chkUpdateCheck", QT_TRANSLATE_NOOP("WinPrefs", "Check for updates at startup"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs", "Look for a newer version each time the program starts")},
    {"chkUseProxy", QT_TRANSLATE_NOOP("WinPrefs", "Use HTTP proxy"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs", "Reach the update server through a proxy server")},
    {"txtProxyIP", QT_TRANSLATE_NOOP("WinPrefs", "Proxy server"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs", "Host name or address of the proxy server")},
    {"txtProxyPort", QT_TRANSLATE_NOOP("WinPrefs", "Proxy port"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs", "Port number of the proxy server")},
    {"chkUseProxyAuth", QT_TRANSLATE_NOOP("WinPrefs", "Proxy server requires authentication"),
     nullptr, QT_TRANSLATE_NOOP("WinPrefs", "The proxy server asks for a user name and password")},
    {"txtProxyUsername", QT_TRANSLATE_NOOP("WinPrefs", "Proxy user name"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs", "User name for the proxy server")},
    {"txtProxyPassword", QT_TRANSLATE_NOOP("WinPrefs", "Proxy password"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs",
                       "Password for the proxy server. It is stored scrambled, not encrypted, in "
                       "the preferences file, which only your user account can read.")},
    // "Problems"
    {"chkNoRepeats", QT_TRANSLATE_NOOP("WinPrefs", "No repeated problems on a sheet"), nullptr,
     nullptr},
    {"pCarry", QT_TRANSLATE_NOOP("WinPrefs", "Addition, carrying"), nullptr, nullptr},
    {"pBorrow", QT_TRANSLATE_NOOP("WinPrefs", "Subtraction, borrowing"), nullptr, nullptr},
    {"chkAvoidTrivial", QT_TRANSLATE_NOOP("WinPrefs", "Fewer trivial problems"), nullptr, nullptr},
    // "Answer Key"
    {"chkAnswersTitle", QT_TRANSLATE_NOOP("WinPrefs", "Title on answer pages"), nullptr, nullptr},
    {"txtAnswersTitle", QT_TRANSLATE_NOOP("WinPrefs", "Answer page title"), nullptr, nullptr},
    {"chkProblemNumbers", QT_TRANSLATE_NOOP("WinPrefs", "Number the problems and their answers"),
     nullptr, nullptr},
    {"pAnswerOrder", QT_TRANSLATE_NOOP("WinPrefs", "Place of the answer pages"), nullptr, nullptr},
    {"chkShowSheetCode", QT_TRANSLATE_NOOP("WinPrefs", "Show the sheet code in the footer"),
     nullptr, nullptr},
    {"txtSheetCode", QT_TRANSLATE_NOOP("WinPrefs", "Sheet code to make again"),
     QT_TRANSLATE_NOOP("WinPrefs", "Empty: new problems each time"), nullptr},
    {"btnCancel", QT_TRANSLATE_NOOP("WinPrefs", "Cancel"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs", "Close and leave the preferences as they were")},
    {"btnOK", QT_TRANSLATE_NOOP("WinPrefs", "OK"), nullptr,
     QT_TRANSLATE_NOOP("WinPrefs", "Keep the changes and close")},
};

// Each pair gives a label and the field it describes, both by object name. Every field listed here
// also has its own row in kControls.
constexpr Buddy kBuddies[] = {
    {"StaticText1", "pFont"},
    {"StaticText2", "pMult"},
    {"StaticText4", "pDiv"},
    {"LabProxyIP", "txtProxyIP"},
    {"LabProxyPort", "txtProxyPort"},
    {"labProxyUsername", "txtProxyUsername"},
    {"labProxyPassword", "txtProxyPassword"},
    {"labCarry", "pCarry"},
    {"labBorrow", "pBorrow"},
    {"labAnswerOrder", "pAnswerOrder"},
    {"labSheetCode", "txtSheetCode"},
};

// Returns an empty string for a missing problem, so the canvas description is emptied rather than
// kept from an earlier problem. The three strings fill the translated pattern in order: operand
// strings 12 and 4 with operator string x give "Example problem: 12 x 4".
QString problemText(const MathProblem* p) {
    if (!p) return {};
    return WinPrefs::tr("Example problem: %1 %2 %3")
        .arg(p->Operand1Str(), p->OperatorStr(), p->Operand2Str());
}

// Reads the example problems each time it runs, so the text follows whatever problem objects the
// dialog holds at that moment. Both canvases must already be built, since they are used without a
// null check.
void describeExamples(WinPrefs& d) {
    d.cvExample1->setAccessibleDescription(problemText(d.ExampleProblem1.get()));
    d.cvExample2->setAccessibleDescription(problemText(d.ExampleProblem2.get()));
}

}  // namespace

namespace WinPrefsAccessibility {

// Must run once, after the controls and the dialog's own handlers exist. A second call would add a
// second pair of sign connections, and an earlier call would break the ordering the comment below
// relies on. The dialog is the context of each connection, so the lambda's dialog pointer is not
// used after the dialog is destroyed.
void Apply(WinPrefs& dialog) {
    // Passes "WinPrefs" as the translation context, the same context the QT_TRANSLATE_NOOP marks
    // in kControls name, so their marked strings are looked up under the right context.
    AccessibleText::Apply(dialog, "WinPrefs", kControls, kBuddies);
    describeExamples(dialog);
    // Connected after the dialog's own handlers, so the examples already show the new sign.
    for (QComboBox* signs : {dialog.pMult, dialog.pDiv})
        QObject::connect(signs, &QComboBox::currentIndexChanged, &dialog,
                         [d = &dialog] { describeExamples(*d); });
}

}  // namespace WinPrefsAccessibility
