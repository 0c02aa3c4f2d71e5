/*
 * Checks how WindowSettings reach a QWidget's geometry, and how they get back out. Each case
 * builds a window with known geometry, applies settings through ApplyWindowSettings and compares
 * the geometry that results. The rows expect every out-of-range or unset value to leave that part
 * of the geometry as it was. A last case reads geometry with CreateWindowSettings, saves it
 * through Preferences to a file, reads it back and applies it to a fresh window before it is
 * shown.
 */
#include "store/Preferences.h"
#include "support/TempFolder.h"
#include "platform/widgets/WindowSettingsOps.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

class tst_WindowSettingsOps : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void allMinusOneChangesNothing();
    void position_data();
    void position();
    void size_data();
    void size();
    void closeAndReopenRestoresGeometry();
};

namespace {
// The bounds come from the primary screen's available area, so rows made in position_data and the
// checks in position rely on that one screen.
QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}
}  // namespace

// A default WindowSettings must not move or resize a window that is already shown.
void tst_WindowSettingsOps::allMinusOneChangesNothing() {
    QWidget w;
    w.setGeometry(60, 70, 300, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect before = w.geometry();
    ApplyWindowSettings(WindowSettings{}, w);
    QCOMPARE(w.geometry(), before);
}

void tst_WindowSettingsOps::position_data() {
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<bool>("moves");
    QVERIFY(QGuiApplication::primaryScreen());
    const QRect a = available();
    QTest::newRow("inside") << qint64(a.x() + 25) << qint64(a.y() + 35) << true;
    QTest::newRow("top-left corner") << qint64(a.x()) << qint64(a.y()) << true;
    QTest::newRow("last column") << qint64(a.x() + a.width() - 1) << qint64(a.y() + 10) << true;
    QTest::newRow("one past the right edge")
        << qint64(a.x() + a.width()) << qint64(a.y() + 10) << false;
    QTest::newRow("one past the bottom edge")
        << qint64(a.x() + 10) << qint64(a.y() + a.height()) << false;
    QTest::newRow("left of the screen") << qint64(a.x() - 1) << qint64(a.y() + 10) << false;
    // 2^40 truncated to int is 0, which could fall on the screen, so this row checks that the
    // 64-bit value is rejected rather than cut down.
    QTest::newRow("beyond 32 bits") << (qint64(1) << 40) << qint64(a.y() + 10) << false;
}

void tst_WindowSettingsOps::position() {
    QFETCH(qint64, left);
    QFETCH(qint64, top);
    QFETCH(bool, moves);
    // The rows were built from the primary screen alone; with more screens a point past its edge
    // could lie on another one.
    if (QGuiApplication::screens().size() != 1)
        QSKIP("expects the single screen of the offscreen platform");
    QWidget w;
    // Starting inside the available area means a rejected position leaves a known, on-screen
    // geometry to compare against.
    w.setGeometry(available().x() + 5, available().y() + 6, 200, 150);
    const QRect before = w.geometry();
    WindowSettings s;
    s.Left = left;
    s.Top = top;
    ApplyWindowSettings(s, w);
    // A move keeps the 200 × 150 size; only the top-left corner changes.
    if (moves)
        QCOMPARE(w.geometry(), QRect(int(left), int(top), 200, 150));
    else
        QCOMPARE(w.geometry(), before);
}

void tst_WindowSettingsOps::size_data() {
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<QSize>("expected");
    // Window starts at 300 × 250, minimum 200 × 150, maximum 1000 × 800.
    QTest::newRow("within") << qint64(420) << qint64(330) << QSize(420, 330);
    QTest::newRow("at the minimum") << qint64(200) << qint64(150) << QSize(200, 150);
    QTest::newRow("at the maximum") << qint64(1000) << qint64(800) << QSize(1000, 800);
    QTest::newRow("below the minimum") << qint64(199) << qint64(149) << QSize(300, 250);
    QTest::newRow("above the maximum") << qint64(1001) << qint64(801) << QSize(300, 250);
    QTest::newRow("width only") << qint64(500) << qint64(-1) << QSize(500, 250);
    // Both 2^33 and -2^33 truncate to int 0, so accepting them after a cast would shrink the
    // window instead of leaving it at 300 × 250.
    QTest::newRow("beyond 32 bits") << (qint64(1) << 33) << -(qint64(1) << 33) << QSize(300, 250);
}

void tst_WindowSettingsOps::size() {
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(QSize, expected);
    QWidget w;
    w.setMinimumSize(200, 150);
    w.setMaximumSize(1000, 800);
    w.resize(300, 250);
    const QPoint pos = w.geometry().topLeft();
    WindowSettings s;
    s.Width = width;
    s.Height = height;
    ApplyWindowSettings(s, w);
    QCOMPARE(w.geometry().size(), expected);
    // Applying only a size must never move the window.
    QCOMPARE(w.geometry().topLeft(), pos);
}

// Recorded on close, stored in the preferences file, applied to a new window before it shows.
void tst_WindowSettingsOps::closeAndReopenRestoresGeometry() {
    TempPrefsFolder dir;
    const QRect a = available();
    const QRect wanted(a.x() + 40, a.y() + 50, 333, 222);
    {
        QWidget w;
        w.setGeometry(wanted);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const WindowSettings recorded = CreateWindowSettings(w);
        QCOMPARE(recorded,
                 (WindowSettings{wanted.y(), wanted.x(), wanted.width(), wanted.height()}));
        w.close();
        Preferences p;
        p.Filename = QStringLiteral("Geometry.plist");
        p.PutWin(QStringLiteral("Pref_WinMain"), recorded);
        QVERIFY(p.WriteFile());
    }
    Preferences p;
    p.Filename = QStringLiteral("Geometry.plist");
    QVERIFY(p.ReadFile());
    QWidget w;
    // The geometry is applied before show(), to a window that has no geometry of its own yet.
    ApplyWindowSettings(p.GetWin(QStringLiteral("Pref_WinMain")), w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.geometry(), wanted);
}

QTEST_MAIN(tst_WindowSettingsOps)
#include "tst_WindowSettingsOps.moc"
