#include "net/UpdateCheckSocket.h"

#include "platform/Globals.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace AboutModule {

std::optional<VersionList> ParseVersionReply(const QByteArray& body) {
    const QStringList parts = QString::fromUtf8(body).trimmed().split(QLatin1Char('.'));
    if (parts.size() != 6) return std::nullopt;
    VersionList v;
    for (const QString& part : parts) v << Globals::plainLeadingNumber(part);
    return v;
}

QUrl VisitWebsiteUrl(const QString& website, const VersionList& online) {
    QUrl url(website);
    const bool finalRelease = online.size() == 6 && online.at(3) == 3;
    url.setFragment(finalRelease ? QStringLiteral("Quillmere") : QStringLiteral("development"));
    return url;
}

UpdateOutcome EvaluateUpdateReply(int status, const QByteArray& body, const VersionList& current,
                                  bool reportNewOnly, const QString& website) {
    UpdateOutcome out;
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
    m.title = QStringLiteral("Quillmere");
    m.buttons = QStringList{QStringLiteral("OK")};
    m.defaultButton = 0;
    m.escapeButton = 0;  // closing the dialog is the same as OK

    if (currentNumber == onlineNumber) {
        out.kind = UpdateOutcome::Kind::UpToDate;
        out.show = !reportNewOnly;
        m.text = QStringLiteral("Your version is up to date.");
        m.informativeText = QStringLiteral("Version: ") + currentText;
    } else if (currentNumber > onlineNumber) {
        out.kind = UpdateOutcome::Kind::NewerHere;
        out.show = !reportNewOnly;
        m.text = QStringLiteral("Your version is newer than the online version.");
        m.informativeText = QStringLiteral("Your version: ") + currentText +
                            QStringLiteral("\nOnline version: ") + onlineText;
    } else {
        out.kind = UpdateOutcome::Kind::NewerOnline;
        out.show = true;
        m.text = QStringLiteral("A new version is available online.");
        m.informativeText = QStringLiteral("Your version: ") + currentText +
                            QStringLiteral("\nNew version: ") + onlineText;
        m.buttons << QStringLiteral("Visit Website");
        out.visitUrl = VisitWebsiteUrl(website, *online);
    }
    return out;
}

void PresentUpdateOutcome(const UpdateOutcome& outcome) {
    if (!outcome.show) return;
    const int chosen = ShowUserMessage(outcome.message);
    if (outcome.kind == UpdateOutcome::Kind::NewerOnline && chosen == 1)
        SystemServices::openUrl(outcome.visitUrl);
}

}  // namespace AboutModule

UpdateCheckSocket::UpdateCheckSocket(QObject* parent)
    : QObject(parent), mManager(new QNetworkAccessManager(this)) {}

UpdateCheckSocket::~UpdateCheckSocket() {
    // A replaced check must not report anything any more.
    if (mReply) {
        mReply->disconnect(this);
        mReply->abort();
    }
}

void UpdateCheckSocket::setProxy(const QString& address, qint64 port) {
    mProxyAddress = address;
    mProxyPort = port;
}

void UpdateCheckSocket::setRequestHeader(const QByteArray& name, const QByteArray& value) {
    for (auto& h : mHeaders) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    mHeaders.append({name, value});
}

void UpdateCheckSocket::setTransferTimeout(int milliseconds) {
    mTimeoutMs = milliseconds;
}

void UpdateCheckSocket::CheckUpdate(bool reportNewOnly, const QUrl& url) {
    mReportNewOnly = reportNewOnly;
    mDone = false;
    mOutcome = UpdateOutcome();

    // An explicit NoProxy keeps the system and environment proxies out, so "Use HTTP Proxy"
    // off really means a direct connection.
    if (mProxyAddress.isEmpty()) {
        mManager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    } else {
        if (mProxyPort < 1 || mProxyPort > 65535) {
            // No such port: the check fails like an unreachable proxy, silently.
            QMetaObject::invokeMethod(this, &UpdateCheckSocket::finish, Qt::QueuedConnection);
            return;
        }
        // The proxy gets no credentials: the one authorization header is ours, so Qt has
        // nothing of its own to add.
        mManager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, mProxyAddress,
                                         static_cast<quint16>(mProxyPort)));
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(mTimeoutMs);
    for (const auto& h : mHeaders) request.setRawHeader(h.first, h.second);

    mReply = mManager->get(request);
    // Queued, so that the result dialog never runs inside the reply's own signal.
    connect(mReply, &QNetworkReply::finished, this, &UpdateCheckSocket::onReplyFinished,
            Qt::QueuedConnection);
}

void UpdateCheckSocket::onReplyFinished() {
    QNetworkReply* reply = mReply;
    if (!reply) return;
    mReply = nullptr;
    const QUrl url = reply->url();
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A transport failure has no HTTP status; it is handled like any status other than 200.
    const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
    const QByteArray body =
        reply->error() == QNetworkReply::NoError || status != 0 ? reply->readAll() : QByteArray();
    reply->deleteLater();
    PageReceived(url, status, body);
}

void UpdateCheckSocket::PageReceived(const QUrl& url, int httpStatus, const QByteArray& content) {
    Q_UNUSED(url);
    mOutcome = AboutModule::EvaluateUpdateReply(httpStatus, content, AboutModule::CurrentVersion(),
                                                mReportNewOnly, mWebsite);
    // The dialog is modal and runs its own event loop; a check started meanwhile only marks
    // this socket released, and it goes once the dialog has closed.
    mPresenting = true;
    AboutModule::PresentUpdateOutcome(mOutcome);
    mPresenting = false;
    finish();
    if (mReleased) deleteLater();
}

void UpdateCheckSocket::release() {
    if (mReleased) return;
    mReleased = true;
    if (mReply) {
        mReply->disconnect(this);
        mReply->abort();
        mReply->deleteLater();
        mReply = nullptr;
    }
    if (!mPresenting) deleteLater();
}

void UpdateCheckSocket::finish() {
    if (mDone) return;
    mDone = true;
    Q_EMIT done();
}
