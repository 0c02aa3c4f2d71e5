#pragma once

class WinPrefs;

namespace WinPrefsAccessibility {
// Accessible names, descriptions and tooltips of every page's controls, labels tied to their
// fields, and descriptions of the two examples that follow the chosen signs. Once, at the end
// of the constructor.
void Apply(WinPrefs& dialog);
}  // namespace WinPrefsAccessibility
