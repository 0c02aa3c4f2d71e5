// The main window: its controls, anchors and focus order, how edits regenerate the example and
// the preview, the automatic result range, the operator pop-up, geometry and settings files.
#include "platform/widgets/Canvas.h"
#include "platform/Globals.h"
#include "MainWindowFixture.h"
#include "problem/widgets/MathCanvas.h"
#include "mainwindow/NumericField.h"
#include "platform/widgets/DesktopServices.h"
#include "support/RecordingServices.h"
#include "store/SettingsFile.h"
#include "support/TempFolder.h"
#include "ui/WinPrefs.h"
#include "app/MenuBar.h"
#include "sheet/PageSetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

class tst_winMain : public QObject {
    Q_OBJECT

private Q_SLOTS:

    void controls_data();
    void controls();
    void windowSizes();
    void anchors_data();
    void anchors();
    void focusOrder();
    void edits_data();
    void edits();
    void automaticResultRange();
    void opensWithStoredValues();
    void geometrySurvivesReopen();
    void operatorPopup_data();
    void operatorPopup();
    void operatorGlyphsAreThoseOfSetGUI();
    void saveDialog();
    void loadDialogAndRedraw();
    void problemKindsRoundTrip();
    void fileErrors();
    void missingFontWarnsOnce();
    void preferencesWriteFailureIsShown();
    void realLoadDialogShowsPrompt();
    void darkAppearanceRepaintsPreview();
    void distinctCount();
    void exampleOutOfReachShowsRedAtOnce();
    void checkBoxesAnswerInTheirWholeBox();
    void disabledResultFieldsLookGreyed();
    void printPreviewShowsEveryPage_data();
    void printPreviewShowsEveryPage();
};

// Maps the control's top-left corner into the coordinates of w.content, so the rectangles the
// tests compare ignore the window frame and any parents between the control and the content area.
static QRect contentRect(winMain& w, QWidget* c) {
    return QRect(c->mapTo(w.content, QPoint(0, 0)), c->size());
}

// One row per control gives the object name, the exact class name that metaObject reports, the
// caption, the rectangle in content coordinates at the design size, and whether the control's font
// is smaller than the application font.
void tst_winMain::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("small");
    // The small flag defaults to false, so only the rows that pass true expect a reduced font.
    auto row = [](const char* n, const char* kind, const char* caption, QRect r,
                  bool small = false) {
        QTest::newRow(n) << QString::fromLatin1(n) << QString::fromLatin1(kind)
                         << QString::fromLatin1(caption) << r << small;
    };
    row("GroupBox1", "QGroupBox", "Math Settings", {20, 14, 502, 194});
    row("StaticText2", "QLabel", "Top Operand:", {33, 43, 161, 20});
    row("StaticText3", "QLabel", "Min:", {33, 64, 39, 22}, true);
    row("eMin1", "NumericField", "", {84, 64, 110, 22});
    row("StaticText4", "QLabel", "Max:", {33, 90, 39, 22}, true);
    row("eMax1", "NumericField", "", {84, 90, 110, 22});
    row("StaticText5", "QLabel", "Bottom Operand:", {206, 43, 161, 20});
    row("StaticText6", "QLabel", "Min:", {206, 64, 39, 22}, true);
    row("eMin2", "NumericField", "", {257, 64, 110, 22});
    row("StaticText7", "QLabel", "Max:", {206, 90, 39, 22}, true);
    row("eMax2", "NumericField", "", {257, 90, 110, 22});
    row("cResult", "WideCheckBox", "Result:", {206, 124, 161, 20});
    row("lMin", "QLabel", "Min:", {206, 145, 39, 22}, true);
    row("eMin", "NumericField", "", {257, 145, 110, 22});
    row("lMax", "QLabel", "Max:", {206, 171, 39, 22}, true);
    row("eMax", "NumericField", "", {257, 171, 110, 22});
    row("StaticText1", "QLabel", "Operator(s):", {33, 124, 131, 20});
    row("pOperator", "QComboBox", "", {33, 146, 131, 20});
    row("pRefreshExample", "QPushButton", "Refresh Example", {398, 36, 110, 22}, true);
    row("cvExample", "MathCanvas", "", {379, 64, 129, 129});
    row("GroupBox2", "QGroupBox", "Print Settings", {20, 221, 502, 274});
    row("cName", "WideCheckBox", "Include Name Field", {33, 250, 182, 20});
    row("cPages", "WideCheckBox", "Include Page Numbers", {33, 275, 182, 20});
    row("StaticText12", "QLabel", "Columns per Sheet:", {33, 304, 131, 20});
    row("eColumns", "NumericField", "", {178, 302, 37, 22});
    row("StaticText14", "QLabel", "1..9", {227, 303, 99, 20}, true);
    row("StaticText13", "QLabel", "No. of Sheets:", {33, 329, 131, 20});
    row("eSheets", "NumericField", "", {178, 327, 37, 22});
    row("StaticText16", "QLabel", "1..99", {227, 327, 99, 20}, true);
    row("cSolutions", "WideCheckBox", "Include Solutions", {33, 358, 182, 20});
    row("lForm", "QLabel", "Form:", {33, 391, 131, 20});
    row("pForm", "QComboBox", "", {178, 390, 148, 22});
    row("pPageSetup", "QPushButton", "Page Setup...", {33, 424, 131, 22});
    row("pPrint", "QPushButton", "Print...", {178, 424, 88, 22});
    row("pSaveAsPics", "QPushButton", "Save Sheets as Images...", {33, 458, 233, 22});
    row("StaticText15", "QLabel", "Preview:", {348, 250, 100, 20});
    row("cvPreview", "Canvas", "", {348, 276, 160, 202});
}

// Each control is looked up by object name and checked for class, place, caption and font size.
// Number fields must also be right-aligned and framed, and Canvas controls must take no focus.
void tst_winMain::controls() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QRect, rect);
    QFETCH(bool, small);
    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    // findChild searches the whole widget tree, so controls inside the group boxes are found as
    // well.
    auto* c = w.findChild<QWidget*>(name);
    QVERIFY(c);
    QCOMPARE(QString::fromLatin1(c->metaObject()->className()), kind);
    QCOMPARE(contentRect(w, c), rect);
    // The caption is read from whichever of the three kinds the control is. Every other kind
    // leaves the text empty, so those rows must list an empty caption.
    QString text;
    if (auto* l = qobject_cast<QLabel*>(c))
        text = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(c))
        text = b->text();
    else if (auto* g = qobject_cast<QGroupBox*>(c))
        text = g->title();
    QCOMPARE(text, caption);
    // small is compared as a bool: true only when the control's point size is strictly below the
    // application's.
    QCOMPARE(c->font().pointSizeF() < QApplication::font().pointSizeF(), small);
    if (auto* f = qobject_cast<NumericField*>(c)) {
        QVERIFY(f->alignment() & Qt::AlignRight);
        QVERIFY(f->hasFrame());
    }
    if (qobject_cast<Canvas*>(c)) QCOMPARE(c->focusPolicy(), Qt::NoFocus);
}

// The title, the content sizes and the default settings file name are checked after the window has
// been shown, so the sizes are those the window takes once it is on screen.
void tst_winMain::windowSizes() {
    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    QCOMPARE(w.windowTitle(), QStringLiteral("Quillmere"));
    QVERIFY(showActive(w));
    QCOMPARE(w.content->size(), QSize(542, 515));
    // The content area can shrink to 482 wide but not below the design height of 515, and it can
    // grow to 32000 in both directions.
    QCOMPARE(w.content->minimumSize(), QSize(482, 515));
    QCOMPARE(w.content->maximumSize(), QSize(32000, 32000));
    QCOMPARE(w.LastFile, QStringLiteral("Quillmere Settings.qwk"));
}

void tst_winMain::anchors_data() {
    QTest::addColumn<QString>("name");
    // Each expected rectangle is the design rectangle with 358 added to its width or x for a right
    // anchor and 185 added to its height or y for a bottom anchor. For example, GroupBox2 goes
    // from height 274 to 274 + 185 = 459, and pPageSetup moves from y 424 to 424 + 185 = 609.
    QTest::addColumn<QRect>("rect");  // with the content at 900 × 700: 358 wider, 185 taller
    QTest::newRow("GroupBox1 stretches across") << "GroupBox1" << QRect(20, 14, 860, 194);
    QTest::newRow("GroupBox2 stretches both ways") << "GroupBox2" << QRect(20, 221, 860, 459);
    QTest::newRow("Refresh follows the right edge") << "pRefreshExample" << QRect(756, 36, 110, 22);
    QTest::newRow("example stretches across") << "cvExample" << QRect(379, 64, 487, 129);
    QTest::newRow("Page Setup follows the bottom") << "pPageSetup" << QRect(33, 609, 131, 22);
    QTest::newRow("Print follows the bottom") << "pPrint" << QRect(178, 609, 88, 22);
    QTest::newRow("Save as Images follows the bottom") << "pSaveAsPics" << QRect(33, 643, 233, 22);
    QTest::newRow("Preview label stretches across") << "StaticText15" << QRect(348, 250, 458, 20);
    QTest::newRow("preview stretches both ways") << "cvPreview" << QRect(348, 276, 518, 387);
    // The last three rows have no anchors and must keep their design rectangles at the larger
    // size.
    QTest::newRow("unanchored field stays") << "eMax2" << QRect(257, 90, 110, 22);
    QTest::newRow("unanchored check box stays") << "cSolutions" << QRect(33, 358, 182, 20);
    QTest::newRow("unanchored form choice stays") << "pForm" << QRect(178, 390, 148, 22);
}

void tst_winMain::anchors() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));
    // The frame and menu space around the content is measured once, so that resizing the window to
    // a target plus this extra gives the content exactly the target size.
    const QSize frameExtra = w.size() - w.content->size();
    auto* c = w.findChild<QWidget*>(name);
    const QRect design = contentRect(w, c);
    w.resize(QSize(900, 700) + frameExtra);
    // QTRY_COMPARE polls until the resize has been processed. The layout is asynchronous, so a
    // plain compare could see the old size.
    QTRY_COMPARE(w.content->size(), QSize(900, 700));
    QCOMPARE(contentRect(w, c), rect);
    // Back at the design size every control is where it was designed, however often resized.
    w.resize(QSize(700, 600) + frameExtra);
    w.resize(QSize(542, 515) + frameExtra);
    QTRY_COMPARE(w.content->size(), QSize(542, 515));
    QCOMPARE(contentRect(w, c), design);
}

void tst_winMain::focusOrder() {
    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));
    // The chain starts from eMin1 with a tab focus reason, as if the user had tabbed into it.
    w.eMin1->setFocus(Qt::TabFocusReason);
    QStringList order{w.eMin1->objectName()};
    // Eighteen Tab presses from eMin1 visit seventeen other controls and wrap back to eMin1, so
    // the expected list has nineteen entries and its first and last entries are the same.
    for (int i = 0; i < 18; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    // Labels and both canvases are absent from the chain. cPages comes after pSaveAsPics rather
    // than next to cName.
    const QStringList expected{QStringLiteral("eMin1"),
                               QStringLiteral("eMax1"),
                               QStringLiteral("eMin2"),
                               QStringLiteral("eMax2"),
                               QStringLiteral("cResult"),
                               QStringLiteral("eMin"),
                               QStringLiteral("eMax"),
                               QStringLiteral("pOperator"),
                               QStringLiteral("pRefreshExample"),
                               QStringLiteral("cName"),
                               QStringLiteral("eColumns"),
                               QStringLiteral("eSheets"),
                               QStringLiteral("cSolutions"),
                               QStringLiteral("pPageSetup"),
                               QStringLiteral("pPrint"),
                               QStringLiteral("pSaveAsPics"),
                               QStringLiteral("cPages"),
                               QStringLiteral("pForm"),
                               QStringLiteral("eMin1")};
    QCOMPARE(order, expected);
}

// What an edit regenerates: the example problem, the preview's problems, both or neither.
void tst_winMain::edits_data() {
    // action is a space-separated command of a verb, an object name and the text to type. The two
    // bools say whether the example problem and the preview grid must differ afterwards.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("newExample");
    QTest::addColumn<bool>("newPreview");
    QTest::newRow("digit typed into eMin1") << "type eMin1 5" << true << true;
    QTest::newRow("digit typed into eMax1") << "type eMax1 9" << true << true;
    QTest::newRow("digit typed into eMin2") << "type eMin2 1" << true << true;
    QTest::newRow("digit typed into eMax2") << "type eMax2 9" << true << true;
    QTest::newRow("digit typed into eMin") << "type eMin 1" << true << true;
    // A lone minus sign counts as an edit of eMax and regenerates both problems.
    QTest::newRow("minus typed into eMax") << "type eMax -" << true << true;
    // A letter is refused by the number field, so neither the example nor the preview changes.
    QTest::newRow("letter typed into eMin1 is refused") << "type eMin1 a" << false << false;
    QTest::newRow("operator chosen") << "operator" << true << true;
    QTest::newRow("row form chosen") << "form" << true << true;
    QTest::newRow("cName toggled") << "click cName" << true << true;
    QTest::newRow("cPages toggled") << "click cPages" << true << true;
    QTest::newRow("Refresh Example") << "click pRefreshExample" << true << true;
    // Solutions, columns and sheets only affect how the sheet is printed, so the example keeps its
    // values while the preview is regenerated.
    QTest::newRow("cSolutions toggled") << "click cSolutions" << false << true;
    QTest::newRow("eColumns edited") << "replace eColumns 3" << false << true;
    QTest::newRow("eSheets edited") << "replace eSheets 7" << false << true;
    // Repainting, resizing and uncovering the window must redraw the same problems rather than
    // draw new ones.
    QTest::newRow("preview repainted") << "repaint" << false << false;
    QTest::newRow("window resized") << "resize" << false << false;
    QTest::newRow("window uncovered") << "expose" << false << false;
}

void tst_winMain::edits() {
    QFETCH(QString, action);
    QFETCH(bool, newExample);
    QFETCH(bool, newPreview);
    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));
    // Pending events are drained before the snapshot, so that any regeneration still queued from
    // showing the window is not mistaken for an effect of the action.
    QCoreApplication::processEvents();
    const ProblemValues example = valuesOf(w.ExampleProblem);
    const QList<ProblemValues> preview = gridOf(w);
    QVERIFY(!preview.isEmpty());
    // The settings text is kept so that the Refresh Example row can prove that refreshing draws
    // new problems without touching the stored settings.
    const QString settingsBefore = SettingsFile::SettingsText(s);

    const QStringList a = action.split(QLatin1Char(' '));
    if (a[0] == QLatin1String("type")) {
        auto* f = w.findChild<QLineEdit*>(a[1]);
        f->setFocus();
        QTest::keyClicks(f, a[2]);
    } else if (a[0] == QLatin1String("replace")) {
        auto* f = w.findChild<QLineEdit*>(a[1]);
        f->setFocus();
        // Selecting all first makes the typed text replace the field's value instead of being
        // appended to it. The compare after typing confirms this.
        f->selectAll();
        QTest::keyClicks(f, a[2]);
        QCOMPARE(f->text(), a[2]);
    } else if (a[0] == QLatin1String("click")) {
        // The click at (8, 10) lands near the left of the button's area, where check boxes have
        // their indicator.
        QTest::mouseClick(w.findChild<QAbstractButton*>(a[1]), Qt::LeftButton, {}, QPoint(8, 10));
    } else if (a[0] == QLatin1String("operator")) {
        // Index 6 is the last entry of the operator pop-up, which holds all four operators.
        w.pOperator->setCurrentIndex(6);
    } else if (a[0] == QLatin1String("form")) {
        w.pForm->setCurrentIndex(1);
        // Choosing the form writes it to the settings at once. Index 1 corresponds to FormRow.
        QCOMPARE(s.Pref_Form, qint64(FormRow));
    } else if (a[0] == QLatin1String("repaint")) {
        w.cvPreview->repaint();
    } else if (a[0] == QLatin1String("resize")) {
        w.resize(w.size() + QSize(120, 80));
        // The preview stretches horizontally, so a window wider by 120 gives a preview of 160 +
        // 120 = 280. Polling waits until the layout has applied it.
        QTRY_COMPARE(w.cvPreview->width(), 280);
        w.cvPreview->repaint();
    } else if (a[0] == QLatin1String("expose")) {
        // Hiding and showing again makes the window repaint from scratch, the same as being
        // uncovered.
        w.hide();
        QVERIFY(showActive(w));
        w.update();
        QCoreApplication::processEvents();
    }

    // Inequality of the snapshots must match the expectation exactly. An unexpected regeneration
    // fails the row just as a missing one does.
    QCOMPARE(valuesOf(w.ExampleProblem) != example, newExample);
    QCOMPARE(gridOf(w) != preview, newPreview);
    // RedrawPreview must be cleared after every action, so no regeneration is left pending for a
    // later paint to pick up.
    QVERIFY(!w.RedrawPreview);
    if (action == QLatin1String("click pRefreshExample"))
        QCOMPARE(SettingsFile::SettingsText(s), settingsBefore);
    // A repaint after the edit keeps what the edit produced.
    const QList<ProblemValues> after = gridOf(w);
    w.cvPreview->repaint();
    QCOMPARE(gridOf(w), after);
}

// Unchecking cResult switches to the automatic result range: the fields and labels are disabled
// and show the range the operands and operators can reach.
void tst_winMain::automaticResultRange() {
    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));
    QTest::mouseClick(w.cResult, Qt::LeftButton, {}, QPoint(8, 10));  // unchecked: derived
    QVERIFY(s.Pref_AutoResult);
    for (QWidget* c : {static_cast<QWidget*>(w.eMin), static_cast<QWidget*>(w.eMax),
                       static_cast<QWidget*>(w.lMin), static_cast<QWidget*>(w.lMax)})
        QVERIFY(!c->isEnabled());
    QCOMPARE(w.eMin->text(), Globals::fmt(0));
    // With both operands at 0..999 and addition, the range is 0 + 0 = 0 to 999 + 999 = 1998.
    QCOMPARE(w.eMax->text(), Globals::fmt(1998));

    // The derived range follows every change of the operands and the operators.
    w.eMax1->setFocus();
    w.eMax1->selectAll();
    QTest::keyClicks(w.eMax1, QStringLiteral("500"));
    // With the top operand at 0..500, the largest sum becomes 500 + 999 = 1499.
    QCOMPARE(w.eMax->text(), Globals::fmt(1499));
    w.pOperator->setCurrentIndex(1);  // "-"
    // Subtraction gives 0 - 999 = -999 at the low end and 500 - 0 = 500 at the high end.
    QCOMPARE(w.eMin->text(), Globals::fmt(-999));
    QCOMPARE(w.eMax->text(), Globals::fmt(500));
    w.pOperator->setCurrentIndex(6);  // all four
    QCOMPARE(w.eMin->text(), Globals::fmt(-999));
    // With all four operators, the low end stays at the subtraction minimum and the high end
    // becomes the largest product, 500 × 999 = 499500. That value is written into the settings as
    // well.
    QCOMPARE(w.eMax->text(), Globals::fmt(500 * 999));
    QCOMPARE(s.Pref_Result_Max, 500 * 999);

    // Back to manual: the derived range stays as the manual one.
    QTest::mouseClick(w.cResult, Qt::LeftButton, {}, QPoint(8, 10));
    QVERIFY(!s.Pref_AutoResult);
    QVERIFY(w.eMin->isEnabled() && w.eMax->isEnabled() && w.lMin->isEnabled() &&
            w.lMax->isEnabled());
    QCOMPARE(w.eMin->text(), Globals::fmt(-999));
    QCOMPARE(w.eMax->text(), Globals::fmt(500 * 999));
    QCOMPARE(s.Pref_Result_Min, -999);
    QCOMPARE(s.Pref_Result_Max, 500 * 999);
    // ...and no longer follows the operands.
    w.eMax1->setFocus();
    // The typed 500 left the cursor at the end, so Backspace turns it into 50. A derived range
    // would drop, but the manual 499500 must stay.
    QTest::keyClick(w.eMax1, Qt::Key_Backspace);
    QCOMPARE(w.eMax->text(), Globals::fmt(500 * 999));
}

void tst_winMain::opensWithStoredValues() {
    Settings s = testSettings();
    // Each stored value is different from the defaults, so every field and box must show the
    // stored value and not a default.
    s.Pref_Operand1_Min = 5;
    s.Pref_Operand1_Max = 50;
    s.Pref_Operand2_Min = -3;
    s.Pref_Operand2_Max = 12000;
    s.Pref_Result_Min = 7;
    s.Pref_Result_Max = 70;
    s.Pref_Operator = 4;
    s.Pref_NameField = false;
    s.Pref_PageNumbers = true;
    s.Pref_Solutions = false;
    s.Pref_Columns = 9;
    s.Pref_Sheets = 42;
    RecordingServices services;
    winMain w(s, services);
    QCOMPARE(w.eMin1->text(), QStringLiteral("5"));
    QCOMPARE(w.eMax1->text(), QStringLiteral("50"));
    QCOMPARE(w.eMin2->text(), QStringLiteral("-3"));
    // 12000 is compared through Globals::fmt because numbers this large are shown with the same
    // formatting the window uses for them.
    QCOMPARE(w.eMax2->text(), Globals::fmt(12000));
    QCOMPARE(w.eMin->text(), QStringLiteral("7"));
    QCOMPARE(w.eMax->text(), QStringLiteral("70"));
    QCOMPARE(w.pOperator->currentIndex(), 4);
    // A checked cResult means a manual result range, which is the reverse of the automatic mode
    // that automaticResultRange checks.
    QVERIFY(w.cResult->isChecked());
    QVERIFY(!w.cName->isChecked());
    QVERIFY(w.cPages->isChecked());
    QVERIFY(!w.cSolutions->isChecked());
    QCOMPARE(w.eColumns->text(), QStringLiteral("9"));
    QCOMPARE(w.eSheets->text(), QStringLiteral("42"));
    // Opening read the controls back without changing anything.
    QCOMPARE(s.Pref_Operand2_Max, 12000);
    QCOMPARE(s.Pref_Sheets, 42);
}

void tst_winMain::geometrySurvivesReopen() {
    Settings s = testSettings();
    QRect placed;
    {
        RecordingServices services;
        winMain w(s, services);
        QVERIFY(showActive(w));
        w.setGeometry(60, 70, 610, 590);
        QTRY_COMPARE(w.geometry(), QRect(60, 70, 610, 590));
        placed = w.geometry();
        w.close();
    }
    // Closing stores the window's geometry in Pref_WinMain, field by field.
    QCOMPARE(s.Pref_WinMain.Left, 60);
    QCOMPARE(s.Pref_WinMain.Top, 70);
    QCOMPARE(s.Pref_WinMain.Width, 610);
    QCOMPARE(s.Pref_WinMain.Height, 590);
    RecordingServices againServices;
    winMain again(s, againServices);
    // A new window built from those settings takes the same geometry at construction, before it is
    // shown.
    QCOMPARE(again.geometry(), placed);
}

void tst_winMain::operatorPopup_data() {
    // stored is a qint64 so that the rows can hold values outside the int range. shown is the
    // pop-up index expected for each.
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("first") << qint64(0) << 0;
    QTest::newRow("last") << qint64(6) << 6;
    // Any stored value outside 0..6 shows the first entry. This includes values beyond the 32-bit
    // range, which must not wrap into a valid index.
    QTest::newRow("negative selects the first") << qint64(-1) << 0;
    QTest::newRow("far negative") << qint64(-9000000000) << 0;
    QTest::newRow("above the table shows addition") << qint64(7) << 0;
    QTest::newRow("far above") << qint64(9000000000) << 0;
}

void tst_winMain::operatorPopup() {
    QFETCH(qint64, stored);
    QFETCH(int, shown);
    Settings s = testSettings();
    s.Pref_Operator = stored;
    RecordingServices services;
    winMain w(s, services);
    // The pop-up always has seven entries, indexes 0 to 6.
    QCOMPARE(w.pOperator->count(), 7);
    QCOMPARE(w.pOperator->currentIndex(), shown);
    // The problems use what the pop-up shows.
    QCOMPARE(s.Pref_Operator, qint64(shown));
    QCOMPARE(w.ExampleProblem.Operators, OperatorsForChoice(shown));
}

void tst_winMain::operatorGlyphsAreThoseOfSetGUI() {
    Settings s = testSettings();
    // Multiply symbol choice 2 and divide symbol choice 1 are expected to give the labels "*" and
    // ":".
    s.Pref_MultiplySymbol = 2;
    s.Pref_DivideSymbol = 1;
    RecordingServices services;
    winMain w(s, services);
    QStringList labels;
    for (int i = 0; i < w.pOperator->count(); ++i) labels << w.pOperator->itemText(i);
    // Each label starts with a space, and combined entries separate their operators with a comma
    // and a space.
    QCOMPARE(labels,
             (QStringList{QStringLiteral(" +"), QStringLiteral(" -"), QStringLiteral(" +, -"),
                          QStringLiteral(" *"), QStringLiteral(" :"), QStringLiteral(" *, :"),
                          QStringLiteral(" +, -, *, :")}));
    // Another glyph reaches the labels only with the next SetGUI, but the example at once.
    s.Pref_MultiplySymbol = 0;
    // MathSettingsChanged rebuilds the example problem with the new symbol but leaves the pop-up
    // labels as they were.
    w.MathSettingsChanged();
    QCOMPARE(w.pOperator->itemText(3), QStringLiteral(" *"));
    // OperatorStrings is indexed by operator. Index 2 holds the multiplication glyph.
    QCOMPARE(w.ExampleProblem.OperatorStrings.at(2), QStringLiteral("\u00D7"));
    w.SetGUI();
    QCOMPARE(w.pOperator->itemText(3), QStringLiteral(" \u00D7"));
}

void tst_winMain::saveDialog() {
    QTemporaryDir dir;
    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    QList<FileDialogRequest> asked;
    QString answer;
    // The recording services replace the file dialog. Each request is stored, and the answer
    // prepared by the test is returned.
    services.fileDialog = [&](QWidget* parent, const FileDialogRequest& r) {
        asked << r;
        // QCOMPARE returns from the enclosing function when it fails, and this callback must
        // return a QString, so the check is wrapped in a lambda that returns void.
        [&] { QCOMPARE(parent, &w); }();
        return answer;
    };

    // An empty answer means the user cancelled. The request is still recorded, but LastFile keeps
    // its default.
    answer.clear();  // cancelled: nothing happens
    w.SaveSettings();
    QCOMPARE(asked.size(), 1);
    const FileDialogRequest r = asked.first();
    QCOMPARE(r.kind, FileDialogRequest::Kind::Save);
    QCOMPARE(r.prompt,
             QStringLiteral("Select a filename and destination for the current settings"));
    QVERIFY(r.title.isEmpty());
    // The first save suggests the default file name in the current directory, as an absolute path.
    QCOMPARE(r.suggestedPath,
             QDir::current().absoluteFilePath(QStringLiteral("Quillmere Settings.qwk")));
    QCOMPARE(r.filter, QStringLiteral("Quillmere Settings (*.qwk)"));
    QCOMPARE(w.LastFile, QStringLiteral("Quillmere Settings.qwk"));

    answer = dir.filePath(QStringLiteral("mine.qwk"));
    w.SaveSettings();
    // The written file must hold exactly the text SettingsFile produces for the current settings,
    // encoded as UTF-8.
    QCOMPARE(readAll(answer), SettingsFile::SettingsText(s).toUtf8());
    QCOMPARE(w.LastFile, answer);
    w.SaveSettings();
    // After a successful save, LastFile becomes the chosen path, and the next dialog suggests it.
    QCOMPARE(asked.last().suggestedPath, answer);  // the next save offers the same place
}

void tst_winMain::loadDialogAndRedraw() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set.qwk"));
    // The file uses CRLF line ends, and the last line has none, so the parser must accept both.
    QVERIFY(writeAll(
        path, "Operand1_Min=5\r\nOperand1_Max=50\r\nAutoResult=True\r\nOperator=2\r\nColumns=6"));
    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));
    QList<FileDialogRequest> asked;
    QString answer;
    // The same fake dialog is used as in saveDialog, without the parent check.
    services.fileDialog = [&](QWidget*, const FileDialogRequest& r) {
        asked << r;
        return answer;
    };
    const ProblemValues example = valuesOf(w.ExampleProblem);
    const QList<ProblemValues> preview = gridOf(w);

    // The first load is cancelled. The dialog request is checked, and both eMin1 and the example
    // must be left unchanged.
    w.LoadSettings();  // cancelled
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].kind, FileDialogRequest::Kind::Open);
    QCOMPARE(asked[0].title, QStringLiteral("Load Settings"));
    QCOMPARE(asked[0].prompt, QStringLiteral("Select a settings file to be loaded"));
    QCOMPARE(asked[0].acceptLabel, QStringLiteral("Load"));
    QCOMPARE(asked[0].filter, QStringLiteral("Quillmere Settings (*.qwk)"));
    // Unlike saving, loading suggests no path.
    QVERIFY(asked[0].suggestedPath.isEmpty());
    QCOMPARE(w.eMin1->text(), QStringLiteral("0"));
    QCOMPARE(valuesOf(w.ExampleProblem), example);

    answer = path;
    w.LoadSettings();
    QCOMPARE(w.eMin1->text(), QStringLiteral("5"));
    QCOMPARE(w.eMax1->text(), QStringLiteral("50"));
    // AutoResult=True in the file shows as an unchecked cResult, because unchecked means the
    // derived range.
    QVERIFY(!w.cResult->isChecked());
    QCOMPARE(w.eMax->text(), QStringLiteral("1,049"));  // derived: 50 + 999
    // Operator=2 selects the third pop-up entry, the one for addition and subtraction.
    QCOMPARE(w.pOperator->currentIndex(), 2);
    QCOMPARE(w.eColumns->text(), QStringLiteral("6"));
    QVERIFY(valuesOf(w.ExampleProblem) != example);
    QVERIFY(gridOf(w) != preview);
    // The loaded column count reaches the sheet layout as well as the field.
    QCOMPARE(w.Layout().Problems().cols(), 6);
    QCOMPARE(w.LastFile, path);
}

// The form, the blank, the fact list and the decimal places go from the controls into the
// record, through a settings file and back into the controls; the range fields follow the places.
void tst_winMain::problemKindsRoundTrip() {
    QTemporaryDir dir;
    // TempPrefsFolder gives the preferences dialog its own folder for the file that OK writes.
    TempPrefsFolder prefs;  // OK in the preferences writes them
    const QString path = dir.filePath(QStringLiteral("kinds.qwk"));
    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));
    w.pForm->setCurrentIndex(1);
    QCOMPARE(s.Pref_Form, qint64(FormRow));
    // _FilePreferences_Action runs the preferences dialog modally and does not return until it
    // closes, so the dialog is filled in from a zero-delay timer. That timer fires inside the
    // dialog's event loop, and QTRY_VERIFY waits for the dialog to appear.
    QTimer::singleShot(0, &w, [] {
        QTRY_VERIFY(qobject_cast<WinPrefs*>(QApplication::activeModalWidget()));
        auto* d = qobject_cast<WinPrefs*>(QApplication::activeModalWidget());
        // Index 3 of pUnknown corresponds to UnknownMixed, and index 2 of pDecimals to two decimal
        // places.
        d->pUnknown->setCurrentIndex(3);
        d->pDecimals->setCurrentIndex(2);
        d->txtFactors->setText(QStringLiteral("3, 4, 7"));
        d->btnOK->click();
    });
    const ProblemValues example = valuesOf(w.ExampleProblem);
    w._FilePreferences_Action();
    QCOMPARE(s.Pref_Unknown, qint64(UnknownMixed));
    QCOMPARE(s.Pref_Factors, QStringLiteral("3, 4, 7"));
    QCOMPARE(s.decimals(), 2);
    // The ranges keep their values, now in hundredths, and the fields show two places.
    QCOMPARE(s.Pref_Operand1_Max, qint64(99900));
    QCOMPARE(w.eMax1->text(), QStringLiteral("999.00"));
    QVERIFY(valuesOf(w.ExampleProblem) != example);
    w.eMax2->setFocus();
    w.eMax2->selectAll();
    QTest::keyClicks(w.eMax2, QStringLiteral("12.5"));
    // Typing 12.5 stores 12.5 × 100 = 1250.
    QCOMPARE(s.Pref_Operand2_Max, qint64(1250));

    QVERIFY(SettingsFile::SaveSettings(s, path));
    // Splitting on newlines leaves each CRLF line with a trailing carriage return, which is why
    // most of the expected lines end in "\r".
    const QList<QByteArray> lines = readAll(path).split('\n');
    for (const char* line : {"Form=1\r", "Unknown=3\r", "Factors=3, 4, 7\r", "Decimals=2",
                             "Operand1_Max=999\r", "Operand2_Max=12.5\r"})
        QVERIFY2(lines.contains(line), line);

    Settings t = testSettings();
    // The second window starts from fresh test settings, so every value it shows must come from
    // the file.
    winMain back(t, services);
    back.LoadSettings(path);
    QCOMPARE(back.pForm->currentIndex(), 1);
    QCOMPARE(back.eMax1->text(), QStringLiteral("999.00"));
    QCOMPARE(back.eMax2->text(), QStringLiteral("12.50"));
    QCOMPARE(t.Pref_Operand2_Max, qint64(1250));
    // A preferences dialog built on the loaded settings shows that the unknown, the decimals and
    // the fact list came back as well.
    WinPrefs shown(t, {});
    QCOMPARE(shown.pUnknown->currentIndex(), 3);
    QCOMPARE(shown.pDecimals->currentIndex(), 2);
    QCOMPARE(shown.txtFactors->text(), QStringLiteral("3, 4, 7"));
}

void tst_winMain::fileErrors() {
    QTemporaryDir dir;
    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    // The same recording services also collect the messages shown to the user. The alias only
    // names that role.
    RecordingServices& messages = services;
    const QString missing = dir.filePath(QStringLiteral("nothing-here.qwk"));
    w.LoadSettings(missing);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].text, QStringLiteral("Error reading settings"));
    // The informative text names only the file, not the full path, followed by the system's error
    // text.
    QCOMPARE(messages.shown[0].informativeText,
             QStringLiteral("\"nothing-here.qwk\": No such file or directory"));
    // A failed load leaves LastFile at its default.
    QCOMPARE(w.LastFile, QStringLiteral("Quillmere Settings.qwk"));
    // A folder named like a settings file says so.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("x.qwk")));
    w.LoadSettings(dir.filePath(QStringLiteral("x.qwk")));
    QCOMPARE(messages.shown.size(), 2);
    QCOMPARE(messages.shown[1].text, QStringLiteral("Error reading settings"));
    QCOMPARE(messages.shown[1].informativeText, QStringLiteral("\"x.qwk\": Is a directory"));
    // The directory message is removed so that the save error below is again the second entry.
    messages.shown.removeLast();

    services.fileDialog = [&](QWidget*, const FileDialogRequest&) {
        // A path inside folders that do not exist makes the save fail.
        return dir.filePath(QStringLiteral("no/such/folder/x.qwk"));
    };
    w.SaveSettings();
    QCOMPARE(messages.shown.size(), 2);
    QCOMPARE(messages.shown[1].text, QStringLiteral("Error writing settings file"));
    // A failed save also leaves LastFile unchanged, so the next dialog does not suggest the path
    // that failed.
    QCOMPARE(w.LastFile, QStringLiteral("Quillmere Settings.qwk"));
}

void tst_winMain::missingFontWarnsOnce() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("font.qwk"));
    QVERIFY(writeAll(path, "Font=No Such Family 4711\r\nSheets=3"));
    Settings s = testSettings();
    // The current font is set to a value the file will replace, so the test can see that the
    // replacement happened.
    s.Pref_Font = QStringLiteral("Something");
    RecordingServices services;
    winMain w(s, services);
    RecordingServices& messages = services;
    w.LoadSettings(path);
    // Exactly one warning appears for the unknown family, and the font falls back to "System".
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].title, QStringLiteral("Missing Font"));
    QCOMPARE(messages.shown[0].icon, UserMessage::Icon::Warning);
    QCOMPARE(s.Pref_Font, QStringLiteral("System"));
    // The key after the font line is still applied, so a missing font does not stop the load.
    QCOMPARE(w.eSheets->text(), QStringLiteral("3"));
}

// OK in the preferences dialog writes the preferences; when that fails, the warnings reach the
// user.
void tst_winMain::preferencesWriteFailureIsShown() {
    TempPrefsFolder dir;
    // A plain file named "plain" stands where a folder is expected. Pointing XDG_CONFIG_HOME below
    // it makes creating the preferences folder impossible.
    QVERIFY(writeAll(dir.file(QStringLiteral("plain")), "x"));
    qputenv("XDG_CONFIG_HOME", dir.file(QStringLiteral("plain/config")).toUtf8());
    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    RecordingServices& messages = services;
    QTimer::singleShot(0, &w, [] {
        QTRY_VERIFY(qobject_cast<WinPrefs*>(QApplication::activeModalWidget()));
        // OK is clicked without changing anything. Writing the preferences is what must fail.
        qobject_cast<WinPrefs*>(QApplication::activeModalWidget())->btnOK->click();
    });
    w._FilePreferences_Action();
    const QString expected =
        QStringLiteral("Error creating preferences file.\n\nError: Destination does not exist");
    // Two messages are expected, and both carry the same title and text.
    QCOMPARE(messages.shown.size(), 2);
    for (const UserMessage& m : messages.shown) {
        QCOMPARE(m.title, QStringLiteral("Warning"));
        QCOMPARE(m.text, expected);
    }
}

void tst_winMain::realLoadDialogShowsPrompt() {
    TempPrefsFolder prefs;  // all configuration lives in the preferences file
    Settings s = testSettings();
    RecordingServices services;
    // RunFileDialog shows a real QFileDialog in place of the recording stub. The zero-delay timer
    // reads that dialog while it runs modally.
    services.fileDialog = &RunFileDialog;
    winMain w(s, services);
    QVERIFY(showActive(w));
    QString prompt, accept, title;
    QTimer::singleShot(0, &w, [&] {
        QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        title = d->windowTitle();
        accept = d->labelText(QFileDialog::Accept);
        // The prompt is found as a label with the object name "prompt". If no such label exists,
        // prompt stays empty and the check below fails.
        if (auto* l = d->findChild<QLabel*>(QStringLiteral("prompt"))) prompt = l->text();
        d->reject();
    });
    w.LoadSettings();
    // Opening and cancelling the real dialog must leave the preferences folder empty.
    QCOMPARE(QDir(prefs.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(title, QStringLiteral("Load Settings"));
    QCOMPARE(accept, QStringLiteral("Load"));
    QCOMPARE(prompt, QStringLiteral("Select a settings file to be loaded"));
}

void tst_winMain::darkAppearanceRepaintsPreview() {
    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));
    const QPalette light = QApplication::palette();
    // The pixel at (3, 3) of a fresh grab of the preview is sampled.
    auto corner = [&] { return w.cvPreview->grab().toImage().pixelColor(3, 3); };
    QCOMPARE(corner(), QColor(170, 170, 170));
    const QList<ProblemValues> preview = gridOf(w);
    QPalette dark = light;
    // Only the window and text colours are changed. That is enough for isDarkAppearance to report
    // true.
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    // Processing events delivers the palette change to the window, which repaints the preview.
    QCoreApplication::processEvents();
    QVERIFY(w.isDarkAppearance());
    QCOMPARE(corner(), QColor(85, 85, 85));
    QCOMPARE(gridOf(w), preview);  // a change of appearance keeps the problems
    QApplication::setPalette(light);
    QCoreApplication::processEvents();
    QVERIFY(!w.isDarkAppearance());
    QCOMPARE(corner(), QColor(170, 170, 170));
}

// The count under the operator pop-up follows every edit; with no repeats the preview uses
// every allowed problem before it repeats one.
void tst_winMain::distinctCount() {
    Settings s = testSettings();
    // With no repeats, the preview must spread its problems over every allowed one before it
    // repeats any of them.
    s.Pref_NoRepeats = true;
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));
    const QRect label = contentRect(w, w.lDistinct);
    // The count label must lie inside GroupBox1 and must not overlap any of its direct children.
    QVERIFY(contentRect(w, w.GroupBox1).contains(label));
    for (QWidget* c : w.GroupBox1->findChildren<QWidget*>())
        if (c != w.lDistinct && c->parentWidget() == w.GroupBox1)
            QVERIFY2(!contentRect(w, c).intersects(label), qPrintable(c->objectName()));
    QTRY_COMPARE(w.lDistinct->text(),
                 QStringLiteral("Distinct problems: more than the sheet holds"));

    // Selecting all before typing replaces the field's value.
    auto type = [&](QLineEdit* f, const char* text) {
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, QLatin1String(text));
    };
    type(w.eMin1, "1");
    type(w.eMax1, "3");
    type(w.eMin2, "1");
    type(w.eMax2, "3");
    // Operands 1..3 and 1..3 give 3 × 3 = 9 pairs, so 9 distinct problems.
    QTRY_COMPARE(w.lDistinct->text(), QStringLiteral("Distinct problems: 9"));
    const QList<ProblemValues> grid = gridOf(w);
    QVERIFY(grid.size() > 9);
    QList<ProblemValues> distinct;
    for (const ProblemValues& v : grid)
        if (!distinct.contains(v)) distinct << v;
    QCOMPARE(distinct.size(), 9);
    // No problem may occur more often than the grid size divided by nine, rounded up. For example,
    // with 20 problems that is (20 + 8) / 9 = 3.
    for (const ProblemValues& v : distinct) QVERIFY(grid.count(v) <= (grid.size() + 8) / 9);

    // The rules of the preferences dialog count as well: 1..3 + 1..3 never carries.
    s.Pref_AdditionCarry = 2;
    // A rule from the preferences changes only the settings record, so MathSettingsChanged is
    // called for the count to take it into account.
    w.MathSettingsChanged();
    QTRY_COMPARE(w.lDistinct->text(), QStringLiteral("Distinct problems: 0"));
}

// A result range that no operands reach shows the example in red after one attempt instead of
// the whole limit of attempts on every keystroke; a reachable one draws as before.
void tst_winMain::exampleOutOfReachShowsRedAtOnce() {
    // CountingSource counts each call to InRange and then draws as RandomSource does, so the test
    // can measure how many attempts the example made.
    class CountingSource : public RandomSource {
    public:
        qint64 InRange(qint64 lo, qint64 hi) override {
            ++draws;
            return RandomSource::InRange(lo, hi);
        }
        int draws = 0;
    };
    Settings s = testSettings();
    s.Pref_AutoResult = false;
    // The result range is fixed to the single value 5000. 10000 iterations is the limit an
    // unreachable example must not use up.
    s.Pref_Result_Min = s.Pref_Result_Max = 5000;  // 0..999 + 0..999 cannot
    s.Pref_Max_Iterations = 10000;
    s.Pref_AvoidTrivial = true;
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));
    auto counting = std::make_shared<CountingSource>();
    // The counting source replaces the example's random source before the settings change triggers
    // a new draw.
    w.ExampleProblem.r = counting;
    w.MathSettingsChanged();
    QVERIFY(w.ExampleProblem.Error);
    // Five draws at most shows the example stopped after one attempt, not after the iteration
    // limit. The count is printed if the check fails.
    QVERIFY2(counting->draws <= 5, qPrintable(QString::number(counting->draws)));
    // The first problem of the sheet layout reports an error for the same range.
    QVERIFY(w.Layout().Problems().at(0, 0)->Error);

    // Only the example takes the short way: Retries stays, and reachable results draw as before.
    QCOMPARE(w.ExampleProblem.Retries, 10000);
    // With the minimum at 1500, results from 1500 up to the largest reachable sum of 1998 exist,
    // so the example draws normally.
    w.eMin->setText(QStringLiteral("1500"));
    w.MathSettingsChanged();
    QVERIFY(!w.ExampleProblem.Error);
    QVERIFY(w.ExampleProblem.Result >= 1500 && w.ExampleProblem.Result <= 1998);
}

// A click right of the caption, inside the box the control table gives, toggles the box.
void tst_winMain::checkBoxesAnswerInTheirWholeBox() {
    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));
    for (QCheckBox* box : {w.cResult, w.cName, w.cPages, w.cSolutions}) {
        const bool before = box->isChecked();
        // The point lies 3 pixels from the right edge and 2 from the bottom, well right of the
        // caption text.
        const QPoint nearRightEdge(box->width() - 3, box->height() - 2);
        // The click goes to the window at mapped window coordinates, so Qt routes it by position
        // the way a real click would be routed, rather than delivering it to the box directly.
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, box->mapTo(&w, nearRightEdge));
        QVERIFY2(box->isChecked() != before, qPrintable(box->objectName()));
    }
}

// Black text on white says "editable"; the result fields of the automatic range are greyed.
void tst_winMain::disabledResultFieldsLookGreyed() {
    Settings s = testSettings();
    s.Pref_AutoResult = true;
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));
    // darkestText returns the lowest grey level, from 0 to 255, found inside the field's frame. It
    // is a measure of how dark the text is drawn.
    auto darkestText = [](QWidget* field) {
        const QImage image = field->grab().toImage();
        int darkest = 255;
        // Inside the frame only.
        for (int y = 3; y < image.height() - 3; ++y)
            for (int x = 3; x < image.width() - 3; ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        return darkest;
    };
    QVERIFY(!w.eMax->isEnabled());
    QVERIFY(!w.eMax->text().isEmpty());
    // Text in the disabled result field must not get darker than grey 80.
    QVERIFY2(darkestText(w.eMax) > 80, qPrintable(QString::number(darkestText(w.eMax))));
    QVERIFY(w.eMax1->isEnabled());
    QVERIFY(darkestText(w.eMax1) < 40);  // editable fields stay black on white
    // The editable field's active base colour must be plain white.
    QCOMPARE(w.eMax1->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    // Switching to a manual range enables eMax, and its text must turn dark again.
    w.cResult->click();
    QVERIFY(w.eMax->isEnabled());
    QVERIFY(darkestText(w.eMax) < 40);
}

void tst_winMain::printPreviewShowsEveryPage_data() {
    QTest::addColumn<int>("sheets");
    QTest::addColumn<bool>("solutions");
    QTest::addColumn<bool>("answersAtEnd");
    QTest::addColumn<int>("pages");
    // pages is the page count the preview should list: a single page for one sheet, two pages per
    // sheet with solutions, and the same six pages for three sheets when the answers go at the
    // end.
    QTest::newRow("one sheet") << 1 << false << false << 1;
    QTest::newRow("two sheets with solutions") << 2 << true << false << 4;
    QTest::newRow("three sheets, answers at the end") << 3 << true << true << 6;
}

void tst_winMain::printPreviewShowsEveryPage() {
    QFETCH(int, sheets);
    QFETCH(bool, solutions);
    QFETCH(bool, answersAtEnd);
    QFETCH(int, pages);
    Settings s = testSettings();
    s.Pref_AnswersAtEnd = answersAtEnd;
    // The page setup string holds an A5 landscape layout with 20-point margins. The preview's
    // printer must take it over.
    s.PageSetup = PageSetupText::toString(
        {QString(), QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                QMarginsF(20, 20, 20, 20), QPageLayout::Point)});
    RecordingServices services;
    // Print preview is opened through the menu item, so the window is built with a real menu bar.
    QMenuBar* bar = MenuBar::Build(this);
    winMain w(s, services, bar);
    QVERIFY(showActive(w));
    // What the window shows counts, even before it reached the record.
    w.eSheets->setText(QString::number(sheets));
    w.cSolutions->setChecked(solutions);

    int shown = -1;
    QPageLayout layout;
    // The timer fires inside the preview dialog's modal loop. It records the page count and the
    // printer layout, then rejects the dialog. If no preview dialog is active, shown stays at -1
    // and the page check fails.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (auto* preview = dialog->findChild<QPrintPreviewWidget*>()) shown = preview->pageCount();
        layout = dialog->printer()->pageLayout();
        dialog->reject();
    });
    MenuBar::FindItem(bar, QStringLiteral("FilePrintPreview"))->trigger();
    // The rendered page count must equal the expected count for every row.
    QCOMPARE(shown, pages);
    QCOMPARE(layout.pageSize().id(), QPageSize::A5);
    QCOMPARE(layout.orientation(), QPageLayout::Landscape);
    // No error or warning may be shown while the preview is built.
    QVERIFY(services.shown.isEmpty());
}

QTEST_MAIN(tst_winMain)
#include "tst_winMain.moc"
