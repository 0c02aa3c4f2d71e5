// Shows the preferences dialog or one update-check result for a look on screen (screenshots).
//   quillmere_prefs_showcase format|updates|updates-proxy|up-to-date|newer-online|older-online
// The result dialogs come from a real check against a local server.
#include "support/FakeHttpServer.h"
#include "platform/widgets/MessageBoxPresenter.h"
#include "core/Settings.h"
#include "net/UpdateChecker.h"
#include "ui/UpdatePresenter.h"
#include "ui/WinPrefs.h"

#include <QApplication>
#include <QTimer>

// Opens one screen for a screenshot, chosen by the first argument, which defaults to "format".
// "format" and any name starting with "updates" open the preferences dialog on tab 0 or 1, and the
// program returns 0 only if the dialog is accepted. The three result names instead have a local
// fake server answer with a fixed version string, point an update check at it, and let
// UpdatePresenter show the outcome. The program quits once the check's socket signals done. An
// unknown name returns 2, and a server that cannot listen returns 3.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    MessageBoxPresenter::installForApplication();
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("format");

    Settings s = Settings::Defaults();
    s.fillGlyphTables();
    s.Pref_ProxyIP = QStringLiteral("proxy.example.org");
    s.Pref_ProxyPort = 3128;
    s.Pref_ProxyUsername = QStringLiteral("ada");
    s.Pref_ProxyPassword = QStringLiteral("not-a-real-one");

    // startsWith catches "updates-proxy" as well as "updates", so any other name with that prefix
    // also opens tab 1.
    if (what == QLatin1String("format") || what.startsWith(QLatin1String("updates"))) {
        s.Pref_LastPrefTab = what == QLatin1String("format") ? 0 : 1;
        if (what == QLatin1String("updates-proxy")) {
            s.Pref_UseProxy = true;
            s.Pref_UseProxyAuthentication = true;
            s.Pref_UpdateCheck = true;
        }
        WinPrefs w(s, [] {});
        w.move(60, 40);
        return w.exec() == QDialog::Accepted ? 0 : 1;
    }

    QByteArray body;
    if (what == QLatin1String("up-to-date"))
        body = AboutModule::ShortVersionString().toLatin1();
    else if (what == QLatin1String("newer-online"))
        body = "1.5.0.2.1.60";
    else if (what == QLatin1String("older-online"))
        body = "1.3.9.3.1.99";
    else
        return 2;
    FakeHttpServer server;
    if (!server.listen()) return 3;
    server.setResponse(200, body);
    AboutModule::UpdateEndpoint e = AboutModule::DefaultUpdateEndpoint();
    e.host = server.host();
    e.port = server.port();
    UpdateChecker checker(e);
    // Attached before check() is called, so the outcome of this check is presented.
    UpdatePresenter::Attach(checker, &app);
    UpdateCheckSocket* socket = checker.check(s, false);
    QObject::connect(socket, &UpdateCheckSocket::done, &app, &QCoreApplication::quit);
    return app.exec();
}
