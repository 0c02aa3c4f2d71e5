#pragma once

class AboutWindow;
class winHelp;

// Accessible names of the help window's and the about box's parts. Once, from each constructor.
namespace InfoAccessibility {
void Apply(winHelp& window);
void Apply(AboutWindow& window);
}  // namespace InfoAccessibility
