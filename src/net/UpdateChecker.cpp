/*
 * Starts update checks from the settings, one at a time. Each check builds a fresh plan and
 * socket, releases any previous socket so that it reports nothing, and forwards the socket's
 * finished signal as the checker's own.
 */
#include "net/UpdateChecker.h"

#include "core/Settings.h"

UpdateChecker::UpdateChecker(QObject* parent)
    : UpdateChecker(AboutModule::DefaultUpdateEndpoint(), parent) {}

UpdateChecker::UpdateChecker(const AboutModule::UpdateEndpoint& endpoint, QObject* parent)
    : QObject(parent), mEndpoint(endpoint) {}

UpdateCheckSocket* UpdateChecker::check(const Settings& settings, bool reportNewOnly) {
    const AboutModule::UpdateRequestPlan plan = AboutModule::PlanUpdateRequest(settings, mEndpoint);

    if (mCurrent) mCurrent->release();
    auto* socket = new UpdateCheckSocket(this);
    mCurrent = socket;
    socket->setWebsite(mEndpoint.website);
    socket->setTimeout(mEndpoint.timeoutMs);
    socket->setProxy(plan.proxyAddress, plan.proxyPort);
    if (!plan.proxyAuthorization.isEmpty())
        socket->setRequestHeader(QByteArrayLiteral("Proxy-Authorization"), plan.proxyAuthorization);
    connect(socket, &UpdateCheckSocket::finished, this, &UpdateChecker::finished);
    socket->CheckUpdate(reportNewOnly, plan.url);
    return socket;
}

bool UpdateChecker::checkAtStartup(const Settings& settings) {
    if (!settings.Pref_UpdateCheck) return false;
    // The startup check is quiet, showing only a newer online version; the return value says
    // whether a check began.
    check(settings, true);
    return true;
}
