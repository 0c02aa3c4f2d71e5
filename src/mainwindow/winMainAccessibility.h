#pragma once

class winMain;

// Accessible names, descriptions and tooltips of the main window's controls, and labels tied to
// their fields.
namespace winMainAccessibility {

// Once, from the constructor, after the controls exist.
void Apply(winMain& window);
// What the example and the preview show now; after every change of either.
void DescribeExampleAndPreview(winMain& window);

}  // namespace winMainAccessibility
