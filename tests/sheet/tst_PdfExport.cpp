// The PDF export on its own: the pages of the print run, the page setup's paper and margins,
// the document's title, creator and embedded font, and a file that is replaced whole or not
// at all.
#include "support/PdfCheck.h"
#include "support/PdfWords.h"
#include "support/TestSettings.h"
#include "support/TempFolder.h"

#include "sheet/PageLayout.h"
#include "sheet/PageSetup.h"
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

// Takes `room` bytes, then refuses more, as a full disk does.
class RefusingDevice : public QIODevice {
public:
    explicit RefusingDevice(qint64 room) : mRoom(room) {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override {
        if (size > mRoom) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        mRoom -= size;
        return size;
    }

private:
    qint64 mRoom;
};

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
        // The export writes places to a hundredth of a point, Qt's printer to a thousandth.
        QVERIFY(qAbs(a->first().first().x0 - b->first().first().x0) < 0.02);
        QVERIFY(qAbs(a->first().first().y0 - b->first().first().y0) < 0.02);
        QVERIFY(qAbs(a->last().last().x0 - b->last().last().x0) < 0.02);
        QVERIFY(qAbs(a->last().last().y0 - b->last().last().y0) < 0.02);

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

    // Pages go out to the device as they are made, and the whole is one sound PDF: the pages
    // share one resource dictionary, and each font is a subset named as one, holding little
    // more than the glyphs used. A device that stops taking bytes fails the export with its
    // reason.
    void streamedFile() {
        Settings s = TestSettings();
        s.TypedSheetCode = QStringLiteral("HAT47K");  // the same set every time
        s.Pref_Sheets = 4;
        s.Pref_Solutions = true;
        PageLayout layout(s);
        const PdfExport::Job job = PdfExport::MakeJob(GetPrinterSetup({}).setup.layout, {});
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        std::vector<qint64> sizes;
        const PdfExport::Outcome outcome =
            PdfExport::WriteTo(out, s, layout, job, [&](qint64, qint64) {
                sizes.push_back(out.size());
                return true;
            });
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        QCOMPARE(sizes.size(), size_t(8));
        QVERIFY(sizes.front() > 200);
        for (size_t i = 1; i < sizes.size(); ++i) QVERIFY(sizes[i] > sizes[i - 1] + 200);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("set.pdf"));
        QVERIFY(writeAll(path, out.data()));
        QUILLMERE_VERIFY_PDF(path);
        QCOMPARE(pdfPageCount(path), 8);
        const QJsonObject objects = pdfObjects(path);
        QSet<QString> resources;
        qsizetype pages = 0, fonts = 0;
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
                resources << value[u"/Resources"].toString();  // a reference: "9 0 R"
            }
            const QJsonObject stream = object[u"stream"][u"dict"].toObject();
            if (stream.contains(u"/Length1")) QVERIFY(stream[u"/Length1"].toInt() < 32 * 1024);
        }
        QCOMPARE(pages, 8);
        QCOMPARE(resources.size(), 1);
        QVERIFY2(resources.begin()->endsWith(u" 0 R"), qPrintable(*resources.begin()));
        QVERIFY(fonts >= 3);  // the font, its descendant and its descriptor

        for (const qint64 room : {qint64(0), qint64(100), out.size() / 2, out.size() - 10}) {
            RefusingDevice full(room);
            full.open(QIODevice::WriteOnly);
            PageLayout again(s);
            const PdfExport::Outcome failed = PdfExport::WriteTo(full, s, again, job);
            QVERIFY2(!failed.ok && !failed.cancelled, qPrintable(QString::number(room)));
            QVERIFY2(failed.error.contains(QLatin1String("No space left")),
                     qPrintable(failed.error));
        }
    }
};

QTEST_MAIN(tst_PdfExport)
#include "tst_PdfExport.moc"
