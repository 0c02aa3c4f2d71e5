#pragma once
#include <QStringList>

// The program's own translation and Qt's, chosen from the user's preferred languages.
namespace Translations {

// The languages the program ships, English (the source texts) first.
QStringList shipped();

// The first preferred language the program ships ("de-DE" and "de_AT" give "de"); "en" when
// none of them is shipped.
QString choose(const QStringList& uiLanguages);

// Replaces any translators installed earlier by those of the chosen language and returns it.
// English installs none, so its texts are exactly the source texts.
QString install(const QStringList& uiLanguages);

}  // namespace Translations
