/*
 * Supplies the widget-based desktop services: a QMessageBox for messages, the application beep,
 * QDesktopServices for addresses, and Qt's file dialog with an optional prompt row.
 * DesktopServices bundles these into one WindowServices for the application to hand to its
 * windows.
 */
#include "platform/widgets/DesktopServices.h"

#include "platform/widgets/DialogState.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

int ShowMessageBox(const UserMessage& message) {
    QMessageBox box(QApplication::activeWindow());
    switch (message.icon) {
        case UserMessage::Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case UserMessage::Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case UserMessage::Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case UserMessage::Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case UserMessage::Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    box.setWindowTitle(message.title);
    box.setText(message.text);
    // Plain text, so any markup in the message text is shown as typed.
    box.setTextFormat(Qt::PlainText);
    if (!message.informativeText.isEmpty()) box.setInformativeText(message.informativeText);
    QList<QPushButton*> buttons;
    for (int i = 0; i < message.buttons.size(); ++i) {
        // The first button accepts and every other one rejects; the caller learns the choice from
        // the returned index, not from the role.
        const auto role = i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
        buttons << box.addButton(message.buttons.at(i), role);
    }
    if (message.defaultButton >= 0 && message.defaultButton < buttons.size())
        box.setDefaultButton(buttons.at(message.defaultButton));
    const int esc = message.escapeAnswer();
    // Indices out of range are skipped: with an empty button list escapeAnswer is -1, and no
    // escape button is set.
    if (esc >= 0 && esc < buttons.size()) box.setEscapeButton(buttons.at(esc));
    box.exec();
    const int chosen = int(buttons.indexOf(static_cast<QPushButton*>(box.clickedButton())));
    // When no listed button was clicked, the escape index is the answer.
    return chosen >= 0 ? chosen : esc;
}

WindowServices DesktopServices() {
    WindowServices s;
    s.present = &ShowMessageBox;
    s.beep = [] { QApplication::beep(); };
    s.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    s.fileDialog = &RunFileDialog;
    return s;
}

namespace {

// Puts the prompt in a row of its own above the dialog's grid.
void addPrompt(QFileDialog& dialog, const QString& prompt) {
    // Only a grid layout can be shifted down; with any other layout, or an empty prompt, the
    // dialog stays as it is.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid || prompt.isEmpty()) return;
    struct Cell {
        QLayoutItem* item;
        int row, col, rowSpan, colSpan;
    };
    QList<Cell> cells;
    while (grid->count() > 0) {
        Cell c{nullptr, 0, 0, 0, 0};
        // The position is read before takeAt, because taking item 0 renumbers the rest.
        grid->getItemPosition(0, &c.row, &c.col, &c.rowSpan, &c.colSpan);
        c.item = grid->takeAt(0);
        cells.append(c);
    }
    auto* label = new QLabel(prompt, &dialog);
    label->setObjectName(QStringLiteral("prompt"));
    label->setWordWrap(true);
    int columns = 1;
    for (const Cell& c : cells) {
        // Each item goes back one row lower, which frees row 0; columns ends as the widest span,
        // so the prompt stretches across the whole grid.
        grid->addItem(c.item, c.row + 1, c.col, c.rowSpan, c.colSpan);
        columns = std::max(columns, c.col + c.colSpan);
    }
    grid->addWidget(label, 0, 0, 1, columns);
}

}  // namespace

QString RunFileDialog(QWidget* parent, const FileDialogRequest& r) {
    DialogState::KeepOutOfPreferencesFolder();
    QFileDialog dialog(parent);
    // Qt's own dialog, so the prompt can be shown on every platform.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowModality(Qt::WindowModal);
    if (!r.title.isEmpty()) dialog.setWindowTitle(r.title);
    if (r.kind == FileDialogRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile lets the user pick a name that does not exist yet, while opening requires an
        // existing file.
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!r.filter.isEmpty()) dialog.setNameFilter(r.filter);
    if (!r.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(r.defaultSuffix);
    if (!r.acceptLabel.isEmpty()) dialog.setLabelText(QFileDialog::Accept, r.acceptLabel);
    if (!r.suggestedPath.isEmpty()) dialog.selectFile(r.suggestedPath);
    addPrompt(dialog, r.prompt);
    // A cancelled dialog gives an empty string, and so does an accepted one with no selection.
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}
