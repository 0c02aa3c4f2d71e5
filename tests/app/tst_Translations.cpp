// The language follows the user's preferred languages: German and French load the program's
// translation and Qt's own, anything else gives exactly the English texts. The shipped
// translations are complete and keep every placeholder of their source texts.
#include "app/Translations.h"
#include "core/Settings.h"
#include "core/UiLanguage.h"
#include "mainwindow/winMain.h"
#include "sheet/PageLayout.h"
#include "sheet/widgets/winSavePics.h"
#include "support/RecordingServices.h"
#include "support/TestSettings.h"
#include "support/TempFolder.h"
#include "ui/AboutWindow.h"
#include "ui/WinPrefs.h"
#include "ui/winHelp.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

class tst_Translations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void choosesFromPreferredLanguages_data();
    void choosesFromPreferredLanguages();
    void windowsFollowTheLanguage_data();
    void windowsFollowTheLanguage();
    void helpTextFallsBackToEnglish();
    void translationsAreCompleteAndKeepPlaceholders_data();
    void translationsAreCompleteAndKeepPlaceholders();
};

// Runs after every test function and returns to English, so no test leaves its language to the
// next.
void tst_Translations::cleanup() {
    Translations::install({});
}

// Region and separator are dropped, and the first preferred language that is available wins.
// English counts as one of them, so en-GB stops the search before German.
void tst_Translations::choosesFromPreferredLanguages_data() {
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("German region") << QStringList{QStringLiteral("de-DE")} << QStringLiteral("de");
    QTest::newRow("French, underscore")
        << QStringList{QStringLiteral("fr_CA")} << QStringLiteral("fr");
    QTest::newRow("first shipped wins")
        << QStringList{QStringLiteral("es-ES"), QStringLiteral("fr-FR"), QStringLiteral("de")}
        << QStringLiteral("fr");
    QTest::newRow("English before German")
        << QStringList{QStringLiteral("en-GB"), QStringLiteral("de-DE")} << QStringLiteral("en");
    // The C locale, an unknown language and an empty list all give English.
    QTest::newRow("C locale") << QStringList{QStringLiteral("C")} << QStringLiteral("en");
    QTest::newRow("unknown") << QStringList{QStringLiteral("ja-JP")} << QStringLiteral("en");
    QTest::newRow("none") << QStringList{} << QStringLiteral("en");
}

void tst_Translations::choosesFromPreferredLanguages() {
    QFETCH(QStringList, preferred);
    QFETCH(QString, chosen);
    QCOMPARE(Translations::choose(preferred), chosen);
}

void tst_Translations::windowsFollowTheLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    // main, prefs, export, about, help, Qt's Cancel, the font's label in the preferences
    QTest::addColumn<QStringList>("expected");
    // The expected list is read by index: 0 main, 1 prefs, 2 export, 3 about, 4 help, 5 Qt's
    // Cancel, 6 the font label.
    QTest::newRow("German") << QStringLiteral("de-DE") << QStringLiteral("de")
                            << QStringList{QStringLiteral("Ausdruck"),
                                           QStringLiteral("Optionen"),
                                           QStringLiteral("Als Bilder speichern"),
                                           QStringLiteral("Über Quillmere"),
                                           QStringLiteral("Hilfe"),
                                           QStringLiteral("Abbrechen"),
                                           QStringLiteral("Schrift:")};
    QTest::newRow("French") << QStringLiteral("fr-FR") << QStringLiteral("fr")
                            << QStringList{QStringLiteral("Impression"),
                                           QStringLiteral("Préférences"),
                                           QStringLiteral("Enregistrer en images"),
                                           QStringLiteral("À propos de Quillmere"),
                                           QStringLiteral("Aide"),
                                           QStringLiteral("Annuler"),
                                           QStringLiteral("Police :")};
    // xx-YY matches no translation, so install reports English.
    QTest::newRow("unknown falls back to English")
        << QStringLiteral("xx-YY") << QStringLiteral("en")
        << QStringList{QStringLiteral("Print Settings"), QStringLiteral("Preferences"),
                       QStringLiteral("Save as Images"), QStringLiteral("About Quillmere"),
                       QStringLiteral("Help"),           QStringLiteral("Cancel"),
                       QStringLiteral("Font:")};
}

void tst_Translations::windowsFollowTheLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QStringList, expected);
    // install's result and UiLanguage::current must agree, because winHelp chooses and caches its
    // text by the latter.
    QCOMPARE(Translations::install({locale}), language);
    QCOMPARE(UiLanguage::current(), language);

    Settings s = TestSettings();
    RecordingServices services;
    winMain main(s, services);
    QCOMPARE(main.findChild<QGroupBox*>(QStringLiteral("GroupBox2"))->title(), expected[0]);
    WinPrefs prefs(s, {});
    QCOMPARE(prefs.windowTitle(), expected[1]);
    QCOMPARE(prefs.findChild<QLabel*>(QStringLiteral("StaticText1"))->text(), expected[6]);
    PageLayout layout(s);
    winSavePics pics(s, layout, services);
    QCOMPARE(pics.windowTitle(), expected[2]);
    // An empty temporary folder is enough because only titles are compared; the help window then
    // shows its missing-file note.
    const QTemporaryDir resources;
    AboutWindow* about = AboutWindow::Show(resources.path());
    QCOMPARE(about->windowTitle(), expected[3]);
    about->close();
    winHelp* help = winHelp::ShowHelp(s, resources.path());
    QCOMPARE(help->windowTitle(), expected[4]);
    help->close();
    // Runs the deletions posted by the closes, so the windows are gone before the next row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Qt's own texts come from Qt's translation.
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    // The Cancel caption comes from Qt's translation, not from the program's.
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), expected[5]);
}

void tst_Translations::helpTextFallsBackToEnglish() {
    Settings s;
    // German is set before reading because HelpText chooses the file by UiLanguage::current.
    Translations::install({QStringLiteral("de-DE")});
    const QTemporaryDir onlyEnglish;
    QVERIFY(writeAll(onlyEnglish.filePath(QStringLiteral("Help Text.txt")), "English help"));
    // With no .de file present, the base file is read.
    QCOMPARE(winHelp::HelpText(onlyEnglish.path()), QStringLiteral("English help"));

    const QTemporaryDir both;
    QVERIFY(writeAll(both.filePath(QStringLiteral("Help Text.txt")), "English help"));
    QVERIFY(writeAll(both.filePath(QStringLiteral("Help Text.de.txt")), "Deutsche Hilfe"));
    // The French file shows that only the current language's file is chosen.
    QVERIFY(writeAll(both.filePath(QStringLiteral("Help Text.fr.txt")), "Aide"));
    QCOMPARE(winHelp::HelpText(both.path()), QStringLiteral("Deutsche Hilfe"));
    // After switching to English the same folder gives the English text. The cache key includes
    // the language, so the German text cached above is not returned.
    Translations::install({QStringLiteral("en-US")});
    QCOMPARE(winHelp::HelpText(both.path()), QStringLiteral("English help"));
}

void tst_Translations::translationsAreCompleteAndKeepPlaceholders_data() {
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(QUILLMERE_SOURCE_DIR "/translations"));
    // One row per .ts file in the source tree's translations folder.
    for (const QString& name : dir.entryList({QStringLiteral("*.ts")}))
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void tst_Translations::translationsAreCompleteAndKeepPlaceholders() {
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // Matches % followed by a digit, as in %1. Placeholders are compared as sorted lists, so a
    // translation may reorder them but must keep each one.
    const QRegularExpression placeholder(QStringLiteral("%\\d"));
    auto placeholders = [&](const QString& text) {
        QStringList found;
        for (auto it = placeholder.globalMatch(text); it.hasNext();) found << it.next().captured();
        found.sort();
        return found;
    };
    // These hold the last name and source seen. In a .ts file the source comes before its
    // translation within a message, so each translation is compared with its own source.
    QString context, source;
    QStringList faults;
    int messages = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            ++messages;
            // Any type attribute, such as unfinished, counts as not translated.
            const bool unfinished = xml.attributes().hasAttribute(QLatin1String("type"));
            const QString text = xml.readElementText();
            if (unfinished || text.isEmpty())
                faults << QStringLiteral("untranslated %1: %2").arg(context, source);
            else if (placeholders(text) != placeholders(source))
                faults << QStringLiteral("placeholders differ %1: %2").arg(context, source);
        }
    }
    // A parse error fails the test before the counts are trusted.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // More than 100 messages guards against a file that parses but holds almost nothing.
    QVERIFY(messages > 100);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_Translations)
#include "tst_Translations.moc"
