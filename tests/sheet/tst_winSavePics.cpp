/*
 * Tests the "Save as Images" dialog that gathers the picture size and set name, asks for a folder,
 * and runs a tSavePics worker. Fixture wraps an ExportDialogFixture with a temporary folder and a
 * counting folder chooser. Its presenter records every message shown and answers them from a
 * queue, so button choices can be scripted. The tests check the layout and tab order, the default
 * size from the page setup, and placement over the main window. They also cover input checks
 * before any folder is asked for, the replace question, and success and failure messages. Stopping
 * by Cancel, Escape, close or deletion must each let the sheet in progress finish. holdAtSheet
 * parks the worker at a chosen sheet so a stop can be requested there.
 */
#include "ExportDialogFixture.h"
#include "problem/MathProblem.h"
#include "sheet/PageLayout.h"
#include "sheet/PageSetup.h"
#include "sheet/widgets/PrinterSetup.h"
#include "platform/RandomSource.h"
#include "support/RecordingServices.h"
#include "core/Settings.h"
#include "platform/SystemServices.h"
#include "support/TempFolder.h"
#include "sheet/tSavePics.h"
#include "sheet/widgets/winSavePics.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <thread>

namespace {

// The folder an export goes to, made before its dialog and removed after it.
struct ExportFolder {
    // ExportFolder is listed as the first base of Fixture, so the folder is constructed before the
    // dialog and destroyed after it.
    QTemporaryDir dir;
};

// A dialog set up for a small, quick export into folder.
struct Fixture : ExportFolder, ExportDialogFixture {
    explicit Fixture(qint64 sheets = 3, bool solutions = true)
        : ExportDialogFixture(settingsFor(sheets, solutions)) {
        // The small size of 200 × 283 keeps each export quick.
        dialog.eWidth->setText(QStringLiteral("200"));
        dialog.eHeight->setText(QStringLiteral("283"));
        // The chooser replaces the folder dialog, counts each call and always returns the
        // temporary folder.
        dialog.setFolderChooser([this](QWidget*) {
            ++chooserCalls;
            return dir.path();
        });
    }
    int chooserCalls = 0;
};

// Holds the worker at the start of a sheet until a stop is requested.
void holdAtSheet(tSavePics& t, qint64 sheet, std::atomic<bool>& reached) {
    // This runs on the worker thread, which is why reached is atomic.
    t.onSheetStarted = [&t, &reached, sheet](qint64 i) {
        if (i != sheet) return;
        reached = true;
        // The wait polls Cancel every 5 ms for at most 2000 rounds, about ten seconds, so a
        // missing stop cannot hang the test.
        for (int n = 0; n < 2000 && !t.Cancel; ++n)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
}

}  // namespace

class TestWinSavePics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::newRow("StaticText1") << "StaticText1"
                                     << "QLabel" << QRect(20, 14, 92, 20) << "Image Width:";
        QTest::newRow("eWidth") << "eWidth"
                                << "QLineEdit" << QRect(142, 12, 51, 22) << QString();
        QTest::newRow("StaticText2") << "StaticText2"
                                     << "QLabel" << QRect(20, 37, 92, 20) << "Image Height:";
        QTest::newRow("eHeight") << "eHeight"
                                 << "QLineEdit" << QRect(142, 36, 51, 22) << QString();
        QTest::newRow("StaticText3") << "StaticText3"
                                     << "QLabel" << QRect(20, 70, 112, 20) << "Image Set Name:";
        QTest::newRow("eName") << "eName"
                               << "QLineEdit" << QRect(20, 95, 172, 22) << "Quillmere";
        QTest::newRow("pbProgress") << "pbProgress"
                                    << "QProgressBar" << QRect(20, 129, 172, 20) << QString();
        QTest::newRow("pCancel") << "pCancel"
                                 << "QPushButton" << QRect(21, 161, 80, 20) << "Cancel";
        QTest::newRow("pOK") << "pOK"
                             << "QPushButton" << QRect(113, 161, 80, 20) << "OK";
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        ExportDialogFixture fixture;
        winSavePics& dialog = fixture.dialog;
        auto* w = dialog.findChild<QWidget*>(name);
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), kind);
        QCOMPARE(w->geometry(), geometry);
        if (auto* l = qobject_cast<QLabel*>(w)) QCOMPARE(l->text(), text);
        if (auto* b = qobject_cast<QPushButton*>(w)) QCOMPARE(b->text(), text);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!text.isEmpty()) QCOMPARE(e->text(), text);
            QVERIFY(e->hasFrame());
            QVERIFY(e->alignment() & Qt::AlignLeft);
        }
    }

    void window() {
        ExportDialogFixture fixture;
        winSavePics& dialog = fixture.dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Save as Images"));
        // Equal minimum and maximum sizes fix the dialog at 213 × 201.
        QCOMPARE(dialog.minimumSize(), QSize(213, 201));
        QCOMPARE(dialog.maximumSize(), QSize(213, 201));
        QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(dialog.pOK->isDefault());
        QVERIFY(dialog.pbProgress->isHidden());
        // Before any export, the hidden progress bar has a maximum of 0.
        QCOMPARE(dialog.pbProgress->maximum(), 0);
        QCOMPARE(dialog.pbProgress->value(), 0);
        QCOMPARE(dialog.worker().objectName(), QStringLiteral("tSavePics1"));

        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The name is focused and selected, so typing replaces it.
        QTRY_COMPARE(QApplication::focusWidget(), dialog.eName);
        QCOMPARE(dialog.eName->selectedText(), QStringLiteral("Quillmere"));
        // Tab order.
        QList<QWidget*> order;
        QWidget* w = dialog.eWidth;
        // Five steps through the focus chain, skipping widgets that take no tab focus or are
        // hidden.
        for (int i = 0; i < 5; ++i) {
            order << w;
            do w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(&dialog));
        }
        QCOMPARE(order, (QList<QWidget*>{dialog.eWidth, dialog.eHeight, dialog.eName,
                                         dialog.pCancel, dialog.pOK}));
        // After the fifth step the chain comes back to eWidth, so the order wraps around.
        QCOMPARE(w, dialog.eWidth);
    }

    void defaultSize_data() {
        QTest::addColumn<QString>("pageSetup");
        QTest::newRow("empty page setup") << QString();
        QTest::newRow("Letter landscape")
            << QStringLiteral("v1;page=Letter;orientation=landscape;margins=36,18,36,18");
        QTest::newRow("unusable") << QStringLiteral("v1;size=0.2x0.2");
    }
    void defaultSize() {
        QFETCH(QString, pageSetup);
        Settings s = settingsFor(1, false);
        s.PageSetup = pageSetup;
        ExportDialogFixture fixture(s);
        winSavePics& dialog = fixture.dialog;
        // Whatever the page setup string, including an unusable one, the fields show the printable
        // size that GetPrinterSetup derives from it.
        const PageGeometry p = GetPrinterSetup(pageSetup);
        QCOMPARE(dialog.eWidth->text(), QString::number(p.printableWidth));
        QCOMPARE(dialog.eHeight->text(), QString::number(p.printableHeight));
        if (pageSetup.startsWith(QLatin1String("v1;page=Letter"))) {
            // Landscape Letter is 792 × 612 points; taking 36 + 36 and 18 + 18 off leaves 720 ×
            // 576.
            QCOMPARE(dialog.eWidth->text(), QStringLiteral("720"));
            QCOMPARE(dialog.eHeight->text(), QStringLiteral("576"));
        }
    }

    void placement_data() {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QPoint>("expected");
        // x is offset by (542 − 213) / 2 = 164.5, taken as 164, and y is offset by 30.
        QTest::newRow("wider main window") << QRect(100, 200, 542, 515) << QPoint(100 + 164, 230);
        QTest::newRow("narrower main window truncates toward zero")
            << QRect(100, 50, 200, 100) << QPoint(100 - 6, 80);
        // −300 + (600 − 213) / 2 = −300 + 193, and −40 + 30 = −10.
        QTest::newRow("negative position") << QRect(-300, -40, 600, 500) << QPoint(-300 + 193, -10);
    }
    void placement() {
        QFETCH(QRect, main);
        QFETCH(QPoint, expected);
        QCOMPARE(winSavePics::placement(main, QSize(213, 201)), expected);
    }

    void placeOverMainWindow() {
        QWidget mainWindow;
        mainWindow.setGeometry(120, 140, 542, 515);
        ExportDialogFixture fixture(settingsFor(1, false), &mainWindow);
        winSavePics& dialog = fixture.dialog;
        dialog.placeOver(&mainWindow);
        // The dialog lands at the placement() position, with x 120 + 164 and y 140 + 30, and keeps
        // its fixed size.
        QCOMPARE(dialog.geometry(), QRect(120 + 164, 170, 213, 201));
    }

    void refusedJob_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("message");
        const QString badName = QStringLiteral("must not contain");
        const QString badSize = QStringLiteral("from 1 to");
        QTest::newRow("empty name") << ""
                                    << "200"
                                    << "283"
                                    << "Please enter a name";
        QTest::newRow("dot") << "."
                             << "200"
                             << "283" << badName;
        QTest::newRow("dot dot") << ".."
                                 << "200"
                                 << "283" << badName;
        QTest::newRow("slash") << "../escape"
                               << "200"
                               << "283" << badName;
        QTest::newRow("backslash") << "a\\b"
                                   << "200"
                                   << "283" << badName;
        QTest::newRow("width 0") << "Quillmere"
                                 << "0"
                                 << "283" << badSize;
        QTest::newRow("negative height") << "Quillmere"
                                         << "200"
                                         << "-5" << badSize;
        QTest::newRow("no number") << "Quillmere"
                                   << "wide"
                                   << "283" << badSize;
        QTest::newRow("width above 20000") << "Quillmere"
                                           << "20001"
                                           << "283" << badSize;
        // A number too large for an integer is refused as a bad size.
        QTest::newRow("huge height") << "Quillmere"
                                     << "200"
                                     << "99999999999999999999" << badSize;
    }
    void refusedJob() {
        QFETCH(QString, name);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, message);
        Fixture fx;
        fx.dialog.eName->setText(name);
        fx.dialog.eWidth->setText(width);
        fx.dialog.eHeight->setText(height);
        fx.dialog.pOK_Action();
        QCOMPARE(fx.presenter.shown.size(), 1);
        QCOMPARE(fx.presenter.shown[0].title, QStringLiteral("Warning"));
        QVERIFY2(fx.presenter.shown[0].text.contains(message),
                 qPrintable(fx.presenter.shown[0].text));
        // A refusal comes before the folder is asked for, so the chooser is never called.
        QCOMPARE(fx.chooserCalls, 0);
        QVERIFY(!fx.dialog.isExporting());
        QVERIFY(names(fx.dir.path()).isEmpty());
    }

    void largestSizeAccepted() {
        Fixture fx(1, false);
        // 20000 is the largest width accepted; 20001 is refused in refusedJob.
        fx.dialog.eWidth->setText(QStringLiteral("20000"));
        fx.dialog.eHeight->setText(QStringLiteral("1"));
        fx.dialog.show();
        fx.dialog.pOK_Action();
        QVERIFY(fx.dialog.isExporting());
        QTRY_VERIFY_WITH_TIMEOUT(!fx.dialog.isVisible(), 60000);
        QCOMPARE(QImageReader(fx.dir.filePath(QStringLiteral("Quillmere001.png"))).size(),
                 QSize(20000, 1));
    }

    void folderDialogCancelled() {
        Fixture fx;
        fx.dialog.setFolderChooser([&](QWidget*) {
            ++fx.chooserCalls;
            // An empty path means the folder choice was cancelled: the dialog stays open, and no
            // message is shown.
            return QString();
        });
        fx.dialog.show();
        fx.dialog.pOK_Action();
        QCOMPARE(fx.chooserCalls, 1);
        QVERIFY(!fx.dialog.isExporting());
        QVERIFY(fx.dialog.isVisible());
        QVERIFY(fx.presenter.shown.isEmpty());
    }

    void replaceQuestion_data() {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::newRow("sheet 1 exists, Cancel") << "Quillmere001.png" << 1 << true;
        QTest::newRow("sheet 1 exists, OK") << "Quillmere001.png" << 0 << true;
        QTest::newRow("only sheet 2 exists") << "Quillmere002.png" << 0 << false;
        QTest::newRow("only a solution of sheet 1 exists")
            << "Quillmere001_Solution.png" << 0 << false;
    }
    void replaceQuestion() {
        QFETCH(QString, existing);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        Fixture fx;
        const QString path = fx.dir.filePath(existing);
        QVERIFY(writeAll(path, "old picture"));
        // The first queued answer goes to the replace question, if it is asked; the 0 after it
        // closes the success message.
        fx.presenter.answers << answer << 0;
        fx.dialog.show();
        fx.dialog.pOK_Action();
        if (asked) {
            QVERIFY(!fx.presenter.shown.isEmpty());
            const UserMessage& q = fx.presenter.shown[0];
            QCOMPARE(q.text,
                     QStringLiteral(
                         "Image Set \"Quillmere\" already exists.\nDo you want to replace it?\n\n"
                         "An image set with the same name seems to exist already in this "
                         "location. Replacing it will overwrite the current set."));
            QCOMPARE(q.icon, UserMessage::Icon::Warning);
            QCOMPARE(q.title, QString());
            QCOMPARE(q.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
            // Button 1, Cancel, is both the default and the Escape choice.
            QCOMPARE(q.defaultButton, 1);
            QCOMPARE(q.escapeButton, 1);
        }
        if (answer == 1) {
            QVERIFY(!fx.dialog.isExporting());
            QVERIFY(fx.dialog.isVisible());
            QCOMPARE(names(fx.dir.path()), QStringList{existing});
            QCOMPARE(readAll(path), QByteArray("old picture"));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!fx.dialog.isVisible(), 60000);
        // The success message is the only one shown when no question was asked.
        QCOMPARE(fx.presenter.shown.size(), asked ? 2 : 1);
        QCOMPARE(fx.presenter.shown.last().text, QStringLiteral("Image creation successful."));
        QCOMPARE(names(fx.dir.path()), expectedNames(3, true));
        QVERIFY(readAll(path) != QByteArray("old picture"));
        QVERIFY(!QImageReader(path).read().isNull());
    }

    // Once the question is answered, the older set of the name gives way to the new one
    // whole: its pictures the new set does not replace are removed; other files stay.
    void olderSetGivesWay() {
        Fixture fx(2, false);
        for (const QString& name : expectedNames(3, true))
            QVERIFY(writeAll(fx.dir.filePath(name), "old picture"));
        QVERIFY(writeAll(fx.dir.filePath(QStringLiteral("Quillmere001.png.bak")), "mine"));
        // One answer confirms the replacement, and the other closes the success message.
        fx.presenter.answers << 0 << 0;
        fx.dialog.show();
        fx.dialog.pOK_Action();
        QTRY_VERIFY_WITH_TIMEOUT(!fx.dialog.isVisible(), 60000);
        QCOMPARE(fx.presenter.shown.size(), 2);
        QCOMPARE(fx.presenter.shown.last().text, QStringLiteral("Image creation successful."));
        QStringList expected = expectedNames(2, false);
        expected << QStringLiteral("Quillmere001.png.bak");
        expected.sort();
        // The older third sheet and all the older solutions are gone; the .bak file is not part of
        // the set and stays.
        QCOMPARE(names(fx.dir.path()), expected);
    }

    void completeExport_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << 0;
        QTest::newRow("Show Destination Folder...") << 1;
    }
    void completeExport() {
        QFETCH(int, answer);
        Fixture fx;
        const QList<QUrl>& opened = fx.presenter.opened;
        QList<int> values;
        connect(fx.dialog.pbProgress, &QProgressBar::valueChanged, this,
                [&](int v) { values << v; });
        // The answer chooses the success message's button; 1 asks for the destination folder to be
        // opened.
        fx.presenter.answers << answer;
        fx.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.dialog));
        QTest::mouseClick(fx.dialog.pOK, Qt::LeftButton);
        QVERIFY(fx.dialog.pbProgress->isVisible());
        QVERIFY(fx.dialog.isExporting());
        QTRY_VERIFY_WITH_TIMEOUT(!fx.dialog.isVisible(), 60000);
        QCOMPARE(fx.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(names(fx.dir.path()), expectedNames(3, true));
        QCOMPARE(QImageReader(fx.dir.filePath(QStringLiteral("Quillmere002_Solution.png"))).size(),
                 QSize(200, 283));
        const PageGeometry page = GetPrinterSetup(fx.settings.PageSetup);
        // Drawing is scaled against the printable area, while the stored resolution below is
        // computed against the whole paper.
        QCOMPARE(fx.dialog.worker().layout().unitsPerPoint(),
                 PageLayout::PictureScale(200, 283, page.printableWidth, page.printableHeight));
        // The picture states the resolution at which it covers the paper.
        QCOMPARE(QImage(fx.dir.filePath(QStringLiteral("Quillmere001.png"))).dotsPerMeterX(),
                 tSavePics::DotsPerMetreFor(200, 283, page.paperWidth, page.paperHeight));

        QCOMPARE(fx.presenter.shown.size(), 1);
        const UserMessage& m = fx.presenter.shown[0];
        QCOMPARE(m.icon, UserMessage::Icon::Information);
        QCOMPARE(m.text, QStringLiteral("Image creation successful."));
        QCOMPARE(m.informativeText,
                 QStringLiteral("The image set \"Quillmere\" was successfully created in  \"") +
                     QDir(fx.dir.path()).dirName() + QStringLiteral("\"."));
        QCOMPARE(m.buttons,
                 (QStringList{QStringLiteral("OK"), QStringLiteral("Show Destination Folder...")}));
        QCOMPARE(opened,
                 answer == 1 ? QList<QUrl>{QUrl::fromLocalFile(fx.dir.path())} : QList<QUrl>{});

        QCOMPARE(fx.dialog.pbProgress->maximum(), 3);
        QCOMPARE(fx.dialog.pbProgress->value(), 3);
        // Values recorded from valueChanged must never go down during the export.
        QVERIFY(std::is_sorted(values.begin(), values.end()));
        QVERIFY(!fx.dialog.isExporting());
        // The main window's layout holds the last saved sheet.
        QVERIFY(fx.mainLayout.Problems().rows() > 0);
        // The worker's layout is left empty once its grid has passed to the main layout.
        QCOMPARE(fx.dialog.worker().layout().Problems().rows(), 0);
    }

    void cancelDuringExport() {
        Fixture fx(5, true);
        std::atomic<bool> reached{false};
        // The worker is parked at the start of sheet 2.
        holdAtSheet(fx.dialog.worker(), 2, reached);
        fx.dialog.show();
        fx.dialog.pOK_Action();
        QTRY_VERIFY_WITH_TIMEOUT(reached.load(), 60000);
        // OK again starts nothing new.
        fx.dialog.pOK_Action();
        // The chooser still counts one call, showing that the second OK started no new export.
        QCOMPARE(fx.chooserCalls, 1);
        QTest::mouseClick(fx.dialog.pCancel, Qt::LeftButton);
        QVERIFY(fx.dialog.worker().Cancel);
        QTRY_VERIFY_WITH_TIMEOUT(!fx.dialog.isVisible(), 60000);
        QVERIFY(fx.dialog.worker().isFinished());
        // A stopped export closes the dialog as rejected and shows no message.
        QCOMPARE(fx.dialog.result(), int(QDialog::Rejected));
        QVERIFY(fx.presenter.shown.isEmpty());
        // The sheet in progress, 2, is finished with its solution before the stop.
        QCOMPARE(names(fx.dir.path()), expectedNames(2, true));
        QVERIFY(fx.mainLayout.Problems().rows() > 0);
    }

    void escapeDuringExportStops() {
        Fixture fx(5, false);
        std::atomic<bool> reached{false};
        // Parked at sheet 3 without solutions, so Escape must leave exactly three problem
        // pictures.
        holdAtSheet(fx.dialog.worker(), 3, reached);
        fx.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.dialog));
        fx.dialog.pOK_Action();
        QTRY_VERIFY_WITH_TIMEOUT(reached.load(), 60000);
        QTest::keyClick(&fx.dialog, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!fx.dialog.isVisible(), 60000);
        QCOMPARE(names(fx.dir.path()), expectedNames(3, false));
    }

    // Closing the window during an export stops the worker and waits for it.
    void closeDuringExport() {
        Fixture fx(5, true);
        std::atomic<bool> reached{false};
        holdAtSheet(fx.dialog.worker(), 2, reached);
        fx.dialog.show();
        fx.dialog.pOK_Action();
        QTRY_VERIFY_WITH_TIMEOUT(reached.load(), 60000);
        QVERIFY(fx.dialog.close());
        QVERIFY(!fx.dialog.isVisible());
        // close() returns only after the worker has finished, since isFinished is already true
        // right after it.
        QVERIFY(fx.dialog.worker().isFinished());
        QVERIFY(!fx.dialog.isExporting());
        QCOMPARE(names(fx.dir.path()), expectedNames(2, true));
        QVERIFY(fx.mainLayout.Problems().rows() > 0);
    }

    void destroyedDuringExport() {
        QTemporaryDir dir;
        Settings s = settingsFor(5, true);
        PageLayout layout(s);
        RecordingServices services;
        // The dialog is built by hand on the heap, so it can be deleted while the worker is still
        // parked.
        auto* dialog = new winSavePics(s, layout, services);
        dialog->eWidth->setText(QStringLiteral("200"));
        dialog->eHeight->setText(QStringLiteral("283"));
        dialog->setFolderChooser([&](QWidget*) { return dir.path(); });
        std::atomic<bool> reached{false};
        holdAtSheet(dialog->worker(), 2, reached);
        dialog->pOK_Action();
        QTRY_VERIFY_WITH_TIMEOUT(reached.load(), 60000);
        delete dialog;  // must stop and wait, not abort
        // Deletion lets sheet 2 finish, which shows the worker was stopped and waited for, not cut
        // short.
        QCOMPARE(names(dir.path()), expectedNames(2, true));
    }

    void failureReported() {
        Fixture fx;
        // A folder under a solution name blocks the export before anything is written.
        QVERIFY(QDir(fx.dir.path()).mkdir(QStringLiteral("Quillmere002_Solution.png")));
        const QList<QUrl>& opened = fx.presenter.opened;
        // Answer 1 on the failure message asks for the folder to be opened.
        fx.presenter.answers << 1;
        fx.dialog.show();
        fx.dialog.pOK_Action();
        QTRY_VERIFY_WITH_TIMEOUT(!fx.dialog.isVisible(), 60000);
        QCOMPARE(fx.presenter.shown.size(), 1);
        const UserMessage& m = fx.presenter.shown[0];
        QCOMPARE(m.icon, UserMessage::Icon::Warning);
        QCOMPARE(m.text, QStringLiteral("The image set could not be saved."));
        QCOMPARE(m.informativeText,
                 QStringLiteral("Nothing in \"") + QDir(fx.dir.path()).dirName() +
                     QStringLiteral("\" was changed.\n"
                                    "Quillmere002_Solution.png: it is a folder"));
        QCOMPARE(names(fx.dir.path()), QStringList{QStringLiteral("Quillmere002_Solution.png")});
        // The folder is opened even though the export failed.
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(fx.dir.path())});
    }
};

QTEST_MAIN(TestWinSavePics)
#include "tst_winSavePics.moc"
