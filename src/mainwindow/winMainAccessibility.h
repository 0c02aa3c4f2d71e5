#pragma once

class MathProblem;
class QString;
class winMain;

// Accessible names, descriptions and tooltips of the main window's controls, and labels tied to
// their fields.
namespace winMainAccessibility {

// Once, from the constructor, after the controls exist.
void Apply(winMain& window);
// What the example and the preview show now; after every change of either.
void DescribeExampleAndPreview(winMain& window);

// A problem in words, as drawn: "Example problem: 7 plus blank equals 12". The number left blank
// is read as "blank" unless the answer is shown.
QString DescribeProblem(const MathProblem& problem, bool answerShown);

}  // namespace winMainAccessibility
