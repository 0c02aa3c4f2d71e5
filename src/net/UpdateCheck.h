#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

struct Settings;
class UpdateCheckSocket;

namespace AboutModule {

// Where the version files are asked for, and how long a request may take. The defaults come
// from the build configuration; tests point it at a local server.
struct UpdateEndpoint {
    QString host;
    int port = 80;
    int timeoutMs = 15000;
    QString website;  // the site "Visit Website" opens
};
UpdateEndpoint DefaultUpdateEndpoint();
UpdateEndpoint CurrentUpdateEndpoint();
void SetUpdateEndpoint(const UpdateEndpoint& endpoint);
void ResetUpdateEndpoint();

// Everything a check needs from the settings, taken when it starts.
struct UpdateRequestPlan {
    QUrl url;
    QString proxyAddress;  // empty: direct connection
    qint64 proxyPort = 0;
    QByteArray proxyAuthorization;  // the whole header value, empty when none
};
UpdateRequestPlan PlanUpdateRequest(const Settings& settings, const UpdateEndpoint& endpoint);

// Starts one check and returns at once. Interactive (reportNewOnly false): every valid answer is
// shown. Quiet (true): only a newer online version is shown. Failures never show anything.
// The settings are read now; later changes do not affect this check. A new check releases
// the previous one.
void CheckUpdate(const Settings& settings, bool reportNewOnly);

// The quiet check for "Check for updates at startup": runs CheckUpdate(settings, true) when
// Pref_UpdateCheck is on, and returns whether it did. Call it once the main window is shown.
bool CheckUpdateAtStartup(const Settings& settings);

// The socket of the latest check (none before the first one).
UpdateCheckSocket* LatestUpdateCheckSocket();

}  // namespace AboutModule
