/*
 * Loads the information windows' pictures and icons from a resources folder and builds their
 * shared texts and fonts. ScaledPicture::load reads up to three scale variants, and the picture
 * accessors keep each result for the rest of the run in a map keyed by folder and name. draw
 * chooses a variant by the painter's pixel ratio and scales it into the natural size. The rights
 * notice joins the YearsText range with the configured rights holder.
 */
#include "ui/InfoResources.h"

#include "core/AppConfig.h"
#include "platform/ResourcesFolder.h"
#include "platform/SystemFonts.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFontDatabase>
#include <QImageReader>
#include <QPainter>
#include <map>

ScaledPicture ScaledPicture::load(const QString& folder, const QString& baseName) {
    ScaledPicture pic;
    const QDir dir(folder);
    for (int scale = 1; scale <= 3; ++scale) {
        const QString name = scale == 1 ? baseName + QStringLiteral(".png")
                                        : QStringLiteral("%1@%2x.png").arg(baseName).arg(scale);
        QImageReader reader(dir.filePath(name));
        QImage image = reader.read();
        if (image.isNull()) continue;
        pic.mReps.append({scale, image});
        // The natural size comes from the lowest scale found: if only a 128 by 128 @2x file
        // exists, the picture is 64 by 64.
        if (pic.mNatural.isEmpty()) pic.mNatural = image.size() / scale;
    }
    return pic;
}

QImage ScaledPicture::representationFor(qreal devicePixelRatio) const {
    if (mReps.isEmpty()) return {};
    // Scales ascend, so the first one reaching the ratio is the smallest sharp enough: with scales
    // 1 and 3, ratio 1.5 picks 3, and ratio 4 falls through to 3.
    for (const Rep& r : mReps)
        if (r.scale >= devicePixelRatio) return r.image;
    return mReps.last().image;
}

void ScaledPicture::draw(QPainter& painter, QPointF topLeft) const {
    if (isNull()) return;
    const QPaintDevice* device = painter.device();
    const QImage image = representationFor(device ? device->devicePixelRatioF() : 1.0);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Always drawn at the natural size, whatever representation was chosen; save and restore keep
    // the caller's render hints.
    painter.drawImage(QRectF(topLeft, QSizeF(mNatural)), image);
    painter.restore();
}

namespace InfoResources {
namespace {

const ScaledPicture& cachedPicture(const QString& folder, const QString& baseName) {
    // One load per run and folder; the windows come and go, the pictures stay.
    // A node-based map, so references handed out stay valid as other folders are added.
    static std::map<QString, ScaledPicture> cache;
    const QString key = folder + QLatin1Char('\n') + baseName;
    auto it = cache.find(key);
    // A failed load is cached as a null picture too, so missing files are not retried for that
    // folder.
    if (it == cache.end()) it = cache.emplace(key, ScaledPicture::load(folder, baseName)).first;
    return it->second;
}

}  // namespace

QString resourcesDir() {
    return ResourcesFolder::OfProgram();
}

const ScaledPicture& AboutIcon(const QString& folder) {
    return cachedPicture(folder, QStringLiteral("AboutIcon"));
}

const ScaledPicture& SplashIcon(const QString& folder) {
    return cachedPicture(folder, QStringLiteral("SplashIcon"));
}

QIcon WindowIcon(const QString& folder) {
    QIcon icon;
    const QDir dir(folder);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path = dir.filePath(QStringLiteral("AppIcon-%1.png").arg(size));
        if (QFile::exists(path)) icon.addFile(path, QSize(size, size));
    }
    return icon;
}

// Example: first 10 and current 12 give "10 - 12"; first 10 and current 8 give "8".
QString YearsText(int firstYear, int currentYear) {
    if (currentYear == firstYear) return QString::number(firstYear);
    if (currentYear > firstYear) return QStringLiteral("%1 - %2").arg(firstYear).arg(currentYear);
    return QString::number(currentYear);
}

QString CopyrightString(int currentYear) {
    return QCoreApplication::translate("InfoResources",
                                       "Copyright \u00A9 %1 %2.\nAll rights reserved.")
        .arg(YearsText(AppConfig::firstYear(), currentYear), AppConfig::rightsHolder());
}

QString CopyrightString() {
    return CopyrightString(QDate::currentDate().year());
}

QFont SystemFont(int points, bool bold) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Points are used as pixel sizes, one 72-dpi point per logical pixel; 0 or less keeps the
    // font's own size.
    if (points > 0) f.setPixelSize(points);
    f.setBold(bold);
    return f;
}

QFont SmallSystemFont(int points, bool bold) {
    QFont f = SystemFonts::smallestReadable();
    if (points > 0) f.setPixelSize(points);
    f.setBold(bold);
    return f;
}

}  // namespace InfoResources
