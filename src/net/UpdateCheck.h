#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

struct Settings;

namespace AboutModule {

// Where the version files are asked for, and how long a check may take. The defaults come
// from the build configuration; tests point an UpdateChecker at a local server.
struct UpdateEndpoint {
    QString host;
    int port = 80;
    int timeoutMs = 15000;
    QString website;  // the site "Visit Website" opens
};
UpdateEndpoint DefaultUpdateEndpoint();

// Everything a check needs from the settings, taken when it starts.
struct UpdateRequestPlan {
    QUrl url;
    QString proxyAddress;  // empty: direct connection
    qint64 proxyPort = 0;
    QByteArray proxyAuthorization;  // the whole header value, empty when none
};
UpdateRequestPlan PlanUpdateRequest(const Settings& settings, const UpdateEndpoint& endpoint);

}  // namespace AboutModule
