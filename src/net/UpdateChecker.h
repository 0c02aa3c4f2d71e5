#pragma once
#include "net/UpdateCheck.h"
#include "net/UpdateCheckSocket.h"

#include <QObject>
#include <QPointer>

struct Settings;

// The application's update checks: where they ask, and the one check under way. The
// application owns one and hands it to whatever starts a check; tests build their own,
// pointed at a local server. It shows nothing: the outcome of the latest check is signalled
// for the window layer to present.
class UpdateChecker : public QObject {
    Q_OBJECT
public:
    explicit UpdateChecker(QObject* parent = nullptr);
    explicit UpdateChecker(const AboutModule::UpdateEndpoint& endpoint, QObject* parent = nullptr);

    const AboutModule::UpdateEndpoint& endpoint() const { return mEndpoint; }
    void setEndpoint(const AboutModule::UpdateEndpoint& endpoint) { mEndpoint = endpoint; }

    // Starts one check and returns at once. Interactive (reportNewOnly false): every valid
    // answer is to be shown. Quiet (true): only a newer online version. Failures never are.
    // The settings are read now; later changes do not affect this check. A new check releases
    // the previous one, which then reports nothing.
    UpdateCheckSocket* check(const Settings& settings, bool reportNewOnly);

    // The quiet check for "Check for updates at startup": runs check(settings, true) when
    // Pref_UpdateCheck is on, and returns whether it did. Call it once the main window is shown.
    bool checkAtStartup(const Settings& settings);

    // The latest check (none before the first one, or once it has been released).
    UpdateCheckSocket* current() const { return mCurrent.data(); }

Q_SIGNALS:
    // The latest check has ended, failed checks included; outcome.show says whether the user
    // is to see it.
    void finished(const UpdateOutcome& outcome);

private:
    AboutModule::UpdateEndpoint mEndpoint;
    QPointer<UpdateCheckSocket> mCurrent;
};
