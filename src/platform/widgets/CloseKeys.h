#pragma once

class QWidget;

namespace CloseKeys {
// Lets Esc and the platform's close-window keys (Ctrl+W among them) close the window.
void Install(QWidget* window);
}  // namespace CloseKeys
