// Example, preview, page setup, printing and picture export.
#include "platform/widgets/Canvas.h"
#include "platform/DrawingSurface.h"
#include "problem/widgets/MathCanvas.h"
#include "sheet/PageSetup.h"
#include "sheet/widgets/PrinterSetup.h"
#include "mainwindow/PreviewPainter.h"
#include "sheet/widgets/Printing.h"
#include "core/Settings.h"
#include "mainwindow/winMain.h"
#include "sheet/widgets/winSavePics.h"

#include <QImage>

void winMain::cvExample_Paint(DrawingSurface& g) {
    cvExample->Draw(g, &ExampleProblem, mSettings.Pref_Font, mSettings.Pref_Bold,
                    mSettings.Pref_Italic);
}

void winMain::cvPreview_Paint(Canvas* canvas, DrawingSurface& g) {
    // One picture pixel per device pixel; drawn back at layout size.
    const qreal s = canvas->scaleFactor();
    const int w = int(g.Width() * s), h = int(g.Height() * s);
    if (w < 1 || h < 1) return;
    // The picture's memory is kept between paints (see PreviewPainter::Buffers).
    if (mPreviewPicture.size() != QSize(w, h)) mPreviewPicture = QImage(w, h, QImage::Format_RGB32);
    mPreviewPicture.fill(Qt::white);
    {
        DrawingSurface ps(mPreviewPicture);
        DrawPreview(&ps, RedrawPreview);
    }
    RedrawPreview = false;
    g.drawPicture(mPreviewPicture, QRectF(0, 0, g.Width(), g.Height()), QRectF(0, 0, w, h));
}

void winMain::DrawPreview(DrawingSurface* g, bool newProblems) {
    PreviewPainter::DrawPreview(g, mLayout, mSettings, GetPrinterSetup(), newProblems,
                                isDarkAppearance(), &mPreviewBuffers);
}

bool winMain::isDarkAppearance() const {
    const QPalette pal = palette();
    return pal.color(QPalette::Window).lightnessF() < pal.color(QPalette::WindowText).lightnessF();
}

PageGeometry winMain::GetPrinterSetup() const {
    return ::GetPrinterSetup(mSettings.PageSetup);
}

// The page-setup and print dialogs get no parent window, as the platform's own print panels.
bool winMain::ShowPageSetup() {
    return Printing::ShowPageSetup(
        mSettings, mServices, [this] { GetGUI(); }, nullptr);
}

void winMain::DoPrint() {
    Printing::DoPrint(
        mSettings, mLayout, mServices, [this] { GetGUI(); }, nullptr);
}

void winMain::pSaveAsPics_Action() {
    winSavePics::showFor(mSettings, mLayout, mServices, this);
}
