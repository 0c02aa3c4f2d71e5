/*
 * Lets one local settings file be dropped on the main window or its line edits and loads it
 * through the window's LoadSettings once the drop has been answered. Install creates a single
 * filter owned by the window, enables drops on the window, and installs the filter on the window
 * and on every QLineEdit that exists at that moment. SettingsFileIn decides both whether a drag is
 * accepted and which path a drop loads.
 */
#include "mainwindow/SettingsDrop.h"

#include "core/Product.h"
#include "mainwindow/winMain.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

class DropFilter : public QObject {
public:
    explicit DropFilter(winMain& window) : QObject(&window), mWindow(&window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* e = static_cast<QDragMoveEvent*>(event);
                // A drag that carries no settings file falls through to the watched widget's own
                // handling instead of being refused here.
                if (SettingsDrop::SettingsFileIn(e->mimeData()).isEmpty()) break;
                e->setDropAction(Qt::CopyAction);
                e->accept();
                // Returning true keeps the event from the watched widget, so a line edit never
                // inserts the dragged file's path as text.
                return true;
            }
            case QEvent::Drop: {
                auto* e = static_cast<QDropEvent*>(event);
                const QString file = SettingsDrop::SettingsFileIn(e->mimeData());
                if (file.isEmpty()) break;
                e->setDropAction(Qt::CopyAction);
                e->accept();
                // Loading may ask questions; the dragging program is not kept waiting for them.
                QTimer::singleShot(0, mWindow, [w = mWindow, file] {
                    if (w) w->LoadSettings(file);
                });
                return true;
            }
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A QPointer, so the deferred load finds it null and does nothing if the window is gone.
    QPointer<winMain> mWindow;
};

}  // namespace

namespace SettingsDrop {

// Two URLs, a remote URL, a different extension (compared ignoring case) or a directory named with
// the extension all give an empty string.
QString SettingsFileIn(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return {};
    const QString path = urls.constFirst().toLocalFile();
    if (!path.endsWith(Product::settingsExtension(), Qt::CaseInsensitive)) return {};
    const QFileInfo info(path);
    if (info.isDir()) return {};
    return info.absoluteFilePath();
}

void Install(winMain& window) {
    auto* filter = new DropFilter(window);
    window.setAcceptDrops(true);
    window.installEventFilter(filter);
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) field->installEventFilter(filter);
}

}  // namespace SettingsDrop
