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
#include "mainwindow/winMainAccessibility.h"
#include "sheet/widgets/winSavePics.h"

#include <QImage>
#include <QLocale>

void winMain::cvExample_Paint(DrawingSurface& g) {
    cvExample->Draw(g, &ExampleProblem, mSettings.Pref_Font, mSettings.Pref_Bold,
                    mSettings.Pref_Italic);
}

void winMain::cvPreview_Paint(Canvas* canvas, DrawingSurface& g) {
    // The window is on screen once this paint is shown.
    if (!mOnScreenPosted) {
        mOnScreenPosted = true;
        QMetaObject::invokeMethod(this, &winMain::onScreen, Qt::QueuedConnection);
    }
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

void winMain::onScreen() {
    mOnScreen = true;
    const bool counted = !startPrintSystemProbe() && AskPrintSystem();
    if (mCountWaiting && !counted) UpdateDistinctCount();
    mCountWaiting = false;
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
    if (mPrintSystemAsked) return ::GetPrinterSetup(mSettings.PageSetup);
    if (const std::optional<PageGeometry> stored = StoredGeometry(mSettings.PageSetup))
        return *stored;
    return GeometryOf(ProvisionalPageSetup(QLocale().measurementSystem()));
}

bool winMain::startPrintSystemProbe() {
    if (mPrintSystemAsked || mProbe || mServices.printSystemProbe.isEmpty() ||
        DefaultPageSetupKnown() || StoredGeometry(mSettings.PageSetup))
        return false;
    mProbe = new PrintSystemProbe(mServices.printSystemProbe, mServices.printSystemProbeMs, this);
    connect(mProbe, &PrintSystemProbe::finished, this,
            [this](PrintSystemProbe::Outcome outcome, const PageSetupData& page) {
                mProbe->deleteLater();
                mProbe = nullptr;
                if (outcome == PrintSystemProbe::Outcome::Answered) AdoptDefaultPageSetup(page);
                // A print system that did not answer in time is not asked here, where it would
                // hold up the window: the sheet stays on the locale's paper until printing asks.
                if (outcome != PrintSystemProbe::Outcome::TimedOut) AskPrintSystem();
            });
    return true;
}

bool winMain::AskPrintSystem() {
    if (mPrintSystemAsked) return false;
    delete mProbe;  // asked here now; its answer would come too late
    mProbe = nullptr;
    const PageGeometry before = GetPrinterSetup();
    mPrintSystemAsked = true;
    const PageGeometry page = GetPrinterSetup();
    if (page.samePage(before)) return false;
    // As a change of page setup would: new problems on the printer's page, the count of them.
    repaintPreviewWithNewProblems();
    UpdateDistinctCount();
    winMainAccessibility::DescribeExampleAndPreview(*this);
    return true;
}

// The page-setup and print dialogs get no parent window, as the platform's own print panels.
bool winMain::ShowPageSetup() {
    AskPrintSystem();
    return Printing::ShowPageSetup(
        mSettings, mServices, [this] { GetGUI(); }, nullptr);
}

void winMain::DoPrint() {
    AskPrintSystem();
    Printing::DoPrint(
        mSettings, mLayout, mServices, [this] { GetGUI(); }, nullptr);
}

void winMain::pSaveAsPics_Action() {
    AskPrintSystem();
    winSavePics::showFor(mSettings, mLayout, mServices, this);
}
