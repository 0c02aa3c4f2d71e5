/*
 * Describes the menu bar as data and builds Qt widgets from it. Layout builds its three menus
 * once, on first call. Each item has an object name, an English caption and portable shortcut
 * text. The captions are marked with QT_TRANSLATE_NOOP so translation tools collect them, but they
 * stay English in the data. Build turns the layout into a QMenuBar that owns its menus and one
 * QAction per item owned by actionOwner, translating captions at build time, then gives three
 * items platform menu roles. Code elsewhere finds these actions by their object names.
 */
#include "app/MenuBar.h"

#include "platform/widgets/MenuItems.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace MenuBar {

const QList<MenuSpec>& Layout() {
    // The lambda runs once, when Layout is first called, and every later call returns the same
    // list.
    static const QList<MenuSpec> menus = [] {
        auto S = [](const char* s) { return QString::fromUtf8(s); };
        // An item given no shortcut gets an empty QString, and Build then sets no shortcut.
        auto item = [&](const char* name, const char* caption, const char* shortcut = "") {
            return ItemSpec{S(name), S(caption), S(shortcut)};
        };
        auto separator = [&](const char* name) {
            // Separators get a name too, so they are actions that can be found like any other
            // item; "-" is what marks them.
            return ItemSpec{S(name), QStringLiteral("-"), {}};
        };
        return QList<MenuSpec>{
            {S("FileMenu"),
             S(QT_TRANSLATE_NOOP("MenuBar", "&File")),
             {item("FileLoadSettings", QT_TRANSLATE_NOOP("MenuBar", "&Load Settings..."), "Ctrl+O"),
              item("FileSaveSettings", QT_TRANSLATE_NOOP("MenuBar", "&Save Settings..."), "Ctrl+S"),
              separator("UntitledSeparator2"),
              item("FilePrint", QT_TRANSLATE_NOOP("MenuBar", "&Print..."), "Ctrl+P"),
              item("FilePageSetup", QT_TRANSLATE_NOOP("MenuBar", "Page Set&up...")),
              item("FilePrintPreview", QT_TRANSLATE_NOOP("MenuBar", "Print Pre&view...")),
              item("FileExportPdf", QT_TRANSLATE_NOOP("MenuBar", "&Export PDF...")),
              item("FileClassList", QT_TRANSLATE_NOOP("MenuBar", "&Class List...")),
              separator("UntitledSeparator"),
              item("FilePreferences", QT_TRANSLATE_NOOP("MenuBar", "Pre&ferences..."), "Ctrl+,"),
              separator("UntitledSeparator3"),
              item("FileQuit", QT_TRANSLATE_NOOP("MenuBar", "E&xit"), "Ctrl+Q")}},
            {S("EditMenu"),
             S(QT_TRANSLATE_NOOP("MenuBar", "&Edit")),
             {item("EditUndo", QT_TRANSLATE_NOOP("MenuBar", "&Undo"), "Ctrl+Z"),
              separator("UntitledMenu1"),
              item("EditCut", QT_TRANSLATE_NOOP("MenuBar", "Cu&t"), "Ctrl+X"),
              item("EditCopy", QT_TRANSLATE_NOOP("MenuBar", "&Copy"), "Ctrl+C"),
              item("EditPaste", QT_TRANSLATE_NOOP("MenuBar", "&Paste"), "Ctrl+V"),
              item("EditClear", QT_TRANSLATE_NOOP("MenuBar", "&Delete")),
              separator("UntitledMenu0"),
              item("EditSelectAll", QT_TRANSLATE_NOOP("MenuBar", "Select &All"), "Ctrl+A")}},
            {S("HelpMenu"),
             S(QT_TRANSLATE_NOOP("MenuBar", "&Help")),
             {item("HelpHelp", QT_TRANSLATE_NOOP("MenuBar", "&Help"), "F1"),
              separator("UntitledSeparator0"),
              item("HelpDonate", QT_TRANSLATE_NOOP("MenuBar", "Donate...")),
              item("HelpCheckforUpdate", QT_TRANSLATE_NOOP("MenuBar", "&Check for Update")),
              item("HelpVisitWebsite", QT_TRANSLATE_NOOP("MenuBar", "&Visit Website")),
              separator("UntitledSeparator1"),
              item("AppleAbout", QT_TRANSLATE_NOOP("MenuBar", "About Quillmere"))}},
        };
    }();
    return menus;
}

// The layout keeps the English captions; the bar shows them translated.
static QString translated(const QString& caption) {
    // The context "MenuBar" matches the one the captions were marked with. When no translation
    // exists, for example in English where no translator is installed, the caption comes back
    // unchanged.
    return QCoreApplication::translate("MenuBar", caption.toUtf8().constData());
}

QMenuBar* Build(QObject* actionOwner) {
    auto* bar = new QMenuBar;
    bar->setObjectName(QStringLiteral("MenuBar1"));
    for (const MenuSpec& m : Layout()) {
        // Menus are children of the bar and are deleted with it, but their actions belong to
        // actionOwner and outlive the bar.
        auto* menu = new QMenu(translated(m.caption), bar);
        menu->setObjectName(m.name);
        // The menu's own action gets the menu's name as well, so a lookup by name can find the
        // menu.
        menu->menuAction()->setObjectName(m.name);
        for (const ItemSpec& i : m.items) {
            auto* a = new QAction(actionOwner);
            a->setObjectName(i.name);
            if (i.caption == QLatin1String("-")) {
                a->setSeparator(true);
            } else {
                a->setText(translated(i.caption));
                // PortableText reads "Ctrl" as the platform's main modifier, which is Command on
                // macOS.
                if (!i.shortcut.isEmpty())
                    a->setShortcut(QKeySequence(i.shortcut, QKeySequence::PortableText));
            }
            menu->addAction(a);
        }
        bar->addMenu(menu);
    }
    // Where the platform has its own places for these items (the application menu), use them.
    if (QAction* a = MenuItems::Find(bar, QStringLiteral("FilePreferences")))
        a->setMenuRole(QAction::PreferencesRole);
    if (QAction* a = MenuItems::Find(bar, QStringLiteral("FileQuit")))
        a->setMenuRole(QAction::QuitRole);
    if (QAction* a = MenuItems::Find(bar, QStringLiteral("AppleAbout")))
        a->setMenuRole(QAction::AboutRole);
    return bar;
}

}  // namespace MenuBar
