#pragma once
#include <QtGlobal>
#include <optional>

class RandomSource;

// Carrying and borrowing, column by column in base 10 as on paper.
//
// The rule judges the column work a child does. When the signs call for it (the same sign in a
// sum, opposite signs in a difference) the magnitudes are added; otherwise the smaller
// magnitude is taken from the larger. Adding carries when some column reaches ten; taking away
// borrows when some column of the smaller holds the bigger digit. The AdditionCarry and
// SubtractionBorrow modes ask whether that work regroups, for problems of their operator:
// -50 + 33 is worked as 50 - 33 and borrows, so it counts as an addition that regroups;
// 13 - (-31) is worked as 13 + 31 and does not. For operands that are not negative this is the
// plain rule. Values with decimal places are held in their smallest unit, so every column,
// the decimal places included, is judged.
namespace ColumnRule {

// The modes of the AdditionCarry and SubtractionBorrow settings. Any other stored value reads
// as Any.
enum Mode : qint64 { Any = 0, None = 1, AtLeastOne = 2 };

// On the magnitudes of a and b.
bool carries(qint64 a, qint64 b);
bool borrows(qint64 a, qint64 b);

// Whether the column work of a op b (addition or subtraction) adds the magnitudes.
bool addsMagnitudes(qint64 op, bool negative1, bool negative2);
// Whether the column work of a op b carries or borrows.
bool regroups(qint64 op, qint64 a, qint64 b);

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
