// The preferences dialog, help and about windows for users of screen readers and keyboards:
// what every control is called and says in its tooltip, labels tied to their fields, the
// examples told in words, and each window walked with Tab and Shift+Tab, used and closed by keys.
#include "support/KeyboardWalk.h"
#include "support/TestSettings.h"
#include "problem/MathProblem.h"
#include "problem/widgets/MathCanvas.h"
#include "ui/AboutWindow.h"
#include "ui/WinPrefs.h"
#include "ui/winHelp.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {
// Drives the real preferences, help and about windows through Qt Test and checks accessible names,
// label links and focus order against expected tables. Each test builds its own Settings from
// TestSettings, so the only shared value is the resource folder path. The preferences tests hand
// those settings to WinPrefs along with a callback that counts writes. Data functions feed rows
// that the matching test fetches by column name, and the support helpers focusWalk and
// tabbableControls compare the Tab order with the set of focusable controls.
const QString kResources = QStringLiteral(QUILLMERE_SOURCE_DIR "/resources/Quillmere Resources");

// Returns false if the window is not both exposed and active before the waits time out; callers
// wrap it in QVERIFY because the key clicks below only reach a window that has focus.
bool showActive(QWidget& w) {
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowExposed(&w) && QTest::qWaitForWindowActive(&w);
}

// Reads the Label relations from the control's accessibility interface and matches each relation's
// underlying object against the label; returns false when no interface exists.
bool labelledBy(QWidget* control, QWidget* label) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    if (!a) return false;
    for (const auto& [other, relation] : a->relations(QAccessible::Label))
        if (other->object() == label) return true;
    return false;
}
}  // namespace

// Each private slot runs as one test, in declaration order; a slot ending in _data supplies the
// rows for the slot of the same name.
class tst_WindowsAccess : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void preferencesNames_data();
    void preferencesNames();
    void everyPreferenceHasNameAndTooltip();
    void preferencesExamplesFollowTheSigns();
    void preferencesTabWalk_data();
    void preferencesTabWalk();
    void preferencesByKeysAlone();
    void helpAndAboutByKeys();
};

void tst_WindowsAccess::preferencesNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    // Columns are the control's objectName, its expected accessible name, and the objectName of
    // its tied label; an empty label skips the buddy checks.
    const char* rows[][3] = {
        {"lbPages", "Preference pages", ""},
        {"pFont", "Font", "StaticText1"},
        {"cBold", "Bold", ""},
        {"cItalic", "Italic", ""},
        {"pMult", "Multiplication sign", "StaticText2"},
        {"pDiv", "Division sign", "StaticText4"},
        {"cvExample1", "Multiplication example", ""},
        {"cvExample2", "Division example", ""},
        {"btnCheckUpdate", "Check for updates now", ""},
        {"chkUpdateCheckBeta", "Include development releases", ""},
        {"chkUpdateCheck", "Check for updates at startup", ""},
        {"chkUseProxy", "Use HTTP proxy", ""},
        {"txtProxyIP", "Proxy server", "LabProxyIP"},
        {"txtProxyPort", "Proxy port", "LabProxyPort"},
        {"chkUseProxyAuth", "Proxy server requires authentication", ""},
        {"txtProxyUsername", "Proxy user name", "labProxyUsername"},
        {"txtProxyPassword", "Proxy password", "labProxyPassword"},
        {"chkNoRepeats", "No repeated problems on a sheet", ""},
        {"pCarry", "Addition, carrying", "labCarry"},
        {"pBorrow", "Subtraction, borrowing", "labBorrow"},
        {"chkAvoidTrivial", "Fewer trivial problems", ""},
        {"chkAnswersTitle", "Title on answer pages", ""},
        {"txtAnswersTitle", "Answer page title", ""},
        {"chkProblemNumbers", "Number the problems and their answers", ""},
        {"pAnswerOrder", "Place of the answer pages", "labAnswerOrder"},
        {"chkShowSheetCode", "Show the sheet code in the footer", ""},
        {"txtSheetCode", "Sheet code to make again", "labSheetCode"},
        {"btnCancel", "Cancel", ""},
        {"btnOK", "OK", ""},
    };
    // Rows are tagged with the control's objectName, so a failure names the control.
    for (const auto& r : rows)
        QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1])
                            << QString::fromUtf8(r[2]);
}

void tst_WindowsAccess::preferencesNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, label);
    Settings s = TestSettings();
    // The empty callback and the unshown dialog are enough here, because names and relations exist
    // without showing the window.
    WinPrefs d(s, {});
    auto* c = d.findChild<QWidget*>(control);
    QVERIFY(c);
    QCOMPARE(c->accessibleName(), name);
    // Pop-up menus too are read out by their name, not by the entry chosen.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
    QVERIFY(a);
    // The interface must report the same name; for a combo box, the chosen entry goes in Value
    // rather than Name.
    QCOMPARE(a->text(QAccessible::Name), name);
    if (auto* box = qobject_cast<QComboBox*>(c)) {
        QCOMPARE(a->role(), QAccessible::ComboBox);
        QCOMPARE(a->text(QAccessible::Value), box->currentText());
        QCOMPARE(a->childCount(), 1);  // the list that pops up
    }
    if (!label.isEmpty()) {
        auto* l = d.findChild<QLabel*>(label);
        QVERIFY(l);
        // Both the QLabel buddy and the accessible Label relation must point at this control. The
        // label text holds no ampersand, so it carries no mnemonic marker.
        QCOMPARE(l->buddy(), c);
        QVERIFY(labelledBy(c, l));
        QVERIFY(!l->text().contains(u'&'));
    }
}

void tst_WindowsAccess::everyPreferenceHasNameAndTooltip() {
    Settings s = TestSettings();
    // Proxy, login and an answers title are turned on so the controls that depend on them are
    // enabled and join the Tab chain on their pages.
    s.Pref_UseProxy = true;
    s.Pref_UseProxyAuthentication = true;
    s.Pref_AnswersTitle = u"Answers"_s;
    WinPrefs d(s, {});
    QVERIFY(showActive(d));
    // The tooltip is read before any page is walked.
    const QString kept = d.pCarry->toolTip();
    QStringList names;
    // Selecting each page in turn changes which controls tabbableControls finds.
    for (int page = 0; page < d.lbPages->count(); ++page) {
        d.lbPages->setCurrentRow(page);
        for (const QString& n : tabbableControls(d)) {
            auto* c = d.findChild<QWidget*>(n);
            QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(n));
            QVERIFY2(!c->toolTip().isEmpty(), qPrintable(n));
            names << c->accessibleName();
        }
    }
    // Duplicates come from the list, Cancel and OK, which are seen on all four pages.
    // Deduplicating by name also means two controls sharing a name would lower the count.
    names.removeDuplicates();
    // The list, Cancel and OK on every page, and the page's own controls once.
    QCOMPARE(names.size(), 3 + 5 + 9 + 7 + 6);
    // The pages that had tooltips keep theirs.
    QVERIFY(kept.startsWith("Carrying column by column"_L1));
}

void tst_WindowsAccess::preferencesExamplesFollowTheSigns() {
    Settings s = TestSettings();
    WinPrefs d(s, {});
    // Builds the expected description from the example problem's own strings, joined by single
    // spaces, for example "Example problem: 6 × 3".
    const auto told = [](const MathProblem& p) {
        return "Example problem: "_L1 + p.Operand1Str() + u' ' + p.OperatorStr() + u' ' +
               p.Operand2Str();
    };
    QCOMPARE(d.cvExample1->accessibleDescription(), told(*d.ExampleProblem1));
    QCOMPARE(d.cvExample2->accessibleDescription(), told(*d.ExampleProblem2));
    // Each multiplication sign chosen must show up in the description, and the description must
    // still match the problem, so the problem's operator follows the combo.
    for (int i = 0; i < d.pMult->count(); ++i) {
        d.pMult->setCurrentIndex(i);
        QVERIFY(d.cvExample1->accessibleDescription().contains(d.pMult->currentText()));
        QCOMPARE(d.cvExample1->accessibleDescription(), told(*d.ExampleProblem1));
    }
    // Runs from the last sign to the first and only checks that the sign text is contained.
    for (int i = d.pDiv->count() - 1; i >= 0; --i) {
        d.pDiv->setCurrentIndex(i);
        QVERIFY(d.cvExample2->accessibleDescription().contains(d.pDiv->currentText()));
    }
}

void tst_WindowsAccess::preferencesTabWalk_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("proxy");
    QTest::addColumn<bool>("authentication");
    QTest::addColumn<QStringList>("order");
    // Every page's order starts at the page list and ends with Cancel, then OK.
    const auto walk = [](QStringList page) {
        return QStringList{u"lbPages"_s} + page + QStringList{u"btnCancel"_s, u"btnOK"_s};
    };
    QTest::newRow("Format") << 0 << false << false
                            << walk({u"pFont"_s, u"cBold"_s, u"cItalic"_s, u"pMult"_s, u"pDiv"_s});
    const QStringList updates{u"btnCheckUpdate"_s, u"chkUpdateCheckBeta"_s, u"chkUpdateCheck"_s,
                              u"chkUseProxy"_s};
    // With the proxy off, authentication alone adds no login fields.
    QTest::newRow("Updates, no proxy") << 1 << false << true << walk(updates);
    QTest::newRow("Updates, proxy")
        << 1 << true << false
        << walk(updates + QStringList{u"txtProxyIP"_s, u"txtProxyPort"_s, u"chkUseProxyAuth"_s});
    QTest::newRow("Updates, proxy with login")
        << 1 << true << true
        << walk(updates + QStringList{u"txtProxyIP"_s, u"txtProxyPort"_s, u"chkUseProxyAuth"_s,
                                      u"txtProxyUsername"_s, u"txtProxyPassword"_s});
    QTest::newRow("Problems") << 2 << false << false
                              << walk({u"chkNoRepeats"_s, u"pCarry"_s, u"pBorrow"_s,
                                       u"chkAvoidTrivial"_s, u"pUnknown"_s, u"pDecimals"_s,
                                       u"txtFactors"_s});
    QTest::newRow("Answer Key") << 3 << false << false
                                << walk({u"chkAnswersTitle"_s, u"txtAnswersTitle"_s,
                                         u"chkProblemNumbers"_s, u"pAnswerOrder"_s,
                                         u"chkShowSheetCode"_s, u"txtSheetCode"_s});
}

void tst_WindowsAccess::preferencesTabWalk() {
    QFETCH(int, page);
    QFETCH(bool, proxy);
    QFETCH(bool, authentication);
    QFETCH(QStringList, order);
    Settings s = TestSettings();
    s.Pref_UseProxy = proxy;
    s.Pref_UseProxyAuthentication = authentication;
    s.Pref_AnswersTitle = u"Answers"_s;
    // The saved page decides which page opens first, and the next check confirms CurrentCanvas
    // follows it.
    s.Pref_LastPrefTab = page;
    WinPrefs d(s, {});
    QVERIFY(showActive(d));
    QCOMPARE(d.CurrentCanvas, page);

    QCOMPARE(focusWalk(d.lbPages), order);
    // A backward walk also starts at lbPages. Reversing everything after it turns [lbPages, btnOK,
    // btnCancel, pDiv, …, pFont] into forward order.
    QStringList back = focusWalk(d.lbPages, true);
    std::reverse(back.begin() + 1, back.end());
    QCOMPARE(back, order);
    // The sorted walk must equal every tabbable control, so no focusable control is skipped by
    // Tab.
    QCOMPARE(sorted(order), tabbableControls(d));
}

void tst_WindowsAccess::preferencesByKeysAlone() {
    Settings s = TestSettings();
    s.Pref_LastPrefTab = 0;
    s.Pref_UseProxy = false;
    int writes = 0;
    {
        WinPrefs d(s, [&writes] { ++writes; });
        QVERIFY(showActive(d));
        // Pages change with the arrow keys in the list.
        d.lbPages->setFocus(Qt::TabFocusReason);
        // Down moves from page 0 to page 1, where the proxy checkbox lives.
        QTest::keyClick(d.lbPages, Qt::Key_Down);
        QCOMPARE(d.CurrentCanvas, 1);
        QVERIFY(d.chkUseProxy->isVisible());
        d.chkUseProxy->setFocus(Qt::TabFocusReason);
        // Space toggles the checkbox, which enables the address field.
        QTest::keyClick(d.chkUseProxy, Qt::Key_Space);
        QVERIFY(d.txtProxyIP->isEnabled());
        QTest::keyClick(d.chkUseProxy, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.txtProxyIP);
        QTest::keyClicks(d.txtProxyIP, u"proxy.invalid"_s);
        // Return is OK, wherever focus is.
        QTest::keyClick(d.txtProxyIP, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
    }
    // One accept means exactly one write; the proxy, its address and page 1 are now in s.
    QCOMPARE(writes, 1);
    QVERIFY(s.Pref_UseProxy);
    QCOMPARE(s.Pref_ProxyIP, u"proxy.invalid"_s);
    QCOMPARE(s.Pref_LastPrefTab, 1);

    // Esc is Cancel: nothing but the page is kept.
    WinPrefs d(s, [&writes] { ++writes; });
    QVERIFY(showActive(d));
    d.lbPages->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.lbPages, Qt::Key_Up);
    QCOMPARE(d.CurrentCanvas, 0);
    d.cBold->setFocus(Qt::TabFocusReason);
    // Bold's value is recorded before Space flips it in the dialog.
    const bool bold = s.Pref_Bold;
    QTest::keyClick(d.cBold, Qt::Key_Space);
    QTest::keyClick(d.cBold, Qt::Key_Escape);
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(!d.isVisible());
    // Cancel does not call the callback, and Bold keeps its value. The page choice still reaches
    // s, as LastPrefTab shows 0.
    QCOMPARE(writes, 1);
    QCOMPARE(s.Pref_Bold, bold);
    QCOMPARE(s.Pref_LastPrefTab, 0);
}

void tst_WindowsAccess::helpAndAboutByKeys() {
    Settings s = TestSettings();
    // ShowHelp returns the help window it opened from the resource folder.
    winHelp* help = winHelp::ShowHelp(s, kResources);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QCOMPARE(help->HelpField->accessibleName(), u"Help text"_s);
    // One stop for Tab, and the text scrolls by keys.
    QCOMPARE(focusWalk(help->HelpField), QStringList{u"HelpField"_s});
    QCOMPARE(focusWalk(help->HelpField, true), QStringList{u"HelpField"_s});
    QCOMPARE(tabbableControls(*help), QStringList{u"HelpField"_s});
    QScrollBar* bar = help->HelpField->verticalScrollBar();
    // The text must be taller than the view, or PageDown would have nowhere to scroll.
    QVERIFY(bar->maximum() > 0);
    QTest::keyClick(help->HelpField, Qt::Key_PageDown);
    QVERIFY(bar->value() > 0);
    // The QPointer becomes null once the window is deleted. Deletion may come after the key event,
    // so QTRY_VERIFY polls for it.
    QPointer<winHelp> helpGone(help);
    QTest::keyClick(help->HelpField, Qt::Key_Escape);
    QTRY_VERIFY(helpGone.isNull());

    AboutWindow* about = AboutWindow::Show(kResources);
    QVERIFY(QTest::qWaitForWindowActive(about));
    QCOMPARE(about->EditAppCredits->accessibleName(), u"Credits"_s);
    QCOMPARE(focusWalk(about->EditAppCredits), QStringList{u"EditAppCredits"_s});
    QCOMPARE(tabbableControls(*about), QStringList{u"EditAppCredits"_s});
    QPointer<AboutWindow> aboutGone(about);
    // Ctrl+W closes the about window, which is then watched the same way as the help window.
    QTest::keyClick(about->EditAppCredits, Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(aboutGone.isNull());
}

// Creates the application, so windows can be shown, and runs each test slot.
QTEST_MAIN(tst_WindowsAccess)
#include "tst_WindowsAccess.moc"
