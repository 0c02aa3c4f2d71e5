// Class lists on the command line: a copy of the set for every child, read back from the PDF
// the program writes, pictures named after the children, and lists that are refused before
// anything is written.
#include "BatchProgram.h"
#include "support/PdfWords.h"
#include "support/TempFolder.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Two sheets with solutions of two-digit sums, the name line off (a child's name shows anyway),
// in a face every test machine has and which has no Hebrew letters: the right-to-left name
// must come through Qt's fallback font.
const QByteArray kSettings =
    "Font=DejaVu Serif\nOperand1_Min=10\nOperand1_Max=99\nOperand2_Min=10\nOperand2_Max=99\n"
    "Operator=0\nAutoResult=True\nSheets=2\nSolutions=True\nColumns=4\nNameField=False\n";

const QString kLongName =
    u"Maximiliane Konstantina Friederike von Hohenzollern-Sigmaringen zu Weißenfels"_s;
const QStringList kClass{u"Mia"_s, u"Zoé Müller-Ørsted"_s, u"\u05E0\u05D5\u05E2\u05D4"_s, kLongName,
                         u"Jonas"_s};

// The text of each page in reading order; the marks that embed right-to-left text in the line
// are left out.
QStringList pageTexts(const QString& pdf) {
    QString text = pdfText(pdf);
    for (const char16_t mark : {u'\u202A', u'\u202B', u'\u202C', u'\u200E', u'\u200F'})
        text.remove(QChar(mark));
    return text.split(QLatin1Char('\f'));
}

}  // namespace

class tst_ClassLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void aCopyForEveryChild();
    void picturesCarryTheNames();
    void refusedListsWriteNothing_data();
    void refusedListsWriteNothing();
    void aRunStaysBounded();

private:
    QTemporaryDir mFixtures;
    QString mSettingsFile, mClassFile;
};

void tst_ClassLists::initTestCase() {
    QVERIFY(QFile::exists(kProgram));
    if (pdftotextProgram().isEmpty()) QSKIP("needs pdftotext (poppler-utils)");
    mSettingsFile = mFixtures.filePath(u"class3.qwk"_s);
    QVERIFY(writeAll(mSettingsFile, kSettings));
    // As a spreadsheet or Notepad saves it: a byte-order mark, CR LF, a heading.
    mClassFile = mFixtures.filePath(u"3b.txt"_s);
    QVERIFY(writeAll(mClassFile,
                     "\xEF\xBB\xBF# Class 3b\r\n" + kClass.join(u"\r\n"_s).toUtf8() + "\r\n"));
}

void tst_ClassLists::aCopyForEveryChild() {
    QTemporaryDir home, output;
    const auto write = [&](const QString& name) {
        const QString path = output.filePath(name);
        const Run run = runProgram(
            {u"--pdf"_s, path, u"--class"_s, mClassFile, u"--code"_s, u"34679A"_s, mSettingsFile},
            home.path());
        if (run.status != 0) qWarning() << run.err;
        return run.status == 0 ? path : QString();
    };
    const QString pdf = write(u"a.pdf"_s);
    QVERIFY(!pdf.isEmpty());
    const QList<PdfPage> pages = pdfWords(pdf).value_or(QList<PdfPage>{});
    QCOMPARE(pages.size(), kClass.size() * 4);
    const QStringList texts = pageTexts(pdf);

    QList<QList<PdfProblem>> sheets;
    for (qsizetype k = 0; k < kClass.size(); ++k) {
        const QString name = kClass[k];
        // A name too long for the line is cut with an ellipsis, never drawn past the page.
        const QString shown = name == kLongName ? u"Maximiliane Konstantina"_s : name;
        for (int sheet = 0; sheet < 2; ++sheet) {
            const qsizetype at = 4 * k + 2 * sheet;
            const PdfPage& problems = pages[at];
            const PdfPage& answers = pages[at + 1];
            const QString text = texts[at];
            QVERIFY2(text.contains(u"Name: "_s + shown), qPrintable(text));
            QVERIFY2(texts[at + 1].contains(u"Answers \u2014 "_s + shown),
                     qPrintable(texts[at + 1]));
            if (name == kLongName) {
                QVERIFY2(text.contains(u"\u2026"_s), qPrintable(text));
                for (const PdfWord& w : problems) QVERIFY(w.x1 <= 595.3);
            }
            // The answer page is the sheet with every result, and every result is right.
            const QList<PdfProblem> asked = problemsOf(problems), solved = problemsOf(answers);
            QCOMPARE(solved.size(), asked.size());
            QVERIFY(asked.size() >= 12);
            for (qsizetype i = 0; i < solved.size(); ++i) {
                QCOMPARE(solved[i].op1, asked[i].op1);
                QCOMPARE(solved[i].op2, asked[i].op2);
                QVERIFY(resultIsRight(solved[i]));
            }
            QVERIFY2(!sheets.contains(asked), "two copies share a sheet");
            sheets << asked;
        }
    }
    // The same code and list make the same copies.
    const QString again = write(u"b.pdf"_s);
    QVERIFY(!again.isEmpty());
    QCOMPARE(pdfText(again), pdfText(pdf));
}

void tst_ClassLists::picturesCarryTheNames() {
    QTemporaryDir home, output;
    const QString list = output.filePath(u"list.txt"_s);
    QVERIFY(writeAll(list, "../Mia\n\xE6\x9D\x8E \xE5\xB0\x8F\xE9\xBE\x8D\n"));
    const QString folder = output.filePath(u"pictures"_s);
    const Run run =
        runProgram({u"--png"_s, folder, u"--class"_s, list, u"--name"_s, u"W12"_s, u"--size"_s,
                    u"100x140"_s, u"--sheets"_s, u"1"_s, u"--no-solutions"_s, mSettingsFile},
                   home.path());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains(u"W12-.._Mia001.png to W12-\u674E \u5C0F\u9F8D001.png"_s),
             qPrintable(run.out));
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             (QStringList{u"W12-.._Mia001.png"_s, u"W12-\u674E \u5C0F\u9F8D001.png"_s}));
    QCOMPARE(QDir(output.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{u"list.txt"_s, u"pictures"_s}));
}

void tst_ClassLists::refusedListsWriteNothing_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("why");
    QByteArray many;
    for (int i = 1; i <= 501; ++i) many += "Child " + QByteArray::number(i) + '\n';
    QTest::newRow("empty") << QByteArray() << u"holds no names"_s;
    QTest::newRow("only comments") << QByteArray("# 3b\n\n# none yet\n") << u"holds no names"_s;
    QTest::newRow("501 names") << many << u"Line 501: the list holds more than 500 names"_s;
    QTest::newRow("101 characters")
        << QByteArray("Mia\n" + QByteArray(101, 'x')) << u"Line 2: the name has 101"_s;
    QTest::newRow("invalid UTF-8") << QByteArray("Mia\nZo\xE9\n") << u"Line 2 is not UTF-8"_s;
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                            << u"Line 3 holds binary data"_s;
}

void tst_ClassLists::refusedListsWriteNothing() {
    QFETCH(QByteArray, list);
    QFETCH(QString, why);
    QTemporaryDir home, output;
    const QString file = output.filePath(u"list.txt"_s);
    QVERIFY(writeAll(file, list));
    for (const QString& kind : {u"--pdf"_s, u"--png"_s}) {
        const QString target = output.filePath(kind == u"--pdf"_s ? u"out.pdf"_s : u"out"_s);
        const Run run = runProgram({kind, target, u"--class"_s, file, mSettingsFile}, home.path());
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(u"cannot read the class list"_s) && run.err.contains(why),
                 qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QCOMPARE(QDir(output.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{u"list.txt"_s});
    }
}

// 500 names are allowed and 9999 sheets are, but not both at once: that would be millions of
// pages. The window's largest class run, 99 sheets for 500 names, fits.
void tst_ClassLists::aRunStaysBounded() {
    QTemporaryDir home, output;
    const QString list = output.filePath(u"list.txt"_s);
    QByteArray names;
    for (int i = 1; i <= 500; ++i) names += "Child " + QByteArray::number(i) + '\n';
    QVERIFY(writeAll(list, names));
    const QString pdf = output.filePath(u"out.pdf"_s);
    const Run run = runProgram(
        {u"--pdf"_s, pdf, u"--class"_s, list, u"--sheets"_s, u"101"_s, mSettingsFile}, home.path());
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(u"101 sheets for each of 500 names make 50500 sheets; a run makes "
                              u"at most 50000."_s),
             qPrintable(run.err));
    QVERIFY(!QFile::exists(pdf));
}

QTEST_GUILESS_MAIN(tst_ClassLists)
#include "tst_ClassLists.moc"
