/*
 * Tests page setups kept as text in Settings. PageSetupText turns a printer name and a QPageLayout
 * in points into a string and back, and GetPrinterSetup turns that string into a PageGeometry,
 * using DefaultPageSetup when the string cannot be used. Printing::ShowPageSetup runs a page-setup
 * dialog through WindowServices and stores what was confirmed. The tests round-trip setups, check
 * landscape geometry, feed in strings that must be refused, and drive both a scripted dialog and
 * the real one.
 */
#include "sheet/PageSetup.h"
#include "sheet/widgets/PrinterSetup.h"
#include "sheet/widgets/Printing.h"
#include "core/Settings.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTimer>
#include <QtTest>

namespace {
// Margins are given in points, so comparing them later in points is exact against the values
// passed here.
PageSetupData make(const QString& printer, const QPageSize& size, QPageLayout::Orientation o,
                   const QMarginsF& margins) {
    PageSetupData d;
    d.printerName = printer;
    d.layout = QPageLayout(size, o, margins, QPageLayout::Point);
    return d;
}

// Margins read back from text are compared to within a hundredth of a point on each side, not
// exactly.
bool near(const QMarginsF& a, const QMarginsF& b) {
    return qAbs(a.left() - b.left()) < 0.01 && qAbs(a.top() - b.top()) < 0.01 &&
           qAbs(a.right() - b.right()) < 0.01 && qAbs(a.bottom() - b.bottom()) < 0.01;
}

}  // namespace

class TestPageSetup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data() {
        QTest::addColumn<PageSetupData>("data");
        QTest::newRow("A4 portrait") << make(QStringLiteral("Office"), QPageSize(QPageSize::A4),
                                             QPageLayout::Portrait, QMarginsF(36, 36, 36, 36));
        QTest::newRow("Letter landscape")
            << make(QStringLiteral("Laser 2"), QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                    QMarginsF(18, 20, 22, 24.5));
        QTest::newRow("custom size") << make(
            QStringLiteral("Label printer"),
            QPageSize(QSizeF(300.5, 500), QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF(5, 6, 7, 8));
        // Both sides sit on the limit, so turning the page to landscape still leaves every side at
        // the limit.
        QTest::newRow("largest accepted size")
            << make(QString(),
                    QPageSize(QSizeF(PageSetupText::kLongestSide, PageSetupText::kLongestSide),
                              QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Landscape, QMarginsF(36, 36, 36, 36));
        QTest::newRow("no printer name") << make(QString(), QPageSize(QPageSize::A5),
                                                 QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
        // Semicolons, equals signs and percent signs appear in the stored form's own separators,
        // as in "v1;page=A4", so a name holding them must still come back whole.
        QTest::newRow("separators in the printer name")
            << make(QStringLiteral("a;b=c%d e"), QPageSize(QPageSize::Legal), QPageLayout::Portrait,
                    QMarginsF(10, 10, 10, 10));
    }
    void roundTrip() {
        QFETCH(PageSetupData, data);
        const QString text = PageSetupText::toString(data);
        PageSetupData back;
        // The stored text is the failure message, so a form that will not parse can be seen.
        QVERIFY2(PageSetupText::fromString(text, &back), qPrintable(text));
        QCOMPARE(back.printerName, data.printerName);
        QCOMPARE(back.layout.pageSize().id(), data.layout.pageSize().id());
        QCOMPARE(back.layout.pageSize().size(QPageSize::Point),
                 data.layout.pageSize().size(QPageSize::Point));
        QCOMPARE(back.layout.orientation(), data.layout.orientation());
        QVERIFY(
            near(back.layout.margins(QPageLayout::Point), data.layout.margins(QPageLayout::Point)));
        // Writing the parsed setup again must give the very same text, so saving and loading
        // repeatedly does not drift.
        QCOMPARE(PageSetupText::toString(back), text);
        // The stored setup gives the geometry it was made from, at 72 units per inch.
        QVERIFY(GetPrinterSetup(text).samePage(GeometryOf(data)));
    }

    void landscapeGeometry() {
        // A4 is 595 by 842 points in portrait and swaps to 842 wide by 595 high in landscape.
        // Margins of 36 left and right and 18 top and bottom leave 770 by 559 printable, starting
        // at 36,18.
        const PageGeometry g = GetPrinterSetup(
            PageSetupText::toString(make(QString(), QPageSize(QPageSize::A4),
                                         QPageLayout::Landscape, QMarginsF(36, 18, 36, 18))));
        QCOMPARE(g.paperWidth, 842);
        QCOMPARE(g.paperHeight, 595);
        QCOMPARE(g.printableWidth, 842 - 72);
        QCOMPARE(g.printableHeight, 595 - 36);
        QCOMPARE(g.offsetX, 36);
        QCOMPARE(g.offsetY, 18);
    }

    void unusableFallsBackToDefault_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << QString();
        QTest::newRow("not this form") << QStringLiteral("garbage");
        QTest::newRow("unknown version") << QStringLiteral("v9;page=A4");
        QTest::newRow("no page size") << QStringLiteral("v1;orientation=landscape");
        QTest::newRow("unknown page name") << QStringLiteral("v1;page=Napkin");
        // Sides must be at least one point.
        QTest::newRow("page below one unit") << QStringLiteral("v1;size=0.4x0.4");
        // Far beyond any paper: refused rather than laid out and previewed.
        QTest::newRow("200 inches square") << QStringLiteral("v1;size=14400x14400");
        // One side past the limit is enough for the whole size to be refused.
        QTest::newRow("one side just too long") << QStringLiteral("v1;size=595x7200.5");
        QTest::newRow("infinite width") << QStringLiteral("v1;size=infx842");
        QTest::newRow("not a number") << QStringLiteral("v1;size=nanx842");
        // Left and right margins of 400 each add to 800 points, more than the 595-point width of
        // A4.
        QTest::newRow("margins wider than the page")
            << QStringLiteral("v1;page=A4;orientation=portrait;margins=400,10,400,10");
    }
    void unusableFallsBackToDefault() {
        QFETCH(QString, stored);
        Settings s;
        s.PageSetup = stored;
        const PageGeometry g = GetPrinterSetup(s.PageSetup);
        QVERIFY(g.samePage(GeometryOf(DefaultPageSetup())));
        QVERIFY(g.printableWidth >= 1 && g.printableHeight >= 1 && g.paperWidth >= 1 &&
                g.paperHeight >= 1);
        // The fallback is used only for layout; the unusable text stays in the settings untouched.
        QCOMPARE(s.PageSetup, stored);  // offered again by the next page-setup dialog
    }

    void showPageSetup_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void showPageSetup() {
        QFETCH(bool, confirm);
        Settings s;
        const QString before = PageSetupText::toString(make(
            QString(), QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36)));
        s.PageSetup = before;
        QStringList calls;
        WindowServices services;
        // The scripted dialog records its call, checks that the printer was loaded from the stored
        // setup, and turns the page to landscape whether or not it confirms.
        services.pageSetupDialog = [&](QPrinter& printer, QWidget*) {
            calls << QStringLiteral("dialog");
            // The dialog is offered the stored setup.
            [&] {
                QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
                QCOMPARE(printer.pageLayout().margins(QPageLayout::Point),
                         QMarginsF(36, 36, 36, 36));
            }();
            printer.setPageOrientation(QPageLayout::Landscape);
            return confirm;
        };
        // The expected order of calls shows that the callback runs before the dialog opens.
        const bool result =
            Printing::ShowPageSetup(s, services, [&] { calls << QStringLiteral("getGUI"); });
        QCOMPARE(result, confirm);
        QCOMPARE(calls, (QStringList{QStringLiteral("getGUI"), QStringLiteral("dialog")}));
        // Cancelling keeps the old text, even though the dialog changed the printer's orientation.
        if (!confirm) {
            QCOMPARE(s.PageSetup, before);
            return;
        }
        PageSetupData after;
        QVERIFY(PageSetupText::fromString(s.PageSetup, &after));
        QCOMPARE(after.layout.orientation(), QPageLayout::Landscape);
        const PageGeometry g = GetPrinterSetup(s.PageSetup);
        // A confirmed landscape page is wider than it is tall.
        QVERIFY(g.paperWidth > g.paperHeight);
    }

    // The real QPageSetupDialog, confirmed as it stands.
    void realPageSetupDialog() {
        Settings s;
        bool seen = false;
        QTimer timer;
        timer.setInterval(20);
        // The dialog blocks this thread until it closes, so a timer checks every 20 ms for an
        // active modal dialog and accepts it.
        connect(&timer, &QTimer::timeout, this, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                seen = true;
                d->accept();
            }
        });
        timer.start();
        WindowServices services;
        // Fills the services with the real print dialogs in place of scripted ones.
        Printing::AddPrintDialogs(services);
        QVERIFY(Printing::ShowPageSetup(s, services));
        QVERIFY(seen);
        PageSetupData stored;
        QVERIFY2(PageSetupText::fromString(s.PageSetup, &stored), qPrintable(s.PageSetup));
        // Whatever the real dialog stored must parse and give the same page as the setup it
        // describes.
        QVERIFY(GetPrinterSetup(s.PageSetup).samePage(GeometryOf(stored)));
    }
};

// Creates the application object that the dialog tests need.
QTEST_MAIN(TestPageSetup)
#include "tst_PageSetup.moc"
