#pragma once
#include "platform/SystemServices.h"
#include "core/VersionInfo.h"
#include "net/HttpReplyReader.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QUrl>
#include <optional>
#include <utility>

class QTcpSocket;
class QTimer;

// What a reply from the update server amounts to, decided without any network or window, so
// that every reply can be checked by table.
struct UpdateOutcome {
    enum class Kind {
        Ignored,      // no answer, not 200, or not six parts: nothing is shown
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
}  // namespace AboutModule

// One request for the version file and the handling of its answer, on a plain HTTP/1.1
// connection of its own: GET with "Connection: close", an absolute address when it goes through
// the proxy, no system or environment proxy, no redirect followed. At most
// HttpReplyReader::kDefaultLimit bytes of answer are held, and the whole check ends within its
// time limit however slowly the server sends. It shows nothing: whoever started it presents
// the outcome it reports.
class UpdateCheckSocket : public QObject {
    Q_OBJECT
public:
    explicit UpdateCheckSocket(QObject* parent = nullptr);
    ~UpdateCheckSocket() override;

    // The proxy: an empty address means a direct connection.
    void setProxy(const QString& address, qint64 port);
    void setRequestHeader(const QByteArray& name, const QByteArray& value);
    // The longest the whole check may take, from the request to the last byte of the answer.
    void setTimeout(int milliseconds);
    void setWebsite(const QString& website) { mWebsite = website; }

    // Sends the GET for url; the answer is handled when it arrives.
    void CheckUpdate(bool reportNewOnly, const QUrl& url);

    // Called with the finished answer (status 0 for a failure); reports the outcome.
    void PageReceived(const QUrl& url, int httpStatus, const QByteArray& content);

    // Gives the socket up: its request is cancelled, nothing more is reported, and it deletes
    // itself as soon as no handler of its report is still running.
    void release();

    bool isDone() const { return mDone; }
    const UpdateOutcome& outcome() const { return mOutcome; }
    // The most answer bytes held at once (read into the check or waiting in the socket).
    qint64 peakBufferedBytes() const { return mPeakBuffered; }

    // The bytes of the request for url, sent to the host itself or to the proxy.
    static QByteArray RequestBytes(const QUrl& url, bool viaProxy,
                                   const QList<std::pair<QByteArray, QByteArray>>& headers);

Q_SIGNALS:
    // The check has ended, successfully or not; outcome.show says whether the user should see
    // it. Whoever presents it may run a modal dialog inside this signal.
    void finished(const UpdateOutcome& outcome);
    // The outcome has been reported and every handler of the report has returned.
    void done();

private:
    void onConnected();
    void onReadyRead();
    void onDisconnected();
    void onError(QAbstractSocket::SocketError error);
    void readAvailable();
    void end();
    void finish();

    bool mReportNewOnly = false;
    QString mProxyAddress;
    qint64 mProxyPort = 0;
    QList<std::pair<QByteArray, QByteArray>> mHeaders;
    int mTimeoutMs = 15000;
    QString mWebsite;
    QUrl mUrl;
    QTcpSocket* mSocket = nullptr;
    QTimer* mDeadline = nullptr;
    HttpReplyReader mReader;
    qint64 mPeakBuffered = 0;
    bool mEnded = false;
    bool mDone = false;
    bool mReporting = false;
    bool mReleased = false;
    UpdateOutcome mOutcome;
};
