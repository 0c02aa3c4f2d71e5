#pragma once
#include "platform/widgets/WindowServices.h"

// The real services of a desktop session: message boxes, the system beep, the browser, Qt's
// file dialog. The print dialogs are added by the printing code (sheet/widgets/Printing.h).
WindowServices DesktopServices();

// A real modal QMessageBox over the active window; the index of the chosen button.
int ShowMessageBox(const UserMessage& message);

// Qt's own file dialog, modal within parent, with the prompt above the file list.
QString RunFileDialog(QWidget* parent, const FileDialogRequest& request);
