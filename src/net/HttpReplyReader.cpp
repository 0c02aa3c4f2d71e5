/*
 * Takes an HTTP/1.x response apart as its bytes arrive. feed appends bytes that fit under the
 * limit and runs parse, which waits for the blank line ending the head and hands it to parseHead;
 * parseBody then gathers the body by declared length or by chunks, and close ends a body that runs
 * until the connection closes. An interim 1xx head is dropped and the next head is read from the
 * same buffer. Every error goes through fail, which drops all held bytes, so later feeds and close
 * only return Failed.
 */
#include "net/HttpReplyReader.h"

#include <QList>

namespace {

// One line without its end ("\n" or "\r\n") and surrounding blanks.
QByteArray lineAt(const QByteArray& buffer, qsizetype from, qsizetype newline) {
    return buffer.mid(from, newline - from).trimmed();
}

bool allDigits(const QByteArray& text) {
    if (text.isEmpty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

HttpReplyReader::State HttpReplyReader::feed(const QByteArray& bytes) {
    if (mState != State::Reading) return mState;
    // Bytes that do not fit in room() fail before they are stored, so consumed head bytes,
    // unparsed bytes and body together stay within the limit.
    if (bytes.size() > room()) return fail();
    mBuffer += bytes;
    parse();
    return mState;
}

HttpReplyReader::State HttpReplyReader::close() {
    if (mState != State::Reading) return mState;
    // Only a 200 reply whose head declared neither a length nor chunked coding ends here; a close
    // before the head, mid-length or mid-chunk fails. Replies already Complete, whether non-200 or
    // finished, return above.
    if (!mHeadDone || mFraming != Framing::UntilClose) return fail();
    mBody = mBuffer;
    mBuffer.clear();
    mState = State::Complete;
    return mState;
}

HttpReplyReader::State HttpReplyReader::fail() {
    mState = State::Failed;
    mStatus = 0;
    mBuffer = QByteArray();
    mBody = QByteArray();
    mHeld = 0;
    return mState;
}

void HttpReplyReader::parse() {
    while (mState == State::Reading && !mHeadDone) {
        // An answer starts with its status line; anything else is not worth reading on.
        static const QByteArray kProtocol("HTTP/");
        // Only as many bytes as have arrived are compared: a buffer holding "HT" passes and is
        // checked again on the next feed, while "XTTP/" fails at once.
        if (!kProtocol.startsWith(mBuffer.left(kProtocol.size()))) {
            fail();
            return;
        }
        // Lines already looked at are not searched again, so a line that arrives byte by
        // byte costs nothing more than one that arrives whole.
        for (;;) {
            const qsizetype newline = mBuffer.indexOf('\n', mScanFrom);
            if (newline < 0) {
                mScanFrom = mBuffer.size();
                return;
            }
            const qsizetype from = mLineStart;
            mScanFrom = mLineStart = newline + 1;
            // from > 0 keeps the status line from ending the head, and "\r" trims to empty. For
            // "HTTP/1.1 200 OK\r\n\r\n" the newline at 18 closes the line starting at 17, so
            // parseHead gets 19 bytes.
            if (from > 0 && lineAt(mBuffer, from, newline).isEmpty()) {
                // False means the reply failed or ended with a non-200 status; true with mHeadDone
                // still false means a 1xx head was dropped, and the outer loop checks the next
                // status line.
                if (!parseHead(newline + 1)) return;
                break;
            }
        }
    }
    if (mState == State::Reading) parseBody();
}

bool HttpReplyReader::parseHead(qsizetype end) {
    const QList<QByteArray> lines = mBuffer.left(end).split('\n');
    const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
    const QByteArray code = statusLine.value(1);
    if (!statusLine.value(0).startsWith("HTTP/1.") || code.size() != 3 || !allDigits(code)) {
        fail();
        return false;
    }
    const int status = code.toInt();
    Framing framing = Framing::UntilClose;
    qint64 length = -1;
    QList<QByteArray> codings;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.isEmpty()) continue;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            fail();
            return false;
        }
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // At most 18 digits always fits a qint64; repeating the same length is accepted.
        if (name == "content-length") {
            // Two different lengths, or one too long to be a number, make the answer unusable.
            if (!allDigits(value) || value.size() > 18 ||
                (length >= 0 && value.toLongLong() != length)) {
                fail();
                return false;
            }
            length = value.toLongLong();
        } else if (name == "transfer-encoding") {
            // Codings from every Transfer-Encoding line are collected in order, with "identity"
            // and empty items dropped, so "identity, chunked" counts as chunked alone.
            for (const QByteArray& coding : value.split(',')) {
                const QByteArray c = coding.trimmed().toLower();
                if (!c.isEmpty() && c != "identity") codings.append(c);
            }
        }
    }
    // Several lines add up to one list. Chunked framing is the only coding read here; any
    // other (compression asked for by nobody) would hand over bytes that are not the file.
    if (!codings.isEmpty()) {
        if (codings != QList<QByteArray>{"chunked"}) {
            fail();
            return false;
        }
        framing = Framing::Chunked;
    }
    // Head bytes leave the buffer but stay counted in mHeld, interim heads included, so the limit
    // covers the whole response.
    mHeld += end;
    mBuffer.remove(0, end);
    mScanFrom = mLineStart = 0;
    if (status >= 100 && status < 200) return true;  // an interim answer; the real one follows

    mHeadDone = true;
    mStatus = status;
    if (status != 200) {
        mBuffer.clear();
        mState = State::Complete;
        return false;
    }
    // Chunked wins over Content-Length when both are given; a length that cannot fit in what
    // remains of the limit fails before any body arrives.
    if (framing != Framing::Chunked && length >= 0) {
        framing = Framing::Length;
        if (length > mLimit - mHeld) {
            fail();
            return false;
        }
        mLength = length;
    }
    mFraming = framing;
    return true;
}

void HttpReplyReader::parseBody() {
    if (mFraming == Framing::Length) {
        if (mBuffer.size() < mLength) return;
        mBody = mBuffer.left(mLength);
        mBuffer.clear();
        mState = State::Complete;
        return;
    }
    if (mFraming != Framing::Chunked) return;

    while (mState == State::Reading) {
        if (mChunkLeft > 0) {
            // Chunk data goes straight into mBody without a search for line ends; only once a
            // chunk is used up is the line end after it expected.
            const qsizetype take = qMin<qint64>(mChunkLeft, mBuffer.size());
            mBody += mBuffer.left(take);
            mBuffer.remove(0, take);
            mChunkLeft -= take;
            if (mChunkLeft > 0) return;
            mChunkEndDue = true;
        }
        const qsizetype newline = mBuffer.indexOf('\n', mScanFrom);
        if (newline < 0) {
            mScanFrom = mBuffer.size();
            return;
        }
        const QByteArray line = lineAt(mBuffer, 0, newline);
        mBuffer.remove(0, newline + 1);
        mScanFrom = 0;
        if (mChunkEndDue) {
            mChunkEndDue = false;
            if (!line.isEmpty()) fail();
            continue;
        }
        if (mInTrailer) {
            if (line.isEmpty()) {
                mBuffer.clear();
                mState = State::Complete;
            }
            continue;
        }
        const qsizetype extension = line.indexOf(';');
        const QByteArray size = (extension < 0 ? line : line.left(extension)).trimmed();
        bool ok = false;
        // At most eight hex digits, so a size never passes 0xFFFFFFFF; an empty or non-hex size
        // fails. Example: "1a;name=x" gives 26.
        const qint64 n = size.size() <= 8 ? size.toLongLong(&ok, 16) : -1;
        if (!ok || n < 0) {
            fail();
            return;
        }
        if (n == 0)
            mInTrailer = true;
        else
            mChunkLeft = n;
    }
}
