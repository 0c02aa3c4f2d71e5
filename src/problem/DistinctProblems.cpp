#include "problem/DistinctProblems.h"

#include "platform/Globals.h"
#include "platform/RandomSource.h"
#include "core/Settings.h"
#include "problem/ColumnRule.h"
#include "problem/MathProblem.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <QCoreApplication>

namespace DistinctProblems {

namespace {

__extension__ using i128 = __int128;

i128 floorDiv(i128 a, i128 b) {
    // Nearly every value fits 64 bits, where dividing is many times cheaper than in 128; a
    // divisor of -1 could overflow there and takes the long way.
    constexpr i128 lo = std::numeric_limits<qint64>::min(), hi = std::numeric_limits<qint64>::max();
    if (a >= lo && a <= hi && b >= lo && b <= hi && b != -1) {
        const qint64 x = qint64(a), y = qint64(b);
        qint64 q = x / y;
        if ((x % y != 0) && ((x < 0) != (y < 0))) --q;
        return q;
    }
    i128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
i128 ceilDiv(i128 a, i128 b) {
    return -floorDiv(-a, b);
}

// Walks the accepted problems of one operator; stops when told to.
class Walker {
public:
    Walker(const MathProblem& c, qint64 op, qint64 budget, qsizetype limit, bool keep)
        : c(c), op(op), mode(c.columnMode(op)), budget(budget), limit(limit), keep(keep) {}

    std::vector<Listing::Entry> plain, trivial;  // when kept
    qsizetype plainCount = 0, trivialCount = 0;
    bool stopped = false;
    qint64 budgetLeft() const { return std::max<qint64>(0, budget); }

    void run() {
        const i128 lo1 = c.Operand1_Min, hi1 = c.Operand1_Max;
        const i128 lo2 = c.Operand2_Min, hi2 = c.Operand2_Max;
        const i128 rlo = c.Result_Min, rhi = c.Result_Max;
        switch (op) {
            case 0:
                for (i128 a = std::max(lo1, rlo - hi2); a <= std::min(hi1, rhi - lo2) && step();
                     ++a)
                    for (i128 b = std::max(lo2, rlo - a); b <= std::min(hi2, rhi - a) && step();
                         ++b)
                        take(a, b, 1);
                break;
            case 1:
                for (i128 a = std::max(lo1, rlo + lo2); a <= std::min(hi1, rhi + hi2) && step();
                     ++a)
                    for (i128 b = std::max(lo2, a - rhi); b <= std::min(hi2, a - rlo) && step();
                         ++b)
                        take(a, b, 1);
                break;
            case 2:
                if (!c.Factors.isEmpty())
                    for (const qint64 b : c.Factors)
                        listed(b, [&](bool count) {
                            return productsWith(b, lo1, hi1, rlo * one, rhi * one, count);
                        });
                else
                    products(lo1, hi1, lo2, hi2, rlo, rhi);
                break;
            case 3:
                if (!c.Factors.isEmpty())
                    for (const qint64 b : c.Factors)
                        listed(b, [&](bool count) {
                            return quotientsBy(b, lo1, hi1, rlo, rhi, count);
                        });
                else
                    for (i128 b = lo2; b <= hi2 && step(); ++b)
                        quotientsBy(b, lo1, hi1, rlo, rhi, false);
                break;
            default:
                break;
        }
    }

private:
    const MathProblem& c;
    qint64 op, mode;
    qint64 budget;
    qsizetype limit;
    bool keep;
    const i128 one = c.scale();
    // The weight of each problem taken; a fact-list number shares one unit among its problems.
    double share = 1;

    // Problems made with one fact-list number: Generate keeps the number it chose and draws
    // the rest, so each number is worth the same. `walk(true)` only sums the weights.
    template <class Walk>
    void listed(qint64 b, Walk walk) {
        if (op == OpDivide && b == 0) return;
        share = 1;
        const double total = walk(true);
        if (total <= 0) return;
        share = 1 / total;
        walk(false);
        share = 1;
    }

    // Products with this bottom operand; its weight as Generate draws the top one.
    double productsWith(i128 b, i128 lo1, i128 hi1, i128 rlo, i128 rhi, bool count) {
        i128 aLo = lo1, aHi = hi1;
        if (b == 0) {
            if (rlo > 0 || rhi < 0) return 0;
        } else if (b > 0) {
            aLo = std::max(aLo, ceilDiv(rlo, b));
            aHi = std::min(aHi, floorDiv(rhi, b));
        } else {
            aLo = std::max(aLo, ceilDiv(rhi, b));
            aHi = std::min(aHi, floorDiv(rlo, b));
        }
        if (aHi < aLo) return 0;
        if (count) return double(aHi - aLo + 1);
        for (i128 a = aLo; a <= aHi && step(); ++a) take(a, b, 1);
        return 0;
    }

    // The x with lo <= x * k / one <= hi, for k other than 0.
    std::pair<i128, i128> timesWithin(i128 k, i128 lo, i128 hi) const {
        if (k > 0) return {ceilDiv(lo * one, k), floorDiv(hi * one, k)};
        return {ceilDiv(hi * one, k), floorDiv(lo * one, k)};
    }

    // Products of the ranges. With decimal places a top operand draws its bottom one among the
    // multiples that keep the places, so each such pair weighs by how few they are.
    void products(i128 lo1, i128 hi1, i128 lo2, i128 hi2, i128 rlo, i128 rhi) {
        for (i128 a = lo1; a <= hi1 && step(); ++a) {
            i128 bLo = lo2, bHi = hi2;
            if (a == 0) {
                if (rlo > 0 || rhi < 0) continue;
            } else {
                const auto [lo, hi] = timesWithin(a, rlo, rhi);
                bLo = std::max(bLo, lo);
                bHi = std::min(bHi, hi);
            }
            if (one == 1) {
                for (i128 b = bLo; b <= bHi && step(); ++b) take(a, b, 1);
                continue;
            }
            const i128 stride = MathProblem::QuotientStep(qint64(a), qint64(one));
            bLo = ceilDiv(bLo, stride) * stride;
            const i128 multiples = floorDiv(hi2, stride) - ceilDiv(lo2, stride) + 1;
            const double weight = 1 / double(multiples);
            for (i128 b = bLo; b <= bHi && step(); b += stride) take(a, b, weight);
        }
    }

    // Exact quotients by b: the dividend is a multiple of b within its range whose quotient
    // keeps the places; the quotient is the result.
    double quotientsBy(i128 b, i128 lo1, i128 hi1, i128 rlo, i128 rhi, bool count) {
        if (b == 0) return 0;
        const auto [dLo, dHi] = timesWithin(b, lo1, hi1);
        i128 qLo = std::max(rlo, dLo), qHi = std::min(rhi, dHi);
        const i128 stride = one == 1 ? 1 : MathProblem::QuotientStep(qint64(b), qint64(one));
        qLo = ceilDiv(qLo, stride) * stride;
        // How many top operands Generate rounds to one dividend.
        const i128 span = ceilDiv(stride * (b < 0 ? -b : b), one);
        double sum = 0;
        for (i128 q = qLo; q <= qHi && step(); q += stride) {
            const double draws = dividendDraws(q * b / one, span, lo1, hi1);
            if (count)
                sum += draws;
            else
                take(q * b / one, b, draws * share);
        }
        return sum;
    }

    bool step() {
        if (stopped) return false;
        if (--budget < 0 || plainCount + trivialCount > limit) stopped = true;
        return !stopped;
    }

    void take(i128 a, i128 b, double weight) {
        const qint64 x = qint64(a), y = qint64(b);
        if (!ColumnRule::obeys(op, mode, x, y)) return;
        const bool isTrivial = MathProblem::isTrivial(op, x, y, qint64(one));
        ++(isTrivial ? trivialCount : plainCount);
        if (keep) (isTrivial ? trivial : plain).push_back({{op, x, y}, weight});
    }

    // How many draws of the first operand round to this dividend, `d` of them on either side
    // of 0.
    static double dividendDraws(i128 m, i128 d, i128 lo1, i128 hi1) {
        i128 from = m, to = m;
        if (m > 0) to = m + d - 1;
        if (m < 0) from = m - d + 1;
        if (m == 0) from = -(d - 1), to = d - 1;
        from = std::max(from, lo1);
        to = std::min(to, hi1);
        return to >= from ? double(to - from + 1) : 0.0;
    }
};

// Whether listing the problems of `c` takes more steps than `budget` whatever it finds: each
// value of the outer operand of a walk is one step. A listing that cannot complete is of no
// use to the dealer, and huge ranges made it walk its whole budget on every keystroke.
bool certainlyIncomplete(const MathProblem& c, qint64 budget) {
    const i128 lo1 = c.Operand1_Min, hi1 = c.Operand1_Max;
    const i128 lo2 = c.Operand2_Min, hi2 = c.Operand2_Max;
    const i128 rlo = c.Result_Min, rhi = c.Result_Max;
    const auto span = [](i128 from, i128 to) { return to >= from ? to - from + 1 : i128(0); };
    std::set<qint64> ops(c.Operators.cbegin(), c.Operators.cend());
    if (ops.empty()) ops.insert(0);
    i128 steps = 0;
    for (const qint64 op : ops) {
        switch (op) {
            case 0:
                steps += span(std::max(lo1, rlo - hi2), std::min(hi1, rhi - lo2));
                break;
            case 1:
                steps += span(std::max(lo1, rlo + lo2), std::min(hi1, rhi + hi2));
                break;
            case 2:
                if (c.Factors.isEmpty()) steps += span(lo1, hi1);
                break;
            case 3:
                if (c.Factors.isEmpty()) steps += span(lo2, hi2);
                break;
            default:
                break;
        }
    }
    return steps > budget;
}

}  // namespace

namespace {

Listing walk(const MathProblem& c, qsizetype limit, qint64 budget, bool keep) {
    Listing out;
    out.complete = true;
    // An operator listed twice is drawn twice as often.
    std::map<qint64, int> shares;
    for (qint64 op : c.Operators) ++shares[op];
    if (shares.empty()) shares[0] = 1;
    for (const auto& [op, share] : shares) {
        Walker w(c, op, budget, limit - qsizetype(out.count), keep);
        w.run();
        budget = w.budgetLeft();
        if (w.stopped) {
            out.complete = false;
            out.count += w.plainCount + w.trivialCount;
            out.entries.insert(out.entries.end(), w.plain.begin(), w.plain.end());
            out.entries.insert(out.entries.end(), w.trivial.begin(), w.trivial.end());
            return out;
        }
        const bool withTrivial = !c.AvoidTrivial || w.plainCount == 0;
        out.count += w.plainCount + (withTrivial ? w.trivialCount : 0);
        auto& kept = w.plain;
        if (withTrivial) kept.insert(kept.end(), w.trivial.begin(), w.trivial.end());
        double sum = 0;
        for (const auto& e : kept) sum += e.weight;
        for (auto& e : kept) {
            e.weight = e.weight / sum * share;
            out.entries.push_back(e);
        }
    }
    return out;
}

}  // namespace

Listing List(const MathProblem& c, qsizetype limit, qint64 budget) {
    return walk(c, limit, budget, true);
}

Listing Count(const MathProblem& c, qsizetype limit, qint64 budget) {
    return walk(c, limit, budget, false);
}

QString CountText(const Listing& l, qint64 capacity, qsizetype limit) {
    const qint64 n = l.count;
    if (l.complete)
        return QCoreApplication::translate("DistinctProblems", "Distinct problems: %1")
            .arg(Globals::fmt(n));
    if (n >= limit || (capacity > 0 && n > capacity))
        return QCoreApplication::translate("DistinctProblems",
                                           "Distinct problems: more than the sheet holds");
    return QCoreApplication::translate("DistinctProblems", "Distinct problems: at least %1")
        .arg(Globals::fmt(n));
}

Dealer::Dealer(const MathProblem& constraints)
    : mListing(certainlyIncomplete(constraints, kBudget) ? Listing{} : List(constraints)) {
    if (!mListing.complete) return;
    mUsed.assign(mListing.entries.size(), false);
    for (size_t i = 0; i < mListing.entries.size(); ++i) mIndex[mListing.entries[i].key] = i;
}

void Dealer::use(const Key& key) {
    mSeen.insert(key);
    const auto it = mIndex.find(key);
    if (it == mIndex.end() || mUsed[it->second]) return;
    mUsed[it->second] = true;
    // Every problem used once: the next round may repeat each of them once more.
    if (++mUsedCount == mUsed.size()) {
        std::fill(mUsed.begin(), mUsed.end(), false);
        mUsedCount = 0;
    }
}

void Dealer::markUsed(const MathProblem& p) {
    if (!p.Error) use({p.Operator, p.Operand1, p.Operand2});
}

void Dealer::deal(MathProblem& p) {
    if (!mListing.complete || mListing.entries.empty()) {
        // Too many to list (or none at all, which Generate shows in red).
        for (int tries = 0; tries < 500; ++tries) {
            p.Generate();
            if (p.Error || !mSeen.count({p.Operator, p.Operand1, p.Operand2})) break;
        }
        markUsed(p);
        return;
    }
    double total = 0;
    for (size_t i = 0; i < mUsed.size(); ++i)
        if (!mUsed[i]) total += mListing.entries[i].weight;
    constexpr qint64 kSteps = qint64(1) << 53;
    const double x = double(p.r->InRange(0, kSteps - 1)) / double(kSteps) * total;
    size_t pick = mUsed.size();
    double run = 0;
    for (size_t i = 0; i < mUsed.size(); ++i) {
        if (mUsed[i]) continue;
        pick = i;  // the last unused one absorbs rounding
        run += mListing.entries[i].weight;
        if (x < run) break;
    }
    const Key& k = mListing.entries[pick].key;
    p.Set(k.op, k.operand1, k.operand2);
    p.chooseBlank();
    use(k);
}

}  // namespace DistinctProblems
