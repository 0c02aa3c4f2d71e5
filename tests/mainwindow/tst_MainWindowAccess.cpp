// The main window for users of screen readers and keyboards: what every control is called and
// what its tooltip says, the example and preview told in words, the walk with Tab and Shift+Tab,
// work and the File menu by keys alone, and settings files dropped onto the window.
#include "MainWindowFixture.h"
#include "app/MenuBar.h"
#include "platform/widgets/Canvas.h"
#include "problem/widgets/MathCanvas.h"
#include "mainwindow/NumericField.h"
#include "mainwindow/SettingsDrop.h"
#include "mainwindow/winMainAccessibility.h"
#include "store/SettingsFile.h"
#include "support/KeyboardWalk.h"
#include "support/TempFolder.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

// Most slots build their own winMain on a fresh testSettings() record with RecordingServices, so
// no slot depends on what another left behind. The drop slots share the drop() and files() helpers
// further down.
class tst_MainWindowAccess : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void accessibleNames_data();
    void accessibleNames();
    void everyControlHasNameAndTooltip();
    void resultTooltipSaysWhatBothStatesMean();
    void exampleAndPreviewAreDescribed();
    void problemInWords_data();
    void problemInWords();
    void previewIsDescribedBeforeItIsShown();
    void fileLoadedBeforeTheFirstPaint();
    void tabWalk_data();
    void tabWalk();
    void usableByKeysAlone();
    void dropLoadsSettingsFile();
    void dropShowsTheLoadMessages();
    void dropOfAnythingElseIsIgnored_data();
    void dropOfAnythingElseIsIgnored();
};

// Asks the accessibility layer rather than the widget, so a name set on the widget but not
// reported to screen readers shows up as a difference. A widget with no interface gives an empty
// string.
static QString accessibleName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// True only when the control's accessibility interface lists this label among its Label relations;
// a control with no interface counts as unlabelled. This is the tie a screen reader follows,
// checked apart from QLabel::buddy.
static bool labelledBy(QWidget* control, QWidget* label) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    if (!a) return false;
    for (const auto& [other, relation] : a->relations(QAccessible::Label))
        if (other->object() == label) return true;
    return false;
}

// Each row holds a control's object name, its expected accessible name and the object name of its
// label. An empty third column means no label is checked for that control.
void tst_MainWindowAccess::accessibleNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");  // the label tied to it, if any

    const char* rows[][3] = {
        {"eMin1", "Top operand, minimum", "StaticText3"},
        {"eMax1", "Top operand, maximum", "StaticText4"},
        {"eMin2", "Bottom operand, minimum", "StaticText6"},
        {"eMax2", "Bottom operand, maximum", "StaticText7"},
        {"cResult", "Result range typed in", ""},
        {"eMin", "Result, minimum", "lMin"},
        {"eMax", "Result, maximum", "lMax"},
        {"pOperator", "Operators", "StaticText1"},
        {"pRefreshExample", "Refresh example", ""},
        {"cvExample", "Example problem", ""},
        {"cName", "Include name field", ""},
        {"cPages", "Include page numbers", ""},
        {"eColumns", "Columns per sheet", "StaticText12"},
        {"eSheets", "Number of sheets", "StaticText13"},
        {"cSolutions", "Include solutions", ""},
        {"pPageSetup", "Page setup", ""},
        {"pPrint", "Print", ""},
        {"pSaveAsPics", "Save sheets as images", ""},
        {"cvPreview", "Sheet preview", "StaticText15"},
        {"pForm", "Form of the problems", "lForm"},
    };
    // The row is named after the control's object name, so a failing row names the control
    // directly.
    for (const auto& r : rows)
        QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1])
                            << QString::fromUtf8(r[2]);
}

void tst_MainWindowAccess::accessibleNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, label);
    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    // findChild looks the control up by object name, so a renamed control fails here instead of at
    // a later comparison.
    auto* c = w.findChild<QWidget*>(control);
    QVERIFY(c);
    QCOMPARE(c->accessibleName(), name);
    QCOMPARE(accessibleName(c), name);
    // Only combo boxes get the value check. After the last entry is chosen, Value must follow it
    // while Name stays the fixed accessible name, so the spoken name never turns into the current
    // entry.
    if (auto* box = qobject_cast<QComboBox*>(c)) {
        // The entry chosen is its value, and follows a change.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(a->text(QAccessible::Value), box->currentText());
        box->setCurrentIndex(box->count() - 1);
        QCOMPARE(a->text(QAccessible::Value), box->itemText(box->count() - 1));
        QCOMPARE(a->text(QAccessible::Name), name);
    }
    // For a labelled control, the label must both be its buddy and appear in its accessibility
    // Label relations.
    if (!label.isEmpty()) {
        auto* l = w.findChild<QLabel*>(label);
        QVERIFY(l);
        QCOMPARE(l->buddy(), c);
        QVERIFY(labelledBy(c, l));
        // The caption is drawn as before: no mnemonic was added to tie them.
        QVERIFY(!l->text().contains(u'&'));
    }
}

void tst_MainWindowAccess::everyControlHasNameAndTooltip() {
    Settings s = testSettings();
    // With the result worked out by the program, eMin and eMax are disabled and skipped by Tab.
    // Turning it off adds them, which is why 18 controls are expected: 5 + 2 + 11 in the tabWalk
    // rows.
    s.Pref_AutoResult = false;  // the result fields enabled, so they count as well
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));
    QStringList names;
    for (const QString& n : tabbableControls(w)) {
        auto* c = w.findChild<QWidget*>(n);
        QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(n));
        QVERIFY2(!c->toolTip().isEmpty(), qPrintable(n));
        names << c->accessibleName();
    }
    // Every tabbable control was checked for a non-empty name and tooltip above; the count proves
    // none was missed.
    QCOMPARE(names.size(), 18);
    // No two controls are called alike.
    names.removeDuplicates();
    // The count still being 18 after removeDuplicates shows that no two controls share an
    // accessible name.
    QCOMPARE(names.size(), 18);
    // The two canvases are not among the Tab stops in tabWalk's orders, so their tooltips are
    // checked separately here.
    for (QWidget* canvas : {static_cast<QWidget*>(w.cvExample), static_cast<QWidget*>(w.cvPreview)})
        QVERIFY(!canvas->toolTip().isEmpty());
}

void tst_MainWindowAccess::resultTooltipSaysWhatBothStatesMean() {
    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    const QString tip = w.cResult->toolTip();
    // The tooltip must explain both states of the check box, since its caption "Result:" tells
    // neither.
    QVERIFY2(tip.contains("Checked: you type"_L1), qPrintable(tip));
    QVERIFY2(tip.contains("Unchecked: the program works it out"_L1), qPrintable(tip));
    QVERIFY(!w.cResult->accessibleDescription().isEmpty());
    QCOMPARE(w.cResult->text(), u"Result:"_s);
}

void tst_MainWindowAccess::exampleAndPreviewAreDescribed() {
    Settings s = testSettings();
    // With solutions off, the preview description must not end with ", with solutions" until
    // cSolutions is checked at the end. The example still writes its result in.
    s.Pref_Solutions = false;
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));
    // The example writes its result in, so the description says it.
    const auto exampleText = [&w] {
        const MathProblem& p = w.ExampleProblem;
        return "Example problem: "_L1 + p.Operand1Str() + " plus "_L1 + p.Operand2Str() +
               " equals "_L1 + p.ResultStr();
    };
    QCOMPARE(w.cvExample->accessibleDescription(), exampleText());

    // Every new example is told, including one made by "Refresh Example".
    for (int i = 0; i < 5; ++i) {
        w.pRefreshExample->click();
        QCOMPARE(w.cvExample->accessibleDescription(), exampleText());
    }

    // The figures are read right after setText without waiting, so the layout and the description
    // must update synchronously. For example, 4 rows by 3 columns must read "12 problems".
    w.eSheets->setText(u"3"_s);
    const PageLayout::Figures f = w.Layout().lastFigures();
    QVERIFY(f.nRows * f.nCols > 1);
    QCOMPARE(w.cvPreview->accessibleDescription(),
             u"Preview of sheet 1 of 3, %1 problems"_s.arg(f.nRows * f.nCols));
    // Two columns must change nCols to 2, and the description must follow the new count rather
    // than keep the old one.
    w.eColumns->setText(u"2"_s);
    const PageLayout::Figures two = w.Layout().lastFigures();
    QCOMPARE(two.nCols, 2);
    QCOMPARE(w.cvPreview->accessibleDescription(),
             u"Preview of sheet 1 of 3, %1 problems"_s.arg(two.nRows * two.nCols));
    // Checking cSolutions must add the suffix at once, again without waiting.
    w.cSolutions->setChecked(true);
    QVERIFY(w.cvPreview->accessibleDescription().endsWith(", with solutions"_L1));
}

// Each row pairs an operator and a blank position with whether the answer is shown. Result 12 is
// not 7 op 5 for any of these operators, so a match proves the words come from the fields and are
// not recomputed.
void tst_MainWindowAccess::problemInWords_data() {
    QTest::addColumn<qint64>("op");
    QTest::addColumn<qint64>("blank");
    QTest::addColumn<bool>("answerShown");
    QTest::addColumn<QString>("words");
    // With the answer hidden, the blank spot reads "blank"; in the next row the same spot reads
    // 12.
    QTest::newRow("result blank") << qint64(OpAdd) << qint64(UnknownResult) << false
                                  << u"Example problem: 7 plus 5 equals blank"_s;
    QTest::newRow("result shown") << qint64(OpAdd) << qint64(UnknownResult) << true
                                  << u"Example problem: 7 plus 5 equals 12"_s;
    QTest::newRow("bottom blank") << qint64(OpAdd) << qint64(UnknownBottom) << false
                                  << u"Example problem: 7 plus blank equals 12"_s;
    QTest::newRow("top blank, minus") << qint64(OpSubtract) << qint64(UnknownTop) << false
                                      << u"Example problem: blank minus 5 equals 12"_s;
    // The blank is at the bottom but the answer is shown, so all three numbers are spoken and no
    // "blank" appears.
    QTest::newRow("bottom answered, times") << qint64(OpMultiply) << qint64(UnknownBottom) << true
                                            << u"Example problem: 7 times 5 equals 12"_s;
    QTest::newRow("top blank, divided") << qint64(OpDivide) << qint64(UnknownTop) << false
                                        << u"Example problem: blank divided by 5 equals 12"_s;
}

// The words name the blank where the picture leaves it, whatever the operator.
void tst_MainWindowAccess::problemInWords() {
    QFETCH(qint64, op);
    QFETCH(qint64, blank);
    QFETCH(bool, answerShown);
    QFETCH(QString, words);
    Settings s = testSettings();
    MathProblem p(nullptr, 10);
    p.Operand1 = 7;
    p.Operand2 = 5;
    p.Result = 12;  // the words are not arithmetic
    p.Operator = op;
    p.Blank = blank;
    // DescribeProblem is called as a static function, with no window built.
    QCOMPARE(winMainAccessibility::DescribeProblem(p, answerShown), words);
}

// The description must already be set by the constructor, before the window is first shown.
void tst_MainWindowAccess::previewIsDescribedBeforeItIsShown() {
    Settings s = testSettings();
    s.Pref_Solutions = false;
    s.Pref_Sheets = 2;
    RecordingServices services;
    winMain w(s, services);
    // The layout exists before show(), so its figures and grid can be read here.
    const PageLayout::Figures f = w.Layout().lastFigures();
    QVERIFY(f.nRows * f.nCols > 1);
    const QString told = u"Preview of sheet 1 of 2, %1 problems"_s.arg(f.nRows * f.nCols);
    QCOMPARE(w.cvPreview->accessibleDescription(), told);
    // The first paint shows those very problems.
    const QList<ProblemValues> before = gridOf(w);
    QVERIFY(showActive(w));
    QCOMPARE(gridOf(w), before);
    QCOMPARE(w.cvPreview->accessibleDescription(), told);
}

// A file named at start is loaded while the window is shown but not yet on screen, where a
// repaint draws nothing: the first paint must still show that file's problems, not those laid
// out for the settings before it.
void tst_MainWindowAccess::fileLoadedBeforeTheFirstPaint() {
    // A settings file is written by hand as CRLF key=value lines, with operands 0 to 20. Every
    // problem laid out afterwards must carry the form and operand bounds from this file.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"rows.qwk"_s);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(
        "Operand1_Min=0\r\nOperand1_Max=20\r\nOperand2_Min=0\r\nOperand2_Max=20\r\n"
        "Result_Min=0\r\nResult_Max=40\r\nOperator=0\r\nForm=1\r\n");
    f.close();
    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    // The window is shown before the load but not yet waited for, so the load happens while it is
    // not yet exposed, the case described above.
    w.show();
    w.LoadSettings(path);
    QVERIFY(showActive(w));
    // Lets any queued relayout run before the grid is read.
    QCoreApplication::processEvents();
    const ProblemGrid& g = w.Layout().Problems();
    int seen = 0;
    // Every filled cell is checked, so a single problem left over from the earlier settings fails
    // the form or bound check.
    for (qsizetype r = 0; r < g.rows(); ++r)
        for (qsizetype c = 0; c < g.cols(); ++c)
            if (const MathProblem* p = g.at(r, c)) {
                ++seen;
                QCOMPARE(p->Form, qint64(FormRow));
                QVERIFY2(p->Operand1 <= 20 && p->Operand2 <= 20,
                         qPrintable(u"%1 + %2"_s.arg(p->Operand1).arg(p->Operand2)));
            }
    // More than 12 problems seen keeps the loop from passing on an empty or nearly empty grid.
    QVERIFY(seen > 12);
}

// The two rows differ only in eMin and eMax, which are inserted after cResult when the result is
// typed in.
void tst_MainWindowAccess::tabWalk_data() {
    QTest::addColumn<bool>("manualResult");
    QTest::addColumn<QStringList>("order");
    const QStringList head{u"eMin1"_s, u"eMax1"_s, u"eMin2"_s, u"eMax2"_s, u"cResult"_s};
    const QStringList tail{u"pOperator"_s,   u"pRefreshExample"_s, u"cName"_s,      u"eColumns"_s,
                           u"eSheets"_s,     u"cSolutions"_s,      u"pPageSetup"_s, u"pPrint"_s,
                           u"pSaveAsPics"_s, u"cPages"_s,          u"pForm"_s};
    QTest::newRow("result worked out: its fields are skipped") << false << head + tail;
    QTest::newRow("result typed in") << true << head + QStringList{u"eMin"_s, u"eMax"_s} + tail;
}

void tst_MainWindowAccess::tabWalk() {
    QFETCH(bool, manualResult);
    QFETCH(QStringList, order);
    Settings s = testSettings();
    s.Pref_AutoResult = !manualResult;
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));

    // Forward walk starting at eMin1.
    QCOMPARE(focusWalk(w.eMin1), order);
    // The backward walk also starts at eMin1. Reversing everything after the first entry should
    // give the forward order, for example [eMin1, pForm, …, eMax1] becomes [eMin1, eMax1, …,
    // pForm].
    QStringList back = focusWalk(w.eMin1, true);
    std::reverse(back.begin() + 1, back.end());
    QCOMPARE(back, order);
    // The walk reaches every control that can take focus, and nothing else.
    QCOMPARE(sorted(order), tabbableControls(w));
}

void tst_MainWindowAccess::usableByKeysAlone() {
    Settings s = testSettings();
    RecordingServices services;
    // A real menu bar is built so the File menu mnemonic and Exit can be reached by keys.
    QMenuBar* bar = MenuBar::Build(this);
    winMain w(s, services, bar);
    QVERIFY(showActive(w));

    // Tab moves to eMax1, Ctrl+A selects its text and typing replaces it. The setting is compared
    // at once, so it must follow the typing without focus leaving the field.
    w.eMin1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // top operand, maximum
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), u"20"_s);
    QCOMPARE(s.Pref_Operand1_Max, 20);

    w.cResult->setFocus(Qt::TabFocusReason);
    // Checked means the result is typed in, so after Space Pref_AutoResult takes the old checked
    // state. eMin is enabled only when the result is typed in.
    const bool wasManual = w.cResult->isChecked();
    QTest::keyClick(w.cResult, Qt::Key_Space);
    QCOMPARE(w.cResult->isChecked(), !wasManual);
    QCOMPARE(s.Pref_AutoResult, wasManual);
    QCOMPARE(w.eMin->isEnabled(), !wasManual);

    w.pOperator->setFocus(Qt::TabFocusReason);
    const int op = w.pOperator->currentIndex();
    // Down moves to the next operator, and Pref_Operator is expected to equal the combo index.
    // This assumes the current entry is not the last.
    QTest::keyClick(w.pOperator, Qt::Key_Down);
    QCOMPARE(w.pOperator->currentIndex(), op + 1);
    QCOMPARE(s.Pref_Operator, op + 1);

    w.cSolutions->setFocus(Qt::TabFocusReason);
    const bool solutions = s.Pref_Solutions;
    QTest::keyClick(w.cSolutions, Qt::Key_Space);
    QCOMPARE(s.Pref_Solutions, !solutions);

    // The File menu opens by its mnemonic and Exit is chosen by its own.
    QAction* exit = MenuBar::FindItem(bar, u"FileQuit"_s);
    QVERIFY(exit);
    // The spy counts triggers of Exit. QTRY_COMPARE waits because the menu handles keys through
    // its own event processing.
    QSignalSpy exits(exit, &QAction::triggered);
    QTest::keyClick(&w, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_X);
    QTRY_COMPARE(exits.size(), 1);
}

namespace {

// Whether the target accepted the drag-enter and the drop, read back from the events after they
// were sent.
struct DropResult {
    bool enterAccepted = false;
    bool dropAccepted = false;
};

// Sends a drag-enter and then a drop straight to the target at its centre, synchronously and
// without a real drag. Both offer copy or move. The mime data stays owned by the caller.
DropResult drop(QWidget* target, QMimeData* data) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return {enter.isAccepted(), dropped.isAccepted()};
}

// Returns a new QMimeData that the caller must own; each path becomes a local-file URL.
QMimeData* files(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    return data;
}

}  // namespace

// The stored values differ from the test defaults, and the file name contains a space, so loading
// it shows up on three fields and in LastFile.
void tst_MainWindowAccess::dropLoadsSettingsFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Settings stored = testSettings();
    stored.Pref_Operand1_Min = 7;
    stored.Pref_Operand1_Max = 42;
    stored.Pref_Columns = 3;
    const QString path = dir.filePath(u"Week 12.qwk"_s);
    QVERIFY(SettingsFile::SaveSettings(stored, path));

    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));

    // Onto the window, and onto a number field, which would otherwise take the name as text.
    for (QWidget* target : {static_cast<QWidget*>(&w), static_cast<QWidget*>(w.eMax2)}) {
        s.Pref_Operand1_Max = 999;
        w.SetGUI();
        const QString before = w.eMax2->text();
        std::unique_ptr<QMimeData> data(files({path}));
        const DropResult r = drop(target, data.get());
        QVERIFY(r.enterAccepted);
        QVERIFY(r.dropAccepted);
        // QTRY_COMPARE waits because the load may run after the drop event returns.
        QTRY_COMPARE(s.Pref_Operand1_Max, 42);
        QCOMPARE(w.eMin1->text(), u"7"_s);
        QCOMPARE(w.eMax1->text(), u"42"_s);
        QCOMPARE(w.eColumns->text(), u"3"_s);
        QCOMPARE(w.LastFile, path);
        QCOMPARE(w.eMax2->text(), before);
    }
    // A clean load shows no message, whichever target took the drop.
    QVERIFY(services.shown.isEmpty());
}

// A font family that does not exist makes loading produce messages. Loading through LoadSettings
// records the reference set, and a drop must show exactly the same ones in the same order.
void tst_MainWindowAccess::dropShowsTheLoadMessages() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Settings stored = testSettings();
    stored.Pref_Font = u"No Such Family 4711"_s;
    const QString path = dir.filePath(u"other font.qwk"_s);
    QVERIFY(SettingsFile::SaveSettings(stored, path));

    Settings s = testSettings();
    RecordingServices byMenu;
    {
        winMain w(s, byMenu);
        w.LoadSettings(path);
    }
    QVERIFY(!byMenu.shown.isEmpty());

    Settings t = testSettings();
    RecordingServices byDrop;
    winMain w(t, byDrop);
    QVERIFY(showActive(w));
    std::unique_ptr<QMimeData> data(files({path}));
    QVERIFY(drop(&w, data.get()).dropAccepted);
    QTRY_COMPARE(byDrop.shown.size(), byMenu.shown.size());
    for (qsizetype i = 0; i < byMenu.shown.size(); ++i) {
        QCOMPARE(byDrop.shown.at(i).title, byMenu.shown.at(i).title);
        QCOMPARE(byDrop.shown.at(i).text, byMenu.shown.at(i).text);
        QCOMPARE(byDrop.shown.at(i).informativeText, byMenu.shown.at(i).informativeText);
    }
    QCOMPARE(w.LastFile, path);
}

void tst_MainWindowAccess::dropOfAnythingElseIsIgnored_data() {
    // Plain entries become files or URLs in the temporary folder; a trailing slash makes a folder.
    // Each row must be refused as a whole, even when it holds one settings file.
    QTest::addColumn<QStringList>(
        "paths");  // local files; "@text" for text, "@url" for a web address
    QTest::newRow("other extension") << QStringList{u"settings.txt"_s};
    QTest::newRow("two settings files") << QStringList{u"a.qwk"_s, u"b.qwk"_s};
    QTest::newRow("settings file and another") << QStringList{u"a.qwk"_s, u"b.png"_s};
    QTest::newRow("folder named like one") << QStringList{u"folder.qwk/"_s};
    QTest::newRow("text") << QStringList{u"@text"_s};
    QTest::newRow("web address") << QStringList{u"@url"_s};
}

void tst_MainWindowAccess::dropOfAnythingElseIsIgnored() {
    QFETCH(QStringList, paths);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Settings stored = testSettings();
    stored.Pref_Operand1_Max = 42;

    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& p : paths) {
        if (p == "@text"_L1) {
            // Text naming a real settings file must still be refused, because only URLs are
            // considered.
            data->setText(dir.filePath(u"a.qwk"_s));
            QVERIFY(SettingsFile::SaveSettings(stored, dir.filePath(u"a.qwk"_s)));
        } else if (p == "@url"_L1) {
            // A non-local URL ends in .qwk but is not a local file.
            urls << QUrl(u"https://example.invalid/a.qwk"_s);
        } else if (p.endsWith(u'/')) {
            // A folder is created with a settings-file name, and its URL is given without the
            // slash.
            QVERIFY(QDir(dir.path()).mkpath(p));
            urls << QUrl::fromLocalFile(dir.filePath(p.chopped(1)));
        } else {
            QVERIFY(SettingsFile::SaveSettings(stored, dir.filePath(p)));
            urls << QUrl::fromLocalFile(dir.filePath(p));
        }
    }
    if (!urls.isEmpty()) data->setUrls(urls);
    // Precondition: SettingsFileIn finds nothing in this data, so the window's refusal below
    // follows the same rule.
    QVERIFY(SettingsDrop::SettingsFileIn(data.get()).isEmpty());

    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));
    const qint64 before = s.Pref_Operand1_Max;
    const DropResult r = drop(&w, data.get());
    // Refusing at drag-enter already means the cursor never offers a drop.
    QVERIFY(!r.enterAccepted);
    QVERIFY(!r.dropAccepted);
    QCoreApplication::sendPostedEvents();  // a load queued by the drop would run now
    QCOMPARE(s.Pref_Operand1_Max, before);
    // Nothing is shown either, so an ignored drop is silent.
    QVERIFY(services.shown.isEmpty());
}

QTEST_MAIN(tst_MainWindowAccess)
#include "tst_MainWindowAccess.moc"
