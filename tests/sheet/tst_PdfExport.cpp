// The PDF export on its own: the pages of the print run, the page setup's paper and margins,
// the document's title, creator and embedded font, and a file that is replaced whole or not
// at all.
#include "support/PdfCheck.h"
#include "support/PdfWords.h"
#include "support/TestSettings.h"
#include "support/TempFolder.h"

#include "sheet/PageLayout.h"
#include "sheet/PageSetup.h"
#include "sheet/PdfCompact.h"
#include "sheet/PdfExport.h"
#include "sheet/widgets/Printing.h"
#include "sheet/widgets/PrinterSetup.h"

#include <QBuffer>
#include <QPrinter>
#include <QtTest>

namespace {

QString pdfInfo(const QString& path, const QString& tool = QStringLiteral("pdfinfo")) {
    QProcess p;
    p.start(QStandardPaths::findExecutable(tool), {path});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class tst_PdfExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (pdftotextProgram().isEmpty()) QSKIP("needs poppler-utils");
    }

    void samePagesAsThePrintRun_data() {
        QTest::addColumn<QString>("pageSetup");
        QTest::addColumn<bool>("solutions");
        QTest::addColumn<QString>("pageSize");  // as pdfinfo reports it
        QTest::newRow("default page, solutions") << QString() << true << "595 x 842 pts (A4)";
        QTest::newRow("letter landscape, wide margins, no solutions")
            << "v1;page=Letter;orientation=landscape;margins=72,50,20,10" << false
            << "792 x 612 pts (letter)";
    }
    void samePagesAsThePrintRun() {
        QFETCH(QString, pageSetup);
        QFETCH(bool, solutions);
        QFETCH(QString, pageSize);
        QTemporaryDir dir;
        const auto settings = [&] {
            Settings s = TestSettings();
            // One code for both runs: the same set.
            s.TypedSheetCode = QStringLiteral("HAT47K");
            s.Pref_Sheets = 2;
            s.Pref_Solutions = solutions;
            s.Pref_PageNumbers = true;
            s.PageSetup = pageSetup;
            return s;
        };
        const QPageLayout page = GetPrinterSetup(pageSetup).setup.layout;

        const Settings s = settings();
        PageLayout layout(s);
        const QString exported = dir.filePath(QStringLiteral("Week 12.pdf"));
        qint64 calls = 0;
        const PdfExport::Outcome outcome = PdfExport::Write(
            exported, s, layout, PdfExport::MakeJob(page, exported), [&](qint64 done, qint64 all) {
                ++calls;
                return done <= all;
            });
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        QCOMPARE(outcome.pages, solutions ? 4 : 2);
        QCOMPARE(calls, outcome.pages);

        const Settings ps = settings();
        PageLayout printLayout(ps);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        Printing::applyPageSetup(printer, pageSetup);
        printer.setResolution(72);
        QVERIFY(Printing::PrintSheets(ps, printLayout, printer));
        QUILLMERE_VERIFY_PDF(exported);
        QUILLMERE_VERIFY_PDF(printer.outputFileName());

        const QString text = pdfText(exported);
        QVERIFY(text.contains(QLatin1String("Page 2")));
        QCOMPARE(text, pdfText(printer.outputFileName()));
        // Same places on the paper: the margins moved the words alike.
        const auto a = pdfWords(exported), b = pdfWords(printer.outputFileName());
        QVERIFY(a && b && !a->isEmpty());
        QCOMPARE(a->first().first().x0, b->first().first().x0);
        QCOMPARE(a->first().first().y0, b->first().first().y0);

        const QString info = pdfInfo(exported);
        QVERIFY2(info.contains(QLatin1String("Page size:       ") + pageSize), qPrintable(info));
        QVERIFY2(info.contains(QLatin1String("Title:           Week 12")), qPrintable(info));
        QVERIFY2(info.contains(QLatin1String("Creator:         Quillmere ")), qPrintable(info));
        // Text stays text, in a font the file carries.
        const QStringList fonts =
            pdfInfo(exported, QStringLiteral("pdffonts")).split(QLatin1Char('\n')).mid(2);
        QVERIFY(!fonts.constFirst().isEmpty());
        for (const QString& font : fonts)
            if (!font.isEmpty())
                QVERIFY2(
                    font.split(QLatin1Char(' '), Qt::SkipEmptyParts).at(4) == QLatin1String("yes"),
                    qPrintable(font));
    }

    // A cancelled export and one that cannot be written leave the old file as it was, and no
    // half-written file beside it.
    void failedOrCancelledExportKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("set.pdf"));
        QVERIFY(writeAll(path, "the old set"));
        Settings s = TestSettings();
        s.Pref_Sheets = 5;
        PageLayout layout(s);
        const PdfExport::Job job = PdfExport::MakeJob(GetPrinterSetup({}).setup.layout, path);

        const PdfExport::Outcome cancelled =
            PdfExport::Write(path, s, layout, job, [](qint64 done, qint64) { return done < 3; });
        QVERIFY(cancelled.cancelled && !cancelled.ok);
        QVERIFY(cancelled.error.isEmpty());
        QCOMPARE(readAll(path), QByteArray("the old set"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("set.pdf")});

        const QString blocked = path + QStringLiteral("/inside.pdf");
        const PdfExport::Outcome failed = PdfExport::Write(blocked, s, layout, job);
        QVERIFY(!failed.ok && !failed.cancelled);
        QVERIFY(!failed.error.isEmpty());
        QCOMPARE(readAll(path), QByteArray("the old set"));

        const PdfExport::Outcome written = PdfExport::Write(path, s, layout, job);
        QVERIFY(written.ok);
        QCOMPARE(written.pages, 10);
        QUILLMERE_VERIFY_PDF(path);
        QVERIFY(readAll(path).startsWith("%PDF-"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("set.pdf")});
    }

    // Compaction works on PDF objects: the pages keep their words and places, share one
    // resource dictionary, lose the empty annotation arrays and have their small objects packed
    // into object streams; the same file compacts to the same bytes. What is not a sound PDF is
    // refused with a reason, never passed on half repaired.
    void compaction() {
        Settings s = TestSettings();
        s.Pref_Sheets = 4;
        PageLayout layout(s);
        QBuffer raw;
        raw.open(QIODevice::WriteOnly);
        QVERIFY(PdfExport::WriteTo(raw, s, layout,
                                   PdfExport::MakeJob(GetPrinterSetup({}).setup.layout, {}))
                    .ok);
        QString error;
        const QByteArray pdf = PdfCompact::Compact(raw.data(), &error);
        QVERIFY2(!pdf.isEmpty(), qPrintable(error));
        QVERIFY(pdf.size() < raw.data().size() - 8 * 200);  // at least 200 bytes a page
        QCOMPARE(PdfCompact::Compact(raw.data()), pdf);

        QTemporaryDir dir;
        const QString before = dir.filePath(QStringLiteral("qt.pdf"));
        const QString after = dir.filePath(QStringLiteral("compact.pdf"));
        QVERIFY(writeAll(before, raw.data()) && writeAll(after, pdf));
        QUILLMERE_VERIFY_PDF(after);
        QCOMPARE(pdfText(after), pdfText(before));
        const auto wordsBefore = pdfWords(before), wordsAfter = pdfWords(after);
        QVERIFY(wordsBefore && wordsAfter && wordsBefore->size() == 8);
        QCOMPARE(wordsAfter->last().last().x0, wordsBefore->last().last().x0);
        QCOMPARE(wordsAfter->last().last().y1, wordsBefore->last().last().y1);

        const QJsonObject objects = pdfObjects(after);
        QSet<QString> resources;
        qsizetype pages = 0, objectStreams = 0, fonts = 0;
        // Qt embeds only the glyphs used: every font is named as a subset, one tag per font.
        static const QRegularExpression subset(QStringLiteral("^/[A-Z]{6}\\+DejaVu"));
        for (const QJsonValue& object : objects) {
            const QJsonObject value = object[u"value"].toObject();
            if (value.contains(u"/FontName") || value.contains(u"/BaseFont")) {
                const QString name =
                    value[value.contains(u"/FontName") ? u"/FontName" : u"/BaseFont"].toString();
                QVERIFY2(subset.match(name).hasMatch(), qPrintable(name));
                ++fonts;
            }
            if (value[u"/Type"].toString() == QLatin1String("/Page")) {
                ++pages;
                QVERIFY(!value.contains(u"/Annots"));
                resources << value[u"/Resources"].toString();  // a reference: "9 0 R"
            }
            objectStreams +=
                object[u"stream"][u"dict"][u"/Type"].toString() == QLatin1String("/ObjStm");
        }
        QCOMPARE(pages, 8);
        QCOMPARE(resources.size(), 1);
        QVERIFY2(resources.begin()->endsWith(u" 0 R"), qPrintable(*resources.begin()));
        QVERIFY(objectStreams > 0);
        QVERIFY(fonts >= 3);  // the font, its descendant and its descriptor

        for (const QByteArray& other :
             {QByteArray("%PDF-1.7\n%x\n1 0 obj\n<< >>\nendobj\n"), QByteArray("not a pdf"),
              QByteArray(), raw.data().left(raw.data().size() / 2)}) {
            error.clear();
            QVERIFY(PdfCompact::Compact(other, &error).isEmpty());
            QVERIFY(!error.isEmpty());
        }
    }
};

QTEST_MAIN(tst_PdfExport)
#include "tst_PdfExport.moc"
