/*
 * Checks the help window: it reads Help Text.txt from a given folder, turns its markup into styles
 * in a read-only text area, keeps one window across repeated ShowHelp calls, and writes its
 * geometry into the Settings it was given when it closes. Each test writes its own help text into
 * a fresh temporary folder through folderWith, while the shipped English, German and French texts
 * are read straight from the source tree to check their markup and that they name every feature.
 * init insists that no window survives from an earlier test; cleanup closes and deletes the one
 * left open.
 */
#include "core/Settings.h"
#include "support/TempFolder.h"
#include "ui/winHelp.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

namespace {

// Counts every top-level help window, hidden ones included, so a duplicate that ShowHelp failed to
// reuse is caught.
int openHelpWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<winHelp*>(w)) ++n;
    return n;
}

void closeAndDelete(QWidget* w) {
    // Closing first writes the geometry back; flushing DeferredDelete events then lets a scheduled
    // deletion finish before the caller looks at instance() or at the settings.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class tst_HelpWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void opensFormatted();
    void helpTwiceGivesOneWindowKeepingItsPlace();
    void geometryRestoredAfterMoveResizeAndClose();
    void textAreaFollowsTheWindow();
    void helpTextReadOnce();
    void missingOrIllFormedTextStillOpens();
    void deliveredHelpTextIsWellFormed_data();
    void deliveredHelpTextIsWellFormed();
    void deliveredHelpTextTellsOfEveryFeature_data();
    void deliveredHelpTextTellsOfEveryFeature();
    void closesWithEscapeAndCtrlW_data();
    void closesWithEscapeAndCtrlW();

private:
    QString folderWith(const QByteArray& helpText);
    // Held by pointer so that each folderWith call replaces it with a brand-new folder and the
    // previous one is removed.
    std::unique_ptr<QTemporaryDir> mDir;
    Settings s;  // outlives every window, which writes its geometry back on closing
};

QString tst_HelpWindow::folderWith(const QByteArray& helpText) {
    mDir = std::make_unique<QTemporaryDir>();
    // Returns an empty string when the help file cannot be written, rather than a folder without
    // the text the test meant.
    if (!writeAll(mDir->filePath(QStringLiteral("Help Text.txt")), helpText)) return {};
    return mDir->path();
}

void tst_HelpWindow::init() {
    // A window left from an earlier test would be reused by ShowHelp and skew this test's checks,
    // so none may remain; s is reset so no recorded geometry carries over.
    QCOMPARE(openHelpWindows(), 0);
    s = Settings();
}

void tst_HelpWindow::cleanup() {
    if (winHelp* w = winHelp::instance()) closeAndDelete(w);
}

void tst_HelpWindow::opensFormatted() {
    const QString dir = folderWith(
        "\xEF\xBB\xBF<b>Note</b>\r\nThe tag &lt;b&gt; makes text bold.\r\n\xC3\x97 sign");
    winHelp* w = winHelp::ShowHelp(s, dir);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Help"));
    QCOMPARE(w->size(), QSize(400, 400));
    QCOMPARE(w->minimumSize(), QSize(64, 64));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    // The text area overhangs the 400 by 400 window by one pixel on each side: 402 by 402 at (-1,
    // -1).
    QCOMPARE(w->HelpField->geometry(), QRect(-1, -1, 402, 402));
    QVERIFY(w->HelpField->isReadOnly());
    QCOMPARE(w->HelpField->font().pixelSize(), 12);

    // BOM dropped, UTF-8 read, tags turned into styles, entities shown literally.
    QCOMPARE(w->HelpField->toPlainText(),
             QStringLiteral("Note\nThe tag <b> makes text bold.\n\u00D7 sign"));
    const QTextBlock first = w->HelpField->document()->begin();
    QCOMPARE(first.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    const QTextBlock second = first.next();
    // Every fragment of the second line must be normal weight, so the escaped text shown as <b>
    // turned nothing bold.
    for (auto it = second.begin(); !it.atEnd(); ++it)
        QCOMPARE(it.fragment().charFormat().fontWeight(), int(QFont::Normal));
    QCOMPARE(w->HelpField->textCursor().position(), 0);
    QVERIFY(!w->HelpField->textCursor().hasSelection());
}

void tst_HelpWindow::helpTwiceGivesOneWindowKeepingItsPlace() {
    QByteArray text;
    // 300 lines make the text taller than the 400-pixel window, so the scroll bar has a range to
    // keep.
    for (int i = 0; i < 300; ++i) text += "<b>Line</b> " + QByteArray::number(i) + "\n";
    const QString dir = folderWith(text);
    winHelp* first = winHelp::ShowHelp(s, dir);
    QScrollBar* bar = first->HelpField->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum() / 2);
    const int scrolled = bar->value();

    winHelp* second = winHelp::ShowHelp(s, dir);
    QCOMPARE(second, first);
    QCOMPARE(openHelpWindows(), 1);
    // The reused window keeps its scroll position; ShowHelp does not reformat or rewind an open
    // window.
    QCOMPARE(second->HelpField->verticalScrollBar()->value(), scrolled);

    // A minimised window comes back.
    first->showMinimized();
    QCOMPARE(winHelp::ShowHelp(s, dir), first);
    QVERIFY(!first->isMinimized());
}

void tst_HelpWindow::geometryRestoredAfterMoveResizeAndClose() {
    const QString dir = folderWith("Help");
    // A fresh Settings has no recorded help geometry, so the first window takes its default place
    // and size.
    QVERIFY(!s.Pref_WinHelp.isRecorded());
    winHelp* w = winHelp::ShowHelp(s, dir);
    w->move(120, 130);
    w->resize(500, 300);
    const QRect placed = w->geometry();
    QCOMPARE(placed.size(), QSize(500, 300));
    closeAndDelete(w);
    QVERIFY(winHelp::instance() == nullptr);
    // Closing stores geometry(), the frame-free rectangle, which is what the reopened window must
    // match exactly.
    QCOMPARE(s.Pref_WinHelp.Left, placed.x());
    QCOMPARE(s.Pref_WinHelp.Top, placed.y());
    QCOMPARE(s.Pref_WinHelp.Width, 500);
    QCOMPARE(s.Pref_WinHelp.Height, 300);

    winHelp* again = winHelp::ShowHelp(s, dir);
    QVERIFY(again != nullptr);
    QCOMPARE(again->geometry(), placed);
    // The text area again overhangs by one pixel each side: 500 by 300 gives 502 by 302.
    QCOMPARE(again->HelpField->geometry(), QRect(-1, -1, 502, 302));
}

void tst_HelpWindow::textAreaFollowsTheWindow() {
    winHelp* w = winHelp::ShowHelp(s, folderWith("Help"));
    w->resize(250, 180);
    QCOMPARE(w->HelpField->geometry(), QRect(-1, -1, 252, 182));
    w->resize(10, 10);
    // The 10 by 10 request is raised to the 64 by 64 minimum, and the text area follows at 66 by
    // 66.
    QCOMPARE(w->size(), QSize(64, 64));
    QCOMPARE(w->HelpField->geometry(), QRect(-1, -1, 66, 66));
}

void tst_HelpWindow::helpTextReadOnce() {
    const QString dir = folderWith("<i>First</i>");
    QCOMPARE(winHelp::HelpText(dir), QStringLiteral("<i>First</i>"));
    // The file is rewritten after the first read; HelpText still returns the first text, so it is
    // read only once.
    QVERIFY(writeAll(QDir(dir).filePath(QStringLiteral("Help Text.txt")), "Second"));
    QCOMPARE(winHelp::HelpText(dir), QStringLiteral("<i>First</i>"));

    // A new window after closing formats the kept text again.
    closeAndDelete(winHelp::ShowHelp(s, dir));
    winHelp* w = winHelp::ShowHelp(s, dir);
    QCOMPARE(w->HelpField->toPlainText(), QStringLiteral("First"));
    // The new window formats that kept text again, so its start is italic rather than raw markup.
    QVERIFY(w->HelpField->document()->begin().begin().fragment().charFormat().fontItalic());
}

void tst_HelpWindow::missingOrIllFormedTextStillOpens() {
    QTemporaryDir empty;
    winHelp* w = winHelp::ShowHelp(s, empty.path());
    QVERIFY(w->isVisible());
    // With no help file the window still opens and names the missing file, with no markup showing.
    QVERIFY(w->HelpField->toPlainText().contains(QStringLiteral("Help Text.txt")));
    QVERIFY(!w->HelpField->toPlainText().contains(QLatin1Char('<')));
    closeAndDelete(w);

    // Stray &, < and >, and an entity without a semicolon, stay as written; only the bold tags are
    // removed.
    w = winHelp::ShowHelp(s, folderWith("Tom & Jerry; 1 > 0 <b>bold</b> 3 < 4 &lt"));
    QVERIFY(w->isVisible());
    QCOMPARE(w->HelpField->toPlainText(), QStringLiteral("Tom & Jerry; 1 > 0 bold 3 < 4 &lt"));
}

void tst_HelpWindow::closesWithEscapeAndCtrlW_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Esc") << QKeyCombination(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeyCombination(Qt::ControlModifier, Qt::Key_W);
}

void tst_HelpWindow::closesWithEscapeAndCtrlW() {
    QFETCH(QKeyCombination, key);
    winHelp* w = winHelp::ShowHelp(s, folderWith("Help"));
    // Waiting until the window is active makes the key event go to it; QTRY_VERIFY then polls
    // while the close and deletion are processed.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->windowHandle(), key.key(), key.keyboardModifiers());
    QTRY_VERIFY(!winHelp::instance());
    QCOMPARE(openHelpWindows(), 0);
}

void tst_HelpWindow::deliveredHelpTextIsWellFormed_data() {
    QTest::addColumn<QString>("fileName");
    QTest::newRow("en") << QStringLiteral("Help Text.txt");
    QTest::newRow("de") << QStringLiteral("Help Text.de.txt");
    QTest::newRow("fr") << QStringLiteral("Help Text.fr.txt");
}

void tst_HelpWindow::deliveredHelpTextIsWellFormed() {
    // Every shipped text uses only the known tags, closes every style it opens and has no stray
    // "<", ">" or "&", so nothing of the markup can show through.
    QFETCH(QString, fileName);
    QFile file(QStringLiteral(QUILLMERE_SOURCE_DIR "/resources/Quillmere Resources/") + fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // More than 2000 characters keeps an empty or truncated file from passing every later check.
    QVERIFY(text.size() > 2000);

    const QStringList known{QStringLiteral("b"), QStringLiteral("/b"), QStringLiteral("i"),
                            QStringLiteral("/i"), QStringLiteral("/font")};
    // Matches each <...> with no < or > inside; the capture is the tag name with any attributes.
    const QRegularExpression tag(QStringLiteral("<([^<>]*)>"));
    int bold = 0, italic = 0, font = 0;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const QString inner = it.next().captured(1);
        if (inner.startsWith(QLatin1String("font "))) {
            // A font tag must be exactly font size="N" with digits only; each one opens a size
            // level closed by </font>.
            QVERIFY2(
                QRegularExpression(QStringLiteral("^font size=\"\\d+\"$")).match(inner).hasMatch(),
                qPrintable(inner));
            ++font;
            continue;
        }
        QVERIFY2(known.contains(inner), qPrintable(inner));
        if (inner == QLatin1String("b")) ++bold;
        if (inner == QLatin1String("/b")) --bold;
        if (inner == QLatin1String("i")) ++italic;
        if (inner == QLatin1String("/i")) --italic;
        if (inner == QLatin1String("/font")) --font;
        // Each counter must stay at 0 or 1 after every tag, so a style opened twice or closed
        // before opening fails at that tag.
        QVERIFY2(bold >= 0 && bold <= 1 && italic >= 0 && italic <= 1 && font >= 0 && font <= 1,
                 qPrintable(inner));
    }
    QCOMPARE(bold, 0);
    QCOMPARE(italic, 0);
    QCOMPARE(font, 0);

    // Once every tag and the two allowed entities are removed, any remaining <, > or & would show
    // literally on screen.
    QString rest = text;
    rest.remove(tag);
    rest.remove(QStringLiteral("&lt;")).remove(QStringLiteral("&gt;"));
    QVERIFY(!rest.contains(QLatin1Char('<')));
    QVERIFY(!rest.contains(QLatin1Char('>')));
    QVERIFY(!rest.contains(QLatin1Char('&')));
}

void tst_HelpWindow::deliveredHelpTextTellsOfEveryFeature_data() {
    // Each feature by the words its control or menu item shows in that language, so the help
    // names what the reader will find on screen.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("words");
    struct Row {
        const char *feature, *en, *de, *fr;
    };
    // Some rows include markup such as <i>Title:</i>, so those words must stand inside that exact
    // tag in the file.
    const Row rows[] = {
        {"PDF export", "Export PDF...", "PDF exportieren...", "Exporter en PDF..."},
        {"print preview", "Print Preview...", "Druckvorschau...", "Aperçu avant impression..."},
        {"command line", "quillmere --pdf", "quillmere --pdf", "quillmere --pdf"},
        {"command line help", "quillmere --help", "quillmere --help", "quillmere --help"},
        {"no repeats", "No repeated problems on a sheet", "Keine Aufgabe doppelt auf einem Blatt",
         "Pas d'opération en double sur une feuille"},
        {"carrying", "No carrying", "Ohne Übertrag", "Sans retenue"},
        {"borrowing", "No borrowing", "<i>Subtraktion</i> ebenso", "<i>Soustraction</i> de même"},
        {"fewer trivial problems", "Fewer trivial problems", "Weniger triviale Aufgaben",
         "Moins d'opérations triviales"},
        {"answer title", "<i>Title:</i>", "<i>Titel:</i>", "<i>Titre :</i>"},
        {"problem numbers", "Number the problems and their answers",
         "Aufgaben und Lösungen nummerieren", "Numéroter les opérations et les réponses"},
        {"answers at the end", "All at the end", "Alle am Schluss", "Tous à la fin"},
        {"sheet code shown", "Show the code in the footer", "Code in der Fußzeile zeigen",
         "Afficher le code en pied de page"},
        {"sheet code typed", "Make the set of this code again", "Satz zu diesem Code neu erstellen",
         "Refaire la série de ce code"},
        {"class list", "File › Class List...", "Datei › Klassenliste...",
         "Fichier › Liste de classe..."},
        {"class list on the command line", "<i>--class</i>", "<i>--class</i>", "<i>--class</i>"},
        {"Ctrl+Q", "Exit (Ctrl+Q)", "Beenden (Strg+Q)", "Quitter (Ctrl+Q)"},
        {"F1", "this help (F1)", "diese Hilfe (F1)", "cette aide (F1)"},
    };
    // Three rows per feature, named by language and feature, each checked against its own
    // language's file.
    for (const Row& r : rows) {
        QTest::addRow("en: %s", r.feature)
            << QStringLiteral("Help Text.txt") << QString::fromUtf8(r.en);
        QTest::addRow("de: %s", r.feature)
            << QStringLiteral("Help Text.de.txt") << QString::fromUtf8(r.de);
        QTest::addRow("fr: %s", r.feature)
            << QStringLiteral("Help Text.fr.txt") << QString::fromUtf8(r.fr);
    }
}

void tst_HelpWindow::deliveredHelpTextTellsOfEveryFeature() {
    QFETCH(QString, fileName);
    QFETCH(QString, words);
    QFile file(QStringLiteral(QUILLMERE_SOURCE_DIR "/resources/Quillmere Resources/") + fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A plain substring search over the raw UTF-8 file, markup included, so the words must appear
    // unbroken by tags or line breaks.
    QVERIFY2(QString::fromUtf8(file.readAll()).contains(words), qPrintable(words));
}

QTEST_MAIN(tst_HelpWindow)
#include "tst_HelpWindow.moc"
