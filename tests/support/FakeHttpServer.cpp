/*
 * Serves loopback HTTP for tests. Each accepted socket keeps its own buffer until a blank line
 * ends the head; the request line and headers are parsed into a Request and appended to requests.
 * The socket is then answered according to the mode chosen last. Normal builds a status line and
 * body, Raw writes fixed bytes, Endless keeps refilling as the client drains, and Trickle sends
 * one byte per timer tick. Every write adds to mBytesSent, across all connections.
 */
#include "FakeHttpServer.h"

#include <QTimer>
#include <memory>

// A linear scan, so duplicate headers each come back in arrival order; an absent name gives an
// empty list.
QList<QByteArray> FakeHttpServer::Request::values(const QByteArray& name) const {
    QList<QByteArray> out;
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) out << h.second;
    return out;
}

FakeHttpServer::FakeHttpServer(QObject* parent) : QObject(parent) {
    QObject::connect(&mServer, &QTcpServer::newConnection, this, &FakeHttpServer::onNewConnection);
}

FakeHttpServer::~FakeHttpServer() {
    mServer.close();
}

bool FakeHttpServer::listen() {
    // Port 0 lets the system pick a free port; port() reports which one.
    return mServer.listen(QHostAddress::LocalHost, 0);
}

quint16 FakeHttpServer::closedPort() {
    QTcpServer probe;
    // Returns 1 when even a probe socket cannot bind.
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 1;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Codes not listed get the generic phrase, e.g. 403 becomes "HTTP/1.1 403 Status".
static QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 404:
            return "Not Found";
        case 407:
            return "Proxy Authentication Required";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

void FakeHttpServer::onNewConnection() {
    // One newConnection signal may stand for several sockets, so the loop drains them all.
    while (QTcpSocket* socket = mServer.nextPendingConnection()) {
        socket->setParent(this);
        // Shared so the lambda keeps one growing buffer per socket across readyRead calls.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            // The head is incomplete until the first blank line arrives; wait for more data.
            if (end < 0) return;
            // Splitting on '\n' and trimming each line removes the '\r' of "\r\n".
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            buffer->remove(0, end + 4);
            Request r;
            r.requestLine = lines.value(0).trimmed();
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines.at(i).trimmed();
                const qsizetype colon = line.indexOf(':');
                // Lines with no colon, or one at position 0, carry no header name and are skipped.
                if (colon <= 0) continue;
                r.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
            }
            requests << r;
            // The request is recorded even when the server stays silent.
            if (mAnswering) answer(socket);
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void FakeHttpServer::setRawResponse(const QByteArray& bytes) {
    mMode = Mode::Raw;
    mRaw = bytes;
}

void FakeHttpServer::setEndlessResponse(const QByteArray& head, const QByteArray& repeated) {
    mMode = Mode::Endless;
    mRaw = head;
    mRepeated = repeated;
}

void FakeHttpServer::setTrickleResponse(const QByteArray& bytes, int intervalMs) {
    mMode = Mode::Trickle;
    mRaw = bytes;
    mIntervalMs = intervalMs;
}

void FakeHttpServer::answer(QTcpSocket* socket) {
    switch (mMode) {
        case Mode::Normal: {
            const QByteArray reply =
                "HTTP/1.1 " + QByteArray::number(mStatus) + ' ' + reasonPhrase(mStatus) +
                "\r\nContent-Type: text/plain\r\nContent-Length: " +
                QByteArray::number(mBody.size()) + "\r\nConnection: close\r\n\r\n" + mBody;
            mBytesSent += socket->write(reply);
            // Qt writes the pending data before it closes.
            socket->disconnectFromHost();
            break;
        }
        case Mode::Raw:
            mBytesSent += socket->write(mRaw);
            socket->disconnectFromHost();
            break;
        case Mode::Endless:
            mBytesSent += socket->write(mRaw);
            // Each drained write triggers another top-up, and the direct call starts the flow.
            QObject::connect(socket, &QTcpSocket::bytesWritten, this,
                             [this, socket] { sendMore(socket); });
            sendMore(socket);
            break;
        case Mode::Trickle: {
            // The timer is a child of the socket, so it is destroyed with it.
            auto* timer = new QTimer(socket);
            auto next = std::make_shared<qsizetype>(0);
            QObject::connect(timer, &QTimer::timeout, this, [this, socket, timer, next] {
                // With 3 bytes at 100 ms, bytes go out at 100, 200 and 300 ms and the tick at 400
                // ms closes.
                if (*next >= mRaw.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                    return;
                }
                mBytesSent += socket->write(mRaw.mid((*next)++, 1));
            });
            timer->start(mIntervalMs);
            break;
        }
    }
}

void FakeHttpServer::sendMore(QTcpSocket* socket) {
    // A little ahead of the client, never more: the server's own buffer stays small.
    while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 65536) {
        const qint64 n = socket->write(mRepeated);
        // A failed or empty write ends the top-up, so the loop cannot spin.
        if (n <= 0) return;
        mBytesSent += n;
    }
}
