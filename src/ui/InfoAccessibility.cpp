/*
 * Supplies the accessible-name tables of the help window and the about box, and passes each, with
 * its translation context, to AccessibleText::Apply.
 */
#include "ui/InfoAccessibility.h"

#include "platform/widgets/AccessibleText.h"
#include "ui/AboutWindow.h"
#include "ui/winHelp.h"

namespace {

using AccessibleText::Control;

// Entries name children by object name; QT_TRANSLATE_NOOP marks the texts under the same context
// that Apply receives.
constexpr Control kHelp[] = {
    {"HelpField", QT_TRANSLATE_NOOP("winHelp", "Help text"),
     QT_TRANSLATE_NOOP("winHelp", "Esc or Ctrl+W closes the window"), nullptr},
};

constexpr Control kAbout[] = {
    {"AppIconCanvas", QT_TRANSLATE_NOOP("AboutWindow", "Program icon"), nullptr, nullptr},
    {"EditAppCredits", QT_TRANSLATE_NOOP("AboutWindow", "Credits"),
     QT_TRANSLATE_NOOP("AboutWindow", "Esc or Ctrl+W closes the window"), nullptr},
};

}  // namespace

namespace InfoAccessibility {

void Apply(winHelp& window) {
    AccessibleText::Apply(window, "winHelp", kHelp);
}

void Apply(AboutWindow& window) {
    AccessibleText::Apply(window, "AboutWindow", kAbout);
}

}  // namespace InfoAccessibility
