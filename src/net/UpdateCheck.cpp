/*
 * Builds the default update endpoint from the build configuration and turns the settings into a
 * request plan: the version file's URL, the proxy to use and, when proxy authentication is on, the
 * Proxy-Authorization value.
 */
#include "net/UpdateCheck.h"

#include "core/AppConfig.h"
#include "core/Settings.h"

namespace AboutModule {

UpdateEndpoint DefaultUpdateEndpoint() {
    UpdateEndpoint e;
    e.host = AppConfig::updateHost();
    e.port = AppConfig::updatePort();
    e.timeoutMs = 15000;
    e.website = AppConfig::website();
    return e;
}

UpdateRequestPlan PlanUpdateRequest(const Settings& settings, const UpdateEndpoint& endpoint) {
    UpdateRequestPlan plan;
    plan.url.setScheme(QStringLiteral("http"));
    plan.url.setHost(endpoint.host);
    // Port 80 is left implicit, so the Host header built from this URL carries no port.
    if (endpoint.port != 80) plan.url.setPort(endpoint.port);
    const QString folder = settings.Pref_UpdateCheckBeta ? QStringLiteral("/version/dev/")
                                                         : QStringLiteral("/version/");
    plan.url.setPath(folder + QStringLiteral("Quillmere") + QStringLiteral(".ver"));

    if (settings.Pref_UseProxy) {
        plan.proxyAddress = settings.Pref_ProxyIP;
        plan.proxyPort = settings.Pref_ProxyPort;
        if (settings.Pref_UseProxyAuthentication) {
            const QString credentials =
                settings.Pref_ProxyUsername + QLatin1Char(':') + settings.Pref_ProxyPassword;
            // The credentials are the UTF-8 of user:password in Base64; user "a" with password "b"
            // gives "Basic YTpi".
            plan.proxyAuthorization = QByteArrayLiteral("Basic ") + credentials.toUtf8().toBase64();
        }
    }
    return plan;
}

}  // namespace AboutModule
