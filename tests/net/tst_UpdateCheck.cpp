// The update check on the wire: a local server as the update host and another as the proxy.
#include "support/FakeHttpServer.h"
#include "support/RecordingPresenter.h"
#include "core/Settings.h"
#include "net/UpdateCheck.h"
#include "net/UpdateCheckSocket.h"
#include "core/VersionInfo.h"

#include <QNetworkProxyFactory>
#include <QtTest>

namespace {
const char* kPassword = "Pw-7:secret";  // never printed: compared with QVERIFY2 only

// Waits until the latest check has handled its answer (or its failure).
bool waitForCheck(int timeoutMs = 10000) {
    UpdateCheckSocket* socket = AboutModule::LatestUpdateCheckSocket();
    if (!socket) return false;
    QPointer<UpdateCheckSocket> guard(socket);
    QElapsedTimer t;
    t.start();
    while (guard && !guard->isDone() && t.elapsed() < timeoutMs) QTest::qWait(10);
    return guard && guard->isDone();
}
}  // namespace

class tst_UpdateCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void directRequest();
    void proxyOffIgnoresFilledFieldsAndEnvironment();
    void throughProxy_data();
    void throughProxy();
    void proxyRefusesCredentials();
    void replies_data();
    void replies();
    void unreachableServerTimesOut();
    void newCheckReplacesPrevious();

private:
    FakeHttpServer* mServer = nullptr;
    FakeHttpServer* mProxy = nullptr;
    RecordingPresenter* mPresenter = nullptr;
    QList<QUrl> mOpened;

    Settings settings() const {
        Settings s = Settings::Defaults();
        s.fillGlyphTables();
        s.Pref_ProxyIP = mProxy->host();
        s.Pref_ProxyPort = mProxy->port();
        s.Pref_ProxyUsername = QStringLiteral("ada");
        s.Pref_ProxyPassword = QString::fromLatin1(kPassword);
        return s;
    }
    void pointAt(const QString& host, int port, int timeoutMs = 5000) {
        AboutModule::UpdateEndpoint e = AboutModule::DefaultUpdateEndpoint();
        e.host = host;
        e.port = port;
        e.timeoutMs = timeoutMs;
        e.website = QStringLiteral("https://www.quillmere.example/");
        AboutModule::SetUpdateEndpoint(e);
    }
};

void tst_UpdateCheck::init() {
    mServer = new FakeHttpServer(this);
    mProxy = new FakeHttpServer(this);
    QVERIFY(mServer->listen());
    QVERIFY(mProxy->listen());
    mServer->setResponse(200, AboutModule::ShortVersionString().toLatin1() + "\r\n");
    mProxy->setResponse(200, AboutModule::ShortVersionString().toLatin1() + "\r\n");
    pointAt(mServer->host(), mServer->port());
    mPresenter = new RecordingPresenter;
    mOpened.clear();
    SystemServices::setOpenUrlHook([this](const QUrl& u) { mOpened << u; });
}

void tst_UpdateCheck::cleanup() {
    SystemServices::setOpenUrlHook({});
    delete mPresenter;
    mPresenter = nullptr;
    delete mServer;
    delete mProxy;
    AboutModule::ResetUpdateEndpoint();
    qunsetenv("http_proxy");
    QNetworkProxyFactory::setUseSystemConfiguration(false);
}

void tst_UpdateCheck::directRequest() {
    AboutModule::CheckUpdate(settings(), false);
    QVERIFY(waitForCheck());
    QCOMPARE(mServer->requests.size(), 1);
    const auto& r = mServer->requests.first();
    QCOMPARE(r.requestLine, QByteArray("GET /version/Quillmere.ver HTTP/1.1"));
    QCOMPARE(r.value("Host"), "127.0.0.1:" + QByteArray::number(mServer->port()));
    QVERIFY(r.values("Proxy-Authorization").isEmpty());
    QCOMPARE(mProxy->requests.size(), 0);
    QCOMPARE(mPresenter->shown.size(), 1);
    QCOMPARE(mPresenter->shown.first().text, QStringLiteral("Your version is up to date."));
}

// "Use HTTP Proxy" off means no proxy at all: neither the filled-in one nor one the
// environment names. The update host is a name only the proxy could reach.
void tst_UpdateCheck::proxyOffIgnoresFilledFieldsAndEnvironment() {
    qputenv("http_proxy", "http://127.0.0.1:" + QByteArray::number(mProxy->port()));
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    pointAt(QStringLiteral("updates.quillmere.invalid"), 80, 3000);
    Settings s = settings();
    s.Pref_UseProxy = false;
    s.Pref_UseProxyAuthentication = true;
    AboutModule::CheckUpdate(s, false);
    QVERIFY(waitForCheck());
    QCOMPARE(mProxy->requests.size(), 0);
    QCOMPARE(mPresenter->shown.size(), 0);
}

void tst_UpdateCheck::throughProxy_data() {
    QTest::addColumn<bool>("auth");
    QTest::addColumn<bool>("beta");
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("proxy") << false << false
                           << QByteArray("http://updates.quillmere.invalid/version/Quillmere.ver");
    QTest::newRow("proxy with authentication")
        << true << false << QByteArray("http://updates.quillmere.invalid/version/Quillmere.ver");
    QTest::newRow("proxy, development channel")
        << true << true << QByteArray("http://updates.quillmere.invalid/version/dev/Quillmere.ver");
}

void tst_UpdateCheck::throughProxy() {
    QFETCH(bool, auth);
    QFETCH(bool, beta);
    QFETCH(QByteArray, target);
    pointAt(QStringLiteral("updates.quillmere.invalid"), 80);
    Settings s = settings();
    s.Pref_UseProxy = true;
    s.Pref_UseProxyAuthentication = auth;
    s.Pref_UpdateCheckBeta = beta;
    AboutModule::CheckUpdate(s, false);
    QVERIFY(waitForCheck());
    QCOMPARE(mServer->requests.size(), 0);
    QCOMPARE(mProxy->requests.size(), 1);
    const auto& r = mProxy->requests.first();
    QCOMPARE(r.requestLine, "GET " + target + " HTTP/1.1");
    QCOMPARE(r.value("Host"), QByteArray("updates.quillmere.invalid"));
    const QList<QByteArray> authHeaders = r.values("Proxy-Authorization");
    if (auth) {
        QCOMPARE(authHeaders.size(), 1);
        const QByteArray expected = "Basic " + (QByteArray("ada:") + kPassword).toBase64();
        QVERIFY2(authHeaders.first() == expected, "Proxy-Authorization value differs");
    } else {
        QCOMPARE(authHeaders.size(), 0);
    }
    // The answer from the proxy is handled like any other.
    QCOMPARE(mPresenter->shown.size(), 1);
}

// A proxy that wants other credentials: Qt has none to offer, nothing is shown, and it does not
// come back with a second header of its own.
void tst_UpdateCheck::proxyRefusesCredentials() {
    mProxy->setResponse(407, "denied");
    pointAt(QStringLiteral("updates.quillmere.invalid"), 80);
    Settings s = settings();
    s.Pref_UseProxy = true;
    s.Pref_UseProxyAuthentication = true;
    AboutModule::CheckUpdate(s, false);
    QVERIFY(waitForCheck());
    QCOMPARE(mPresenter->shown.size(), 0);
    QCOMPARE(mProxy->requests.size(), 1);
    for (const auto& r : mProxy->requests) QCOMPARE(r.values("Proxy-Authorization").size(), 1);
}

void tst_UpdateCheck::replies_data() {
    QTest::addColumn<int>("status");  // 0: nothing listens
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<QString>("shown");     // empty: nothing shown
    QTest::addColumn<QString>("fragment");  // opened by "Visit Website"; empty: not offered

    const QString upToDate = QStringLiteral("Your version is up to date.");
    const QString newerHere = QStringLiteral("Your version is newer than the online version.");
    const QString newerOnline = QStringLiteral("A new version is available online.");
    struct Row {
        const char* name;
        int status;
        QByteArray body;
        QString shownInteractive, shownQuiet, fragment;
    };
    const QList<Row> rows{
        {"up to date", 200, "1.4.0.3.1.46\n", upToDate, QString(), QString()},
        {"newer online", 200, "1.4.0.3.1.47", newerOnline, newerOnline,
         QStringLiteral("Quillmere")},
        {"beta online", 200, "1.5.0.2.1.60", newerOnline, newerOnline,
         QStringLiteral("development")},
        {"older online", 200, "1.3.9.3.1.99", newerHere, QString(), QString()},
        {"five parts", 200, "1.4.0.3.46", QString(), QString(), QString()},
        {"seven parts", 200, "1.4.0.3.1.46.", QString(), QString(), QString()},
        {"404", 404, "1.4.0.3.1.47", QString(), QString(), QString()},
        {"connection refused", 0, QByteArray(), QString(), QString(), QString()},
    };
    for (const Row& row : rows) {
        QTest::addRow("%s, interactive", row.name)
            << row.status << row.body << false << row.shownInteractive
            << (row.shownInteractive.isEmpty() ? QString() : row.fragment);
        QTest::addRow("%s, quiet", row.name)
            << row.status << row.body << true << row.shownQuiet
            << (row.shownQuiet.isEmpty() ? QString() : row.fragment);
    }
}

void tst_UpdateCheck::replies() {
    if (AboutModule::ShortVersionString() != QStringLiteral("1.4.0.3.1.46"))
        QSKIP("the rows are written for version 1.4.0 build 46");
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, quiet);
    QFETCH(QString, shown);
    QFETCH(QString, fragment);
    if (status == 0)
        pointAt(mServer->host(), FakeHttpServer::closedPort());
    else
        mServer->setResponse(status, body);
    mPresenter->answers = {1};  // "Visit Website" wherever it is offered

    AboutModule::CheckUpdate(settings(), quiet);
    QVERIFY(waitForCheck());
    if (shown.isEmpty()) {
        QCOMPARE(mPresenter->shown.size(), 0);
    } else {
        QCOMPARE(mPresenter->shown.size(), 1);
        QCOMPARE(mPresenter->shown.first().text, shown);
        QCOMPARE(mPresenter->shown.first().title, QStringLiteral("Quillmere"));
    }
    if (fragment.isEmpty()) {
        QCOMPARE(mOpened.size(), 0);
    } else {
        QCOMPARE(mOpened.size(), 1);
        QCOMPARE(mOpened.first().fragment(), fragment);
        QCOMPARE(mOpened.first().adjusted(QUrl::RemoveFragment),
                 QUrl(QStringLiteral("https://www.quillmere.example/")));
    }
}

// A server that accepts but never answers must not leave the check hanging.
void tst_UpdateCheck::unreachableServerTimesOut() {
    mServer->setAnswering(false);
    pointAt(mServer->host(), mServer->port(), 300);
    QElapsedTimer t;
    t.start();
    AboutModule::CheckUpdate(settings(), false);
    QVERIFY(waitForCheck(5000));
    QVERIFY(t.elapsed() < 4000);
    QCOMPARE(mServer->requests.size(), 1);
    QCOMPARE(mPresenter->shown.size(), 0);
}

// Only the latest check reports; the one it replaced is cancelled and released.
void tst_UpdateCheck::newCheckReplacesPrevious() {
    FakeHttpServer silent;
    QVERIFY(silent.listen());
    silent.setAnswering(false);
    pointAt(silent.host(), silent.port(), 5000);
    AboutModule::CheckUpdate(settings(), false);
    QPointer<UpdateCheckSocket> first = AboutModule::LatestUpdateCheckSocket();
    QTRY_COMPARE(silent.requests.size(), 1);

    pointAt(mServer->host(), mServer->port());
    AboutModule::CheckUpdate(settings(), false);
    QVERIFY(AboutModule::LatestUpdateCheckSocket() != first.data());
    QVERIFY(waitForCheck());
    QTRY_VERIFY(first.isNull());
    QCOMPARE(mPresenter->shown.size(), 1);
    QTest::qWait(100);
    QCOMPARE(mPresenter->shown.size(), 1);
}

QTEST_GUILESS_MAIN(tst_UpdateCheck)
#include "tst_UpdateCheck.moc"
