#pragma once
#include <QtGlobal>
#include <mutex>
#include <optional>
#include <random>

// The one random source of the program. Draws are serialised because the export worker and
// the user-interface thread both draw from it.
class RandomSource {
public:
    // The program never seeds; tests pass a seed to get repeatable draws.
    explicit RandomSource(std::optional<quint64> seed = std::nullopt);
    virtual ~RandomSource() = default;

    // A whole number from lo to hi, both included, every value equally likely. The full signed
    // 64-bit range works. With lo > hi nothing is drawn and lo comes back.
    virtual qint64 InRange(qint64 lo, qint64 hi);

    // Keeps the source to this thread while it lives: its draws skip the lock, which otherwise
    // costs most of a draw when a problem makes thousands of attempts in a row. Another
    // thread's draws wait until it ends. Nested holds of one source are allowed.
    class Hold {
    public:
        explicit Hold(RandomSource& source);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        RandomSource* mSource = nullptr;  // null when an outer hold already keeps it
        const RandomSource* mOuter = nullptr;
    };

private:
    std::mutex mMutex;
    std::mt19937_64 mEngine;
};
