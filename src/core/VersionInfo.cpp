/*
 * Builds the version list from the application's configured numbers and turns any six-element list
 * into a comparable integer or a display string; a list of any other length yields 0 or "Invalid
 * Version".
 */
#include "core/VersionInfo.h"

#include "core/AppConfig.h"

namespace AboutModule {

VersionList CurrentVersion() {
    // The fifth element, the number within the stage, is fixed at 1.
    return {AppConfig::versionMajor,
            AppConfig::versionMinor,
            AppConfig::versionBugfix,
            AppConfig::versionStage,
            1,
            AppConfig::versionBuild};
}

qint64 VersionNumber(const VersionList& v) {
    if (v.size() != 6) return 0;
    // Wraps like the 64-bit arithmetic it stands for, without undefined behaviour.
    quint64 n = 0;
    // Each element takes three decimal places: 2.1.0, stage 3, number 1, build 45 gives
    // 2001000003001045, so later versions compare larger as long as every element stays below
    // 1000.
    for (qint64 e : v) n = n * 1000u + static_cast<quint64>(e);
    return static_cast<qint64>(n);
}

QString VersionString(const VersionList& v, bool withArchitecture) {
    if (v.size() != 6) return QStringLiteral("Invalid Version");
    QString s = QStringLiteral("%1.%2.%3").arg(v[0]).arg(v[1]).arg(v[2]);
    // Stage 3 and any unknown stage add no suffix between the numbers and the build.
    switch (v[3]) {
        case 0:
            s += QStringLiteral(" Dev%1").arg(v[4]);
            break;
        case 1:
            s += QStringLiteral("a%1").arg(v[4]);
            break;
        case 2:
            s += QStringLiteral("b%1").arg(v[4]);
            break;
        default:
            break;
    }
    s += QStringLiteral(" (Build %1)").arg(v[5]);
    if (withArchitecture) s += QStringLiteral(", 64-bit");
    return s;
}

QString ShortVersionString() {
    QStringList parts;
    for (qint64 e : CurrentVersion()) parts << QString::number(e);
    return parts.join(QLatin1Char('.'));
}

void WriteVersionFile() {}

}  // namespace AboutModule
