/*
 * Moves the settings record to and from the preferences store row by row, following the settings
 * table, and keeps the page-setup string in a file of its own. ReadPrefs reads the file and may
 * wipe it after a Shift-held confirmation. It then fills each field, recording defaults back into
 * the store, updates the program path and version, writes a full file when reading failed, and
 * last loads the page setup. WritePrefs puts every row into a fresh store and writes both files;
 * passwords pass through ScramblePassword on the way out and UnscramblePassword on the way in.
 */
#include "store/AppPrefs.h"

#include "core/Product.h"

#include "core/AppConfig.h"
#include "store/EncodingUtils.h"
#include "store/Misc.h"
#include "store/Preferences.h"
#include "core/VersionInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

namespace AppPrefs {

namespace {

// Without a QGuiApplication, as in a console or test run, there is no keyboard to ask, so the
// answer is false.
bool ShiftHeldNow() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

// Reads one row: an entry that is absent or does not hold what the kind needs gives the
// default, which Get also records so that a file written from `p` is complete.
void ReadRow(const SettingRow& row, Settings& s, Preferences& p) {
    // For a row kept only when changed and absent from the file, the field takes its default
    // without a Get, so the default is not recorded and later files leave the row out.
    if (row.onlyWhenChanged &&
        !(row.kind == SettingKind::Window ? p.HasWin(row.key) : p.HasKey(row.key))) {
        row.setDefault(s);
        return;
    }
    switch (row.kind) {
        case SettingKind::Integer: {
            const qint64 def = row.defaultAs<qint64>();
            row.field<qint64>(s) = Preferences::IntegerValue(p.Get(row.key, def), def);
            break;
        }
        case SettingKind::Boolean: {
            const bool def = row.defaultAs<bool>();
            row.field<bool>(s) = Preferences::BooleanValue(p.Get(row.key, def), def);
            break;
        }
        case SettingKind::Text:
            row.field<QString>(s) =
                row.bounded(Preferences::ValueText(p.Get(row.key, row.defaultAs<QString>())));
            break;
        case SettingKind::Font: {
            const QString name =
                row.bounded(Preferences::ValueText(p.Get(row.key, row.defaultAs<QString>())));
            // A font the system does not have falls back to the row's default, not to the stored
            // name.
            row.field<QString>(s) = Misc::FontAvailable(name) ? name : row.defaultAs<QString>();
            break;
        }
        case SettingKind::Password:
            // The default is scrambled so that what Get records in the store is already in stored
            // form; UnscramblePassword then reverses either value.
            row.field<QString>(s) = UnscramblePassword(
                Preferences::ValueText(p.Get(row.key, ScramblePassword(row.defaultAs<QString>()))));
            break;
        case SettingKind::Window:
            row.field<WindowSettings>(s) = p.GetWin(row.key);
            break;
    }
    row.bound(s);
}

void PutRow(const SettingRow& row, const Settings& s, Preferences& p) {
    // A row kept only when changed is left out while it holds its default; ReadRow supplies that
    // default again on the next read.
    if (row.onlyWhenChanged && row.isDefault(s)) return;
    switch (row.kind) {
        case SettingKind::Integer:
            p.Put(row.key, row.field<qint64>(s));
            break;
        case SettingKind::Boolean:
            p.Put(row.key, row.field<bool>(s));
            break;
        case SettingKind::Text:
        case SettingKind::Font:
            p.Put(row.key, row.field<QString>(s));
            break;
        case SettingKind::Password:
            p.Put(row.key, ScramblePassword(row.field<QString>(s)));
            break;
        case SettingKind::Window:
            p.PutWin(row.key, row.field<WindowSettings>(s));
            break;
    }
}

}  // namespace

QString PrefsFilename() {
    return Product::name() + QStringLiteral("_Prefs.plist");
}
QString PagePrefsFilename() {
    return Product::name() + QStringLiteral("_PagePrefs.plist");
}

Preferences MakeStore() {
    Preferences p;
    p.Filename = PrefsFilename();
    p.PagePrefsFilename = PagePrefsFilename();
    return p;
}

// The UTF-8 bytes are scrambled with the program's key and encoded as Base64, and the text is
// split every 76 characters. For example, 100 Base64 characters become a line of 76 and a line of
// 24.
QString ScramblePassword(const QString& password) {
    const QByteArray scrambled =
        EncodingUtils::EncryptString(password.toUtf8(), AppConfig::passwordScrambleKey());
    const QString b64 = QString::fromLatin1(scrambled.toBase64());
    QStringList lines;
    for (qsizetype i = 0; i < b64.size(); i += 76) lines << b64.mid(i, 76);
    return lines.join(QStringLiteral("\r\n"));
}

QString UnscramblePassword(const QString& stored) {
    QByteArray b64;
    b64.reserve(stored.size());
    for (QChar c : stored) {
        // Drops the CR LF breaks added by ScramblePassword and any other white space before
        // decoding.
        if (c.isSpace()) continue;
        // Non-Latin-1 characters cannot be Base64; '!' makes the decoder reject the text.
        b64.append(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '!');
    }
    // Qt's decoder accepts missing padding; the stored form always has it, so a cut-off text
    // is rejected rather than read as part of a password.
    if (b64.size() % 4 != 0) return {};
    const auto decoded =
        QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
    // Any other Base64 error also gives an empty password.
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok) return {};
    return QString::fromUtf8(
        EncodingUtils::EncryptString(decoded.decoded, AppConfig::passwordScrambleKey()));
}

// OK is the default button and Cancel the escape button, so Escape never resets.
UserMessage ResetQuestion() {
    UserMessage m;
    m.icon = UserMessage::Icon::Question;
    m.title = QCoreApplication::translate("AppPrefs", "Quillmere - Reset Settings?");
    m.text =
        QCoreApplication::translate("AppPrefs",
                                    "Do you want to revert to the application default settings?\n\n"
                                    "The current application preferences will be overwritten.");
    m.buttons = {QCoreApplication::translate("AppPrefs", "OK"),
                 QCoreApplication::translate("AppPrefs", "Cancel")};
    m.defaultButton = 0;
    m.escapeButton = 1;
    return m;
}

StoreOutcome ReadPrefs(Settings& s, const ReadPrefsHooks& hooks) {
    Preferences p = MakeStore();
    StoreOutcome outcome = p.ReadFile();

    const bool shift = hooks.shiftHeld ? hooks.shiftHeld() : ShiftHeldNow();
    // A reset needs all three: a file was read, Shift is held, and the hook confirms. Deleting
    // both files and clearing the store makes every row read its default.
    if (outcome.ok && shift && hooks.confirmReset && hooks.confirmReset()) {
        p.DeleteFile();
        p.Clear();
        p.DeletePagePrefsFile();
    }

    ReadPrefsFromStore(s, p, hooks);

    // Every Get recorded its default, so this writes a complete file. The path and version
    // entries stay empty until the program quits and writes the real values.
    if (!outcome.ok) outcome.addMessages(p.WriteFile());

    // The page setup is read last; its messages are added, but ok is left unchanged.
    outcome.addMessages(p.ReadPagePrefsFile(s.PageSetup));
    return outcome;
}

void ReadPrefsFromStore(Settings& s, Preferences& p, const ReadPrefsHooks& hooks,
                        SettingsTableView table) {
    for (const SettingRow& row : table)
        if (row.inPreferences()) ReadRow(row, s, p);

    const QString exe = QDir::toNativeSeparators(hooks.executablePath.isEmpty()
                                                     ? QCoreApplication::applicationFilePath()
                                                     : hooks.executablePath);
    const QString version = AboutModule::ShortVersionString();
    // The comparison ignores case. A different path or version replaces both values and
    // re-registers the file type.
    if (s.Pref_ExecutableFile.compare(exe, Qt::CaseInsensitive) != 0 ||
        s.Pref_Version.compare(version, Qt::CaseInsensitive) != 0) {
        s.Pref_ExecutableFile = exe;
        s.Pref_Version = version;
        if (hooks.associateFileType) hooks.associateFileType();
    }
}

void PutPrefs(const Settings& s, Preferences& p, SettingsTableView table) {
    for (const SettingRow& row : table)
        if (row.inPreferences()) PutRow(row, s, p);
}

StoreOutcome WritePrefs(const Settings& s) {
    Preferences p = MakeStore();
    PutPrefs(s, p);
    // The page-setup file is written even when this write fails, and ok holds only when both
    // succeed.
    StoreOutcome outcome = p.WriteFile();
    const StoreOutcome page = p.WritePagePrefsFile(s.PageSetup);
    outcome.addMessages(page);
    outcome.ok = outcome.ok && page.ok;
    return outcome;
}

}  // namespace AppPrefs
