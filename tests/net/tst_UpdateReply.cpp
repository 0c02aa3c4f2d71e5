// Deciding what a version-file reply means, and what a check asks for, without any network.
#include "support/FakeHttpServer.h"
#include "core/Settings.h"
#include "net/UpdateCheck.h"
#include "net/UpdateChecker.h"

#include <QtTest>

using AboutModule::VersionList;
using Kind = UpdateOutcome::Kind;

// Site the Visit Website link is built on. evaluate() expects visitUrl to be exactly this URL with
// a fragment added, so the fragment is the only part the evaluation chooses.
static const QString kSite = QStringLiteral("https://www.quillmere.example/");
// The running version that replies are weighed against, in six parts as a reply gives them. The
// expected texts show it as "1.4.0 (Build 46)": the fourth part, 3, is the stage shown with no
// suffix, the fifth is the number within the stage and the sixth is the build.
static const VersionList kCurrent{1, 4, 0, 3, 1, 46};

// Data-driven tests of ParseVersionReply, EvaluateUpdateReply and PlanUpdateRequest, plus one run
// of UpdateChecker against a closed local port. Only that last test opens a socket.
class tst_UpdateReply : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void evaluate_data();
    void evaluate();
    void plan_data();
    void plan();
    void startupCheckFollowsOption();
};

// A body is accepted only when, after trimming whitespace, it splits on dots into exactly six
// parts. Each part contributes its leading digits or 0, as the rows show: "3b" gives 3, "46z"
// gives 46 and "x" gives 0.
void tst_UpdateReply::parse_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<VersionList>("version");
    QTest::newRow("plain") << QByteArray("1.4.0.3.1.46") << true << VersionList{1, 4, 0, 3, 1, 46};
    // Leading spaces, a tab and trailing CR and LF are stripped before splitting, so the same six
    // numbers come out as in the plain row.
    QTest::newRow("crlf and spaces around")
        << QByteArray(" \t1.4.0.3.1.46\r\n\n") << true << VersionList{1, 4, 0, 3, 1, 46};
    QTest::newRow("parts not numbers count 0")
        << QByteArray("1.x.0.3b.1.46z") << true << VersionList{1, 0, 0, 3, 1, 46};
    // Five dots make six empty parts, which is a valid version of all zeros rather than a
    // rejection.
    QTest::newRow("empty parts") << QByteArray(".....") << true << VersionList{0, 0, 0, 0, 0, 0};
    QTest::newRow("five parts") << QByteArray("1.4.0.3.46") << false << VersionList{};
    // The trailing dot adds a seventh, empty part, so one extra separator is enough to reject the
    // whole reply.
    QTest::newRow("seven parts, trailing dot")
        << QByteArray("1.4.0.3.1.46.") << false << VersionList{};
    // Neither the empty body nor the HTML page has six dot-separated parts, so both are rejected.
    QTest::newRow("empty body") << QByteArray() << false << VersionList{};
    QTest::newRow("html page") << QByteArray("<html>Not here</html>") << false << VersionList{};
}

// The expected version is compared only for valid rows, because rejected rows carry an empty list
// and the optional has no value to dereference.
void tst_UpdateReply::parse() {
    QFETCH(QByteArray, body);
    QFETCH(bool, valid);
    QFETCH(VersionList, version);
    const auto v = AboutModule::ParseVersionReply(body);
    QCOMPARE(v.has_value(), valid);
    if (valid) QCOMPARE(*v, version);
}

// Each row gives an HTTP status and a body, then the expected outcome kind, whether the message
// shows in an interactive check and in a quiet one, and the message's text, its informative text
// and the link fragment. An empty fragment means no Visit Website button.
void tst_UpdateReply::evaluate_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("shownInteractive");
    QTest::addColumn<bool>("shownQuiet");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<QString>("fragment");

    const QString upToDate = QStringLiteral("Your version is up to date.");
    const QString newerHere = QStringLiteral("Your version is newer than the online version.");
    const QString newerOnline = QStringLiteral("A new version is available online.");
    // Same version as kCurrent: the interactive check reports it, the quiet one stays silent, and
    // no link is offered.
    QTest::newRow("up to date") << 200 << QByteArray("1.4.0.3.1.46\n") << int(Kind::UpToDate)
                                << true << false << upToDate
                                << QStringLiteral("Version: 1.4.0 (Build 46)") << QString();
    // Only the build differs, 47 against 46, and that alone makes the online version newer. The
    // link's fragment is "Quillmere".
    QTest::newRow("newer build online")
        << 200 << QByteArray("1.4.0.3.1.47") << int(Kind::NewerOnline) << true << true
        << newerOnline
        << QStringLiteral("Your version: 1.4.0 (Build 46)\nNew version: 1.4.0 (Build 47)")
        << QStringLiteral("Quillmere");
    // Stage 2 with number 1 renders as "1.5.0b1". Because its minor version is higher it is newer
    // despite the lower stage, and a non-release stage links to the "development" fragment.
    QTest::newRow("beta online")
        << 200 << QByteArray("1.5.0.2.1.60") << int(Kind::NewerOnline) << true << true
        << newerOnline
        << QStringLiteral("Your version: 1.4.0 (Build 46)\nNew version: 1.5.0b1 (Build 60)")
        << QStringLiteral("development");
    // Stage 0 renders as " Dev3" after the three-part version. Major version 2 outranks everything
    // else, so it is newer online and even a quiet check shows it.
    QTest::newRow("development build online")
        << 200 << QByteArray("2.1.0.0.3.7") << int(Kind::NewerOnline) << true << true << newerOnline
        << QStringLiteral("Your version: 1.4.0 (Build 46)\nNew version: 2.1.0 Dev3 (Build 7)")
        << QStringLiteral("development");
    // 1.3.9 loses to 1.4.0 on the third part before builds are looked at, so build 99 doesn't
    // matter. The next row loses the same way on stage, 2 against 3, even though its stage number
    // and build are both higher. NewerHere shows only in an interactive check.
    QTest::newRow("older online")
        << 200 << QByteArray("1.3.9.3.1.99") << int(Kind::NewerHere) << true << false << newerHere
        << QStringLiteral("Your version: 1.4.0 (Build 46)\nOnline version: 1.3.9 (Build 99)")
        << QString();
    // The stage weighs more than the number within it and the build.
    QTest::newRow("beta with higher build is older")
        << 200 << QByteArray("1.4.0.2.2.99") << int(Kind::NewerHere) << true << false << newerHere
        << QStringLiteral("Your version: 1.4.0 (Build 46)\nOnline version: 1.4.0b2 (Build 99)")
        << QString();
    // Every part parses as 0, giving 0.0.0 at stage 0. That renders as "Dev0" and counts as older
    // than the running version rather than being rejected.
    QTest::newRow("not numbers count 0")
        << 200 << QByteArray("a.b.c.d.e.f") << int(Kind::NewerHere) << true << false << newerHere
        << QStringLiteral("Your version: 1.4.0 (Build 46)\nOnline version: 0.0.0 Dev0 (Build 0)")
        << QString();
    // A wrong part count gives Ignored even with status 200, and Ignored is never shown, quiet or
    // not.
    QTest::newRow("five parts") << 200 << QByteArray("1.4.0.3.46") << int(Kind::Ignored) << false
                                << false << QString() << QString() << QString();
    QTest::newRow("seven parts") << 200 << QByteArray("1.4.0.3.1.46.") << int(Kind::Ignored)
                                 << false << false << QString() << QString() << QString();
    // The status decides before the body does: a valid, newer version is ignored unless the status
    // is 200.
    QTest::newRow("404 with a version body")
        << 404 << QByteArray("1.4.0.3.1.47") << int(Kind::Ignored) << false << false << QString()
        << QString() << QString();
    QTest::newRow("redirect") << 301 << QByteArray("1.4.0.3.1.47") << int(Kind::Ignored) << false
                              << false << QString() << QString() << QString();
    // With status 0 and no body, as after a failed connection, the outcome is also ignored and
    // stays silent.
    QTest::newRow("no connection") << 0 << QByteArray() << int(Kind::Ignored) << false << false
                                   << QString() << QString() << QString();
}

// Runs each row as both an interactive and a quiet check. Only whether the outcome is shown may
// depend on quiet; the kind and the message may not.
void tst_UpdateReply::evaluate() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, kind);
    QFETCH(bool, shownInteractive);
    QFETCH(bool, shownQuiet);
    QFETCH(QString, text);
    QFETCH(QString, explanation);
    QFETCH(QString, fragment);

    for (bool quiet : {false, true}) {
        const UpdateOutcome o =
            AboutModule::EvaluateUpdateReply(status, body, kCurrent, quiet, kSite);
        QCOMPARE(int(o.kind), kind);
        QCOMPARE(o.show, quiet ? shownQuiet : shownInteractive);
        // Ignored outcomes are checked only for their kind and show flag; their message is not
        // examined.
        if (o.kind == Kind::Ignored) continue;
        QCOMPARE(o.message.title, QStringLiteral("Quillmere"));
        QCOMPARE(o.message.icon, UserMessage::Icon::Information);
        QCOMPARE(o.message.text, text);
        QCOMPARE(o.message.informativeText, explanation);
        // Both the default and the escape button are index 0, which is OK in either button list.
        QCOMPARE(o.message.defaultButton, 0);
        QCOMPARE(o.message.escapeButton, 0);
        // An empty fragment column means the outcome offers no link: a single OK button and an
        // empty visitUrl.
        if (fragment.isEmpty()) {
            QCOMPARE(o.message.buttons, QStringList{QStringLiteral("OK")});
            QVERIFY(o.visitUrl.isEmpty());
        } else {
            QCOMPARE(o.message.buttons,
                     (QStringList{QStringLiteral("OK"), QStringLiteral("Visit Website")}));
            // The link must be kSite plus the expected fragment and nothing more, so removing the
            // fragment gives kSite back.
            QCOMPARE(o.visitUrl.fragment(), fragment);
            QCOMPARE(o.visitUrl.adjusted(QUrl::RemoveFragment), QUrl(kSite));
        }
    }
}

// Each row sets the proxy and channel options and gives the expected request path, proxy host and
// Proxy-Authorization value.
void tst_UpdateReply::plan_data() {
    QTest::addColumn<bool>("useProxy");
    QTest::addColumn<bool>("useAuth");
    QTest::addColumn<bool>("beta");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("proxyAddress");
    QTest::addColumn<QByteArray>("authorization");
    // Basic credentials for "ada" and "pw:x" (a colon inside the password stays).
    const QByteArray basic = "Basic " + QByteArray("ada:pw:x").toBase64();
    // With the proxy off and every proxy field filled in, the address stays empty, the port is 0
    // and no credentials are sent, so the fields are ignored.
    QTest::newRow("proxy off, fields filled")
        << false << true << false << "/version/Quillmere.ver" << QString() << QByteArray();
    QTest::newRow("proxy on") << true << false << false << "/version/Quillmere.ver"
                              << "proxy.local" << QByteArray();
    // Credentials are sent only when both the proxy and its authentication are on. With
    // authentication on alone, as in the first row, nothing is sent.
    QTest::newRow("proxy with authentication") << true << true << false << "/version/Quillmere.ver"
                                               << "proxy.local" << basic;
    // The beta option moves the path into the dev folder; the host and port stay the same.
    QTest::newRow("development channel")
        << false << false << true << "/version/dev/Quillmere.ver" << QString() << QByteArray();
}

void tst_UpdateReply::plan() {
    QFETCH(bool, useProxy);
    QFETCH(bool, useAuth);
    QFETCH(bool, beta);
    QFETCH(QString, path);
    QFETCH(QString, proxyAddress);
    QFETCH(QByteArray, authorization);
    // Starts from the defaults so each row differs only in the three options it sets. The proxy
    // fields are filled in every row, which shows that the rows with the proxy off ignore them.
    Settings s = Settings::Defaults();
    s.Pref_UseProxy = useProxy;
    s.Pref_UseProxyAuthentication = useAuth;
    s.Pref_UpdateCheckBeta = beta;
    s.Pref_ProxyIP = QStringLiteral("proxy.local");
    s.Pref_ProxyPort = 3128;
    s.Pref_ProxyUsername = QStringLiteral("ada");
    s.Pref_ProxyPassword = QStringLiteral("pw:x");
    // Host and port come from the endpoint, not from the settings. The plan's URL is plain http:
    // the host, a colon, the endpoint's port and then the path.
    AboutModule::UpdateEndpoint e;
    e.host = QStringLiteral("updates.quillmere.example");
    e.port = 8081;
    const auto plan = AboutModule::PlanUpdateRequest(s, e);
    QCOMPARE(plan.url.toString(), QStringLiteral("http://updates.quillmere.example:8081") + path);
    QCOMPARE(plan.proxyAddress, proxyAddress);
    // The port is 0 whenever the proxy is off, even though Pref_ProxyPort holds 3128.
    QCOMPARE(plan.proxyPort, useProxy ? 3128 : 0);
    // Compared without printing: the value carries the password.
    QVERIFY2(plan.proxyAuthorization == authorization, "Proxy-Authorization value differs");
}

// Checks that a start-up check runs only when Pref_UpdateCheck is on and that its outcome is
// quiet. The endpoint points at a closed local port, so the attempt is refused without any
// network.
void tst_UpdateReply::startupCheckFollowsOption() {
    Settings s = Settings::Defaults();
    AboutModule::UpdateEndpoint e = AboutModule::DefaultUpdateEndpoint();
    e.host = QStringLiteral("127.0.0.1");
    e.port = FakeHttpServer::closedPort();
    // Each finished signal is appended to a list so the test can count how many outcomes one check
    // reports.
    UpdateChecker checker(e);
    QList<UpdateOutcome> reported;
    connect(&checker, &UpdateChecker::finished, this,
            [&reported](const UpdateOutcome& o) { reported << o; });
    // With the defaults the option is off: checkAtStartup returns false and no socket is created.
    QVERIFY(!checker.checkAtStartup(s));
    QVERIFY(!checker.current());
    s.Pref_UpdateCheck = true;
    QVERIFY(checker.checkAtStartup(s));
    // A QPointer becomes null rather than dangling if the socket is deleted while the test waits
    // on it.
    QPointer<UpdateCheckSocket> socket = checker.current();
    QVERIFY(socket);
    // QTRY_VERIFY runs the event loop, up to its default timeout, until the refused connection has
    // been handled.
    QTRY_VERIFY(socket->isDone());  // refused, and quietly so
    // A check reports exactly one outcome, and because a start-up check is quiet, the failed
    // connection is not shown.
    QCOMPARE(reported.size(), 1);
    QVERIFY(!reported.first().show);
}

// Runs with a core application and no GUI; QTRY_VERIFY spins this application's event loop.
QTEST_GUILESS_MAIN(tst_UpdateReply)
#include "tst_UpdateReply.moc"
