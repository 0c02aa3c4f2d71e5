#pragma once
#include "core/Settings.h"
#include "store/StoreOutcome.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// A small key/value store kept as a property-list-like XML file in the user's preferences
// folder, plus a second file holding the opaque page-setup string. Values are texts, Booleans
// or integers as given to Put; values read from the file are texts. Nothing is shown: failures
// come back as outcomes carrying the messages for the user.
class Preferences {
public:
    QString Filename;
    QString PagePrefsFilename;

    Preferences();

    // Fills the store from the preferences file; succeeds when at least one entry was read.
    StoreOutcome ReadFile();
    // Replaces the preferences file with all entries; fails when nothing was written. Both files
    // are written readable by their owner only: the preferences hold the proxy password.
    StoreOutcome WriteFile();
    // The stored value; an absent key first receives `defaultValue`, so that a later WriteFile
    // writes every key that was asked for.
    QVariant Get(const QString& key, const QVariant& defaultValue);
    void Put(const QString& key, const QVariant& value);
    StoreOutcome WritePagePrefsFile(const QString& setup);
    // Sets `setup` to the page-setup string; empty when there is no file or it cannot be read.
    StoreOutcome ReadPagePrefsFile(QString& setup);
    void PutWin(const QString& name, const WindowSettings& settings);
    WindowSettings GetWin(const QString& name);
    // Whether any of the four entries of a window rectangle is present.
    bool HasWin(const QString& name) const;
    void DeleteFile();
    void DeletePagePrefsFile();
    void Clear();

    // The tag scan of ReadFile on a text already in memory.
    bool ReadText(const QString& text);
    // The complete file text that WriteFile writes (without the final CR LF).
    QString FileText() const;

    qsizetype Count() const { return mOrder.size(); }
    bool HasKey(const QString& key) const { return mDict.contains(key); }
    // Keys in the order in which they were first put; the file lists them in this order.
    QStringList Keys() const { return mOrder; }

    static QString ToXML(const QString& text);
    static QString FromXML(const QString& text);

    // A value in its file form: "True"/"False", decimal digits, or the text unchanged.
    static QString ValueText(const QVariant& value);
    // A stored integer: an integer value as it is, a text holding a decimal integer (optional
    // sign, surrounding white space allowed) as that number; anything else, including numbers
    // beyond 64 bits, gives `fallback`.
    static qint64 IntegerValue(const QVariant& value, qint64 fallback);
    // A stored Boolean: a Boolean as it is, the texts "True"/"False" in any letter case
    // (surrounding white space allowed); anything else gives `fallback`.
    static bool BooleanValue(const QVariant& value, bool fallback);

    // The per-user preferences folder: $XDG_CONFIG_HOME or ~/.config on Linux, %APPDATA% on
    // Windows, ~/Library/Preferences on macOS. Empty when there is none.
    static QString PreferencesFolder();

private:
    // The full path of `name` in the preferences folder, or empty when no path can be made.
    static QString FilePath(const QString& name, bool createFolder);

    QHash<QString, QVariant> mDict;
    QStringList mOrder;
};
