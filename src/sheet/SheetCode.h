#pragma once
// The code of a print or export run: six characters a teacher can read aloud or copy by hand,
// from which every problem of the run follows.
#include <QString>
#include <QtGlobal>

class RandomSource;
struct Settings;

namespace SheetCode {

constexpr int kLength = 6;

// The characters of a code: digits and capitals, without those read or written alike (0 and O,
// 1, I and L, 2 and Z, 5 and S, 8 and B, 6 and G, U and V, Q).
const QString& alphabet();

// A fresh code, drawn from the source; without one, from a source of its own.
QString draw(RandomSource* source);

// A typed code in its standard form: capitals, spaces and dashes left out. Empty when the text
// is not a code.
QString normalized(const QString& typed);

// The seed of a sheet's problems under a code. The same on every machine and in every run.
quint64 seed(const QString& code, qint64 sheet);
// The seed of a sheet of one child's copy, child counted from 1 in the class list. Child 0 is a
// run without a list, whose seeds are those above.
quint64 seed(const QString& code, qint64 sheet, qint64 child);

// Sets the code the next runs make their problems from (the command line's --code, the
// preferences). An empty text goes back to a fresh code for each run. A text that is no code
// leaves the settings alone and gives the message to show.
bool setTyped(Settings& settings, const QString& typed, QString* message = nullptr);

// The code a run starts with: the typed one, else a fresh one drawn from `random` (a source
// of its own when none is given).
QString forRun(const Settings& settings, RandomSource* random = nullptr);

}  // namespace SheetCode
