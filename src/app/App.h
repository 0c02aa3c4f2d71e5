#pragma once
#include "core/Settings.h"
#include "net/UpdateChecker.h"
#include "platform/widgets/WindowServices.h"

#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>

class winMain;

// The application object: holds the one settings record of the process and runs start-up and
// shutdown. Start-up, in order: the menu bar, the open event (splash, preferences, glyph
// tables, the shared random source), then the main window, then documents handed over on the
// command line; shutdown closes the windows and writes the preferences.
class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);
    ~App() override;

    static App* instance() { return qobject_cast<App*>(QCoreApplication::instance()); }
    // The whole program: construction, Start, the event loop and Event_Close.
    static int run(int argc, char** argv);

    Settings record;
    // Every update check of the program: the start-up one, the Help command and the
    // preferences dialog's "Check now"; what they find is presented by the application.
    UpdateChecker& updateChecker() { return mUpdateChecker; }
    // What the program asks of the desktop; the windows get it from here. Tests replace it
    // before Start.
    WindowServices& services() { return mServices; }

    // Builds MenuBar1 once and attaches the application's handlers (Help, Edit, Exit).
    void InstallMenuBar();
    QMenuBar* MenuBar1() const { return mMenuBar; }

    // Menu bar, open event, main window shown, then the given documents loaded into it. A quiet
    // update check follows once the event loop runs, when the preferences ask for one.
    void Start(const QStringList& documents = {});
    // Runs the event loop until the last window has closed, then Event_Close.
    int RunEventLoop();

    void Event_Open();
    void Event_Close();
    // Loads a settings file into the main window (after start-up; earlier ones wait for it).
    void Event_OpenDocument(const QString& file);
    void Event_AppearanceChanged();

    // The main window, created on first request once the open event has run; null before.
    winMain* MainWindow();

    // The Exit command: closes every window (the main window records its geometry), which ends
    // the event loop; Event_Close then writes the preferences.
    void Quit();

    bool _AppleAbout_Action();
    bool _HelpHelp_Action();
    bool _HelpDonate_Action();
    bool _HelpVisitWebsite_Action();
    bool _HelpCheckforUpdate_Action();

    // The donation page: payment host, account and product name from the configuration.
    static QString DonationAddress();

    // The settings files named among the program's arguments (after the program itself).
    static QStringList DocumentArguments(const QStringList& arguments);

    // How long start-up still sleeps when `elapsedMs` have passed: the rest of the minimum, cut
    // to whole milliseconds, or nothing once the minimum is reached.
    static unsigned long RemainingSplashTime(double elapsedMs, int minimumMs);

protected:
    bool event(QEvent* event) override;

private:
    void attachApplicationHandlers();
    void editCommand(const char* command);
    void installTerminationHandler();

    WindowServices mServices;
    UpdateChecker mUpdateChecker;
    QPointer<QMenuBar> mMenuBar;
    QPointer<winMain> mMain;
    bool mOpened = false;
    bool mQuitRequested = false;
    QStringList mPendingDocuments;
};
