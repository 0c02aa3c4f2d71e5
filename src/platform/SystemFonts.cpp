/*
 * Caches the smallest readable system font under a mutex, keyed by the application font's string
 * form, and asks the font database again only when that string changes.
 */
#include "platform/SystemFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>

namespace SystemFonts {

QFont smallestReadable() {
    static QMutex mutex;
    static QString askedUnder;  // the application font when it was asked
    static QFont kept;
    const QString now = QGuiApplication::font().toString();
    QMutexLocker lock(&mutex);
    if (askedUnder != now) {
        kept = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
        askedUnder = now;
    }
    return kept;
}

}  // namespace SystemFonts
