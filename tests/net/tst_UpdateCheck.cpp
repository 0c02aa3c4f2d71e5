// The update check on the wire: a local server as the update host and another as the proxy.
#include "support/FakeHttpServer.h"
#include "core/Settings.h"
#include "net/UpdateCheck.h"
#include "net/UpdateChecker.h"
#include "core/VersionInfo.h"

#include <QDirIterator>
#include <QNetworkProxyFactory>
#include <QRandomGenerator>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {
const char* kPassword = "Pw-7:secret";  // never printed: compared with QVERIFY2 only

// Everything the process logs while a check runs, to look for the password in.
QStringList* gLog = nullptr;
QtMessageHandler gPreviousHandler = nullptr;
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (gLog) gLog->append(text);
    if (gPreviousHandler) gPreviousHandler(type, context, text);
}

// The process's resident memory, or -1 where it cannot be read.
qint64 residentBytes() {
#ifdef Q_OS_LINUX
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    return statm.readLine().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
#else
    return -1;
#endif
}

// Whether any file under folder holds one of the needles.
bool anyFileHolds(const QString& folder, const QList<QByteArray>& needles) {
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray content = f.read(1 << 20);
        for (const QByteArray& needle : needles)
            if (content.contains(needle)) return true;
    }
    return false;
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
    void hostileServer_data();
    void hostileServer();

private:
    FakeHttpServer* mServer = nullptr;
    FakeHttpServer* mProxy = nullptr;
    UpdateChecker* mChecker = nullptr;
    QList<UpdateOutcome> mReported;  // every outcome the checker signalled
    // The outcomes meant to be seen.
    QList<UpdateOutcome> shown() const {
        QList<UpdateOutcome> out;
        for (const UpdateOutcome& o : mReported)
            if (o.show) out << o;
        return out;
    }

    // Waits until the latest check has reported its answer (or its failure).
    bool waitForCheck(int timeoutMs = 10000) {
        QPointer<UpdateCheckSocket> socket = mChecker->current();
        if (!socket) return false;
        QElapsedTimer t;
        t.start();
        while (socket && !socket->isDone() && t.elapsed() < timeoutMs) QTest::qWait(10);
        return socket && socket->isDone();
    }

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
        mChecker->setEndpoint(e);
    }
};

void tst_UpdateCheck::init() {
    mServer = new FakeHttpServer(this);
    mProxy = new FakeHttpServer(this);
    QVERIFY(mServer->listen());
    QVERIFY(mProxy->listen());
    mServer->setResponse(200, AboutModule::ShortVersionString().toLatin1() + "\r\n");
    mProxy->setResponse(200, AboutModule::ShortVersionString().toLatin1() + "\r\n");
    mChecker = new UpdateChecker(this);
    mReported.clear();
    connect(mChecker, &UpdateChecker::finished, this,
            [this](const UpdateOutcome& o) { mReported << o; });
    pointAt(mServer->host(), mServer->port());
}

void tst_UpdateCheck::cleanup() {
    delete mChecker;
    delete mServer;
    delete mProxy;
    qunsetenv("http_proxy");
    QNetworkProxyFactory::setUseSystemConfiguration(false);
}

void tst_UpdateCheck::directRequest() {
    mChecker->check(settings(), false);
    QVERIFY(waitForCheck());
    QCOMPARE(mServer->requests.size(), 1);
    const auto& r = mServer->requests.first();
    QCOMPARE(r.requestLine, QByteArray("GET /version/Quillmere.ver HTTP/1.1"));
    QCOMPARE(r.value("Host"), "127.0.0.1:" + QByteArray::number(mServer->port()));
    QVERIFY(r.values("Proxy-Authorization").isEmpty());
    QCOMPARE(mProxy->requests.size(), 0);
    QCOMPARE(shown().size(), 1);
    QCOMPARE(shown().first().message.text, QStringLiteral("Your version is up to date."));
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
    mChecker->check(s, false);
    QVERIFY(waitForCheck());
    QCOMPARE(mProxy->requests.size(), 0);
    QCOMPARE(shown().size(), 0);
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
    mChecker->check(s, false);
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
    QCOMPARE(shown().size(), 1);
}

// A proxy that wants other credentials: Qt has none to offer, nothing is shown, and it does not
// come back with a second header of its own.
void tst_UpdateCheck::proxyRefusesCredentials() {
    mProxy->setResponse(407, "denied");
    pointAt(QStringLiteral("updates.quillmere.invalid"), 80);
    Settings s = settings();
    s.Pref_UseProxy = true;
    s.Pref_UseProxyAuthentication = true;
    mChecker->check(s, false);
    QVERIFY(waitForCheck());
    QCOMPARE(shown().size(), 0);
    QCOMPARE(mProxy->requests.size(), 1);
    for (const auto& r : mProxy->requests) QCOMPARE(r.values("Proxy-Authorization").size(), 1);
}

void tst_UpdateCheck::replies_data() {
    QTest::addColumn<int>("status");  // 0: nothing listens
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<QString>("message");   // empty: nothing shown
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
    QFETCH(QString, message);
    QFETCH(QString, fragment);
    if (status == 0)
        pointAt(mServer->host(), FakeHttpServer::closedPort());
    else
        mServer->setResponse(status, body);

    mChecker->check(settings(), quiet);
    QVERIFY(waitForCheck());
    QCOMPARE(mReported.size(), 1);  // failures are reported too, to be shown to nobody
    const QList<UpdateOutcome> seen = shown();
    if (message.isEmpty()) {
        QCOMPARE(seen.size(), 0);
    } else {
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().message.text, message);
        QCOMPARE(seen.first().message.title, QStringLiteral("Quillmere"));
    }
    // Where "Visit Website" leads, offered only with a newer version.
    if (fragment.isEmpty()) {
        QVERIFY(seen.isEmpty() || seen.first().visitUrl.isEmpty());
    } else {
        QCOMPARE(seen.first().message.buttons.value(1), QStringLiteral("Visit Website"));
        QCOMPARE(seen.first().visitUrl.fragment(), fragment);
        QCOMPARE(seen.first().visitUrl.adjusted(QUrl::RemoveFragment),
                 QUrl(QStringLiteral("https://www.quillmere.example/")));
    }
}

// A server that accepts but never answers must not leave the check hanging.
void tst_UpdateCheck::unreachableServerTimesOut() {
    mServer->setAnswering(false);
    pointAt(mServer->host(), mServer->port(), 300);
    QElapsedTimer t;
    t.start();
    mChecker->check(settings(), false);
    QVERIFY(waitForCheck(5000));
    QVERIFY(t.elapsed() < 4000);
    QCOMPARE(mServer->requests.size(), 1);
    QCOMPARE(shown().size(), 0);
}

// Only the latest check reports; the one it replaced is cancelled and released.
void tst_UpdateCheck::newCheckReplacesPrevious() {
    FakeHttpServer silent;
    QVERIFY(silent.listen());
    silent.setAnswering(false);
    pointAt(silent.host(), silent.port(), 5000);
    mChecker->check(settings(), false);
    QPointer<UpdateCheckSocket> first = mChecker->current();
    QTRY_COMPARE(silent.requests.size(), 1);

    pointAt(mServer->host(), mServer->port());
    mChecker->check(settings(), false);
    QVERIFY(mChecker->current() != first.data());
    QVERIFY(waitForCheck());
    QTRY_VERIFY(first.isNull());
    // Whatever the replaced check posted before it went is delivered now, and shows nothing.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(shown().size(), 1);
}

// A server that misbehaves, on purpose or not, is harmless: the check ends within its time
// limit, holds a bounded number of bytes, shows nothing, follows no redirect, and the event
// loop runs on meanwhile. The proxy password goes nowhere but into the request to the proxy.
namespace {
enum HostileBehaviour {
    EndlessBody,
    EndlessChunks,
    EndlessHeaders,
    EndlessHeaderLine,
    HugeLength,
    Trickle,
    Garbage,
    GarbageHeaders,
    Redirect,
    Silence
};
}  // namespace

void tst_UpdateCheck::hostileServer_data() {
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<bool>("viaProxy");
    const struct {
        const char* name;
        int behaviour;
    } rows[] = {
        {"body without end", EndlessBody},
        {"chunks without end", EndlessChunks},
        {"headers without end", EndlessHeaders},
        {"one header line without end", EndlessHeaderLine},
        {"declared length of 100 GB", HugeLength},
        {"one byte per second", Trickle},
        {"binary garbage without end", Garbage},
        {"binary garbage after the status line", GarbageHeaders},
        {"redirect to another host", Redirect},
        {"silence", Silence},
    };
    for (const auto& row : rows) {
        QTest::addRow("%s, direct", row.name) << row.behaviour << false;
        QTest::addRow("%s, through the proxy", row.name) << row.behaviour << true;
    }
}

void tst_UpdateCheck::hostileServer() {
    QFETCH(int, behaviour);
    QFETCH(bool, viaProxy);
    const qsizetype limit = HttpReplyReader::kDefaultLimit;
    const int timeoutMs = 1500;

    // Another host that would announce a new version, for the redirect to point at.
    FakeHttpServer elsewhere;
    QVERIFY(elsewhere.listen());
    elsewhere.setResponse(200, "1.9.0.3.1.99");

    FakeHttpServer* hostile = viaProxy ? mProxy : mServer;
    QRandomGenerator random(behaviour + 1);
    QByteArray noise(16384, '\0');
    for (char& c : noise) c = char(random.bounded(256));
    noise[0] = '\0';  // never the start of a status line
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    // Whether the answer only ends at the limit (others fail sooner, on what they say).
    bool reachesLimit = false;
    switch (behaviour) {
        case EndlessBody:
            reachesLimit = true;
            hostile->setEndlessResponse(ok + "Content-Type: text/plain\r\n\r\n1.9.0.3.1.99",
                                        QByteArray(16384, '9'));
            break;
        case EndlessChunks:
            reachesLimit = true;
            hostile->setEndlessResponse(ok + "Transfer-Encoding: chunked\r\n\r\n",
                                        "4000\r\n" + QByteArray(0x4000, '9') + "\r\n");
            break;
        case EndlessHeaders:
            reachesLimit = true;
            hostile->setEndlessResponse(ok, QByteArray("X-Filler: 1.9.0.3.1.99\r\n").repeated(700));
            break;
        case EndlessHeaderLine:
            reachesLimit = true;
            hostile->setEndlessResponse(ok + "X-Filler: ", QByteArray(16384, 'a'));
            break;
        case HugeLength:
            hostile->setEndlessResponse(ok + "Content-Length: 100000000000\r\n\r\n",
                                        QByteArray(16384, '9'));
            break;
        case Trickle:
            hostile->setTrickleResponse(ok + "Content-Length: 12\r\n\r\n1.9.0.3.1.99", 1000);
            break;
        case Garbage:
            hostile->setEndlessResponse(QByteArray(), noise);
            break;
        case GarbageHeaders:
            hostile->setRawResponse(ok + noise);
            break;
        case Redirect:
            hostile->setRawResponse("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:" +
                                    QByteArray::number(elsewhere.port()) +
                                    "/version/Quillmere.ver\r\nContent-Length: 0\r\n\r\n");
            break;
        case Silence:
            hostile->setAnswering(false);
            break;
    }
    pointAt(viaProxy ? QStringLiteral("updates.quillmere.invalid") : mServer->host(),
            viaProxy ? 80 : mServer->port(), timeoutMs);
    Settings s = settings();
    s.Pref_UseProxy = viaProxy;
    s.Pref_UseProxyAuthentication = true;  // the credentials go along whenever a proxy is used

    QStringList log;
    gLog = &log;
    gPreviousHandler = qInstallMessageHandler(recordMessage);
    // The event loop must keep turning: a timer notes the longest pause between its ticks.
    QTimer tick;
    QElapsedTimer sinceTick;
    qint64 longestPause = 0;
    connect(&tick, &QTimer::timeout, this,
            [&] { longestPause = qMax(longestPause, sinceTick.restart()); });
    const qint64 residentBefore = residentBytes();
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    tick.start(20);

    QPointer<UpdateCheckSocket> socket = mChecker->check(s, false);
    const bool ended = waitForCheck(timeoutMs + 5000);
    const qint64 elapsed = clock.elapsed();
    tick.stop();
    longestPause = qMax(longestPause, sinceTick.elapsed());
    const qint64 residentAfter = residentBytes();
    qInstallMessageHandler(gPreviousHandler);
    gLog = nullptr;

    QVERIFY(ended);
    QVERIFY2(elapsed < timeoutMs + 1000, qPrintable(QString::number(elapsed)));
    QCOMPARE(mReported.size(), 1);
    QCOMPARE(int(mReported.first().kind), int(UpdateOutcome::Kind::Ignored));
    QVERIFY(!mReported.first().show);
    QVERIFY2(longestPause < 1000, qPrintable(QString::number(longestPause)));

    QVERIFY(socket);
    QVERIFY2(socket->peakBufferedBytes() <= 2 * limit,
             qPrintable(QString::number(socket->peakBufferedBytes())));
    if (reachesLimit) QVERIFY(hostile->bytesSent() > limit);  // the limit really was tested
    if (residentBefore > 0 && residentAfter > 0)
        QVERIFY2(residentAfter - residentBefore < 32 * 1024 * 1024,
                 qPrintable(QString::number(residentAfter - residentBefore)));

    QCOMPARE(hostile->requests.size(), 1);
    QCOMPARE(elsewhere.requests.size(), 0);
    if (viaProxy) {
        const QList<QByteArray> auth = hostile->requests.first().values("Proxy-Authorization");
        QCOMPARE(auth.size(), 1);
    } else {
        QCOMPARE(mProxy->requests.size(), 0);
        QVERIFY(hostile->requests.first().values("Proxy-Authorization").isEmpty());
    }
    const QByteArray credentials = (QByteArray("ada:") + kPassword).toBase64();
    const QString joined = log.join(QLatin1Char('\n'));
    QVERIFY2(
        !joined.contains(QLatin1String(kPassword)) && !joined.contains(QLatin1String(credentials)),
        "the proxy password was logged");
    // The folders the program writes to (the test's own, set up by the test run).
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        const QString path = qEnvironmentVariable(folder);
        if (!path.isEmpty())
            QVERIFY2(!anyFileHolds(path, {QByteArray(kPassword), credentials}),
                     "the proxy password was written to a file");
    }
}

QTEST_GUILESS_MAIN(tst_UpdateCheck)
#include "tst_UpdateCheck.moc"
