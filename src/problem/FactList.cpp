/*
 * Parses a teacher's typed list of whole numbers and ranges into an ascending set without repeats,
 * and reports the first bad token as a translated error. Dashes and the spaces around them are
 * normalised first, so "2 - 5" stays one token. The text is then split on commas, semicolons and
 * whitespace, and each token must be a number or a range. Numbers() keeps the last parse for each
 * thread and gives nothing for empty or invalid text.
 */
#include "problem/FactList.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <set>

namespace FactList {

namespace {

// A whole number of at most kLargest, or -1.
qint64 number(const QString& digits) {
    // Seven or more digits always exceed kLargest, so such a string is turned down before it is
    // converted.
    if (digits.size() > 6) return -1;
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    return ok && n <= kLargest ? n : -1;
}

}  // namespace

Parsed Parse(const QString& text) {
    Parsed out;
    // Spaces around a dash belong to the range, not between two numbers.
    static const QRegularExpression dash(QStringLiteral("\\s*[-\u2013\u2212]\\s*"));
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    static const QRegularExpression item(QStringLiteral("^(\\d+)(?:-(\\d+))?$"));
    QString normalised = text;
    normalised.replace(dash, QStringLiteral("-"));
    std::set<qint64> numbers;
    for (const QString& token : normalised.split(separators, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = item.match(token);
        if (!m.hasMatch()) {
            out.error = QCoreApplication::translate(
                            "FactList", "\"%1\" is not a whole number or a range such as 2-5.")
                            .arg(token);
            return out;
        }
        qint64 from = number(m.captured(1));
        qint64 to = m.capturedLength(2) > 0 ? number(m.captured(2)) : from;
        if (from < 0 || to < 0) {
            out.error = QCoreApplication::translate("FactList",
                                                    "\"%1\": the numbers of the list go up to %2.")
                            .arg(token)
                            .arg(kLargest);
            return out;
        }
        // A reversed range such as "5-2" is read as 2-5.
        if (from > to) std::swap(from, to);
        // Filling stops once the set holds one number past kMostNumbers, so even 0-999999 inserts
        // at most 1001 values before the error below.
        for (qint64 n = from; n <= to && qsizetype(numbers.size()) <= kMostNumbers; ++n)
            numbers.insert(n);
        if (qsizetype(numbers.size()) > kMostNumbers) {
            out.error =
                QCoreApplication::translate("FactList", "The list holds at most %1 numbers.")
                    .arg(kMostNumbers);
            return out;
        }
    }
    out.numbers = QList<qint64>(numbers.begin(), numbers.end());
    return out;
}

QList<qint64> Numbers(const QString& text) {
    // Every problem of a sheet asks for the same list: parse it once per thread and text.
    thread_local QString lastText;
    thread_local QList<qint64> lastNumbers;
    // Empty text returns before the cache, which keeps its earlier entry.
    if (text.isEmpty()) return {};
    if (text != lastText) {
        const Parsed p = Parse(text);
        // An invalid text caches an empty list, so repeated calls with it do not parse it again.
        lastNumbers = p.ok() ? p.numbers : QList<qint64>();
        lastText = text;
    }
    return lastNumbers;
}

}  // namespace FactList
