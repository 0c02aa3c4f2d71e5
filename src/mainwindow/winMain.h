#pragma once
#include "mainwindow/Anchors.h"
#include "problem/MathProblem.h"
#include "sheet/PageLayout.h"
#include "mainwindow/PreviewPainter.h"

#include <QMainWindow>

class Canvas;
class DrawingSurface;
class MathCanvas;
class NumericField;
class PrintSystemProbe;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class UpdateChecker;
struct PageGeometry;
struct Settings;
struct WindowServices;

// The main window: the worksheet settings in two group boxes, a live example problem, a
// reduced preview of a sheet, and the page-setup, print and export buttons. Every edit runs
// control → GetGUI → settings record → regenerate → repaint.
//
// The implementation is split by concern: winMain.cpp (controls and lifecycle),
// winMainSettings.cpp (SetGUI, GetGUI, the two change reactions, operator pop-up),
// winMainValidation.cpp (focus-lost corrections), winMainFiles.cpp (menu handlers and
// settings files), winMainOutput.cpp (example, preview, page setup, printing, export).
class DistinctCount;

class winMain : public QMainWindow {
    Q_OBJECT
public:
    // The record must outlive the window. With a menu bar the window shows it and attaches its
    // File handlers.
    // The services must outlive the window too.
    winMain(Settings& settings, const WindowServices& services, QMenuBar* menuBar = nullptr,
            QWidget* parent = nullptr);
    ~winMain() override;

    static constexpr int DesignWidth = 542;
    static constexpr int DesignHeight = 515;
    static constexpr int MinimumWidth = 482;
    static constexpr int MinimumHeight = 515;
    static constexpr int MaximumSize = 32000;

    Settings& settings() { return mSettings; }
    // Handed to the preferences dialog for its "Check now".
    void setUpdateChecker(UpdateChecker* checker) { mUpdateChecker = checker; }

    // --- settings and controls
    void SetGUI();
    void GetGUI();
    void MathSettingsChanged();
    void PrintSettingsChanged();
    void Set_pOperator();
    void AutoResult();
    void UpdateProblem(MathProblem& problem);
    void UpdateDistinctCount();

    // --- settings files
    void SaveSettings();
    // An empty path asks for the file in a dialog.
    void LoadSettings(const QString& file = QString());

    // --- output
    // The page the window lays its sheet out on: the stored page setup, else the printer's
    // default page. The print system is slow to answer, so the window asks it only once it is
    // on screen, and lays out on the locale's paper until then (ProvisionalPageSetup). Where
    // the services name a probe, the print system is asked by it, out of this process.
    PageGeometry GetPrinterSetup() const;
    // Asks the print system for its default page, once; lays the sheet out again (and counts
    // its problems) when that page is not the one laid out on. Printing and the exports ask
    // first. True when the sheet was laid out again.
    bool AskPrintSystem();
    bool printSystemAsked() const { return mPrintSystemAsked; }
    bool ShowPageSetup();
    void DoPrint();
    void DrawPreview(DrawingSurface* g, bool newProblems);
    bool isDarkAppearance() const;
    PageLayout& Layout() { return mLayout; }

    // --- menus
    void AddMenuHandlers();
    bool _FilePageSetup_Action();
    bool _FilePrint_Action();
    bool _FilePreferences_Action();
    bool _FileSaveSettings_Action();
    bool _FileLoadSettings_Action();
    // Shows the class list in use, or asks for one.
    bool _FileClassList_Action();
    // An empty path asks for the file in a dialog. A list that cannot be read leaves the one
    // in use.
    void LoadClassList(const QString& file = QString());
    // Empty names: no class list.
    void SetClassList(const QStringList& names, const QString& file);

    // --- state
    MathProblem ExampleProblem;
    bool GUISet = false;
    bool RedrawPreview = false;
    QString LastFile;

    // --- controls
    QWidget* content = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText6 = nullptr;
    QLabel* StaticText7 = nullptr;
    NumericField* eMin1 = nullptr;
    NumericField* eMax1 = nullptr;
    NumericField* eMin2 = nullptr;
    NumericField* eMax2 = nullptr;
    QCheckBox* cResult = nullptr;
    QLabel* lMin = nullptr;
    QLabel* lMax = nullptr;
    NumericField* eMin = nullptr;
    NumericField* eMax = nullptr;
    QComboBox* pOperator = nullptr;
    QPushButton* pRefreshExample = nullptr;
    MathCanvas* cvExample = nullptr;
    // How many distinct problems the settings allow, under the operator pop-up.
    QLabel* lDistinct = nullptr;
    QCheckBox* cName = nullptr;
    QCheckBox* cPages = nullptr;
    QLabel* StaticText12 = nullptr;
    NumericField* eColumns = nullptr;
    QLabel* StaticText14 = nullptr;
    QLabel* StaticText13 = nullptr;
    NumericField* eSheets = nullptr;
    QLabel* StaticText16 = nullptr;
    QCheckBox* cSolutions = nullptr;
    // How each problem is written: in a column (index 0) or in a row (1).
    QLabel* lForm = nullptr;
    QComboBox* pForm = nullptr;
    QPushButton* pPageSetup = nullptr;
    QPushButton* pPrint = nullptr;
    QPushButton* pSaveAsPics = nullptr;
    QLabel* StaticText15 = nullptr;
    Canvas* cvPreview = nullptr;

    // The font of the controls marked small.
    static QFont smallFont();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectControls();
    void setTabOrder();

    void operandFocusLost(NumericField* field);
    void countFocusLost(NumericField* field);
    NumericField* partnerOf(NumericField* field) const;

    void cResult_Action();
    void pSaveAsPics_Action();
    void cvExample_Paint(DrawingSurface& g);
    void cvPreview_Paint(Canvas* canvas, DrawingSurface& g);
    // Paints the preview at once with RedrawPreview set, so its paint draws new problems.
    void repaintPreviewWithNewProblems();

    Settings& mSettings;
    const WindowServices& mServices;
    UpdateChecker* mUpdateChecker = nullptr;
    PageLayout mLayout;
    Anchors mAnchors;
    PreviewPainter::Buffers mPreviewBuffers;
    DistinctCount* mDistinctCount = nullptr;
    QImage mPreviewPicture;
    // Work kept until the window is first on screen: the print system and the problem count.
    void onScreen();
    bool startPrintSystemProbe();
    PrintSystemProbe* mProbe = nullptr;
    bool mOnScreen = false;
    bool mOnScreenPosted = false;
    bool mCountWaiting = false;
    bool mPrintSystemAsked = false;
};
