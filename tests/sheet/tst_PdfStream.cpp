// The PDF writer on its own: what a recording holds comes out where and as it was drawn —
// text as text in every face, fills, frames, rules and pictures in their colours — as one
// sound file, read back by qpdf, pdftotext and pdftoppm.
#include "support/PdfCheck.h"
#include "support/PdfWords.h"
#include "support/TempFolder.h"

#include "platform/DrawingSurface.h"
#include "sheet/PdfStream.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The page as pdftoppm draws it at 72 dots per inch: one pixel a point.
QImage rendered(const QString& pdf, const QString& dir) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty()) return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                   QStringLiteral("-singlefile"), pdf, dir + QStringLiteral("/page")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QImage(dir + QStringLiteral("/page.png")).convertToFormat(QImage::Format_RGB32);
}

// The recording drawn on a picture of one pixel a point, its origin at `at`: how Qt draws it.
QImage played(const DrawingSurface::Recording& drawing, const QSize& size, const QPointF& at) {
    QImage picture(size, QImage::Format_RGB32);
    DrawingSurface::setDotsPerInch(picture, PdfStream::kDpi);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.translate(at);
    drawing.play(painter, 0, size.height());
    return picture;
}

// The box of the dark pixels within `area`.
QRect inkBox(const QImage& image, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

// Whether two boxes agree to a pixel on every side; `why` says how they differ.
bool sameBox(const QRect& a, const QRect& b, QString* why) {
    *why = QStringLiteral("%1,%2-%3,%4 against %5,%6-%7,%8")
               .arg(a.left())
               .arg(a.top())
               .arg(a.right())
               .arg(a.bottom())
               .arg(b.left())
               .arg(b.top())
               .arg(b.right())
               .arg(b.bottom());
    return !a.isEmpty() && qAbs(a.left() - b.left()) <= 1 && qAbs(a.right() - b.right()) <= 1 &&
           qAbs(a.top() - b.top()) <= 1 && qAbs(a.bottom() - b.bottom()) <= 1;
}

}  // namespace

class tst_PdfStream : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (pdftotextProgram().isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("needs poppler-utils");
    }

    void drawsWhatWasRecorded() {
        // The drawing's area sits 20 points in and 30 down on a 300 × 200 point page.
        DrawingSurface::Recording drawing;
        DrawingSurface g(drawing, 260, 160, PdfStream::kDpi);
        g.setTextFont(QStringLiteral("DejaVu Sans"));
        g.setTextSize(16);
        g.drawString(QStringLiteral("Ab 12"), 0, 20);
        g.setBold(true);
        g.drawString(QStringLiteral("bold"), 80, 20);
        g.setItalic(true);
        g.drawString(QStringLiteral("both"), 160, 20);
        g.setBold(false);
        g.setItalic(false);
        g.setForeColor(Qt::red);
        g.drawString(u"räd ÷ ×"_qs, 0, 50);
        // Names from a class list: other scripts, and letters joined right to left.
        g.drawString(u"Петя final Ella محمد"_qs, 80, 50);
        g.fillRect(0, 80, 30, 30);
        g.setForeColor(Qt::blue);
        g.drawRect(50, 80, 30, 30);
        g.setForeColor(QColor(0, 160, 0));
        g.setPenSize(4);
        g.drawLine(100, 95, 150, 95);
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(QColor(255, 200, 0));
        g.drawPicture(picture, QRectF(180, 80, 30, 30), QRectF(0, 0, 2, 2));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        PdfStream pdf(file, QSizeF(300, 200), QRectF(20, 30, 260, 160));
        QVERIFY(pdf.addPage(drawing));
        QVERIFY(pdf.addPage(drawing));
        QVERIFY(pdf.finish(u"Wörter"_qs, QStringLiteral("Quillmere")));
        file.close();
        QUILLMERE_VERIFY_PDF(path);
        QCOMPARE(pdfPageCount(path), 2);

        const QString text = pdfText(path);
        for (const QString& words :
             {QStringLiteral("Ab 12"), QStringLiteral("bold"), QStringLiteral("both"),
              u"räd ÷ ×"_qs, u"Петя final Ella"_qs, u"محمد"_qs})
            QVERIFY2(text.contains(words), qPrintable(text));

        const QImage page = rendered(path, dir.path());
        QCOMPARE(page.size(), QSize(300, 200));
        const auto at = [&](int x, int y) { return QColor(page.pixel(20 + x, 30 + y)); };
        QCOMPARE(at(15, 95), QColor(Qt::red));    // the fill
        QCOMPARE(at(65, 95), QColor(Qt::white));  // inside the frame
        QCOMPARE(at(50, 95).blue(), 255);         // its left edge
        QVERIFY(at(50, 95).red() < 64);
        QCOMPARE(at(125, 95), QColor(0, 160, 0));    // the rule
        QCOMPARE(at(195, 95), QColor(255, 200, 0));  // the picture

        // Text lands where the same recording lands on a picture, to a pixel.
        const QImage reference = played(drawing, QSize(300, 200), QPointF(20, 30));
        for (const QRect& words :
             {QRect(20, 30, 75, 30), QRect(100, 30, 75, 30), QRect(180, 30, 75, 30)}) {
            QString why;
            QVERIFY2(sameBox(inkBox(page, words), inkBox(reference, words), &why), qPrintable(why));
        }
    }

    // A font without TrueType outlines (here a CFF one) is drawn from its glyph outlines:
    // nothing is embedded, and the ink is where Qt puts it.
    void otherFontsAsOutlines() {
        if (!QFontDatabase::families().contains(QStringLiteral("Cantarell")))
            QSKIP("needs a CFF font (fonts-cantarell)");
        DrawingSurface::Recording drawing;
        DrawingSurface g(drawing, 200, 60, PdfStream::kDpi);
        g.setTextFont(QStringLiteral("Cantarell"));
        g.setTextSize(30);
        g.drawString(QStringLiteral("407 + 38"), 5, 40);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("outlines.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        PdfStream pdf(file, QSizeF(200, 60), QRectF(0, 0, 200, 60));
        QVERIFY(pdf.addPage(drawing) && pdf.finish(QString(), QString()));
        file.close();
        QUILLMERE_VERIFY_PDF(path);
        QVERIFY(!readAll(path).contains("/FontFile"));

        const QImage reference = played(drawing, QSize(200, 60), QPointF(0, 0));
        const QImage page = rendered(path, dir.path());
        QCOMPARE(page.size(), reference.size());
        // Two rasterisers round the edges of a stroke apart; the shapes and places agree.
        qint64 ink = 0, apart = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x) {
                const bool a = qGray(page.pixel(x, y)) < 128;
                const bool b = qGray(reference.pixel(x, y)) < 128;
                ink += b;
                apart += a != b;
            }
        QVERIFY(ink > 200);
        QVERIFY2(apart * 5 < ink, qPrintable(QStringLiteral("%1 of %2").arg(apart).arg(ink)));
        QString why;
        QVERIFY2(sameBox(inkBox(page, page.rect()), inkBox(reference, page.rect()), &why),
                 qPrintable(why));
    }

    // A device that stops taking bytes stops the file, with the device's reason.
    void failsWithTheDevice() {
        DrawingSurface::Recording drawing;
        DrawingSurface g(drawing, 100, 100, PdfStream::kDpi);
        g.drawString(QStringLiteral("12"), 10, 20);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("read-only.pdf")));
        QVERIFY(writeAll(file.fileName(), "x"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        PdfStream pdf(file, QSizeF(100, 100), QRectF(0, 0, 100, 100));
        QVERIFY(!pdf.addPage(drawing));
        QVERIFY(!pdf.finish(QString(), QString()));
        QVERIFY(!pdf.error().isEmpty());
    }
};

QTEST_MAIN(tst_PdfStream)
#include "tst_PdfStream.moc"
