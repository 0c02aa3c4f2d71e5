// The preferences dialog on the offscreen platform: layout, pages, enabling rules, the live
// examples, OK/Cancel and "Check now" against local servers.
#include "store/AppPrefs.h"
#include "support/FakeHttpServer.h"
#include "problem/widgets/MathCanvas.h"
#include "problem/MathProblem.h"
#include "support/RecordingServices.h"
#include "support/TempFolder.h"
#include "net/UpdateChecker.h"
#include "ui/UpdatePresenter.h"
#include "ui/WinPrefs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {
// Passwords used here are never printed, not even as the source text of a check.
const QString kPassword = QStringLiteral("Pw-7:secret");
const QString kOtherPassword = QStringLiteral("other-Pw");
// Typed into the dialog only in checkNowUsesDialogValues. It is expected to appear only inside the
// Proxy-Authorization header sent to the local proxy.
const QString kScreenPassword = QStringLiteral("on-Screen:pw");

// Starts from the defaults and adds a filled proxy block, so tests can see whether the proxy
// fields are kept or replaced. fillGlyphTables fills the symbol lists that differences compares.
Settings sampleSettings() {
    Settings s = Settings::Defaults();
    s.fillGlyphTables();
    s.Pref_ProxyIP = QStringLiteral("proxy.example.org");
    s.Pref_ProxyPort = 3128;
    s.Pref_ProxyUsername = QStringLiteral("ada");
    s.Pref_ProxyPassword = kPassword;
    return s;
}

// Names of the fields the dialog may touch that differ; values are not listed, since one of
// them is the password.
QStringList differences(const Settings& a, const Settings& b) {
    // Each CMP compares with == alone and appends the stringized field name (#f). A mismatch
    // therefore reports a name such as "Pref_ProxyPassword", never a value.
    QStringList d;
#define CMP(f) \
    if (!(a.f == b.f)) d << QStringLiteral(#f)
    CMP(Pref_Font);
    CMP(Pref_Bold);
    CMP(Pref_Italic);
    CMP(Pref_MultiplySymbol);
    CMP(Pref_DivideSymbol);
    CMP(Pref_UpdateCheck);
    CMP(Pref_UpdateCheckBeta);
    CMP(Pref_UseProxy);
    CMP(Pref_ProxyIP);
    CMP(Pref_ProxyPort);
    CMP(Pref_UseProxyAuthentication);
    CMP(Pref_ProxyUsername);
    CMP(Pref_ProxyPassword);
    CMP(Pref_LastPrefTab);
    CMP(Pref_NoRepeats);
    CMP(Pref_AdditionCarry);
    CMP(Pref_SubtractionBorrow);
    CMP(Pref_AvoidTrivial);
    CMP(Pref_AnswersTitle);
    CMP(Pref_ProblemNumbers);
    CMP(Pref_AnswersAtEnd);
    CMP(Pref_ShowSheetCode);
    CMP(Pref_Operand1_Min);
    CMP(Pref_Columns);
    CMP(Pref_WinMain);
    CMP(MultiplySymbols);
    CMP(DivideSymbols);
#undef CMP
    return d;
}

// Returns the index of the one page in cvSettings that is not hidden, -1 if none is shown, and -2
// as soon as a second one is found. isHidden reads the page's own flag, so this works before the
// dialog is shown.
int shownPage(const WinPrefs& w) {
    int shown = -1;
    for (int i = 0; i < w.cvSettings.size(); ++i)
        if (!w.cvSettings.at(i)->isHidden()) {
            if (shown >= 0) return -2;  // two pages at once
            shown = i;
        }
    return shown;
}

// An installed family that draws differently from the interface font ("System").
QString otherFamily() {
    // Any family returned must differ from the interface font, so that selecting it changes how
    // the examples are drawn.
    const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    const QStringList families = QFontDatabase::families();
    // Tries known families first so the choice stays the same across runs, then falls back to the
    // first other installed family. An empty result makes initTestCase skip the whole case.
    for (const char* preferred : {"DejaVu Serif", "DejaVu Sans Mono", "Nimbus Roman"})
        if (families.contains(QLatin1String(preferred)) && system != QLatin1String(preferred))
            return QLatin1String(preferred);
    for (const QString& f : families)
        if (f != system) return f;
    return QString();
}

// Edits every field of the dialog away from sampleSettings().
void editEverything(WinPrefs& w) {
    // Depends on otherFamily being non-empty, which initTestCase guarantees.
    w.pFont->setCurrentIndex(w.pFont->findText(otherFamily()));
    w.cBold->setChecked(true);
    w.cItalic->setChecked(true);
    w.pMult->setCurrentIndex(2);
    w.pDiv->setCurrentIndex(1);
    w.chkUpdateCheck->setChecked(true);
    w.chkUpdateCheckBeta->setChecked(true);
    w.chkUseProxy->setChecked(true);
    // Read back as 8888 after OK in okWritesThenRemembersPage.
    w.txtProxyIP->setText(QStringLiteral("10.1.2.3"));
    w.txtProxyPort->setText(QStringLiteral("8888"));
    w.chkUseProxyAuth->setChecked(true);
    w.txtProxyUsername->setText(QStringLiteral("grace"));
    // Replaces the password set in sampleSettings; okWritesThenRemembersPage expects this one in
    // the record.
    w.txtProxyPassword->setText(kOtherPassword);
    w.chkNoRepeats->setChecked(true);
    w.pCarry->setCurrentIndex(1);
    w.pBorrow->setCurrentIndex(2);
    w.chkAvoidTrivial->setChecked(true);
    w.chkAnswersTitle->setChecked(true);
    // Set after the title box is ticked, so the field is enabled when it changes.
    w.txtAnswersTitle->setText(QStringLiteral("Key"));
    w.chkProblemNumbers->setChecked(true);
    w.pAnswerOrder->setCurrentIndex(1);
    w.chkShowSheetCode->setChecked(true);
}
}  // namespace

class tst_WinPrefs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void windowAndControls_data();
    void windowAndControls();
    void focusOrder();
    void pageIndex_data();
    void pageIndex();
    void switchingPages();
    void proxyEnabling_data();
    void proxyEnabling();
    void fontList();
    void glyphsAndExamples();
    void outOfRangeGlyphIndex();
    void cancelKeepsEverythingButPage_data();
    void cancelKeepsEverythingButPage();
    void okWritesThenRemembersPage();
    void okWritesPreferencesFile();
    void portText_data();
    void portText();
    void checkNowUsesDialogValues_data();
    void checkNowUsesDialogValues();
    void answerKeyPage();
    void sheetCodeField();
};

void tst_WinPrefs::initTestCase() {
    // Several tests rely on a font change redrawing the examples, which needs a second family.
    if (otherFamily().isEmpty()) QSKIP("needs a second installed font family");
}

// Each row gives an objectName, its caption, the page in cvSettings (-1 means the dialog itself),
// the geometry relative to that page or dialog, and the name of the enclosing group box.
void tst_WinPrefs::windowAndControls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("page");  // -1: window level
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("group");
    // An empty group skips the check on the direct parent.
    auto row = [](const char* name, const char* caption, int page, QRect r,
                  const char* group = "") {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << page
                            << r << QString::fromLatin1(group);
    };
    // Window-level rects are relative to the dialog, which focusOrder pins to a fixed size of 480
    // by 414.
    row("lbPages", "", -1, {20, 14, 132, 380});
    row("btnCancel", "Cancel", -1, {288, 374, 80, 20});
    row("btnOK", "OK", -1, {380, 374, 80, 20});
    // Page rects are relative to the page widget, which sits at (159, 9) in the dialog, so
    // GroupBox1 appears at (164, 14) on screen.
    row("GroupBox1", "Font Settings", 0, {5, 5, 296, 92});
    row("StaticText1", "Font:", 0, {17, 34, 49, 20}, "GroupBox1");
    row("pFont", "", 0, {68, 34, 219, 20}, "GroupBox1");
    row("cBold", "Bold", 0, {17, 66, 69, 20}, "GroupBox1");
    row("cItalic", "Italic", 0, {98, 66, 69, 20}, "GroupBox1");
    row("GroupBox2", "Symbol Settings", 0, {5, 109, 296, 204});
    row("StaticText2", "Multiply:", 0, {17, 138, 63, 20}, "GroupBox2");
    row("pMult", "", 0, {92, 138, 52, 20}, "GroupBox2");
    row("StaticText4", "Divide:", 0, {159, 138, 63, 20}, "GroupBox2");
    row("pDiv", "", 0, {234, 138, 52, 20}, "GroupBox2");
    row("cvExample1", "", 0, {17, 170, 127, 127}, "GroupBox2");
    row("cvExample2", "", 0, {159, 170, 127, 127}, "GroupBox2");
    row("GroupUpdate", "Check for Updates", 1, {5, 5, 296, 130});
    row("btnCheckUpdate", "Check now", 1, {15, 33, 110, 20}, "GroupUpdate");
    row("chkUpdateCheckBeta", "Include development releases", 1, {15, 66, 278, 20}, "GroupUpdate");
    row("chkUpdateCheck", "Check for updates at startup", 1, {15, 99, 278, 20}, "GroupUpdate");
    row("GroupProxy", "Proxy Settings", 1, {5, 147, 296, 198});
    row("chkUseProxy", "Use HTTP Proxy", 1, {15, 175, 250, 20}, "GroupProxy");
    row("LabProxyIP", "Proxy Server:", 1, {15, 204, 100, 20}, "GroupProxy");
    row("txtProxyIP", "", 1, {15, 225, 201, 22}, "GroupProxy");
    row("LabProxyPort", "Port:", 1, {228, 204, 46, 20}, "GroupProxy");
    row("txtProxyPort", "", 1, {228, 225, 56, 22}, "GroupProxy");
    row("chkUseProxyAuth", "Proxy Server requires Authentication", 1, {15, 259, 260, 20},
        "GroupProxy");
    row("labProxyUsername", "Username:", 1, {15, 288, 100, 20}, "GroupProxy");
    row("txtProxyUsername", "", 1, {15, 309, 157, 22}, "GroupProxy");
    row("labProxyPassword", "Password:", 1, {184, 288, 100, 20}, "GroupProxy");
    row("txtProxyPassword", "", 1, {184, 309, 100, 22}, "GroupProxy");
    row("GroupProblems", "Problems on a Sheet", 2, {5, 5, 296, 204});
    row("chkNoRepeats", "No repeated problems on a sheet", 2, {15, 33, 278, 20}, "GroupProblems");
    row("labCarry", "Addition:", 2, {15, 62, 270, 20}, "GroupProblems");
    row("pCarry", "", 2, {15, 83, 272, 20}, "GroupProblems");
    row("labBorrow", "Subtraction:", 2, {15, 112, 270, 20}, "GroupProblems");
    row("pBorrow", "", 2, {15, 133, 272, 20}, "GroupProblems");
    row("chkAvoidTrivial", "Fewer trivial problems", 2, {15, 166, 278, 20}, "GroupProblems");
}

void tst_WinPrefs::windowAndControls() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, page);
    QFETCH(QRect, rect);
    QFETCH(QString, group);
    Settings s = sampleSettings();
    // The empty write callback means nothing is written however the dialog ends.
    WinPrefs w(s, {});
    QCOMPARE(w.windowTitle(), QStringLiteral("Preferences"));
    // Equal minimum and maximum sizes fix the dialog at 480 by 414.
    QCOMPARE(w.minimumSize(), QSize(480, 414));
    QCOMPARE(w.maximumSize(), QSize(480, 414));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);

    auto* c = w.findChild<QWidget*>(name);
    QVERIFY(c);
    // page < 0 selects the dialog itself; otherwise the page widget is the reference for the rect.
    QWidget* parentWidget = page < 0 ? static_cast<QWidget*>(&w) : w.cvSettings.at(page);
    QVERIFY(parentWidget->isAncestorOf(c));
    // mapTo passes through the group box. StaticText1 is at (17, 34) relative to the page, which
    // is (12, 29) inside GroupBox1 at (5, 5).
    QCOMPARE(QRect(c->mapTo(parentWidget, QPoint(0, 0)), c->size()), rect);
    if (!group.isEmpty()) QCOMPARE(c->parentWidget()->objectName(), group);

    // A caption comes from a button's text, a label's text or a group box's title. Combos, line
    // edits, lists and canvases leave it empty, which matches their "" rows.
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(c))
        text = b->text();
    else if (auto* l = qobject_cast<QLabel*>(c))
        text = l->text();
    else if (auto* g = qobject_cast<QGroupBox*>(c))
        text = g->title();
    QCOMPARE(text, caption);
}

void tst_WinPrefs::focusOrder() {
    Settings s = sampleSettings();
    WinPrefs w(s, {});
    // Four pages are listed, although windowAndControls only covers the first three.
    QCOMPARE(w.lbPages->count(), 4);
    QCOMPARE(w.lbPages->item(0)->text(), QStringLiteral("Format"));
    QCOMPARE(w.lbPages->item(1)->text(), QStringLiteral("Updates"));
    QCOMPARE(w.lbPages->item(2)->text(), QStringLiteral("Problems"));
    // Every page sits at the same point, so only one can be visible at a time.
    QCOMPARE(w.cvSettings.at(2)->pos(), QPoint(159, 9));
    for (QWidget* c : {static_cast<QWidget*>(w.chkNoRepeats), static_cast<QWidget*>(w.pCarry),
                       static_cast<QWidget*>(w.pBorrow), static_cast<QWidget*>(w.chkAvoidTrivial)})
        QVERIFY2(!c->toolTip().isEmpty(), qPrintable(c->objectName()));
    QCOMPARE(w.pCarry->itemText(2), QStringLiteral("Carrying in at least one column"));
    QCOMPARE(w.pBorrow->itemText(1), QStringLiteral("No borrowing"));
    QCOMPARE(w.lbPages->item(3)->text(), QStringLiteral("Answer Key"));
    QCOMPARE(w.cvSettings.at(0)->pos(), QPoint(159, 9));
    QCOMPARE(w.cvSettings.at(1)->pos(), QPoint(159, 9));
    QCOMPARE(w.cvSettings.at(0)->size(), QSize(306, 358));
    QCOMPARE(w.txtProxyPassword->echoMode(), QLineEdit::Password);
    QVERIFY(w.btnOK->isDefault());
    QVERIFY(!w.btnCancel->isDefault());
    // An owner width of 801 is odd, so this pins down how a half pixel is rounded when the dialog
    // is placed.
    QCOMPARE(WinPrefs::PlacementOver(QRect(100, 50, 801, 600), 480), QPoint(260, 80));

    const QStringList expected{QStringLiteral("lbPages"),
                               QStringLiteral("pFont"),
                               QStringLiteral("cBold"),
                               QStringLiteral("cItalic"),
                               QStringLiteral("pMult"),
                               QStringLiteral("pDiv"),
                               QStringLiteral("btnCheckUpdate"),
                               QStringLiteral("chkUpdateCheckBeta"),
                               QStringLiteral("chkUpdateCheck"),
                               QStringLiteral("chkUseProxy"),
                               QStringLiteral("txtProxyIP"),
                               QStringLiteral("txtProxyPort"),
                               QStringLiteral("chkUseProxyAuth"),
                               QStringLiteral("txtProxyUsername"),
                               QStringLiteral("txtProxyPassword"),
                               QStringLiteral("chkNoRepeats"),
                               QStringLiteral("pCarry"),
                               QStringLiteral("pBorrow"),
                               QStringLiteral("chkAvoidTrivial"),
                               QStringLiteral("chkAnswersTitle"),
                               QStringLiteral("txtAnswersTitle"),
                               QStringLiteral("chkProblemNumbers"),
                               QStringLiteral("pAnswerOrder"),
                               QStringLiteral("chkShowSheetCode"),
                               QStringLiteral("txtSheetCode"),
                               QStringLiteral("btnCancel"),
                               QStringLiteral("btnOK")};
    // Walks nextInFocusChain from lbPages and records each widget that takes Tab focus, skipping
    // the dialog itself. The chain is circular, so the walk stops on returning to lbPages, or
    // after 40 entries in case it never closes.
    QStringList chain;
    QWidget* f = w.lbPages;
    do {
        if ((f->focusPolicy() & Qt::TabFocus) && f != &w) chain << f->objectName();
        f = f->nextInFocusChain();
    } while (f != w.lbPages && chain.size() < 40);
    // Only the first expected.size() entries are compared; anything after btnOK is ignored.
    QCOMPARE(chain.mid(0, expected.size()), expected);

    // On screen Tab walks only the visible page.
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.lbPages->setFocus();
    QStringList walked;
    // Seven Tab presses from lbPages reach the five Format controls, then skip the hidden pages
    // and go straight to Cancel and OK.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, (QStringList{QStringLiteral("pFont"), QStringLiteral("cBold"),
                                  QStringLiteral("cItalic"), QStringLiteral("pMult"),
                                  QStringLiteral("pDiv"), QStringLiteral("btnCancel"),
                                  QStringLiteral("btnOK")}));
}

// Columns are the stored Pref_LastPrefTab, the page expected on screen, and the list row expected
// to be selected.
void tst_WinPrefs::pageIndex_data() {
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("row");
    QTest::newRow("format") << qint64(0) << 0 << 0;
    QTest::newRow("updates") << qint64(1) << 1 << 1;
    QTest::newRow("problems") << qint64(2) << 2 << 2;
    // A value above the last row falls back to page 0 with row 0 selected.
    QTest::newRow("above the last row") << qint64(5) << 0 << 0;
    // The qint64 extremes check that the conversion of the stored value cannot wrap into a valid
    // page.
    QTest::newRow("far above") << std::numeric_limits<qint64>::max() << 0 << 0;
    // A negative value also shows page 0, but leaves the list with no current row and no
    // selection.
    QTest::newRow("negative") << qint64(-1) << 0 << -1;
    QTest::newRow("very negative") << std::numeric_limits<qint64>::min() << 0 << -1;
}

void tst_WinPrefs::pageIndex() {
    QFETCH(qint64, stored);
    QFETCH(int, page);
    QFETCH(int, row);
    Settings s = sampleSettings();
    s.Pref_LastPrefTab = stored;
    WinPrefs w(s, {});
    QCOMPARE(shownPage(w), page);
    QCOMPARE(w.CurrentCanvas, page);
    QCOMPARE(w.lbPages->currentRow(), row);
    QCOMPARE(w.lbPages->selectedItems().size(), row < 0 ? 0 : 1);
    // Even reject writes the shown page back, so 5 and -1 are both stored again as 0.
    w.reject();
    QCOMPARE(s.Pref_LastPrefTab, qint64(page));
}

void tst_WinPrefs::switchingPages() {
    Settings s = sampleSettings();
    WinPrefs w(s, {});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.pFont->isVisible());
    QVERIFY(!w.chkUseProxy->isVisible());
    // Changing the current row switches the visible page.
    w.lbPages->setCurrentRow(1);
    QCOMPARE(shownPage(w), 1);
    QVERIFY(!w.pFont->isVisible());
    QVERIFY(w.chkUseProxy->isVisible());
    // Clearing the selection keeps the page.
    w.lbPages->setCurrentRow(-1);
    QCOMPARE(shownPage(w), 1);
    QCOMPARE(w.CurrentCanvas, 1);
    w.lbPages->setCurrentRow(0);
    QCOMPARE(shownPage(w), 0);
}

void tst_WinPrefs::proxyEnabling_data() {
    QTest::addColumn<bool>("useProxy");
    QTest::addColumn<bool>("useAuth");
    QTest::newRow("off, off") << false << false;
    QTest::newRow("off, auth") << false << true;
    QTest::newRow("proxy, no auth") << true << false;
    QTest::newRow("proxy, auth") << true << true;
}

void tst_WinPrefs::proxyEnabling() {
    QFETCH(bool, useProxy);
    QFETCH(bool, useAuth);
    // Server fields are enabled only with the proxy on, and credential fields only with both the
    // proxy and authentication on. The proxy box itself stays enabled. when names the step in
    // failure messages.
    auto check = [](const WinPrefs& w, bool proxy, bool auth, const char* when) {
        const QList<QWidget*> server{w.LabProxyIP, w.txtProxyIP, w.LabProxyPort, w.txtProxyPort,
                                     w.chkUseProxyAuth};
        const QList<QWidget*> credentials{w.labProxyUsername, w.txtProxyUsername,
                                          w.labProxyPassword, w.txtProxyPassword};
        for (QWidget* c : server)
            QVERIFY2(c->isEnabled() == proxy,
                     qPrintable(c->objectName() + QLatin1String(" ") + QLatin1String(when)));
        for (QWidget* c : credentials)
            QVERIFY2(c->isEnabled() == (proxy && auth),
                     qPrintable(c->objectName() + QLatin1String(" ") + QLatin1String(when)));
        QVERIFY(w.chkUseProxy->isEnabled());
    };
    Settings s = sampleSettings();
    s.Pref_UseProxy = useProxy;
    s.Pref_UseProxyAuthentication = useAuth;
    // Opens on page 1, where the proxy controls are, so the clicks below hit visible widgets.
    s.Pref_LastPrefTab = 1;
    WinPrefs w(s, {});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    check(w, useProxy, useAuth, "on opening");

    // Clicking each box in turn: the states follow, and no field is cleared.
    QTest::mouseClick(w.chkUseProxy, Qt::LeftButton, {}, QPoint(5, w.chkUseProxy->height() / 2));
    QCOMPARE(w.chkUseProxy->isChecked(), !useProxy);
    check(w, !useProxy, useAuth, "after clicking Use HTTP Proxy");
    // The authentication box is enabled only when the first click turned the proxy on, which
    // happens in rows that started with the proxy off.
    if (w.chkUseProxyAuth->isEnabled()) {
        QTest::mouseClick(w.chkUseProxyAuth, Qt::LeftButton, {},
                          QPoint(5, w.chkUseProxyAuth->height() / 2));
        check(w, !useProxy, !useAuth, "after clicking Authentication");
        // Turning the proxy off again keeps the authentication tick set by the click before.
        QTest::mouseClick(w.chkUseProxy, Qt::LeftButton, {},
                          QPoint(5, w.chkUseProxy->height() / 2));
        check(w, useProxy, !useAuth, "after clicking Use HTTP Proxy again");
        QCOMPARE(w.chkUseProxyAuth->isChecked(), !useAuth);
    }
    // No toggling clears or changes the text fields.
    QCOMPARE(w.txtProxyIP->text(), QStringLiteral("proxy.example.org"));
    QCOMPARE(w.txtProxyPort->text(), QStringLiteral("3128"));
    QCOMPARE(w.txtProxyUsername->text(), QStringLiteral("ada"));
    QVERIFY(w.txtProxyPassword->text() == kPassword);
}

void tst_WinPrefs::fontList() {
    // Plain family names, each once, whatever foundries and spellings the platform lists.
    const QStringList list = WinPrefs::FontList(
        {QStringLiteral("Zed"), QStringLiteral("Nimbus Sans [UKWN]"), QStringLiteral("arial"),
         QStringLiteral("Sans"), QStringLiteral("Nimbus Sans [URW ]"), QStringLiteral("Arial"),
         QStringLiteral("Nimbus Sans [urw]"), QStringLiteral("system")});
    // The result is sorted without regard to case. "Nimbus Sans" loses every bracketed foundry and
    // appears once. "arial" and "Arial" merge into the spelling listed first. SmallSystem is
    // present although it was not in the input.
    QCOMPARE(list, (QStringList{QStringLiteral("arial"), QStringLiteral("Nimbus Sans"),
                                QStringLiteral("Sans"), QStringLiteral("SmallSystem"),
                                QStringLiteral("system"), QStringLiteral("Zed")}));

    Settings s = sampleSettings();
    // The stored name, in mixed case, still selects the "System" entry.
    s.Pref_Font = QStringLiteral("sYsTeM");
    {
        WinPrefs w(s, {});
        QStringList items;
        for (int i = 0; i < w.pFont->count(); ++i) items << w.pFont->itemText(i);
        // The combo holds exactly FontList of the installed families, in the same order.
        QCOMPARE(items, WinPrefs::FontList(QFontDatabase::families()));
        QVERIFY(items.contains(QStringLiteral("System")));
        QVERIFY(items.contains(QStringLiteral("SmallSystem")));
        QCOMPARE(w.pFont->currentText(), QStringLiteral("System"));
    }
    // A stored name that carries a foundry selects its family.
    const QString family = WinPrefs::FontList(QFontDatabase::families()).constFirst();
    // The family plus a bracketed foundry is expected to select the bare family.
    s.Pref_Font = family + QStringLiteral(" [Foundry]");
    {
        WinPrefs w(s, {});
        QCOMPARE(w.pFont->currentText(), family);
    }
    // A name that is not installed selects nothing; OK then stores the empty text.
    s.Pref_Font = QStringLiteral("No Such Family 123");
    WinPrefs w(s, {});
    QCOMPARE(w.pFont->currentIndex(), -1);
    w.btnOK->click();
    // With no current item, currentText is empty and OK stores that.
    QCOMPARE(s.Pref_Font, QString());
}

void tst_WinPrefs::glyphsAndExamples() {
    Settings s = sampleSettings();
    s.Pref_MultiplySymbol = 1;
    s.Pref_DivideSymbol = 2;
    WinPrefs w(s, {});
    // Four multiply glyphs and three divide glyphs are offered.
    QCOMPARE(w.pMult->count(), 4);
    QCOMPARE(w.pDiv->count(), 3);
    QCOMPARE(w.pMult->itemText(0), QStringLiteral("\u00D7"));
    QCOMPARE(w.pDiv->itemText(1), QStringLiteral(":"));
    // The stored indexes select the matching combo items.
    QCOMPARE(w.pMult->currentIndex(), 1);
    QCOMPARE(w.pDiv->currentIndex(), 2);

    // ExampleProblem1 and ExampleProblem2 are the problems checked against the pictures of
    // cvExample1 and cvExample2.
    MathProblem& p1 = *w.ExampleProblem1;
    MathProblem& p2 = *w.ExampleProblem2;
    QCOMPARE(p1.Operators, QList<qint64>{OpMultiply});
    QCOMPARE(p2.Operators, QList<qint64>{OpDivide});
    QVERIFY(!p1.Error);
    QVERIFY(!p2.Error);
    // The multiplication example uses operands from 0 to 99; the division example has a dividend
    // up to 9999 and a result up to 99.
    QVERIFY(p1.Operand1 >= 0 && p1.Operand1 <= 99 && p1.Operand2 >= 0 && p1.Operand2 <= 99);
    QVERIFY(p2.Operand1 >= 0 && p2.Operand1 <= 9999 && p2.Result >= 0 && p2.Result <= 99);
    // OperatorStr for an index need not match that combo item's text. Multiply index 1 is compared
    // here with a string other than the combo text checked above.
    QCOMPARE(p1.OperatorStr(), QStringLiteral("\u2219"));
    QCOMPARE(p2.OperatorStr(), QStringLiteral("/"));

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const qint64 a1 = p1.Operand1, b1 = p1.Operand2, a2 = p2.Operand1, b2 = p2.Operand2;
    // Grabs both canvases as images, so before and after states can be compared pixel for pixel.
    auto pictures = [&w] {
        return std::pair{w.cvExample1->grab().toImage(), w.cvExample2->grab().toImage()};
    };
    auto before = pictures();

    // A new multiply glyph changes only the first picture.
    w.pMult->setCurrentIndex(3);
    QCOMPARE(p1.OperatorStr(), QStringLiteral("x"));
    auto afterGlyph = pictures();
    QVERIFY(afterGlyph.first != before.first);
    QCOMPARE(afterGlyph.second, before.second);  // the division example shows no multiply sign

    // A new divide glyph changes the division picture.
    w.pDiv->setCurrentIndex(0);
    QCOMPARE(p2.OperatorStr(), QStringLiteral("\u00F7"));
    QVERIFY(pictures().second != afterGlyph.second);

    // A change to bold, italic or the font must redraw both examples.
    for (auto change :
         {std::function<void()>([&w] { w.cBold->setChecked(!w.cBold->isChecked()); }),
          std::function<void()>([&w] { w.cItalic->setChecked(!w.cItalic->isChecked()); }),
          std::function<void()>(
              [&w] { w.pFont->setCurrentIndex(w.pFont->findText(otherFamily())); })}) {
        const auto prior = pictures();
        change();
        const auto now = pictures();
        QVERIFY(now.first != prior.first);
        QVERIFY(now.second != prior.second);
    }
    // Redrawn, never regenerated.
    QCOMPARE(p1.Operand1, a1);
    QCOMPARE(p1.Operand2, b1);
    QCOMPARE(p2.Operand1, a2);
    QCOMPARE(p2.Operand2, b2);
}

void tst_WinPrefs::outOfRangeGlyphIndex() {
    Settings s = sampleSettings();
    s.Pref_MultiplySymbol = 9;
    s.Pref_DivideSymbol = -4;
    WinPrefs w(s, {});
    // An index of 9 (above the four entries) and -4 (below zero) both fall back to item 0.
    QCOMPARE(w.pMult->currentIndex(), 0);
    QCOMPARE(w.pDiv->currentIndex(), 0);
    // The example follows the fallback and draws with glyph 0.
    QCOMPARE(w.ExampleProblem1->OperatorStr(), QStringLiteral("\u00D7"));
}

void tst_WinPrefs::cancelKeepsEverythingButPage_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel button") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
}

void tst_WinPrefs::cancelKeepsEverythingButPage() {
    // how picks the way out: 0 is the Cancel button, 1 is Escape, 2 is the close box.
    QFETCH(int, how);
    Settings s = sampleSettings();
    const Settings before = s;
    // Counts calls to the write callback, which must stay at 0 for every way of cancelling.
    int writes = 0;
    WinPrefs w(s, [&writes] { ++writes; });
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Page 1 is selected before editing, and it is the one value cancel keeps.
    w.lbPages->setCurrentRow(1);
    editEverything(w);
    if (how == 0)
        QTest::mouseClick(w.btnCancel, Qt::LeftButton);
    else if (how == 1)
        QTest::keyClick(&w, Qt::Key_Escape);
    else
        QVERIFY(w.close());
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QCOMPARE(writes, 0);
    QCOMPARE(s.Pref_LastPrefTab, qint64(1));
    // Of all the edited fields, only the page differs from the record before opening.
    QCOMPARE(differences(s, before), QStringList{QStringLiteral("Pref_LastPrefTab")});
}

void tst_WinPrefs::okWritesThenRemembersPage() {
    Settings s = sampleSettings();
    s.Pref_LastPrefTab = 0;
    QStringList atWrite;
    qint64 pageAtWrite = -1;
    // The callback captures the record at the moment of writing. The font already holds the edited
    // value there, while the page is still the old 0.
    WinPrefs w(s, [&] {
        atWrite << s.Pref_Font;
        pageAtWrite = s.Pref_LastPrefTab;
    });
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.lbPages->setCurrentRow(1);
    editEverything(w);
    // Return in a line edit triggers the default button, OK.
    QTest::keyClick(w.txtProxyIP, Qt::Key_Return);  // Return is OK
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(atWrite, QStringList{otherFamily()});  // written once, after GetGUI
    QCOMPARE(pageAtWrite, qint64(0));               // the page is set on closing
    QCOMPARE(s.Pref_LastPrefTab, qint64(1));
    QCOMPARE(s.Pref_Bold, true);
    QCOMPARE(s.Pref_Italic, true);
    QCOMPARE(s.Pref_MultiplySymbol, qint64(2));
    QCOMPARE(s.Pref_DivideSymbol, qint64(1));
    QCOMPARE(s.Pref_UpdateCheck, true);
    QCOMPARE(s.Pref_UpdateCheckBeta, true);
    QCOMPARE(s.Pref_UseProxy, true);
    QCOMPARE(s.Pref_ProxyIP, QStringLiteral("10.1.2.3"));
    QCOMPARE(s.Pref_ProxyPort, qint64(8888));
    QCOMPARE(s.Pref_UseProxyAuthentication, true);
    QCOMPARE(s.Pref_ProxyUsername, QStringLiteral("grace"));
    QVERIFY(s.Pref_ProxyPassword == kOtherPassword);
}

// OK with the real writer: the file holds what the dialog showed, the password readable only
// through the program's own reading.
void tst_WinPrefs::okWritesPreferencesFile() {
    // The prefs file is read from this folder after OK.
    TempPrefsFolder folder;
    Settings s = sampleSettings();
    // A failing QVERIFY inside the lambda returns from the lambda only, but the failure is still
    // recorded against the test.
    WinPrefs w(s, [&s] { QVERIFY(AppPrefs::WritePrefs(s)); });
    editEverything(w);
    w.btnOK->click();
    const QByteArray file = readAll(folder.file(AppPrefs::PrefsFilename()));
    QVERIFY(!file.isEmpty());
    // Searches the file for the raw UTF-8 bytes of the new password; the failure message is fixed
    // text.
    QVERIFY2(!file.contains(kOtherPassword.toUtf8()), "the password is stored in clear");

    Settings back = Settings::Defaults();
    AppPrefs::ReadPrefsHooks hooks;
    // Supplies the shift-key query that ReadPrefs takes, answering false here.
    hooks.shiftHeld = [] { return false; };
    AppPrefs::ReadPrefs(back, hooks);
    // Fills the glyph tables the same way sampleSettings does, so MultiplySymbols and
    // DivideSymbols compare equal.
    back.fillGlyphTables();
    // The page is copied over because it is not expected in the file.
    back.Pref_LastPrefTab = s.Pref_LastPrefTab;  // kept only while the program runs
    const QStringList d = differences(back, s);
    QVERIFY2(d.isEmpty(), qPrintable(d.join(QStringLiteral(", "))));
}

// Only leading digits count: "8080x" gives 8080, "80.9" gives 80, and "x8080" and empty text both
// give 0.
void tst_WinPrefs::portText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("port");
    QTest::newRow("8080x") << QStringLiteral("8080x") << qint64(8080);
    QTest::newRow("x8080") << QStringLiteral("x8080") << qint64(0);
    QTest::newRow("80.9") << QStringLiteral("80.9") << qint64(80);
    QTest::newRow("empty") << QString() << qint64(0);
    QTest::newRow("3128") << QStringLiteral("3128") << qint64(3128);
}

void tst_WinPrefs::portText() {
    QFETCH(QString, text);
    QFETCH(qint64, port);
    Settings s = sampleSettings();
    WinPrefs w(s, {});
    w.txtProxyPort->setText(text);
    w.btnOK->click();
    QCOMPARE(s.Pref_ProxyPort, port);
}

void tst_WinPrefs::checkNowUsesDialogValues_data() {
    QTest::addColumn<bool>("viaProxy");
    QTest::newRow("direct, development channel") << false;
    QTest::newRow("proxy with authentication, port text 'NNNNx'") << true;
}

// "Check now" asks with what is on screen, and the record keeps its stored values.
void tst_WinPrefs::checkNowUsesDialogValues() {
    QFETCH(bool, viaProxy);
    FakeHttpServer server, proxy;
    QVERIFY(server.listen());
    QVERIFY(proxy.listen());
    server.setResponse(200, AboutModule::ShortVersionString().toLatin1());
    proxy.setResponse(200, AboutModule::ShortVersionString().toLatin1());
    AboutModule::UpdateEndpoint e = AboutModule::DefaultUpdateEndpoint();
    // In the proxy row, the host is one under the reserved .invalid domain, so the request can
    // only succeed through the local proxy. The server must then see no request.
    e.host = viaProxy ? QStringLiteral("updates.quillmere.invalid") : server.host();
    e.port = viaProxy ? 80 : server.port();
    // Sets the checker's timeout to 5000 milliseconds for this test.
    e.timeoutMs = 5000;
    UpdateChecker checker(e);
    RecordingServices presenter;
    // Attaches with the recording presenter, so the result lands in presenter.shown.
    UpdatePresenter::Attach(checker, presenter, this);

    Settings s = sampleSettings();  // stored: no proxy, final channel only
    const Settings before = s;
    WinPrefs w(s, {});
    w.setUpdateChecker(&checker);
    // Ticked only on screen. The request path then uses the dev channel although the record stays
    // false.
    w.chkUpdateCheckBeta->setChecked(true);
    if (viaProxy) {
        w.chkUseProxy->setChecked(true);
        w.txtProxyIP->setText(proxy.host());
        // A trailing "x" is read as the leading digits, as in portText, so the real proxy port is
        // still used.
        w.txtProxyPort->setText(QString::number(proxy.port()) + QStringLiteral("x"));
        w.chkUseProxyAuth->setChecked(true);
        w.txtProxyUsername->setText(QStringLiteral("grace"));
        w.txtProxyPassword->setText(kScreenPassword);
    }
    w.btnCheckUpdate->click();
    // Check now leaves every field of the record as it was.
    QCOMPARE(differences(s, before), QStringList());

    QPointer<UpdateCheckSocket> socket = checker.current();
    QVERIFY(socket);
    // Also accepts a socket deleted before it was seen as done.
    QTRY_VERIFY(!socket || socket->isDone());
    QCOMPARE(presenter.shown.size(), 1);
    QCOMPARE(presenter.shown.first().text, QStringLiteral("Your version is up to date."));
    if (viaProxy) {
        QCOMPARE(server.requests.size(), 0);
        QCOMPARE(proxy.requests.size(), 1);
        const auto& r = proxy.requests.first();
        // Through a proxy the request line carries the absolute URI of the endpoint host.
        QCOMPARE(
            r.requestLine,
            QByteArray("GET http://updates.quillmere.invalid/version/dev/Quillmere.ver HTTP/1.1"));
        const auto auth = r.values("Proxy-Authorization");
        QCOMPARE(auth.size(), 1);
        // Basic credentials are the Base64 form of username, colon and password, built here so the
        // header is compared without being printed.
        const QByteArray expected =
            "Basic " + (QByteArray("grace:") + kScreenPassword.toUtf8()).toBase64();
        QVERIFY2(auth.first() == expected, "Proxy-Authorization value differs");
    } else {
        QCOMPARE(proxy.requests.size(), 0);
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests.first().requestLine,
                 QByteArray("GET /version/dev/Quillmere.ver HTTP/1.1"));
    }
    // The dialog still shows its own values and the record still holds the stored ones.
    QVERIFY(w.chkUpdateCheckBeta->isChecked());
    QCOMPARE(s.Pref_UpdateCheckBeta, false);
}

// Defaults show no title but offer one; every control carries a tooltip and lands in the
// record on OK.
void tst_WinPrefs::answerKeyPage() {
    Settings s = sampleSettings();
    WinPrefs w(s, {});
    QVERIFY(!w.chkAnswersTitle->isChecked());
    QCOMPARE(w.txtAnswersTitle->text(), QStringLiteral("Answers"));
    // The title field stays disabled while its box is unticked.
    QVERIFY(!w.txtAnswersTitle->isEnabled());
    QVERIFY(!w.chkProblemNumbers->isChecked());
    QCOMPARE(w.pAnswerOrder->currentIndex(), 0);
    QVERIFY(!w.chkShowSheetCode->isChecked());
    QVERIFY(w.txtSheetCode->text().isEmpty());
    for (QWidget* c :
         {static_cast<QWidget*>(w.chkAnswersTitle), static_cast<QWidget*>(w.txtAnswersTitle),
          static_cast<QWidget*>(w.chkProblemNumbers), static_cast<QWidget*>(w.pAnswerOrder),
          static_cast<QWidget*>(w.chkShowSheetCode), static_cast<QWidget*>(w.txtSheetCode)})
        QVERIFY2(!c->toolTip().isEmpty(), qPrintable(c->objectName()));

    // Ticking the box takes the offered title; OK at defaults changes nothing.
    w.chkAnswersTitle->setChecked(true);
    QVERIFY(w.txtAnswersTitle->isEnabled());
    // Unticked again, so OK sees the defaults once more.
    w.chkAnswersTitle->setChecked(false);
    const Settings before = s;
    w.btnOK->click();
    QVERIFY(differences(s, before).isEmpty());

    // A second dialog on the same record ticks the title and picks order 1. The record then holds
    // the offered title "Answers" and Pref_AnswersAtEnd, and a third dialog shows both.
    WinPrefs again(s, {});
    again.chkAnswersTitle->setChecked(true);
    again.pAnswerOrder->setCurrentIndex(1);
    again.btnOK->click();
    QCOMPARE(s.Pref_AnswersTitle, QStringLiteral("Answers"));
    QVERIFY(s.Pref_AnswersAtEnd);
    WinPrefs shown(s, {});
    QVERIFY(shown.chkAnswersTitle->isChecked());
    QCOMPARE(shown.pAnswerOrder->currentIndex(), 1);
}

// A typed code is kept in its standard form; a mistyped one keeps the dialog open on its page
// and changes nothing; an empty field goes back to a fresh code for every run.
void tst_WinPrefs::sheetCodeField() {
    Settings s = sampleSettings();
    {
        WinPrefs w(s, {});
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // "hat-47k" is stored as "HAT47K", in upper case without the hyphen.
        w.txtSheetCode->setText(QStringLiteral("hat-47k"));
        w.btnOK->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(s.TypedSheetCode, QStringLiteral("HAT47K"));
    }
    {
        int writes = 0;
        WinPrefs w(s, [&writes] { ++writes; });
        // The stored code is shown again in a new dialog.
        QCOMPARE(w.txtSheetCode->text(), QStringLiteral("HAT47K"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // OK refuses this code. The dialog stays open, nothing is written, page 2 is shown with
        // the error label filled in, and the record keeps the earlier code.
        w.txtSheetCode->setText(QStringLiteral("HAT470"));
        w.btnOK->click();
        QVERIFY(w.isVisible());
        QCOMPARE(writes, 0);
        QCOMPARE(shownPage(w), 2);
        QVERIFY(!w.labSheetCodeError->text().isEmpty());
        QCOMPARE(s.TypedSheetCode, QStringLiteral("HAT47K"));
        // An empty field is accepted. It leads to one write and clears TypedSheetCode.
        w.txtSheetCode->clear();
        w.btnOK->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(writes, 1);
        QVERIFY(s.TypedSheetCode.isEmpty());
    }
}

QTEST_MAIN(tst_WinPrefs)
#include "tst_WinPrefs.moc"
