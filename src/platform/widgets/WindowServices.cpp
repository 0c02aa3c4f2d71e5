/*
 * Runs the installed file dialog; without one, it reports cancellation.
 */
#include "platform/widgets/WindowServices.h"

QString WindowServices::runFileDialog(QWidget* parent, const FileDialogRequest& request) const {
    return fileDialog ? fileDialog(parent, request) : QString();
}
