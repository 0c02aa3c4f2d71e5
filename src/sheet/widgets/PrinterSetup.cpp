/*
 * Keeps one default page setup per process, guarded by a mutex, and runs the probe that fetches it
 * from a child copy of this program. In the child, Requested recognises the argument and Answer
 * prints the default as one line. In the parent, PrintSystemProbe starts the command, caps the
 * output size, runs a timer, and accepts only a strict one-line reply. Every path reports through
 * end(), which lets finished fire just once. GetPrinterSetup prefers the stored geometry and falls
 * back to this default.
 */
#include "sheet/widgets/PrinterSetup.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <mutex>
#include <optional>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Asking the print system is slow and the preview asks on every paint: one answer per run.
std::mutex gDefaultMutex;
std::optional<PageSetupData> gDefault;

PageSetupData askPrintSystem() {
    PageSetupData d;
    QPrinter printer;
    d.printerName = printer.printerName();
    d.layout = printer.pageLayout();
    // An invalid layout, or one whose full width is under one point, is replaced by A4 portrait
    // with 10-point margins.
    if (!d.layout.isValid() || d.layout.fullRectPoints().width() < 1)
        d.layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                               QMarginsF(10, 10, 10, 10), QPageLayout::Point);
    return d;
}

// One line of page setup text is far below this; more is not an answer.
constexpr qint64 kLongestAnswer = 4096;

}  // namespace

PageSetupData DefaultPageSetup() {
    const std::lock_guard lock(gDefaultMutex);
    // The lock is held across the query, so concurrent first callers wait for one answer instead
    // of asking twice.
    if (!gDefault) gDefault = askPrintSystem();
    return *gDefault;
}

void AdoptDefaultPageSetup(const PageSetupData& page) {
    const std::lock_guard lock(gDefaultMutex);
    // Adopting only fills an empty cache; an answer already held is never replaced.
    if (!gDefault) gDefault = page;
}

bool DefaultPageSetupKnown() {
    const std::lock_guard lock(gDefaultMutex);
    return gDefault.has_value();
}

void ForgetDefaultPageSetup() {
    const std::lock_guard lock(gDefaultMutex);
    gDefault.reset();
}

PageGeometry GetPrinterSetup(const QString& pageSetup) {
    if (const std::optional<PageGeometry> stored = StoredGeometry(pageSetup)) return *stored;
    return GeometryOf(DefaultPageSetup());
}

bool PrintSystemProbe::Requested(int argc, char** argv) {
    // Only the argument alone counts; any extra argument means a normal start.
    return argc == 2 && qstrcmp(argv[1], kArgument) == 0;
}

QStringList PrintSystemProbe::OwnCommand() {
    return {QCoreApplication::applicationFilePath(), QString::fromLatin1(kArgument)};
}

int PrintSystemProbe::Answer(int argc, char** argv) {
#ifdef Q_OS_UNIX
    // A window that has gone cannot end a probe stuck on its print service: it ends itself.
    alarm(60);
#endif
    QCoreApplication app(argc, argv);  // no platform: nothing is shown
    const QByteArray line = PageSetupText::toString(DefaultPageSetup()).toUtf8() + '\n';
    const bool written =
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout) == size_t(line.size());
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

PrintSystemProbe::PrintSystemProbe(const QStringList& command, int timeoutMs, QObject* parent)
    : QObject(parent), mProcess(new QProcess(this)), mTimer(new QTimer(this)) {
    mProcess->setStandardInputFile(QProcess::nullDevice());
    mProcess->setStandardErrorFile(QProcess::nullDevice());
    connect(mProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        // A crash or a failed start; a timeout is ours, reported below.
        if (e == QProcess::FailedToStart || e == QProcess::Crashed) end(Outcome::Failed);
    });
    connect(mProcess, &QProcess::readyReadStandardOutput, this, [this] {
        // Output beyond the limit cannot be an answer: the child is killed at once, so buffered
        // output stays bounded.
        if (mProcess->bytesAvailable() > kLongestAnswer) {
            mProcess->kill();
            end(Outcome::Failed);
        }
    });
    connect(mProcess, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        // After a kill for size or timeout, the later finished signal arrives with mEnded already
        // set and is ignored.
        if (mEnded) return;
        const QByteArray out = mProcess->read(kLongestAnswer + 1);
        // The reply must be a normal exit with code 0, at most 4096 bytes, and exactly one newline
        // at the end: "x\n" passes, while "x" and "x\ny\n" fail.
        const bool oneLine = status == QProcess::NormalExit && code == 0 &&
                             out.size() <= kLongestAnswer && out.endsWith('\n') &&
                             out.count('\n') == 1;
        const QString line = oneLine ? QString::fromUtf8(out.chopped(1)) : QString();
        PageSetupData page;
        // Stored setups are read leniently; an answer is whole, as the probe writes it.
        if (oneLine && PageSetupText::fromString(line, &page) &&
            PageSetupText::toString(page) == line)
            end(Outcome::Answered, page);
        else
            end(Outcome::Failed);
    });
    mTimer->setSingleShot(true);
    connect(mTimer, &QTimer::timeout, this, [this] {
        mProcess->kill();
        end(Outcome::TimedOut);
    });
    mTimer->start(timeoutMs);
    if (command.isEmpty()) {
        // A failure from an empty command is deferred to the event loop, so finished comes only
        // after the constructor has returned and connections can be made.
        QTimer::singleShot(0, this, [this] { end(Outcome::Failed); });
        return;
    }
    mProcess->start(command.first(), command.mid(1), QIODevice::ReadOnly);
}

PrintSystemProbe::~PrintSystemProbe() {
    // Set before killing, so signals from the dying process cannot emit finished during
    // destruction.
    mEnded = true;
    if (mProcess->state() != QProcess::NotRunning) {
        mProcess->kill();
        mProcess->waitForFinished(1000);
    }
}

void PrintSystemProbe::end(Outcome outcome, const PageSetupData& page) {
    if (mEnded) return;
    mEnded = true;
    mTimer->stop();
    Q_EMIT finished(outcome, page);
}
