#include "problem/ColumnRule.h"

#include "platform/RandomSource.h"

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace ColumnRule {

namespace {

__extension__ using u128 = unsigned __int128;

// 2^63, the largest magnitude a signed 64-bit value has, has 19 digits.
constexpr int kDigits = 19;

quint64 magnitude(qint64 v) {
    return v < 0 ? quint64(0) - quint64(v) : quint64(v);
}

int digitAt(quint64 v, int pos) {
    for (int i = 0; i < pos; ++i) v /= 10;
    return int(v % 10);
}

}  // namespace

bool carries(qint64 a, qint64 b) {
    for (quint64 x = magnitude(a), y = magnitude(b); x || y; x /= 10, y /= 10)
        if (x % 10 + y % 10 >= 10) return true;
    return false;
}

bool borrows(qint64 a, qint64 b) {
    // The smaller magnitude borrows somewhere exactly when each number has a column with the
    // bigger digit.
    bool firstBigger = false, secondBigger = false;
    for (quint64 x = magnitude(a), y = magnitude(b); x || y; x /= 10, y /= 10) {
        firstBigger = firstBigger || x % 10 > y % 10;
        secondBigger = secondBigger || y % 10 > x % 10;
    }
    return firstBigger && secondBigger;
}

bool addsMagnitudes(qint64 op, bool negative1, bool negative2) {
    return (op == 0) == (negative1 == negative2);
}

bool regroups(qint64 op, qint64 a, qint64 b) {
    return addsMagnitudes(op, a < 0, b < 0) ? carries(a, b) : borrows(a, b);
}

bool obeys(qint64 op, qint64 mode, qint64 a, qint64 b) {
    if (mode != None && mode != AtLeastOne) return true;
    if (op != 0 && op != 1) return true;
    const bool crosses = regroups(op, a, b);
    return mode == None ? !crosses : crosses;
}

namespace {

// One sign of one operand range, as magnitudes.
struct Part {
    bool negative = false;
    quint64 lo = 0, hi = 0;
};

std::vector<Part> parts(qint64 min, qint64 max, bool noZero) {
    std::vector<Part> out;
    if (min > max) return out;
    if (min < 0) out.push_back({true, magnitude(std::min<qint64>(max, -1)), magnitude(min)});
    const qint64 from = std::max<qint64>(min, noZero ? 1 : 0);
    if (max >= from) out.push_back({false, quint64(from), quint64(max)});
    return out;
}

// State of the digit walk, from the most significant column down: whether each operand still
// equals its lower and upper bound so far, and which column events have happened.
enum : int {
    TightLo1 = 1,
    TightHi1 = 2,
    TightLo2 = 4,
    TightHi2 = 8,
    Event1 = 16,  // addition: a column reached ten; subtraction: a column of a was bigger
    Event2 = 32,  // subtraction: a column of b was bigger
    States = 64,
};

// Counts of completions for every state and number of columns left, for one pair of parts.
struct Walk {
    Part p1, p2;
    std::array<std::array<int, 4>, kDigits> digits{};  // lo1, hi1, lo2, hi2 per column
    std::array<std::array<u128, States>, kDigits + 1> ways{};
    qint64 op = 0;  // the column work: 0 adds the magnitudes, 1 takes one from the other

    int next(int s, int pos, int d1, int d2) const {
        const auto& b = digits[size_t(pos)];
        int t = s & (Event1 | Event2);
        if ((s & TightLo1) && d1 == b[0]) t |= TightLo1;
        if ((s & TightHi1) && d1 == b[1]) t |= TightHi1;
        if ((s & TightLo2) && d2 == b[2]) t |= TightLo2;
        if ((s & TightHi2) && d2 == b[3]) t |= TightHi2;
        if (op == 0) {
            if (d1 + d2 >= 10) t |= Event1;
        } else {
            if (d1 > d2) t |= Event1;
            if (d2 > d1) t |= Event2;
        }
        return t;
    }
    // Digits allowed in a column for the state's bounds.
    void range(int s, int pos, int& lo1, int& hi1, int& lo2, int& hi2) const {
        const auto& b = digits[size_t(pos)];
        lo1 = (s & TightLo1) ? b[0] : 0;
        hi1 = (s & TightHi1) ? b[1] : 9;
        lo2 = (s & TightLo2) ? b[2] : 0;
        hi2 = (s & TightHi2) ? b[3] : 9;
    }
};

bool accepted(qint64 op, qint64 mode, int s) {
    const bool crosses = op == 0 ? (s & Event1) != 0 : (s & Event1) && (s & Event2);
    return mode == None ? !crosses : crosses;
}

constexpr int kStart = TightLo1 | TightHi1 | TightLo2 | TightHi2;

std::shared_ptr<const Walk> buildWalk(qint64 op, qint64 mode, const Part& p1, const Part& p2) {
    auto w = std::make_shared<Walk>();
    w->p1 = p1;
    w->p2 = p2;
    // Within one pair of signs the column work is the same for every pair of operands.
    w->op = addsMagnitudes(op, p1.negative, p2.negative) ? 0 : 1;
    for (int pos = 0; pos < kDigits; ++pos)
        w->digits[size_t(pos)] = {digitAt(p1.lo, pos), digitAt(p1.hi, pos), digitAt(p2.lo, pos),
                                  digitAt(p2.hi, pos)};
    for (int s = 0; s < States; ++s) w->ways[0][size_t(s)] = accepted(w->op, mode, s) ? 1 : 0;
    for (int left = 1; left <= kDigits; ++left) {
        const int pos = left - 1;
        for (int s = 0; s < States; ++s) {
            int lo1, hi1, lo2, hi2;
            w->range(s, pos, lo1, hi1, lo2, hi2);
            u128 sum = 0;
            for (int d1 = lo1; d1 <= hi1; ++d1)
                for (int d2 = lo2; d2 <= hi2; ++d2)
                    sum += w->ways[size_t(left - 1)][size_t(w->next(s, pos, d1, d2))];
            w->ways[size_t(left)][size_t(s)] = sum;
        }
    }
    return w;
}

using Walks = std::vector<std::shared_ptr<const Walk>>;

// Building the walks costs about a millisecond; every problem of a sheet shares them.
Walks walksFor(qint64 op, qint64 mode, const Box& box) {
    using Key = std::tuple<qint64, qint64, qint64, qint64, qint64, qint64, bool>;
    static std::mutex mutex;
    static std::map<Key, Walks> cache;
    const Key key{op, mode, box.min1, box.max1, box.min2, box.max2, box.noZero};
    std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Walks walks;
    for (const Part& p1 : parts(box.min1, box.max1, box.noZero))
        for (const Part& p2 : parts(box.min2, box.max2, box.noZero))
            walks.push_back(buildWalk(op, mode, p1, p2));
    if (cache.size() >= 32) cache.clear();
    cache.emplace(key, walks);
    return walks;
}

u128 drawBelow(RandomSource& random, u128 bound) {
    constexpr qint64 kLow = std::numeric_limits<qint64>::min();
    constexpr qint64 kHigh = std::numeric_limits<qint64>::max();
    if (bound <= u128(kHigh) + 1) return u128(random.InRange(0, qint64(bound - 1)));
    int bits = 0;
    for (u128 v = bound - 1; v; v >>= 1) ++bits;
    const u128 mask = bits >= 128 ? ~u128(0) : (u128(1) << bits) - 1;
    for (;;) {
        const u128 hi = quint64(random.InRange(kLow, kHigh));
        const u128 lo = quint64(random.InRange(kLow, kHigh));
        const u128 v = ((hi << 64) | lo) & mask;
        if (v < bound) return v;
    }
}

qint64 withSign(bool negative, quint64 m) {
    return negative ? qint64(quint64(0) - m) : qint64(m);
}

}  // namespace

std::optional<std::pair<qint64, qint64>> drawPair(RandomSource& random, qint64 op, qint64 mode,
                                                  const Box& box) {
    if ((op != 0 && op != 1) || (mode != None && mode != AtLeastOne)) return std::nullopt;
    const Walks walks = walksFor(op, mode, box);
    u128 total = 0;
    for (const auto& w : walks) total += w->ways[kDigits][kStart];
    if (total == 0) return std::nullopt;
    u128 k = drawBelow(random, total);
    for (const auto& w : walks) {
        const u128 here = w->ways[kDigits][kStart];
        if (k >= here) {
            k -= here;
            continue;
        }
        quint64 m1 = 0, m2 = 0;
        int s = kStart;
        for (int left = kDigits; left >= 1; --left) {
            const int pos = left - 1;
            int lo1, hi1, lo2, hi2;
            w->range(s, pos, lo1, hi1, lo2, hi2);
            bool chosen = false;
            for (int d1 = lo1; d1 <= hi1 && !chosen; ++d1) {
                for (int d2 = lo2; d2 <= hi2; ++d2) {
                    const int t = w->next(s, pos, d1, d2);
                    const u128 c = w->ways[size_t(left - 1)][size_t(t)];
                    if (k < c) {
                        m1 = m1 * 10 + quint64(d1);
                        m2 = m2 * 10 + quint64(d2);
                        s = t;
                        chosen = true;
                        break;
                    }
                    k -= c;
                }
            }
        }
        return std::make_pair(withSign(w->p1.negative, m1), withSign(w->p2.negative, m2));
    }
    return std::nullopt;
}

}  // namespace ColumnRule
