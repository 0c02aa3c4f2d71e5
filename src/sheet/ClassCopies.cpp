#include "sheet/ClassCopies.h"

#include <QSet>

namespace ClassCopies {

namespace {

// Bytes of UTF-8 the name may take, so that the set name, the sheet number, "_Solution.png"
// and a temporary's decoration still fit the 255 bytes of a file name.
constexpr qsizetype kMostBytes = 80;

bool unsafe(char32_t c) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    return c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) ||
           (c < 0x80 && forbidden.contains(QChar(c)));
}

}  // namespace

QString FileNamePart(const QString& name) {
    QString part;
    qsizetype bytes = 0;
    for (const char32_t c : name.toUcs4()) {
        const QString one = unsafe(c) ? QStringLiteral("_") : QString::fromUcs4(&c, 1);
        bytes += one.toUtf8().size();
        if (bytes > kMostBytes) break;
        part += one;
    }
    part = part.trimmed();
    if (part.isEmpty()) return QStringLiteral("_");
    if (part.back().isDigit()) part += QLatin1Char('_');
    return part;
}

QStringList SetNames(const QString& setName, const QStringList& names) {
    if (names.isEmpty()) return {setName};
    QStringList result;
    QSet<QString> taken;  // folded, for file systems that ignore case
    for (const QString& name : names) {
        const QString base = setName + QLatin1Char('-') + FileNamePart(name);
        QString candidate = base;
        for (int n = 2; taken.contains(candidate.toCaseFolded()); ++n)
            candidate = base + QStringLiteral(" (%1)").arg(n);
        taken.insert(candidate.toCaseFolded());
        result << candidate;
    }
    return result;
}

}  // namespace ClassCopies
