#include "ui/Markup.h"

#include "platform/Globals.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace Markup {
namespace {

QString normaliseLineEnds(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// The name of a tag or entity: its text up to the first space.
QStringView nameOf(QStringView inner) {
    const qsizetype space = inner.indexOf(QLatin1Char(' '));
    return space < 0 ? inner : inner.left(space);
}

bool is(QStringView name, const char* expected) {
    return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// The first double-quoted value of a tag as a size: its leading number, truncated; no value or
// no number gives 0 (the default size). An unclosed quote runs to the end of the tag.
int sizeFromTag(QStringView inner) {
    const qsizetype open = inner.indexOf(QLatin1Char('"'));
    if (open < 0) return 0;
    const qsizetype close = inner.indexOf(QLatin1Char('"'), open + 1);
    const QStringView value =
        close < 0 ? inner.mid(open + 1) : inner.mid(open + 1, close - open - 1);
    const qint64 n = Globals::plainLeadingNumber(value.toString());
    return int(std::clamp<qint64>(n, 0, MaxFontSize));
}

void applyTag(QStringView inner, CharStyle& style, int& savedSize) {
    const QStringView name = nameOf(inner);
    if (is(name, "b"))
        style.bold = true;
    else if (is(name, "/b"))
        style.bold = false;
    else if (is(name, "i"))
        style.italic = true;
    else if (is(name, "/i"))
        style.italic = false;
    else if (is(name, "font")) {
        // Only one size is remembered, so nested font tags do not unwind.
        savedSize = style.size;
        style.size = sizeFromTag(inner);
    } else if (is(name, "/font"))
        style.size = savedSize;
}

void append(StyledText& runs, QStringView text, const CharStyle& style) {
    if (text.isEmpty()) return;
    if (!runs.isEmpty() && runs.last().style == style)
        runs.last().text += text;
    else
        runs.append({text.toString(), style});
}

// The characters of the text with the style of each.
struct Flat {
    QString text;
    QList<CharStyle> styles;
};

Flat flatten(const StyledText& runs) {
    Flat f;
    for (const StyledRun& r : runs) {
        f.text += r.text;
        for (qsizetype i = 0; i < r.text.size(); ++i) f.styles.append(r.style);
    }
    return f;
}

// Entities are replaced after every tag is gone, so an entity's "<" never starts a tag. A
// replacement character keeps the style of its "&".
StyledText replaceEntities(const StyledText& runs) {
    const Flat f = flatten(runs);
    StyledText out;
    const QString& t = f.text;
    qsizetype pos = 0;
    while (pos < t.size()) {
        const qsizetype p = t.indexOf(QLatin1Char('&'), pos);
        const qsizetype q = p < 0 ? -1 : t.indexOf(QLatin1Char(';'), p);
        if (q < 0) break;
        for (qsizetype i = pos; i < p; ++i) append(out, QStringView(t).mid(i, 1), f.styles[i]);
        const QStringView name = nameOf(QStringView(t).mid(p + 1, q - p - 1));
        if (is(name, "lt") || is(name, "gt")) {
            append(out, is(name, "lt") ? QStringView(u"<") : QStringView(u">"), f.styles[p]);
            pos = q + 1;
        } else {
            // Not an entity of this markup: the "&" stands as written.
            append(out, QStringView(t).mid(p, 1), f.styles[p]);
            pos = p + 1;
        }
    }
    for (qsizetype i = pos; i < t.size(); ++i) append(out, QStringView(t).mid(i, 1), f.styles[i]);
    return out;
}

}  // namespace

StyledText Parse(const QString& markup, Entities entities) {
    const QString text = normaliseLineEnds(markup);
    StyledText runs;
    CharStyle style;
    int savedSize = 0;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype p = text.indexOf(QLatin1Char('<'), pos);
        const qsizetype q = p < 0 ? -1 : text.indexOf(QLatin1Char('>'), p);
        // No complete tag is left: whatever remains, a lone "<" included, is shown as it is.
        if (q < 0) break;
        append(runs, QStringView(text).mid(pos, p - pos), style);
        applyTag(QStringView(text).mid(p + 1, q - p - 1), style, savedSize);
        pos = q + 1;
    }
    append(runs, QStringView(text).mid(pos), style);
    return entities == Entities::Replace ? replaceEntities(runs) : runs;
}

QString PlainText(const StyledText& runs) {
    QString s;
    for (const StyledRun& r : runs) s += r.text;
    return s;
}

void Apply(QTextDocument& document, const StyledText& runs) {
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const StyledRun& r : runs) {
        QTextCharFormat f;
        f.setFontWeight(r.style.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(r.style.italic);
        if (r.style.size > 0) f.setProperty(QTextFormat::FontPixelSize, r.style.size);
        cursor.insertText(r.text, f);
    }
    cursor.endEditBlock();
}

void FormatTextArea(QTextEdit& area, Entities entities) {
    Apply(*area.document(), Parse(area.toPlainText(), entities));
    QTextCursor top(area.document());
    top.movePosition(QTextCursor::Start);
    area.setTextCursor(top);
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->minimum());
    area.horizontalScrollBar()->setValue(area.horizontalScrollBar()->minimum());
}

}  // namespace Markup
