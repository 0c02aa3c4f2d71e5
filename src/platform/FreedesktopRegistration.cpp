/*
 * Writes a document type's freedesktop registration into a data folder: PNG icons in each hicolor
 * size, a shared-mime-info package and a desktop entry, each built by a static method from one
 * DesktopFileType. Register drives the sequence: icons first, then the MIME package, then the
 * desktop entry, each through writeIfChanged. writeIfChanged skips a file whose bytes already
 * match, and records in mWritten only the files it actually wrote. A cache tool runs through the
 * replaceable mRunTool only when its file was just written. SettingsDesktopFileType fills the type
 * for this program's settings files, loading artwork from a resources folder, and
 * AssociateFileType hands it to Register.
 */
#include "platform/FreedesktopRegistration.h"

#include "core/Product.h"
#include "platform/AtomicFile.h"
#include "platform/FileAssociationKV.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamWriter>
#include <algorithm>

namespace {
constexpr int kToolTimeoutMs = 3000;

QString defaultDataHome() {
    // Relative values are invalid by the base-directory rules and are ignored.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset or relative XDG_DATA_HOME falls back to the home folder. With no home either, the
    // result is empty, and Register then returns false.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
    const QString home = QDir::homePath();
    return home.isEmpty() ? QString() : home + QStringLiteral("/.local/share");
}

// The escapes of a desktop-entry string value.
QString escapeValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
            case '\\':
                out += QLatin1String("\\\\");
                break;
            case '\n':
                out += QLatin1String("\\n");
                break;
            case '\t':
                out += QLatin1String("\\t");
                break;
            case '\r':
                out += QLatin1String("\\r");
                break;
            default:
                out += c;
        }
    }
    // Only a leading space needs the \s escape; spaces further in stay literal.
    if (out.startsWith(QLatin1Char(' '))) out.replace(0, 1, QStringLiteral("\\s"));
    return out;
}

// The drawn stand-in for missing artwork: a sheet with one handwritten sum on it, on a blue
// tile for the program.
QImage placeholderIcon(int size, bool document) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn on a 64-unit grid scaled to the requested size, so at size 32 each
    // unit is half a pixel.
    p.scale(size / 64.0, size / 64.0);
    const QColor ink(0x2a, 0x55, 0x99);
    // The pen is cosmetic, so the scale does not widen it. Its width is max(1, size/48): one pixel
    // at 16, about 5.3 pixels at 256.
    QPen outline(QColor(0x50, 0x50, 0x50), std::max(1.0, size / 48.0));
    outline.setCosmetic(true);
    outline.setJoinStyle(Qt::RoundJoin);

    QPainterPath page;
    if (document) {
        page.moveTo(12, 3);
        page.lineTo(40, 3);
        page.lineTo(52, 15);
        page.lineTo(52, 61);
        page.lineTo(12, 61);
        page.closeSubpath();
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawPath(page);
        QPainterPath fold;
        fold.moveTo(40, 3);
        fold.lineTo(40, 15);
        fold.lineTo(52, 15);
        fold.closeSubpath();
        p.setBrush(QColor(0xd8, 0xd8, 0xd8));
        p.drawPath(fold);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(14, 8, 36, 48));
    }

    // Two operands right-aligned, the plus sign on the left, the rule, the result.
    const QColor marks = document ? ink : QColor(0x20, 0x20, 0x20);
    p.setPen(Qt::NoPen);
    p.setBrush(marks);
    p.drawRect(QRectF(29, 20, 16, 5));
    p.drawRect(QRectF(33, 29, 12, 5));
    p.drawRect(QRectF(19, 29.5, 7, 2.5));
    p.drawRect(QRectF(21.25, 27.25, 2.5, 7));
    p.drawRect(QRectF(18, 38, 28, 2));
    p.drawRect(QRectF(25, 44, 20, 5));
    p.end();
    return image;
}

// The artwork to scale from: the smallest picture at least as large, else the largest.
const QImage* bestArtwork(const QList<QImage>& artwork, int size) {
    const QImage* best = nullptr;
    int bestSide = 0;
    for (const QImage& image : artwork) {
        if (image.isNull()) continue;
        const int side = std::min(image.width(), image.height());
        // The first non-null picture is always taken. Trace for sides 16, 48 and 256 at size 32:
        // 16 is taken first, 48 replaces it because it fits, and 256 loses because 48 already fits
        // and is smaller. At size 512, each larger picture replaces the last, giving 256.
        bool better = !best;
        if (best && side >= size)
            better = bestSide < size || side < bestSide;  // the smallest that fits
        if (best && side < size) better = bestSide < size && side > bestSide;  // else the largest
        if (better) {
            best = &image;
            bestSide = side;
        }
    }
    return best;
}

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The image is converted to non-premultiplied ARGB32, so the PNG stores straight alpha.
    image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    return bytes;
}
}  // namespace

FreedesktopRegistration::FreedesktopRegistration(const QString& dataHome)
    : mDataHome(dataHome.isEmpty() ? defaultDataHome() : dataHome) {}

QString FreedesktopRegistration::execArgument(const QString& argument) {
    // An empty argument is quoted as well, so that it stays one argument ("") on the Exec line.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool quote =
        argument.isEmpty() ||
        std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); });
    QString out;
    if (quote) {
        out += QLatin1Char('"');
        for (const QChar c : argument) {
            // Inside double quotes, only these four characters take a backslash. The '%' doubling
            // afterwards applies to quoted and unquoted results alike: 50% becomes 50%%.
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\')) {
                out += QLatin1Char('\\');
            }
            out += c;
        }
        out += QLatin1Char('"');
    } else {
        out = argument;
    }
    return out.replace(QLatin1Char('%'), QLatin1String("%%"));
}

QString FreedesktopRegistration::documentIconName(const DesktopFileType& type) {
    // For example, "application/x-quillmere-settings" becomes "application-x-quillmere-settings",
    // the base name of the mimetypes icons that Register writes.
    return QString(type.mimeType).replace(QLatin1Char('/'), QLatin1Char('-'));
}

QByteArray FreedesktopRegistration::mimePackage(const DesktopFileType& type) {
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("mime-info"));
    // The elements written after this inherit the shared-mime-info namespace.
    w.writeDefaultNamespace(
        QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    w.writeStartElement(QStringLiteral("mime-type"));
    w.writeAttribute(QStringLiteral("type"), type.mimeType);
    w.writeTextElement(QStringLiteral("comment"), type.comment);
    if (!type.subClassOf.isEmpty()) {
        w.writeEmptyElement(QStringLiteral("sub-class-of"));
        w.writeAttribute(QStringLiteral("type"), type.subClassOf);
    }
    // The icon named here is the one Register writes under mimetypes/ in every size.
    w.writeEmptyElement(QStringLiteral("icon"));
    w.writeAttribute(QStringLiteral("name"), documentIconName(type));
    for (const QString& glob : type.globs) {
        w.writeEmptyElement(QStringLiteral("glob"));
        w.writeAttribute(QStringLiteral("pattern"), glob);
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml + '\n';
}

QByteArray FreedesktopRegistration::desktopEntry(const DesktopFileType& type) {
    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\n");
    // Empty values leave their key out entirely. Exec is never empty, because " %f" is always
    // appended.
    const auto add = [&entry](const char* key, const QString& value) {
        if (!value.isEmpty())
            entry += QLatin1String(key) + QLatin1Char('=') + escapeValue(value) + QLatin1Char('\n');
    };
    add("Name", type.applicationName);
    add("Comment", type.applicationComment);
    // %f takes a single file. Because execArgument doubled any '%' in the path, a path cannot be
    // read as a field code. escapeValue then doubles the backslashes again: a\b becomes "a\\b" and
    // then "a\\\\b".
    add("Exec", execArgument(type.executable) + QStringLiteral(" %f"));
    // TryExec gets the plain path with only the value escapes, not the Exec quoting.
    add("TryExec", type.executable);
    add("Icon", type.applicationId);
    // MimeType is a list, so even a single entry ends with ';'.
    add("MimeType", type.mimeType + QLatin1Char(';'));
    add("Categories", type.categories);
    add("Terminal", QStringLiteral("false"));
    return entry.toUtf8();
}

QList<int> FreedesktopRegistration::iconSizes() {
    return {16, 24, 32, 48, 64, 128, 256};
}

QImage FreedesktopRegistration::icon(const QList<QImage>& artwork, int size, bool document) {
    const QImage* source = bestArtwork(artwork, size);
    if (!source) return placeholderIcon(size, document);
    const QImage scaled = source->convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Non-square artwork is letterboxed. A 200×100 picture at size 64 scales to 64×32 and is drawn
    // at (0, 16) on a transparent square.
    if (scaled.width() == size && scaled.height() == size) return scaled;
    QImage square(size, size, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter p(&square);
    p.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    p.end();
    return square;
}

QList<QImage> FreedesktopRegistration::loadArtwork(const QStringList& files) {
    QList<QImage> images;
    for (const QString& file : files) {
        if (!QFileInfo(file).isFile()) continue;
        QImageReader reader(file);
        // A reader reporting no count still gets one read. An .ico yields each of its sizes, and a
        // failed jump ends that file.
        const int count = std::max(1, reader.imageCount());
        for (int i = 0; i < count; ++i) {
            if (i > 0 && !reader.jumpToImage(i)) break;
            const QImage image = reader.read();
            if (!image.isNull()) images << image;
        }
    }
    return images;
}

void FreedesktopRegistration::runToolIfInstalled(const QString& tool,
                                                 const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    // Tool output goes to the null device. After a timeout, the process is killed and given half a
    // second to exit before the QProcess object is destroyed.
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished(500);
    }
}

bool FreedesktopRegistration::writeIfChanged(const QString& path, const QByteArray& content) {
    QFile existing(path);
    // Sizes are compared first, so a file of a different length is not read whole. A match returns
    // true without writing or recording anything, which keeps a repeated registration write-free.
    if (existing.open(QIODevice::ReadOnly) && existing.size() == content.size() &&
        existing.readAll() == content) {
        return true;
    }
    existing.close();
    // Parent folders are created on demand. A failure here returns false and leaves mWritten
    // unchanged.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    AtomicFile out(path);
    // The path enters mWritten only after the full content was written and commit succeeded.
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit())
        return false;
    mWritten << path;
    return true;
}

bool FreedesktopRegistration::Register(const DesktopFileType& type) {
    // mWritten is cleared first, so writtenFiles reports only this call, even when the checks
    // below fail.
    mWritten.clear();
    if (mDataHome.isEmpty() || type.mimeType.isEmpty() || type.applicationId.isEmpty() ||
        type.executable.isEmpty()) {
        return false;
    }
    const QDir home(mDataHome);
    // Results are combined with &=, so one failed file does not stop the rest, but it still makes
    // the result false.
    bool ok = true;

    // Icons first, so that refreshed caches find them.
    for (const int size : iconSizes()) {
        // Both %1 take the same size: 48 gives "icons/hicolor/48x48/".
        const QString folder = QStringLiteral("icons/hicolor/%1x%1/").arg(size);
        // Each size writes two PNGs: the document icon under mimetypes/ and the program icon under
        // apps/, giving 14 files for the 7 sizes.
        ok &= writeIfChanged(home.filePath(folder + QStringLiteral("mimetypes/") +
                                           documentIconName(type) + QStringLiteral(".png")),
                             pngBytes(icon(type.documentIcons, size, true)));
        ok &= writeIfChanged(home.filePath(folder + QStringLiteral("apps/") + type.applicationId +
                                           QStringLiteral(".png")),
                             pngBytes(icon(type.applicationIcons, size, false)));
    }

    const QString mimeFile = home.filePath(QStringLiteral("mime/packages/") + type.applicationId +
                                           QStringLiteral(".xml"));
    ok &= writeIfChanged(mimeFile, mimePackage(type));
    // The MIME database is refreshed only when the package was written in this call, not when it
    // was already up to date.
    if (mWritten.contains(mimeFile))
        mRunTool(QStringLiteral("update-mime-database"), {home.filePath(QStringLiteral("mime"))});

    const QString desktopFile = home.filePath(QStringLiteral("applications/") + type.applicationId +
                                              QStringLiteral(".desktop"));
    // The desktop entry is written last, after the icons and the MIME type it names.
    ok &= writeIfChanged(desktopFile, desktopEntry(type));
    if (mWritten.contains(desktopFile)) {
        mRunTool(QStringLiteral("update-desktop-database"),
                 {home.filePath(QStringLiteral("applications"))});
    }
    return ok;
}

DesktopFileType SettingsDesktopFileType(const QString& executablePath,
                                        const QString& resourcesDir) {
    DesktopFileType type;
    type.mimeType = QStringLiteral("application/x-quillmere-settings");
    type.comment = SettingsFileType::friendlyName();
    // The glob is '*' followed by the extension exactly as SettingsFileType returns it.
    type.globs = {QLatin1Char('*') + SettingsFileType::extension()};
    type.subClassOf = QStringLiteral("text/plain");  // key=value lines, readable in any editor
    type.applicationId = Product::desktopId();
    type.applicationName = SettingsFileType::productName();
    type.applicationComment = QStringLiteral("Make printable arithmetic practice sheets");
    type.categories = QStringLiteral("Education;Math;");
    type.executable = executablePath;
    // Without a resources folder, both icon lists stay empty and icon() draws the placeholders.
    if (!resourcesDir.isEmpty()) {
        const QDir dir(resourcesDir);
        type.documentIcons =
            FreedesktopRegistration::loadArtwork({dir.filePath(SettingsFileType::iconFileName())});
        // The program icon in its drawn sizes; the about and splash pictures show the same mark.
        QStringList programIcons;
        // Every AppIcon file found, sorted by name, goes into one pool, from which bestArtwork
        // picks per size.
        for (const QString& name :
             dir.entryList({QStringLiteral("AppIcon-*.png"), QStringLiteral("AppIcon.ico")},
                           QDir::Files, QDir::Name)) {
            programIcons << dir.filePath(name);
        }
        // The fallback names are listed whether or not they exist, because loadArtwork skips
        // anything that is not a file.
        if (programIcons.isEmpty()) {
            for (const char* name : {"SplashIcon", "AboutIcon"}) {
                for (const char* scale : {"@3x", "@2x", ""}) {
                    programIcons << dir.filePath(QLatin1String(name) + QLatin1String(scale) +
                                                 QStringLiteral(".png"));
                }
            }
        }
        type.applicationIcons = FreedesktopRegistration::loadArtwork(programIcons);
    }
    return type;
}

bool AssociateFileType(FreedesktopRegistration& registration, const QString& executablePath,
                       const QString& resourcesDir) {
    // The result is Register's: false for a missing required field or any failed write.
    return registration.Register(SettingsDesktopFileType(executablePath, resourcesDir));
}
