#pragma once
#include <QString>
#include <QStringList>

namespace Misc {

// A family name as the user knows it: without the foundry that the font system appends in
// square brackets when several foundries offer the family ("Nimbus Sans [UKWN]" → "Nimbus
// Sans").
QString PlainFamilyName(const QString& family);

// The plain names of the families, each once (letter case ignored, first spelling kept), in
// the order given.
QStringList PlainFamilyNames(const QStringList& families);

// Whether the name stands for a font: "System" and "SmallSystem" (the platform's general
// fonts) always do; any other name when its plain name is the plain name of one of the
// families, letters compared without regard to case.
bool FontAvailableIn(const QString& name, const QStringList& families);

// FontAvailableIn over the installed families. Needs a running QGuiApplication; without one
// only "System" and "SmallSystem" count as installed.
bool FontAvailable(const QString& name);

}  // namespace Misc
