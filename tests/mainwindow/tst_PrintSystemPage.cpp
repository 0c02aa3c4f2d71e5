// The main window lays its sheet out on the locale's paper until it is on screen, then asks the
// print system once: from then on its page, its sheet and the count under the operator are
// those of the printer's default page, as when the window asked before showing.
#include "MainWindowFixture.h"
#include "mainwindow/PreviewPainter.h"
#include "problem/DistinctProblems.h"
#include "problem/ProblemSettings.h"
#include "sheet/PageSetup.h"
#include "sheet/widgets/PrinterSetup.h"

#include <QLabel>
#include <QLocale>

namespace {

// The text size, rows, columns and room of a laid-out sheet.
QList<qint64> figuresOf(const PageLayout& layout) {
    const PageLayout::Figures f = layout.lastFigures();
    return {f.textSize, f.nRows, f.nCols, f.avail};
}

QList<qint64> figuresOn(const Settings& s, const PageGeometry& page) {
    PageLayout layout(s);
    PreviewPainter::LayOutSheet(layout, s, page, true);
    return figuresOf(layout);
}

// Sets the default locale for the life of a test.
struct DefaultLocale {
    const QLocale before;
    explicit DefaultLocale(const QLocale& l) { QLocale::setDefault(l); }
    ~DefaultLocale() { QLocale::setDefault(before); }
};

}  // namespace

class tst_PrintSystemPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With no stored page setup: the locale's paper until the window shows, then the printer's
    // page, sheet and count, whether or not the two pages differ (US paper against the A4 of a
    // system without printers, or the same).
    void printersPageOnceShown_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("metric") << QLocale(QLocale::English, QLocale::UnitedKingdom);
        QTest::newRow("US units") << QLocale(QLocale::English, QLocale::UnitedStates);
    }
    void printersPageOnceShown() {
        QFETCH(QLocale, locale);
        DefaultLocale in(locale);
        Settings s = testSettings();
        s.PageSetup.clear();
        RecordingServices services;
        winMain w(s, services);
        QVERIFY(!w.printSystemAsked());
        const PageGeometry provisional =
            GeometryOf(ProvisionalPageSetup(locale.measurementSystem()));
        QVERIFY(w.GetPrinterSetup().samePage(provisional));
        QCOMPARE(figuresOf(w.Layout()), figuresOn(s, provisional));
        const bool differ = !provisional.samePage(::GetPrinterSetup(s.PageSetup));
        if (differ) QVERIFY(figuresOn(s, provisional) != figuresOn(s, ::GetPrinterSetup({})));

        QVERIFY(showActive(w));
        QTRY_VERIFY(w.printSystemAsked());
        const PageGeometry today = ::GetPrinterSetup(s.PageSetup);
        QVERIFY(w.GetPrinterSetup().samePage(today));
        QCOMPARE(figuresOf(w.Layout()), figuresOn(s, today));
        // The count under the operator is that for the printer's sheet.
        MathProblem constraints(w.ExampleProblem.r, s.Pref_Max_Iterations);
        ProblemSettings::ApplyConstraints(s, constraints);
        const QList<qint64> f = figuresOn(s, today);
        QTRY_COMPARE(w.lDistinct->text(),
                     DistinctProblems::CountText(DistinctProblems::List(constraints), f[1] * f[2]));
    }

    // A stored page setup is the page from the start; the print system is not needed for it.
    void storedSetupAtOnce() {
        Settings s = testSettings();
        PageSetupData letter;
        letter.layout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                    QMarginsF(30, 20, 30, 20), QPageLayout::Point);
        s.PageSetup = PageSetupText::toString(letter);
        RecordingServices services;
        winMain w(s, services);
        const PageGeometry stored = ::GetPrinterSetup(s.PageSetup);
        QVERIFY(w.GetPrinterSetup().samePage(stored));
        QCOMPARE(figuresOf(w.Layout()), figuresOn(s, stored));
        w.AskPrintSystem();
        QVERIFY(w.GetPrinterSetup().samePage(stored));
    }

    // Printing and the exports lay out with the sheet of the printer's page even when the
    // window has never been painted.
    void outputAsksFirst() {
        DefaultLocale in(QLocale(QLocale::English, QLocale::UnitedStates));
        Settings s = testSettings();
        s.PageSetup.clear();
        RecordingServices services;  // the print dialog is cancelled
        winMain w(s, services);
        w.DoPrint();
        QVERIFY(w.printSystemAsked());
        QCOMPARE(figuresOf(w.Layout()), figuresOn(s, ::GetPrinterSetup(s.PageSetup)));
    }
};

QTEST_MAIN(tst_PrintSystemPage)
#include "tst_PrintSystemPage.moc"
