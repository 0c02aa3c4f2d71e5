#pragma once
#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <utility>

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: records each request's line and headers and
// answers every request with one fixed status and body, then closes the connection. Serves as
// the update server and, since a proxy for plain HTTP just receives absolute URLs, as a proxy.
// It can also misbehave: send raw bytes, send without end, or trickle its answer.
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

    // Answers with exactly these bytes, then closes the connection.
    void setRawResponse(const QByteArray& bytes);
    // Answers with head, then repeats `repeated` for as long as the client reads. Writes are
    // paced by what the client takes, so the server itself stays small.
    void setEndlessResponse(const QByteArray& head, const QByteArray& repeated);
    // Sends the bytes one at a time, one every intervalMs, then closes the connection.
    void setTrickleResponse(const QByteArray& bytes, int intervalMs);
    // Bytes written to clients so far, over every connection.
    qint64 bytesSent() const { return mBytesSent; }

    QList<Request> requests;

    // A port on 127.0.0.1 where nothing listens (bound once, then released).
    static quint16 closedPort();

private:
    enum class Mode { Normal, Raw, Endless, Trickle };
    void onNewConnection();
    void answer(QTcpSocket* socket);
    void sendMore(QTcpSocket* socket);

    QTcpServer mServer;
    int mStatus = 200;
    QByteArray mBody;
    bool mAnswering = true;
    Mode mMode = Mode::Normal;
    QByteArray mRaw;  // raw answer, endless head, or trickled bytes
    QByteArray mRepeated;
    int mIntervalMs = 1000;
    qint64 mBytesSent = 0;
};
