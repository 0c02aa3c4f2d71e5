// Font names as the files and the preferences dialog use them: plain family names, the two
// platform fonts, and a settings file the program wrote itself loading without a warning.
#include "core/Settings.h"
#include "store/Misc.h"
#include "store/SettingsFile.h"
#include "support/RecordingPresenter.h"
#include "support/TempFolder.h"

#include <QFontDatabase>
#include <QtTest>

class tst_Misc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plainFamilyName_data();
    void plainFamilyName();
    void plainFamilyNamesAreListedOnce();
    void fontAvailableIn_data();
    void fontAvailableIn();
    void installedFamiliesAreAvailable();
    void savedDefaultFileLoadsWithoutMessage();
};

// The rows fix the rule: only a bracketed part at the very end, with text before it, is dropped.
// Case and padding inside those brackets do not matter.
void tst_Misc::plainFamilyName_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("plain");
    auto row = [](const char* name, const char* family, const char* plain) {
        QTest::newRow(name) << QString::fromUtf8(family) << QString::fromUtf8(plain);
    };
    row("no foundry", "DejaVu Sans", "DejaVu Sans");
    row("upper-case foundry", "Nimbus Sans [UKWN]", "Nimbus Sans");
    row("foundry padded with a space", "Nimbus Sans [URW ]", "Nimbus Sans");
    row("lower-case foundry", "Nimbus Sans [urw]", "Nimbus Sans");
    row("brackets inside the name stay", "Foo [Bar] Baz", "Foo [Bar] Baz");
    row("only the last bracket goes", "Odd [x] Name [y]", "Odd [x] Name");
    row("a bracket alone is a name", "[Foundry]", "[Foundry]");
    row("no opening bracket", "Strange]", "Strange]");
    row("empty", "", "");
}

void tst_Misc::plainFamilyName() {
    QFETCH(QString, family);
    QFETCH(QString, plain);
    QCOMPARE(Misc::PlainFamilyName(family), plain);
}

void tst_Misc::plainFamilyNamesAreListedOnce() {
    const QStringList families{
        QStringLiteral("Nimbus Sans [UKWN]"), QStringLiteral("DejaVu Sans"),
        QStringLiteral("Nimbus Sans [URW ]"), QStringLiteral("dejavu sans"),
        QStringLiteral("Nimbus Sans [urw]"),  QStringLiteral("Nimbus Sans Narrow [URW ]")};
    // Duplicates collapse after the suffix is removed, ignoring case; the first spelling seen is
    // kept in first-seen order, and the longer family stays separate.
    QCOMPARE(Misc::PlainFamilyNames(families),
             (QStringList{QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans"),
                          QStringLiteral("Nimbus Sans Narrow")}));
}

void tst_Misc::fontAvailableIn_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("available");
    // The row label doubles as the font name tested, so each label is the exact input.
    auto row = [](const char* name, bool available) {
        QTest::newRow(name) << QString::fromUtf8(name) << available;
    };
    row("Nimbus Sans", true);
    row("nimbus sans", true);
    row("Nimbus Sans [URW ]", true);
    row("Nimbus Sans [Other]", true);
    row("DejaVu Sans", true);
    // Matching takes the whole plain name without regard to case; a shorter prefix or a longer
    // family with the same start is not available.
    row("Nimbus", false);
    row("Nimbus Sans Narrow", false);
    // The two platform names are accepted in any case without appearing in the list, but only as
    // exact names.
    row("System", true);
    row("SmallSystem", true);
    row("sMaLlSyStEm", true);
    row("System UI", false);
    row("", false);
}

// Against a list as fontconfig gives it where one family comes from several foundries.
void tst_Misc::fontAvailableIn() {
    QFETCH(QString, name);
    QFETCH(bool, available);
    const QStringList families{QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans [UKWN]"),
                               QStringLiteral("Nimbus Sans [URW ]"),
                               QStringLiteral("Nimbus Sans [urw]")};
    // FontAvailableIn takes the family list as an argument, so these rows do not depend on the
    // fonts installed where the test runs.
    QCOMPARE(Misc::FontAvailableIn(name, families), available);
}

void tst_Misc::installedFamiliesAreAvailable() {
    // Uses the real font database, so at least one installed family is required, and each must be
    // found both with and without its foundry suffix.
    const QStringList families = QFontDatabase::families();
    QVERIFY(!families.isEmpty());
    for (const QString& family : families) {
        QVERIFY2(Misc::FontAvailable(family), qPrintable(family));
        QVERIFY2(Misc::FontAvailable(Misc::PlainFamilyName(family)), qPrintable(family));
    }
    QVERIFY(Misc::FontAvailable(QStringLiteral("System")));
    // A made-up name makes sure FontAvailable does not simply answer true.
    QVERIFY(!Misc::FontAvailable(QStringLiteral("No Such Typeface 4711")));
}

// No family of this system is named "System", yet the default font is the program's own.
void tst_Misc::savedDefaultFileLoadsWithoutMessage() {
    TempPrefsFolder dir;
    RecordingPresenter messages;
    // The defaults are saved, then loaded over a store holding another font. "System" must come
    // back as written, and the presenter must record no message.
    const Settings defaults = Settings::Defaults();
    QCOMPARE(defaults.Pref_Font, QStringLiteral("System"));
    const QString path = dir.file(QStringLiteral("defaults.qwk"));
    QVERIFY(SettingsFile::SaveSettings(defaults, path));
    // Entries are written as key=value lines ending in CR LF.
    QVERIFY(readAll(path).contains("Font=System\r\n"));

    Settings back = Settings::Defaults();
    back.Pref_Font = QStringLiteral("DejaVu Serif");
    QVERIFY(SettingsFile::LoadSettings(back, path));
    QCOMPARE(back.Pref_Font, QStringLiteral("System"));
    QVERIFY(messages.shown.isEmpty());
}

QTEST_MAIN(tst_Misc)
#include "tst_Misc.moc"
