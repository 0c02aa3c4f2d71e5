#pragma once
#include <QString>
#include <QtGlobal>
#include <compare>
#include <map>
#include <set>
#include <vector>

class MathProblem;

// The distinct problems a set of constraints allows: listing them, counting them for the main
// window, and dealing them out so that a sheet repeats none while others are left.
namespace DistinctProblems {

// Two problems are the same when operator and both operands are equal.
struct Key {
    qint64 op = 0, operand1 = 0, operand2 = 0;
    friend auto operator<=>(const Key&, const Key&) = default;
};

// Enough for any sheet, and little enough to list within a keystroke.
constexpr qsizetype kLimit = 20000;
constexpr qint64 kBudget = 200000;

struct Listing {
    struct Entry {
        Key key;
        double weight = 0;  // chance that Generate draws this problem (not normalised)
    };
    std::vector<Entry> entries;
    qint64 count = 0;  // the problems listed, whether or not entries holds them
    // Every accepted problem is listed; false when the limit or the budget of steps ran out.
    bool complete = false;
};

// The problems that the constraints of `constraints` accept, as Generate draws them: with trivial
// problems left out, an operator keeps them only when it has no other.
Listing List(const MathProblem& constraints, qsizetype limit = kLimit, qint64 budget = kBudget);
// What List() finds, counted only: entries stays empty. The window's count thread then never
// holds (and its heap never keeps) a list of twenty thousand problems.
Listing Count(const MathProblem& constraints, qsizetype limit = kLimit, qint64 budget = kBudget);

// The main window's line about the count. `capacity` is the number of problems on a sheet (0
// when not known).
QString CountText(const Listing& listing, qint64 capacity, qsizetype limit = kLimit);

// Deals the problems of one sheet: none twice while unused ones are left, each drawn with the
// chance Generate gives it among those left. When the allowed problems are too many to list,
// problems are generated until one is new (a few hundred tries at most).
class Dealer {
public:
    explicit Dealer(const MathProblem& constraints);

    // A problem already on the sheet.
    void markUsed(const MathProblem& problem);
    // Fills `problem`, which carries the same constraints.
    void deal(MathProblem& problem);

private:
    void use(const Key& key);

    Listing mListing;
    std::map<Key, size_t> mIndex;
    std::vector<bool> mUsed;
    size_t mUsedCount = 0;
    std::set<Key> mSeen;
};

}  // namespace DistinctProblems
