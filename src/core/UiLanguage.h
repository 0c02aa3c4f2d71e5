#pragma once
#include <QString>

// The language the interface shows, as a two-letter code. Lower layers that read per-language
// files (the help text) ask here, since the translator is installed by the application object.
namespace UiLanguage {

// "en" until a translation is installed.
QString current();
void setCurrent(const QString& language);

}  // namespace UiLanguage
