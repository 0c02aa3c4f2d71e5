#pragma once
#include <QFont>

namespace SystemFonts {
// The platform's smallest readable font. On fontconfig systems without a platform theme each
// question of it is a pass over the whole font configuration (about a millisecond), so it is
// asked once and asked again only after the application's font has changed, which is how a
// change of the desktop's fonts reaches the program. Safe from any thread.
QFont smallestReadable();
}  // namespace SystemFonts
