#include "app/MenuBar.h"

#include "platform/widgets/MenuItems.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace MenuBar {

const QList<MenuSpec>& Layout() {
    static const QList<MenuSpec> menus = [] {
        auto S = [](const char* s) { return QString::fromUtf8(s); };
        auto item = [&](const char* name, const char* caption, const char* shortcut = "") {
            return ItemSpec{S(name), S(caption), S(shortcut)};
        };
        auto separator = [&](const char* name) {
            return ItemSpec{S(name), QStringLiteral("-"), {}};
        };
        return QList<MenuSpec>{
            {S("FileMenu"),
             S("&File"),
             {item("FileLoadSettings", "&Load Settings...", "Ctrl+O"),
              item("FileSaveSettings", "&Save Settings...", "Ctrl+S"),
              separator("UntitledSeparator2"), item("FilePrint", "&Print...", "Ctrl+P"),
              item("FilePageSetup", "Page Set&up..."), item("FileExportPdf", "&Export PDF..."),
              separator("UntitledSeparator"), item("FilePreferences", "Pre&ferences...", "Ctrl+,"),
              separator("UntitledSeparator3"), item("FileQuit", "E&xit")}},
            {S("EditMenu"),
             S("&Edit"),
             {item("EditUndo", "&Undo", "Ctrl+Z"), separator("UntitledMenu1"),
              item("EditCut", "Cu&t", "Ctrl+X"), item("EditCopy", "&Copy", "Ctrl+C"),
              item("EditPaste", "&Paste", "Ctrl+V"), item("EditClear", "&Delete"),
              separator("UntitledMenu0"), item("EditSelectAll", "Select &All", "Ctrl+A")}},
            {S("HelpMenu"),
             S("&Help"),
             {item("HelpHelp", "&Help"), separator("UntitledSeparator0"),
              item("HelpDonate", "Donate..."), item("HelpCheckforUpdate", "&Check for Update"),
              item("HelpVisitWebsite", "&Visit Website"), separator("UntitledSeparator1"),
              item("AppleAbout", "About Quillmere")}},
        };
    }();
    return menus;
}

QMenuBar* Build(QObject* actionOwner) {
    auto* bar = new QMenuBar;
    bar->setObjectName(QStringLiteral("MenuBar1"));
    for (const MenuSpec& m : Layout()) {
        auto* menu = new QMenu(m.caption, bar);
        menu->setObjectName(m.name);
        menu->menuAction()->setObjectName(m.name);
        for (const ItemSpec& i : m.items) {
            auto* a = new QAction(actionOwner);
            a->setObjectName(i.name);
            if (i.caption == QLatin1String("-")) {
                a->setSeparator(true);
            } else {
                a->setText(i.caption);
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
