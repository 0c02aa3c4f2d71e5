/*
 * Runs the save-as-images dialog. It checks the picture size and set name, asks for a folder,
 * confirms replacing an existing set, then starts the tSavePics worker thread and reacts to that
 * thread's queued progress and finished signals. mExporting ties the steps together: pOK_Action
 * sets it just before start, and finishExport clears it after waiting for the worker and handing
 * its grid to the main layout. While an export runs, Cancel, Escape and closing the window only
 * set the worker's Cancel flag. The dialog's result then comes from exportEnded, or from
 * closeEvent when the window was closed first.
 */
#include "sheet/widgets/winSavePics.h"
#include "sheet/widgets/winSavePicsAccessibility.h"

#include "core/Product.h"

#include "platform/widgets/DialogPlacement.h"
#include "platform/widgets/DialogState.h"

#include "core/FileTypes.h"
#include "platform/Globals.h"
#include "problem/MathProblem.h"
#include "sheet/ClassCopies.h"
#include "sheet/PageLayout.h"
#include "sheet/PageSetup.h"
#include "sheet/widgets/PrinterSetup.h"
#include "core/Settings.h"
#include "platform/SystemServices.h"
#include "sheet/tSavePics.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <limits>

namespace {

// Creates a child widget of type W, owned by parent, at a fixed position in the fixed-size dialog.
// Its object name matches the names listed in winSavePicsAccessibility.
template <typename W>
W* makeControl(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(left, top, width, height);
    return w;
}

// A framed, left-aligned line edit whose maximum length is the largest int, so the field itself
// never cuts text short; jobIsValid checks the values instead.
QLineEdit* makeField(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* e = makeControl<QLineEdit>(parent, name, left, top, width, height);
    e->setFrame(true);
    e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    e->setMaxLength(std::numeric_limits<int>::max());
    return e;
}

// QProgressBar takes int while the worker counts in qint64, so the value is clamped to 0..INT_MAX:
// -5 gives 0, and 3000000000 gives 2147483647.
int toProgress(qint64 v) {
    return int(std::clamp<qint64>(v, 0, std::numeric_limits<int>::max()));
}

}  // namespace

// Builds the controls, then sets the tab order and accessible texts, then wires the buttons and
// the worker's signals, and last fills width and height from the page setup. One worker object
// serves every export started from this dialog.
winSavePics::winSavePics(Settings& settings, PageLayout& mainLayout, const SystemServices& services,
                         QWidget* mainWindow)
    : QDialog(mainWindow),
      mSettings(settings),
      mServices(services),
      mMainLayout(mainLayout),
      tSavePics1(std::make_unique<tSavePics>()) {
    setObjectName(QStringLiteral("winSavePics"));
    setWindowTitle(tr("Save as Images"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(213, 201);

    StaticText1 = makeControl<QLabel>(this, "StaticText1", 20, 14, 92, 20);
    StaticText1->setText(tr("Image Width:"));
    eWidth = makeField(this, "eWidth", 142, 12, 51, 22);
    StaticText2 = makeControl<QLabel>(this, "StaticText2", 20, 37, 92, 20);
    StaticText2->setText(tr("Image Height:"));
    eHeight = makeField(this, "eHeight", 142, 36, 51, 22);
    StaticText3 = makeControl<QLabel>(this, "StaticText3", 20, 70, 112, 20);
    StaticText3->setText(tr("Image Set Name:"));
    eName = makeField(this, "eName", 20, 95, 172, 22);
    eName->setText(Product::name());
    pbProgress = makeControl<QProgressBar>(this, "pbProgress", 20, 129, 172, 20);
    // A 0..0 range shows a busy bar until the first progress signal sets a real maximum; the bar
    // stays hidden until an export starts.
    pbProgress->setRange(0, 0);
    pbProgress->setValue(0);
    pbProgress->hide();
    pCancel = makeControl<QPushButton>(this, "pCancel", 21, 161, 80, 20);
    pCancel->setText(tr("Cancel"));
    pOK = makeControl<QPushButton>(this, "pOK", 113, 161, 80, 20);
    pOK->setText(tr("OK"));
    pOK->setDefault(true);

    setTabOrder(eWidth, eHeight);
    setTabOrder(eHeight, eName);
    setTabOrder(eName, pCancel);
    setTabOrder(pCancel, pOK);
    winSavePicsAccessibility::Apply(*this);

    tSavePics1->setObjectName(QStringLiteral("tSavePics1"));

    connect(pOK, &QPushButton::clicked, this, &winSavePics::pOK_Action);
    connect(pCancel, &QPushButton::clicked, this, &winSavePics::pCancel_Action);
    // Both come from other threads and are queued to this one.
    connect(tSavePics1.get(), &tSavePics::progress, this, &winSavePics::showProgress);
    connect(tSavePics1.get(), &QThread::finished, this, &winSavePics::exportEnded);

    // Runs last, once the fields it fills exist.
    Event_Open();
}

// Setting Cancel before wait lets a running worker stop after its current sheet rather than save
// the whole set. If the thread never started, wait returns at once.
winSavePics::~winSavePics() {
    tSavePics1->Cancel = true;
    tSavePics1->wait();
}

QPoint winSavePics::placement(const QRect& mainGeometry, const QSize& dialogSize) {
    return PlacementOver(mainGeometry, dialogSize.width());
}

void winSavePics::placeOver(const QWidget* mainWindow) {
    PlaceOver(*this, mainWindow);
}

// The dialog lives on the stack, so when exec returns its destructor stops any export that is
// still running.
int winSavePics::showFor(Settings& settings, PageLayout& mainLayout, const SystemServices& services,
                         QWidget* mainWindow) {
    winSavePics dialog(settings, mainLayout, services, mainWindow);
    dialog.placeOver(mainWindow);
    return dialog.exec();
}

// Returns the first selected path, or an empty string when the dialog is cancelled or selects
// nothing; pOK_Action then stops without exporting.
QString winSavePics::chooseFolder(QWidget* parent) {
    DialogState::KeepOutOfPreferencesFolder();
    QFileDialog dialog(parent, tr("Select Folder"));
    dialog.setFileMode(QFileDialog::Directory);
    // The PNG entry of the program's file types, so that existing sets can be seen.
    dialog.setNameFilter(FileTypes1::Png().DialogFilter());
    dialog.setLabelText(QFileDialog::FileName, tr("Select destination directory"));
    dialog.setLabelText(QFileDialog::Accept, tr("Select"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

// The printable width and height of the stored page setup become the default picture size, so by
// default the pictures match the printed page.
void winSavePics::Event_Open() {
    const PageGeometry p = GetPrinterSetup(mSettings.PageSetup);
    eWidth->setText(QString::number(p.printableWidth));
    eHeight->setText(QString::number(p.printableHeight));
}

void winSavePics::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // mOpened limits the focus and selection to the first show; a later show event leaves focus
    // where it is.
    if (mOpened) return;
    mOpened = true;
    // Typing replaces the default name.
    eName->setFocus(Qt::OtherFocusReason);
    eName->selectAll();
}

// Checks the name, then the width, then the height, and stops at the first problem: it warns,
// focuses and selects the offending field, and returns false. For example, the name "a/b" is
// refused for its slash, and a width of 0 or 20001 brings the 1-to-20000 message with focus on
// eWidth.
bool winSavePics::jobIsValid(const QString& name, qint64 width, qint64 height) {
    // The name becomes the start of file names inside the chosen folder and must stay there.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        mServices.showWarning(
            name.isEmpty() ? tr("Please enter a name for the image set.")
                           : tr("The image set name \"%1\" cannot be used. The name must not "
                                "contain \"/\" or \"\\\" and must not be \".\" or \"..\".")
                                 .arg(name));
        eName->setFocus(Qt::OtherFocusReason);
        eName->selectAll();
        return false;
    }
    // Pairing each field with its value lets the field that fails receive focus.
    for (QLineEdit* field : {eWidth, eHeight}) {
        const qint64 v = field == eWidth ? width : height;
        if (v >= 1 && v <= kMaxPictureSide) continue;
        mServices.showWarning(tr("The image width and height must be whole numbers from 1 to %1 "
                                 "pixels.")
                                  .arg(Globals::fmt(kMaxPictureSide)));
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return false;
    }
    return true;
}

// The steps run in order: validate, fill the worker's job, ask for a folder, confirm any
// replacement, then show progress and start the thread. Returning at any step before start leaves
// the dialog open with nothing exported.
void winSavePics::pOK_Action() {
    // One export at a time: OK during an export does nothing.
    if (mExporting) return;
    tSavePics& t = *tSavePics1;
    const QString name = eName->text();
    const qint64 width = Globals::readNumber(eWidth->text());
    const qint64 height = Globals::readNumber(eHeight->text());
    if (!jobIsValid(name, width, height)) return;
    t.SetName = name;
    // N is at least 1, even when Pref_Sheets is zero or negative.
    t.N = std::max<qint64>(1, mSettings.Pref_Sheets);
    t.SizeX = width;
    t.SizeY = height;
    t.fitToPage(GetPrinterSetup(mSettings.PageSetup));

    // A chooser set with setFolderChooser takes the place of the file dialog.
    const QString folder = mChooseFolder ? mChooseFolder(this) : chooseFolder(this);
    if (folder.isEmpty()) return;

    // With a class list the first child's first picture stands for the set.
    const QString first = tSavePics::problemFileName(
        ClassCopies::SetNames(name, mSettings.ClassList).constFirst(), 1);
    // Only the first file name is checked; if it exists, the whole set counts as existing. Cancel
    // is both the default and the escape button, so only an explicit OK goes on.
    if (QFileInfo::exists(QDir(folder).filePath(first))) {
        UserMessage question;
        question.icon = UserMessage::Icon::Warning;
        question.text = tr("Image Set \"%1\" already exists.\n"
                           "Do you want to replace it?\n\n"
                           "An image set with the same name seems to exist already in this "
                           "location. Replacing it will overwrite the current set.")
                            .arg(name);
        question.buttons = {tr("OK"), tr("Cancel")};
        question.defaultButton = 1;
        question.escapeButton = 1;
        if (mServices.show(question) != 0) return;
    }

    pbProgress->show();
    t.f = folder;
    // The worker receives the settings as they are now; later changes do not reach this export.
    t.setSettings(mSettings);
    // Cleared here rather than by the worker, so that a Cancel pressed before the thread gets
    // going is not lost.
    t.Cancel = false;
    mExporting = true;
    t.start();
}

// While an export runs, Cancel only raises the flag and leaves the dialog open, and exportEnded
// closes it when the worker finishes. Otherwise the dialog is rejected at once.
void winSavePics::pCancel_Action() {
    if (mExporting) {
        tSavePics1->Cancel = true;  // the worker's end after the current sheet closes the dialog
        return;
    }
    QDialog::done(QDialog::Rejected);
}

// Routing Escape through pCancel_Action stops Escape from closing the dialog under a running
// worker.
void winSavePics::reject() {
    pCancel_Action();
}

void winSavePics::closeEvent(QCloseEvent* event) {
    if (!mExporting) {
        QDialog::closeEvent(event);
        return;
    }
    // Closing the window during an export stops it; the dialog goes only once the worker has
    // finished its current sheet.
    tSavePics1->Cancel = true;
    // Blocks the interface until the worker's current sheet ends. It also clears mExporting, so
    // the queued exportEnded that follows returns early and shows no message.
    finishExport();
    event->accept();
    QDialog::done(QDialog::Rejected);
}

// The wait comes first, so the worker has finished with its layout before the main layout adopts
// the grid.
void winSavePics::finishExport() {
    tSavePics1->wait();
    mMainLayout.adoptGrid(tSavePics1->layout());
    mExporting = false;
}

// Signals still queued after the export ended are ignored. For example, done 3 of 10 sheets fills
// three tenths of the bar.
void winSavePics::showProgress(qint64 done, qint64 sheets) {
    if (!mExporting) return;
    pbProgress->setMaximum(toProgress(sheets));
    pbProgress->setValue(toProgress(done));
}

// A cancelled run whose result is still Written closes silently as Rejected. Every other end shows
// a message with a button that opens the folder; the result is then Rejected if cancelled,
// Accepted otherwise.
void winSavePics::exportEnded() {
    // Closing the window during the export has dealt with its end already.
    if (!mExporting) return;
    tSavePics& t = *tSavePics1;
    finishExport();
    // Read after finishExport, when the worker has stopped and Cancel no longer changes.
    const bool stopped = t.Cancel;
    const tSavePics::Result result = t.result();
    // Only the folder's last path component is shown in the messages.
    const QString folderName = QDir(t.f).dirName();
    if (stopped && result == tSavePics::Result::Written) {
        QDialog::done(QDialog::Rejected);
        return;
    }

    UserMessage m;
    m.buttons = {tr("OK"), tr("Show Destination Folder...")};
    m.defaultButton = 0;
    m.escapeButton = 0;
    if (result == tSavePics::Result::Written) {
        m.icon = UserMessage::Icon::Information;
        m.text = tr("Image creation successful.");
        m.informativeText = tr("The image set \"%1\" was successfully created in  \"%2\".")
                                .arg(t.SetName, folderName);
    } else if (result == tSavePics::Result::Unchanged) {
        // Never report a failed write as success.
        m.icon = UserMessage::Icon::Warning;
        m.text = tr("The image set could not be saved.");
        m.informativeText =
            tr("Nothing in \"%1\" was changed.\n%2").arg(folderName, t.failureReason());
    } else {
        m.icon = UserMessage::Icon::Warning;
        m.text = tr("The image set could not be saved.");
        m.informativeText = tr("The image set \"%1\" in \"%2\" is incomplete.\n%3")
                                .arg(t.SetName, folderName, t.failureReason());
    }
    // Button 1, "Show Destination Folder...", asks the services to open the destination folder.
    if (mServices.show(m) == 1) mServices.open(QUrl::fromLocalFile(t.f));
    QDialog::done(stopped ? QDialog::Rejected : QDialog::Accepted);
}
