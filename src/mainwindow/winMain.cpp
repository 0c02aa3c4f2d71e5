/*
 * Builds the main window: the math and print group boxes, their labelled numeric fields, check
 * boxes, combo boxes, buttons and the example and preview canvases, each placed at design
 * coordinates through mAnchors. The constructor creates the controls, then wires them, sets the
 * tab order, accessibility and drop handling, adds the menu bar and sizes the window before
 * restoring saved window settings and laying out the example and sheet. Resizes of the content
 * widget reapply the anchors; closing stores the window settings back into the shared Settings.
 */
#include "mainwindow/winMain.h"

#include "core/Product.h"

#include "platform/SystemFonts.h"
#include "platform/widgets/WindowServices.h"

#include "platform/widgets/Canvas.h"
#include "problem/widgets/MathCanvas.h"
#include "mainwindow/NumericField.h"
#include "mainwindow/SettingsDrop.h"
#include "mainwindow/winMainAccessibility.h"
#include "core/Settings.h"
#include "platform/widgets/WideCheckBox.h"
#include "platform/widgets/WindowSettingsOps.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace {

// Group boxes and their controls as laid out at the design size; positions of controls are
// in the window's content area.
constexpr QRect kGroupBox1{20, 14, 502, 194};
constexpr QRect kGroupBox2{20, 221, 502, 274};

// Turns a content-area position into one relative to the group box, keeping the size; for example
// eMin1 at (84, 64) in group 1 at (20, 14) lands at (64, 50).
QRect inGroup(const QRect& group, int x, int y, int w, int h) {
    return {x - group.x(), y - group.y(), w, h};
}

}  // namespace

// Falls back to 0.85 of the general font when the reported size is zero or less or is not below
// the general size; a 10-point general font gives 8.5 points.
QFont winMain::smallFont() {
    QFont f = SystemFonts::smallestReadable();
    const QFont general = QApplication::font();
    // Some platforms report a "smallest readable" font no smaller than the general one.
    if (f.pointSizeF() <= 0 || f.pointSizeF() >= general.pointSizeF()) {
        f = general;
        f.setPointSizeF(general.pointSizeF() * 0.85);
    }
    return f;
}

winMain::winMain(Settings& settings, const WindowServices& services, QMenuBar* menuBar,
                 QWidget* parent)
    : QMainWindow(parent),
      // The window's problems all draw from the example's source.
      ExampleProblem(nullptr, settings.Pref_Max_Iterations),
      mSettings(settings),
      mServices(services),
      mLayout(settings, ExampleProblem.r) {
    // The object name, like those given to each control, lets the controls be looked up by name.
    setObjectName(QStringLiteral("winMain"));
    setWindowTitle(Product::name());
    // The controls must exist before anything that connects, orders or describes them;
    // SettingsDrop::Install comes after, since it filters only the line edits present when it
    // runs.
    buildControls();
    connectControls();
    setTabOrder();
    winMainAccessibility::Apply(*this);
    SettingsDrop::Install(*this);

    if (menuBar) {
        setMenuBar(menuBar);
        // Menu handlers are added only when a menu bar is given.
        AddMenuHandlers();
    }

    // The content area has the design's sizes; the menu bar comes on top of them.
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    content->setMinimumSize(MinimumWidth, MinimumHeight);
    content->setMaximumSize(MaximumSize, MaximumSize);
    setMinimumSize(MinimumWidth, MinimumHeight + bar);
    setMaximumSize(MaximumSize, MaximumSize);
    resize(DesignWidth, DesignHeight + bar);

    // Saved window settings come after the default resize, so they override it.
    ApplyWindowSettings(mSettings.Pref_WinMain, *this);
    SetGUI();
    // Lays out the example and the sheet and counts the problems: all a change of the print
    // settings would do as well.
    MathSettingsChanged();
    LastFile = Product::settingsTypeName() + Product::settingsExtension();
}

winMain::~winMain() = default;

void winMain::buildControls() {
    content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    setCentralWidget(content);
    // The window filters the content widget's events so that each of its resizes reapplies the
    // anchors.
    content->installEventFilter(this);
    mAnchors.setDesignSize(content, QSize(DesignWidth, DesignHeight));

    const QFont small = smallFont();

    GroupBox1 = new QGroupBox(tr("Math Settings"), content);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    mAnchors.place(GroupBox1, kGroupBox1, Anchors::Left | Anchors::Top | Anchors::Right);
    GroupBox2 = new QGroupBox(tr("Print Settings"), content);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    mAnchors.place(GroupBox2, kGroupBox2,
                   Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);

    auto name = [](QWidget* w, const char* objectName) {
        w->setObjectName(QLatin1String(objectName));
    };
    auto label = [&](QGroupBox* box, const QRect& g, const char* objectName, const char* text,
                     bool isSmall, int x, int y, int w, int h, int edges = Anchors::None) {
        auto* l = new QLabel(tr(text), box);
        name(l, objectName);
        if (isSmall) l->setFont(small);
        mAnchors.place(l, inGroup(g, x, y, w, h), edges);
        return l;
    };
    auto field = [&](QGroupBox* box, const QRect& g, const char* objectName, const char* text,
                     NumericField::Kind kind, qint64 limit, int x, int y, int w, int h) {
        auto* f = new NumericField(kind, limit, box);
        // Every field's refused paste beeps through the window services.
        connect(f, &NumericField::refused, this, [this] { mServices.Beep(); });
        name(f, objectName);
        // The starting text is a plain number, so it is not translated.
        f->setText(QString::fromUtf8(text));
        mAnchors.place(f, inGroup(g, x, y, w, h));
        return f;
    };
    auto check = [&](QGroupBox* box, const QRect& g, const char* objectName, const char* text,
                     bool on, int x, int y, int w, int h) {
        auto* c = new WideCheckBox(tr(text), box);
        name(c, objectName);
        c->setChecked(on);
        mAnchors.place(c, inGroup(g, x, y, w, h));
        return c;
    };
    auto button = [&](QGroupBox* box, const QRect& g, const char* objectName, const char* text,
                      int x, int y, int w, int h, int edges) {
        auto* b = new QPushButton(tr(text), box);
        name(b, objectName);
        b->setAutoDefault(false);
        mAnchors.place(b, inGroup(g, x, y, w, h), edges);
        return b;
    };
    using K = NumericField::Kind;
    const QRect& g1 = kGroupBox1;
    const QRect& g2 = kGroupBox2;

    StaticText2 =
        label(GroupBox1, g1, "StaticText2", QT_TR_NOOP("Top Operand:"), false, 33, 43, 161, 20);
    StaticText3 = label(GroupBox1, g1, "StaticText3", QT_TR_NOOP("Min:"), true, 33, 64, 39, 22);
    // Operand fields pass 0 as limit; only count fields use it, while operand fields follow their
    // places.
    eMin1 = field(GroupBox1, g1, "eMin1", "0", K::Operand, 0, 84, 64, 110, 22);
    StaticText4 = label(GroupBox1, g1, "StaticText4", QT_TR_NOOP("Max:"), true, 33, 90, 39, 22);
    eMax1 = field(GroupBox1, g1, "eMax1", "999", K::Operand, 0, 84, 90, 110, 22);
    StaticText5 =
        label(GroupBox1, g1, "StaticText5", QT_TR_NOOP("Bottom Operand:"), false, 206, 43, 161, 20);
    StaticText6 = label(GroupBox1, g1, "StaticText6", QT_TR_NOOP("Min:"), true, 206, 64, 39, 22);
    eMin2 = field(GroupBox1, g1, "eMin2", "0", K::Operand, 0, 257, 64, 110, 22);
    StaticText7 = label(GroupBox1, g1, "StaticText7", QT_TR_NOOP("Max:"), true, 206, 90, 39, 22);
    eMax2 = field(GroupBox1, g1, "eMax2", "999", K::Operand, 0, 257, 90, 110, 22);
    cResult = check(GroupBox1, g1, "cResult", QT_TR_NOOP("Result:"), true, 206, 124, 161, 20);
    lMin = label(GroupBox1, g1, "lMin", QT_TR_NOOP("Min:"), true, 206, 145, 39, 22);
    eMin = field(GroupBox1, g1, "eMin", "0", K::Operand, 0, 257, 145, 110, 22);
    lMax = label(GroupBox1, g1, "lMax", QT_TR_NOOP("Max:"), true, 206, 171, 39, 22);
    eMax = field(GroupBox1, g1, "eMax", "999", K::Operand, 0, 257, 171, 110, 22);
    StaticText1 =
        label(GroupBox1, g1, "StaticText1", QT_TR_NOOP("Operator(s):"), false, 33, 124, 131, 20);
    pOperator = new QComboBox(GroupBox1);
    name(pOperator, "pOperator");
    mAnchors.place(pOperator, inGroup(g1, 33, 146, 131, 20));
    pRefreshExample = button(GroupBox1, g1, "pRefreshExample", QT_TR_NOOP("Refresh Example"), 398,
                             36, 110, 22, Anchors::Top | Anchors::Right);
    pRefreshExample->setFont(small);
    // Starts empty; word wrap over a 32-pixel height leaves room for two lines.
    lDistinct = label(GroupBox1, g1, "lDistinct", "", true, 33, 170, 161, 32);
    lDistinct->setWordWrap(true);
    lDistinct->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lDistinct->setToolTip(
        tr("How many different problems the ranges, operators and problem options "
           "allow; a sheet without repeats can hold that many."));
    cvExample = new MathCanvas(GroupBox1);
    name(cvExample, "cvExample");
    mAnchors.place(cvExample, inGroup(g1, 379, 64, 129, 129),
                   Anchors::Left | Anchors::Top | Anchors::Right);

    cName =
        check(GroupBox2, g2, "cName", QT_TR_NOOP("Include Name Field"), false, 33, 250, 182, 20);
    cPages =
        check(GroupBox2, g2, "cPages", QT_TR_NOOP("Include Page Numbers"), false, 33, 275, 182, 20);
    StaticText12 = label(GroupBox2, g2, "StaticText12", QT_TR_NOOP("Columns per Sheet:"), false, 33,
                         304, 131, 20);
    // The limit 9 matches the "1..9" label beside it, as 99 does for eSheets.
    eColumns = field(GroupBox2, g2, "eColumns", "4", K::Count, 9, 178, 302, 37, 22);
    StaticText14 = label(GroupBox2, g2, "StaticText14", "1..9", true, 227, 303, 99, 20);
    StaticText13 =
        label(GroupBox2, g2, "StaticText13", QT_TR_NOOP("No. of Sheets:"), false, 33, 329, 131, 20);
    eSheets = field(GroupBox2, g2, "eSheets", "1", K::Count, 99, 178, 327, 37, 22);
    StaticText16 = label(GroupBox2, g2, "StaticText16", "1..99", true, 227, 327, 99, 20);
    cSolutions = check(GroupBox2, g2, "cSolutions", QT_TR_NOOP("Include Solutions"), false, 33, 358,
                       182, 20);
    // In the free room above the buttons, lined up with the count fields.
    lForm = label(GroupBox2, g2, "lForm", QT_TR_NOOP("Form:"), false, 33, 391, 131, 20);
    pForm = new QComboBox(GroupBox2);
    name(pForm, "pForm");
    // The item order fixes the indices: 0 is Column, 1 is Row.
    pForm->addItems({tr("Column"), tr("Row")});
    mAnchors.place(pForm, inGroup(g2, 178, 390, 148, 22));
    pPageSetup = button(GroupBox2, g2, "pPageSetup", QT_TR_NOOP("Page Setup..."), 33, 424, 131, 22,
                        Anchors::Left | Anchors::Bottom);
    pPrint = button(GroupBox2, g2, "pPrint", QT_TR_NOOP("Print..."), 178, 424, 88, 22,
                    Anchors::Left | Anchors::Bottom);
    pSaveAsPics = button(GroupBox2, g2, "pSaveAsPics", QT_TR_NOOP("Save Sheets as Images..."), 33,
                         458, 233, 22, Anchors::Left | Anchors::Bottom);
    StaticText15 = label(GroupBox2, g2, "StaticText15", QT_TR_NOOP("Preview:"), false, 348, 250,
                         100, 20, Anchors::Left | Anchors::Right);
    cvPreview = new Canvas(GroupBox2);
    name(cvPreview, "cvPreview");
    // Anchored on all four edges, the preview is the control that grows and shrinks with the
    // window.
    mAnchors.place(cvPreview, inGroup(g2, 348, 276, 160, 202),
                   Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);
}

void winMain::setTabOrder() {
    // The order departs from the layout: cPages comes after the buttons and pForm last.
    const QList<QWidget*> order{eMin1,       eMax1,   eMin2,      eMax2,           cResult,
                                eMin,        eMax,    pOperator,  pRefreshExample, cName,
                                eColumns,    eSheets, cSolutions, pPageSetup,      pPrint,
                                pSaveAsPics, cPages,  pForm};
    // Chains each neighbouring pair, so the 18 widgets need 17 calls.
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

bool winMain::eventFilter(QObject* watched, QEvent* event) {
    // The event is still passed on, so the filter never consumes the resize.
    if (watched == content && event->type() == QEvent::Resize) mAnchors.apply();
    return QMainWindow::eventFilter(watched, event);
}

void winMain::closeEvent(QCloseEvent* event) {
    // The window's geometry goes into the shared settings before the close goes ahead.
    mSettings.Pref_WinMain = CreateWindowSettings(*this);
    QMainWindow::closeEvent(event);
}

void winMain::changeEvent(QEvent* event) {
    // A palette change repaints the window, which redraws the preview's background.
    if (event->type() == QEvent::PaletteChange) update();
    QMainWindow::changeEvent(event);
}

bool winMain::event(QEvent* event) {
    // A switch between light and dark appearance changes the preview's background.
    if (event->type() == QEvent::ThemeChange || event->type() == QEvent::ApplicationPaletteChange)
        update();
    return QMainWindow::event(event);
}
