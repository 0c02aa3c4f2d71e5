#pragma once
#include "support/TestSettings.h"
#include "platform/RandomSource.h"
#include "core/Settings.h"
#include "sheet/tSavePics.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QStringList>

// Shared by the export worker and export dialog tests.

// Default settings with the given sheet count and solutions choice.
inline Settings settingsFor(qint64 sheets, bool solutions) {
    Settings s = TestSettings();
    s.Pref_Sheets = sheets;
    s.Pref_Solutions = solutions;
    return s;
}

// Settings under which no problem can be made, so every problem is drawn in red.
inline Settings redSettings() {
    Settings s = settingsFor(1, true);
    s.Pref_Operand1_Min = s.Pref_Operand1_Max = 5;
    s.Pref_Operand2_Min = s.Pref_Operand2_Max = 5;
    s.Pref_Result_Min = s.Pref_Result_Max = 0;
    s.Pref_Max_Iterations = 3;
    return s;
}

// A PNG read back from its bytes, in the format it was stored in.
inline QImage readBack(const QByteArray& png) {
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, "png").read();
}

// Everything a folder holds, sorted.
inline QStringList names(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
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
