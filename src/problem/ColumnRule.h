#pragma once
#include <QtGlobal>
#include <optional>

class RandomSource;

// Carrying and borrowing, column by column in base 10 as on paper.
//
// Signs are set aside: the columns are those of the magnitudes as a child writes them. An
// addition carries when some column of |a| + |b| reaches ten; a subtraction borrows when, taking
// the smaller magnitude from the larger, some column of the smaller holds the bigger digit.
// So 37 + (-45) carries (7 + 5) and -52 - 17 borrows (2 - 7).
namespace ColumnRule {

// The modes of the AdditionCarry and SubtractionBorrow settings. Any other stored value reads
// as Any.
enum Mode : qint64 { Any = 0, None = 1, AtLeastOne = 2 };

bool carries(qint64 a, qint64 b);
bool borrows(qint64 a, qint64 b);

// Whether a problem with operator code `op` and these operands obeys `mode` (only addition and
// subtraction have columns to carry or borrow in).
bool obeys(qint64 op, qint64 mode, qint64 a, qint64 b);

struct Box {
    qint64 min1 = 0, max1 = 0, min2 = 0, max2 = 0;
    bool noZero = false;  // leave out operand 0
};

// Draws a pair uniformly among all (a, b) of the box that obey `mode` for `op` (addition or
// subtraction, mode None or AtLeastOne), digit by digit; nullopt when the box holds none.
// A draw or two from `random`, whatever the ranges.
std::optional<std::pair<qint64, qint64>> drawPair(RandomSource& random, qint64 op, qint64 mode,
                                                  const Box& box);

}  // namespace ColumnRule
