// The answer key and the sheet code, read back from real PDFs with pdftotext.
#include "support/PdfWords.h"
#include "support/TestSettings.h"
#include "core/Settings.h"
#include "platform/DrawingSurface.h"
#include "platform/RandomSource.h"
#include "problem/MathProblem.h"
#include "sheet/PageLayout.h"
#include "sheet/SheetCode.h"
#include "sheet/SheetRun.h"
#include "sheet/widgets/Printing.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <optional>

namespace {

using Page = PdfPage;

// Each page of the PDF comes back as a list of words, as pdfWords reads them. When that gives
// nothing, the result is an empty list, so an unreadable PDF shows up in answerKeyPdf as a page
// count of 0 against the run's page count.
QList<Page> words(const QString& pdf) {
    return pdfWords(pdf).value_or(QList<Page>{});
}

// The number after "Page" on its line; 0 when there is none.
qint64 pageNumber(const Page& page) {
    // A number counts only when the word after "Page" sits on the same line, with its y0 within
    // one unit of the label's; the bound i + 1 < size keeps the pair inside the page. For "Page"
    // at y0 800.2 and "2" at 800.6 the result is 2, and a number pdfNumber cannot read also gives
    // 0.
    for (qsizetype i = 0; i + 1 < page.size(); ++i)
        if (page[i].text == QLatin1String("Page") && std::abs(page[i + 1].y0 - page[i].y0) < 1)
            return pdfNumber(page[i + 1].text).value_or(0);
    return 0;
}

// Whole words only: a word must equal text exactly, so "Answers:" or "Name" would not match.
bool has(const Page& page, const QString& text) {
    return std::any_of(page.begin(), page.end(), [&](const PdfWord& w) { return w.text == text; });
}

using Problem = PdfProblem;

// Every option of the answer key on, all four operators, ranges every problem can meet.
Settings keySettings(bool atEnd) {
    Settings s = TestSettings();
    s.Pref_Sheets = 3;
    s.Pref_Solutions = true;
    s.Pref_Operator = 6;
    s.Pref_Operand1_Max = 99;
    s.Pref_Operand2_Max = 99;
    // 99 * 99 = 9801 is below this bound, so even the largest product of two operands up to 99
    // fits and the upper end of the result range turns no such problem away.
    s.Pref_Result_Max = 9999;
    s.Pref_AnswersTitle = QStringLiteral("Answers");
    s.Pref_ProblemNumbers = true;
    s.Pref_AnswersAtEnd = atEnd;
    s.Pref_ShowSheetCode = true;
    return s;
}

// The run printed into a PDF; the run's code comes back in `code`.
QString printPdf(const QTemporaryDir& dir, const Settings& s, const QString& name,
                 QString* code = nullptr) {
    // The PDF goes to name inside dir, which removes it with the test. At a resolution of 72, the
    // page's units are points. An empty path means PrintSheets reported failure, which callers
    // check before reading the file.
    const QString path = dir.filePath(name);
    PageLayout layout(s);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(72);
    return Printing::PrintSheets(s, layout, printer, code) ? path : QString();
}

// Sheet 2 gives "2" and its answer page "2a". This spelling is used both for the expected strings
// of pageOrder_data and as the failure text in answerKeyPdf.
QString describe(const RunPage& p) {
    return QString::number(p.sheet) + (p.answers ? QStringLiteral("a") : QString());
}

}  // namespace

class TestAnswerKey : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageOrder_data() {
        QTest::addColumn<qint64>("sheets");
        QTest::addColumn<bool>("solutions");
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<QString>("expected");
        QTest::newRow("after each sheet") << 3LL << true << false << "1 1a 2 2a 3 3a";
        QTest::newRow("all at the end") << 3LL << true << true << "1 2 3 1a 2a 3a";
        QTest::newRow("no solutions, at end") << 2LL << false << true << "1 2";
        // A count of 0 still makes one sheet with its answer page, and a negative count makes one
        // sheet, as the expected strings show.
        QTest::newRow("0 sheets at end") << 0LL << true << true << "1 1a";
        QTest::newRow("negative sheets") << -5LL << false << false << "1";
    }
    void pageOrder() {
        QFETCH(qint64, sheets);
        QFETCH(bool, solutions);
        QFETCH(bool, atEnd);
        QFETCH(QString, expected);
        const PageOrder order(sheets, solutions, atEnd);
        QStringList got;
        // Pages are read one by one through at(), the same way the huge count below is read.
        for (qint64 i = 0; i < order.size(); ++i) got << describe(order.at(i));
        QCOMPARE(got.join(QLatin1Char(' ')), expected);
    }

    // A sheet count only an edited file holds is worked out page by page, never listed.
    void hugeSheetCount() {
        // With the largest qint64 the checks go only through size(), at() and sheets(). With
        // answers at the end, the last page must be the answer page of the last sheet, and index
        // sheets() - 1, the last plain sheet, must not be an answer page.
        const qint64 big = std::numeric_limits<qint64>::max();
        const PageOrder order(big, true, true);
        QVERIFY(order.size() > 0);
        QCOMPARE(order.at(order.size() - 1).sheet, order.sheets());
        QVERIFY(order.at(order.size() - 1).answers);
        QVERIFY(!order.at(order.sheets() - 1).answers);
    }

    void codeText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        // Rows with an empty code are inputs that normalized refuses: the letter O, the digit 1,
        // and lengths other than six once spaces and dashes are dropped. Small letters are raised.
        QTest::newRow("as drawn") << "K7MX3P"
                                  << "K7MX3P";
        QTest::newRow("small letters, spaces, dash") << " k7m-x3p "
                                                     << "K7MX3P";
        QTest::newRow("look-alike O") << "K7MX3O"
                                      << "";
        QTest::newRow("look-alike 1") << "K7MX31"
                                      << "";
        QTest::newRow("too short") << "K7MX3"
                                   << "";
        QTest::newRow("too long") << "K7MX3PP"
                                  << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void codeText() {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QCOMPARE(SheetCode::normalized(typed), code);
        Settings s = Settings::Defaults();
        s.TypedSheetCode = QStringLiteral("AAAAAA");
        QString message;
        // setTyped accepts a code that normalized keeps, or an empty input, and stores the
        // normalized form, so an empty input leaves TypedSheetCode empty. A refused input keeps
        // the old "AAAAAA" and fills message, which stays empty on success.
        const bool accepted = SheetCode::setTyped(s, typed, &message);
        QCOMPARE(accepted, !code.isEmpty() || typed.isEmpty());
        QCOMPARE(s.TypedSheetCode, accepted ? code : QStringLiteral("AAAAAA"));
        QCOMPARE(message.isEmpty(), accepted);
    }

    void drawnCodes() {
        // Seed 5 makes the 200 draws repeatable, and requiring more than 195 distinct codes leaves
        // room for a few repeats. seed must give the same value for the same code and sheet, and a
        // different one when either changes: sheet 1 against sheet 2, or a last letter P against
        // R.
        RandomSource r(5);
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            const QString code = SheetCode::draw(&r);
            QCOMPARE(SheetCode::normalized(code), code);
            seen.insert(code);
        }
        QVERIFY(seen.size() > 195);
        const quint64 a = SheetCode::seed(QStringLiteral("K7MX3P"), 1);
        QCOMPARE(SheetCode::seed(QStringLiteral("K7MX3P"), 1), a);
        QVERIFY(SheetCode::seed(QStringLiteral("K7MX3P"), 2) != a);
        QVERIFY(SheetCode::seed(QStringLiteral("K7MX3R"), 1) != a);
    }

    // Under a code, a sheet's problems are those the plain generator draws from the code's
    // seed: the same generator with another seed, so the same distribution.
    void codeOnlyReseeds() {
        // Sheet 2 is drawn twice: through a SheetRun under the typed code, and through a plain
        // PageLayout whose RandomSource starts at SheetCode::seed(code, 2). The two grids must
        // match cell by cell in operands and operator. The pictures a and b only give each drawing
        // a surface and are never compared.
        Settings s = keySettings(false);
        s.TypedSheetCode = QStringLiteral("HAT47K");
        SheetRun sheets(s);
        QCOMPARE(sheets.code(), QStringLiteral("HAT47K"));
        QImage a(500, 700, QImage::Format_RGB32), b = a;
        {
            DrawingSurface g(a);
            sheets.draw(&g, {2, false});
        }
        PageLayout layout(
            s, std::make_shared<RandomSource>(SheetCode::seed(QStringLiteral("HAT47K"), 2)));
        {
            DrawingSurface g(b);
            // fresh is true, so this layout draws new problems from its seeded source.
            layout.DrawPage(&g, 2, false, true);
        }
        const ProblemGrid& x = sheets.layout().Problems();
        const ProblemGrid& y = layout.Problems();
        QVERIFY(x.rows() > 0);
        QCOMPARE(x.rows(), y.rows());
        QCOMPARE(x.cols(), y.cols());
        for (qsizetype r = 0; r < x.rows(); ++r)
            for (qsizetype c = 0; c < x.cols(); ++c) {
                QCOMPARE(x.at(r, c)->Operand1, y.at(r, c)->Operand1);
                QCOMPARE(x.at(r, c)->Operand2, y.at(r, c)->Operand2);
                QCOMPARE(x.at(r, c)->Operator, y.at(r, c)->Operator);
            }
    }

    void answerKeyPdf_data() {
        QTest::addColumn<bool>("atEnd");
        QTest::newRow("after each sheet") << false;
        QTest::newRow("all at the end") << true;
    }
    void answerKeyPdf() {
        QFETCH(bool, atEnd);
        // Without pdftotext the PDF cannot be read back, so the test is skipped rather than
        // failed.
        if (pdftotextProgram().isEmpty()) QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        const Settings s = keySettings(atEnd);
        QString code;
        const QString pdf = printPdf(dir, s, QStringLiteral("key.pdf"), &code);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(SheetCode::normalized(code), code);
        const QList<Page> pages = words(pdf);
        const PageOrder order(s);
        // Page i of the PDF is matched with order.at(i), so a missing or extra page is caught here
        // before any page is indexed.
        QCOMPARE(pages.size(), order.size());
        QMap<qint64, QList<Problem>> sheets;
        for (qint64 i = 0; i < order.size(); ++i) {
            const RunPage expected = order.at(i);
            const Page& page = pages[i];
            const QString where = describe(expected);
            // Page number, title on answer pages only, the name line on sheets only, the code.
            QCOMPARE(pageNumber(page), expected.sheet);
            QCOMPARE(has(page, QStringLiteral("Answers")), expected.answers);
            QCOMPARE(has(page, QStringLiteral("Name:")), !expected.answers);
            QVERIFY2(has(page, code), qPrintable(where));
            const QList<Problem> problems = problemsOf(page);
            // Every page must yield at least 8 problems. Once sorted, their numbers must run 1, 2,
            // 3 and so on with no gap or repeat. Only answer pages carry results, and each result
            // must be right.
            QVERIFY2(problems.size() >= 8, qPrintable(where));
            QList<qint64> numbers;
            for (const Problem& p : problems) {
                numbers << p.number;
                QCOMPARE(p.result.has_value(), expected.answers);
                if (expected.answers) QVERIFY2(resultIsRight(p), qPrintable(where));
            }
            std::sort(numbers.begin(), numbers.end());
            for (qsizetype n = 0; n < numbers.size(); ++n) QCOMPARE(numbers[n], qint64(n + 1));
            // A sheet's problems are kept until its answer page comes. In either order the sheet
            // comes first, so the map holds it by then; a missing entry would give an empty list
            // and fail the size comparison.
            if (!expected.answers) {
                sheets[expected.sheet] = problems;
                continue;
            }
            // Answer n belongs to problem n of its sheet.
            const QList<Problem>& sheet = sheets.value(expected.sheet);
            QCOMPARE(sheet.size(), problems.size());
            for (const Problem& p : problems) {
                const auto q = std::find_if(sheet.begin(), sheet.end(),
                                            [&](const Problem& o) { return o.number == p.number; });
                QVERIFY(q != sheet.end());
                QCOMPARE(q->op1, p.op1);
                QCOMPARE(q->op, p.op);
                QCOMPARE(q->op2, p.op2);
            }
        }
        // Sheets of one run differ.
        QVERIFY(problemsOf(pages[0]).first().op1 != problemsOf(pages[atEnd ? 1 : 2]).first().op1 ||
                problemsOf(pages[0]).first().op2 != problemsOf(pages[atEnd ? 1 : 2]).first().op2);
    }

    void codeBringsTheSetBack() {
        if (pdftotextProgram().isEmpty()) QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        Settings s = keySettings(true);
        // Without a typed code every run draws a fresh one.
        QString first, second;
        // Neither run has TypedSheetCode set, so each draws a code of its own and, from it,
        // different text.
        const QString a = printPdf(dir, s, QStringLiteral("a.pdf"), &first);
        const QString b = printPdf(dir, s, QStringLiteral("b.pdf"), &second);
        QVERIFY(first != second);
        const QString textA = pdfText(a);
        QVERIFY(!textA.isEmpty());
        QVERIFY(textA != pdfText(b));

        // The first run's code typed in (as read aloud: small letters, a space) makes it again.
        QVERIFY(SheetCode::setTyped(s, first.toLower().insert(3, QLatin1Char(' '))));
        // setTyped has changed s, so this third run uses the first run's code and must reproduce
        // its text word for word.
        QString again;
        const QString c = printPdf(dir, s, QStringLiteral("c.pdf"), &again);
        QCOMPARE(again, first);
        QCOMPARE(pdfText(c), textA);
    }
};

QTEST_MAIN(TestAnswerKey)
#include "tst_AnswerKey.moc"
