/*
 * Keeps the interface language in one function-local static, starting at "en"; an empty code sets
 * it back to "en".
 */
#include "core/UiLanguage.h"

namespace {
QString& language() {
    static QString value = QStringLiteral("en");
    return value;
}
}  // namespace

QString UiLanguage::current() {
    return language();
}

void UiLanguage::setCurrent(const QString& lang) {
    language() = lang.isEmpty() ? QStringLiteral("en") : lang;
}
