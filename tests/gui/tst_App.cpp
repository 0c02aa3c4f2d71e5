// The whole application in one process: start-up with a preferences file and a settings file
// named on the command line, the menu bar and its commands, a document handed over later, and
// Exit writing the preferences. The functions run in order on one application object.
#include "ui/AboutWindow.h"
#include "app/App.h"
#include "core/AppConfig.h"
#include "store/AppPrefs.h"
#include "support/FakeHttpServer.h"
#include "app/MenuBar.h"
#include "mainwindow/NumericField.h"
#include "store/Preferences.h"
#include "support/RecordingServices.h"
#include "platform/widgets/WindowServices.h"
#include "support/TempFolder.h"
#include "net/UpdateCheck.h"
#include "core/VersionInfo.h"
#include "ui/winHelp.h"
#include "mainwindow/winMain.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileOpenEvent>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <limits>

// The slots run in their declared order on the one App made in main, so each test relies on the
// state the ones before it left. Examples are the open main window, the loaded documents and the
// server's request count.
class tst_App : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startUp();
    void splashWait_data();
    void splashWait();
    void quietUpdateCheckRunsOnceTheLoopRuns();
    void menuBar_data();
    void menuBar();
    void fileCommandsWhileMainWindowIsActive();
    void editCommandsActOnTheFocusedField();
    void helpCommands();
    void checkForUpdateReports();
    void documentHandedOverLater();
    void exitWritesThePreferences();

private:
    QAction* item(const char* name) {
        return MenuBar::FindItem(app()->MenuBar1(), QLatin1String(name));
    }
    static App* app() { return App::instance(); }

    // mDir holds the preferences folder and both settings documents. mServer answers update
    // checks. mMessages records messages, beeps and opened URLs. mStartMs is how long Start took.
    QTemporaryDir mDir;
    QString mPrefsFolder;
    QString mDocument;
    FakeHttpServer mServer;
    RecordingServices mMessages;
    qint64 mStartMs = 0;
};

void tst_App::initTestCase() {
    QVERIFY(mDir.isValid());
    mPrefsFolder = mDir.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(mPrefsFolder));
    // Set before the preferences are written, so the App's reads and writes stay inside the
    // temporary folder.
    qputenv("XDG_CONFIG_HOME", mPrefsFolder.toUtf8());

    // The update server answers with the running version: nothing new.
    QVERIFY(mServer.listen());
    // Answers status 200 with the running short version, so every check finds nothing newer.
    mServer.setResponse(200, AboutModule::ShortVersionString().toUtf8());
    AboutModule::UpdateEndpoint endpoint = AboutModule::DefaultUpdateEndpoint();
    endpoint.host = mServer.host();
    endpoint.port = mServer.port();
    app()->updateChecker().setEndpoint(endpoint);

    // A previous run left operands 5 to 50 and asked for the check at start. The file also holds
    // a result range no problem can reach and the largest retry limit: start-up must still end.
    Settings stored = Settings::Defaults();
    // Operands 5 to 50 reach at most 50 × 50 = 2500, so a result of exactly 5000 can never be met.
    // The largest qint64 retry limit would not end a search on its own.
    stored.Pref_Operand1_Min = 5;
    stored.Pref_Operand1_Max = 50;
    stored.Pref_Result_Min = 5000;
    stored.Pref_Result_Max = 5000;
    stored.Pref_Max_Iterations = std::numeric_limits<qint64>::max();
    stored.Pref_UpdateCheck = true;
    stored.Pref_ExecutableFile = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    stored.Pref_Version = AboutModule::ShortVersionString();
    QVERIFY(AppPrefs::WritePrefs(stored));

    // The document's name has a space in it. It sets operand 2 to 7–70 and 3 sheets, which startUp
    // expects on top of the stored operand 1 range.
    mDocument = mDir.filePath(QStringLiteral("handed over.qwk"));
    QVERIFY(writeAll(mDocument, "Operand2_Min=7\r\nOperand2_Max=70\r\nSheets=3"));

    app()->services() = mMessages;  // the copy records into mMessages
    // startUp checks that Start took at least these 400 ms and stayed under 1400.
    app()->services().minimumSplashMs = 400;
    QElapsedTimer clock;
    clock.start();
    // The list is read like argv: the first entry is the program name, the second the document.
    app()->Start(App::DocumentArguments({QStringLiteral("quillmere"), mDocument}));
    mStartMs = clock.elapsed();
}

void tst_App::startUp() {
    // The splash time, then the main window within a second.
    QVERIFY2(mStartMs >= 400 && mStartMs < 1400, qPrintable(QString::number(mStartMs)));
    // Docks match the window to the desktop entry by this name.
    QCOMPARE(QGuiApplication::desktopFileName(), AppConfig::desktopId());
    // record is the App's live Settings. Later tests also see edits in the fields reflected in it.
    Settings& s = app()->record;
    QCOMPARE(s.DivideSymbols,
             (QStringList{QStringLiteral("\u00F7"), QStringLiteral(":"), QStringLiteral("/")}));
    QCOMPARE(s.MultiplySymbols, (QStringList{QStringLiteral("\u00D7"), QStringLiteral("\u2219"),
                                             QStringLiteral("*"), QStringLiteral("x")}));
    QCOMPARE(item("AppleAbout")->text(), QStringLiteral("&About Quillmere"));
    QVERIFY(app()->quitOnLastWindowClosed());

    winMain* w = app()->MainWindow();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->menuWidget(), app()->MenuBar1());
    // Stored preferences, then the document from the command line on top.
    QCOMPARE(w->eMin1->text(), QStringLiteral("5"));
    QCOMPARE(w->eMax1->text(), QStringLiteral("50"));
    QCOMPARE(w->eMin2->text(), QStringLiteral("7"));
    QCOMPARE(w->eMax2->text(), QStringLiteral("70"));
    QCOMPARE(w->eSheets->text(), QStringLiteral("3"));
    QCOMPARE(w->LastFile, mDocument);
    // The huge limit is neither clamped nor rewritten, and start-up still ended.
    QCOMPARE(s.Pref_Max_Iterations, std::numeric_limits<qint64>::max());  // kept as stored
    QVERIFY(mMessages.shown.isEmpty());
    // Nothing went out on the network during start-up itself.
    QVERIFY(mServer.requests.isEmpty());
}

// RemainingSplashTime(elapsed, 2000) keeps whole milliseconds. 2000 − 300 = 1700. 2000 − 300.6 =
// 1699.4, cut to 1699. 1999.5 leaves 0.5, cut to 0. At or past the minimum it is 0, never a
// wrapped unsigned value.
void tst_App::splashWait_data() {
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<int>("sleep");
    QTest::newRow("fast start") << 300.0 << 1700;
    QTest::newRow("fraction cut") << 300.6 << 1699;
    QTest::newRow("just short") << 1999.5 << 0;
    QTest::newRow("exactly the minimum") << 2000.0 << 0;
    QTest::newRow("slow start, e.g. the reset question") << 9500.0 << 0;
}

void tst_App::splashWait() {
    QFETCH(double, elapsed);
    QFETCH(int, sleep);
    QCOMPARE(App::RemainingSplashTime(elapsed, 2000), static_cast<unsigned long>(sleep));
}

// The stored Pref_UpdateCheck asks for a quiet check. startUp saw no request during Start, so the
// one request here came once the event loop ran, which the QTRY macros provide.
void tst_App::quietUpdateCheckRunsOnceTheLoopRuns() {
    QTRY_COMPARE(mServer.requests.size(), 1);
    // Once that check is done and everything posted meanwhile is delivered, a second one would
    // be running or would have asked.
    QTRY_VERIFY(app()->updateChecker().current() && app()->updateChecker().current()->isDone());
    // Anything queued while the check ran is delivered now. The count must still be 1, so the
    // check runs only once.
    QCoreApplication::sendPostedEvents();
    QVERIFY(app()->updateChecker().current()->isDone());
    QCOMPARE(mServer.requests.size(), 1);
    QVERIFY(mMessages.shown.isEmpty());  // current version, quiet mode: no message
}

void tst_App::menuBar_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("menuCaption");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");  // "-" for a separator
    QTest::addColumn<QString>("shortcut");
    struct Row {
        const char *menu, *menuCaption;
        int position;
        const char *name, *caption, *shortcut;
    };
    const Row rows[] = {
        {"FileMenu", "&File", 0, "FileLoadSettings", "&Load Settings...", "Ctrl+O"},
        {"FileMenu", "&File", 1, "FileSaveSettings", "&Save Settings...", "Ctrl+S"},
        {"FileMenu", "&File", 2, "UntitledSeparator2", "-", ""},
        {"FileMenu", "&File", 3, "FilePrint", "&Print...", "Ctrl+P"},
        {"FileMenu", "&File", 4, "FilePageSetup", "Page Set&up...", ""},
        {"FileMenu", "&File", 5, "FilePrintPreview", "Print Pre&view...", ""},
        {"FileMenu", "&File", 6, "FileExportPdf", "&Export PDF...", ""},
        {"FileMenu", "&File", 7, "FileClassList", "&Class List...", ""},
        {"FileMenu", "&File", 8, "UntitledSeparator", "-", ""},
        {"FileMenu", "&File", 9, "FilePreferences", "Pre&ferences...", "Ctrl+,"},
        {"FileMenu", "&File", 10, "UntitledSeparator3", "-", ""},
        {"FileMenu", "&File", 11, "FileQuit", "E&xit", "Ctrl+Q"},
        {"EditMenu", "&Edit", 0, "EditUndo", "&Undo", "Ctrl+Z"},
        {"EditMenu", "&Edit", 1, "UntitledMenu1", "-", ""},
        {"EditMenu", "&Edit", 2, "EditCut", "Cu&t", "Ctrl+X"},
        {"EditMenu", "&Edit", 3, "EditCopy", "&Copy", "Ctrl+C"},
        {"EditMenu", "&Edit", 4, "EditPaste", "&Paste", "Ctrl+V"},
        {"EditMenu", "&Edit", 5, "EditClear", "&Delete", ""},
        {"EditMenu", "&Edit", 6, "UntitledMenu0", "-", ""},
        {"EditMenu", "&Edit", 7, "EditSelectAll", "Select &All", "Ctrl+A"},
        {"HelpMenu", "&Help", 0, "HelpHelp", "&Help", "F1"},
        {"HelpMenu", "&Help", 1, "UntitledSeparator0", "-", ""},
        {"HelpMenu", "&Help", 2, "HelpDonate", "Donate...", ""},
        {"HelpMenu", "&Help", 3, "HelpCheckforUpdate", "&Check for Update", ""},
        {"HelpMenu", "&Help", 4, "HelpVisitWebsite", "&Visit Website", ""},
        {"HelpMenu", "&Help", 5, "UntitledSeparator1", "-", ""},
        {"HelpMenu", "&Help", 6, "AppleAbout", "&About Quillmere", ""},
    };
    // Each row is named by the item's object name, and its position is within its own menu.
    for (const Row& r : rows)
        QTest::newRow(r.name) << QString::fromUtf8(r.menu) << QString::fromUtf8(r.menuCaption)
                              << r.position << QString::fromUtf8(r.name)
                              << QString::fromUtf8(r.caption) << QString::fromUtf8(r.shortcut);
}

void tst_App::menuBar() {
    QFETCH(QString, menu);
    QFETCH(QString, menuCaption);
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    // The three top-level menus are in the order File, Edit, Help; indexOf maps the row's menu
    // name to its place.
    const QList<QAction*> menus = app()->MenuBar1()->actions();
    QCOMPARE(menus.size(), 3);
    const QStringList order{QStringLiteral("FileMenu"), QStringLiteral("EditMenu"),
                            QStringLiteral("HelpMenu")};
    QAction* m = menus.at(order.indexOf(menu));
    QCOMPARE(m->objectName(), menu);
    QCOMPARE(m->text(), menuCaption);
    const QList<QAction*> items = m->menu()->actions();
    QVERIFY(position < items.size());
    QAction* a = items.at(position);
    QCOMPARE(a->objectName(), name);
    QCOMPARE(a->isSeparator(), caption == QLatin1String("-"));
    if (!a->isSeparator()) QCOMPARE(a->text(), caption);
    // PortableText gives the same text, such as "Ctrl+O", on every platform. An item without a
    // shortcut gives an empty string.
    QCOMPARE(a->shortcut().toString(QKeySequence::PortableText), shortcut);
    QVERIFY(a->isVisible() && a->isEnabled());
    // Each menu's item count is checked once, on its first row: 12, 8 and 7, matching the table.
    if (position == 0)
        QCOMPARE(items.size(), menu == QLatin1String("FileMenu")   ? 12
                               : menu == QLatin1String("EditMenu") ? 8
                                                                   : 7);
}

// Both shortcuts go through services().fileDialog. The stub records the kind and returns an empty
// string, so nothing is loaded or saved.
void tst_App::fileCommandsWhileMainWindowIsActive() {
    winMain* w = app()->MainWindow();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QList<FileDialogRequest::Kind> asked;
    app()->services().fileDialog = [&](QWidget*, const FileDialogRequest& r) {
        asked << r.kind;
        return QString();
    };
    w->eMin1->setFocus();
    QTest::keyClick(w->eMin1, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(w->eMin1, Qt::Key_S, Qt::ControlModifier);
    // The stub captures the local list by reference, so it is removed before the function returns.
    app()->services().fileDialog = {};
    QCOMPARE(asked, (QList<FileDialogRequest::Kind>{FileDialogRequest::Kind::Open,
                                                    FileDialogRequest::Kind::Save}));
    // The field still holds the stored 5.
    QCOMPARE(w->eMin1->text(), QStringLiteral("5"));  // the shortcuts typed nothing
}

void tst_App::editCommandsActOnTheFocusedField() {
    winMain* w = app()->MainWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QClipboard* clipboard = QApplication::clipboard();
    w->eMax2->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w->eMax2);
    item("EditSelectAll")->trigger();
    QCOMPARE(w->eMax2->selectedText(), QStringLiteral("70"));
    item("EditCopy")->trigger();
    QCOMPARE(clipboard->text(), QStringLiteral("70"));
    item("EditCut")->trigger();
    QCOMPARE(w->eMax2->text(), QString());
    // The record follows the field: Cut leaves it empty and the value 0, and Undo brings back 70
    // in both.
    QCOMPARE(app()->record.Pref_Operand2_Max, 0);
    item("EditUndo")->trigger();
    QCOMPARE(w->eMax2->text(), QStringLiteral("70"));
    QCOMPARE(app()->record.Pref_Operand2_Max, 70);

    const int beepsBefore = mMessages.beeps;
    // Moves the cursor to the end without selecting, so the next paste appends.
    w->eMax2->end(false);
    clipboard->setText(QStringLiteral("x1"));
    // "x1" is refused as a whole, with one beep, rather than pasting the digit.
    item("EditPaste")->trigger();  // numeric fields refuse what could not be typed
    QCOMPARE(w->eMax2->text(), QStringLiteral("70"));
    QCOMPARE(mMessages.beeps - beepsBefore, 1);
    clipboard->setText(QStringLiteral("5"));
    item("EditPaste")->trigger();
    QCOMPARE(w->eMax2->text(), QStringLiteral("705"));
    w->eMax2->setCursorPosition(0);
    // With the cursor at 0 and nothing selected, Delete removes the character after the cursor:
    // "705" becomes "05".
    item("EditClear")->trigger();
    QCOMPARE(w->eMax2->text(), QStringLiteral("05"));
    w->eMax2->setText(QStringLiteral("70"));
    // Focus moves to cName before the commands are tried without a text field in focus.
    w->cName->setFocus();

    // Without a text field in focus the commands do nothing.
    clipboard->setText(QStringLiteral("9"));
    item("EditPaste")->trigger();
    item("EditClear")->trigger();
    QCOMPARE(w->eMax2->text(), QStringLiteral("70"));
}

// F1 opens the help window, and the menu items are then triggered with that window active. Donate
// and Visit Website open URLs through the services. About opens a window instead, so two URLs are
// recorded.
void tst_App::helpCommands() {
    mMessages.opened.clear();
    const QList<QUrl>& opened = mMessages.opened;
    winMain* w = app()->MainWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_F1);
    QVERIFY(winHelp::instance());
    QVERIFY(winHelp::instance()->isVisible());
    winHelp::instance()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(winHelp::instance()));
    // With the help window in front the application's commands still work.
    item("HelpDonate")->trigger();
    item("HelpVisitWebsite")->trigger();
    item("AppleAbout")->trigger();
    QVERIFY(AboutWindow::instance());
    QVERIFY(AboutWindow::instance()->isVisible());
    QCOMPARE(opened.size(), 2);
    // The donation link is built from AppConfig's host and account plus a fixed query.
    QCOMPARE(opened[0].toEncoded(),
             QByteArray("https://" + AppConfig::donationHost().toUtf8() +
                        "/cgi-bin/webscr?cmd=_donations&business=" +
                        AppConfig::donationAccount().toUtf8() +
                        "&lc=US&item_name=Quillmere%20Development&currency_code=USD"));
    QCOMPARE(opened[1], QUrl(AppConfig::website()));
    // Both windows close and the main window is activated again, so the later tests start from it.
    AboutWindow::instance()->close();
    winHelp::instance()->close();
    app()->MainWindow()->activateWindow();
}

// Unlike the quiet check at start, a check from the menu shows one message even though the server
// answers with the running version.
void tst_App::checkForUpdateReports() {
    const qsizetype before = mServer.requests.size();
    item("HelpCheckforUpdate")->trigger();
    QTRY_COMPARE(mServer.requests.size(), before + 1);
    QTRY_COMPARE(mMessages.shown.size(), 1);  // reported even though nothing is newer
}

// The file-open event is sent straight to the App, as one for a document opened while running
// would arrive. sendEvent delivers it at once, so the fields can be checked on the next line. LF
// line endings are used here, CRLF in the first document.
void tst_App::documentHandedOverLater() {
    const QString second = mDir.filePath(QStringLiteral("second.qwk"));
    QVERIFY(writeAll(second, "Columns=2\nOperand1_Max=60"));
    QFileOpenEvent event(second);
    QCoreApplication::sendEvent(app(), &event);
    winMain* w = app()->MainWindow();
    QCOMPARE(w->eColumns->text(), QStringLiteral("2"));
    QCOMPARE(w->eMax1->text(), QStringLiteral("60"));
    QCOMPARE(w->LastFile, second);
}

// The preferences file is removed first, so the file read at the end can only have been written on
// the way out.
void tst_App::exitWritesThePreferences() {
    winMain* w = app()->MainWindow();
    w->setGeometry(40, 50, 640, 600);
    QTRY_COMPARE(w->geometry(), QRect(40, 50, 640, 600));
    const QString prefsFile = QDir(mPrefsFolder).filePath(QStringLiteral("Quillmere_Prefs.plist"));
    QVERIFY(QFile::remove(prefsFile));
    // Ctrl+Q ends the program as Exit does; Exit itself comes only if the keys did nothing.
    bool keysQuit = true;
    // Ctrl+Q is queued to fire once RunEventLoop is running. If it does nothing, the fallback
    // triggers Exit after 3 seconds and clears keysQuit: the loop still ends, but the test fails.
    QTimer::singleShot(0, w, [w] { QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier); });
    QTimer fallback;
    fallback.setSingleShot(true);
    connect(&fallback, &QTimer::timeout, this, [&] {
        keysQuit = false;
        item("FileQuit")->trigger();
    });
    fallback.start(3000);
    const int rc = app()->RunEventLoop();
    QCOMPARE(rc, 0);
    QVERIFY(keysQuit);
    QVERIFY(!w->isVisible());

    Preferences p;
    p.Filename = QStringLiteral("Quillmere_Prefs.plist");
    QVERIFY(p.ReadFile());
    // All 37 entries are written, whatever was set during the run.
    QCOMPARE(p.Count(), 37);
    auto value = [&](const char* key) { return p.Get(QLatin1String(key), {}).toString(); };
    QCOMPARE(value("Pref_WinMain_Left"), QStringLiteral("40"));
    QCOMPARE(value("Pref_WinMain_Top"), QStringLiteral("50"));
    QCOMPARE(value("Pref_WinMain_Width"), QStringLiteral("640"));
    QCOMPARE(value("Pref_WinMain_Heigth"), QStringLiteral("600"));
    // The values mix three sources. Operand1_Min comes from the stored preferences, Operand2_Min
    // and Sheets from the first document, and Operand1_Max and Columns from the document handed
    // over later.
    QCOMPARE(value("Operand1_Min"), QStringLiteral("5"));
    QCOMPARE(value("Operand1_Max"), QStringLiteral("60"));
    QCOMPARE(value("Operand2_Min"), QStringLiteral("7"));
    QCOMPARE(value("Columns"), QStringLiteral("2"));
    QCOMPARE(value("Sheets"), QStringLiteral("3"));
}

// The App is built here, instead of by QTEST_MAIN, so the tests run on the program's own
// application object, the one App::instance() returns.
int main(int argc, char** argv) {
    App app(argc, argv);
    tst_App test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_App.moc"
