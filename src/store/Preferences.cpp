/*
 * Keeps preferences in a hash for look-up plus a list of keys in first-put order, which FileText
 * walks to write the plist-like file and which ReadText fills through Put. ReadFile and WriteFile
 * resolve Filename against the per-user folder and go through StoreFiles for bounded reads and
 * atomic owner-only replacement, turning error codes into translated warning outcomes. The
 * page-setup file applies the same path handling to one opaque string with a trailing line end.
 * Filename or PagePrefsFilename must be set before the matching file call; an empty one gives a
 * plain message, or for the delete calls nothing at all.
 */
#include "store/Preferences.h"

#include "store/ErrorUtilities.h"
#include "store/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>

namespace {

const QString kKeyOpen = QStringLiteral("<key>");
const QString kKeyClose = QStringLiteral("</key>");
const QString kStringOpen = QStringLiteral("<string>");
const QString kStringClose = QStringLiteral("</string>");

// The empty part passed between heading and error line becomes a blank line in the warning text.
QString Lines(const QStringList& lines) {
    return lines.join(QLatin1Char('\n'));
}

// A read failure also tells the user a new file will be made, since the next WriteFile replaces
// it.
StoreOutcome ReadFailed(const QString& errorLine) {
    return StoreOutcome::failure(WarningMessage(Lines(
        {QCoreApplication::translate("Preferences", "Error reading preferences."), QString(),
         errorLine,
         QCoreApplication::translate("Preferences", "A new preferences file will be created.")})));
}

StoreOutcome CreateFailed(const QString& errorLine) {
    return StoreOutcome::failure(WarningMessage(
        Lines({QCoreApplication::translate("Preferences", "Error creating preferences file."),
               QString(), errorLine})));
}

// Used when FilePath returns empty because no preferences folder can be found.
StoreOutcome NoFileRef(const QString& first) {
    return StoreOutcome::failure(WarningMessage(Lines(
        {first, QString(), QCoreApplication::translate("Preferences", "Error: FileRef is NIL")})));
}

StoreOutcome Plain(const QString& text) {
    return StoreOutcome::failure(PlainMessage(text));
}

}  // namespace

Preferences::Preferences() {
    Clear();
}

void Preferences::Clear() {
    // Both are reset together; Put relies on mOrder holding exactly the keys of mDict.
    mDict = {};
    mOrder = {};
}

void Preferences::Put(const QString& key, const QVariant& value) {
    // Only a new key is appended, so putting a key again keeps its first position and the file
    // order stays stable.
    if (!mDict.contains(key)) mOrder.append(key);
    mDict.insert(key, value);
}

QVariant Preferences::Get(const QString& key, const QVariant& defaultValue) {
    // Get writes the default in, so HasKey is true for any key after a Get and Count grows with
    // it.
    if (!mDict.contains(key)) Put(key, defaultValue);
    return mDict.value(key);
}

void Preferences::PutWin(const QString& name, const WindowSettings& settings) {
    Put(name + QStringLiteral("_Left"), settings.Left);
    Put(name + QStringLiteral("_Top"), settings.Top);
    Put(name + QStringLiteral("_Width"), settings.Width);
    // The misspelt suffix is what existing preferences files hold.
    Put(name + QStringLiteral("_Heigth"), settings.Height);
}

bool Preferences::HasWin(const QString& name) const {
    // One present entry is enough; the other three may still be absent and read back by GetWin as
    // -1.
    for (const char* suffix : {"_Left", "_Top", "_Width", "_Heigth"})
        if (HasKey(name + QLatin1String(suffix))) return true;
    return false;
}

WindowSettings Preferences::GetWin(const QString& name) {
    // -1 marks an absent entry or one whose text is not a decimal number.
    const qint64 none = -1;
    WindowSettings s;
    s.Left = IntegerValue(Get(name + QStringLiteral("_Left"), none), none);
    s.Top = IntegerValue(Get(name + QStringLiteral("_Top"), none), none);
    s.Width = IntegerValue(Get(name + QStringLiteral("_Width"), none), none);
    s.Height = IntegerValue(Get(name + QStringLiteral("_Heigth"), none), none);
    return s;
}

QString Preferences::ToXML(const QString& text) {
    QString s = text;
    // The ampersand goes first; done later, it would turn the "&lt;" just made into "&amp;lt;".
    s.replace(QStringLiteral("&"), QStringLiteral("&amp;"));
    s.replace(QStringLiteral(">"), QStringLiteral("&gt;"));
    s.replace(QStringLiteral("<"), QStringLiteral("&lt;"));
    return s;
}

QString Preferences::FromXML(const QString& text) {
    QString s = text;
    // The reverse order of ToXML, "&amp;" last, so "&amp;lt;" in the file comes back as "&lt;" and
    // not "<". Entities are matched in any letter case.
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"), Qt::CaseInsensitive);
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"), Qt::CaseInsensitive);
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
    return s;
}

QString Preferences::ValueText(const QVariant& value) {
    // Booleans become "True"/"False", the texts BooleanValue accepts back after the file is read,
    // where every value is a text.
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::Int:
        case QMetaType::LongLong:
            return QString::number(value.toLongLong());
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return QString::number(value.toULongLong());
        default:
            return value.toString();
    }
}

qint64 Preferences::IntegerValue(const QVariant& value, qint64 fallback) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            return value.toLongLong();
        // Values read from the file are texts, so this case is what lets window edges and other
        // integers survive a write and read.
        case QMetaType::QString: {
            bool ok = false;
            const qint64 n = value.toString().trimmed().toLongLong(&ok, 10);
            return ok ? n : fallback;
        }
        default:
            return fallback;
    }
}

bool Preferences::BooleanValue(const QVariant& value, bool fallback) {
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (value.typeId() != QMetaType::QString) return fallback;
    const QString t = value.toString().trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return fallback;
}

QString Preferences::PreferencesFolder() {
#if defined(Q_OS_WIN)
    const QString appData = qEnvironmentVariable("APPDATA");
    // Backslashes become slashes, so the folder joins cleanly with "/" in FilePath.
    if (!appData.isEmpty()) return QDir::cleanPath(QDir::fromNativeSeparators(appData));
    return QDir::homePath() + QStringLiteral("/AppData/Roaming");
#elif defined(Q_OS_MACOS)
    return QDir::homePath() + QStringLiteral("/Library/Preferences");
#else
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty()) return QDir::cleanPath(xdg);
    const QString home = QDir::homePath();
    // Without a home folder no path can be built; callers report that as a missing file reference.
    if (home.isEmpty()) return {};
    return home + QStringLiteral("/.config");
#endif
}

// Used by every file call; reads pass false so that looking for a file never creates folders.
QString Preferences::FilePath(const QString& name, bool createFolder) {
    const QString folder = PreferencesFolder();
    if (folder.isEmpty()) return {};
    // A failure to create the folder shows up when the file is created.
    if (createFolder) QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

StoreOutcome Preferences::ReadFile() {
    if (Filename.isEmpty())
        return Plain(QCoreApplication::translate(
            "Preferences", "Can't read preferences because no filename has been set"));
    const QString path = FilePath(Filename, false);
    if (path.isEmpty())
        return NoFileRef(QCoreApplication::translate("Preferences", "Error reading preferences."));
    // A file not yet present gives an unsuccessful outcome without any message, unlike a read
    // error, and leaves the store as it was.
    if (!QFileInfo::exists(path)) return {false, {}, {}};
    QByteArray bytes;
    int code = 0;
    if (!StoreFiles::ReadWholeFile(path, &bytes, &code))
        return ReadFailed(ErrorUtilities::ErrorLine(code));
    // Success needs at least one key/string pair; bytes that are not UTF-8 are decoded with
    // replacement characters rather than refused.
    return {ReadText(QString::fromUtf8(bytes)), {}, {}};
}

bool Preferences::ReadText(const QString& text) {
    const auto cs = Qt::CaseInsensitive;
    const qsizetype firstKey = text.indexOf(kKeyOpen, 0, cs);
    // A text without any key element fails before the scan and adds nothing to the store.
    if (firstKey < 0 || text.indexOf(kKeyClose, firstKey + kKeyOpen.size(), cs) < 0) return false;

    // Not an XML parser: the scan pairs each key element with the next string element, so
    // values of other element types are not recognised. A key without its closing tag, or
    // without a string element after it, ends the scan; what was read so far stays.
    bool any = false;
    qsizetype p = 0;
    for (;;) {
        const qsizetype k = text.indexOf(kKeyOpen, p, cs);
        if (k < 0) break;
        const qsizetype keyStart = k + kKeyOpen.size();
        const qsizetype keyEnd = text.indexOf(kKeyClose, keyStart, cs);
        if (keyEnd < 0) break;
        const qsizetype s = text.indexOf(kStringOpen, keyEnd + kKeyClose.size(), cs);
        if (s < 0) break;
        const qsizetype valueStart = s + kStringOpen.size();
        const qsizetype valueEnd = text.indexOf(kStringClose, valueStart, cs);
        if (valueEnd < 0) break;
        // Put keeps the first position of a key met twice while the later value wins.
        Put(FromXML(text.mid(keyStart, keyEnd - keyStart)),
            FromXML(text.mid(valueStart, valueEnd - valueStart)));
        any = true;
        // Searching resumes at the value's start; in files written by FileText a value holds no
        // raw "<key>" because ToXML escapes angle brackets.
        p = valueStart;
    }
    return any;
}

QString Preferences::FileText() const {
    QString t;
    t += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    t += QStringLiteral(
        "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n");
    t += QStringLiteral("<plist version=\"1.0\">\n");
    t += QStringLiteral("<dict>");
    for (const QString& key : mOrder) {
        // The tab and blank line between key and string are layout only: ReadText skips whatever
        // lies between the closing key tag and the next string tag.
        t += QStringLiteral("\n\t<key>") + ToXML(key) + QStringLiteral("</key>\n\t\n\t<string>") +
             ToXML(ValueText(mDict.value(key))) + QStringLiteral("</string>\n\t");
    }
    t += QStringLiteral("</dict>\n</plist>\n");
    return t;
}

StoreOutcome Preferences::WriteFile() {
    if (Filename.isEmpty())
        return Plain(QCoreApplication::translate(
            "Preferences", "Can't write preferences because no filename has been set"));
    // An empty store is refused, so a WriteFile after Clear never replaces an existing file with
    // an empty dict.
    if (mOrder.isEmpty())
        return Plain(QCoreApplication::translate(
            "Preferences", "Can't write preferences because none have been set"));
    const QString path = FilePath(Filename, true);
    if (path.isEmpty())
        return NoFileRef(
            QCoreApplication::translate("Preferences", "Error creating preferences file."));
    int code = 0;
    // The CR LF is added here, not in FileText, so FileText and the file differ only by that
    // ending.
    if (!StoreFiles::ReplaceFile(path, (FileText() + QStringLiteral("\r\n")).toUtf8(), &code,
                                 StoreFiles::Access::OwnerOnly))
        return CreateFailed(ErrorUtilities::ErrorLine(code));
    return {};
}

StoreOutcome Preferences::WritePagePrefsFile(const QString& setup) {
    if (PagePrefsFilename.isEmpty())
        return Plain(QCoreApplication::translate(
            "Preferences", "can't write page preferences because no filename has been set"));
    // Writing creates the preferences folder when needed, as WriteFile does.
    const QString path = FilePath(PagePrefsFilename, true);
    if (path.isEmpty())
        return Plain(
            QCoreApplication::translate("Preferences", "couldn't write page preferences File"));
    int code = 0;
    if (!StoreFiles::ReplaceFile(path, (setup + QStringLiteral("\r\n")).toUtf8(), &code,
                                 StoreFiles::Access::OwnerOnly))
        return CreateFailed(ErrorUtilities::ErrorLine(code));
    return {};
}

StoreOutcome Preferences::ReadPagePrefsFile(QString& setup) {
    setup.clear();
    if (PagePrefsFilename.isEmpty())
        return Plain(QCoreApplication::translate(
            "Preferences", "Can't read preferences because no filename has been set"));
    const QString path = FilePath(PagePrefsFilename, false);
    // A missing folder or file is not reported; `setup` stays empty from the clear above.
    if (path.isEmpty() || !QFileInfo::exists(path)) return {};
    QByteArray bytes;
    int code = 0;
    if (!StoreFiles::ReadWholeFile(path, &bytes, &code))
        return ReadFailed(ErrorUtilities::ErrorLine(code));
    setup = QString::fromUtf8(bytes);
    // Exactly one line end is removed, the CR LF that WritePagePrefsFile adds or a single LF or
    // CR, so a write followed by a read returns the string unchanged.
    if (setup.endsWith(QStringLiteral("\r\n")))
        setup.chop(2);
    else if (setup.endsWith(QLatin1Char('\n')) || setup.endsWith(QLatin1Char('\r')))
        setup.chop(1);
    return {};
}

void Preferences::DeleteFile() {
    if (Filename.isEmpty()) return;
    const QString path = FilePath(Filename, false);
    // The result of the removal is not checked; a file already gone is simply left gone.
    if (!path.isEmpty()) QFile::remove(path);
}

void Preferences::DeletePagePrefsFile() {
    if (PagePrefsFilename.isEmpty()) return;
    const QString path = FilePath(PagePrefsFilename, false);
    if (!path.isEmpty()) QFile::remove(path);
}
