#include "store/AppPrefs.h"

#include "core/AppConfig.h"
#include "store/EncodingUtils.h"
#include "store/Misc.h"
#include "store/Preferences.h"
#include "platform/SystemServices.h"
#include "core/VersionInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

namespace AppPrefs {

namespace {

bool ShiftHeldNow() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool AskReset() {
    UserMessage m;
    m.icon = UserMessage::Icon::Question;
    m.title = QStringLiteral("Quillmere - Reset Settings?");
    m.text = QStringLiteral(
        "Do you want to revert to the application default settings?\n\n"
        "The current application preferences will be overwritten.");
    m.buttons = {QStringLiteral("OK"), QStringLiteral("Cancel")};
    m.defaultButton = 0;
    m.escapeButton = 1;
    return ShowUserMessage(m) == 0;
}

qint64 GetInt(Preferences& p, const QString& key, qint64 def) {
    return Preferences::IntegerValue(p.Get(key, def), def);
}

bool GetBool(Preferences& p, const QString& key, bool def) {
    return Preferences::BooleanValue(p.Get(key, def), def);
}

QString GetText(Preferences& p, const QString& key, const QString& def) {
    return Preferences::ValueText(p.Get(key, def));
}

}  // namespace

QString PrefsFilename() {
    return QStringLiteral("Quillmere_Prefs.plist");
}
QString PagePrefsFilename() {
    return QStringLiteral("Quillmere_PagePrefs.plist");
}

Preferences MakeStore() {
    Preferences p;
    p.Filename = PrefsFilename();
    p.PagePrefsFilename = PagePrefsFilename();
    return p;
}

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
        if (c.isSpace()) continue;
        // Non-Latin-1 characters cannot be Base64; '!' makes the decoder reject the text.
        b64.append(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '!');
    }
    // Qt's decoder accepts missing padding; the stored form always has it, so a cut-off text
    // is rejected rather than read as part of a password.
    if (b64.size() % 4 != 0) return {};
    const auto decoded =
        QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok) return {};
    return QString::fromUtf8(
        EncodingUtils::EncryptString(decoded.decoded, AppConfig::passwordScrambleKey()));
}

void ReadPrefs(Settings& s, const ReadPrefsHooks& hooks) {
    Preferences p = MakeStore();
    const bool ok = p.ReadFile();

    const bool shift = hooks.shiftHeld ? hooks.shiftHeld() : ShiftHeldNow();
    if (ok && shift && AskReset()) {
        p.DeleteFile();
        p.Clear();
        p.DeletePagePrefsFile();
    }

    ReadPrefsFromStore(s, p, hooks);

    // Every Get recorded its default, so this writes a complete file. The path and version
    // entries stay empty until the program quits and writes the real values.
    if (!ok) p.WriteFile();

    s.PageSetup = p.ReadPagePrefsFile();
}

void ReadPrefsFromStore(Settings& s, Preferences& p, const ReadPrefsHooks& hooks) {
    const Settings d = Settings::Defaults();
    s.Pref_ExecutableFile = GetText(p, QStringLiteral("ExecutableFile"), QString());
    s.Pref_Version = GetText(p, QStringLiteral("Version"), QString());

    const QString exe = QDir::toNativeSeparators(hooks.executablePath.isEmpty()
                                                     ? QCoreApplication::applicationFilePath()
                                                     : hooks.executablePath);
    const QString version = AboutModule::ShortVersionString();
    if (s.Pref_ExecutableFile.compare(exe, Qt::CaseInsensitive) != 0 ||
        s.Pref_Version.compare(version, Qt::CaseInsensitive) != 0) {
        s.Pref_ExecutableFile = exe;
        s.Pref_Version = version;
        if (hooks.associateFileType) hooks.associateFileType();
    }

    s.Pref_WinMain = p.GetWin(QStringLiteral("Pref_WinMain"));
    s.Pref_WinHelp = p.GetWin(QStringLiteral("Pref_WinHelp"));

    s.Pref_Font = GetText(p, QStringLiteral("Font"), d.Pref_Font);
    if (!Misc::FontAvailable(s.Pref_Font)) s.Pref_Font = d.Pref_Font;

    s.Pref_Bold = GetBool(p, QStringLiteral("Bold"), d.Pref_Bold);
    s.Pref_Italic = GetBool(p, QStringLiteral("Italic"), d.Pref_Italic);
    s.Pref_MultiplySymbol = GetInt(p, QStringLiteral("MultiplySymbol"), d.Pref_MultiplySymbol);
    s.Pref_DivideSymbol = GetInt(p, QStringLiteral("DivideSymbol"), d.Pref_DivideSymbol);
    s.Pref_Operand1_Min = GetInt(p, QStringLiteral("Operand1_Min"), d.Pref_Operand1_Min);
    s.Pref_Operand1_Max = GetInt(p, QStringLiteral("Operand1_Max"), d.Pref_Operand1_Max);
    s.Pref_Operand2_Min = GetInt(p, QStringLiteral("Operand2_Min"), d.Pref_Operand2_Min);
    s.Pref_Operand2_Max = GetInt(p, QStringLiteral("Operand2_Max"), d.Pref_Operand2_Max);
    s.Pref_Result_Min = GetInt(p, QStringLiteral("Result_Min"), d.Pref_Result_Min);
    s.Pref_Result_Max = GetInt(p, QStringLiteral("Result_Max"), d.Pref_Result_Max);
    s.Pref_Operator = GetInt(p, QStringLiteral("Operator"), d.Pref_Operator);
    s.Pref_AutoResult = GetBool(p, QStringLiteral("AutoResult"), d.Pref_AutoResult);
    s.Pref_NameField = GetBool(p, QStringLiteral("NameField"), d.Pref_NameField);
    s.Pref_PageNumbers = GetBool(p, QStringLiteral("PageNumbers"), d.Pref_PageNumbers);
    s.Pref_Solutions = GetBool(p, QStringLiteral("Solutions"), d.Pref_Solutions);
    s.Pref_Columns = GetInt(p, QStringLiteral("Columns"), d.Pref_Columns);
    s.Pref_Sheets = GetInt(p, QStringLiteral("Sheets"), d.Pref_Sheets);
    s.Pref_Max_Iterations = GetInt(p, QStringLiteral("Max_Iterations"), d.Pref_Max_Iterations);
    s.Pref_UpdateCheck = GetBool(p, QStringLiteral("Pref_UpdateCheck"), d.Pref_UpdateCheck);
    s.Pref_UpdateCheckBeta =
        GetBool(p, QStringLiteral("Pref_UpdateCheckBeta"), d.Pref_UpdateCheckBeta);
    s.Pref_UseProxy = GetBool(p, QStringLiteral("Pref_UseProxy"), d.Pref_UseProxy);
    s.Pref_ProxyIP = GetText(p, QStringLiteral("Pref_ProxyIP"), d.Pref_ProxyIP);
    s.Pref_ProxyPort = GetInt(p, QStringLiteral("Pref_ProxyPort"), d.Pref_ProxyPort);
    s.Pref_UseProxyAuthentication =
        GetBool(p, QStringLiteral("Pref_UseProxyAuthentication"), d.Pref_UseProxyAuthentication);
    s.Pref_ProxyUsername = GetText(p, QStringLiteral("Pref_ProxyUsername"), d.Pref_ProxyUsername);

    s.Pref_ProxyPassword =
        UnscramblePassword(GetText(p, QStringLiteral("Pref_ProxyPassword"), QString()));
}

bool WritePrefs(const Settings& s) {
    Preferences p = MakeStore();
    p.Put(QStringLiteral("ExecutableFile"), s.Pref_ExecutableFile);
    p.Put(QStringLiteral("Version"), s.Pref_Version);
    p.PutWin(QStringLiteral("Pref_WinMain"), s.Pref_WinMain);
    p.PutWin(QStringLiteral("Pref_WinHelp"), s.Pref_WinHelp);
    p.Put(QStringLiteral("Font"), s.Pref_Font);
    p.Put(QStringLiteral("Bold"), s.Pref_Bold);
    p.Put(QStringLiteral("Italic"), s.Pref_Italic);
    p.Put(QStringLiteral("MultiplySymbol"), s.Pref_MultiplySymbol);
    p.Put(QStringLiteral("DivideSymbol"), s.Pref_DivideSymbol);
    p.Put(QStringLiteral("Operand1_Min"), s.Pref_Operand1_Min);
    p.Put(QStringLiteral("Operand1_Max"), s.Pref_Operand1_Max);
    p.Put(QStringLiteral("Operand2_Min"), s.Pref_Operand2_Min);
    p.Put(QStringLiteral("Operand2_Max"), s.Pref_Operand2_Max);
    p.Put(QStringLiteral("Result_Min"), s.Pref_Result_Min);
    p.Put(QStringLiteral("Result_Max"), s.Pref_Result_Max);
    p.Put(QStringLiteral("Operator"), s.Pref_Operator);
    p.Put(QStringLiteral("AutoResult"), s.Pref_AutoResult);
    p.Put(QStringLiteral("NameField"), s.Pref_NameField);
    p.Put(QStringLiteral("PageNumbers"), s.Pref_PageNumbers);
    p.Put(QStringLiteral("Solutions"), s.Pref_Solutions);
    p.Put(QStringLiteral("Columns"), s.Pref_Columns);
    p.Put(QStringLiteral("Sheets"), s.Pref_Sheets);
    p.Put(QStringLiteral("Max_Iterations"), s.Pref_Max_Iterations);
    p.Put(QStringLiteral("Pref_UpdateCheck"), s.Pref_UpdateCheck);
    p.Put(QStringLiteral("Pref_UpdateCheckBeta"), s.Pref_UpdateCheckBeta);
    p.Put(QStringLiteral("Pref_UseProxy"), s.Pref_UseProxy);
    p.Put(QStringLiteral("Pref_ProxyIP"), s.Pref_ProxyIP);
    p.Put(QStringLiteral("Pref_ProxyPort"), s.Pref_ProxyPort);
    p.Put(QStringLiteral("Pref_UseProxyAuthentication"), s.Pref_UseProxyAuthentication);
    p.Put(QStringLiteral("Pref_ProxyUsername"), s.Pref_ProxyUsername);
    p.Put(QStringLiteral("Pref_ProxyPassword"), ScramblePassword(s.Pref_ProxyPassword));
    const bool prefsWritten = p.WriteFile();
    const bool pageWritten = p.WritePagePrefsFile(s.PageSetup);
    return prefsWritten && pageWritten;
}

}  // namespace AppPrefs
