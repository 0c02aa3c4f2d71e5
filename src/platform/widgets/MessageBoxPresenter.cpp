#include "MessageBoxPresenter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

int MessageBoxPresenter::show(const MessageSpec& spec) {
    QMessageBox box(QApplication::activeWindow());
    switch (spec.icon) {
        case MessageSpec::Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MessageSpec::Icon::Information: box.setIcon(QMessageBox::Information); break;
        case MessageSpec::Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MessageSpec::Icon::Question: box.setIcon(QMessageBox::Question); break;
        case MessageSpec::Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    box.setWindowTitle(spec.title);
    box.setText(spec.text);
    box.setTextFormat(Qt::PlainText);
    if (!spec.informativeText.isEmpty()) box.setInformativeText(spec.informativeText);
    QList<QPushButton*> buttons;
    for (int i = 0; i < spec.buttons.size(); ++i) {
        const auto role = i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
        buttons << box.addButton(spec.buttons.at(i), role);
    }
    if (spec.defaultButton >= 0 && spec.defaultButton < buttons.size())
        box.setDefaultButton(buttons.at(spec.defaultButton));
    const int esc = spec.escapeButton >= 0 ? spec.escapeButton : int(buttons.size()) - 1;
    if (esc >= 0 && esc < buttons.size()) box.setEscapeButton(buttons.at(esc));
    box.exec();
    const int chosen = int(buttons.indexOf(static_cast<QPushButton*>(box.clickedButton())));
    return chosen >= 0 ? chosen : esc;
}

void MessageBoxPresenter::installForApplication() {
    static MessageBoxPresenter presenter;
    MessagePresenter::install(&presenter);
    SystemServices::setPlatformHandlers([] { QApplication::beep(); },
                                        [](const QUrl& url) { QDesktopServices::openUrl(url); });
}
