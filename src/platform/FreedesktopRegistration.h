#pragma once
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The texts of a desktop entry and MIME type in one more language; empty texts are left out.
struct DesktopTranslation {
    QString language;  // "de"
    QString applicationName;
    QString genericName;
    QString applicationComment;
    QStringList keywords;
    QString comment;  // the type's description
};

// A document type and the program that opens it, as freedesktop.org desktops know them.
struct DesktopFileType {
    QString mimeType;       // "application/x-…"
    QString comment;        // the type's description, shown by file managers
    QStringList globs;      // "*.ext"
    QString subClassOf;     // parent type, may be empty
    QString applicationId;  // base name of the desktop entry, the MIME package and the program icon
    QString applicationName;
    QString genericName;  // what kind of program it is: "Arithmetic Worksheets"
    QString applicationComment;
    QStringList keywords;            // search words beside the name
    QString categories;              // "Education;Math;"
    QString startupWMClass;          // the class part of the window's WM_CLASS
    QString executable;              // full path, or a bare name looked up on PATH
    QList<QImage> documentIcons;     // artwork in any sizes; none: a drawn placeholder
    QList<QImage> applicationIcons;  // likewise
    QList<DesktopTranslation> translations;
};

// Registers a document type for the user: a shared-mime-info package, a desktop entry and
// hicolor theme icons under the user's data folder, then refreshes the desktop's caches. A file
// whose content is already right is left untouched, so a repeated registration writes nothing.
class FreedesktopRegistration {
public:
    // dataHome: where the files go; empty means $XDG_DATA_HOME, else ~/.local/share.
    explicit FreedesktopRegistration(const QString& dataHome = {});

    QString dataHome() const { return mDataHome; }

    // True when every file is in place with the right content.
    bool Register(const DesktopFileType& type);

    // The files the last Register wrote, in the order written.
    QStringList writtenFiles() const { return mWritten; }

    // Runs a cache tool ("update-mime-database", "update-desktop-database") on a folder. The
    // default runs it when installed and waits a few seconds at most; a missing tool is fine.
    using ToolRunner = std::function<void(const QString& tool, const QStringList& arguments)>;
    void setToolRunner(ToolRunner runner) { mRunTool = std::move(runner); }

    static QByteArray mimePackage(const DesktopFileType& type);
    static QByteArray desktopEntry(const DesktopFileType& type);
    // One argument of an Exec line: quoted when it holds a reserved character, '%' doubled.
    static QString execArgument(const QString& argument);
    static QString documentIconName(const DesktopFileType& type);  // "application-x-…"
    static QList<int> iconSizes();
    // The icon at size × size: the best artwork scaled, or the placeholder when there is none.
    static QImage icon(const QList<QImage>& artwork, int size, bool document);
    // Every picture in the files that exist (all sizes of an .ico).
    static QList<QImage> loadArtwork(const QStringList& files);

    static void runToolIfInstalled(const QString& tool, const QStringList& arguments);

    // Removes what earlier versions registered under the former name "tarnwick-quillmere":
    // each file only where it is a regular file with exactly the content those versions wrote,
    // so an entry the user edited stays. The program icons go with a removed desktop entry; the
    // document icons (whose names did not change) only when documentIcons is set, for a program
    // that no longer registers for the user. Refreshes the caches there are; returns the removed
    // files.
    QStringList removeFormerRegistration(bool documentIcons);
    static QString formerApplicationId() { return QStringLiteral("tarnwick-quillmere"); }
    // The desktop entry and MIME package of the former name, as those versions wrote them.
    static QByteArray formerDesktopEntry(const QString& executable);
    static QByteArray formerMimePackage();

private:
    bool writeIfChanged(const QString& path, const QByteArray& content);

    QString mDataHome;
    QStringList mWritten;
    ToolRunner mRunTool = &FreedesktopRegistration::runToolIfInstalled;
};

// Whether an installation already tells the desktop about the program: its desktop entry and MIME
// package lie under installedDataDir (share/ under the program's prefix), and that folder is one
// the desktop reads (desktopDataDirs: the data home, then the system's data folders). Then a
// per-user copy would only hide the installed one, and outlive it.
bool CarriedByInstallation(const QString& installedDataDir, const QString& applicationId,
                           const QStringList& desktopDataDirs);

// The settings file type for a program at executablePath with its resources in resourcesDir,
// with its texts in English.
DesktopFileType SettingsDesktopFileType(const QString& executablePath, const QString& resourcesDir);

// The entry's texts in one more language: translate gives the translation of an English text of
// the context kDesktopTextContext, or an empty text when it has none.
inline constexpr char kDesktopTextContext[] = "DesktopEntry";
DesktopTranslation TranslateSettingsDesktopTexts(
    const QString& language, const std::function<QString(const char* sourceText)>& translate);

// Registers the settings file type the freedesktop way; the counterpart of the registry one.
bool AssociateFileType(FreedesktopRegistration& registration, const QString& executablePath,
                       const QString& resourcesDir);
