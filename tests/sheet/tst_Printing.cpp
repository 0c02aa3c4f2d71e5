/*
 * Checks the sheet printing run without a printer by drawing it on a paint device that only keeps
 * texts, one list per page, and reading back the page numbers, solution pages and fresh problems
 * from those lists. It also prints into real PDFs through QPrinter and counts their pages, and
 * drives the print command through a stubbed print dialog in WindowServices. The command's tests
 * check the order of calls and the page layout offered to the dialog. A cancelled dialog must
 * leave no file and the same problems.
 */
#include "support/PdfCheck.h"
#include "support/TestSettings.h"
#include "platform/DrawingSurface.h"
#include "problem/MathProblem.h"
#include "sheet/PageLayout.h"
#include "sheet/PageSetup.h"
#include "sheet/widgets/Printing.h"
#include "platform/RandomSource.h"
#include "core/Settings.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A paint device that keeps, page by page, every text drawn on it.
class RecordingEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from turning drawing calls into emulated ones before
    // they reach this engine.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Qt's fallbacks call one another in a circle; lines and shapes are not recorded.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    // Each text item lands on the newest page list, so texts of one page stay in the order drawn.
    void drawTextItem(const QPointF&, const QTextItem& item) override {
        pages.last() << item.text();
    }
    Type type() const override { return QPaintEngine::User; }
    // Starts with one empty page, because the first page is open before any new-page call; each
    // later page is added by RecordingDevice::newPage.
    QList<QStringList> pages{QStringList()};
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(int w, int h) : mW(w), mH(h) {}
    // paintEngine is const but must hand out a writable engine, which is why the engine member is
    // mutable.
    QPaintEngine* paintEngine() const override { return &engine; }
    void newPage() { engine.pages << QStringList(); }
    mutable RecordingEngine engine;

protected:
    // A 72 dpi device, so one unit is one point; the millimetre sizes come from points × 25.4 /
    // 72, e.g. a width of 523 gives 132842 / 720 = 184 in integer division.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return mW;
            case PdmHeight:
                return mH;
            case PdmWidthMM:
                return mW * 254 / 720;
            case PdmHeightMM:
                return mH * 254 / 720;
            case PdmNumColors:
                return 256 * 256 * 256;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 72;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // The ratio is 1, so the scaled value is just the scale factor itself.
                return int(devicePixelRatioFScale());
            default:
                // Metrics not listed read as 0.
                return 0;
        }
    }

private:
    int mW, mH;
};

// Every run asks for a name field and page numbers; the page number lines are what pageOrder reads
// back.
Settings settingsFor(qint64 sheets, bool solutions) {
    Settings s = TestSettings();
    s.Pref_Sheets = sheets;
    s.Pref_Solutions = solutions;
    s.Pref_NameField = true;
    s.Pref_PageNumbers = true;
    return s;
}

QList<QStringList> recordRun(const Settings& s, PageLayout& layout) {
    // 523 × 770 points equals 595 × 842 less 36 points on every side.
    RecordingDevice device(523, 770);
    QPainter painter(&device);
    DrawingSurface g(painter, device.width(), device.height());
    // The callback starts a new page list each time the run asks for one; returning true lets the
    // run go on.
    Printing::PrintSheets(s, layout, g, [&] {
        device.newPage();
        return true;
    });
    return device.engine.pages;
}

// The page number lines on a page, in the order drawn.
QStringList pageLines(const QStringList& texts) {
    // Only whole texts of the form "Page n" count, so other texts with digits are not taken for
    // page numbers.
    return texts.filter(QRegularExpression(QStringLiteral("^Page \\d+$")));
}

}  // namespace

class TestPrinting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageOrder_data() {
        QTest::addColumn<qint64>("sheets");
        QTest::addColumn<bool>("solutions");
        QTest::addColumn<QStringList>("pageNumbers");
        // With solutions each sheet is followed by its answer page, which carries the same number
        // as its sheet.
        QTest::newRow("3 sheets with solutions")
            << 3LL << true << QStringList{QStringLiteral("Page 1"), QStringLiteral("Page 1"),
                                          QStringLiteral("Page 2"), QStringLiteral("Page 2"),
                                          QStringLiteral("Page 3"), QStringLiteral("Page 3")};
        QTest::newRow("3 sheets without solutions")
            << 3LL << false
            << QStringList{QStringLiteral("Page 1"), QStringLiteral("Page 2"),
                           QStringLiteral("Page 3")};
        // Zero or negative sheet counts still give one sheet, plus its answer page when solutions
        // are on.
        QTest::newRow("0 sheets print one")
            << 0LL << false << QStringList{QStringLiteral("Page 1")};
        QTest::newRow("negative sheets with solutions")
            << -4LL << true << QStringList{QStringLiteral("Page 1"), QStringLiteral("Page 1")};
    }
    void pageOrder() {
        QFETCH(qint64, sheets);
        QFETCH(bool, solutions);
        QFETCH(QStringList, pageNumbers);
        const Settings s = settingsFor(sheets, solutions);
        PageLayout layout(s);
        const QList<QStringList> pages = recordRun(s, layout);
        // No empty page at the end: one page per page number.
        QCOMPARE(pages.size(), pageNumbers.size());
        QStringList numbers;
        for (const QStringList& page : pages) {
            // Exactly one page number per page, taken in page order.
            QCOMPARE(pageLines(page).size(), 1);
            numbers << pageLines(page).first();
        }
        QCOMPARE(numbers, pageNumbers);
        // The problem count comes from the layout's last figures, rows times columns, and is what
        // each answer page adds to its sheet.
        const qint64 problems = layout.lastFigures().nRows * layout.lastFigures().nCols;
        QVERIFY(problems > 0);
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (!solutions) continue;
            // Only odd indices are answer pages; index i - 1 is their sheet.
            if (i % 2 == 0) continue;
            // A solution page shows the same texts as its sheet plus one result per problem.
            QStringList rest = pages[i];
            // Each sheet text is removed once, so repeated texts must appear as often on the
            // answer page; what is left must be the results alone.
            for (const QString& t : pages[i - 1]) QVERIFY2(rest.removeOne(t), qPrintable(t));
            QCOMPARE(rest.size(), problems);
        }
        // Every sheet gets new problems.
        const qsizetype step = solutions ? 2 : 1;
        // Steps go from sheet to sheet, skipping answer pages; the first two texts are dropped
        // before comparing, so that what must differ lies in the later texts.
        for (qsizetype i = step; i < pages.size(); i += step)
            QVERIFY(pages[i - step].mid(2) != pages[i].mid(2));
    }

    void pdfPages_data() {
        QTest::addColumn<qint64>("sheets");
        QTest::addColumn<bool>("solutions");
        QTest::addColumn<int>("expected");
        QTest::newRow("3 with solutions") << 3LL << true << 6;
        QTest::newRow("3 without solutions") << 3LL << false << 3;
        QTest::newRow("0 sheets") << 0LL << false << 1;
    }
    void pdfPages() {
        QFETCH(qint64, sheets);
        QFETCH(bool, solutions);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheets.pdf"));
        const Settings s = settingsFor(sheets, solutions);
        PageLayout layout(s);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // 72 dots per inch on the printer, as in the recording device, so the run draws in points.
        printer.setResolution(72);
        // Here PrintSheets takes the printer itself rather than a drawing surface and a new-page
        // callback.
        QVERIFY(Printing::PrintSheets(s, layout, printer));
        QCOMPARE(pdfPageCount(path), expected);
    }

    // The whole command: print dialog at 72 dots per inch, then the run into the PDF the user
    // chose in the dialog.
    void doPrintToPdf() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("print.pdf"));
        Settings s = settingsFor(2, true);
        // Letter in landscape, so the test can see that the page setup, not a default, reaches the
        // dialog.
        s.PageSetup = QStringLiteral("v1;page=Letter;orientation=landscape;margins=36,36,36,36");
        PageLayout layout(s);
        QStringList calls;
        int resolution = 0;
        QPageLayout offered;
        WindowServices services;
        // The stub stands in for the user: it notes what the printer offered, then sends the
        // output to a PDF file and accepts.
        services.printDialog = [&](QPrinter& printer, QWidget*) {
            calls << QStringLiteral("dialog");
            resolution = printer.resolution();
            offered = printer.pageLayout();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        };
        Printing::DoPrint(s, layout, services, [&] { calls << QStringLiteral("getGUI"); });
        // The GUI callback runs before the dialog opens.
        QCOMPARE(calls, (QStringList{QStringLiteral("getGUI"), QStringLiteral("dialog")}));
        QCOMPARE(resolution, 72);
        QCOMPARE(offered.pageSize().id(), QPageSize::Letter);
        QCOMPARE(offered.orientation(), QPageLayout::Landscape);
        // Two sheets with solutions make four pages.
        QCOMPARE(pdfPageCount(path), 4);
        // The layout was made on the page setup's printable size in points.
        QVERIFY(layout.Problems().rows() > 0);

        // With pdftotext at hand, read the page numbers back from the PDF itself.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed; page texts not read back");
        QProcess p;
        // With "-" as output pdftotext writes to standard output; pages come apart at form feeds.
        p.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QStringList pages =
            QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        QStringList numbers;
        for (const QString& page : pages) {
            // The first "Page n" on each page gives its number; pages without one add nothing.
            const auto m = QRegularExpression(QStringLiteral("Page (\\d+)")).match(page);
            if (m.hasMatch()) numbers << m.captured(1);
        }
        QCOMPARE(numbers, (QStringList{QStringLiteral("1"), QStringLiteral("1"),
                                       QStringLiteral("2"), QStringLiteral("2")}));
    }

    void cancelledPrintDialog() {
        QTemporaryDir dir;
        const Settings s = settingsFor(2, true);
        PageLayout layout(s);
        QImage preview(300, 400, QImage::Format_RGB32);
        {
            DrawingSurface g(preview);
            // Drawing a preview first fills the layout with problems, so there is a set to compare
            // after the cancelled print.
            layout.DrawPage(&g, 1, false, true);
        }
        const MathProblem* first = layout.Problems().at(0, 0);
        const qint64 o1 = first->Operand1;
        WindowServices services;
        services.printDialog = [&](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("never.pdf")));
            // Returning false is a cancelled dialog, even though an output file was already named.
            return false;
        };
        Printing::DoPrint(s, layout, services);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("never.pdf"))));
        // Both the problem object and its operand stay the same: cancelling does not make new
        // problems.
        QCOMPARE(layout.Problems().at(0, 0), first);
        QCOMPARE(layout.Problems().at(0, 0)->Operand1, o1);
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_Printing.moc"
