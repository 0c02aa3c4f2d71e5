#include "net/UpdateCheck.h"

#include "core/AppConfig.h"
#include "core/Settings.h"
#include "net/UpdateCheckSocket.h"

#include <QCoreApplication>
#include <QPointer>
#include <optional>

namespace AboutModule {

namespace {
std::optional<UpdateEndpoint> gEndpoint;
QPointer<UpdateCheckSocket> mUpdateCheckSocket;
}  // namespace

UpdateEndpoint DefaultUpdateEndpoint() {
    UpdateEndpoint e;
    e.host = AppConfig::updateHost();
    e.port = AppConfig::updatePort();
    e.timeoutMs = 15000;
    e.website = AppConfig::website();
    return e;
}

UpdateEndpoint CurrentUpdateEndpoint() {
    return gEndpoint ? *gEndpoint : DefaultUpdateEndpoint();
}
void SetUpdateEndpoint(const UpdateEndpoint& endpoint) {
    gEndpoint = endpoint;
}
void ResetUpdateEndpoint() {
    gEndpoint.reset();
}

UpdateRequestPlan PlanUpdateRequest(const Settings& settings, const UpdateEndpoint& endpoint) {
    UpdateRequestPlan plan;
    plan.url.setScheme(QStringLiteral("http"));
    plan.url.setHost(endpoint.host);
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
            plan.proxyAuthorization = QByteArrayLiteral("Basic ") + credentials.toUtf8().toBase64();
        }
    }
    return plan;
}

void CheckUpdate(const Settings& settings, bool reportNewOnly) {
    const UpdateEndpoint endpoint = CurrentUpdateEndpoint();
    const UpdateRequestPlan plan = PlanUpdateRequest(settings, endpoint);

    if (mUpdateCheckSocket) mUpdateCheckSocket->release();
    // Owned by the application, so the last one goes when the program ends.
    auto* socket = new UpdateCheckSocket(QCoreApplication::instance());
    mUpdateCheckSocket = socket;
    socket->setWebsite(endpoint.website);
    socket->setTransferTimeout(endpoint.timeoutMs);
    socket->setProxy(plan.proxyAddress, plan.proxyPort);
    if (!plan.proxyAuthorization.isEmpty())
        socket->setRequestHeader(QByteArrayLiteral("Proxy-Authorization"), plan.proxyAuthorization);
    socket->CheckUpdate(reportNewOnly, plan.url);
}

bool CheckUpdateAtStartup(const Settings& settings) {
    if (!settings.Pref_UpdateCheck) return false;
    CheckUpdate(settings, true);
    return true;
}

UpdateCheckSocket* LatestUpdateCheckSocket() {
    return mUpdateCheckSocket.data();
}

}  // namespace AboutModule
