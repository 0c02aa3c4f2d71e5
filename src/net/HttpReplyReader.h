#pragma once
#include <QByteArray>

// Reads one HTTP/1.x response as it arrives and never holds more than a fixed number of bytes,
// so that a server sending without end (a body, headers, or one header line) cannot grow
// memory: passing the limit fails the reply at once. Pure, so it can be checked by table.
class HttpReplyReader {
public:
    enum class State { Reading, Complete, Failed };
    // The version file is a few bytes; 64 KiB leaves room for any proxy's headers.
    static constexpr qsizetype kDefaultLimit = 64 * 1024;

    explicit HttpReplyReader(qsizetype limit = kDefaultLimit) : mLimit(limit) {}

    // Takes the next bytes. Once Complete or Failed, further bytes are ignored.
    State feed(const QByteArray& bytes);
    // The connection has closed: a body without a declared length ends here; anything cut
    // short fails.
    State close();

    State state() const { return mState; }
    // The final status once the headers are read (interim 1xx answers are skipped); else 0.
    // Any status but 200 completes the reply at once: its body is never needed.
    int status() const { return mStatus; }
    // The body (chunked transfer decoded) once Complete.
    const QByteArray& body() const { return mBody; }
    // Bytes held now, and how many more may arrive before the limit is passed.
    qsizetype buffered() const { return mHeld + mBuffer.size() + mBody.size(); }
    qsizetype room() const { return mState == State::Reading ? mLimit - buffered() : 0; }

private:
    enum class Framing { Length, Chunked, UntilClose };
    State fail();
    void parse();
    bool parseHead(qsizetype end);
    void parseBody();

    qsizetype mLimit;
    State mState = State::Reading;
    QByteArray mBuffer;       // bytes not yet taken apart
    qsizetype mHeld = 0;      // header bytes already taken apart; they still count toward the limit
    qsizetype mScanFrom = 0;  // where the search for the next line end goes on
    qsizetype mLineStart = 0;  // where the header line being read began
    bool mHeadDone = false;
    int mStatus = 0;
    Framing mFraming = Framing::UntilClose;
    qint64 mLength = 0;
    qint64 mChunkLeft = 0;
    bool mChunkEndDue = false;  // the line end after a chunk's data
    bool mInTrailer = false;
    QByteArray mBody;
};
