#include "ui/AboutWindow.h"
#include "core/AppConfig.h"
#include "platform/widgets/Canvas.h"
#include "ui/InfoResources.h"
#include "ui/WinSplash.h"

#include <QApplication>
#include <QDate>
#include <QImageReader>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

namespace {

// Built at compile time from QUILLMERE_SOURCE_DIR, so the tests read the delivered pictures where
// they lie in the source tree; moving or renaming that folder breaks deliveredArtwork and every
// check that expects a painted icon.
const QString kResources = QStringLiteral(QUILLMERE_SOURCE_DIR "/resources/Quillmere Resources");

// Walks every top-level widget, hidden ones included, so a second about box that Show failed to
// reuse is counted even if it never became visible.
int openAboutBoxes() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<AboutWindow*>(w)) ++n;
    return n;
}

// True when the widget's rendering holds more than one colour.
bool showsSomething(QWidget* w) {
    // The top-left pixel is taken as the background; the scan returns true at the first pixel that
    // differs, so a canvas with nothing painted on it, one flat colour, gives false.
    const QImage image = w->grab().toImage();
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first) return true;
    return false;
}

}  // namespace

class tst_AboutSplash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void copyrightYears_data();
    void copyrightYears();
    void aboutTwiceGivesOneBoxFormattedOnce();
    void aboutBoxLayout();
    void missingPicturesLeaveCanvasesEmpty();
    void fitRule_data();
    void fitRule();
    void splashFitsTheName();
    void splashShowsAndCloses();
    void deliveredArtwork();
    void closesWithEscapeAndCtrlW_data();
    void closesWithEscapeAndCtrlW();
};

void tst_AboutSplash::cleanup() {
    // Flushing posted DeferredDelete events lets a deletion scheduled by the close take effect
    // now, so instance() and openAboutBoxes start at zero in the next test.
    if (AboutWindow* w = AboutWindow::instance()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_AboutSplash::copyrightYears_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("years");
    // Rows lie around the first year f: f alone gives one year, f + 1 and f + 6 give the range "f
    // - year", and a clock three years before f gives only that year, never a backwards range.
    const int f = AppConfig::firstYear();
    QTest::newRow("in the first year") << f << QString::number(f);
    QTest::newRow("a later year") << f + 6 << QStringLiteral("%1 - %2").arg(f).arg(f + 6);
    QTest::newRow("the year after") << f + 1 << QStringLiteral("%1 - %2").arg(f).arg(f + 1);
    QTest::newRow("clock before the first year") << f - 3 << QString::number(f - 3);
}

void tst_AboutSplash::copyrightYears() {
    QFETCH(int, year);
    QFETCH(QString, years);
    QCOMPARE(InfoResources::CopyrightString(year),
             QStringLiteral("Copyright \u00A9 %1 %2.\nAll rights reserved.")
                 .arg(years, AppConfig::rightsHolder()));
    // Without an injected year the clock's year is used.
    QCOMPARE(InfoResources::CopyrightString(),
             InfoResources::CopyrightString(QDate::currentDate().year()));
}

void tst_AboutSplash::aboutTwiceGivesOneBoxFormattedOnce() {
    // Show is called twice with the same folder; the same pointer must come back and only one box
    // may exist.
    AboutWindow* first = AboutWindow::Show(kResources);
    AboutWindow* second = AboutWindow::Show(kResources);
    QCOMPARE(second, first);
    QCOMPARE(openAboutBoxes(), 1);

    // The credits are set and formatted afresh: no tags, bold headings, small-print disclaimer.
    QTextEdit* credits = first->EditAppCredits;
    const QString plain = credits->toPlainText();
    QVERIFY(!plain.contains(QLatin1Char('<')));
    QVERIFY(!plain.contains(QLatin1Char('>')));
    const QStringList lines = plain.split(QLatin1Char('\n'));
    // Seven lines: the author heading, three indented contact lines, a line that is not checked,
    // the disclaimer heading and its text.
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], QStringLiteral("Author:"));
    QCOMPARE(lines[1], QStringLiteral("      ") + AppConfig::author());
    QCOMPARE(lines[2], QStringLiteral("      ") + AppConfig::contact());
    QCOMPARE(lines[3], QStringLiteral("      ") + AppConfig::website());
    QCOMPARE(lines[5], QStringLiteral("Disclaimer:"));
    QVERIFY(lines[6].contains(QStringLiteral("without warranty")));

    QTextDocument* doc = credits->document();
    // Reads the format of the first fragment of a block only, so each credits line is checked at
    // its start; a style change later in the line goes unseen.
    auto formatOfLine = [&](int line) {
        return doc->findBlockByNumber(line).begin().fragment().charFormat();
    };
    QCOMPARE(formatOfLine(0).fontWeight(), int(QFont::Bold));
    QCOMPARE(formatOfLine(1).fontWeight(), int(QFont::Normal));
    QCOMPARE(formatOfLine(5).fontWeight(), int(QFont::Bold));
    QCOMPARE(formatOfLine(6).fontWeight(), int(QFont::Normal));
    // The disclaimer's 10-pixel size is checked both as the stored property and as the resolved
    // font, while the first address line must carry no size property at all and keeps the editor's
    // own size.
    QCOMPARE(formatOfLine(6).intProperty(QTextFormat::FontPixelSize), 10);
    QCOMPARE(formatOfLine(6).font().pixelSize(), 10);
    QVERIFY(!formatOfLine(1).hasProperty(QTextFormat::FontPixelSize));
    // A cursor at position 0 means the box opens at the start of the credits, not where formatting
    // left the cursor.
    QCOMPARE(credits->textCursor().position(), 0);
}

void tst_AboutSplash::closesWithEscapeAndCtrlW_data() {
    // QKeyCombination carries key and modifiers in one column, so Esc needs no modifier and Ctrl+W
    // carries ControlModifier.
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Esc") << QKeyCombination(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeyCombination(Qt::ControlModifier, Qt::Key_W);
}

void tst_AboutSplash::closesWithEscapeAndCtrlW() {
    QFETCH(QKeyCombination, key);
    AboutWindow* w = AboutWindow::Show(kResources);
    // Waiting until the box is active makes the key event go to it rather than to whatever window
    // had focus before.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->windowHandle(), key.key(), key.keyboardModifiers());
    // QTRY_VERIFY polls while processing events, since closing and deleting may finish only after
    // the key event has been handled.
    QTRY_VERIFY(!AboutWindow::instance());
    QCOMPARE(openAboutBoxes(), 0);
}

void tst_AboutSplash::aboutBoxLayout() {
    AboutWindow* w = AboutWindow::Show(kResources);
    QCOMPARE(w->windowTitle(), QStringLiteral("About Quillmere"));
    // The box is fixed at 284 by 366 pixels: minimum equals maximum, so it cannot be resized.
    QCOMPARE(w->size(), QSize(284, 366));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!w->isModal());
    // Compared against the available area of the primary screen, so a taskbar or panel shifts the
    // expected centre.
    QCOMPARE(w->geometry().center(),
             QGuiApplication::primaryScreen()->availableGeometry().center());

    QCOMPARE(w->StatAppName->text(), QStringLiteral("Quillmere"));
    QVERIFY(w->StatAppName->font().bold());
    QCOMPARE(w->StatAppName->font().pixelSize(), 14);
    QCOMPARE(w->StatAppVersion->text(), QStringLiteral("Version 1.4.0 (Build 46), 64-bit"));
    QCOMPARE(w->StatAppCopyright->text(), InfoResources::CopyrightString());
    // The 64-pixel icon is centred across the 284-pixel width: 110 + 32 = 142 = 284 / 2.
    QCOMPARE(w->AppIconCanvas->geometry(), QRect(110, 8, 64, 64));
    // The credits fill the whole width from y 132 down to 272, leaving 94 pixels below them.
    QCOMPARE(w->EditAppCredits->geometry(), QRect(0, 132, 284, 140));
    QVERIFY(w->EditAppCredits->isReadOnly());
    QVERIFY(showsSomething(w->AppIconCanvas));
}

void tst_AboutSplash::missingPicturesLeaveCanvasesEmpty() {
    QTemporaryDir empty;
    // A folder holding no pictures makes each loader return a null result; both windows must still
    // open, with a blank canvas.
    QVERIFY(InfoResources::AboutIcon(empty.path()).isNull());
    QVERIFY(InfoResources::SplashIcon(empty.path()).isNull());
    QVERIFY(InfoResources::WindowIcon(empty.path()).isNull());

    AboutWindow* about = AboutWindow::Show(empty.path());
    QVERIFY(about->isVisible());
    QVERIFY(!showsSomething(about->AppIconCanvas));
    about->close();

    WinSplash splash(empty.path());
    // Show(false) is the same call used in splashShowsAndCloses; the splash lives on the stack
    // here, so it is closed explicitly.
    splash.Show(false);
    QVERIFY(splash.isVisible());
    QVERIFY(!showsSomething(splash.cvSplashIcon));
    splash.Close();
}

void tst_AboutSplash::fitRule_data() {
    // Widths at a size are perPoint × size + offset pixels; the label is 289 pixels wide.
    QTest::addColumn<int>("perPoint");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("expected");
    QTest::newRow("fits at 24") << 10 << 0 << 24;                       // 240
    QTest::newRow("just under the label width") << 12 << 0 << 24;       // 288
    // A width equal to the label's counts as too wide; only a strictly smaller width fits, so this
    // row steps down once.
    QTest::newRow("exactly the label width shrinks") << 9 << 73 << 23;  // 289, then 280
    QTest::newRow("shrinks until it fits") << 13 << 0 << 22;            // 312, 299, 286
    QTest::newRow("fits at 13") << 22 << 0 << 13;                       // 13 → 286
    QTest::newRow("too wide at 13 ends at 12") << 23 << 0 << 12;        // 13 → 299
    // 100 × 13 = 1300 never fits, so the result is the 12-point floor, returned without measuring
    // at 12.
    QTest::newRow("never fits") << 100 << 0 << 12;
}

void tst_AboutSplash::fitRule() {
    QFETCH(int, perPoint);
    QFETCH(int, offset);
    QFETCH(int, expected);
    QList<int> measured;
    // The measuring function records every size asked for, so the test checks not only the answer
    // but which sizes were tried: 24 first and nothing at or below 12.
    const int size = WinSplash::FitSize(
        [&](int points) {
            measured << points;
            return double(points * perPoint + offset);
        },
        24, 289, 12);
    QCOMPARE(size, expected);
    QCOMPARE(measured.first(), 24);
    // The rule stops on reaching 12 points; it never measures there or below.
    QVERIFY(*std::min_element(measured.begin(), measured.end()) >= 13);
}

// Uses the real font, so the longer name is checked only by bounds: below 24, at least 12, and
// narrower than the 289-pixel label unless the floor was reached.
void tst_AboutSplash::splashFitsTheName() {
    WinSplash splash(kResources);
    QCOMPARE(splash.StatAppName->text(), QStringLiteral("Quillmere"));
    QCOMPARE(splash.NameSize(), 24);
    QVERIFY(splash.StatAppName->font().bold());

    splash.FitName(QStringLiteral("Quillmere Worksheet Studio"));
    QVERIFY(splash.NameSize() < 24);
    QVERIFY(splash.NameSize() >= 12);
    QFont f = splash.StatAppName->font();
    QVERIFY(QFontMetricsF(f, splash.StatAppName).horizontalAdvance(splash.StatAppName->text()) <
                289 ||
            splash.NameSize() == 12);

    splash.FitName(QStringLiteral("Quillmere Quillmere Quillmere Quillmere Quillmere"));
    // The name repeated five times is expected to stay too wide down to 13 points and end at the
    // floor.
    QCOMPARE(splash.NameSize(), 12);
}

void tst_AboutSplash::splashShowsAndCloses() {
    WinSplash splash(kResources);
    QCOMPARE(splash.size(), QSize(500, 200));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    // Without WA_QuitOnClose, closing the splash cannot by itself end the application when it is
    // the last window shown.
    QVERIFY(!splash.testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(splash.StatAppVersion->text(), QStringLiteral("Version 1.4.0 (Build 46), 64-bit"));
    QCOMPARE(splash.StatAppCopyright->text(), InfoResources::CopyrightString());

    splash.Show(false);
    // Shown and painted before control returns, with no event loop running afterwards.
    QVERIFY(splash.isVisible());
    QVERIFY(splash.windowHandle() && splash.windowHandle()->isExposed());
    QCOMPARE(splash.geometry().center(),
             QGuiApplication::primaryScreen()->availableGeometry().center());
    const QImage shot = splash.grab().toImage();
    // A pixel near the bottom centre of the 500 by 200 splash must be plain white background.
    QCOMPARE(shot.pixelColor(250, 190), QColor(Qt::white));
    QVERIFY(showsSomething(splash.cvSplashIcon));

    splash.Close();
    QVERIFY(!splash.isVisible());
}

void tst_AboutSplash::deliveredArtwork() {
    const ScaledPicture& about = InfoResources::AboutIcon(kResources);
    QCOMPARE(about.naturalSize(), QSize(64, 64));
    QCOMPARE(about.representationFor(1).size(), QSize(64, 64));
    // Representations are chosen by device pixel ratio: 1.5 gives the 128-pixel image, the double
    // size, and from 3 upwards the 192-pixel image is the largest there is.
    QCOMPARE(about.representationFor(1.5).size(), QSize(128, 128));
    QCOMPARE(about.representationFor(3).size(), QSize(192, 192));
    QCOMPARE(about.representationFor(4).size(), QSize(192, 192));
    const ScaledPicture& splash = InfoResources::SplashIcon(kResources);
    QCOMPARE(splash.naturalSize(), QSize(128, 128));
    QCOMPARE(splash.representationFor(2).size(), QSize(256, 256));
    // Loaded once: the same picture comes back.
    QCOMPARE(&InfoResources::SplashIcon(kResources), &splash);

    const QIcon window = InfoResources::WindowIcon(kResources);
    // The window icon must offer both the smallest and the largest size.
    QVERIFY(window.availableSizes().contains(QSize(16, 16)));
    QVERIFY(window.availableSizes().contains(QSize(256, 256)));

    // The document icon is a real multi-size .ico that Qt's reader can open.
    for (const QString& name : {QStringLiteral("DocIcon0.ico"), QStringLiteral("AppIcon.ico")}) {
        QImageReader reader(kResources + QLatin1Char('/') + name);
        QCOMPARE(reader.format(), QByteArray("ico"));
        // Each file must hold seven square frames with an alpha channel, read one by one, in sizes
        // 16 up to 256 in that order.
        QCOMPARE(reader.imageCount(), 7);
        QList<int> sizes;
        for (int i = 0; i < reader.imageCount(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.width(), image.height());
            QVERIFY(image.hasAlphaChannel());
            sizes << image.width();
        }
        QCOMPARE(sizes, (QList<int>{16, 24, 32, 48, 64, 128, 256}));
    }
}

QTEST_MAIN(tst_AboutSplash)
#include "tst_AboutSplash.moc"
