// Taking an HTTP answer apart as it arrives, within a fixed number of bytes.
#include "net/HttpReplyReader.h"

#include <QtTest>

using State = HttpReplyReader::State;

// Feeds raw reply bytes to HttpReplyReader and checks its state, status, body and buffered size
// afterwards, as well as how it behaves at its byte limit.
class tst_HttpReplyReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
    void limit_data();
    void limit();
};

void tst_HttpReplyReader::read_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("closes");  // the connection closes after the bytes
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // The states are stored as ints because the data column is declared int.
    const int complete = int(State::Complete), failed = int(State::Failed),
              reading = int(State::Reading);
    QTest::newRow("length") << QByteArray(
                                   "HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n1.4.0.3.1.46")
                            << false << complete << 200 << QByteArray("1.4.0.3.1.46");
    // Content-Length 3 over five body bytes yields "1.4", and the reader still completes without a
    // close.
    QTest::newRow("bytes past the length are not taken")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n1.4.0") << false << complete
        << 200 << QByteArray("1.4");
    QTest::newRow("bare line ends, HTTP/1.0")
        << QByteArray("HTTP/1.0 200 OK\nContent-Length: 2\n\nab") << false << complete << 200
        << QByteArray("ab");
    // With neither a length nor chunking, the body runs until the connection closes.
    QTest::newRow("until close") << QByteArray("HTTP/1.1 200 OK\r\n\r\n1.4.0") << true << complete
                                 << 200 << QByteArray("1.4.0");
    // Without the close it stays Reading, and read() compares the body only for Complete rows.
    QTest::newRow("until close, still open")
        << QByteArray("HTTP/1.1 200 OK\r\n\r\n1.4.0") << false << reading << 200 << QByteArray();
    // The hex sizes 4 and 8 give 12 body bytes; the ";x=y" extension and the trailer line are
    // dropped.
    QTest::newRow("chunked, with extension and trailer")
        << QByteArray(
               "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
               "4;x=y\r\n1.4.\r\n8\r\n0.3.1.46\r\n0\r\nX-Trailer: 1\r\n\r\n")
        << false << complete << 200 << QByteArray("1.4.0.3.1.46");
    // The Content-Length of 1 is ignored, so the whole "ab" chunk is kept.
    QTest::newRow("chunked wins over a length")
        << QByteArray(
               "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n"
               "2\r\nab\r\n0\r\n\r\n")
        << false << complete << 200 << QByteArray("ab");
    // The status is taken from the 200 that follows the 100 Continue.
    QTest::newRow("interim answer skipped")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n7")
        << false << complete << 200 << QByteArray("7");
    QTest::newRow("not 200 ends at its headers")
        << QByteArray("HTTP/1.1 302 Found\r\nLocation: http://elsewhere/\r\n\r\n") << false
        << complete << 302 << QByteArray();
    // Failed rows expect status 0, even when a status line was already read.
    QTest::newRow("cut short of its length")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n1.4.0") << true << failed << 0
        << QByteArray();
    QTest::newRow("cut short in the headers")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Len") << true << failed << 0 << QByteArray();
    QTest::newRow("chunked, cut short")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n1.4.") << true
        << failed << 0 << QByteArray();
    // The explicit size of 15 (3 raw bytes plus 12 text bytes) keeps the leading NUL and
    // everything after it.
    QTest::newRow("binary garbage")
        << QByteArray("\x00\xff\x13HTTP/1.1 200", 15) << false << failed << 0 << QByteArray();
    QTest::newRow("no status code")
        << QByteArray("HTTP/1.1 OK\r\n\r\n") << false << failed << 0 << QByteArray();
    QTest::newRow("header without colon") << QByteArray("HTTP/1.1 200 OK\r\nnonsense\r\n\r\nx")
                                          << false << failed << 0 << QByteArray();
    QTest::newRow("two different lengths")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab")
        << false << failed << 0 << QByteArray();
    // A declared length over the reader's default limit fails as soon as the headers end, with no
    // close needed.
    QTest::newRow("length past the limit")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 65537\r\n\r\n1.4") << false << failed << 0
        << QByteArray();
    QTest::newRow("negative length")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\nab") << false << failed << 0
        << QByteArray();
    // This row still fails after the close, so an unknown coding is never treated as a body that
    // ends at close.
    QTest::newRow("compressed") << QByteArray(
                                       "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\nab")
                                << true << failed << 0 << QByteArray();
    // Only chunked framing is decoded; a coding under it is refused, not handed over raw.
    const std::pair<const char*, const char*> refused[] = {
        {"compressed, then chunked", "gzip, chunked"},
        {"codings on two lines", "gzip\r\nTransfer-Encoding: chunked"},
        {"chunked twice", "chunked, chunked"},
        {"a longer name", "xchunked"},
        {"chunked not last", "chunked, gzip"}};
    // Each pair becomes a row whose Transfer-Encoding holds its codings, followed by a valid
    // chunked body.
    for (const auto& [name, codings] : refused)
        QTest::newRow(name) << "HTTP/1.1 200 OK\r\nTransfer-Encoding: " + QByteArray(codings) +
                                   "\r\n\r\n2\r\nab\r\n0\r\n\r\n"
                            << true << failed << 0 << QByteArray();
    // "identity" is passed over and "Chunked" matches regardless of case.
    QTest::newRow("identity beside chunked")
        << QByteArray(
               "HTTP/1.1 200 OK\r\nTransfer-Encoding: identity, Chunked\r\n\r\n"
               "2\r\nab\r\n0\r\n\r\n")
        << false << complete << 200 << QByteArray("ab");
    // "zz" is not hex, so the chunk size cannot be parsed.
    QTest::newRow("bad chunk size")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nab\r\n0\r\n\r\n")
        << false << failed << 0 << QByteArray();
    // The size is 1, but "ab" follows, so no CR LF comes right after the one counted byte.
    QTest::newRow("chunk longer than said")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n0\r\n\r\n")
        << false << failed << 0 << QByteArray();
}

// Every answer is fed whole, byte by byte, and in uneven pieces: the outcome is the same.
void tst_HttpReplyReader::read() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, closes);
    QFETCH(int, state);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    // The pieces are the whole reply, single bytes and 7-byte pieces; mid() returns a shorter
    // final piece.
    for (qsizetype piece : {reply.size(), qsizetype(1), qsizetype(7)}) {
        HttpReplyReader reader;
        for (qsizetype i = 0; i < reply.size(); i += piece) reader.feed(reply.mid(i, piece));
        if (closes) reader.close();
        QCOMPARE(int(reader.state()), state);
        QCOMPARE(reader.status(), status);
        if (state == int(State::Complete)) QCOMPARE(reader.body(), body);
        // A failed reader must have let go of every byte it held.
        if (state == int(State::Failed)) QCOMPARE(reader.buffered(), 0);
    }
}

void tst_HttpReplyReader::limit_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("repeated");
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    // There is no length, so 1000 '9's per feed form a body that never ends.
    QTest::newRow("body without end") << ok + "\r\n" << QByteArray(1000, '9');
    // 3e8 is hex for 1000, so each repetition is one well-formed chunk and the body never reaches
    // its last chunk.
    QTest::newRow("chunks without end") << ok + "Transfer-Encoding: chunked\r\n\r\n"
                                        << "3e8\r\n" + QByteArray(1000, '9') + "\r\n";
    // 70 lines of 13 bytes give 910 bytes of headers per feed, with no blank line ever arriving.
    QTest::newRow("headers without end") << ok << QByteArray("X-Filler: 1\r\n").repeated(70);
    QTest::newRow("one header line without end") << ok + "X-Filler: " << QByteArray(1000, 'a');
    QTest::newRow("status line without end")
        << QByteArray("HTTP/1.1 200 ") << QByteArray(1000, 'a');
}

// Whatever arrives without end stops at the limit, not sooner: the reader fails and lets go of
// it all.
void tst_HttpReplyReader::limit() {
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, repeated);
    // 16 * 1024 = 16384 bytes; each feed is at least 910 bytes, so about 18 feeds cross it, well
    // within the 1000-round cap.
    const qsizetype limit = 16 * 1024;
    HttpReplyReader reader(limit);
    reader.feed(head);
    qsizetype held = reader.buffered();
    for (int i = 0; i < 1000 && reader.state() == State::Reading; ++i) {
        QVERIFY(reader.buffered() <= limit);
        // held keeps the buffered size from before the feed that ended reading.
        held = reader.buffered();
        reader.feed(repeated);
    }
    QCOMPARE(int(reader.state()), int(State::Failed));
    // Proves the failure came only once the last piece would have pushed past the limit, not
    // before.
    QVERIFY(held + repeated.size() > limit);
    QCOMPARE(reader.buffered(), 0);
    // room() is also 0 after failure, so nothing more is accepted.
    QCOMPARE(reader.room(), 0);
}

// No QApplication is created, since the reader is fed directly.
QTEST_APPLESS_MAIN(tst_HttpReplyReader)
#include "tst_HttpReplyReader.moc"
