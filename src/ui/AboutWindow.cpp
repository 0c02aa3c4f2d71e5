#include "ui/AboutWindow.h"

#include "core/Product.h"

#include "core/AppConfig.h"
#include "platform/widgets/CloseKeys.h"
#include "platform/widgets/Canvas.h"
#include "platform/DrawingSurface.h"
#include "ui/InfoAccessibility.h"
#include "ui/Markup.h"
#include "core/VersionInfo.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTextEdit>

// Null while no about box exists: the QPointer clears itself when the window, deleted on close, is
// destroyed.
QPointer<AboutWindow> AboutWindow::sInstance;

namespace {

// Paints the inactive selection in the normal background and text colours, so a selection in the
// credits is invisible while the window is inactive and shows again when it is active.
void hideSelectionWhenUnfocused(QTextEdit& area) {
    QPalette p = area.palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Inactive, QPalette::Base));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Inactive, QPalette::Text));
    area.setPalette(p);
}

QLabel* makeLabel(QWidget* parent, const QRect& geometry, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

}  // namespace

AboutWindow::AboutWindow(const QString& resourcesDir)
    : QWidget(nullptr), mResourcesDir(resourcesDir) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(284, 366);
    CloseKeys::Install(this);

    AppIconCanvas = new Canvas(this);
    AppIconCanvas->setObjectName(QStringLiteral("AppIconCanvas"));
    AppIconCanvas->setGeometry(110, 8, 64, 64);
    // The background is painted under the icon, so the picture's transparent pixels show the
    // window's background.
    AppIconCanvas->setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The picture comes from the per-folder cache, so repaints never reload files; a picture that
    // could not be loaded draws nothing.
    AppIconCanvas->setPaintHandler([this](Canvas*, DrawingSurface& g) {
        InfoResources::AboutIcon(mResourcesDir).draw(g.painter(), QPointF(0, 0));
    });

    StatAppName = makeLabel(this, QRect(20, 84, 244, 20), InfoResources::SystemFont(14, true));
    StatAppName->setObjectName(QStringLiteral("StatAppName"));
    StatAppVersion = makeLabel(this, QRect(20, 112, 244, 12), InfoResources::SystemFont(10));
    StatAppVersion->setObjectName(QStringLiteral("StatAppVersion"));

    EditAppCredits = new QTextEdit(this);
    EditAppCredits->setObjectName(QStringLiteral("EditAppCredits"));
    EditAppCredits->setGeometry(0, 132, 284, 140);
    EditAppCredits->setReadOnly(true);
    EditAppCredits->setAcceptRichText(false);
    EditAppCredits->setFont(InfoResources::SystemFont(12));
    // A permanent vertical bar keeps the text width the same whether or not the credits overflow.
    EditAppCredits->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditAppCredits->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditAppCredits->setFrameShape(QFrame::StyledPanel);
    hideSelectionWhenUnfocused(*EditAppCredits);

    StatAppCopyright = makeLabel(this, QRect(20, 280, 244, 32), InfoResources::SystemFont(10));
    StatAppCopyright->setObjectName(QStringLiteral("StatAppCopyright"));
    StatAppCopyright->setWordWrap(true);
    InfoAccessibility::Apply(*this);
}

AboutWindow* AboutWindow::instance() {
    return sInstance.data();
}

AboutWindow* AboutWindow::Show(const QString& resourcesDir) {
    // Example: the first call creates and centres the box; a call while it is open keeps its
    // position, refreshes the texts and brings it forward.
    const bool first = sInstance.isNull();
    if (first) sInstance = new AboutWindow(resourcesDir);
    AboutWindow* w = sInstance.data();
    w->SetupWindow();
    if (first) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(0, 0), w->size());
            frame.moveCenter(screen->availableGeometry().center());
            w->setGeometry(frame);
        }
    }
    // showNormal restores a minimized box; otherwise show makes it visible, and raise and
    // activateWindow put it ahead of other windows.
    if (w->isMinimized())
        w->showNormal();
    else
        w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void AboutWindow::SetupWindow() {
    setWindowTitle(tr("About Quillmere"));
    StatAppName->setText(Product::name());
    StatAppVersion->setText(tr("Version ") +
                            AboutModule::VersionString(AboutModule::CurrentVersion(), true));
    StatAppCopyright->setText(InfoResources::CopyrightString());
    SetCreditsFieldText(CreditsText());
}

void AboutWindow::SetCreditsFieldText(const QString& text) {
    // The markup goes in as literal text first; FormatTextArea reads it back, replaces it with
    // styled runs and scrolls to the top.
    EditAppCredits->setPlainText(text);
    Markup::FormatTextArea(*EditAppCredits, Markup::Entities::Keep);
}

QString AboutWindow::CreditsText() {
    const QString indent(6, QLatin1Char(' '));
    const QStringList lines{
        tr("<b>Author:</b>"),
        indent + AppConfig::author(),
        indent + AppConfig::contact(),
        indent + AppConfig::website(),
        QString(),
        tr("<b>Disclaimer:</b>"),
        tr("<font size=\"10\">This software is provided as is, without warranty of any kind, "
           "express or implied, including but not limited to the warranties of merchantability "
           "and fitness for a particular purpose. In no event shall the author or the rights "
           "holders be liable for any claim, damages or other liability arising from the use "
           "of this software or the inability to use it.</font>"),
    };
    // Parse turns each CR into LF, so every entry becomes its own line in the credits area.
    return lines.join(QLatin1Char('\r'));
}
