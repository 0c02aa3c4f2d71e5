#pragma once
#include "platform/SystemServices.h"

#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;

// The open and save dialogs of the settings files.
struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title;          // empty: none set
    QString prompt;         // shown above the file list
    QString acceptLabel;    // empty: the dialog's own
    QString suggestedPath;  // save: folder and file name offered
    QString filter;         // e.g. "Quillmere Settings (*.qwk)"
    QString defaultSuffix;  // added to a typed name without extension
};

// The services of the windows: those that need no window (SystemServices) and the dialogs
// that do, each modal within a parent window or run on a printer. A dialog left empty is
// cancelled.
struct WindowServices : SystemServices {
    // The chosen path, or empty when cancelled.
    std::function<QString(QWidget* parent, const FileDialogRequest&)> fileDialog;
    // Run a dialog on the printer; true when the user confirmed it.
    std::function<bool(QPrinter&, QWidget* parent)> pageSetupDialog;
    std::function<bool(QPrinter&, QWidget* parent)> printDialog;
    // The program and arguments that tell the print system's default page from a process of
    // their own, and how long they may take; empty: the window asks in this process.
    QStringList printSystemProbe;
    int printSystemProbeMs = 15000;

    QString runFileDialog(QWidget* parent, const FileDialogRequest& request) const;
};
