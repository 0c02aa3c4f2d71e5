// Problem kinds on real PDFs read back with pdftotext: every problem of every form, blank and
// number of places parsed from the page, its blank where it belongs, its answer right and
// inside the ranges; the layout at every column count; the sheet code making the set again.
#include "support/PdfWords.h"
#include "support/TestSettings.h"

#include "core/Settings.h"
#include "problem/FactList.h"
#include "sheet/PageLayout.h"
#include "sheet/PdfExport.h"
#include "sheet/SheetCode.h"
#include "sheet/widgets/PrinterSetup.h"

#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {

__extension__ using i128 = __int128;

// A number as the sheet writes it in the C locale ("-12.50"); a negative bottom operand of a
// row is bracketed.
std::optional<qint64> scaledNumber(QString text, int places) {
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')')))
        text = text.mid(1, text.size() - 2);
    static const QRegularExpression form(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    if (!form.match(text).hasMatch()) return std::nullopt;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if ((point < 0) != (places == 0) || (point >= 0 && text.size() - point - 1 != places))
        return std::nullopt;
    return text.remove(QLatin1Char('.')).toLongLong();
}

const QStringList& operatorWords() {
    static const QStringList ops{QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("\u00D7"),
                                 QStringLiteral("\u00F7")};
    return ops;
}

// One problem of an answer page: its three numbers (top, bottom, result) and their words.
struct Parsed {
    QString op;
    PdfWord words[3];
    qint64 value[3] = {0, 0, 0};
    QRectF box() const {
        QRectF r;
        for (const PdfWord& w : words) r = r.united(QRectF(w.x0, w.y0, w.x1 - w.x0, w.y1 - w.y0));
        return r;
    }
};

bool sameLine(const PdfWord& a, const PdfWord& b) {
    return std::abs((a.y0 + a.y1) / 2 - (b.y0 + b.y1) / 2) < (a.y1 - a.y0) / 3;
}

// Complete problems of an answer page in either form. Nothing is returned for a page with a
// word that belongs to no problem (apart from the header and footer words listed).
QList<Parsed> answerProblems(const PdfPage& page, bool row, int places, bool* clean) {
    QList<Parsed> out;
    QList<bool> used(page.size(), false);
    auto index = [&](const PdfWord* w) { return qsizetype(w - page.constData()); };
    for (const PdfWord& o : page) {
        if (!operatorWords().contains(o.text)) continue;
        const double line = o.y1 - o.y0;
        Parsed p;
        p.op = o.text;
        // The nearest words to the right on its line: bottom operand, then "=" and the result in
        // a row.
        QList<const PdfWord*> right;
        for (const PdfWord& w : page)
            if (sameLine(w, o) && w.x0 > o.x1 - 0.5) right << &w;
        std::sort(right.begin(), right.end(),
                  [](const PdfWord* a, const PdfWord* b) { return a->x0 < b->x0; });
        if (right.isEmpty()) continue;
        const PdfWord* top = nullptr;
        const PdfWord* result = nullptr;
        if (row) {
            if (right.size() < 3 || right.at(1)->text != QLatin1String("=")) continue;
            result = right.at(2);
            for (const PdfWord& w : page)
                if (sameLine(w, o) && w.x1 < o.x0 + 0.5 && (!top || w.x1 > top->x1)) top = &w;
            used[index(right.at(1))] = true;
        } else {
            for (const PdfWord& w : page) {
                if (std::abs(w.x1 - right.first()->x1) > 1) continue;
                if (w.y1 <= o.y0 + 1 && o.y0 - w.y1 < line && (!top || w.y0 > top->y0)) top = &w;
                if (w.y0 >= o.y1 - 1 && w.y0 - o.y1 < 2.5 * line && (!result || w.y0 < result->y0))
                    result = &w;
            }
        }
        if (!top || !result) continue;
        const PdfWord* parts[3] = {top, right.first(), result};
        bool ok = true;
        for (int i = 0; i < 3; ++i) {
            p.words[i] = *parts[i];
            const auto v = scaledNumber(parts[i]->text, places);
            ok = ok && v.has_value() && (i == 1 || !parts[i]->text.startsWith(QLatin1Char('(')));
            if (v) p.value[i] = *v;
            used[index(parts[i])] = true;
        }
        used[index(&o)] = true;
        if (ok) out << p;
    }
    *clean = true;
    for (qsizetype i = 0; i < page.size(); ++i) {
        static const QStringList header{QStringLiteral("Name:"), QStringLiteral("Page"),
                                        QStringLiteral("Answers"), QStringLiteral("1")};
        if (!used[i] && !header.contains(page[i].text)) *clean = false;
    }
    return out;
}

bool arithmeticHolds(const Parsed& p, qint64 one) {
    const i128 a = p.value[0], b = p.value[1], r = p.value[2];
    if (p.op == QLatin1String("+")) return a + b == r;
    if (p.op == QLatin1String("-")) return a - b == r;
    if (p.op == QStringLiteral("\u00D7")) return a * b == r * one;
    return b != 0 && r * b == a * one;
}

bool hasWordAt(const PdfPage& page, const PdfWord& w) {
    for (const PdfWord& o : page)
        if (o.text == w.text && std::abs(o.x0 - w.x0) < 0.5 && std::abs(o.y0 - w.y0) < 0.5)
            return true;
    return false;
}

struct Written {
    QList<PdfPage> pages;
    QString error;
    qint64 columns = 0;  // of the last page
};

Written writePdf(const Settings& s, const QString& path) {
    PageLayout layout(s);
    const PdfExport::Outcome outcome = PdfExport::Write(
        path, s, layout, PdfExport::MakeJob(GetPrinterSetup(s.PageSetup).setup.layout, path));
    if (!outcome.ok) return {{}, outcome.error};
    const auto pages = pdfWords(path);
    if (!pages) return {{}, QStringLiteral("pdftotext failed")};
    return {*pages, {}, layout.lastFigures().nCols};
}

}  // namespace

class tst_ProblemKindsPdf : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (pdftotextProgram().isEmpty()) QSKIP("needs poppler-utils");
    }

    // Forms x blanks x operators x places: every problem found on the sheet and its answer
    // page, the blank in its place on the sheet, filled in on the answer page with the right
    // number, every complete problem inside its ranges.
    void everyKind_data() {
        QTest::addColumn<qint64>("form");
        QTest::addColumn<qint64>("unknown");
        QTest::addColumn<qint64>("choice");  // the operator pop-up
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("factors");
        for (qint64 form : {FormColumn, FormRow})
            for (qint64 unknown : {UnknownResult, UnknownTop, UnknownBottom, UnknownMixed})
                for (qint64 choice : {0, 1, 3, 4})
                    for (int places = 0; places <= 3; ++places) {
                        // A fact list on every other row of x and :.
                        const bool listed = choice >= 3 && (places + unknown) % 2 == 0;
                        QTest::addRow("%s, unknown %lld, choice %lld, %d places%s",
                                      form == FormRow ? "row" : "column", unknown, choice, places,
                                      listed ? ", list 2-5, 10" : "")
                            << form << unknown << choice << places
                            << (listed ? QStringLiteral("2-5, 10") : QString());
                    }
    }
    void everyKind() {
        QFETCH(qint64, form);
        QFETCH(qint64, unknown);
        QFETCH(qint64, choice);
        QFETCH(int, places);
        QFETCH(QString, factors);
        Settings s = TestSettings();
        s.Pref_Font = QStringLiteral("DejaVu Sans");
        s.Pref_Operator = choice;
        const bool sums = choice < 3;
        // Below zero for sums and differences, so that rows bracket negative bottom operands.
        s.Pref_Operand1_Min = sums ? -20 : 0;
        s.Pref_Operand1_Max = sums ? 99 : 60;
        s.Pref_Operand2_Min = sums ? -20 : 1;
        s.Pref_Operand2_Max = sums ? 99 : 12;
        s.Pref_Result_Min = sums ? -150 : 0;
        s.Pref_Result_Max = sums ? 200 : 100;
        s.changeDecimals(places);
        // Fractions of the lowest place on the edges of the ranges.
        s.Pref_Operand1_Max += s.decimalScale() - 1;
        s.Pref_Form = form;
        s.Pref_Unknown = unknown;
        s.Pref_Factors = factors;
        s.Pref_Columns = 5;
        s.Pref_Solutions = true;
        const qint64 one = s.decimalScale();
        const QList<qint64> list = FactList::Numbers(factors);

        QTemporaryDir dir;
        const Written pdf = writePdf(s, dir.filePath(QStringLiteral("kinds.pdf")));
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(pdf.pages.size(), 2);
        bool clean = false;
        const QList<Parsed> problems =
            answerProblems(pdf.pages.at(1), form == FormRow, places, &clean);
        QVERIFY2(clean, "a word on the answer page belongs to no problem");
        QVERIFY(problems.size() >= 9);
        QSet<qint64> blanks;
        bool fraction = false;
        for (const Parsed& p : problems) {
            const QString what = QStringLiteral("%1 %2 %3 = %4")
                                     .arg(p.words[0].text, p.op, p.words[1].text, p.words[2].text);
            QVERIFY2(arithmeticHolds(p, one), qPrintable(what));
            QVERIFY2(p.value[0] >= s.Pref_Operand1_Min && p.value[0] <= s.Pref_Operand1_Max,
                     qPrintable(what));
            if (!list.isEmpty())
                QVERIFY2(p.value[1] % one == 0 && list.contains(p.value[1] / one),
                         qPrintable(what));
            else
                QVERIFY2(p.value[1] >= s.Pref_Operand2_Min && p.value[1] <= s.Pref_Operand2_Max,
                         qPrintable(what));
            QVERIFY2(p.value[2] >= s.Pref_Result_Min && p.value[2] <= s.Pref_Result_Max,
                     qPrintable(what));
            fraction = fraction || p.value[0] % one || p.value[1] % one || p.value[2] % one;
            // On the sheet every number stands where the answer page has it, but the blank.
            int missing = -1, count = 0;
            for (int i = 0; i < 3; ++i)
                if (!hasWordAt(pdf.pages.at(0), p.words[i])) {
                    missing = i;
                    ++count;
                }
            QVERIFY2(count == 1, qPrintable(what));
            const qint64 place = missing == 0   ? UnknownTop
                                 : missing == 1 ? UnknownBottom
                                                : UnknownResult;
            if (unknown != UnknownMixed && place != unknown) {
                // Only where an operand would have no single answer does the result stand in.
                QCOMPARE(place, qint64(UnknownResult));
                QVERIFY2(p.value[0] == 0 || p.value[1] == 0, qPrintable(what));
            }
            blanks << place;
        }
        if (unknown == UnknownMixed) QCOMPARE(blanks.size(), 3);
        if (places > 0) QVERIFY(fraction);
        // The sheet has nothing the answer page does not, but for the answers.
        QVERIFY(pdf.pages.at(0).size() <= pdf.pages.at(1).size() + 1);
    }

    // At every column count, in both forms, the problems keep clear of each other, of the name
    // line or title and of the page number, and stay on the page.
    void layoutAtEveryColumnCount_data() {
        QTest::addColumn<qint64>("form");
        QTest::addColumn<qint64>("columns");
        for (qint64 form : {FormColumn, FormRow})
            for (qint64 columns = 1; columns <= 9; ++columns)
                QTest::addRow("%s, %lld columns", form == FormRow ? "row" : "column", columns)
                    << form << columns;
    }
    void layoutAtEveryColumnCount() {
        QFETCH(qint64, form);
        QFETCH(qint64, columns);
        Settings s = TestSettings();
        s.Pref_Font = QStringLiteral("DejaVu Sans");
        s.Pref_Form = form;
        s.Pref_Columns = columns;
        s.Pref_Operator = 2;
        s.Pref_Operand1_Min = -999;  // negative bottom operands are bracketed in rows
        s.Pref_Operand2_Min = -999;
        s.Pref_Result_Min = -1998;
        s.Pref_Result_Max = 1998;
        s.Pref_Unknown = UnknownMixed;
        s.Pref_Solutions = true;
        s.Pref_AnswersTitle = QStringLiteral("Answers");
        QTemporaryDir dir;
        const Written pdf = writePdf(s, dir.filePath(QStringLiteral("layout.pdf")));
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        const PdfPage& page = pdf.pages.at(1);
        bool clean = false;
        const QList<Parsed> problems = answerProblems(page, form == FormRow, 0, &clean);
        QVERIFY(clean);
        QVERIFY(problems.size() >= columns);
        QRectF header, footer;
        for (const PdfWord& w : page) {
            const QRectF r(w.x0, w.y0, w.x1 - w.x0, w.y1 - w.y0);
            if (w.text == QLatin1String("Answers")) header = r;
            if (w.text == QLatin1String("Page")) footer = r;
        }
        QVERIFY(!header.isEmpty() && !footer.isEmpty());
        // The name line of the sheet stands in the title's band.
        for (const PdfWord& w : pdf.pages.at(0))
            if (w.text == QLatin1String("Name:")) QVERIFY(w.y1 <= header.bottom() + 1);
        // As many columns as asked for: the text is just small enough for them.
        QCOMPARE(pdf.columns, columns);
        for (qsizetype i = 0; i < problems.size(); ++i) {
            const QRectF a = problems[i].box();
            QVERIFY(a.top() > header.bottom());
            QVERIFY(a.bottom() < footer.top());
            QVERIFY(a.left() >= 0 && a.right() <= 595);
            for (qsizetype j = i + 1; j < problems.size(); ++j)
                QVERIFY2(!a.intersects(problems[j].box()), qPrintable(QString::number(i)));
        }
    }

    // The same code and settings make the same set, blanks and all.
    void codeMakesTheSetAgain() {
        QTemporaryDir dir;
        QString texts[2];
        for (int i = 0; i < 2; ++i) {
            Settings s = TestSettings();  // the code decides the problems
            s.Pref_Form = FormRow;
            s.Pref_Unknown = UnknownMixed;
            s.Pref_Factors = QStringLiteral("2-9");
            s.Pref_Operator = 6;
            s.changeDecimals(1);
            s.Pref_Sheets = 2;
            QVERIFY(SheetCode::setTyped(s, QStringLiteral("7KMR4T")));
            const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(i));
            QVERIFY(writePdf(s, path).error.isEmpty());
            texts[i] = pdfText(path);
        }
        QVERIFY(texts[0].contains(QLatin1String("=")));
        QCOMPARE(texts[1], texts[0]);
    }
};

QTEST_MAIN(tst_ProblemKindsPdf)
#include "tst_ProblemKindsPdf.moc"
