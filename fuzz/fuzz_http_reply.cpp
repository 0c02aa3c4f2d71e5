// An HTTP answer off the wire (status line, headers, chunked framing), cut into pieces every
// way a connection might deliver it: the outcome must not depend on where the cuts fall, and
// the reader must stay within its byte limit. The first byte picks the limit.
#include "net/HttpReplyReader.h"

#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using State = HttpReplyReader::State;

struct Outcome {
    State fed, closed;
    int status;
    QByteArray body;
    bool operator==(const Outcome&) const = default;
};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "HTTP reader: %s\n", what);
    std::abort();
}

void check(const HttpReplyReader& reader, qsizetype limit) {
    if (reader.buffered() > limit) fail("holds more than its limit");
    if (reader.state() == State::Failed && (reader.buffered() != 0 || reader.status() != 0))
        fail("a failed reply keeps bytes or a status");
}

// Feeds the pieces that end at the given cuts, then closes the connection.
Outcome read(const QByteArray& wire, const std::vector<qsizetype>& cuts, qsizetype limit) {
    HttpReplyReader reader(limit);
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        reader.feed(wire.mid(from, cut - from));
        check(reader, limit);
        from = cut;
    }
    reader.feed(wire.mid(from));
    check(reader, limit);
    Outcome outcome{reader.state(), State::Reading, reader.status(), reader.body()};
    outcome.closed = reader.close();
    check(reader, limit);
    if (outcome.fed == State::Complete &&
        (reader.status() != outcome.status || reader.body() != outcome.body))
        fail("a complete reply changes when the connection closes");
    outcome.status = reader.status();
    outcome.body = reader.body();
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const qsizetype limit =
        data[0] < 128 ? HttpReplyReader::kDefaultLimit : 16 + qsizetype(data[0] - 128) * 8;
    const QByteArray wire = Fuzz::bytes(data + 1, size - 1);
    const qsizetype n = wire.size();

    const Outcome whole = read(wire, {}, limit);
    // More bytes than the limit may fail the reply when they come at once but not when the
    // reply is done before the limit is reached; otherwise every delivery reads the same.
    const bool sameForAll = n <= limit;
    const auto compare = [&](const std::vector<qsizetype>& cuts) {
        if (!(read(wire, cuts, limit) == whole) && sameForAll)
            fail("the outcome depends on how the bytes arrive");
    };

    std::vector<qsizetype> cuts;
    for (qsizetype i = 1; i < n; ++i) cuts.push_back(i);
    compare(cuts);  // byte by byte
    // Every single cut of a short answer; a spread of cuts through a long one.
    const qsizetype step = n <= 512 ? 1 : n / 256;
    for (qsizetype i = 1; i < n; i += step) compare({i});
    // Uneven pieces drawn from the bytes themselves.
    quint32 state = 2166136261u;
    for (char c : wire) state = (state ^ uchar(c)) * 16777619u;
    cuts.clear();
    for (qsizetype at = 0;;) {
        state = state * 1664525u + 1013904223u;
        at += 1 + qsizetype(state >> 24) % 37;
        if (at >= n) break;
        cuts.push_back(at);
    }
    compare(cuts);
    return 0;
}
