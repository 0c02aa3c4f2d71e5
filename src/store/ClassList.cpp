/*
 * Turns a class-list file into names. Parse splits the bytes into lines and refuses UTF-16, NUL
 * bytes, invalid UTF-8 and control characters; it also skips blank and '#' lines and limits each
 * name's length and the number of names. Load reads the file and wraps a read or parse failure in
 * a warning message. A Parsed with an empty error carries the names.
 */
#include "store/ClassList.h"

#include "store/FileReplace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>

namespace ClassList {

namespace {

// An empty name list with a reason; a non-empty reason is what marks the failure.
Parsed refused(const QString& why) {
    return {{}, why};
}

// Tabs are whitespace a spreadsheet export leaves between names; other controls mean the
// file is no text.
bool isBinary(const QString& line) {
    for (const QChar c : line)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7f) return true;
    return false;
}

}  // namespace

Parsed Parse(const QByteArray& bytes) {
    QByteArrayView rest(bytes);
    // A leading UTF-8 byte-order mark is skipped.
    if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);
    // Notepad's "Unicode": said plainly, since the bytes alone would only look binary.
    if (rest.startsWith("\xFF\xFE") || rest.startsWith("\xFE\xFF"))
        return refused(QCoreApplication::translate(
            "ClassList", "The file is in UTF-16. Save it as UTF-8 text."));

    QList<QByteArrayView> lines;
    // Lines end at LF, CR or CR LF, each counted as a single break; for example, "a\r\nb\rc" gives
    // three lines. A final break adds no empty line, because the loop stops once nothing is left.
    while (!rest.isEmpty()) {
        qsizetype end = 0;
        while (end < rest.size() && rest[end] != '\n' && rest[end] != '\r') ++end;
        lines << rest.first(end);
        if (end < rest.size()) end += rest.sliced(end).startsWith("\r\n") ? 2 : 1;
        rest = rest.sliced(end);
    }
    // A NUL anywhere says binary more surely than the first byte that is not UTF-8.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains('\0'))
            return refused(QCoreApplication::translate(
                               "ClassList", "Line %1 holds binary data: this is not a text file.")
                               .arg(i + 1));

    QStringList names;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype lineNumber = i + 1;
        // A fresh stateless decoder for each line ties an error to the number of the line that has
        // it.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8.decode(lines[i]);
        if (utf8.hasError())
            return refused(QCoreApplication::translate(
                               "ClassList", "Line %1 is not UTF-8 text. Save the list as UTF-8.")
                               .arg(lineNumber));
        if (isBinary(text))
            return refused(
                QCoreApplication::translate(
                    "ClassList", "Line %1 holds control characters: this is not a text file.")
                    .arg(lineNumber));
        QString name = text.trimmed();
        if (name.isEmpty() || name.startsWith(QLatin1Char('#'))) continue;
        name.replace(QLatin1Char('\t'), QLatin1Char(' '));
        // Length is counted in code points, so a character outside the Basic Multilingual Plane
        // counts once rather than as two UTF-16 units.
        const qsizetype length = name.toUcs4().size();
        if (length > kLongestName)
            return refused(
                QCoreApplication::translate(
                    "ClassList", "Line %1: the name has %2 characters; a name may have at most %3.")
                    .arg(lineNumber)
                    .arg(length)
                    .arg(kLongestName));
        // Checked before the name is added, so the list can hold exactly kMostNames names and the
        // next one is refused.
        if (names.size() == kMostNames)
            return refused(QCoreApplication::translate(
                               "ClassList", "Line %1: the list holds more than %2 names.")
                               .arg(lineNumber)
                               .arg(kMostNames));
        names << name;
    }
    if (names.isEmpty())
        return refused(QCoreApplication::translate(
            "ClassList", "The file holds no names: every line is blank or a comment."));
    return {names, {}};
}

StoreOutcome Load(const QString& path, QStringList* names) {
    QByteArray bytes;
    QString reason;
    // A read failure keeps ReadWholeFile's reason, while a parse failure replaces it with Parse's
    // error; both end in the same warning. names is written only on success.
    if (StoreFiles::ReadWholeFile(path, &bytes, nullptr, &reason)) {
        Parsed parsed = Parse(bytes);
        if (parsed.error.isEmpty()) {
            *names = std::move(parsed.names);
            return {};
        }
        reason = parsed.error;
    }
    UserMessage m = WarningMessage(
        QCoreApplication::translate("ClassList", "The class list could not be read."));
    m.informativeText = QStringLiteral("\"%1\": %2").arg(QFileInfo(path).fileName(), reason);
    StoreOutcome outcome = StoreOutcome::failure(m);
    outcome.reason = reason;
    return outcome;
}

}  // namespace ClassList
