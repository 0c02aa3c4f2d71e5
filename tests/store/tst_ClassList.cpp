// Class list files: what is read as names, and every kind of file that is refused with the line
// it fails on.
#include "store/ClassList.h"
#include "support/TempFolder.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Builds count newline-terminated lines numbered from 1, so lines(2) gives "Child 1\nChild 2\n"
// and every line, the last included, is complete.
QByteArray lines(qsizetype count, const QByteArray& prefix = "Child ") {
    QByteArray text;
    for (qsizetype i = 1; i <= count; ++i) text += prefix + QByteArray::number(i) + '\n';
    return text;
}

}  // namespace

class tst_ClassList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void loadsFilesAndKeepsTheListOnFailure();
};

void tst_ClassList::reads_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain lines") << QByteArray("Mia\nJonas\nLea")
                                 << QStringList{u"Mia"_s, u"Jonas"_s, u"Lea"_s};
    // The expected list shows that spaces around a name are trimmed, a tab inside a name becomes
    // one space, and an indented line starting with # is still a comment.
    QTest::newRow("mark, CR LF, comments, blanks, spaces")
        << QByteArray(
               "\xEF\xBB\xBF# Class 3b\r\n\r\n  Zo\xC3\xA9  \r\n   # absent\r\nMia\tSchmidt\r\n")
        << QStringList{QStringLiteral("Zo\u00E9"), u"Mia Schmidt"_s};
    QTest::newRow("old Mac line ends") << QByteArray("A\rB\r") << QStringList{u"A"_s, u"B"_s};
    QTest::newRow("right to left and Chinese")
        << QByteArray("\xD7\xA0\xD7\x95\xD7\xA2\xD7\x94\n\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D\n")
        << QStringList{QStringLiteral("\u05E0\u05D5\u05E2\u05D4"),
                       QStringLiteral("\u674E\u5C0F\u9F8D")};
    // The limits themselves are names: 100 letters, even outside the 16-bit range, and 500 lines.
    QStringList full;
    // Built in the same form as lines(500), so the row checks the largest accepted count exactly
    // at the limit.
    for (int i = 1; i <= 500; ++i) full << QStringLiteral("Child %1").arg(i);
    QTest::newRow("500 names") << lines(500) << full;
    // Each character is one code point that takes two UTF-16 code units, so the QString holds 200
    // units; the row passes only if the limit counts code points.
    QTest::newRow("100 letters of two code units")
        << QString(QStringLiteral("\U0001F600")).repeated(100).toUtf8()
        << QStringList{QString(QStringLiteral("\U0001F600")).repeated(100)};
}

void tst_ClassList::reads() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    const ClassList::Parsed parsed = ClassList::Parse(bytes);
    QCOMPARE(parsed.error, QString());
    QCOMPARE(parsed.names, names);
}

void tst_ClassList::refuses_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");  // the start of the message
    QTest::newRow("empty") << QByteArray() << u"The file holds no names"_s;
    QTest::newRow("only comments and blanks")
        << QByteArray("# Class 3b\r\n\r\n   \n#\n") << u"The file holds no names"_s;
    QTest::newRow("501 names, after a comment")
        << QByteArray("# list\n") + lines(501) << u"Line 502: the list holds more than 500 names"_s;
    QTest::newRow("101 characters")
        << QByteArray("Mia\n") + QByteArray(101, 'x') + "\n"
        << u"Line 2: the name has 101 characters; a name may have at most 100"_s;
    QTest::newRow("invalid UTF-8")
        << QByteArray("Mia\nJonas\nZo\xE9\n") << u"Line 3 is not UTF-8 text"_s;
    QTest::newRow("cut sequence at the end") << QByteArray("Mia\n\xC3") << u"Line 2 is not UTF-8"_s;
    // The explicit length keeps the embedded NUL bytes, which the constructor taking only a char
    // pointer would cut off at the first NUL; the same holds for the length 8 below.
    QTest::newRow("binary with NUL")
        << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << u"Line 3 holds binary data"_s;
    QTest::newRow("control characters")
        << QByteArray("Mia\n\x01\x02\x03\n") << u"Line 2 holds control characters"_s;
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFEM\0i\0a\0", 8) << u"The file is in UTF-16"_s;
}

void tst_ClassList::refuses() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const ClassList::Parsed parsed = ClassList::Parse(bytes);
    // Only the start of the message is compared, and the actual message is printed on failure; a
    // refused file must also yield no names, not those read before the faulty line.
    QVERIFY2(parsed.error.startsWith(error), qPrintable(parsed.error));
    QVERIFY(parsed.names.isEmpty());
}

// Load fills the caller's list only on success and reports through a StoreOutcome whose reason
// holds the parser's error.
void tst_ClassList::loadsFilesAndKeepsTheListOnFailure() {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("3b.txt"));
    const QString bad = dir.filePath(QStringLiteral("3c.txt"));
    QVERIFY(writeAll(good, "Mia\nJonas\n"));
    // No final newline, so the overlong name is an unterminated last line that must still be
    // checked.
    QVERIFY(writeAll(bad, "Mia\n" + QByteArray(101, 'x')));
    QStringList names;
    QVERIFY(ClassList::Load(good, &names).ok);
    QCOMPARE(names, (QStringList{u"Mia"_s, u"Jonas"_s}));

    // The message names the file and the line; the list in use stays.
    for (const QString& path : {bad, dir.path(), dir.filePath(QStringLiteral("missing.txt"))}) {
        // Three kinds of failure are checked: a bad name, a folder given as the file, and a
        // missing file. Each must yield exactly one message whose detail starts with the quoted
        // file name.
        const StoreOutcome outcome = ClassList::Load(path, &names);
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.messages.size(), 1);
        QCOMPARE(outcome.messages[0].text, QStringLiteral("The class list could not be read."));
        QVERIFY2(outcome.messages[0].informativeText.startsWith(
                     QLatin1Char('"') + QFileInfo(path).fileName() + QStringLiteral("\": ")),
                 qPrintable(outcome.messages[0].informativeText));
        QVERIFY(!outcome.reason.isEmpty());
        QCOMPARE(names, (QStringList{u"Mia"_s, u"Jonas"_s}));
    }
    // The reason carries the parser's line-prefixed text, not the dialog wording.
    QVERIFY(ClassList::Load(bad, &names).reason.startsWith(QStringLiteral("Line 2:")));
}

QTEST_GUILESS_MAIN(tst_ClassList)
#include "tst_ClassList.moc"
