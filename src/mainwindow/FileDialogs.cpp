/*
 * Runs the open or save dialog for the settings files. A replaceable function kept in a static
 * answers if one is set; otherwise a Qt file dialog is set up from the request, with the prompt
 * inserted as a wrapped label above the dialog's existing layout.
 */
#include "mainwindow/FileDialogs.h"

#include "platform/widgets/DialogState.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

namespace {

// The function-local static starts empty, so Run shows the real dialog until setHook installs a
// function.
FileDialogs::Hook& hook() {
    static FileDialogs::Hook h;
    return h;
}

// Puts the prompt in a row of its own above the dialog's grid.
void addPrompt(QFileDialog& dialog, const QString& prompt) {
    // Only a grid layout can be rebuilt this way; any other layout, or an empty prompt, leaves the
    // dialog as it was.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid || prompt.isEmpty()) return;
    struct Cell {
        QLayoutItem* item;
        int row, col, rowSpan, colSpan;
    };
    QList<Cell> cells;
    // Every item is taken out together with its position first, because the prompt needs row 0 and
    // every item has to move down by one row.
    while (grid->count() > 0) {
        Cell c{nullptr, 0, 0, 0, 0};
        // The position has to be read before takeAt(0) removes the item from the grid.
        grid->getItemPosition(0, &c.row, &c.col, &c.rowSpan, &c.colSpan);
        c.item = grid->takeAt(0);
        cells.append(c);
    }
    auto* label = new QLabel(prompt, &dialog);
    label->setObjectName(QStringLiteral("prompt"));
    label->setWordWrap(true);
    // The label spans as many columns as the widest item reaches: an item at column 1 spanning 2
    // columns makes it 3.
    int columns = 1;
    for (const Cell& c : cells) {
        grid->addItem(c.item, c.row + 1, c.col, c.rowSpan, c.colSpan);
        columns = std::max(columns, c.col + c.colSpan);
    }
    grid->addWidget(label, 0, 0, 1, columns);
}

}  // namespace

namespace FileDialogs {

void setHook(Hook h) {
    hook() = std::move(h);
}

QString Run(QWidget* parent, const FileDialogRequest& r) {
    // A set hook answers instead of any dialog, and the preferences-folder call below is skipped
    // as well.
    if (hook()) return hook()(parent, r);
    DialogState::KeepOutOfPreferencesFolder();
    QFileDialog dialog(parent);
    // Qt's own dialog, so the prompt can be shown on every platform.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowModality(Qt::WindowModal);
    if (!r.title.isEmpty()) dialog.setWindowTitle(r.title);
    if (r.kind == FileDialogRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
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
    // A cancelled dialog returns an empty string, the same convention a hook uses.
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    // Only the first selected path is returned.
    return files.isEmpty() ? QString() : files.first();
}

}  // namespace FileDialogs
