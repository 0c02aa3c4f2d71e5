/*
 * Reduces font family names to their plain form by stripping a trailing bracketed foundry, and
 * decides whether a name matches an installed family. PlainFamilyName feeds both the de-duplicated
 * list and the case-insensitive availability test.
 */
#include "store/Misc.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSet>

namespace Misc {

QString PlainFamilyName(const QString& family) {
    const QString name = family.trimmed();
    // Anything not stripped comes back untrimmed, exactly as given.
    if (!name.endsWith(QLatin1Char(']'))) return family;
    const qsizetype open = name.lastIndexOf(QLatin1Char('['));
    // Also keeps "[X]" alone: with the bracket at position 0 there is no family text before it.
    if (open <= 0) return family;
    const QString plain = name.left(open).trimmed();
    return plain.isEmpty() ? family : plain;
}

QStringList PlainFamilyNames(const QStringList& families) {
    QStringList plain;
    QSet<QString> seen;
    for (const QString& family : families) {
        const QString name = PlainFamilyName(family);
        // Case-folded keys make "Arial" and "ARIAL" one entry, keeping whichever spelling came
        // first.
        if (!seen.contains(name.toCaseFolded())) {
            seen.insert(name.toCaseFolded());
            plain.append(name);
        }
    }
    return plain;
}

bool FontAvailableIn(const QString& name, const QStringList& families) {
    if (name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        return true;
    const QString wanted = PlainFamilyName(name);
    for (const QString& family : families)
        if (PlainFamilyName(family).compare(wanted, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool FontAvailable(const QString& name) {
    // Without a GUI application the font database is not asked; the empty list leaves only the
    // system names matching.
    const bool haveFonts = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return FontAvailableIn(name, haveFonts ? QFontDatabase::families() : QStringList());
}

}  // namespace Misc
