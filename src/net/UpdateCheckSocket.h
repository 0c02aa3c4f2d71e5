#pragma once
#include "platform/SystemServices.h"
#include "core/VersionInfo.h"

#include <QByteArray>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// What a reply from the update server amounts to, decided without any network or window, so
// that every reply can be checked by table.
struct UpdateOutcome {
    enum class Kind {
        Ignored,      // not 200, or not six parts: nothing is shown
        UpToDate,     // same version online
        NewerHere,    // the running program is newer than the published one
        NewerOnline,  // a newer version is published
    };
    Kind kind = Kind::Ignored;
    AboutModule::VersionList online;
    bool show = false;    // quiet mode hides everything but a newer online version
    UserMessage message;  // what is shown when show is set
    QUrl visitUrl;        // where "Visit Website" leads (newer online only)
};

namespace AboutModule {
// The six numbers of a version file, or none when the trimmed text does not split into
// exactly six parts at ".". A part without a leading number counts as 0.
std::optional<VersionList> ParseVersionReply(const QByteArray& body);

// The page on the vendor's site that "Visit Website" opens for a published version: the
// fragment names the final release or the development builds.
QUrl VisitWebsiteUrl(const QString& website, const VersionList& online);

UpdateOutcome EvaluateUpdateReply(int status, const QByteArray& body, const VersionList& current,
                                  bool reportNewOnly, const QString& website);

// Shows the outcome's dialog (if any) and opens the web site when the user asks for it.
void PresentUpdateOutcome(const UpdateOutcome& outcome);
}  // namespace AboutModule

// One request for the version file and the handling of its answer. Holds its own network
// manager so that releasing the socket cancels whatever it still has under way.
class UpdateCheckSocket : public QObject {
    Q_OBJECT
public:
    explicit UpdateCheckSocket(QObject* parent = nullptr);
    ~UpdateCheckSocket() override;

    // The proxy: an empty address means a direct connection. No system or environment proxy
    // is ever used.
    void setProxy(const QString& address, qint64 port);
    void setRequestHeader(const QByteArray& name, const QByteArray& value);
    void setTransferTimeout(int milliseconds);
    void setWebsite(const QString& website) { mWebsite = website; }

    // Sends the GET for url; the answer is handled when it arrives.
    void CheckUpdate(bool reportNewOnly, const QUrl& url);

    // Called with the finished answer; shows the outcome unless the mode hides it.
    void PageReceived(const QUrl& url, int httpStatus, const QByteArray& content);

    // Gives the socket up: its request is cancelled, nothing more is reported, and it deletes
    // itself as soon as no dialog of its own is open.
    void release();

    bool isDone() const { return mDone; }
    const UpdateOutcome& outcome() const { return mOutcome; }

Q_SIGNALS:
    // The answer (or the failure) has been handled and any dialog has been closed.
    void done();

private:
    void onReplyFinished();
    void finish();

    bool mReportNewOnly = false;
    QString mProxyAddress;
    qint64 mProxyPort = 0;
    QList<std::pair<QByteArray, QByteArray>> mHeaders;
    int mTimeoutMs = 15000;
    QString mWebsite;
    QNetworkAccessManager* mManager = nullptr;
    QPointer<QNetworkReply> mReply;
    bool mDone = false;
    bool mPresenting = false;
    bool mReleased = false;
    UpdateOutcome mOutcome;
};
