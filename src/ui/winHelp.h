#pragma once
#include "ui/InfoResources.h"

#include <QPointer>
#include <QWidget>

struct Settings;
class QTextEdit;

// The help window: the help text, formatted, in a read-only area that fills the window. At most
// one exists; its position and size live in the settings record's Pref_WinHelp.
class winHelp : public QWidget {
    Q_OBJECT
public:
    // The help command: brings the open window to the front (text and scroll position kept), or
    // builds a new one that restores the recorded geometry. The record must outlive the window,
    // which writes its geometry back into it when it closes.
    static winHelp* ShowHelp(Settings& settings,
                             const QString& resourcesDir = InfoResources::resourcesDir());
    // The window now open, or null.
    static winHelp* instance();

    // "Help Text.txt" of the folder, read as UTF-8 on first use and kept for the rest of the run.
    // A missing file gives a short note instead (and is looked for again next time).
    static QString HelpText(const QString& resourcesDir = InfoResources::resourcesDir());

    QTextEdit* HelpField = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    winHelp(Settings& settings, const QString& resourcesDir);
    void HelpField_Open();

    Settings& mSettings;
    QString mResourcesDir;
    static QPointer<winHelp> sInstance;
};
