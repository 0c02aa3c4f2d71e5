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
#include <QSignalSpy>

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

// A page no print system here offers by default: Letter, landscape, uneven margins.
PageSetupData unusualPage() {
    PageSetupData d;
    d.layout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                           QMarginsF(30, 20, 30, 20), QPageLayout::Point);
    return d;
}

QStringList shell(const QString& script) {
    return {QStringLiteral("/bin/sh"), QStringLiteral("-c"), script};
}

}  // namespace

class tst_PrintSystemPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test starts with the print system not yet asked in this process.
    void init() { ForgetDefaultPageSetup(); }
    void cleanup() { ForgetDefaultPageSetup(); }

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
        services.printSystemProbe =
            shell(QStringLiteral("echo 'v1;page=A3;orientation=portrait;margins=0,0,0,0'"));
        winMain w(s, services);
        const PageGeometry stored = ::GetPrinterSetup(s.PageSetup);
        QVERIFY(w.GetPrinterSetup().samePage(stored));
        QCOMPARE(figuresOf(w.Layout()), figuresOn(s, stored));
        QVERIFY(showActive(w));
        QTRY_VERIFY(w.printSystemAsked());
        QTest::qWait(200);
        QVERIFY(w.GetPrinterSetup().samePage(stored));
        // Neither the probe nor this process asked the print system.
        QVERIFY(!DefaultPageSetupKnown());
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

    // With a probe, the window takes the print system's page from it: the sheet is laid out on
    // that page and counted for it, and the printing that follows uses the same page.
    void probesAnswerIsThePage() {
        Settings s = testSettings();
        s.PageSetup.clear();
        RecordingServices services;
        services.printSystemProbe =
            shell(QStringLiteral("echo '%1'").arg(PageSetupText::toString(unusualPage())));
        winMain w(s, services);
        QVERIFY(showActive(w));
        QTRY_VERIFY(w.printSystemAsked());
        const PageGeometry answered = GeometryOf(unusualPage());
        QVERIFY(w.GetPrinterSetup().samePage(answered));
        QVERIFY(::GetPrinterSetup(s.PageSetup).samePage(answered));
        QCOMPARE(figuresOf(w.Layout()), figuresOn(s, answered));
        const QList<qint64> f = figuresOn(s, answered);
        MathProblem constraints(w.ExampleProblem.r, s.Pref_Max_Iterations);
        ProblemSettings::ApplyConstraints(s, constraints);
        QTRY_COMPARE(w.lDistinct->text(),
                     DistinctProblems::CountText(DistinctProblems::List(constraints), f[1] * f[2]));
    }

    // A probe that fails is replaced by asking here; one that does not answer in time is left,
    // and the window keeps the locale's paper until printing asks.
    void probeThatFails_data() {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<bool>("timesOut");
        QTest::newRow("no such program")
            << QStringList{QStringLiteral("/nonexistent/probe")} << false;
        QTest::newRow("not a page")
            << shell(QStringLiteral("echo 'v1;page=A4;margins=x'")) << false;
        QTest::newRow("fails") << shell(QStringLiteral("echo 'v1;page=Letter'; exit 3")) << false;
        QTest::newRow("two lines")
            << shell(QStringLiteral("echo 'v1;page=Letter'; echo 'v1;page=A3'")) << false;
        QTest::newRow("endless output") << shell(QStringLiteral("yes 'v1;page=Letter'")) << false;
        QTest::newRow("crashes") << shell(QStringLiteral("kill -SEGV $$")) << false;
        QTest::newRow("silent") << shell(QStringLiteral("exec sleep 30")) << true;
    }
    void probeThatFails() {
        QFETCH(QStringList, command);
        QFETCH(bool, timesOut);
        DefaultLocale in(QLocale(QLocale::English, QLocale::UnitedStates));
        Settings s = testSettings();
        s.PageSetup.clear();
        RecordingServices services;
        services.printSystemProbe = command;
        services.printSystemProbeMs = 300;
        winMain w(s, services);
        const PageGeometry provisional = w.GetPrinterSetup();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(showActive(w));
        if (!timesOut) {
            QTRY_VERIFY(w.printSystemAsked());
            QVERIFY(clock.elapsed() < 5000);  // not held up by what the probe sent
        } else {
            QTest::qWait(600);
            QVERIFY(!w.printSystemAsked());
            QVERIFY(!DefaultPageSetupKnown());
            QVERIFY(w.GetPrinterSetup().samePage(provisional));
            w.DoPrint();  // the dialog is cancelled; the page is asked first
            QVERIFY(w.printSystemAsked());
        }
        // Asked here: the page of this process's print system.
        QVERIFY(DefaultPageSetupKnown());
        QVERIFY(!w.GetPrinterSetup().samePage(GeometryOf(unusualPage())));
        const PageGeometry here = ::GetPrinterSetup(s.PageSetup);
        ForgetDefaultPageSetup();
        QVERIFY(here.samePage(::GetPrinterSetup(s.PageSetup)));
        QCOMPARE(figuresOf(w.Layout()), figuresOn(s, here));
    }

    // The program's own probe tells the page this process's print system tells.
    void programAnswersAsThisProcess() {
        PrintSystemProbe probe({QStringLiteral(QUILLMERE_BINARY_DIR "/quillmere"),
                                QString::fromLatin1(PrintSystemProbe::kArgument)},
                               30000);
        QSignalSpy finished(&probe, &PrintSystemProbe::finished);
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.first().at(0).value<PrintSystemProbe::Outcome>(),
                 PrintSystemProbe::Outcome::Answered);
        const auto answer = finished.first().at(1).value<PageSetupData>();
        const PageSetupData here = DefaultPageSetup();
        QCOMPARE(answer.printerName, here.printerName);
        QVERIFY(GeometryOf(answer).samePage(GeometryOf(here)));
    }
};

QTEST_MAIN(tst_PrintSystemPage)
#include "tst_PrintSystemPage.moc"
