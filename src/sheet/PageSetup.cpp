/*
 * Stores a page setup as one line of text and reads it back, and derives a page's geometry in
 * points from it. The text is a "v1" tag followed by "key=value" parts joined with ';', such as
 * "v1;page=A4;orientation=portrait;margins=10,10,10,10". The reader skips parts it cannot parse
 * and fails only when no valid page size results. GeometryOf measures the layout at 72 pixels per
 * inch, so its figures are points, and StoredGeometry accepts a stored setup only when all its
 * sizes are positive.
 */
#include "sheet/PageSetup.h"

#include <QPageSize>
#include <QRect>
#include <QSizeF>
#include <QStringList>

namespace {

// Ten significant digits keep sizes such as 595.276 as written, and whole numbers stay without a
// decimal point ("10").
QString formatNumber(double v) {
    return QString::number(v, 'g', 10);
}

}  // namespace

namespace PageSetupText {

QString toString(const PageSetupData& d) {
    QStringList parts{QStringLiteral("v1")};
    // Printer names may hold the separators of this form.
    if (!d.printerName.isEmpty())
        parts << QStringLiteral("printer=") +
                     QString::fromLatin1(d.printerName.toUtf8().toPercentEncoding(" ()"));
    const QPageSize size = d.layout.pageSize();
    // A standard size is stored by its key; a custom size by its width and height in points.
    if (size.id() != QPageSize::Custom) {
        parts << QStringLiteral("page=") + size.key();
    } else {
        const QSizeF pt = size.size(QPageSize::Point);
        parts << QStringLiteral("size=") + formatNumber(pt.width()) + QLatin1Char('x') +
                     formatNumber(pt.height());
    }
    parts << QStringLiteral("orientation=") + (d.layout.orientation() == QPageLayout::Landscape
                                                   ? QStringLiteral("landscape")
                                                   : QStringLiteral("portrait"));
    const QMarginsF m = d.layout.margins(QPageLayout::Point);
    parts << QStringLiteral("margins=") + formatNumber(m.left()) + QLatin1Char(',') +
                 formatNumber(m.top()) + QLatin1Char(',') + formatNumber(m.right()) +
                 QLatin1Char(',') + formatNumber(m.bottom());
    return parts.join(QLatin1Char(';'));
}

bool fromString(const QString& text, PageSetupData* data) {
    if (!data) return false;
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.isEmpty() || parts.first() != QLatin1String("v1")) return false;
    PageSetupData d;
    QPageSize size;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins;
    // A part without '=' or with an unknown key is skipped; a key given twice takes its last
    // value.
    for (const QString& part : parts.mid(1)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const QString key = part.left(eq);
        const QString value = part.mid(eq + 1);
        if (key == QLatin1String("printer")) {
            d.printerName = QString::fromUtf8(QByteArray::fromPercentEncoding(value.toLatin1()));
        } else if (key == QLatin1String("page")) {
            // A key no size id matches leaves the size invalid, and the parse then fails.
            for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
                if (QPageSize::key(QPageSize::PageSizeId(id)) == value) {
                    size = QPageSize(QPageSize::PageSizeId(id));
                    break;
                }
            }
        } else if (key == QLatin1String("size")) {
            const QStringList wh = value.split(QLatin1Char('x'));
            if (wh.size() == 2) {
                bool okW = false, okH = false;
                const double w = wh[0].toDouble(&okW), h = wh[1].toDouble(&okH);
                // A side that is not a number, not positive or beyond kLongestSide leaves the size
                // unset.
                if (okW && okH && w > 0 && h > 0 && w <= kLongestSide && h <= kLongestSide)
                    size =
                        QPageSize(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::ExactMatch);
            }
        } else if (key == QLatin1String("orientation")) {
            // Any value other than "landscape" reads as portrait.
            orientation = value == QLatin1String("landscape") ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait;
        } else if (key == QLatin1String("margins")) {
            const QStringList m = value.split(QLatin1Char(','));
            // Without exactly four values the margins stay zero; a value that is not a number
            // counts as 0.
            if (m.size() == 4)
                margins =
                    QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
        }
    }
    // Nothing is written to data when the parse fails.
    if (!size.isValid()) return false;
    d.layout = QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    d.layout.setMode(QPageLayout::StandardMode);
    // Margins beyond the page are clipped by Qt; set them without the minimum check.
    d.layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    d.layout.setMargins(margins);
    *data = d;
    return true;
}

}  // namespace PageSetupText

PageGeometry GeometryOf(const PageSetupData& data) {
    PageGeometry g;
    g.setup = data;
    const QRect paint = data.layout.paintRectPixels(72);
    const QRect full = data.layout.fullRectPixels(72);
    g.printableWidth = paint.width();
    g.printableHeight = paint.height();
    g.paperWidth = full.width();
    g.paperHeight = full.height();
    // Clamped so that a paint rectangle starting before the paper gives an offset of 0.
    g.offsetX = std::max(0, paint.x() - full.x());
    g.offsetY = std::max(0, paint.y() - full.y());
    return g;
}

std::optional<PageGeometry> StoredGeometry(const QString& pageSetup) {
    PageSetupData data;
    if (pageSetup.isEmpty() || !PageSetupText::fromString(pageSetup, &data)) return std::nullopt;
    PageGeometry g = GeometryOf(data);
    // A setup whose sizes come out as zero, as with margins covering the page, is treated as no
    // setup.
    if (g.printableHeight > 0 && g.printableWidth >= 1 && g.paperHeight >= 1 && g.paperWidth >= 1)
        return g;
    return std::nullopt;
}

PageSetupData ProvisionalPageSetup(QLocale::MeasurementSystem system) {
    PageSetupData d;
    // Letter for the US imperial system, A4 for any other, with 10-point margins on every side.
    d.layout = QPageLayout(
        QPageSize(system == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4),
        QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Point);
    return d;
}
