#pragma once
#include <QList>
#include <QString>

// The numbers the bottom operand of x and the divisor of : are drawn from, as a teacher types
// them: "3, 4, 7", "2-5", or both ("2-5, 10"). Commas, semicolons and spaces separate; a range
// includes both ends in either order.
namespace FactList {

// Whole numbers from 0 to kLargest; a list of at most kMostNumbers.
constexpr qint64 kLargest = 999999;
constexpr qsizetype kMostNumbers = 1000;

struct Parsed {
    QList<qint64> numbers;  // ascending, each once; empty for an empty text
    QString error;          // translated; empty when the text is a list
    bool ok() const { return error.isEmpty(); }
};

Parsed Parse(const QString& text);

// The numbers of a valid list, nothing for an empty or invalid one (the range applies then).
QList<qint64> Numbers(const QString& text);

}  // namespace FactList
