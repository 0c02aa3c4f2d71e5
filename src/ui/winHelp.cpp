/*
 * Builds the single help window and fills it with the help text. ShowHelp creates a window only
 * while sInstance is empty, so later calls bring the same window forward. The window deletes
 * itself when closed, the QPointer then turns null, and the next call builds a new one. HelpText
 * picks the file for the current language through helpFilePath, reads it once for each language
 * and folder, and caches the result. HelpField_Open puts that text into the read-only area and
 * lets Markup format it. The constructor restores the geometry from the settings record, and
 * closeEvent writes it back there.
 */
#include "ui/winHelp.h"

#include "ui/InfoAccessibility.h"
#include "ui/Markup.h"
#include "core/Settings.h"
#include "core/UiLanguage.h"
#include "platform/widgets/CloseKeys.h"
#include "platform/widgets/WindowSettingsOps.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextEdit>

// The one open window. ShowHelp sets it, and QPointer clears it once the window is destroyed.
QPointer<winHelp> winHelp::sInstance;

namespace {
const QString kHelpFileName = QStringLiteral("Help Text.txt");

// "Help Text.de.txt" beside the English file; the English file when there is none.
QString helpFilePath(const QDir& folder, const QString& language) {
    // For "en" no localized name is tried, so English always reads the base file. For "de", Help
    // Text.de.txt is tried first.
    if (language != QLatin1String("en")) {
        const QString localized = folder.filePath(QStringLiteral("Help Text.%1.txt").arg(language));
        if (QFileInfo::exists(localized)) return localized;
    }
    return folder.filePath(kHelpFileName);
}
}  // namespace

winHelp::winHelp(Settings& settings, const QString& resourcesDir)
    : QWidget(nullptr), mSettings(settings), mResourcesDir(resourcesDir) {
    // Closing deletes the window, which nulls sInstance so that ShowHelp builds a new one next
    // time. closeEvent saves the geometry before that happens.
    setAttribute(Qt::WA_DeleteOnClose);
    // A top-level window with a title, system menu, minimize and close buttons. Under
    // CustomizeWindowHint only the listed hints apply, and no maximize hint is listed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Help"));
    CloseKeys::Install(this);
    setMinimumSize(64, 64);
    resize(400, 400);

    HelpField = new QTextEdit(this);
    HelpField->setObjectName(QStringLiteral("HelpField"));
    HelpField->setReadOnly(true);
    HelpField->setAcceptRichText(false);
    HelpField->setFont(InfoResources::SystemFont(12));
    HelpField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    HelpField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HelpField->setFrameShape(QFrame::StyledPanel);
    // The selection disappears while the area is not focused.
    QPalette p = HelpField->palette();
    // The inactive highlight takes the base colour and the selected text takes the normal text
    // colour, which is what hides the selection.
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Inactive, QPalette::Base));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Inactive, QPalette::Text));
    HelpField->setPalette(p);
    // One pixel beyond each edge of the 400 by 400 client area, the same rule that resizeEvent
    // applies on every later resize.
    HelpField->setGeometry(-1, -1, 402, 402);

    HelpField_Open();
    ApplyWindowSettings(mSettings.Pref_WinHelp, *this);
    InfoAccessibility::Apply(*this);
}

winHelp* winHelp::instance() {
    return sInstance.data();
}

winHelp* winHelp::ShowHelp(Settings& settings, const QString& resourcesDir) {
    // Only the first call, or a call after the window was closed and deleted, uses settings and
    // resourcesDir. Later calls reuse the open window and ignore both arguments.
    if (sInstance.isNull()) sInstance = new winHelp(settings, resourcesDir);
    winHelp* w = sInstance.data();
    // showNormal restores a minimized window, which a plain show would leave minimized.
    if (w->isMinimized())
        w->showNormal();
    else
        w->show();
    w->raise();
    w->activateWindow();
    return w;
}

QString winHelp::HelpText(const QString& resourcesDir) {
    // By folder and language; one folder and one language in the program.
    static QHash<QString, QString> cache;
    const QString language = UiLanguage::current();
    // The key joins language and folder. Switching the language therefore reads that language's
    // file instead of returning text cached for another one.
    const QString key = language + QLatin1Char('/') + resourcesDir;
    const auto it = cache.constFind(key);
    if (it != cache.constEnd()) return it.value();

    QFile file(helpFilePath(QDir(resourcesDir), language));
    // A failed open is not cached, so the file is tried again on the next call.
    if (!file.open(QIODevice::ReadOnly)) {
        // The note is itself markup: angle brackets of the path are written as entities.
        QString where = QDir::toNativeSeparators(resourcesDir);
        where.replace(QLatin1Char('<'), QLatin1String("&lt;"))
            .replace(QLatin1Char('>'), QLatin1String("&gt;"));
        // Only the folder is escaped, because the file name is a constant.
        return tr("<b>The help text could not be found.</b>\n\nIt is read from the file \"%1\" "
                  "in the folder \"%2\". Installing the program again puts it back.")
            .arg(kHelpFileName, where);
    }
    QString text = QString::fromUtf8(file.readAll());
    // Without this, a leading byte-order mark would show up as the first character of the help
    // text.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    cache.insert(key, text);
    return text;
}

void winHelp::HelpField_Open() {
    // The text is set as plain text first, then Markup formats the area in place and replaces
    // entities, including those of the missing-file note.
    HelpField->setPlainText(HelpText(mResourcesDir));
    Markup::FormatTextArea(*HelpField, Markup::Entities::Replace);
}

void winHelp::resizeEvent(QResizeEvent* event) {
    // The area's border lies just outside the client area and follows every edge.
    HelpField->setGeometry(rect().adjusted(-1, -1, 1, 1));
    QWidget::resizeEvent(event);
}

void winHelp::closeEvent(QCloseEvent* event) {
    // Stores the geometry in the record before the base handler lets the close go on and the
    // window is deleted. The record is held by reference, so it must still exist at this point.
    mSettings.Pref_WinHelp = CreateWindowSettings(*this);
    QWidget::closeEvent(event);
}
