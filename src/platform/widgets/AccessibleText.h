#pragma once
#include <QtGlobal>

class QWidget;

// What assistive technology and tooltips say about a window's controls, kept in one table per
// window. Texts are untranslated source texts (marked with QT_TRANSLATE_NOOP) and are
// translated in the table's context when applied.
namespace AccessibleText {

struct Control {
    const char* object;       // object name of the control inside the window
    const char* name;         // accessible name
    const char* description;  // accessible description, or null
    const char* toolTip;      // tooltip, or null to keep the one the control has
};

struct Buddy {
    const char* label;
    const char* field;
};

// Pop-up menus that have an accessible name are read out by it, their entry as their value.
// For the whole application from the first call; Apply calls it too.
void ReadPopUpsByName();

// Applies every row to the window's children of those names, and ties each label to its field
// (the caption is not changed). A row whose control does not exist is skipped.
void Apply(QWidget& window, const char* context, const Control* rows, qsizetype count,
           const Buddy* buddies = nullptr, qsizetype buddyCount = 0);

template <qsizetype N>
void Apply(QWidget& window, const char* context, const Control (&rows)[N]) {
    Apply(window, context, rows, N);
}
template <qsizetype N, qsizetype M>
void Apply(QWidget& window, const char* context, const Control (&rows)[N],
           const Buddy (&buddies)[M]) {
    Apply(window, context, rows, N, buddies, M);
}

}  // namespace AccessibleText
