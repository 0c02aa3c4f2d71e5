#pragma once
// The product's own names, in one place. The vendor values a build may change (hosts, rights
// holder, ...) are in the generated core/AppConfig.h instead.
#include <QString>

namespace Product {
inline QString name() {
    return QStringLiteral("Quillmere");
}
inline QString companyName() {
    return QStringLiteral("Tarnwick");
}
inline QString settingsExtension() {
    return QStringLiteral(".qwk");
}
inline QString settingsTypeName() {
    return name() + QStringLiteral(" Settings");
}
}  // namespace Product
