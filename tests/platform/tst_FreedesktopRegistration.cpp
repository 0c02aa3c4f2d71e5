/*
 * Tests that FreedesktopRegistration writes a shared-mime-info package, a desktop entry and
 * hicolor icons under the data home it is given, and runs the matching cache tool after writing.
 * Most tests build a registration on a per-test folder and swap in a ToolCalls runner that records
 * each tool command instead of running it. They then call AssociateFileType and read back what
 * landed on disk. Other tests cover the quoting of the program path in Exec, the choice of icon
 * artwork, reading XDG_DATA_HOME, translated texts, removal of the former registration, the
 * installation check and the resources folder lookup.
 */
#include "platform/FreedesktopRegistration.h"

#include "core/AppConfig.h"
#include "platform/ResourcesFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Desktop id that the desktop entry, the MIME package and the application icons are named after;
// the tests build every expected file name from it.
const QString kId = AppConfig::desktopId();

// An unreadable or missing file gives an empty array, so the comparisons that follow fail instead
// of the helper stopping the test.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Key → raw value of the [Desktop Entry] group.
QMap<QString, QString> entryValues(const QByteArray& text) {
    QMap<QString, QString> values;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Text that does not begin with the group header gives an empty map, so every later value
    // lookup returns an empty string and the comparison fails.
    if (lines.value(0) != "[Desktop Entry]"_L1) return values;
    for (const QString& line : lines.mid(1)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Splits at the first '=' only, so a value holding '=' stays whole; a line without '=' or
        // starting with it (eq <= 0) is skipped, and a repeated key keeps its last value.
        if (eq > 0) values.insert(line.left(eq), line.mid(eq + 1));
    }
    return values;
}

// Records each cache-tool run as one string, the tool name and its arguments joined by spaces,
// e.g. "update-mime-database <data>/mime", so tests compare commands without running the tools.
struct ToolCalls {
    QStringList calls;
    FreedesktopRegistration::ToolRunner runner() {
        // The lambda captures this, so the ToolCalls object has to outlive every registration that
        // was given its runner.
        return [this](const QString& tool, const QStringList& args) {
            calls << tool + u' ' + args.join(u' ');
        };
    }
};

// Lists every file under <dataHome>/icons as a path relative to dataHome (mid drops the prefix and
// its slash), sorted so the result does not depend on the directory iteration order.
QStringList iconFiles(const QString& dataHome) {
    QStringList files;
    QDirIterator it(dataHome + "/icons"_L1, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next().mid(dataHome.size() + 1);
    files.sort();
    return files;
}
}  // namespace

class tst_FreedesktopRegistration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void mimePackageContent();
    void desktopEntryContent();
    void execArgumentQuoting_data();
    void execArgumentQuoting();
    void placeholderIcons();
    void iconsFromArtwork();
    void iconPicksNearestLargerArtwork_data();
    void iconPicksNearestLargerArtwork();
    void secondRunWritesNothing();
    void movedProgramRewritesEntry();
    void cacheToolsAcceptTheFiles();
    void dataHomeFromEnvironment();
    void unwritableDataHomeFails();
    void translatedTexts();
    void formerRegistrationRemovedWhenOurs();
    void carriedByInstallation_data();
    void carriedByInstallation();
    void resourcesFolder_data();
    void resourcesFolder();

private:
    // One temporary folder for the whole test object; init places each test function's data home
    // inside it, so one test's files do not show up in another.
    QTemporaryDir mDir;
    QString mData;
    QString mExe;
};

void tst_FreedesktopRegistration::init() {
    QVERIFY(mDir.isValid());
    // The name follows the test function, not the data row, so rows of one data-driven test share
    // a data home.
    mData = mDir.filePath(u"data-%1"_s.arg(QLatin1String(QTest::currentTestFunction())));
    // The program file is never created; the path is only written into the entry, and its space is
    // what desktopEntryContent expects to see quoted.
    mExe = mDir.filePath(u"My Programs/quillmere"_s);
}

void tst_FreedesktopRegistration::mimePackageContent() {
    FreedesktopRegistration reg(mData);
    ToolCalls tools;
    reg.setToolRunner(tools.runner());
    // With no resources folder the registration still succeeds, drawing its own icons.
    QVERIFY(AssociateFileType(reg, mExe, QString()));

    QXmlStreamReader xml(readFile(mData + "/mime/packages/"_L1 + kId + ".xml"_L1));
    QStringList seen;
    while (!xml.atEnd()) {
        // Only start elements are inspected, and each must sit in the shared-mime-info namespace
        // before its name is compared.
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        QCOMPARE(xml.namespaceUri(), "http://www.freedesktop.org/standards/shared-mime-info"_L1);
        const QString name = xml.name().toString();
        if (name == "mime-type"_L1)
            seen << name + u'=' + xml.attributes().value("type"_L1).toString();
        if (name == "comment"_L1) seen << name + u'=' + xml.readElementText();
        if (name == "glob"_L1)
            seen << name + u'=' + xml.attributes().value("pattern"_L1).toString();
        if (name == "sub-class-of"_L1)
            seen << name + u'=' + xml.attributes().value("type"_L1).toString();
        if (name == "icon"_L1) seen << name + u'=' + xml.attributes().value("name"_L1).toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The list keeps document order, so this also pins the order comment, sub-class-of, icon, glob
    // inside the mime-type element.
    QCOMPARE(seen, (QStringList{u"mime-type=application/x-quillmere-settings"_s,
                                u"comment=Quillmere Settings"_s, u"sub-class-of=text/plain"_s,
                                u"icon=application-x-quillmere-settings"_s, u"glob=*.qwk"_s}));
    // Exactly one run of the MIME tool, pointed at the mime folder of the data home; the filter
    // ignores the desktop tool.
    QCOMPARE(tools.calls.filter(u"update-mime-database"_s),
             QStringList{"update-mime-database "_L1 + mData + "/mime"_L1});
}

void tst_FreedesktopRegistration::desktopEntryContent() {
    FreedesktopRegistration reg(mData);
    ToolCalls tools;
    reg.setToolRunner(tools.runner());
    QVERIFY(AssociateFileType(reg, mExe, QString()));

    const auto entry = entryValues(readFile(mData + "/applications/"_L1 + kId + ".desktop"_L1));
    QCOMPARE(entry.value(u"Type"_s), u"Application"_s);
    QCOMPARE(entry.value(u"Name"_s), u"Quillmere"_s);
    QCOMPARE(entry.value(u"Exec"_s), u'"' + mExe + "\" %f"_L1);  // the path holds a space
    // TryExec keeps the bare path, unquoted, unlike Exec.
    QCOMPARE(entry.value(u"TryExec"_s), mExe);
    QCOMPARE(entry.value(u"MimeType"_s), u"application/x-quillmere-settings;"_s);
    // The Icon key holds the desktop id, matching the apps/<id>.png files written in each size.
    QCOMPARE(entry.value(u"Icon"_s), kId);
    QCOMPARE(entry.value(u"StartupWMClass"_s), u"Quillmere"_s);
    QCOMPARE(entry.value(u"GenericName"_s), u"Arithmetic Worksheets"_s);
    // Keywords form a semicolon list that must also end with ';'.
    QVERIFY(entry.value(u"Keywords"_s).startsWith(u"arithmetic;math;"_s));
    QVERIFY(entry.value(u"Keywords"_s).endsWith(u';'));
    QCOMPARE(tools.calls.filter(u"update-desktop-database"_s),
             QStringList{"update-desktop-database "_L1 + mData + "/applications"_L1});
}

void tst_FreedesktopRegistration::execArgumentQuoting_data() {
    QTest::addColumn<QString>("path");
    // Each row gives the path, the argument with shell-style quoting and escaping, and the Exec
    // text after the desktop file's own escaping doubles every backslash: one backslash in the
    // path becomes two in the argument and four in the file.
    QTest::addColumn<QString>("argument");  // as execArgument gives it
    QTest::addColumn<QString>("inFile");    // as it stands in the Exec line, before " %f"
    QTest::newRow("plain") << u"/opt/q/quillmere"_s << u"/opt/q/quillmere"_s
                           << u"/opt/q/quillmere"_s;
    QTest::newRow("space") << u"/opt/my q/quillmere"_s << u"\"/opt/my q/quillmere\""_s
                           << u"\"/opt/my q/quillmere\""_s;
    QTest::newRow("dollar and backtick") << u"/opt/$HOME`id`/q"_s << u"\"/opt/\\$HOME\\`id\\`/q\""_s
                                         << u"\"/opt/\\\\$HOME\\\\`id\\\\`/q\""_s;
    QTest::newRow("double quote") << u"/opt/a\"b/q"_s << u"\"/opt/a\\\"b/q\""_s
                                  << u"\"/opt/a\\\\\"b/q\""_s;
    QTest::newRow("backslash") << u"/opt/a\\b/q"_s << u"\"/opt/a\\\\b/q\""_s
                               << u"\"/opt/a\\\\\\\\b/q\""_s;
    // A single quote or a semicolon only brings the double quotes, with no escaping inside them.
    QTest::newRow("single quote and semicolon")
        << u"/opt/it's;q"_s << u"\"/opt/it's;q\""_s << u"\"/opt/it's;q\""_s;
    // A percent becomes %% whether quoted or not, so the path can never be read as a field code
    // such as %f.
    QTest::newRow("percent") << u"/opt/100%/q"_s << u"/opt/100%%/q"_s << u"/opt/100%%/q"_s;
    QTest::newRow("percent quoted")
        << u"/opt/100 %f/q"_s << u"\"/opt/100 %%f/q\""_s << u"\"/opt/100 %%f/q\""_s;
    // Non-ASCII letters alone need no quoting.
    QTest::newRow("non-ASCII") << u"/opt/Übungen/q"_s << u"/opt/Übungen/q"_s << u"/opt/Übungen/q"_s;
}

void tst_FreedesktopRegistration::execArgumentQuoting() {
    QFETCH(QString, path);
    QFETCH(QString, argument);
    QFETCH(QString, inFile);
    QCOMPARE(FreedesktopRegistration::execArgument(path), argument);
    const auto entry = entryValues(
        FreedesktopRegistration::desktopEntry(SettingsDesktopFileType(path, QString())));
    QCOMPARE(entry.value(u"Exec"_s), inFile + " %f"_L1);
}

void tst_FreedesktopRegistration::placeholderIcons() {
    FreedesktopRegistration reg(mData);
    ToolCalls tools;
    reg.setToolRunner(tools.runner());
    // A resources folder that does not exist still succeeds and falls back to drawn icons.
    QVERIFY(AssociateFileType(reg, mExe, mDir.filePath(u"no such folder"_s)));

    QStringList expected;
    // Each size gets exactly an application icon and a document icon; the final comparison with
    // iconFiles fails on any missing or extra file.
    for (const int size : FreedesktopRegistration::iconSizes()) {
        for (const QString& name :
             {"apps/"_L1 + kId + ".png"_L1, u"mimetypes/application-x-quillmere-settings.png"_s}) {
            const QString file = u"icons/hicolor/%1x%1/"_s.arg(size) + name;
            expected << file;
            const QImage image(mData + u'/' + file);
            QCOMPARE(image.size(), QSize(size, size));
            // Drawn, not empty: the middle is opaque and the corners of the sheet are clear.
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
            // Only the document icon is checked for a clear bottom-left corner.
            if (name.startsWith("mimetypes"_L1)) QCOMPARE(qAlpha(image.pixel(0, size - 1)), 0);
        }
    }
    expected.sort();
    QCOMPARE(iconFiles(mData), expected);
}

void tst_FreedesktopRegistration::iconsFromArtwork() {
    // The 48-pixel document artwork goes in as an .ico and the 128-pixel program artwork as an @2x
    // PNG; the 16-pixel document icon must come out red and the 256-pixel application icon blue at
    // its centre, so artwork is used both above and below the target size.
    const QString resources = mDir.filePath(u"Quillmere Resources"_s);
    QVERIFY(QDir().mkpath(resources));
    QImage doc(48, 48, QImage::Format_ARGB32);
    doc.fill(Qt::red);
    QVERIFY(QImageWriter(resources + "/DocIcon0.ico"_L1, "ico").write(doc));
    QImage program(128, 128, QImage::Format_ARGB32);
    program.fill(Qt::blue);
    QVERIFY(program.save(resources + "/SplashIcon@2x.png"_L1));

    FreedesktopRegistration reg(mData);
    ToolCalls tools;
    reg.setToolRunner(tools.runner());
    QVERIFY(AssociateFileType(reg, mExe, resources));
    const QImage doc16(mData +
                       "/icons/hicolor/16x16/mimetypes/application-x-quillmere-settings.png"_L1);
    QCOMPARE(doc16.pixel(8, 8), QColor(Qt::red).rgba());
    const QImage app256(mData + "/icons/hicolor/256x256/apps/"_L1 + kId + ".png"_L1);
    QCOMPARE(app256.size(), QSize(256, 256));
    QCOMPARE(app256.pixel(128, 128), QColor(Qt::blue).rgba());
}

// Artwork offered is 16 green, 48 red, 96x32 blue and a null image. The smallest artwork whose
// short side reaches the size wins: 16 takes green, 24 takes the wide one (short side 32), 40 and
// 48 take red; 64 exceeds every short side and takes the largest, red.
void tst_FreedesktopRegistration::iconPicksNearestLargerArtwork_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("exact small") << 16 << QColor(Qt::green);
    QTest::newRow("between") << 40 << QColor(Qt::red);
    QTest::newRow("short side counts") << 24 << QColor(Qt::blue);
    QTest::newRow("exact large") << 48 << QColor(Qt::red);
    QTest::newRow("above all") << 64 << QColor(Qt::red);
}

void tst_FreedesktopRegistration::iconPicksNearestLargerArtwork() {
    QFETCH(int, size);
    QFETCH(QColor, colour);
    QImage small(16, 16, QImage::Format_ARGB32);
    small.fill(Qt::green);
    QImage large(48, 48, QImage::Format_ARGB32);
    large.fill(Qt::red);
    QImage wide(96, 32, QImage::Format_ARGB32);  // its short side counts
    wide.fill(Qt::blue);
    // The null image in the list must be passed over, as no row expects anything from it.
    const QImage icon = FreedesktopRegistration::icon({large, QImage(), wide, small}, size, true);
    QCOMPARE(icon.size(), QSize(size, size));
    QCOMPARE(QColor(icon.pixel(size / 2, size / 2)), colour);
}

void tst_FreedesktopRegistration::secondRunWritesNothing() {
    FreedesktopRegistration reg(mData);
    ToolCalls tools;
    reg.setToolRunner(tools.runner());
    QVERIFY(AssociateFileType(reg, mExe, QString()));
    // First run: the MIME package, the desktop entry and two icons per size, e.g. 2 + 2 × 4 = 10
    // files for four sizes, and one run of each cache tool.
    QCOMPARE(reg.writtenFiles().size(), 2 + 2 * FreedesktopRegistration::iconSizes().size());
    QCOMPARE(tools.calls.size(), 2);

    // Dated an hour back, so that a rewrite would show as a later time.
    const QDateTime past = QDateTime::currentDateTime().addSecs(-3600);
    QMap<QString, QDateTime> times;
    const QStringList all = iconFiles(mData) << "mime/packages/"_L1 + kId + ".xml"_L1
                                             << "applications/"_L1 + kId + ".desktop"_L1;
    // A read-only handle is enough for setFileTime; the time read back is stored instead of past,
    // since the file system may round it.
    for (const QString& file : all) {
        QFile f(mData + u'/' + file);
        QVERIFY(f.open(QIODevice::ReadOnly) &&
                f.setFileTime(past, QFileDevice::FileModificationTime));
        f.close();
        times.insert(file, QFileInfo(f.fileName()).lastModified());
    }

    // A second registration object that shares only the data home with the first.
    FreedesktopRegistration again(mData);
    again.setToolRunner(tools.runner());
    QVERIFY(AssociateFileType(again, mExe, QString()));
    QVERIFY(again.writtenFiles().isEmpty());
    // Still two calls: writing nothing means running no tool.
    QCOMPARE(tools.calls.size(), 2);
    for (const QString& file : all)
        QCOMPARE(QFileInfo(mData + u'/' + file).lastModified(), times.value(file));
}

void tst_FreedesktopRegistration::movedProgramRewritesEntry() {
    FreedesktopRegistration reg(mData);
    ToolCalls tools;
    reg.setToolRunner(tools.runner());
    QVERIFY(AssociateFileType(reg, mExe, QString()));
    // Cleared so only the second run's tool calls are compared.
    tools.calls.clear();

    const QString moved = mDir.filePath(u"elsewhere/quillmere"_s);
    // Same object, new path: only the desktop entry depends on the path, so it alone is rewritten
    // and only update-desktop-database runs.
    QVERIFY(AssociateFileType(reg, moved, QString()));
    const QString desktopFile = mData + "/applications/"_L1 + kId + ".desktop"_L1;
    QCOMPARE(reg.writtenFiles(), QStringList{desktopFile});
    // The moved path has no space, so Exec holds it unquoted.
    QCOMPARE(entryValues(readFile(desktopFile)).value(u"Exec"_s), moved + " %f"_L1);
    QCOMPARE(tools.calls, QStringList{"update-desktop-database "_L1 + mData + "/applications"_L1});
}

void tst_FreedesktopRegistration::cacheToolsAcceptTheFiles() {
    // Skipped where the real tool is not on PATH, since this test runs it.
    if (QStandardPaths::findExecutable(u"update-mime-database"_s).isEmpty()) {
        QSKIP("update-mime-database is not installed");
    }
    FreedesktopRegistration reg(mData);  // the real tools
    QVERIFY(AssociateFileType(reg, mExe, QString()));
    // The database compiled from our package knows the type and its pattern.
    QVERIFY(QFileInfo::exists(mData + "/mime/application/x-quillmere-settings.xml"_L1));
    // The compiled glob file must pair the type with its pattern.
    QVERIFY(readFile(mData + "/mime/globs2"_L1).contains("application/x-quillmere-settings:*.qwk"));
    QVERIFY(QFileInfo::exists(mData + "/mime/mime.cache"_L1));
}

void tst_FreedesktopRegistration::dataHomeFromEnvironment() {
    // The old value is put back before any comparison, so a failing comparison does not leave
    // XDG_DATA_HOME changed for the following tests.
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", mData.toUtf8());
    const QString fromEnv = FreedesktopRegistration().dataHome();
    // A relative value is ignored like an unset one; both fall back to ~/.local/share.
    qputenv("XDG_DATA_HOME", "relative/data");
    const QString fromRelative = FreedesktopRegistration().dataHome();
    qunsetenv("XDG_DATA_HOME");
    const QString fromNone = FreedesktopRegistration().dataHome();
    qputenv("XDG_DATA_HOME", old);
    QCOMPARE(fromEnv, mData);
    QCOMPARE(fromRelative, QDir::homePath() + "/.local/share"_L1);
    QCOMPARE(fromNone, QDir::homePath() + "/.local/share"_L1);
}

void tst_FreedesktopRegistration::unwritableDataHomeFails() {
    // A plain file where the data home folder should be makes every folder creation below it fail;
    // the registration must then report failure, list no written file and run no tool.
    QFile blocker(mData);  // a file where the folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FreedesktopRegistration reg(mData);
    ToolCalls tools;
    reg.setToolRunner(tools.runner());
    QVERIFY(!AssociateFileType(reg, mExe, QString()));
    QVERIFY(reg.writtenFiles().isEmpty());
    QVERIFY(tools.calls.isEmpty());
}

// Each language's texts follow the English key; a language without a text leaves its key out.
void tst_FreedesktopRegistration::translatedTexts() {
    DesktopFileType type = SettingsDesktopFileType(mExe, QString());
    // The translator gives a German text for the settings name, an empty text for the program
    // name, and "DE " before every other source text.
    type.translations << TranslateSettingsDesktopTexts(u"de"_s, [](const char* source) {
        return QString::fromUtf8(source) == "Quillmere Settings"_L1 ? u"Quillmere-Einstellungen"_s
               : QString::fromUtf8(source) == "Quillmere"_L1        ? QString()
                                                             : u"DE "_s + QString::fromUtf8(source);
    });
    const auto entry = entryValues(FreedesktopRegistration::desktopEntry(type));
    QCOMPARE(entry.value(u"GenericName[de]"_s), u"DE Arithmetic Worksheets"_s);
    QCOMPARE(entry.value(u"Comment[de]"_s), u"DE Make printable arithmetic practice sheets"_s);
    QVERIFY(entry.value(u"Keywords[de]"_s).startsWith(u"DE arithmetic;math;"_s));
    // The empty translation leaves Name[de] out instead of writing an empty value.
    QVERIFY(!entry.contains(u"Name[de]"_s));
    // The MIME package carries the translated type comment as an xml:lang element.
    QVERIFY(FreedesktopRegistration::mimePackage(type).contains(
        "<comment xml:lang=\"de\">Quillmere-Einstellungen</comment>"));
}

// What an earlier version wrote under the former name goes, file by file, when it is exactly
// what that version wrote; an edited entry, a link and other files stay.
void tst_FreedesktopRegistration::formerRegistrationRemovedWhenOurs() {
    const QString former = FreedesktopRegistration::formerApplicationId();
    // Creates parent folders and overwrites any file there; a QVERIFY failure inside the lambda
    // returns only from the lambda, so it is logged but the test goes on.
    const auto put = [this](const QString& file, const QByteArray& content) {
        QVERIFY(QDir().mkpath(QFileInfo(mData + u'/' + file).path()));
        QFile f(mData + u'/' + file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    };
    // The bytes an earlier version wrote for a program at /usr/lib/quillmere/quillmere.
    const QByteArray entry =
        "[Desktop Entry]\nType=Application\nName=Quillmere\n"
        "Comment=Make printable arithmetic practice sheets\nExec=/usr/lib/quillmere/quillmere "
        "%f\nTryExec=/usr/lib/quillmere/quillmere\nIcon=tarnwick-quillmere\n"
        "MimeType=application/x-quillmere-settings;\nCategories=Education;Math;\n"
        "Terminal=false\n";
    // Pins formerDesktopEntry byte for byte to this entry, so the file put next is exactly what
    // that function produces.
    QCOMPARE(FreedesktopRegistration::formerDesktopEntry(u"/usr/lib/quillmere/quillmere"_s), entry);
    const QString desktopFile = "applications/"_L1 + former + ".desktop"_L1;
    const QString mimeFile = "mime/packages/"_L1 + former + ".xml"_L1;
    const QString appIcon = "icons/hicolor/48x48/apps/"_L1 + former + ".png"_L1;
    const QString docIcon = u"icons/hicolor/48x48/mimetypes/application-x-quillmere-settings.png"_s;
    const QString otherFile = u"applications/other.desktop"_s;
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(4, 4, QImage::Format_ARGB32).save(&buffer, "PNG");
    }
    put(desktopFile, entry);
    put(mimeFile, FreedesktopRegistration::formerMimePackage());
    put(appIcon, png);
    put(docIcon, png);
    // The same bytes under another name must stay, so matching content alone is not enough for
    // removal.
    put(otherFile, entry);
    put(u"applications/mimeinfo.cache"_s, "[MIME Cache]\n");
    put(u"mime/mime.cache"_s, "");

    ToolCalls tools;
    FreedesktopRegistration keepDocumentIcons(mData);
    keepDocumentIcons.setToolRunner(tools.runner());
    // With false the document icon stays; removed paths come back absolute, in the order entry,
    // package, application icon.
    QCOMPARE(
        keepDocumentIcons.removeFormerRegistration(false),
        (QStringList{mData + u'/' + desktopFile, mData + u'/' + mimeFile, mData + u'/' + appIcon}));
    QVERIFY(QFileInfo::exists(mData + u'/' + docIcon));
    QVERIFY(QFileInfo::exists(mData + u'/' + otherFile));
    // One run of each cache tool after files were removed.
    QCOMPARE(tools.calls.size(), 2);

    // Edited by the user, or a link: left alone, and so are the icons beside it.
    put(desktopFile, entry + "NoDisplay=true\n");
    put(appIcon, png);
    // The package path, now free, becomes a symbolic link to other.desktop.
    QVERIFY(QFile::link(mData + u'/' + otherFile, mData + u'/' + mimeFile));
    tools.calls.clear();
    FreedesktopRegistration again(mData);
    again.setToolRunner(tools.runner());
    // Nothing matches now, so nothing goes, even with document icons asked for, and no tool runs.
    QVERIFY(again.removeFormerRegistration(true).isEmpty());
    QVERIFY(QFileInfo::exists(mData + u'/' + appIcon));
    QVERIFY(QFileInfo::exists(mData + u'/' + docIcon));
    QVERIFY(tools.calls.isEmpty());

    // An untouched MIME package takes the document icons with it when asked.
    QVERIFY(QFile::remove(mData + u'/' + mimeFile));
    put(mimeFile, FreedesktopRegistration::formerMimePackage());
    // With true the document icon leaves with the untouched package, while the application icon
    // stays beside the edited entry.
    QCOMPARE(again.removeFormerRegistration(true),
             (QStringList{mData + u'/' + mimeFile, mData + u'/' + docIcon}));
}

void tst_FreedesktopRegistration::carriedByInstallation_data() {
    QTest::addColumn<QStringList>("files");  // under the prefix's share/
    QTest::addColumn<bool>("read");          // the desktop reads that share/
    // True only when both the entry and the MIME package, under the current id, lie in a share
    // folder that the desktop reads; a file under the former name does not count.
    QTest::addColumn<bool>("expected");
    const QString entry = "applications/"_L1 + kId + ".desktop"_L1;
    const QString mime = "mime/packages/"_L1 + kId + ".xml"_L1;
    QTest::newRow("entry and type") << QStringList{entry, mime} << true << true;
    QTest::newRow("not read by the desktop") << QStringList{entry, mime} << false << false;
    QTest::newRow("entry only") << QStringList{entry} << true << false;
    QTest::newRow("type only") << QStringList{mime} << true << false;
    QTest::newRow("former name") << QStringList{u"applications/tarnwick-quillmere.desktop"_s, mime}
                                 << true << false;
    QTest::newRow("nothing") << QStringList{} << true << false;
}

void tst_FreedesktopRegistration::carriedByInstallation() {
    QFETCH(QStringList, files);
    QFETCH(bool, read);
    QFETCH(bool, expected);
    const QString share =
        mDir.filePath(u"prefix %1/share"_s.arg(QString::fromUtf8(QTest::currentDataTag())));
    QVERIFY(QDir().mkpath(share));
    for (const QString& file : files) {
        QVERIFY(QDir().mkpath(QFileInfo(share + u'/' + file).path()));
        QFile f(share + u'/' + file);
        // Files stay empty; only their presence matters.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The read case lists share spelled through "/../share/", so an expected true needs both
    // spellings taken as one folder; the unread case lists another folder in its place.
    const QStringList desktopDirs{mData, read ? share + "/../share/"_L1 : u"/usr/share"_s};
    QCOMPARE(CarriedByInstallation(share, kId, desktopDirs), expected);
}

void tst_FreedesktopRegistration::resourcesFolder_data() {
    QTest::addColumn<QStringList>("folders");  // relative to a prefix
    QTest::addColumn<QString>("expected");
    // The folder beside the program wins over the installed location, which AppConfig gives
    // relative to the program's folder; with neither present, the beside path is still returned.
    const QString beside = u"bin/Quillmere Resources"_s;
    const QString installed =
        QDir::cleanPath(u"bin/"_s + AppConfig::installedResourcesFromProgram());
    QTest::newRow("beside") << QStringList{beside} << beside;
    QTest::newRow("installed") << QStringList{installed} << installed;
    QTest::newRow("beside wins") << QStringList{beside, installed} << beside;
    QTest::newRow("neither") << QStringList{} << beside;
}

void tst_FreedesktopRegistration::resourcesFolder() {
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);
    const QDir prefix(
        mDir.filePath(u"prefix-%1"_s.arg(QString::fromUtf8(QTest::currentDataTag()))));
    QVERIFY(prefix.mkpath(u"bin"_s));
    for (const QString& folder : folders) QVERIFY(prefix.mkpath(folder));
    // For is given the program's folder, bin, not the program file.
    QCOMPARE(ResourcesFolder::For(prefix.filePath(u"bin"_s)), prefix.filePath(expected));
}

QTEST_MAIN(tst_FreedesktopRegistration)
#include "tst_FreedesktopRegistration.moc"
