#pragma once
// The small text markup of the help text and the about box credits: the tags b, /b, i, /i,
// font (size from its first double-quoted value) and /font, and, in help text only, the
// entities &lt; and &gt;. Styles are a running state: each tag changes one attribute of all
// text after it.
#include <QList>
#include <QString>

class QTextDocument;
class QTextEdit;

namespace Markup {

struct CharStyle {
    bool bold = false;
    bool italic = false;
    int size = 0;  // 72-dpi points (logical pixels); 0 is the text area's default size
    friend bool operator==(const CharStyle&, const CharStyle&) = default;
};

struct StyledRun {
    QString text;
    CharStyle style;
    friend bool operator==(const StyledRun&, const StyledRun&) = default;
};

using StyledText = QList<StyledRun>;

enum class Entities { Keep, Replace };

// Turns markup into styled runs. Line ends (CR LF, CR, LF) become LF. Ill-formed text never
// fails: a "<" with no ">" after it, an "&" with no ";" after it and an unknown entity are shown
// as they stand. Adjacent runs of one style are merged; empty runs are dropped.
StyledText Parse(const QString& markup, Entities entities);

QString PlainText(const StyledText& runs);

// Largest size a font tag may set; larger values are clamped so that a stray number cannot
// ask the text engine for an absurd font.
inline constexpr int MaxFontSize = 1000;

// Replaces the document's content by the runs. Size 0 and plain weight leave the document's
// default font in charge.
void Apply(QTextDocument& document, const StyledText& runs);

// The shared formatting step of the help window and the about box: formats the area's current
// text, then scrolls to the top with nothing selected.
void FormatTextArea(QTextEdit& area, Entities entities);

}  // namespace Markup
