/*
 * Turns the program's arguments into a Request and, for anything but the window, carries it out to
 * an exit status. Parse first looks for any of the program's own options; when there are none,
 * windowRequest only checks Qt's options, so a plain window start keeps Qt's handling. Otherwise a
 * QCommandLineParser set up from Options reads the line, and the batch checks fill a BatchJob one
 * option at a time, stopping at the first error. RunWithoutWindow parses up to three times: to see
 * whether the window starts, to pick a core or full application, and again once translators are
 * installed. Everything meant for standard output is gathered in a string that finishOutput writes
 * in one piece at the end.
 */
#include "app/CommandLine.h"

#include "core/Settings.h"
#include "sheet/SheetCode.h"

#include "core/Product.h"
#include "core/VersionInfo.h"
#include "app/Translations.h"
#include "sheet/widgets/winSavePics.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <cerrno>
#include <cstdio>

namespace CommandLine {

namespace {

// Each option is declared once here, so addTo, batchOnly and isOurs all work from the same names.
struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Shows this help and ends.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Shows the version and ends.")};
    QCommandLineOption pdf{QStringLiteral("pdf"),
                           QStringLiteral("Writes the whole set as one PDF file, without a "
                                          "window; \"-\" writes it to standard output (for "
                                          "a pipe into a print command). Only a regular file "
                                          "is replaced."),
                           QStringLiteral("OUT.pdf")};
    QCommandLineOption png{QStringLiteral("png"),
                           QStringLiteral("Writes the set as PNG pictures into FOLDER (created "
                                          "when missing), without a window."),
                           QStringLiteral("FOLDER")};
    QCommandLineOption name{QStringLiteral("name"),
                            QStringLiteral("With --png: the name the picture files start with "
                                           "(default Quillmere)."),
                            QStringLiteral("SET")};
    QCommandLineOption size{QStringLiteral("size"),
                            QStringLiteral("With --png: the picture size in pixels, e.g. "
                                           "1240x1754 (default: the printable area of the "
                                           "page setup)."),
                            QStringLiteral("WxH")};
    // The range in the help text comes from kMaxSheets, the same bound ParseSheets checks.
    QCommandLineOption sheets{QStringLiteral("sheets"),
                              QStringLiteral("The number of sheets, 1 to %1.").arg(kMaxSheets),
                              QStringLiteral("N")};
    QCommandLineOption solutions{QStringLiteral("solutions"),
                                 QStringLiteral("Adds a solution page after each sheet.")};
    QCommandLineOption noSolutions{QStringLiteral("no-solutions"),
                                   QStringLiteral("Leaves the solution pages out.")};
    QCommandLineOption code{QStringLiteral("code"),
                            QStringLiteral("Makes the set of this sheet code again (the code a "
                                           "page footer shows)."),
                            QStringLiteral("CODE")};
    QCommandLineOption classList{QStringLiteral("class"),
                                 QStringLiteral("Makes one copy of the set for each name in "
                                                "FILE (UTF-8 text, one name a line, at most "
                                                "500), with the name on its sheets and problems "
                                                "of its own; with --png each child's pictures "
                                                "carry the name."),
                                 QStringLiteral("FILE")};

    // Parse and HelpText both call this on a fresh parser, so the options that are checked and the
    // options the help lists are the same.
    void addTo(QCommandLineParser& parser) const {
        parser.setApplicationDescription(
            Product::name() +
            QStringLiteral(" makes printable arithmetic practice sheets.\n\n"
                           "Without --pdf or --png the program opens its window, with the "
                           "settings of FILE when one is given. With --pdf or --png it writes "
                           "a set and ends, taking the settings from FILE, or from the stored "
                           "preferences when no FILE is given; the preferences are not "
                           "changed. The window also takes Qt's own options (such as -style); "
                           "any other option is an error.\n\n"
                           "Exit status: 0 when the set was written, 1 when a file could not "
                           "be read or written, 2 when the command line is wrong, 3 when the set "
                           "was written but some problems could not be made within the ranges "
                           "(they are printed red; standard error says how many)."));
        // Help and version are added as ordinary options, so parse() only records them and Parse
        // decides what they do.
        parser.addOptions(
            {help, version, pdf, png, name, size, sheets, solutions, noSolutions, code, classList});
        parser.addPositionalArgument(
            QStringLiteral("FILE"),
            QStringLiteral("A settings file (%1).").arg(Product::settingsExtension()),
            QStringLiteral("[FILE%1]").arg(Product::settingsExtension()));
    }

    // The first name of each option that only means something in a batch run; Parse puts "--"
    // before it in its error when neither --pdf nor --png is given.
    QStringList batchOnly() const {
        return {name.names().constFirst(),        size.names().constFirst(),
                sheets.names().constFirst(),      solutions.names().constFirst(),
                noSolutions.names().constFirst(), code.names().constFirst(),
                classList.names().constFirst()};
    }
};

// Whether an argument names one of this program's options.
bool isOurs(const QString& argument, const Options& o) {
    // Both "-" and "--" prefixes are accepted and any "=value" is cut off: "--pdf=a.pdf" gives
    // "pdf", "-help" gives "help". A lone "-" gives an empty body, which matches no option.
    if (!argument.startsWith(QLatin1Char('-'))) return false;
    const QString body = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1)
                             .section(QLatin1Char('='), 0, 0);
    for (const QCommandLineOption* option :
         {&o.help, &o.version, &o.pdf, &o.png, &o.name, &o.size, &o.sheets, &o.solutions,
          &o.noSolutions, &o.code, &o.classList})
        if (option->names().contains(body)) return true;
    return false;
}

// Only mode and error are set; the job keeps its defaults.
Request error(const QString& text) {
    Request r;
    r.mode = Request::Mode::Error;
    r.error = text;
    return r;
}

// Qt's own options for the window, which Qt takes out of the arguments itself: those followed by
// a value, then those without.
const QStringList& qtValueOptions() {
    static const QStringList names{QStringLiteral("platform"),
                                   QStringLiteral("platformpluginpath"),
                                   QStringLiteral("platformtheme"),
                                   QStringLiteral("plugin"),
                                   QStringLiteral("qwindowgeometry"),
                                   QStringLiteral("geometry"),
                                   QStringLiteral("qwindowicon"),
                                   QStringLiteral("icon"),
                                   QStringLiteral("qwindowtitle"),
                                   QStringLiteral("title"),
                                   QStringLiteral("session"),
                                   QStringLiteral("style"),
                                   QStringLiteral("stylesheet"),
                                   QStringLiteral("display"),
                                   QStringLiteral("name"),
                                   QStringLiteral("visual")};
    return names;
}
const QStringList& qtFlagOptions() {
    static const QStringList names{QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                   QStringLiteral("nograb"),  QStringLiteral("dograb"),
                                   QStringLiteral("sync"),    QStringLiteral("qmljsdebugger")};
    return names;
}

// A window's command line: files, and Qt's options. Anything else that looks like an option is
// a mistake, told before any window or platform starts.
Request windowRequest(const QStringList& arguments) {
    // Index 0 is the program itself. A lone "-" is taken as a file name and passed over.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--")) break;  // files only from here on
        if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) continue;
        const QString body = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        const QString key = body.section(QLatin1Char('='), 0, 0);
        if (qtFlagOptions().contains(key)) continue;
        // A value option written without "=" takes the next argument as its value: "-style fusion"
        // skips "fusion", while "-style=fusion" is a single argument.
        if (qtValueOptions().contains(key)) {
            if (!body.contains(QLatin1Char('='))) ++i;
            continue;
        }
        // The message names the key without its dashes or value: "--foo=1" reports 'foo'.
        return error(QCoreApplication::translate("CommandLine", "Unknown option '%1'.").arg(key));
    }
    // A default Request has mode Window, so the window starts.
    return {};
}

}  // namespace

// The split ignores case, so "1240X1754" also works. "1x2x3" gives three parts and "x5" gives an
// empty first part that fails to convert; both give nothing.
std::optional<QSize> ParseSize(const QString& text) {
    const QStringList parts =
        text.trimmed().split(QLatin1Char('x'), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    if (parts.size() != 2) return std::nullopt;
    bool okW = false, okH = false;
    const qint64 w = parts[0].toLongLong(&okW), h = parts[1].toLongLong(&okH);
    const qint64 most = winSavePics::kMaxPictureSide;
    // Both sides are checked as 64-bit numbers before the narrowing to int below.
    if (!okW || !okH || w < 1 || h < 1 || w > most || h > most) return std::nullopt;
    return QSize(int(w), int(h));
}

// "0" and "10000" give nothing; " 20 " gives 20 because the text is trimmed first.
std::optional<qint64> ParseSheets(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 1 || n > kMaxSheets) return std::nullopt;
    return n;
}

Request Parse(const QStringList& arguments) {
    const Options o;
    bool ours = false;
    // Only arguments before "--" count; after it everything is a file name.
    for (const QString& a : arguments.mid(1)) {
        if (a == QLatin1String("--")) break;
        ours = ours || isOurs(a, o);
    }
    // Without any of our options the line is handled exactly as a window start.
    if (!ours) return windowRequest(arguments);

    QCommandLineParser parser;
    o.addTo(parser);
    // A wrong option or a missing value ends here with the parser's own message.
    if (!parser.parse(arguments)) return error(parser.errorText());
    // Help is checked before version and both before any batch check, so "--help --pdf x" only
    // prints the help.
    if (parser.isSet(o.help)) return {Request::Mode::Help, {}, {}};
    if (parser.isSet(o.version)) return {Request::Mode::Version, {}, {}};

    const bool pdf = parser.isSet(o.pdf), png = parser.isSet(o.png);
    // Without --pdf or --png, the first batch-only option found, in batchOnly order, is reported.
    if (!pdf && !png) {
        for (const QString& option : o.batchOnly())
            if (parser.isSet(option))
                return error(
                    QCoreApplication::translate("CommandLine", "--%1 needs --pdf or --png.")
                        .arg(option));
        // Nothing batch-related is set, so the arguments get the window's own check.
        return windowRequest(arguments);
    }
    if (pdf && png)
        return error(
            QCoreApplication::translate("CommandLine", "Use either --pdf or --png, not both."));
    if (pdf && (parser.isSet(o.name) || parser.isSet(o.size)))
        return error(
            QCoreApplication::translate("CommandLine", "--name and --size go with --png only."));
    // More than one positional argument is an error; the single settings file is optional.
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return error(QCoreApplication::translate("CommandLine", "Give at most one settings file."));

    Request r;
    r.mode = Request::Mode::Batch;
    BatchJob& job = r.job;
    job.output = pdf ? BatchJob::Output::Pdf : BatchJob::Output::Png;
    // An empty value, as in "--pdf=", is caught right below.
    job.target = parser.value(pdf ? o.pdf : o.png);
    if (job.target.isEmpty())
        return error(QCoreApplication::translate("CommandLine", "--%1 needs a file or folder name.")
                         .arg(pdf ? QStringLiteral("pdf") : QStringLiteral("png")));
    if (!files.isEmpty()) job.settingsFile = files.constFirst();
    // "x/../y" fails on the slash and ".." fails on its own, so the name can only start file names
    // inside the target folder.
    if (parser.isSet(o.name)) {
        job.setName = parser.value(o.name);
        // The name starts file names inside the folder and must stay there.
        if (job.setName.isEmpty() || job.setName == QLatin1String(".") ||
            job.setName == QLatin1String("..") || job.setName.contains(QLatin1Char('/')) ||
            job.setName.contains(QLatin1Char('\\')))
            return error(
                QCoreApplication::translate("CommandLine",
                                            "Invalid --name \"%1\": the name must not be empty, "
                                            "contain \"/\" or \"\\\", or be \".\" or \"..\".")
                    .arg(job.setName));
    }
    if (parser.isSet(o.size)) {
        const std::optional<QSize> size = ParseSize(parser.value(o.size));
        if (!size)
            return error(QCoreApplication::translate(
                             "CommandLine",
                             "Invalid --size \"%1\": expected WIDTHxHEIGHT, each from "
                             "1 to %2 pixels.")
                             .arg(parser.value(o.size))
                             .arg(winSavePics::kMaxPictureSide));
        // Only a size that passed ParseSize reaches the job; without --size the job keeps its
        // default.
        job.size = *size;
    }
    if (parser.isSet(o.sheets)) {
        // The result is stored before it is tested, so a failed parse leaves the job empty and
        // returns the error.
        job.sheets = ParseSheets(parser.value(o.sheets));
        if (!job.sheets)
            return error(QCoreApplication::translate(
                             "CommandLine",
                             "Invalid --sheets \"%1\": expected a whole number from 1 "
                             "to %2.")
                             .arg(parser.value(o.sheets))
                             .arg(kMaxSheets));
    }
    // When neither is given, job.solutions keeps whatever BatchJob starts with.
    if (parser.isSet(o.solutions) && parser.isSet(o.noSolutions))
        return error(QCoreApplication::translate(
            "CommandLine", "Use either --solutions or --no-solutions, not both."));
    if (parser.isSet(o.solutions)) job.solutions = true;
    if (parser.isSet(o.noSolutions)) job.solutions = false;
    // The code is tried on a throwaway Settings so a bad code fails here, with SheetCode's reason,
    // before any file is read. Only the text goes into the job.
    if (parser.isSet(o.code)) {
        Settings probe;
        QString message;
        if (!SheetCode::setTyped(probe, parser.value(o.code), &message))
            return error(QCoreApplication::translate("CommandLine", "Invalid --code \"%1\": %2")
                             .arg(parser.value(o.code), message));
        job.code = parser.value(o.code);
    }
    if (parser.isSet(o.classList)) {
        // Only the file name is kept here; the names are not read at this point.
        job.classList = parser.value(o.classList);
        if (job.classList.isEmpty())
            return error(QCoreApplication::translate("CommandLine", "--class needs a file name."));
    }
    return r;
}

// Adds worked examples after Qt's generated option list.
QString HelpText() {
    QCommandLineParser parser;
    Options().addTo(parser);
    return parser.helpText() +
           QStringLiteral(
               "\nExamples:\n"
               "  quillmere --pdf week12.pdf --sheets 20 class3.qwk\n"
               "  quillmere --png pictures --name Week12 --size 1240x1754 class3.qwk\n"
               "  quillmere --pdf week12.pdf --class class3-names.txt --solutions class3.qwk\n");
}

QString VersionText() {
    return Product::name() + QLatin1Char(' ') +
           AboutModule::VersionString(AboutModule::CurrentVersion(), true) + QLatin1Char('\n');
}

// Only on Unix systems other than macOS, and only when no X11 or Wayland display and no platform
// choice is in the environment. The variable must be set before the application object reads it,
// which is why callers run this first.
void ChooseHeadlessPlatform() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

namespace {

// What was printed must have arrived: a full disk or a closed pipe behind standard output is a
// failed run, not a silent one. The text is written here in one piece, so the reason is the
// system's own.
int finishOutput(const QString& printed, QTextStream& err, int status) {
    // The text is sent with one fwrite, so a short write shows up as a count mismatch. errno is
    // cleared first so the reason reported belongs to this write; when the stream failed without
    // setting errno, EIO is used.
    const QByteArray bytes = printed.toUtf8();
    errno = 0;
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
        std::fflush(stdout) == 0;
    const int reason = errno;
    if (!written || std::ferror(stdout)) {
        err << "quillmere: "
            << QCoreApplication::translate("CommandLine", "cannot write to standard output: %1")
                   .arg(qt_error_string(reason != 0 ? reason : EIO))
            << '\n';
        // A usage error keeps its status; any other result, including a successful help or
        // version, becomes kFailed when its output was lost.
        status = status == BatchRun::kUsage ? status : BatchRun::kFailed;
    }
    // Standard error goes through this QTextStream, so it is flushed here before the status is
    // returned.
    err.flush();
    return status;
}

// Uses the system's preferred UI languages, in the same way for help, errors and batch runs.
void installTranslators() {
    Translations::install(QLocale::system().uiLanguages());
}

}  // namespace

std::optional<int> RunWithoutWindow(int argc, char** argv) {
    QStringList arguments;
    // Each argument is decoded from the local 8-bit encoding, program name included.
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    // This first parse runs before any application object or translator exists; it only decides
    // whether the window starts.
    if (Parse(arguments).mode == Request::Mode::Window) return std::nullopt;
    // Text meant for standard output collects in printed, while err writes straight to standard
    // error.
    QString printed;
    QTextStream out(&printed), err(stderr);
    // Help, version and errors need no platform, so a QCoreApplication is enough.
    if (Parse(arguments).mode != Request::Mode::Batch) {
        // For the program's name in the usage line and the user's language; no platform is
        // loaded.
        QCoreApplication app(argc, argv);
        installTranslators();
        // Parsed again now that translators are installed, so the error text comes out in the
        // user's language.
        const Request request = Parse(arguments);
        int status = BatchRun::kOk;
        if (request.mode == Request::Mode::Help) out << HelpText();
        if (request.mode == Request::Mode::Version) out << VersionText();
        if (request.mode == Request::Mode::Error) {
            err << "quillmere: " << request.error << '\n'
                << QCoreApplication::translate("CommandLine", "Try \"quillmere --help\" for more.")
                << '\n';
            // The error and the hint go to standard error, and the status marks a command-line
            // mistake.
            status = BatchRun::kUsage;
        }
        out.flush();
        return finishOutput(printed, err, status);
    }
    // This has to come before QApplication is constructed, because that is when the platform is
    // chosen.
    ChooseHeadlessPlatform();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(Product::name());
    // The sheets' words and the messages in the user's language, as in the window.
    installTranslators();
    // A third parse gives the job under the installed translators; BatchRun::Main writes its
    // report into printed and its messages to standard error.
    const int status = BatchRun::Main(Parse(arguments).job, out, err);
    out.flush();
    return finishOutput(printed, err, status);
}

}  // namespace CommandLine
