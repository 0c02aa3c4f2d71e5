// File menu handlers and settings files.
#include "store/AppPrefs.h"
#include "store/ClassList.h"
#include "core/FileTypes.h"
#include "core/Settings.h"
#include "sheet/widgets/ExportPdf.h"
#include "sheet/widgets/Printing.h"
#include "store/SettingsFile.h"
#include "ui/WinPrefs.h"
#include "mainwindow/winMain.h"
#include "platform/widgets/WindowServices.h"
#include "platform/widgets/MenuItems.h"

#include <QAction>
#include <QFileInfo>
#include <tuple>
#include <QMenu>
#include <QMenuBar>

namespace {

// Shows every message of the outcome in order, whether the store call succeeded or failed.
void showMessages(const SystemServices& services, const StoreOutcome& outcome) {
    for (const UserMessage& m : outcome.messages) services.show(m);
}

}  // namespace

// Connects menu items found by object name to their handlers. An item the menu bar lacks is
// skipped, so a menu without it simply gets no handler. The handlers' results are ignored here.
void winMain::AddMenuHandlers() {
    auto* bar = qobject_cast<QMenuBar*>(menuWidget());
    const std::pair<const char*, bool (winMain::*)()> handlers[] = {
        {"FilePageSetup", &winMain::_FilePageSetup_Action},
        {"FilePrint", &winMain::_FilePrint_Action},
        {"FilePreferences", &winMain::_FilePreferences_Action},
        {"FileSaveSettings", &winMain::_FileSaveSettings_Action},
        {"FileLoadSettings", &winMain::_FileLoadSettings_Action},
        {"FileClassList", &winMain::_FileClassList_Action},
    };
    // The init-capture copies the member pointer into each lambda, so every item keeps its own
    // handler after the loop ends.
    for (const auto& [item, handler] : handlers) {
        if (QAction* a = MenuItems::Find(bar, QLatin1String(item)))
            connect(a, &QAction::triggered, this, [this, h = handler] { (this->*h)(); });
    }
    if (QAction* a = MenuItems::Find(bar, QStringLiteral("FileExportPdf")))
        connect(a, &QAction::triggered, this, [this] {
            // The controls are read first so that a new layout made by AskPrintSystem, and the PDF
            // itself, use the edits on screen.
            GetGUI();
            AskPrintSystem();
            ExportPdf::Run(mSettings, mLayout, LastFile, mServices, this);
        });
    if (QAction* a = MenuItems::Find(bar, QStringLiteral("FilePrintPreview")))
        connect(a, &QAction::triggered, this, [this] {
            // Print preview gets GetGUI as a callback rather than a call, leaving to Printing when
            // the controls are read.
            AskPrintSystem();
            Printing::ShowPrintPreview(
                mSettings, mLayout, [this] { GetGUI(); }, this);
        });
}

bool winMain::_FilePageSetup_Action() {
    // Layout and count are redone only when the dialog reports a change.
    if (ShowPageSetup()) PrintSettingsChanged();
    return true;
}

bool winMain::_FilePrint_Action() {
    DoPrint();
    return true;
}

// Compares a snapshot of the problem options taken before the modal dialog with the options after
// it. Tuple comparison finds a change in any one of them, so a single edit is enough to draw new
// problems.
bool winMain::_FilePreferences_Action() {
    WinPrefs dialog(
        mSettings, [this] { showMessages(mServices, AppPrefs::WritePrefs(mSettings)); }, this);
    dialog.setUpdateChecker(mUpdateChecker);
    dialog.placeOver(this);
    const auto problemOptions = [this] {
        const Settings& s = mSettings;
        return std::tuple(s.Pref_NoRepeats, s.Pref_AdditionCarry, s.Pref_SubtractionBorrow,
                          s.Pref_AvoidTrivial, s.Pref_Unknown, s.Pref_Factors, s.decimals());
    };
    const auto before = problemOptions();
    // Kept apart because SetGUI must come before MathSettingsChanged. That call reads the fields
    // back with the new places, and text still written in the old places would be read wrongly.
    const int places = mSettings.decimals();
    dialog.exec();
    // The range fields show the ranges in the new places.
    if (mSettings.decimals() != places) SetGUI();
    // The problem options live on the dialog's page but shape the sheet and the example.
    if (problemOptions() != before) MathSettingsChanged();
    return true;
}

bool winMain::_FileSaveSettings_Action() {
    SaveSettings();
    return true;
}

bool winMain::_FileLoadSettings_Action() {
    LoadSettings();
    return true;
}

namespace {

// The file given, else the one the user picks in an open dialog; empty when cancelled.
QString fileToLoad(const WindowServices& services, QWidget* parent, const QString& given,
                   const QString& title, const QString& prompt, const QString& filter) {
    // A given path skips the dialog. Whether the file can be read is left to the loader, which
    // reports through its outcome.
    if (!given.isEmpty()) return given;
    FileDialogRequest r;
    r.kind = FileDialogRequest::Kind::Open;
    r.title = title;
    r.prompt = prompt;
    r.acceptLabel = winMain::tr("Load");
    r.filter = filter;
    return services.runFileDialog(parent, r);
}

}  // namespace

void winMain::SaveSettings() {
    FileDialogRequest r;
    r.kind = FileDialogRequest::Kind::Save;
    r.prompt = tr("Select a filename and destination for the current settings");
    // The dialog starts at the last settings file saved or loaded.
    r.suggestedPath = QFileInfo(LastFile).absoluteFilePath();
    r.filter = FileTypes1::QuillmereSettings().DialogFilter();
    // mid(1) drops the first character of the extensions string for the dialog's suffix.
    r.defaultSuffix = FileTypes1::QuillmereSettings().Extensions.mid(1);
    const QString path = mServices.runFileDialog(this, r);
    if (path.isEmpty()) return;
    const StoreOutcome saved = SettingsFile::SaveSettings(mSettings, path);
    showMessages(mServices, saved);
    // The remembered file changes only when the save succeeded.
    if (saved) LastFile = path;
}

void winMain::LoadSettings(const QString& file) {
    const QString path = fileToLoad(mServices, this, file, tr("Load Settings"),
                                    tr("Select a settings file to be loaded"),
                                    FileTypes1::QuillmereSettings().DialogFilter());
    if (path.isEmpty()) return;
    const StoreOutcome loaded = SettingsFile::LoadSettings(mSettings, path);
    showMessages(mServices, loaded);
    if (!loaded) return;
    // The record goes into the controls first, under SetGUI's guard. The two reactions then read
    // them back, draw new problems and lay out the sheet again.
    SetGUI();
    MathSettingsChanged();
    PrintSettingsChanged();
    LastFile = path;
}

namespace {

// Exactly one gives the singular; zero reads "0 names".
QString namesText(qsizetype count) {
    return count == 1 ? winMain::tr("1 name") : winMain::tr("%1 names").arg(count);
}

}  // namespace

// With a list in use, a message offers three buttons: 0 choose another, 1 no class list, 2 close.
// Close is both the default and the escape button. Answer 1 clears the list and stops, and any
// answer but 0 stops. Only 0, or having no list at all, goes on to the file dialog.
bool winMain::_FileClassList_Action() {
    if (!mSettings.ClassList.isEmpty()) {
        UserMessage m;
        m.icon = UserMessage::Icon::Information;
        m.title = tr("Class List");
        m.text = tr("The class list \"%1\" holds %2.")
                     .arg(QFileInfo(mSettings.ClassListFile).fileName(),
                          namesText(mSettings.ClassList.size()));
        m.informativeText =
            tr("Printing, the PDF and the pictures make one copy of the set for "
               "each name, in list order.");
        m.buttons = {tr("Choose Another List..."), tr("No Class List"), tr("Close")};
        m.defaultButton = 2;
        m.escapeButton = 2;
        const int answer = mServices.show(m);
        if (answer == 1) SetClassList({}, {});
        if (answer != 0) return true;
    }
    LoadClassList();
    return true;
}

void winMain::LoadClassList(const QString& file) {
    const QString path = fileToLoad(mServices, this, file, tr("Class List"),
                                    tr("Select a text file with one name a line"),
                                    tr("Text files (*.txt);;All files (*)"));
    if (path.isEmpty()) return;
    QStringList names;
    // The names are taken only when reading succeeded, so a failed read leaves the list in use
    // untouched.
    const StoreOutcome read = ClassList::Load(path, &names);
    showMessages(mServices, read);
    if (!read) return;
    SetClassList(names, path);
    UserMessage m;
    m.icon = UserMessage::Icon::Information;
    m.title = tr("Class List");
    // The confirmation comes after the list is in use, so the preview already shows the first
    // name.
    m.text = tr("Read %1 from \"%2\".").arg(namesText(names.size()), QFileInfo(path).fileName());
    m.informativeText =
        tr("Printing, the PDF and the pictures now make one copy of the set for "
           "each name, in list order, with the name on its sheets.");
    mServices.show(m);
}

void winMain::SetClassList(const QStringList& names, const QString& file) {
    mSettings.ClassList = names;
    mSettings.ClassListFile = file;
    // The preview shows the first child's sheet, as the run starts with it.
    mLayout.setPupilName(names.value(0));
    // Lays the sheet out again and counts it, as a change of print settings would.
    PrintSettingsChanged();
}
