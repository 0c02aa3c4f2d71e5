#pragma once
#include <QString>
#include <functional>

class QWidget;

// The open and save dialogs of the settings files. Tests replace the dialog with a function
// that answers with a path (empty: cancelled).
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

namespace FileDialogs {
using Hook = std::function<QString(QWidget* parent, const FileDialogRequest& request)>;

// Shows the dialog modally within `parent`; the chosen path, or empty when cancelled.
QString Run(QWidget* parent, const FileDialogRequest& request);

// Replaces the dialog (tests); an empty hook restores it.
void setHook(Hook hook);
}  // namespace FileDialogs
