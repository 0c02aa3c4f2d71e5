/*
 * Checks Markup::Parse, which turns text with bold, italic and font size tags, and optionally the
 * &lt; and &gt; entities, into styled runs, and FormatTextArea, which applies the same to a
 * QTextEdit's own text. Both describe helpers write results in one notation, {flags}text, so
 * expected values read as strings. Table rows spell out the rules for well-formed and ill-formed
 * text; a seeded random run checks that parsing ends and never lengthens text; two tests check the
 * formatted area's fragments and that it is left at the top with nothing selected.
 */
#include "ui/Markup.h"

#include <QRandomGenerator>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

using namespace Markup;

namespace {

// Runs written compactly: each run as {flags}text, flags b (bold), i (italic) and the size.
QString describe(const StyledText& runs) {
    QString s;
    for (const StyledRun& r : runs) {
        s += QLatin1Char('{');
        if (r.style.bold) s += QLatin1Char('b');
        if (r.style.italic) s += QLatin1Char('i');
        // A size of 0 means the default and prints nothing, so {b10}x is bold at size 10 and {}x
        // is plain.
        if (r.style.size) s += QString::number(r.style.size);
        s += QLatin1Char('}') + r.text;
    }
    return s;
}

// The formatted area's fragments in the same notation, read back from the document; size 0
// stands for the area's own font size.
QString describe(const QTextEdit& area) {
    QString s;
    for (QTextBlock b = area.document()->begin(); b.isValid(); b = b.next()) {
        // Blocks are joined with a line break, and each block restarts its fragments, so a style
        // after a break shows a fresh {...} as in {b}Note then {}Plain.
        if (b != area.document()->begin()) s += QLatin1Char('\n');
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            s += QLatin1Char('{');
            // Any weight at or above Bold counts as b.
            if (cf.fontWeight() >= QFont::Bold) s += QLatin1Char('b');
            if (cf.fontItalic()) s += QLatin1Char('i');
            // Only a size the formatter set explicitly prints; text in the area's own font size
            // shows none.
            if (cf.hasProperty(QTextFormat::FontPixelSize))
                s += QString::number(cf.intProperty(QTextFormat::FontPixelSize));
            s += QLatin1Char('}') + f.text();
        }
    }
    return s;
}

}  // namespace

class tst_Markup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void neverHangsOnArbitraryText();
    void formatsTextArea();
    void formatScrollsToTopWithNothingSelected();
};

void tst_Markup::parse_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<bool>("entities");
    QTest::addColumn<QString>("expected");

    // The entities column: true, as for help text, replaces &lt; and &gt;; false, as for credits,
    // keeps them as written.
    const bool help = true, credits = false;
    // Well-formed text.
    QTest::newRow("bold word then regular lines")
        << QStringLiteral("<b>Note</b>\nThe lines after it\nare regular.") << help
        << QStringLiteral("{b}Note{}\nThe lines after it\nare regular.");
    QTest::newRow("upper-case tag names")
        << QStringLiteral("<B>Big</B> <I>slanted</i> <FONT size=\"9\">s</Font>t") << help
        << QStringLiteral("{b}Big{} {i}slanted{} {9}s{}t");
    QTest::newRow("entities show a tag literally in help text")
        << QStringLiteral("&lt;b&gt;not bold") << help << QStringLiteral("{}<b>not bold");
    QTest::newRow("entities stay as written in credits")
        << QStringLiteral("&lt;b&gt;x") << credits << QStringLiteral("{}&lt;b&gt;x");
    // Opening size 8 remembers 10; every </font> restores that one remembered size, so c is 10 and
    // the second close leaves d at 10 too.
    QTest::newRow("size off restores the one remembered size")
        << QStringLiteral("<font size=\"10\">a<font size=\"8\">b</font>c</font>d") << help
        << QStringLiteral("{10}a{8}b{10}cd");
    QTest::newRow("size off before any font tag gives the default")
        << QStringLiteral("<font size=\"14\">a</font>b</font>c") << help
        << QStringLiteral("{14}a{}bc");
    QTest::newRow("size off with no font tag at all")
        << QStringLiteral("a</font>b") << help << QStringLiteral("{}ab");
    QTest::newRow("running state, not nesting")
        << QStringLiteral("<b><i>x</b>y</i>z") << help << QStringLiteral("{bi}x{i}y{}z");
    QTest::newRow("bold on twice, one bold off")
        << QStringLiteral("<b><b>x</b>y") << help << QStringLiteral("{b}x{}y");
    // The first quoted number in the font tag is used whatever attribute holds it, so face="14"
    // wins over size="9".
    QTest::newRow("attribute name is not looked at")
        << QStringLiteral("<font face=\"14\" size=\"9\">x") << help << QStringLiteral("{14}x");
    QTest::newRow("size by its leading number, truncated")
        << QStringLiteral("<font size=\"10.7pt\">x") << help << QStringLiteral("{10}x");
    QTest::newRow("font tag without a quoted value")
        << QStringLiteral("<font size=10>x") << help << QStringLiteral("{}x");
    QTest::newRow("font tag with a value that is no number")
        << QStringLiteral("<font size=\"big\">x") << help << QStringLiteral("{}x");
    QTest::newRow("negative size is the default")
        << QStringLiteral("<font size=\"-4\">x") << help << QStringLiteral("{}x");
    // A 20-digit size is clamped to 1000.
    QTest::newRow("absurd size is clamped")
        << QStringLiteral("<font size=\"99999999999999999999\">x") << help
        << QStringLiteral("{1000}x");
    QTest::newRow("unknown tags removed")
        << QStringLiteral("a<p>b<br/>c<bold>d<>e") << help << QStringLiteral("{}abcde");
    QTest::newRow("tag name ends at the first space")
        << QStringLiteral("<b class=\"x\">y</b z>w") << help << QStringLiteral("{b}y{}w");
    QTest::newRow("entity produced by the entity pass is no tag")
        << QStringLiteral("&lt;i&gt;<i>x") << help << QStringLiteral("{}<i>{i}x");
    QTest::newRow("entity keeps the style where it stands")
        << QStringLiteral("<b>&gt;</b>&lt;") << help << QStringLiteral("{b}>{}<");
    QTest::newRow("entity names without regard to case")
        << QStringLiteral("&LT;&Gt;") << help << QStringLiteral("{}<>");
    QTest::newRow("entity name ends at the first space")
        << QStringLiteral("&lt x;") << help << QStringLiteral("{}<");
    QTest::newRow("CR LF and CR become line breaks")
        << QStringLiteral("<b>A</b>\r\nB\rC") << credits << QStringLiteral("{b}A{}\nB\nC");
    QTest::newRow("empty text") << QString() << help << QString();
    QTest::newRow("only tags") << QStringLiteral("<b><i></i></b>") << help << QString();

    // Text that breaks the rules shows the offending characters as they are.
    QTest::newRow("lone less-than") << QStringLiteral("a < b") << help << QStringLiteral("{}a < b");
    QTest::newRow("less-than after a tag")
        << QStringLiteral("<b>x<y") << help << QStringLiteral("{b}x<y");
    QTest::newRow("lone greater-than")
        << QStringLiteral("a > b <b>c") << help << QStringLiteral("{}a > b {b}c");
    // The < opens a tag running to the next >, so "< 2 <b>" is one unknown tag and dropped, and
    // </b> after the 3 ends a bold that never began.
    QTest::newRow("less-than runs to the next tag's end")
        << QStringLiteral("1 < 2 <b>3</b>") << help << QStringLiteral("{}1 3");
    QTest::newRow("ampersand without semicolon")
        << QStringLiteral("Tom & Jerry") << help << QStringLiteral("{}Tom & Jerry");
    QTest::newRow("entity without semicolon")
        << QStringLiteral("a &lt b") << help << QStringLiteral("{}a &lt b");
    QTest::newRow("unknown entity")
        << QStringLiteral("&amp;&lt;") << help << QStringLiteral("{}&amp;<");
    QTest::newRow("ampersand before a later entity")
        << QStringLiteral("a & b &gt; c") << help << QStringLiteral("{}a & b > c");
}

void tst_Markup::parse() {
    QFETCH(QString, markup);
    QFETCH(bool, entities);
    QFETCH(QString, expected);
    const StyledText runs = Parse(markup, entities ? Entities::Replace : Entities::Keep);
    QCOMPARE(describe(runs), expected);
    // Beyond the notation, no run may be empty, so tags back to back or only tags yield no empty
    // runs.
    for (const StyledRun& r : runs) QVERIFY(!r.text.isEmpty());
}

void tst_Markup::neverHangsOnArbitraryText() {
    // Random text over the characters that matter terminates, never grows, and text without a
    // "<" keeps every character when entities are not replaced.
    const QString alphabet = QStringLiteral("<>&;\"/bifont lgt 10\r\n");
    // A fixed seed makes every failure repeat; each string is up to 39 characters from those that
    // build tags, entities and line breaks.
    QRandomGenerator gen(12345);
    for (int n = 0; n < 3000; ++n) {
        QString s;
        const int len = int(gen.bounded(40));
        for (int i = 0; i < len; ++i) s += alphabet[int(gen.bounded(int(alphabet.size())))];
        const QString help = PlainText(Parse(s, Entities::Replace));
        QVERIFY2(help.size() <= s.size(), qPrintable(s));
        // Without any <, Keep mode may change only line breaks: CR LF and lone CR each become one
        // line break.
        if (!s.contains(QLatin1Char('<'))) {
            QString plain = s;
            plain.replace(QLatin1String("\r\n"), QLatin1String("\n"))
                .replace(QLatin1Char('\r'), QLatin1Char('\n'));
            QCOMPARE(PlainText(Parse(s, Entities::Keep)), plain);
        }
    }
}

void tst_Markup::formatsTextArea() {
    QTextEdit area;
    QFont font = area.font();
    font.setPixelSize(12);
    // A 12-pixel area font makes the {10} run differ from the area's own size.
    area.setFont(font);
    area.setPlainText(QStringLiteral(
        "<b>Note</b>\rPlain <i>slanted</i> <font size=\"10\">small &lt;b&gt;</font>end"));
    // The markup is read from the area's own plain text, so the lone CR becomes a block break
    // between Note and Plain.
    FormatTextArea(area, Entities::Replace);
    QCOMPARE(area.toPlainText(), QStringLiteral("Note\nPlain slanted small <b>end"));
    QCOMPARE(describe(area), QStringLiteral("{b}Note\n{}Plain {i}slanted{} {10}small <b>{}end"));

    // Formatting again the text that is shown changes nothing that is visible.
    area.setPlainText(QStringLiteral("<B>x</B>"));
    // Upper-case tags are recognised, and x stays bold with no explicit size.
    FormatTextArea(area, Entities::Keep);
    QCOMPARE(describe(area), QStringLiteral("{b}x"));
}

void tst_Markup::formatScrollsToTopWithNothingSelected() {
    QTextEdit area;
    area.resize(200, 100);
    area.show();
    QString text;
    // 200 lines in a shown area 100 pixels high give the scroll bar a range.
    for (int i = 0; i < 200; ++i) text += QStringLiteral("<b>Line</b> %1\n").arg(i);
    area.setPlainText(text);
    // The cursor and the view are moved to the end first, so the checks below see FormatTextArea
    // bring both back to the top.
    area.moveCursor(QTextCursor::End);
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    QVERIFY(area.verticalScrollBar()->value() > 0);

    FormatTextArea(area, Entities::Replace);
    QCOMPARE(area.verticalScrollBar()->value(), 0);
    QCOMPARE(area.textCursor().position(), 0);
    QVERIFY(!area.textCursor().hasSelection());
}

QTEST_MAIN(tst_Markup)
#include "tst_Markup.moc"
