// Presenting what an update check found: the message, and the web site on "Visit Website".
#include "support/FakeHttpServer.h"
#include "support/RecordingPresenter.h"
#include "core/Settings.h"
#include "net/UpdateChecker.h"
#include "ui/UpdatePresenter.h"

#include <QtTest>
#include <functional>

using AboutModule::VersionList;

// The site given to every evaluation and endpoint in this file. A visit opens this site with a
// fragment added, so rows compare against the site plus that fragment, or drop the fragment before
// comparing.
static const QString kSite = QStringLiteral("https://www.quillmere.example/");
// The running version in six parts. The body "1.4.0.3.1.47" differs only in the last part, so it
// counts as one step newer, and "1.4.0.3.1.46" counts as equal.
static const VersionList kCurrent{1, 4, 0, 3, 1, 46};

namespace {
// A presenter that runs something of its own while "its dialog is open", as a user could.
class PresenterWithAction : public RecordingPresenter {
public:
    // Runs at most once. std::exchange empties the member before the call, so a show started from
    // inside the action finds nothing to run.
    std::function<void()> whileShown;
    // The action runs before the message is recorded. It therefore runs while the dialog counts as
    // open, and the message is still added to shown afterwards.
    int show(const UserMessage& message) override {
        if (auto action = std::exchange(whileShown, {})) action();
        return RecordingPresenter::show(message);
    }
};
}  // namespace

class tst_UpdatePresenter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void present_data();
    void present();
    void checkReachesTheUser_data();
    void checkReachesTheUser();
    void checkStartedWhileShowingReplacesTheFirst();

private:
    // URLs passed to the open-URL hook. init empties the list and installs the hook again for each
    // test function and row, so no row sees another row's visits.
    QList<QUrl> mOpened;
};

void tst_UpdatePresenter::init() {
    mOpened.clear();
    // The hook captures this, so cleanup removes it before the test object goes away.
    SystemServices::setOpenUrlHook([this](const QUrl& u) { mOpened << u; });
}

void tst_UpdatePresenter::cleanup() {
    SystemServices::setOpenUrlHook({});
}

// Columns are the reply body, the quiet flag, the answers the presenter gives in turn, the number
// of messages expected, and the URL expected to open (empty means none).
void tst_UpdatePresenter::present_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("opened");
    // Answer 1 is the web site button. A newer version gives one message and one visit, to kSite
    // followed by the fragment "#Quillmere".
    QTest::newRow("newer, Visit Website") << QByteArray("1.4.0.3.1.47") << false << QList<int>{1}
                                          << 1 << kSite + QStringLiteral("#Quillmere");
    QTest::newRow("newer, OK") << QByteArray("1.4.0.3.1.47") << false << QList<int>{0} << 1
                               << QString();
    // No presenter answer at all is the escape button, which must be OK, not the web site.
    QTest::newRow("newer, closed")
        << QByteArray("1.4.0.3.1.47") << false << QList<int>{} << 1 << QString();
    // With an equal version, answer 1 still opens nothing, because the up-to-date message offers
    // no visit.
    QTest::newRow("up to date") << QByteArray("1.4.0.3.1.46") << false << QList<int>{1} << 1
                                << QString();
    // A quiet check with nothing new shows no message at all.
    QTest::newRow("up to date, quiet")
        << QByteArray("1.4.0.3.1.46") << true << QList<int>{1} << 0 << QString();
    // A body that is not a version shows nothing, even when the check is interactive.
    QTest::newRow("not a version")
        << QByteArray("<html>") << false << QList<int>{1} << 0 << QString();
}

void tst_UpdatePresenter::present() {
    QFETCH(QByteArray, body);
    QFETCH(bool, quiet);
    QFETCH(QList<int>, answers);
    QFETCH(int, shown);
    QFETCH(QString, opened);
    // The presenter is never passed to Present. The assertions still expect it to record every
    // message shown while it exists.
    RecordingPresenter presenter;
    presenter.answers = answers;
    // A status of 200 and the row's body are evaluated against kCurrent and handed straight to
    // Present, so no socket is involved.
    UpdatePresenter::Present(AboutModule::EvaluateUpdateReply(200, body, kCurrent, quiet, kSite));
    QCOMPARE(presenter.shown.size(), shown);
    // An empty expected URL means no visit; otherwise exactly one visit is expected.
    QCOMPARE(mOpened.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty()) QCOMPARE(mOpened.first(), QUrl(opened));
}

void tst_UpdatePresenter::checkReachesTheUser_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<QString>("text");  // empty: nothing shown
    QTest::addColumn<bool>("visits");
    // The program's own short version string is used as a body equal to the running version.
    const QByteArray current = AboutModule::ShortVersionString().toLatin1();
    QTest::newRow("interactive, up to date")
        << current << false << QStringLiteral("Your version is up to date.") << false;
    QTest::newRow("quiet, up to date") << current << true << QString() << false;
    // A first part of 99 is expected to count as newer, so even a quiet check reports it and
    // visits on answer 1.
    QTest::newRow("quiet, newer online")
        << QByteArray("99.0.0.3.1.1") << true
        << QStringLiteral("A new version is available online.") << true;
    // A nonsense body shows nothing even in an interactive check, like the "not a version" row of
    // present.
    QTest::newRow("interactive, no version")
        << QByteArray("garbage") << false << QString() << false;
}

// A real check against a local server, presented as the application presents it.
void tst_UpdatePresenter::checkReachesTheUser() {
    QFETCH(QByteArray, body);
    QFETCH(bool, quiet);
    QFETCH(QString, text);
    QFETCH(bool, visits);
    // The endpoint gets this server's host and port, so the checker's request goes only to it.
    FakeHttpServer server;
    QVERIFY(server.listen());
    server.setResponse(200, body);
    AboutModule::UpdateEndpoint e = AboutModule::DefaultUpdateEndpoint();
    e.host = server.host();
    e.port = server.port();
    e.website = kSite;
    UpdateChecker checker(e);
    UpdatePresenter::Attach(checker, this);
    RecordingPresenter presenter;
    // Answer 1 takes the web site button whenever a newer version is offered.
    presenter.answers = {1};

    // QTRY_VERIFY keeps the event loop running until the socket of this check reports that it is
    // done.
    QPointer<UpdateCheckSocket> socket = checker.check(Settings::Defaults(), quiet);
    QTRY_VERIFY(socket->isDone());
    QCOMPARE(presenter.shown.size(), text.isEmpty() ? 0 : 1);
    if (!text.isEmpty()) QCOMPARE(presenter.shown.first().text, text);
    QCOMPARE(mOpened.size(), visits ? 1 : 0);
    // The fragment is removed, so only the site part is compared, whatever fragment the presenter
    // appends.
    if (visits) QCOMPARE(mOpened.first().adjusted(QUrl::RemoveFragment), QUrl(kSite));
}

// A check started while the first result is still on screen replaces the first check; the
// first one goes only once its dialog has closed, and both results reach the user.
void tst_UpdatePresenter::checkStartedWhileShowingReplacesTheFirst() {
    FakeHttpServer server;
    QVERIFY(server.listen());
    server.setResponse(200, AboutModule::ShortVersionString().toLatin1());
    AboutModule::UpdateEndpoint e = AboutModule::DefaultUpdateEndpoint();
    e.host = server.host();
    e.port = server.port();
    UpdateChecker checker(e);
    UpdatePresenter::Attach(checker, this);
    // Its whileShown action runs inside the show of the first result.
    PresenterWithAction presenter;

    QPointer<UpdateCheckSocket> first = checker.check(Settings::Defaults(), false);
    QPointer<UpdateCheckSocket> second;
    bool firstAliveWhileShown = false;
    // Runs while the first dialog is open. It starts a second check, then delivers any pending
    // deferred deletions at once, so a first socket already queued for deleteLater would be gone
    // before the check that follows.
    presenter.whileShown = [&] {
        second = checker.check(Settings::Defaults(), false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        firstAliveWhileShown = !first.isNull();
    };
    // Waits for the second check to finish. The first show returns only after the action, so both
    // results have been shown by then.
    QTRY_VERIFY(second && second->isDone());
    QVERIFY(firstAliveWhileShown);
    // The first socket must disappear on its own once its dialog has closed.
    QTRY_VERIFY(first.isNull());
    QCOMPARE(presenter.shown.size(), 2);
    // Each check made its own request to the server.
    QCOMPARE(server.requests.size(), 2);
}

QTEST_MAIN(tst_UpdatePresenter)
#include "tst_UpdatePresenter.moc"
