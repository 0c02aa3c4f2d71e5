#pragma once
#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <utility>

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: records each request's line and headers and
// answers every request with one fixed status and body, then closes the connection. Serves as
// the update server and, since a proxy for plain HTTP just receives absolute URLs, as a proxy.
class FakeHttpServer : public QObject {
public:
    struct Request {
        QByteArray requestLine;  // e.g. "GET /version/Quillmere.ver HTTP/1.1"
        QList<std::pair<QByteArray, QByteArray>> headers;  // in arrival order, names as sent
        QByteArray method() const { return requestLine.split(' ').value(0); }
        QByteArray target() const { return requestLine.split(' ').value(1); }
        // Every value of the named header (case-insensitive name).
        QList<QByteArray> values(const QByteArray& name) const;
        QByteArray value(const QByteArray& name) const { return values(name).value(0); }
    };

    explicit FakeHttpServer(QObject* parent = nullptr);
    ~FakeHttpServer() override;

    bool listen();  // any free port on 127.0.0.1
    quint16 port() const { return mServer.serverPort(); }
    QString host() const { return QStringLiteral("127.0.0.1"); }

    void setResponse(int status, const QByteArray& body) {
        mStatus = status;
        mBody = body;
    }
    // When false the server accepts and reads but never answers (for time-outs).
    void setAnswering(bool on) { mAnswering = on; }

    QList<Request> requests;

    // A port on 127.0.0.1 where nothing listens (bound once, then released).
    static quint16 closedPort();

private:
    void onNewConnection();

    QTcpServer mServer;
    int mStatus = 200;
    QByteArray mBody;
    bool mAnswering = true;
};
