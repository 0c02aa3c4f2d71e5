/*
 * Decides what a version reply means and runs one HTTP check over a raw TCP socket. CheckUpdate
 * starts the deadline and connects to the host or the proxy; onConnected sends RequestBytes, and
 * readAvailable feeds the answer into an HttpReplyReader. Every ending, whether a complete reply,
 * a disconnect, a socket error or the timeout, passes through end, which stops everything once and
 * queues PageReceived. That evaluates the reply, emits finished and then done, while release may
 * come at any time, suppresses the report and, through mReporting, defers deletion until a handler
 * of finished has returned.
 */
#include "net/UpdateCheckSocket.h"

#include "core/Product.h"

#include "platform/Globals.h"

#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>
#include <QCoreApplication>

namespace AboutModule {

std::optional<VersionList> ParseVersionReply(const QByteArray& body) {
    // Blanks and a trailing newline are trimmed first; "1.2.3.3.0.7\n" gives six numbers, while
    // "1.2.3" or a seventh part gives none.
    const QStringList parts = QString::fromUtf8(body).trimmed().split(QLatin1Char('.'));
    if (parts.size() != 6) return std::nullopt;
    VersionList v;
    for (const QString& part : parts) v << Globals::plainLeadingNumber(part);
    return v;
}

QUrl VisitWebsiteUrl(const QString& website, const VersionList& online) {
    QUrl url(website);
    // Only a fourth number equal to 3 selects the product-name fragment; any other value, or a
    // list not of six, selects "development".
    const bool finalRelease = online.size() == 6 && online.at(3) == 3;
    url.setFragment(finalRelease ? Product::name() : QStringLiteral("development"));
    return url;
}

UpdateOutcome EvaluateUpdateReply(int status, const QByteArray& body, const VersionList& current,
                                  bool reportNewOnly, const QString& website) {
    UpdateOutcome out;
    // A failed transfer arrives as status 0 and, like any status other than 200, leaves the
    // default Ignored outcome with show false.
    if (status != 200) return out;
    const auto online = ParseVersionReply(body);
    if (!online) return out;
    out.online = *online;

    const qint64 onlineNumber = VersionNumber(*online);
    const qint64 currentNumber = VersionNumber(current);
    const QString onlineText = VersionString(*online, false);
    const QString currentText = VersionString(current, false);

    UserMessage& m = out.message;
    m.icon = UserMessage::Icon::Information;
    m.title = Product::name();
    m.buttons = QStringList{QCoreApplication::translate("UpdateCheck", "OK")};
    m.defaultButton = 0;
    m.escapeButton = 0;  // closing the dialog is the same as OK

    // Versions are compared as single numbers from VersionNumber; in quiet mode only the
    // newer-online case is shown.
    if (currentNumber == onlineNumber) {
        out.kind = UpdateOutcome::Kind::UpToDate;
        out.show = !reportNewOnly;
        m.text = QCoreApplication::translate("UpdateCheck", "Your version is up to date.");
        m.informativeText =
            QCoreApplication::translate("UpdateCheck", "Version: %1").arg(currentText);
    } else if (currentNumber > onlineNumber) {
        out.kind = UpdateOutcome::Kind::NewerHere;
        out.show = !reportNewOnly;
        m.text = QCoreApplication::translate("UpdateCheck",
                                             "Your version is newer than the online version.");
        m.informativeText =
            QCoreApplication::translate("UpdateCheck", "Your version: %1\nOnline version: %2")
                .arg(currentText, onlineText);
    } else {
        out.kind = UpdateOutcome::Kind::NewerOnline;
        out.show = true;
        m.text = QCoreApplication::translate("UpdateCheck", "A new version is available online.");
        m.informativeText =
            QCoreApplication::translate("UpdateCheck", "Your version: %1\nNew version: %2")
                .arg(currentText, onlineText);
        // The extra button gets index 1, while OK stays index 0 for both default and escape.
        m.buttons << QCoreApplication::translate("UpdateCheck", "Visit Website");
        out.visitUrl = VisitWebsiteUrl(website, *online);
    }
    return out;
}

}  // namespace AboutModule

UpdateCheckSocket::UpdateCheckSocket(QObject* parent)
    : QObject(parent), mSocket(new QTcpSocket(this)), mDeadline(new QTimer(this)) {
    // Only the proxy the user named is ever used, and we speak to it ourselves.
    mSocket->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    // Keeps the socket's own buffer as bounded as ours while the check is busy elsewhere.
    mSocket->setReadBufferSize(HttpReplyReader::kDefaultLimit);
    mDeadline->setSingleShot(true);
    connect(mDeadline, &QTimer::timeout, this, &UpdateCheckSocket::end);
    connect(mSocket, &QTcpSocket::connected, this, &UpdateCheckSocket::onConnected);
    connect(mSocket, &QTcpSocket::readyRead, this, &UpdateCheckSocket::onReadyRead);
    connect(mSocket, &QTcpSocket::disconnected, this, &UpdateCheckSocket::onDisconnected);
    connect(mSocket, &QTcpSocket::errorOccurred, this, &UpdateCheckSocket::onError);
}

UpdateCheckSocket::~UpdateCheckSocket() {
    // A replaced check must not report anything any more.
    mSocket->disconnect(this);
    // Signals are cut before abort, so the abort itself cannot reach end or onError on an object
    // being destroyed.
    mSocket->abort();
}

void UpdateCheckSocket::setProxy(const QString& address, qint64 port) {
    mProxyAddress = address;
    mProxyPort = port;
}

void UpdateCheckSocket::setRequestHeader(const QByteArray& name, const QByteArray& value) {
    for (auto& h : mHeaders) {
        // A header already set is replaced in place, matched case-insensitively, keeping the name
        // as first given.
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    mHeaders.append({name, value});
}

void UpdateCheckSocket::setTimeout(int milliseconds) {
    mTimeoutMs = milliseconds;
}

QByteArray UpdateCheckSocket::RequestBytes(
    const QUrl& url, bool viaProxy, const QList<std::pair<QByteArray, QByteArray>>& headers) {
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 host contains ':' and needs brackets in the Host header; an explicit port is then
    // appended.
    if (host.contains(':')) host = '[' + host + ']';
    if (url.port() != -1) host += ':' + QByteArray::number(url.port());
    const QByteArray target =
        viaProxy ? url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment)
                 : url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    QByteArray request = "GET " + (target.isEmpty() ? QByteArray("/") : target) +
                         " HTTP/1.1\r\nHost: " + host +
                         "\r\nUser-Agent: Mozilla/5.0"
                         "\r\nCache-Control: no-cache\r\nPragma: no-cache"
                         "\r\nConnection: close\r\n";
    for (const auto& h : headers) request += h.first + ": " + h.second + "\r\n";
    return request + "\r\n";
}

void UpdateCheckSocket::CheckUpdate(bool reportNewOnly, const QUrl& url) {
    mReportNewOnly = reportNewOnly;
    mUrl = url;
    mDone = false;
    mOutcome = UpdateOutcome();
    mDeadline->start(mTimeoutMs);

    if (mProxyAddress.isEmpty()) {
        mSocket->connectToHost(url.host(), static_cast<quint16>(url.port(80)));
    } else if (mProxyPort < 1 || mProxyPort > 65535) {
        // No such port: the check fails like an unreachable proxy, silently.
        end();
    } else {
        mSocket->connectToHost(mProxyAddress, static_cast<quint16>(mProxyPort));
    }
}

void UpdateCheckSocket::onConnected() {
    mSocket->write(RequestBytes(mUrl, !mProxyAddress.isEmpty(), mHeaders));
}

void UpdateCheckSocket::onReadyRead() {
    readAvailable();
    if (mReader.state() != HttpReplyReader::State::Reading) end();
}

void UpdateCheckSocket::readAvailable() {
    if (mEnded) return;
    // The peak also counts bytes waiting in the socket. Example: with 10 bytes of room, read asks
    // for 11; if 11 arrive, feed fails and the loop stops.
    mPeakBuffered = qMax(mPeakBuffered, mReader.buffered() + mSocket->bytesAvailable());
    // One byte more than there is room for is enough to know the answer is too long.
    while (mSocket->bytesAvailable() > 0 && mReader.state() == HttpReplyReader::State::Reading)
        mReader.feed(mSocket->read(mReader.room() + 1));
}

void UpdateCheckSocket::onDisconnected() {
    readAvailable();
    // close completes a body that runs to the end of the connection and fails anything cut short;
    // end reports either result.
    mReader.close();
    end();
}

void UpdateCheckSocket::onError(QAbstractSocket::SocketError error) {
    // The server closing after its answer is the normal end; disconnected() handles it.
    if (error == QAbstractSocket::RemoteHostClosedError) return;
    end();
}

void UpdateCheckSocket::end() {
    // end is reached from the timer, a read, a disconnect or an error; mEnded lets only the first
    // act, and release sets it as well.
    if (mEnded) return;
    mEnded = true;
    mDeadline->stop();
    mSocket->disconnect(this);
    mSocket->abort();
    const bool complete = mReader.state() == HttpReplyReader::State::Complete;
    // A transport failure has no HTTP status; it is handled like any status other than 200.
    const int status = complete ? mReader.status() : 0;
    const QByteArray body = complete ? mReader.body() : QByteArray();
    // The reader is reset only after status and body are copied out, which frees its buffers
    // before the queued report.
    mReader = HttpReplyReader();
    // Queued, so that a dialog presenting the result never runs inside a socket's signal.
    QMetaObject::invokeMethod(
        this, [this, status, body] { PageReceived(mUrl, status, body); }, Qt::QueuedConnection);
}

void UpdateCheckSocket::PageReceived(const QUrl& url, int httpStatus, const QByteArray& content) {
    Q_UNUSED(url);
    // A check released before this queued call runs reports nothing.
    if (mReleased) return;
    mOutcome = AboutModule::EvaluateUpdateReply(httpStatus, content, AboutModule::CurrentVersion(),
                                                mReportNewOnly, mWebsite);
    // A presenter's dialog is modal and runs its own event loop; a check started meanwhile
    // only marks this socket released, and it goes once the report has returned.
    mReporting = true;
    Q_EMIT finished(mOutcome);
    mReporting = false;
    // done follows only after every handler of finished has returned, and only once.
    finish();
    if (mReleased) deleteLater();
}

void UpdateCheckSocket::release() {
    if (mReleased) return;
    mReleased = true;
    // Setting mEnded keeps any later socket read or end from queuing a report.
    mEnded = true;
    mDeadline->stop();
    mSocket->disconnect(this);
    mSocket->abort();
    // During a report, deletion waits until PageReceived sees mReleased after finished returns.
    if (!mReporting) deleteLater();
}

void UpdateCheckSocket::finish() {
    if (mDone) return;
    mDone = true;
    Q_EMIT done();
}
