#pragma once

class winSavePics;

namespace winSavePicsAccessibility {
// Accessible names of the export dialog's controls and its labels tied to their fields. Once,
// from the constructor.
void Apply(winSavePics& dialog);
}  // namespace winSavePicsAccessibility
