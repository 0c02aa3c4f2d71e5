#include "store/SettingsFile.h"

#include "store/FileReplace.h"
#include "platform/Globals.h"
#include "store/Misc.h"
#include "platform/SystemServices.h"

#include <QStringDecoder>

namespace SettingsFile {

namespace {

QString BoolText(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// The eighteen keys in file order, with the field each one holds.
struct IntKey {
    const char16_t* key;
    qint64 Settings::*field;
};
struct BoolKey {
    const char16_t* key;
    bool Settings::*field;
};

const IntKey kIntKeys[] = {
    {u"MultiplySymbol", &Settings::Pref_MultiplySymbol},
    {u"DivideSymbol", &Settings::Pref_DivideSymbol},
    {u"Operand1_Min", &Settings::Pref_Operand1_Min},
    {u"Operand1_Max", &Settings::Pref_Operand1_Max},
    {u"Operand2_Min", &Settings::Pref_Operand2_Min},
    {u"Operand2_Max", &Settings::Pref_Operand2_Max},
    {u"Result_Min", &Settings::Pref_Result_Min},
    {u"Result_Max", &Settings::Pref_Result_Max},
    {u"Operator", &Settings::Pref_Operator},
    {u"Columns", &Settings::Pref_Columns},
    {u"Sheets", &Settings::Pref_Sheets},
};

const BoolKey kBoolKeys[] = {
    {u"Bold", &Settings::Pref_Bold},
    {u"Italic", &Settings::Pref_Italic},
    {u"AutoResult", &Settings::Pref_AutoResult},
    {u"NameField", &Settings::Pref_NameField},
    {u"PageNumbers", &Settings::Pref_PageNumbers},
    {u"Solutions", &Settings::Pref_Solutions},
};

bool SameKey(const QString& key, const char16_t* name) {
    return key.compare(QStringView(name), Qt::CaseInsensitive) == 0;
}

void WarnMissingFont(const QString& name) {
    UserMessage m;
    m.icon = UserMessage::Icon::Warning;
    m.title = QStringLiteral("Missing Font");
    m.text = QStringLiteral("The font \"") + name +
             QStringLiteral(
                 "\" is not installed on this system.\n\nThe default font will be used instead");
    ShowUserMessage(m);
}

}  // namespace

QString SettingsText(const Settings& s) {
    const auto n = [](qint64 v) { return QString::number(v); };
    const QStringList lines{
        QStringLiteral("Font=") + s.Pref_Font,
        QStringLiteral("Bold=") + BoolText(s.Pref_Bold),
        QStringLiteral("Italic=") + BoolText(s.Pref_Italic),
        QStringLiteral("MultiplySymbol=") + n(s.Pref_MultiplySymbol),
        QStringLiteral("DivideSymbol=") + n(s.Pref_DivideSymbol),
        QStringLiteral("Operand1_Min=") + n(s.Pref_Operand1_Min),
        QStringLiteral("Operand1_Max=") + n(s.Pref_Operand1_Max),
        QStringLiteral("Operand2_Min=") + n(s.Pref_Operand2_Min),
        QStringLiteral("Operand2_Max=") + n(s.Pref_Operand2_Max),
        QStringLiteral("Result_Min=") + n(s.Pref_Result_Min),
        QStringLiteral("Result_Max=") + n(s.Pref_Result_Max),
        QStringLiteral("Operator=") + n(s.Pref_Operator),
        QStringLiteral("AutoResult=") + BoolText(s.Pref_AutoResult),
        QStringLiteral("NameField=") + BoolText(s.Pref_NameField),
        QStringLiteral("PageNumbers=") + BoolText(s.Pref_PageNumbers),
        QStringLiteral("Solutions=") + BoolText(s.Pref_Solutions),
        QStringLiteral("Columns=") + n(s.Pref_Columns),
        QStringLiteral("Sheets=") + n(s.Pref_Sheets),
    };
    return lines.join(QStringLiteral("\r\n"));
}

bool SaveSettings(const Settings& s, const QString& path) {
    if (!StoreFiles::ReplaceFile(path, SettingsText(s).toUtf8())) {
        ShowMessage(QStringLiteral("Error writing settings file"));
        return false;
    }
    return true;
}

bool LoadSettings(Settings& s, const QString& path) {
    QByteArray bytes;
    if (!StoreFiles::ReadWholeFile(path, &bytes)) {
        ShowMessage(QStringLiteral("Error reading settings"));
        return false;
    }
    // The decoder drops a byte-order mark that an editor may have added.
    QStringDecoder decoder(QStringDecoder::Utf8);
    ApplySettingsText(s, decoder.decode(bytes));
    return true;
}

void ApplySettingsText(Settings& s, const QString& text) {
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

        if (SameKey(key, u"Font")) {
            if (Misc::FontAvailable(value)) {
                s.Pref_Font = value;
            } else {
                WarnMissingFont(value);
                s.Pref_Font = QStringLiteral("System");
            }
            continue;
        }
        bool known = false;
        for (const BoolKey& b : kBoolKeys) {
            if (SameKey(key, b.key)) {
                s.*(b.field) = value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                known = true;
                break;
            }
        }
        if (known) continue;
        for (const IntKey& i : kIntKeys) {
            if (SameKey(key, i.key)) {
                s.*(i.field) = Globals::plainLeadingNumber(value);
                break;
            }
        }
    }
}

}  // namespace SettingsFile
