// Writes what an installation puts under share/: the desktop entry, MIME package and icons by the
// code that registers the program for a user at run time, the AppStream metadata, and the manual
// page made from the text of --help, all with the texts of the program's translation files.
#include "app/AssociateFileType.h"
#include "app/CommandLine.h"
#include "core/AppConfig.h"
#include "core/Product.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QXmlStreamWriter>

#include <cstdio>

namespace {

// One release of the Debian-format changelog.
struct Release {
    // Taken from the parentheses of the header line; main compares the first release's value with
    // the version argument.
    QString version;
    // Stays an invalid QDate until a trailer line for this release is matched.
    QDate date;
    // One entry per "  * " bullet; indented continuation lines are joined onto the last entry with
    // a single space.
    QStringList changes;
};

// Keeps the file's order, so the first element is the topmost release. A file that cannot be
// opened gives an empty list, which main reports as a missing newest release.
QList<Release> readChangelog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    // First word, a space, then the version in parentheses: for a line such as "quillmere
    // (1.4.0-1) unstable; urgency=low" the capture is "1.4.0-1".
    static const QRegularExpression header(QStringLiteral(R"(^\S+ \(([^)]+)\))"));
    // The signature line " -- name <mail>  date"; the capture is whatever follows the two spaces
    // after ">".
    static const QRegularExpression trailer(QStringLiteral(R"(^ -- .*>  (.+)$)"));
    QList<Release> releases;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (const auto m = header.match(line); m.hasMatch()) {
            releases.append({m.captured(1), {}, {}});
        } else if (releases.isEmpty()) {
            // Anything above the first header belongs to no release and is skipped.
            continue;
        } else if (line.startsWith(QLatin1String("  * "))) {
            releases.last().changes << line.mid(4).trimmed();
        } else if (line.startsWith(QLatin1String("    ")) && !releases.last().changes.isEmpty()) {
            releases.last().changes.last() += QLatin1Char(' ') + line.trimmed();
        } else if (const auto t = trailer.match(line); t.hasMatch()) {
            // Converted to UTC before the day is taken, so a time of 23:30 at offset -0200 counts
            // as the next day.
            releases.last().date =
                QDateTime::fromString(t.captured(1), Qt::RFC2822Date).toUTC().date();
        }
    }
    return releases;
}

// Creates missing parent folders first. QSaveFile replaces the target only in commit(), so a
// failed open or short write leaves any earlier file in place.
bool save(const QString& path, const QByteArray& content) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(content) == content.size() && out.commit();
}

// Builds the AppStream component in memory; elements appear in the order they are written here.
QByteArray metainfo(const DesktopFileType& type, const QList<Release>& releases) {
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("component"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("desktop-application"));
    w.writeTextElement(QStringLiteral("id"), type.applicationId);
    w.writeTextElement(QStringLiteral("metadata_license"), QStringLiteral("CC0-1.0"));
    w.writeTextElement(QStringLiteral("project_license"), QStringLiteral("LicenseRef-proprietary"));
    // Writes the untranslated element, then one copy per translation tagged with xml:lang. The
    // member pointer selects which DesktopTranslation field is used, and translations with that
    // field empty are skipped.
    const auto translated = [&](const QString& element, const QString& english,
                                QString DesktopTranslation::*field) {
        w.writeTextElement(element, english);
        for (const DesktopTranslation& t : type.translations) {
            if ((t.*field).isEmpty()) continue;
            w.writeStartElement(element);
            w.writeAttribute(QStringLiteral("xml:lang"), t.language);
            w.writeCharacters(t.*field);
            w.writeEndElement();
        }
    };
    translated(QStringLiteral("name"), type.applicationName, &DesktopTranslation::applicationName);
    translated(QStringLiteral("summary"), type.applicationComment,
               &DesktopTranslation::applicationComment);
    w.writeStartElement(QStringLiteral("description"));
    for (const char* paragraph :
         {"Quillmere makes printable arithmetic practice sheets for children: problems written "
          "the way they are written by hand, with the operands right-aligned, the sign on the "
          "left and a rule underneath.",
          "Choose the operators and number ranges, the number of columns and sheets, a name "
          "line, page numbers and solution sheets. A live example and a preview show the result "
          "before it is printed or saved as numbered PNG pictures; the command line makes the "
          "same sheets as one PDF or as pictures, without a window."}) {
        w.writeTextElement(QStringLiteral("p"), QString::fromUtf8(paragraph));
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("launchable"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("desktop-id"));
    w.writeCharacters(type.applicationId + QStringLiteral(".desktop"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("url"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("homepage"));
    w.writeCharacters(AppConfig::website());
    w.writeEndElement();
    w.writeTextElement(QStringLiteral("developer_name"), AppConfig::rightsHolder());
    w.writeStartElement(QStringLiteral("categories"));
    // Desktop-entry categories are ';'-separated with a trailing ';', and SkipEmptyParts keeps
    // that from producing an empty category.
    for (const QString& category : type.categories.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        w.writeTextElement(QStringLiteral("category"), category);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("keywords"));
    for (const QString& word : type.keywords) w.writeTextElement(QStringLiteral("keyword"), word);
    // Translated keywords follow all untranslated ones, each tagged with its language.
    for (const DesktopTranslation& t : type.translations) {
        for (const QString& word : t.keywords) {
            w.writeStartElement(QStringLiteral("keyword"));
            w.writeAttribute(QStringLiteral("xml:lang"), t.language);
            w.writeCharacters(word);
            w.writeEndElement();
        }
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("provides"));
    w.writeTextElement(QStringLiteral("binary"), QStringLiteral("quillmere"));
    w.writeTextElement(QStringLiteral("mediatype"), type.mimeType);
    w.writeEndElement();
    // The picture lies in packaging/screenshots/ for the web site to serve.
    w.writeStartElement(QStringLiteral("screenshots"));
    w.writeStartElement(QStringLiteral("screenshot"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("default"));
    w.writeTextElement(QStringLiteral("caption"),
                       QStringLiteral("The main window with its example and sheet preview"));
    w.writeTextElement(QStringLiteral("image"),
                       AppConfig::website() + QStringLiteral("screenshots/main-window.png"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEmptyElement(QStringLiteral("content_rating"));
    // writeEmptyElement leaves the element open for attributes, so this attribute lands on
    // content_rating.
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("oars-1.1"));
    w.writeStartElement(QStringLiteral("releases"));
    // Changelog order, newest first; main checks only the first release's date.
    for (const Release& r : releases) {
        w.writeStartElement(QStringLiteral("release"));
        w.writeAttribute(QStringLiteral("version"), r.version);
        w.writeAttribute(QStringLiteral("date"), r.date.toString(Qt::ISODate));
        // A release without bullets gets no description element.
        if (!r.changes.isEmpty()) {
            w.writeStartElement(QStringLiteral("description"));
            w.writeStartElement(QStringLiteral("ul"));
            for (const QString& change : r.changes)
                w.writeTextElement(QStringLiteral("li"), change);
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// Text for roff: backslashes kept, a leading dot or quote not taken for a request, and the
// dashes of options written as the minus signs that man pages search for.
QString roff(const QString& text) {
    QString out = text;
    // Backslashes are escaped first, because the "\-" and "\&" inserted below would otherwise be
    // doubled.
    out.replace(QLatin1Char('\\'), QLatin1String("\\e"));
    // One or two dashes at the start or after whitespace, '[', '(' or '"', followed by a word
    // character: "--pdf" matches, while the dash in "well-known" does not.
    static const QRegularExpression option(QStringLiteral(R"((?:^|(?<=[\s\[("]))(--?)(?=\w))"));
    QList<QRegularExpressionMatch> dashes;
    // Matches are stored last-first so each replacement, which lengthens the text, leaves the
    // offsets of the remaining earlier matches valid.
    for (auto it = option.globalMatch(out); it.hasNext();) dashes.prepend(it.next());
    for (const QRegularExpressionMatch& m : dashes)
        out.replace(m.capturedStart(1), m.capturedLength(1),
                    QString(QStringLiteral("\\-")).repeated(m.capturedLength(1)));
    if (out.startsWith(QLatin1Char('.')) || out.startsWith(QLatin1Char('\'')))
        out.prepend(QLatin1String("\\&"));
    return out;
}

// An option's names and value, "-h, --help" or "--pdf <OUT.pdf>", in bold and italics.
QString roffTerm(const QString& term) {
    QStringList parts;
    // Each ", "-separated piece is one alternative spelling; its first word is the name and the
    // rest its value.
    for (const QString& piece : term.split(QStringLiteral(", "))) {
        QString name = piece.section(QLatin1Char(' '), 0, 0);
        QString value = piece.section(QLatin1Char(' '), 1);
        QString out = QStringLiteral("\\fB") +
                      roff(name).replace(QRegularExpression(QStringLiteral(R"((?<!\\)-)")),
                                         QStringLiteral("\\-")) +
                      QStringLiteral("\\fR");
        if (!value.isEmpty()) {
            // Angle brackets are dropped and the value set in italics: "--pdf <OUT.pdf>" gives
            // "\fB\-\-pdf\fR \fIOUT.pdf\fR".
            value.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
            out += QStringLiteral(" \\fI") + roff(value) + QStringLiteral("\\fR");
        }
        parts << out;
    }
    return parts.join(QStringLiteral(", "));
}

// The manual page from the help text: its usage line, its paragraphs, and each "Heading:"
// followed by indented lines as a section of terms and their descriptions (examples verbatim).
QByteArray manualPage(const QString& help, const QString& summary, const QString& version,
                      const QDate& date) {
    QStringList lines = help.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    QString page;
    const auto line = [&page](const QString& text) { page += text + QLatin1Char('\n'); };
    // .TH fields: page name, section 1, the date, source (product name and version) and manual
    // title.
    line(QStringLiteral(".TH QUILLMERE 1 \"%1\" \"%2 %3\" \"User Commands\"")
             .arg(date.toString(Qt::ISODate), Product::name(), version));
    line(QStringLiteral(".SH NAME"));
    // Lower-cases only the first letter so the summary reads on after "quillmere \-".
    line(QStringLiteral("quillmere \\- ") + roff(summary.left(1).toLower() + summary.mid(1)));
    line(QStringLiteral(".SH SYNOPSIS"));
    // value(0) yields an empty string when there are no lines. section(' ', 2) drops the first two
    // words, so a line such as "Usage: quillmere [options]" leaves "[options]".
    const QString usage = lines.value(0);
    line(QStringLiteral("\\fBquillmere\\fR ") +
         roff(usage.section(QLatin1Char(' '), 2))
             .replace(QStringLiteral("[options]"), QStringLiteral("[\\fIoptions\\fR]")));
    line(QStringLiteral(".SH DESCRIPTION"));

    // A line starting with a non-space, whose only colon is the last character.
    static const QRegularExpression heading(QStringLiteral(R"(^\S[^:]*:$)"));
    // Two-space indent, the term, then optionally two or more spaces and its description on the
    // same line.
    static const QRegularExpression item(QStringLiteral(R"(^  (\S.*?)(?:  +(\S.*))?$)"));
    QString section;
    bool newParagraph = false;  // a blank line ended the paragraph before
    // Starts at 1 because the first line has already become the synopsis.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& text = lines.at(i);
        if (text.trimmed().isEmpty()) {
            newParagraph = true;
            continue;
        }
        if (heading.match(text).hasMatch()) {
            section = text.chopped(1);
            line(QStringLiteral(".SH ") + section.toUpper());
            newParagraph = false;
            continue;
        }
        // Text before any heading, or unindented text, is paragraph text; .PP is written only
        // after a blank line, so wrapped lines stay in one paragraph.
        if (section.isEmpty() || !text.startsWith(QLatin1Char(' '))) {
            if (newParagraph) line(QStringLiteral(".PP"));
            newParagraph = false;
            line(roff(text.trimmed()));
        } else if (section == QLatin1String("Examples")) {
            line(QStringLiteral(".PP"));
            line(QStringLiteral(".nf"));
            line(QStringLiteral("\\f(CR") + roff(text.trimmed()) + QStringLiteral("\\fR"));
            line(QStringLiteral(".fi"));
        } else if (text.startsWith(QLatin1String("   "))) {
            line(roff(text.trimmed()));  // the description goes on
        } else if (const auto m = item.match(text); m.hasMatch()) {
            line(QStringLiteral(".TP"));
            line(roffTerm(m.captured(1)));
            // A term whose description starts on the next line gets it from the three-space
            // continuation lines.
            if (!m.captured(2).isEmpty()) line(roff(m.captured(2)));
        }
    }
    return page.toUtf8();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Exactly four arguments after the program path.
    if (args.size() != 5) {
        std::fprintf(stderr,
                     "usage: %s <output share folder> <resources folder> <changelog> <version>\n",
                     argv[0]);
        return 2;
    }
    const QString share = args.at(1);
    const QList<Release> releases = readChangelog(args.at(3));
    // The manual page's date comes from the newest release, so the run stops unless that release
    // matches the given version and has a date.
    if (releases.isEmpty() || releases.first().version != args.at(4) ||
        !releases.first().date.isValid()) {
        std::fprintf(stderr, "%s: the changelog's newest release is not %s, with a date\n", argv[0],
                     qPrintable(args.at(4)));
        return 1;
    }

    // Installed, the program is found on PATH.
    const DesktopFileType type = ProgramDesktopFileType(QStringLiteral("quillmere"), args.at(2));
    FreedesktopRegistration registration(share);
    // Caches are the package manager's business at install time.
    registration.setToolRunner([](const QString&, const QStringList&) {});
    // Registration failing stops the run before the metainfo and manual page are written.
    if (!registration.Register(type)) return 1;

    const QDir dir(share);
    // && short-circuits: the manual page is not written if the metainfo could not be saved.
    const bool ok = save(dir.filePath(QStringLiteral("metainfo/") + type.applicationId +
                                      QStringLiteral(".metainfo.xml")),
                         metainfo(type, releases)) &&
                    save(dir.filePath(QStringLiteral("man/man1/quillmere.1")),
                         manualPage(CommandLine::HelpText(), type.applicationComment, args.at(4),
                                    releases.first().date));
    return ok ? 0 : 1;
}
