#include "app/App.h"

#include "core/Product.h"

#include "ui/AboutWindow.h"
#include "core/AppConfig.h"
#include "store/AppPrefs.h"
#include "app/AssociateFileType.h"
#include "app/CommandLine.h"
#include "ui/InfoResources.h"
#include "app/MenuBar.h"
#include "app/Translations.h"
#include "platform/widgets/AccessibleText.h"
#include "platform/widgets/DesktopServices.h"
#include "mainwindow/NumericField.h"
#include "platform/widgets/WindowServices.h"
#include "sheet/widgets/Printing.h"
#include "sheet/widgets/PrinterSetup.h"
#include "ui/UpdatePresenter.h"
#include "core/VersionInfo.h"
#include "ui/WinSplash.h"
#include "ui/winHelp.h"
#include "mainwindow/winMain.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <optional>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

App::App(int& argc, char** argv) : QApplication(argc, argv), mServices(DesktopServices()) {
    // Docks and task bars match the window to the installed desktop entry by this name.
    setDesktopFileName(AppConfig::desktopId());
    Printing::AddPrintDialogs(mServices);
    // Before any window: an interface Qt makes for a control is kept for the control's life.
    AccessibleText::ReadPopUpsByName();
    UpdatePresenter::Attach(mUpdateChecker, mServices, this);
}

App::~App() {
    delete mMain.data();
    delete mMenuBar.data();
}

unsigned long App::RemainingSplashTime(double elapsedMs, int minimumMs) {
    if (!(elapsedMs < minimumMs)) return 0;
    return static_cast<unsigned long>(double(minimumMs) - elapsedMs);
}

int App::run(int argc, char** argv) {
    // The window's question to the print system, asked from a process of its own.
    if (PrintSystemProbe::Requested(argc, argv)) return PrintSystemProbe::Answer(argc, argv);
    // Help, version and batch runs end before any window or preference exists.
    if (const std::optional<int> status = CommandLine::RunWithoutWindow(argc, argv)) return *status;
    // High-resolution displays are always supported by Qt 6; nothing to switch on.
    App app(argc, argv);
    Translations::install(QLocale::system().uiLanguages());
    setApplicationName(Product::name());
    setApplicationVersion(AboutModule::ShortVersionString());
    setWindowIcon(InfoResources::WindowIcon());
    app.installTerminationHandler();
    app.services().printSystemProbe = PrintSystemProbe::OwnCommand();
    app.Start(DocumentArguments(app.arguments()));
    return app.RunEventLoop();
}

void App::InstallMenuBar() {
    if (mMenuBar) return;
    mMenuBar = MenuBar::Build(this);
    attachApplicationHandlers();
}

void App::attachApplicationHandlers() {
    auto on = [this](const char* item, auto handler) {
        if (QAction* a = MenuBar::FindItem(mMenuBar, QLatin1String(item)))
            connect(a, &QAction::triggered, this, handler);
    };
    on("AppleAbout", [this] { _AppleAbout_Action(); });
    on("HelpHelp", [this] { _HelpHelp_Action(); });
    on("HelpDonate", [this] { _HelpDonate_Action(); });
    on("HelpVisitWebsite", [this] { _HelpVisitWebsite_Action(); });
    on("HelpCheckforUpdate", [this] { _HelpCheckforUpdate_Action(); });
    on("FileQuit", [this] { Quit(); });
    on("EditUndo", [this] { editCommand("undo"); });
    on("EditCut", [this] { editCommand("cut"); });
    on("EditCopy", [this] { editCommand("copy"); });
    on("EditPaste", [this] { editCommand("paste"); });
    on("EditClear", [this] { editCommand("del"); });
    on("EditSelectAll", [this] { editCommand("selectAll"); });
    // The Help commands and Exit serve whichever window is in front.
    for (const char* item : {"AppleAbout", "HelpHelp", "HelpDonate", "HelpVisitWebsite",
                             "HelpCheckforUpdate", "FileQuit"})
        if (QAction* a = MenuBar::FindItem(mMenuBar, QLatin1String(item)))
            a->setShortcutContext(Qt::ApplicationShortcut);
}

void App::editCommand(const char* command) {
    auto* field = qobject_cast<QLineEdit*>(focusWidget());
    if (!field) return;
    const QByteArray c(command);
    if (c == "paste") {
        // Numeric fields take only what could have been typed.
        if (auto* numeric = qobject_cast<NumericField*>(field))
            numeric->pasteFromClipboard();
        else
            field->paste();
    } else if (c == "undo")
        field->undo();
    else if (c == "cut")
        field->cut();
    else if (c == "copy")
        field->copy();
    else if (c == "del")
        field->del();
    else if (c == "selectAll")
        field->selectAll();
}

void App::Start(const QStringList& documents) {
    InstallMenuBar();
    Event_Open();
    mOpened = true;
    // A quit asked for in a question's own loop during the open event: nothing more to show.
    if (mQuitRequested) return;
    winMain* main = MainWindow();
    main->show();
    QStringList pending = mPendingDocuments + documents;
    mPendingDocuments.clear();
    for (const QString& file : pending) {
        if (mQuitRequested) break;
        Event_OpenDocument(file);
    }
    // Start-up itself stays off the network; the optional check runs once the loop does.
    QTimer::singleShot(0, this, [this] { mUpdateChecker.checkAtStartup(record); });
}

int App::RunEventLoop() {
    // A quit asked for before the loop runs (a signal handled inside a start-up message's own
    // loop) ended only that loop; exec() would forget it and run with every window closed.
    const int rc = mQuitRequested ? 0 : exec();
    Event_Close();
    return rc;
}

void App::Event_Open() {
    QElapsedTimer clock;
    clock.start();

    WinSplash splash;
    splash.Show(false);

    AboutModule::WriteVersionFile();
    if (QAction* about = MenuBar::FindItem(mMenuBar, QStringLiteral("AppleAbout")))
        about->setText(QCoreApplication::translate("MenuBar", "&About Quillmere"));
    setQuitOnLastWindowClosed(true);

    AppPrefs::ReadPrefsHooks hooks;
    hooks.shiftHeld = [] { return bool(queryKeyboardModifiers() & Qt::ShiftModifier); };
    hooks.executablePath = QDir::toNativeSeparators(applicationFilePath());
    const StartRegistration registration = RegistrationAtStart();
    hooks.associateFileType = [registration] {
        if (registration == StartRegistration::WhenMovedOrUpdated) AssociateFileType();
    };
    hooks.confirmReset = [this] { return mServices.show(AppPrefs::ResetQuestion()) == 0; };
    const StoreOutcome read = AppPrefs::ReadPrefs(record, hooks);
    if (registration == StartRegistration::EveryStart) AssociateFileType();
    for (const UserMessage& m : read.messages) mServices.show(m);

    // After the preferences, so that reading them never depends on the tables.
    record.fillGlyphTables();

    // Nothing is handled during this wait; the splash was painted before the work began.
    const unsigned long rest =
        RemainingSplashTime(double(clock.nsecsElapsed()) / 1e6, mServices.minimumSplashMs);
    if (rest > 0) QThread::msleep(rest);
    splash.Close();
}

void App::Event_Close() {
    for (const UserMessage& m : AppPrefs::WritePrefs(record).messages) mServices.show(m);
}

winMain* App::MainWindow() {
    if (!mOpened) return nullptr;
    if (!mMain) {
        mMain = new winMain(record, mServices, mMenuBar);
        mMain->setUpdateChecker(&mUpdateChecker);
    }
    return mMain;
}

void App::Event_OpenDocument(const QString& file) {
    if (!mOpened) {
        mPendingDocuments.append(file);
        return;
    }
    winMain* main = MainWindow();
    if (!main->isVisible()) main->show();
    main->raise();
    main->activateWindow();
    main->LoadSettings(file);
}

void App::Event_AppearanceChanged() {
    if (winMain* main = MainWindow()) main->update();
}

bool App::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::FileOpen: {
            const QString file = static_cast<QFileOpenEvent*>(e)->file();
            if (!file.isEmpty()) Event_OpenDocument(file);
            return true;
        }
        case QEvent::ApplicationPaletteChange:
            Event_AppearanceChanged();
            break;
        default:
            break;
    }
    return QApplication::event(e);
}

void App::Quit() {
    mQuitRequested = true;
    closeAllWindows();
    // Ends the loop even when no window was open to close.
    if (!mMain || !mMain->isVisible()) quit();
}

bool App::_AppleAbout_Action() {
    AboutWindow::Show();
    return true;
}

bool App::_HelpHelp_Action() {
    winHelp::ShowHelp(record);
    return true;
}

QString App::DonationAddress() {
    QString product = Product::name();
    product.replace(QLatin1Char(' '), QLatin1String("%20"));
    return QStringLiteral("https://") + AppConfig::donationHost() +
           QStringLiteral("/cgi-bin/webscr") + QStringLiteral("?cmd=_donations&business=") +
           AppConfig::donationAccount() + QStringLiteral("&lc=US&item_name=") + product +
           QStringLiteral("%20Development&currency_code=USD");
}

bool App::_HelpDonate_Action() {
    mServices.open(QUrl::fromEncoded(DonationAddress().toUtf8()));
    return true;
}

bool App::_HelpVisitWebsite_Action() {
    mServices.open(QUrl(AppConfig::website()));
    return true;
}

bool App::_HelpCheckforUpdate_Action() {
    mUpdateChecker.check(record, false);
    return true;
}

QStringList App::DocumentArguments(const QStringList& arguments) {
    QStringList documents;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // There are no options; something that looks like one is skipped unless it is a file.
        if (a.isEmpty() || (a.startsWith(QLatin1Char('-')) && !QFileInfo::exists(a))) continue;
        documents.append(QFileInfo(a).absoluteFilePath());
    }
    return documents;
}

#ifdef Q_OS_UNIX
namespace {
int gSignalSocket[2] = {-1, -1};
void onTerminationSignal(int) {
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(gSignalSocket[0], &c, 1);
}
}  // namespace

// A session that ends (or a terminal's Ctrl+C) takes the same way out as Exit, so the
// preferences are written.
void App::installTerminationHandler() {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalSocket) != 0) return;
    auto* notifier = new QSocketNotifier(gSignalSocket[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char c = 0;
        [[maybe_unused]] const auto n = ::read(gSignalSocket[1], &c, 1);
        Quit();
    });
    struct sigaction sa {};
    sa.sa_handler = onTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}
#else
void App::installTerminationHandler() {}
#endif
