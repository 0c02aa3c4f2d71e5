#include "platform/RandomSource.h"

static quint64 freshSeed() {
    std::random_device rd;
    return (static_cast<quint64>(rd()) << 32) ^ rd();
}

RandomSource::RandomSource(std::optional<quint64> seed) : mEngine(seed ? *seed : freshSeed()) {}

qint64 RandomSource::InRange(qint64 lo, qint64 hi) {
    if (lo > hi) return lo;
    std::uniform_int_distribution<qint64> dist(lo, hi);
    std::lock_guard lock(mMutex);
    return dist(mEngine);
}
