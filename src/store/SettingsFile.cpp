#include "store/SettingsFile.h"

#include "platform/Globals.h"
#include "store/FileReplace.h"
#include "store/Misc.h"

#include <QStringDecoder>
#include <map>
#include <QCoreApplication>

namespace SettingsFile {

namespace {

QString BoolText(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

UserMessage MissingFont(const QString& name) {
    UserMessage m;
    m.icon = UserMessage::Icon::Warning;
    m.title = QCoreApplication::translate("SettingsFile", "Missing Font");
    m.text = QCoreApplication::translate("SettingsFile",
                                         "The font \"%1\" is not installed on this system.\n\n"
                                         "The default font will be used instead")
                 .arg(name);
    return m;
}

const SettingRow* FindRow(SettingsTableView table, const QString& key) {
    for (const SettingRow& row : table)
        if (row.inSettingsFiles() && key.compare(row.key, Qt::CaseInsensitive) == 0) return &row;
    return nullptr;
}

}  // namespace

QString SettingsText(const Settings& s, SettingsTableView table) {
    QStringList lines;
    for (const SettingRow& row : table) {
        if (!row.inSettingsFiles() || (row.onlyWhenChanged && row.isDefault(s))) continue;
        QString value;
        switch (row.kind) {
            case SettingKind::Integer:
                value = QString::number(row.field<qint64>(s));
                break;
            case SettingKind::Range:
                value = Globals::plainDecimal(row.field<qint64>(s), s.decimals());
                break;
            case SettingKind::Boolean:
                value = BoolText(row.field<bool>(s));
                break;
            case SettingKind::Text:
            case SettingKind::Font:
                value = row.field<QString>(s);
                break;
            case SettingKind::Password:
            case SettingKind::Window:
                continue;  // the row builders keep these to the preferences file
        }
        lines << row.key + QLatin1Char('=') + value;
    }
    return lines.join(QStringLiteral("\r\n"));
}

StoreOutcome SaveSettings(const Settings& s, const QString& path) {
    if (!StoreFiles::ReplaceFile(path, SettingsText(s).toUtf8()))
        return StoreOutcome::failure(PlainMessage(
            QCoreApplication::translate("SettingsFile", "Error writing settings file")));
    return {};
}

StoreOutcome LoadSettings(Settings& s, const QString& path) {
    QByteArray bytes;
    if (!StoreFiles::ReadWholeFile(path, &bytes))
        return StoreOutcome::failure(
            PlainMessage(QCoreApplication::translate("SettingsFile", "Error reading settings")));
    // The decoder drops a byte-order mark that an editor may have added.
    QStringDecoder decoder(QStringDecoder::Utf8);
    return ApplySettingsText(s, decoder.decode(bytes));
}

StoreOutcome ApplySettingsText(Settings& s, const QString& text, SettingsTableView table) {
    StoreOutcome outcome;
    const int placesBefore = s.decimals();
    for (const SettingRow& row : table)
        if (row.inSettingsFiles() && row.onlyWhenChanged) row.setDefault(s);
    // Range values are read once the file's decimal places are known, wherever that key stands.
    std::map<const SettingRow*, QString> ranges;

    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalised.split(QLatin1Char('\n'));

    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        QString key, value;
        if (eq < 0) {
            key = line.trimmed();
        } else {
            key = line.left(eq).trimmed();
            const qsizetype next = line.indexOf(QLatin1Char('='), eq + 1);
            value = (next < 0 ? line.mid(eq + 1) : line.mid(eq + 1, next - eq - 1)).trimmed();
        }
        if (key.isEmpty()) continue;
        const SettingRow* row = FindRow(table, key);
        if (!row) continue;

        switch (row->kind) {
            case SettingKind::Integer:
                row->field<qint64>(s) = Globals::plainLeadingNumber(value);
                break;
            case SettingKind::Range:
                ranges[row] = value;
                break;
            case SettingKind::Boolean:
                row->field<bool>(s) =
                    value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                break;
            case SettingKind::Text:
                row->field<QString>(s) = value;
                break;
            case SettingKind::Font:
                if (Misc::FontAvailable(value)) {
                    row->field<QString>(s) = value;
                } else {
                    outcome.messages << MissingFont(value);
                    row->field<QString>(s) = row->defaultAs<QString>();
                }
                break;
            case SettingKind::Password:
            case SettingKind::Window:
                break;  // the row builders keep these to the preferences file
        }
    }
    // A bound the file leaves out keeps its value at the file's places.
    const int places = s.decimals();
    for (const SettingRow& row : table) {
        if (row.kind != SettingKind::Range || !row.inSettingsFiles()) continue;
        qint64& field = row.field<qint64>(s);
        if (const auto it = ranges.find(&row); it != ranges.end())
            field = Globals::plainLeadingNumber(it->second, places);
        else
            field = Settings::rescaled(field, placesBefore, places);
    }
    return outcome;
}

}  // namespace SettingsFile
