/*
 * Writes Settings to and reads them from a key=value text file, driven by a table of rows that
 * gives each setting its key, kind and field. SettingsText and SaveSettings walk the rows to
 * produce CR LF-joined lines and replace the file atomically. LoadSettings reads and decodes the
 * bytes and applies them with ApplySettingsText to a copy, which replaces the caller's Settings
 * only when at least one line named a known setting. Password and window rows are skipped in both
 * directions, and a missing font becomes a warning message in the outcome rather than a failure.
 */
#include "store/SettingsFile.h"

#include "platform/Globals.h"
#include "store/FileReplace.h"
#include "store/Misc.h"

#include <QFileInfo>
#include <QStringDecoder>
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

// Rows not meant for settings files are never found, so their lines count as unknown.
const SettingRow* FindRow(SettingsTableView table, const QString& key) {
    // The length first: a file of many long lines is looked through at once.
    for (const SettingRow& row : table)
        if (row.inSettingsFiles() && key.size() == row.key.size() &&
            key.compare(row.key, Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

// "Error reading settings", naming the file and the cause.
StoreOutcome ReadError(const QString& path, const QString& reason) {
    UserMessage m =
        PlainMessage(QCoreApplication::translate("SettingsFile", "Error reading settings"));
    m.informativeText = QCoreApplication::translate("SettingsFile", "\"%1\": %2")
                            .arg(QFileInfo(path).fileName(), reason);
    StoreOutcome outcome = StoreOutcome::failure(m);
    outcome.reason = reason;
    return outcome;
}

}  // namespace

// Rows marked onlyWhenChanged are left out while at their default; ApplySettingsText resets them
// to the default before reading, so an absent line reads back as the default.
QString SettingsText(const Settings& s, SettingsTableView table) {
    QStringList lines;
    for (const SettingRow& row : table) {
        if (!row.inSettingsFiles() || (row.onlyWhenChanged && row.isDefault(s))) continue;
        QString value;
        switch (row.kind) {
            case SettingKind::Integer:
                value = QString::number(row.field<qint64>(s));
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
    // No final line end: two rows give "key1=1\r\nkey2=True".
    return lines.join(QStringLiteral("\r\n"));
}

StoreOutcome SaveSettings(const Settings& s, const QString& path) {
    // Every cause of failure gives the same message; no error code is asked for.
    if (!StoreFiles::ReplaceFile(path, SettingsText(s).toUtf8()))
        return StoreOutcome::failure(PlainMessage(
            QCoreApplication::translate("SettingsFile", "Error writing settings file")));
    return {};
}

StoreOutcome LoadSettings(Settings& s, const QString& path) {
    QByteArray bytes;
    QString reason;
    if (!StoreFiles::ReadWholeFile(path, &bytes, nullptr, &reason)) return ReadError(path, reason);
    // Applied to a copy, so that a file that turns out to hold no settings changes nothing.
    Settings loaded = s;
    int known = 0;
    StoreOutcome outcome =
        ApplySettingsText(loaded, DecodeText(bytes), SettingsTable::rows(), &known);
    // A file that reads fine but names no known setting, such as some other text file, is reported
    // and leaves `s` untouched.
    if (known == 0)
        return ReadError(path,
                         QCoreApplication::translate("SettingsFile", "No line is a known setting"));
    s = std::move(loaded);
    return outcome;
}

QString DecodeText(const QByteArray& bytes) {
    // UTF-8 unless a byte-order mark says otherwise (Notepad saves "Unicode" as UTF-16 LE with
    // one); the decoder drops the mark.
    QStringDecoder decoder(
        QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

StoreOutcome ApplySettingsText(Settings& s, const QString& text, SettingsTableView table,
                               int* knownLines) {
    int known = 0;
    StoreOutcome outcome;
    for (const SettingRow& row : table)
        if (row.inSettingsFiles() && row.onlyWhenChanged) row.setDefault(s);

    QString normalised = text;
    // CR LF, lone CR and LF all end up as a single LF, so files from any platform split into the
    // same lines.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalised.split(QLatin1Char('\n'));

    for (const QString& line : lines) {
        // Only the first '=' splits key and value; text from a second '=' on is dropped, so
        // "Name=a=b" gives the value "a".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        QString key, value;
        if (eq < 0) {
            // A line without '=' that names a setting still counts as known and is applied with an
            // empty value, so a Boolean becomes False.
            key = line.trimmed();
        } else {
            key = line.left(eq).trimmed();
            const qsizetype next = line.indexOf(QLatin1Char('='), eq + 1);
            value = (next < 0 ? line.mid(eq + 1) : line.mid(eq + 1, next - eq - 1)).trimmed();
        }
        if (key.isEmpty()) continue;
        const SettingRow* row = FindRow(table, key);
        if (!row) continue;
        // A key given twice counts twice, and the later line's value wins.
        ++known;

        switch (row->kind) {
            case SettingKind::Integer:
                row->field<qint64>(s) = Globals::plainLeadingNumber(value);
                break;
            case SettingKind::Boolean:
                row->field<bool>(s) =
                    value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                break;
            case SettingKind::Text:
                row->field<QString>(s) = row->bounded(value);
                break;
            case SettingKind::Font:
                // Cut first: a name of a million characters would stall the font look-up and
                // the message that shows it.
                value = row->bounded(value);
                if (Misc::FontAvailable(value)) {
                    row->field<QString>(s) = value;
                } else {
                    outcome.messages << MissingFont(value);
                    // The field falls back to the row's default, and the warning names the
                    // shortened value.
                    row->field<QString>(s) = row->defaultAs<QString>();
                }
                break;
            case SettingKind::Password:
            case SettingKind::Window:
                break;  // the row builders keep these to the preferences file
        }
    }
    SettingsTable::bound(s, table);
    // The count includes lines whose font was missing; LoadSettings uses it only to reject a file
    // with no known line.
    if (knownLines) *knownLines = known;
    return outcome;
}

}  // namespace SettingsFile
