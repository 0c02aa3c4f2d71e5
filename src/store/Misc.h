#pragma once
#include <QString>

namespace Misc {
// True when an installed font family has exactly this name, letters compared without regard
// to case. Needs a running QGuiApplication; without one no font counts as installed.
bool FontAvailable(const QString& name);
}  // namespace Misc
