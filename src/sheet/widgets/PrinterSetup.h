#pragma once
#include "sheet/PageSetup.h"

#include <QObject>
#include <QStringList>

class QProcess;
class QTimer;

// The printer's side of the page setup: what the print system offers by default.

// The default page setup: what a fresh printer offers (A4 portrait when there is none). The
// print system is asked once per run, unless an answer was adopted first.
PageSetupData DefaultPageSetup();
// Takes `page` as the print system's answer, unless it has been asked in this process already.
void AdoptDefaultPageSetup(const PageSetupData& page);
// True once the default page setup is known, asked here or adopted.
bool DefaultPageSetupKnown();
// Forgets the answer: the next DefaultPageSetup asks again.
void ForgetDefaultPageSetup();

// The page setup of the stored string, falling back to the default whenever the stored one
// yields a size below 1. The string itself is left as it is.
PageGeometry GetPrinterSetup(const QString& pageSetup);

// Asks the print system for its default page in a process of its own: the print libraries
// (about 3 MB resident) stay out of this one until something is printed, and a print service
// that does not answer cannot hold up the window. The process is this program, started with
// kArgument.
class PrintSystemProbe : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Answered, Failed, TimedOut };

    static constexpr const char* kArgument = "--print-system-page";
    // Whether the program was started as a probe: kArgument alone.
    static bool Requested(int argc, char** argv);
    // The probe's side: prints the default page setup as one line of text; 0 when it did.
    static int Answer(int argc, char** argv);
    // This executable started as a probe: the command for the window's services.
    static QStringList OwnCommand();

    // Starts `command` (program, then arguments); `finished` follows once, within `timeoutMs`,
    // unless the probe is destroyed first (which ends the process).
    PrintSystemProbe(const QStringList& command, int timeoutMs, QObject* parent = nullptr);
    ~PrintSystemProbe() override;

Q_SIGNALS:
    // `page` is meaningful when the outcome is Answered.
    void finished(PrintSystemProbe::Outcome outcome, const PageSetupData& page);

private:
    void end(Outcome outcome, const PageSetupData& page = {});

    QProcess* mProcess = nullptr;
    QTimer* mTimer = nullptr;
    bool mEnded = false;
};
