#pragma once
#include "support/SeededSettings.h"
#include "platform/RandomSource.h"
#include "core/Settings.h"
#include "sheet/tSavePics.h"

#include <QDir>
#include <QStringList>

// Shared by the export worker and export dialog tests.

// Default settings with a seeded source, the given sheet count and solutions choice.
inline Settings settingsFor(qint64 sheets, bool solutions, quint64 seed = 4242) {
    Settings s = SeededSettings(seed);
    s.Pref_Sheets = sheets;
    s.Pref_Solutions = solutions;
    return s;
}

// Everything a folder holds, sorted.
inline QStringList names(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The files an export of the default set name writes, sorted.
inline QStringList expectedNames(qint64 sheets, bool solutions) {
    QStringList out;
    for (qint64 i = 1; i <= sheets; ++i) {
        out << tSavePics::problemFileName(QStringLiteral("Quillmere"), i);
        if (solutions) out << tSavePics::solutionFileName(QStringLiteral("Quillmere"), i);
    }
    out.sort();
    return out;
}
