// The installation a package is made from: `cmake --install` of this build into a temporary
// prefix, its layout, the desktop entry and AppStream metadata (checked by the desktop's own
// validators when installed), the manual page against --help, and the installed program at
// start: it finds its resources under share/ and leaves the user's data folder alone.
#include "support/ProgramStart.h"

#include "app/Translations.h"
#include "core/AppConfig.h"
#include "core/Product.h"
#include "platform/FreedesktopRegistration.h"
#include "platform/ResourcesFolder.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Result of one child process. status stays -1 when the process timed out or did not exit
// normally, and out and err stay empty on a timeout.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Waits up to two minutes. A program that can't start, doesn't finish or crashes gives status -1,
// so callers that compare the status with 0 fail instead of hanging.
Run run(const QString& program, const QStringList& args,
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(120000)) return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A missing or unreadable file reads as empty. Later this shows up as missing keys or an XML
// error.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Key → value of the [Desktop Entry] group.
QMap<QString, QString> entryValues(const QByteArray& text) {
    // Takes every line of the text that has an '=' after its first character, not only the lines
    // of one group, and splits at the first '='. For example "Exec=quillmere %f" gives Exec mapped
    // to "quillmere %f". A repeated key keeps its last value.
    QMap<QString, QString> values;
    for (const QString& line : QString::fromUtf8(text).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0) values.insert(line.left(eq), line.mid(eq + 1));
    }
    return values;
}

// The long option names in a text: "--pdf", "\-\-pdf".
QStringList longOptions(QString text) {
    // Font escapes are removed first and escaped hyphens made plain, so "\fB\-\-pdf\fR" becomes
    // "--pdf" before matching.
    static const QRegularExpression font(u"\\\\f(\\(..|.)"_s);  // \fB, \fR, \f(CR
    text.remove(font).replace("\\-"_L1, "-"_L1);
    QStringList names;
    // The look-behind skips dashes that follow a word character or another dash, and a name must
    // start with a lowercase letter. So "--pdf" yields "pdf", but "x--pdf" yields nothing.
    static const QRegularExpression option(u"(?<![\\w-])--([a-z][a-z-]*)"_s);
    for (auto it = option.globalMatch(text); it.hasNext();) names << it.next().captured(1);
    // Removing duplicates and sorting make help and the manual page compare equal whatever the
    // order or repetition of their options.
    names.removeDuplicates();
    names.sort();
    return names;
}

// The translation of one of the entry's texts, from the program's own translation files.
QString translated(const QString& language, const char* source) {
    // Returns empty when the language's file can't be loaded from the :/i18n resources. Otherwise
    // it returns the text from kDesktopTextContext, which is also empty for an untranslated
    // source.
    QTranslator translator;
    if (!translator.load("quillmere_"_L1 + language, u":/i18n"_s)) return {};
    return translator.translate(kDesktopTextContext, source);
}

// Puts the home, configuration and data folders in a temporary directory and makes the prefix's
// share the only system data folder. The program then sees the installed entry and never the real
// user's files. The offscreen platform lets it start without a display.
QProcessEnvironment userEnvironment(const QTemporaryDir& home, const QString& share) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home.path());
    env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    env.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
    env.insert(u"XDG_DATA_DIRS"_s, share);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    QDir().mkpath(home.filePath(u"config"_s));
    QDir().mkpath(home.filePath(u"data"_s));
    return env;
}

// Starts the program as a user would and ends it once its start-up (and registration) is over.
bool startAndClose(const QString& program, const QProcessEnvironment& env,
                   const QString& configHome) {
    // Returns false if the program doesn't start, doesn't reach the awaited state within 20
    // seconds, or doesn't exit within 20 seconds of the termination request.
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {});
    if (!p.waitForStarted()) return false;
    const QString prefs = configHome + "/Quillmere_Prefs.plist"_L1;
    // The preferences are written during start-up (a first one) after the handler of
    // termination is in place; the signal is handled once a loop runs, and start-up with its
    // registration goes on to the end even when that is the splash's first paint.
    if (!QTest::qWaitFor(
            [&] { return catchesTermination(p.processId(), program) && QFileInfo::exists(prefs); },
            20000))
        return false;
    // terminate() sends a termination request rather than a kill, so the program's own handler
    // ends it.
    p.terminate();
    // The preferences file must still exist after the program has exited.
    return p.waitForFinished(20000) && QFileInfo::exists(prefs);
}

QStringList filesUnder(const QString& folder) {
    // Hidden files count too, so a dot-file left in the data folder would fail the empty-folder
    // check.
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next().mid(folder.size() + 1);
    // Each path is made relative by cutting the folder's length plus one separator, so
    // "<prefix>/bin/quillmere" becomes "bin/quillmere". The list is sorted.
    files.sort();
    return files;
}

}  // namespace

// Installs the build once, then checks the installed tree, its metadata files against their
// validators and against the translations, the manual page against --help, and the installed
// program in a temporary user environment.
class tst_Package : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void layout();
    void desktopEntry();
    void metainfo();
    void manualPageHasTheOptionsOfHelp();
    void installedProgramRegistersNothing();
    void windowClassMatchesTheEntry();

private:
    // Temporary install prefix shared by every test; it is removed together with the test object.
    QTemporaryDir mPrefix;
    // Desktop id that names the entry, metainfo, MIME and icon files.
    QString mId = AppConfig::desktopId();
    QString share(const QString& path) const { return mPrefix.filePath("share/"_L1 + path); }
    QString program() const { return mPrefix.filePath(u"bin/quillmere"_s); }
};

// Installs with cmake --install into mPrefix. A failed install stops the whole run and prints
// cmake's output.
void tst_Package::initTestCase() {
    QVERIFY(mPrefix.isValid());
    const Run install =
        run(QStringLiteral(QUILLMERE_CMAKE),
            {u"--install"_s, QStringLiteral(QUILLMERE_BINARY_DIR), u"--prefix"_s, mPrefix.path()});
    QVERIFY2(install.status == 0, qPrintable(install.out + install.err));
}

// Program in bin/, everything else under share/; nothing in lib/.
void tst_Package::layout() {
    // Every installed file must be bin/quillmere or lie under share/. Any other file fails, and
    // the message names it.
    const QStringList files = filesUnder(mPrefix.path());
    for (const QString& file : files) {
        QVERIFY2(file == "bin/quillmere"_L1 || file.startsWith("share/"_L1), qPrintable(file));
    }
    QVERIFY(QFileInfo(program()).isExecutable());
    const QStringList expected{
        "share/applications/"_L1 + mId + ".desktop"_L1,
        "share/metainfo/"_L1 + mId + ".metainfo.xml"_L1,
        "share/mime/packages/"_L1 + mId + ".xml"_L1,
        "share/icons/hicolor/256x256/apps/"_L1 + mId + ".png"_L1,
        u"share/icons/hicolor/48x48/mimetypes/application-x-quillmere-settings.png"_s,
        u"share/man/man1/quillmere.1.gz"_s,
        u"share/doc/quillmere/copyright"_s,
        u"share/doc/quillmere/changelog.gz"_s,
        u"share/quillmere/Help Text.txt"_s,
        u"share/quillmere/SplashIcon@2x.png"_s,
    };
    // A missing expected file is reported by its path.
    for (const QString& file : expected) QVERIFY2(files.contains(file), qPrintable(file));

    // The installed program looks for its resources where they were put.
    QCOMPARE(ResourcesFolder::For(mPrefix.filePath(u"bin"_s)), share(u"quillmere"_s));

    const QString copyright = QString::fromUtf8(readFile(share(u"doc/quillmere/copyright"_s)));
    QVERIFY(copyright.startsWith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"_L1));
    QVERIFY(copyright.contains("\nFiles: *\n"_L1));
    QVERIFY(copyright.contains(AppConfig::rightsHolder()));
}

void tst_Package::desktopEntry() {
    // The validator, when it is installed, and the key checks below both read the installed file.
    const QString file = share("applications/"_L1 + mId + ".desktop"_L1);
    const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
    if (!validator.isEmpty()) {
        const Run check = run(validator, {file});
        // Any validator output counts as a failure, so warnings and hints fail the test as well as
        // errors.
        QCOMPARE(check.out + check.err, QString());
        QCOMPARE(check.status, 0);
    }
    const auto entry = entryValues(readFile(file));
    // Exec must start the program by its name, not its install path, with %f for one file.
    QCOMPARE(entry.value(u"Exec"_s), u"quillmere %f"_s);
    QCOMPARE(entry.value(u"Icon"_s), mId);
    // StartupWMClass must be the product name, the same value windowClassMatchesTheEntry compares
    // with the running window's class.
    QCOMPARE(entry.value(u"StartupWMClass"_s), Product::name());
    QVERIFY(!entry.value(u"GenericName"_s).isEmpty());
    QVERIFY(!entry.value(u"Keywords"_s).isEmpty());
    // The English texts, used as the baseline the translated generic name must differ from.
    const DesktopFileType english = SettingsDesktopFileType(u"quillmere"_s, QString());
    // Checks every shipped language except the first. Each localized key must equal what the
    // program's own translation files produce, so the installed entry cannot drift from the
    // translations.
    for (const QString& language : Translations::shipped().mid(1)) {
        const DesktopTranslation t = TranslateSettingsDesktopTexts(
            language, [&](const char* source) { return translated(language, source); });
        const auto key = [&](const char* name) {
            return "%1[%2]"_L1.arg(QLatin1String(name), language);
        };
        // A generic name that is empty or equal to the English one fails, and the message names
        // the language.
        QVERIFY2(!t.genericName.isEmpty() && t.genericName != english.genericName,
                 qPrintable(language));
        QCOMPARE(entry.value(key("Name")), t.applicationName);
        QCOMPARE(entry.value(key("GenericName")), t.genericName);
        QCOMPARE(entry.value(key("Comment")), t.applicationComment);
        // Keywords are stored joined by ';' with a trailing ';', so {"a", "b"} becomes "a;b;".
        QCOMPARE(entry.value(key("Keywords")), t.keywords.join(u';') + u';');
    }
}

void tst_Package::metainfo() {
    const QString file = share("metainfo/"_L1 + mId + ".metainfo.xml"_L1);
    const QString validator = QStandardPaths::findExecutable(u"appstreamcli"_s);
    if (!validator.isEmpty()) {
        const Run check = run(validator, {u"validate"_s, u"--no-net"_s, file});
        // Not even a hint: no "I:" lines about the id or anything else.
        QVERIFY2(check.status == 0 && !check.out.contains(QRegularExpression(
                                          u"^[EWI]:"_s, QRegularExpression::MultilineOption)),
                 qPrintable(check.out + check.err));
    }
    QXmlStreamReader xml(readFile(file));
    // The key is the element name, or name[lang] when the element has an xml:lang attribute, for
    // example "summary[de]". Each key collects its texts in document order.
    QMap<QString, QStringList> seen;  // element[lang] → texts
    QStringList releases;
    while (!xml.atEnd()) {
        // Only start elements are looked at; text, end elements and everything else are skipped.
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QString name = xml.name().toString();
        const QString lang = xml.attributes().value("xml:lang"_L1).toString();
        // Each release is recorded as its version, a space and its date.
        if (name == "release"_L1) {
            releases << xml.attributes().value("version"_L1).toString() + u' ' +
                            xml.attributes().value("date"_L1).toString();
        } else if (name == "launchable"_L1 || name == "id"_L1 || name == "name"_L1 ||
                   name == "summary"_L1 || name == "keyword"_L1 || name == "image"_L1) {
            // readElementText reads to the end of the element, so each listed element adds one
            // text.
            seen[lang.isEmpty() ? name : "%1[%2]"_L1.arg(name, lang)] << xml.readElementText();
        }
    }
    // A parse error ends the loop early; it is reported here before the comparisons below.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // There must be exactly one id and one launchable without a language, and the launchable must
    // name the installed desktop file.
    QCOMPARE(seen.value(u"id"_s), QStringList{mId});
    QCOMPARE(seen.value(u"launchable"_s), QStringList{mId + ".desktop"_L1});
    QCOMPARE(seen.value(u"image"_s).size(), 1);
    QVERIFY(!seen.value(u"keyword"_s).isEmpty());
    for (const QString& language : Translations::shipped().mid(1)) {
        const DesktopTranslation t = TranslateSettingsDesktopTexts(
            language, [&](const char* source) { return translated(language, source); });
        QCOMPARE(seen.value("name[%1]"_L1.arg(language)), QStringList{t.applicationName});
        QCOMPARE(seen.value("summary[%1]"_L1.arg(language)), QStringList{t.applicationComment});
        // Translated keywords must match the translations' list in count and order.
        QCOMPARE(seen.value("keyword[%1]"_L1.arg(language)), t.keywords);
    }
    // The first release listed must be this build's version followed by a date of the form four
    // digits, dash, two digits, dash, two digits.
    QVERIFY(!releases.isEmpty());
    QVERIFY2(
        QRegularExpression(u"^"_s + QStringLiteral(QUILLMERE_VERSION) + u" \\d{4}-\\d\\d-\\d\\d$"_s)
            .match(releases.first())
            .hasMatch(),
        qPrintable(releases.first()));
}

void tst_Package::manualPageHasTheOptionsOfHelp() {
    const QString page = share(u"man/man1/quillmere.1.gz"_s);
    // gzip -dc writes the unpacked page to stdout, where run() collects it.
    const Run unpacked = run(u"gzip"_s, {u"-dc"_s, page});
    QCOMPARE(unpacked.status, 0);
    const Run help = run(program(), {u"--help"_s});
    QCOMPARE(help.status, 0);
    // Help must list at least one option, so two empty lists can't pass as equal.
    QVERIFY(!longOptions(help.out).isEmpty());
    QCOMPARE(longOptions(unpacked.out), longOptions(help.out));
    // The options must also appear under an OPTIONS section heading.
    QVERIFY(unpacked.out.contains(".SH OPTIONS\n"_L1));

    // The formatter finds nothing to warn about.
    const QString groff = QStandardPaths::findExecutable(u"groff"_s);
    // Runs only when groff is installed. -ww turns on all warnings and -z discards the formatted
    // output, so anything on stderr is a warning.
    if (!groff.isEmpty()) {
        QProcess format;
        format.start(groff, {u"-man"_s, u"-ww"_s, u"-z"_s, u"-Tutf8"_s});
        format.write(unpacked.out.toUtf8());
        // Closing the write channel ends groff's input so it can finish.
        format.closeWriteChannel();
        QVERIFY(format.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(format.readAllStandardError()), QString());
    }
}

// Installed where the desktop reads its entry, the program writes nothing into the user's data
// folder and removes what an earlier version registered there; a copy unpacked elsewhere still
// registers itself.
void tst_Package::installedProgramRegistersNothing() {
    QTemporaryDir home;
    const QProcessEnvironment env = userEnvironment(home, share(QString()));
    const QString data = home.filePath(u"data"_s);
    FreedesktopRegistration former(data);
    former.setToolRunner([](const QString&, const QStringList&) {});
    QVERIFY(QDir().mkpath(data + "/applications"_L1));
    // A desktop entry as formerDesktopEntry writes it, filed under a name other than mId. The
    // installed program must remove it.
    QFile entry(data + "/applications/tarnwick-quillmere.desktop"_L1);
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write(FreedesktopRegistration::formerDesktopEntry(u"/usr/lib/quillmere/quillmere"_s));
    entry.close();

    // Both runs use the same home, so the second run starts with the data folder the first run
    // left behind.
    QVERIFY(startAndClose(program(), env, home.filePath(u"config"_s)));
    // An empty folder means the earlier entry was removed and nothing new was written.
    QCOMPARE(filesUnder(data), QStringList());

    // The same program unpacked with its resources beside it.
    QTemporaryDir unpacked;
    const QString copy = unpacked.filePath(u"quillmere"_s);
    QVERIFY(QFile::copy(program(), copy));
    // The resources go into the folder named by resourcesFolderName, beside the copy, so the copy
    // does not depend on the prefix's share/.
    QVERIFY(QDir().mkpath(unpacked.filePath(AppConfig::resourcesFolderName())));
    for (const QString& file : filesUnder(share(u"quillmere"_s))) {
        QVERIFY(QFile::copy(share("quillmere/"_L1 + file),
                            unpacked.filePath(AppConfig::resourcesFolderName() + u'/' + file)));
    }
    QVERIFY(startAndClose(copy, env, home.filePath(u"config"_s)));
    // The copy registers itself: its entry appears under mId in the user's data folder, and
    // TryExec names the copy's path.
    const auto registered = entryValues(readFile(data + "/applications/"_L1 + mId + ".desktop"_L1));
    QCOMPARE(registered.value(u"TryExec"_s), copy);
}

// Docks match a window to its entry by the class of WM_CLASS.
void tst_Package::windowClassMatchesTheEntry() {
    const QString xvfb = QStandardPaths::findExecutable(u"Xvfb"_s);
    const QString xdotool = QStandardPaths::findExecutable(u"xdotool"_s);
    const QString xprop = QStandardPaths::findExecutable(u"xprop"_s);
    // Without the X server and both X tools, the test is skipped, not failed.
    if (xvfb.isEmpty() || xdotool.isEmpty() || xprop.isEmpty())
        QSKIP("needs Xvfb, xdotool and xprop");
    QProcess server;
    // With -displayfd 1, Xvfb picks a free display and writes its number to stdout once it is
    // ready; TCP listening is turned off.
    server.start(xvfb, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1024x768x24"_s,
                        u"-nolisten"_s, u"tcp"_s});
    QVERIFY(server.waitForStarted());
    // Waits up to 20 seconds for that number, which then becomes a display name such as ":99".
    QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), 20000);
    const QString display = u':' + QString::fromLatin1(server.readLine().trimmed());

    QTemporaryDir home;
    // The same isolated user environment, but on the X server instead of offscreen.
    // WAYLAND_DISPLAY is removed so Qt connects to the X server.
    QProcessEnvironment env = userEnvironment(home, share(QString()));
    env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    env.insert(u"DISPLAY"_s, display);
    env.remove(u"WAYLAND_DISPLAY"_s);
    QProcess quillmere;
    quillmere.setProcessEnvironment(env);
    quillmere.start(program(), {});
    QVERIFY(quillmere.waitForStarted());
    // --sync waits until a visible window titled exactly "Quillmere" exists; only the first window
    // id is used.
    const Run found =
        run(xdotool, {u"search"_s, u"--sync"_s, u"--onlyvisible"_s, u"--name"_s, u"^Quillmere$"_s},
            env);
    const QString window = found.out.section(u'\n', 0, 0).trimmed();
    QString windowClass;
    // If no window was found, the class stays empty.
    if (!window.isEmpty())
        windowClass = run(xprop, {u"-id"_s, window, u"WM_CLASS"_s}, env).out.trimmed();
    // Both processes are ended before the comparison, so a failing comparison does not leave them
    // running.
    quillmere.terminate();
    quillmere.waitForFinished(20000);
    server.terminate();
    server.waitForFinished(5000);

    // Splitting on quotes, section 3 is the second quoted string, the class: for WM_CLASS(STRING)
    // = "a", "B" it gives B.
    const auto entry = entryValues(readFile(share("applications/"_L1 + mId + ".desktop"_L1)));
    // WM_CLASS(STRING) = "instance", "class"
    QCOMPARE(windowClass.section(u'"', 3, 3), entry.value(u"StartupWMClass"_s));
}

// Runs the tests with an application object; qWaitFor and QTRY_VERIFY_WITH_TIMEOUT spin its event
// loop.
QTEST_MAIN(tst_Package)
#include "tst_Package.moc"
