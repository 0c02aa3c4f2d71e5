// Construction of the preferences dialog's controls: fixed positions in pixels, pages stacked
// in one area, focus in reading order.
#include "problem/widgets/MathCanvas.h"
#include "ui/WinPrefs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Creates a widget owned by its parent and gives it the object name the accessibility tables refer
// to. A name changed here must be changed there too.
template <typename W>
W* make(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    // QLatin1String is enough here, because every caller passes a plain ASCII literal.
    w->setObjectName(QLatin1String(name));
    return w;
}

// Positions are given relative to the page; a control inside a group box is placed relative
// to the box, so that the numbers below read like the page they describe.
void placeOnPage(QWidget* w, int left, int top, int width, int height) {
    // Worked example: StaticText1 is asked for page position 17,34 inside GroupBox1, which sits at
    // 5,5 on the page, so it is set to 12,29. GroupBox1 itself has the page as its parent, so the
    // loop does not run and it stays at 5,5.
    int x = left, y = top;
    // Only enclosing group boxes are subtracted; the walk stops at the first parent that is not a
    // group box, which is the page. Each group box must be placed before its children, because its
    // x() and y() are read here.
    for (QWidget* p = w->parentWidget(); p && qobject_cast<QGroupBox*>(p); p = p->parentWidget()) {
        x -= p->x();
        y -= p->y();
    }
    w->setGeometry(x, y, width, height);
}

// The caption is translated at run time under the WinPrefs context. Callers mark it with
// QT_TR_NOOP inside WinPrefs members, which use the same context, so the marked text and the
// lookup match.
QLabel* label(QWidget* parent, const char* name, const char* caption) {
    auto* l = make<QLabel>(parent, name);
    l->setText(QCoreApplication::translate("WinPrefs", caption));
    return l;
}

// Same pattern as label, for a check box's text.
QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption) {
    auto* c = make<QCheckBox>(parent, name);
    c->setText(QCoreApplication::translate("WinPrefs", caption));
    return c;
}

// Same pattern as label, for a group box's title.
QGroupBox* groupBox(QWidget* parent, const char* name, const char* caption) {
    auto* g = make<QGroupBox>(parent, name);
    g->setTitle(QCoreApplication::translate("WinPrefs", caption));
    return g;
}

}  // namespace

void WinPrefs::buildControls() {
    setWindowTitle(tr("Preferences"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The size is fixed and the size grip is off, because every control sits at a fixed pixel
    // position that would not follow a resize.
    setFixedSize(480, 414);
    setSizeGripEnabled(false);

    lbPages = make<QListWidget>(this, "lbPages");
    lbPages->setGeometry(20, 14, 132, 380);
    lbPages->setSelectionMode(QAbstractItemView::SingleSelection);
    // These four rows set the page count. The loop below makes one page per row, and the four
    // build calls after it expect exactly four pages.
    lbPages->addItems({tr("Format"), tr("Updates"), tr("Problems"), tr("Answer Key")});

    for (int i = 0; i < lbPages->count(); ++i) {
        // All pages share the name cvSettings and the same rectangle to the right of the list, so
        // they overlap; only the page that is shown can be seen. The "index" property holds the
        // page's row in lbPages.
        auto* page = make<QWidget>(this, "cvSettings");
        page->setProperty("index", i);
        page->setGeometry(159, 9, 306, 358);
        cvSettings << page;
    }
    // The pages must already exist, because these calls read cvSettings by position in the list's
    // order.
    buildFormatPage(cvSettings.at(0));
    buildUpdatesPage(cvSettings.at(1));
    buildProblemsPage(cvSettings.at(2));
    buildAnswerKeyPage(cvSettings.at(3));

    btnCancel = make<QPushButton>(this, "btnCancel");
    btnCancel->setText(tr("Cancel"));
    btnCancel->setGeometry(288, 374, 80, 20);
    // Cancel is not auto-default, so moving focus to it with Tab does not make it the button that
    // Enter presses; OK stays the default. "Check now" on the Updates page is set up the same way.
    btnCancel->setAutoDefault(false);

    btnOK = make<QPushButton>(this, "btnOK");
    btnOK->setText(tr("OK"));
    btnOK->setGeometry(380, 374, 80, 20);
    btnOK->setDefault(true);

    // Runs last, because it chains controls from every page and would receive null pointers for
    // any control not yet built.
    setTabOrder();
}

void WinPrefs::buildFormatPage(QWidget* page) {
    GroupBox1 = groupBox(page, "GroupBox1", QT_TR_NOOP("Font Settings"));
    placeOnPage(GroupBox1, 5, 5, 296, 92);
    StaticText1 = label(GroupBox1, "StaticText1", QT_TR_NOOP("Font:"));
    // Wide enough for "Schrift:" and "Police :", short of the font list.
    placeOnPage(StaticText1, 17, 34, 49, 20);
    pFont = make<QComboBox>(GroupBox1, "pFont");
    placeOnPage(pFont, 68, 34, 219, 20);
    cBold = checkBox(GroupBox1, "cBold", QT_TR_NOOP("Bold"));
    placeOnPage(cBold, 17, 66, 69, 20);
    cItalic = checkBox(GroupBox1, "cItalic", QT_TR_NOOP("Italic"));
    placeOnPage(cItalic, 98, 66, 69, 20);

    GroupBox2 = groupBox(page, "GroupBox2", QT_TR_NOOP("Symbol Settings"));
    placeOnPage(GroupBox2, 5, 109, 296, 204);
    StaticText2 = label(GroupBox2, "StaticText2", QT_TR_NOOP("Multiply:"));
    placeOnPage(StaticText2, 17, 138, 63, 20);
    pMult = make<QComboBox>(GroupBox2, "pMult");
    placeOnPage(pMult, 92, 138, 52, 20);
    StaticText4 = label(GroupBox2, "StaticText4", QT_TR_NOOP("Divide:"));
    placeOnPage(StaticText4, 159, 138, 63, 20);
    pDiv = make<QComboBox>(GroupBox2, "pDiv");
    placeOnPage(pDiv, 234, 138, 52, 20);
    // The canvases are named directly. The names cvExample1 and cvExample2 must match their rows
    // in the accessibility table.
    cvExample1 = new MathCanvas(GroupBox2);
    cvExample1->setObjectName(QStringLiteral("cvExample1"));
    // Both examples are 127-pixel squares side by side. Relative to GroupBox2 at 5,109, this one
    // sits at 12,61.
    placeOnPage(cvExample1, 17, 170, 127, 127);
    cvExample2 = new MathCanvas(GroupBox2);
    cvExample2->setObjectName(QStringLiteral("cvExample2"));
    placeOnPage(cvExample2, 159, 170, 127, 127);
}

void WinPrefs::buildUpdatesPage(QWidget* page) {
    GroupUpdate = groupBox(page, "GroupUpdate", QT_TR_NOOP("Check for Updates"));
    placeOnPage(GroupUpdate, 5, 5, 296, 130);
    btnCheckUpdate = make<QPushButton>(GroupUpdate, "btnCheckUpdate");
    btnCheckUpdate->setText(tr("Check now"));
    btnCheckUpdate->setAutoDefault(false);
    placeOnPage(btnCheckUpdate, 15, 33, 110, 20);
    chkUpdateCheckBeta =
        checkBox(GroupUpdate, "chkUpdateCheckBeta", QT_TR_NOOP("Include development releases"));
    placeOnPage(chkUpdateCheckBeta, 15, 66, 278, 20);
    chkUpdateCheck =
        checkBox(GroupUpdate, "chkUpdateCheck", QT_TR_NOOP("Check for updates at startup"));
    placeOnPage(chkUpdateCheck, 15, 99, 278, 20);

    GroupProxy = groupBox(page, "GroupProxy", QT_TR_NOOP("Proxy Settings"));
    placeOnPage(GroupProxy, 5, 147, 296, 198);
    chkUseProxy = checkBox(GroupProxy, "chkUseProxy", QT_TR_NOOP("Use HTTP Proxy"));
    placeOnPage(chkUseProxy, 15, 175, 250, 20);
    LabProxyIP = label(GroupProxy, "LabProxyIP", QT_TR_NOOP("Proxy Server:"));
    placeOnPage(LabProxyIP, 15, 204, 100, 20);
    txtProxyIP = make<QLineEdit>(GroupProxy, "txtProxyIP");
    placeOnPage(txtProxyIP, 15, 225, 201, 22);
    LabProxyPort = label(GroupProxy, "LabProxyPort", QT_TR_NOOP("Port:"));
    placeOnPage(LabProxyPort, 228, 204, 46, 20);
    txtProxyPort = make<QLineEdit>(GroupProxy, "txtProxyPort");
    placeOnPage(txtProxyPort, 228, 225, 56, 22);
    chkUseProxyAuth =
        checkBox(GroupProxy, "chkUseProxyAuth", QT_TR_NOOP("Proxy Server requires Authentication"));
    placeOnPage(chkUseProxyAuth, 15, 259, 260, 20);
    labProxyUsername = label(GroupProxy, "labProxyUsername", QT_TR_NOOP("Username:"));
    placeOnPage(labProxyUsername, 15, 288, 100, 20);
    txtProxyUsername = make<QLineEdit>(GroupProxy, "txtProxyUsername");
    placeOnPage(txtProxyUsername, 15, 309, 157, 22);
    labProxyPassword = label(GroupProxy, "labProxyPassword", QT_TR_NOOP("Password:"));
    placeOnPage(labProxyPassword, 184, 288, 100, 20);
    txtProxyPassword = make<QLineEdit>(GroupProxy, "txtProxyPassword");
    // Typed characters are shown masked, as in any password field.
    txtProxyPassword->setEchoMode(QLineEdit::Password);
    placeOnPage(txtProxyPassword, 184, 309, 100, 22);
}

void WinPrefs::buildProblemsPage(QWidget* page) {
    // Labels above the combo boxes, as on the proxy page, so the longest entries fit in full.
    GroupProblems = groupBox(page, "GroupProblems", QT_TR_NOOP("Problems on a Sheet"));
    placeOnPage(GroupProblems, 5, 5, 296, 204);
    chkNoRepeats =
        checkBox(GroupProblems, "chkNoRepeats", QT_TR_NOOP("No repeated problems on a sheet"));
    // The tooltips set on this page stay in place, because the accessibility table gives these
    // controls' rows no tooltip of their own.
    chkNoRepeats->setToolTip(
        tr("Each problem appears at most once per sheet. When the ranges allow fewer problems than "
           "a sheet holds, each is repeated as few times as possible."));
    placeOnPage(chkNoRepeats, 15, 33, 278, 20);
    labCarry = label(GroupProblems, "labCarry", QT_TR_NOOP("Addition:"));
    placeOnPage(labCarry, 15, 62, 270, 20);
    pCarry = make<QComboBox>(GroupProblems, "pCarry");
    // The item order fixes each choice's index. Reordering this list, pBorrow's or pAnswerOrder's
    // changes which index stands for which choice.
    pCarry->addItems({tr("Any"), tr("No carrying"), tr("Carrying in at least one column")});
    pCarry->setToolTip(
        tr("Carrying column by column, as on paper. Signs are set aside: the digits of the numbers "
           "without their signs are added."));
    placeOnPage(pCarry, 15, 83, 272, 20);
    labBorrow = label(GroupProblems, "labBorrow", QT_TR_NOOP("Subtraction:"));
    placeOnPage(labBorrow, 15, 112, 270, 20);
    pBorrow = make<QComboBox>(GroupProblems, "pBorrow");
    pBorrow->addItems({tr("Any"), tr("No borrowing"), tr("Borrowing in at least one column")});
    pBorrow->setToolTip(
        tr("Borrowing column by column, as on paper. Signs are set aside: the smaller number "
           "without its sign is taken from the larger."));
    placeOnPage(pBorrow, 15, 133, 272, 20);
    chkAvoidTrivial =
        checkBox(GroupProblems, "chkAvoidTrivial", QT_TR_NOOP("Fewer trivial problems"));
    chkAvoidTrivial->setToolTip(
        tr("Leaves out 0 and 1 as factors, 0 as dividend, 1 as divisor and 0 in sums and "
           "differences, as long as the ranges allow other problems."));
    placeOnPage(chkAvoidTrivial, 15, 166, 278, 20);
}

void WinPrefs::buildAnswerKeyPage(QWidget* page) {
    GroupAnswers = groupBox(page, "GroupAnswers", QT_TR_NOOP("Answer Pages"));
    placeOnPage(GroupAnswers, 5, 5, 296, 130);
    chkAnswersTitle = checkBox(GroupAnswers, "chkAnswersTitle", QT_TR_NOOP("Title:"));
    chkAnswersTitle->setToolTip(
        tr("Print a title at the top of every answer page, in place of the name line"));
    placeOnPage(chkAnswersTitle, 15, 33, 70, 20);
    txtAnswersTitle = make<QLineEdit>(GroupAnswers, "txtAnswersTitle");
    txtAnswersTitle->setToolTip(tr("The title of the answer pages"));
    // One pixel higher than the check box and two pixels taller, so the centres line up: 33 + 20/2
    // and 32 + 22/2 are both 43.
    placeOnPage(txtAnswersTitle, 90, 32, 196, 22);
    chkProblemNumbers = checkBox(GroupAnswers, "chkProblemNumbers",
                                 QT_TR_NOOP("Number the problems and their answers"));
    chkProblemNumbers->setToolTip(
        tr("Number the problems on every sheet and on its answer page, so that "
           "answer 7 belongs to problem 7"));
    placeOnPage(chkProblemNumbers, 15, 66, 278, 20);
    labAnswerOrder = label(GroupAnswers, "labAnswerOrder", QT_TR_NOOP("Answer pages:"));
    placeOnPage(labAnswerOrder, 15, 99, 100, 20);
    pAnswerOrder = make<QComboBox>(GroupAnswers, "pAnswerOrder");
    pAnswerOrder->addItems({tr("After each sheet"), tr("All at the end")});
    pAnswerOrder->setToolTip(
        tr("Where the answer pages go when printing and exporting: each after its sheet, or all "
           "after the last sheet"));
    placeOnPage(pAnswerOrder, 120, 99, 166, 20);

    GroupSheetCode = groupBox(page, "GroupSheetCode", QT_TR_NOOP("Sheet Code"));
    placeOnPage(GroupSheetCode, 5, 147, 296, 198);
    chkShowSheetCode =
        checkBox(GroupSheetCode, "chkShowSheetCode", QT_TR_NOOP("Show the code in the footer"));
    chkShowSheetCode->setToolTip(
        tr("Every print or export draws a code from which all its problems follow; "
           "show it small at the foot of each page"));
    placeOnPage(chkShowSheetCode, 15, 175, 278, 20);
    labSheetCode =
        label(GroupSheetCode, "labSheetCode", QT_TR_NOOP("Make the set of this code again:"));
    placeOnPage(labSheetCode, 15, 204, 270, 20);
    txtSheetCode = make<QLineEdit>(GroupSheetCode, "txtSheetCode");
    // The placeholder is shown only while the field is empty.
    txtSheetCode->setPlaceholderText(tr("new set each time"));
    txtSheetCode->setToolTip(
        tr("Type a code from a page's footer to print or export exactly that set "
           "again, answers included; leave empty for new problems each time"));
    placeOnPage(txtSheetCode, 15, 225, 150, 22);
    // Starts with no text. The 80-pixel height and word wrap leave room under the field for a
    // message of several lines, and the dark red colour sets it apart from the captions.
    labSheetCodeError = label(GroupSheetCode, "labSheetCodeError", "");
    labSheetCodeError->setWordWrap(true);
    labSheetCodeError->setStyleSheet(QStringLiteral("color: #c00000"));
    placeOnPage(labSheetCodeError, 15, 255, 270, 80);
}

void WinPrefs::setTabOrder() {
    // List, then the page's controls group by group in row order, then Cancel and OK. Controls
    // of the hidden page are skipped by Qt.
    const QList<QWidget*> chain{lbPages,
                                pFont,
                                cBold,
                                cItalic,
                                pMult,
                                pDiv,
                                btnCheckUpdate,
                                chkUpdateCheckBeta,
                                chkUpdateCheck,
                                chkUseProxy,
                                txtProxyIP,
                                txtProxyPort,
                                chkUseProxyAuth,
                                txtProxyUsername,
                                txtProxyPassword,
                                chkNoRepeats,
                                pCarry,
                                pBorrow,
                                chkAvoidTrivial,
                                chkAnswersTitle,
                                txtAnswersTitle,
                                chkProblemNumbers,
                                pAnswerOrder,
                                chkShowSheetCode,
                                txtSheetCode,
                                btnCancel,
                                btnOK};
    // QWidget:: is needed because this member's own name hides Qt's static function. Each call
    // links one neighbouring pair, so the 27 widgets take 26 calls; the i + 1 test also keeps an
    // empty chain from running.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i), chain.at(i + 1));
}
