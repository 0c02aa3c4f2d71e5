// The Edit menu reached from the keyboard and the mouse while a number field has the focus, on
// the whole application: real key events go through the window, so the menu bar's mnemonics,
// the menus and the focus changes they cause are those a user meets.
#include "app/App.h"
#include "app/MenuBar.h"
#include "mainwindow/NumericField.h"
#include "mainwindow/winMain.h"
#include "platform/SystemServices.h"

#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

class tst_EditMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void openingAndClosingMenusKeepsTheField();
    void commandsByKeyboard();
    void commandsByMouse();
    void leavingFromTheMenuBarStillCorrects();

private:
    static App* app() { return App::instance(); }
    winMain* main() { return app()->MainWindow(); }
    QWindow* window() { return main()->windowHandle(); }
    // A key as the window system delivers it: to the open menu or the focused control.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(window(), k, mods);
    }
    // A click as the window system delivers it, at a point of a widget of the main window or
    // of an open menu.
    void click(QWidget* widget, QPoint at) {
        QWidget* top = widget->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, at));
    }
    // Opens the Edit menu with the mouse and returns it.
    QMenu* openEditMenuByMouse();
    void startTyping(NumericField* field, const QString& text);

    int mBeeps = 0;
};

void tst_EditMenu::initTestCase() {
    App::SetMinimumSplashTime(0);
    app()->Start();
    QVERIFY(QTest::qWaitForWindowActive(main()));
}

void tst_EditMenu::init() {
    mBeeps = 0;
    SystemServices::setBeepHook([this] { ++mBeeps; });
}

void tst_EditMenu::cleanup() {
    SystemServices::setBeepHook({});
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

QMenu* tst_EditMenu::openEditMenuByMouse() {
    QMenuBar* bar = app()->MenuBar1();
    click(bar, bar->actionGeometry(MenuBar::FindItem(bar, QStringLiteral("EditMenu"))).center());
    QMenu* menu = nullptr;
    [&] { QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))); }();
    return menu;
}

// Gives the field the focus and types the text into it, so its undo history holds the typing.
void tst_EditMenu::startTyping(NumericField* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), field);
    field->selectAll();
    field->del();
    for (const QChar c : text) QTest::keyClick(window(), c.toLatin1());
    QCOMPARE(field->text(), text);
    mBeeps = 0;  // leaving the field before may have corrected it
}

void tst_EditMenu::openingAndClosingMenusKeepsTheField() {
    winMain* w = main();
    w->eMax1->setText(QStringLiteral("999"));
    startTyping(w->eMin1, QStringLiteral("5000"));
    w->eMin1->setSelection(1, 2);

    // Alt+F opens the File menu; Esc closes it and leaves the menu bar highlighted; Esc again
    // returns to the field.
    key(Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    key(Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    key(Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), w->eMin1);
    // A menu opened with the mouse and closed with Esc.
    QVERIFY(openEditMenuByMouse());
    key(Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    key(Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), w->eMin1);

    QCOMPARE(w->eMin1->text(), QStringLiteral("5000"));
    QCOMPARE(w->eMin1->selectionStart(), 1);
    QCOMPARE(w->eMin1->selectedText(), QStringLiteral("00"));
    QVERIFY(w->eMin1->isUndoAvailable());
    QCOMPARE(mBeeps, 0);
    QCOMPARE(app()->record.Pref_Operand1_Min, 5000);
}

void tst_EditMenu::commandsByKeyboard() {
    winMain* w = main();
    QClipboard* clipboard = QApplication::clipboard();
    w->eMax2->setText(QStringLiteral("999"));
    startTyping(w->eMin2, QStringLiteral("123"));
    auto menu = [&](Qt::Key item) {
        key(Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        key(item);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_COMPARE(QApplication::focusWidget(), w->eMin2);
    };
    menu(Qt::Key_A);  // Select All
    QCOMPARE(w->eMin2->selectedText(), QStringLiteral("123"));
    menu(Qt::Key_C);  // Copy
    QCOMPARE(clipboard->text(), QStringLiteral("123"));
    w->eMin2->setSelection(1, 1);
    menu(Qt::Key_T);  // Cut
    QCOMPARE(w->eMin2->text(), QStringLiteral("13"));
    QCOMPARE(clipboard->text(), QStringLiteral("2"));
    menu(Qt::Key_P);  // Paste, filtered as typed
    QCOMPARE(w->eMin2->text(), QStringLiteral("123"));
    w->eMin2->setCursorPosition(0);
    menu(Qt::Key_D);  // Delete
    QCOMPARE(w->eMin2->text(), QStringLiteral("23"));
    menu(Qt::Key_U);  // Undo
    QCOMPARE(w->eMin2->text(), QStringLiteral("123"));
    QCOMPARE(mBeeps, 0);
}

void tst_EditMenu::commandsByMouse() {
    winMain* w = main();
    QMenuBar* bar = app()->MenuBar1();
    w->eMax2->setText(QStringLiteral("999"));
    startTyping(w->eMin2, QStringLiteral("45"));
    auto choose = [&](const char* itemName) {
        QMenu* menu = openEditMenuByMouse();
        QVERIFY(menu);
        QAction* item = MenuBar::FindItem(bar, QLatin1String(itemName));
        click(menu, menu->actionGeometry(item).center());
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_COMPARE(QApplication::focusWidget(), w->eMin2);
    };
    choose("EditSelectAll");
    QCOMPARE(w->eMin2->selectedText(), QStringLiteral("45"));
    choose("EditCopy");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("45"));
    choose("EditCut");
    QCOMPARE(w->eMin2->text(), QString());
    choose("EditPaste");
    choose("EditPaste");
    QCOMPARE(w->eMin2->text(), QStringLiteral("4545"));
    w->eMin2->setCursorPosition(0);
    choose("EditClear");
    QCOMPARE(w->eMin2->text(), QStringLiteral("545"));
    choose("EditUndo");
    QCOMPARE(w->eMin2->text(), QStringLiteral("4545"));
    QCOMPARE(mBeeps, 0);
}

// With the menu bar highlighted (Alt+F, Esc), a click into another control is a move to
// another control of the window: the field is corrected as if Tab had been pressed.
void tst_EditMenu::leavingFromTheMenuBarStillCorrects() {
    winMain* w = main();
    w->eMax1->setText(QStringLiteral("999"));
    startTyping(w->eMin1, QStringLiteral("5000"));
    key(Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    key(Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    click(w->eSheets, w->eSheets->rect().center());
    QTRY_COMPARE(QApplication::focusWidget(), w->eSheets);
    QCOMPARE(w->eMin1->text(), QStringLiteral("999"));
    QCOMPARE(mBeeps, 1);
}

int main(int argc, char** argv) {
    App app(argc, argv);
    tst_EditMenu test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_EditMenu.moc"
