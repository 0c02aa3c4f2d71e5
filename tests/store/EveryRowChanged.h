#pragma once
#include "core/SettingsTable.h"

// The default settings with every row of `table` moved away from its default, each to a value
// its reader gives back unchanged (a font must be installed to be read back).
inline Settings EveryRowChanged(SettingsTableView table, const QString& installedFont) {
    Settings s = Settings::Defaults();
    qint64 n = 0;
    for (const SettingRow& row : table) {
        ++n;
        switch (row.kind) {
            case SettingKind::Integer: {
                // Within the row's limits, which a reader would bring it back into.
                const qint64 def = row.defaultAs<qint64>();
                qint64 v = def - 1000 * n - 7;
                if (v < row.least || v > row.most) v = def != row.most ? row.most : row.least;
                row.field<qint64>(s) = v;
                break;
            }
            case SettingKind::Boolean:
                row.field<bool>(s) = !row.defaultAs<bool>();
                break;
            case SettingKind::Text:
                row.field<QString>(s) = QStringLiteral("t\u00E4xt <&> ") + row.key;
                break;
            case SettingKind::Font:
                row.field<QString>(s) = installedFont;
                break;
            case SettingKind::Password:
                row.field<QString>(s) = QStringLiteral("p\u00E4ss<&>word ") + QString::number(n);
                break;
            case SettingKind::Window:
                row.field<WindowSettings>(s) = {n, -n, 100 + n, 200 + n};
                break;
        }
    }
    return s;
}
