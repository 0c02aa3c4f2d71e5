/*
 * Draws whole numbers from one 64-bit Mersenne Twister under a mutex; a Hold locks that mutex for
 * its whole life and marks the source in a thread-local pointer, so that thread's draws skip the
 * lock.
 */
#include "platform/RandomSource.h"

static quint64 freshSeed() {
    std::random_device rd;
    // Joins two random_device results, each an unsigned int, into one 64-bit seed.
    return (static_cast<quint64>(rd()) << 32) ^ rd();
}

RandomSource::RandomSource(std::optional<quint64> seed) : mEngine(seed ? *seed : freshSeed()) {}

namespace {
// The source this thread holds (RandomSource::Hold), if any.
thread_local const RandomSource* tHeld = nullptr;
}  // namespace

qint64 RandomSource::InRange(qint64 lo, qint64 hi) {
    if (lo > hi) return lo;
    std::uniform_int_distribution<qint64> dist(lo, hi);
    if (tHeld == this) return dist(mEngine);
    std::lock_guard lock(mMutex);
    return dist(mEngine);
}

RandomSource::Hold::Hold(RandomSource& source) {
    if (tHeld == &source) return;
    source.mMutex.lock();
    mSource = &source;
    mOuter = tHeld;
    tHeld = &source;
}

RandomSource::Hold::~Hold() {
    if (!mSource) return;
    tHeld = mOuter;
    mSource->mMutex.unlock();
}
