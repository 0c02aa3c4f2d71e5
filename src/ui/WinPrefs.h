#pragma once
#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

#include "core/Settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class MathCanvas;
class MathProblem;
class UpdateChecker;

// The preferences dialog: typeface and glyphs with two live examples, the update-check options
// and the proxy. Works on the settings record it is given; only OK changes it (and writes the
// preferences through the callback), while every way of closing remembers the page shown.
//
// The caller places it (placeOver) and runs it modally over the main window with exec().
class WinPrefs : public QDialog {
    Q_OBJECT
public:
    WinPrefs(Settings& settings, std::function<void()> writePrefs, QWidget* parent = nullptr);
    ~WinPrefs() override;

    // Top edge 30 pixels below the main window's top, centred on it horizontally.
    static QPoint PlacementOver(const QRect& mainFrame, int dialogWidth);
    void placeOver(const QWidget* mainWindow);
    // Where "Check now" starts its check; without one the button does nothing.
    void setUpdateChecker(UpdateChecker* checker) { mUpdateChecker = checker; }

    void SetGUI();
    void GetGUI();
    void InitializeCanvases();
    void ActivateCanvas(int index);
    void SettingsChanged();

    // Index of the page now shown.
    int CurrentCanvas = 0;
    // Set while SetGUI writes into the controls, so that their change reactions stay quiet.
    bool GUISet = false;
    std::unique_ptr<MathProblem> ExampleProblem1;
    std::unique_ptr<MathProblem> ExampleProblem2;

    // The pages, in list order: "Format", "Updates", "Problems", "Answer Key".
    QList<QWidget*> cvSettings;

    QListWidget* lbPages = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnOK = nullptr;

    // "Format"
    QGroupBox* GroupBox1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QComboBox* pFont = nullptr;
    QCheckBox* cBold = nullptr;
    QCheckBox* cItalic = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* StaticText2 = nullptr;
    QComboBox* pMult = nullptr;
    QLabel* StaticText4 = nullptr;
    QComboBox* pDiv = nullptr;
    MathCanvas* cvExample1 = nullptr;
    MathCanvas* cvExample2 = nullptr;

    // "Updates"
    QGroupBox* GroupUpdate = nullptr;
    QPushButton* btnCheckUpdate = nullptr;
    QCheckBox* chkUpdateCheckBeta = nullptr;
    QCheckBox* chkUpdateCheck = nullptr;
    QGroupBox* GroupProxy = nullptr;
    QCheckBox* chkUseProxy = nullptr;
    QLabel* LabProxyIP = nullptr;
    QLineEdit* txtProxyIP = nullptr;
    QLabel* LabProxyPort = nullptr;
    QLineEdit* txtProxyPort = nullptr;
    QCheckBox* chkUseProxyAuth = nullptr;
    QLabel* labProxyUsername = nullptr;
    QLineEdit* txtProxyUsername = nullptr;
    QLabel* labProxyPassword = nullptr;
    QLineEdit* txtProxyPassword = nullptr;

    // "Problems"
    QGroupBox* GroupProblems = nullptr;
    QCheckBox* chkNoRepeats = nullptr;
    QLabel* labCarry = nullptr;
    QComboBox* pCarry = nullptr;
    QLabel* labBorrow = nullptr;
    QComboBox* pBorrow = nullptr;
    QCheckBox* chkAvoidTrivial = nullptr;
    QGroupBox* GroupKinds = nullptr;
    QLabel* labUnknown = nullptr;
    QComboBox* pUnknown = nullptr;  // result, top, bottom, mixed
    QLabel* labDecimals = nullptr;
    QComboBox* pDecimals = nullptr;  // 0 to 3 places
    QLabel* labFactors = nullptr;
    QLineEdit* txtFactors = nullptr;  // empty: the bottom range applies
    QLabel* labFactorsError = nullptr;
    // "Answer Key"
    QGroupBox* GroupAnswers = nullptr;
    QCheckBox* chkAnswersTitle = nullptr;
    QLineEdit* txtAnswersTitle = nullptr;
    QCheckBox* chkProblemNumbers = nullptr;
    QLabel* labAnswerOrder = nullptr;
    QComboBox* pAnswerOrder = nullptr;  // after each sheet, all at the end
    QGroupBox* GroupSheetCode = nullptr;
    QCheckBox* chkShowSheetCode = nullptr;
    QLabel* labSheetCode = nullptr;
    QLineEdit* txtSheetCode = nullptr;  // empty: a fresh code for every run
    QLabel* labSheetCodeError = nullptr;

    // The font list as SetGUI builds it: the plain names of the installed families plus
    // "SmallSystem" and "System", each once, sorted without regard to case.
    static QStringList FontList(const QStringList& installed);

    void done(int result) override;

private:
    std::unique_ptr<MathProblem> makeExample(qint64 max1, qint64 max2, qint64 maxResult,
                                             qint64 op) const;
    void buildControls();
    void buildFormatPage(QWidget* page);
    void buildUpdatesPage(QWidget* page);
    void buildProblemsPage(QWidget* page);
    void buildAnswerKeyPage(QWidget* page);
    void setTabOrder();
    void connectHandlers();

    void lbPages_Change(int row);
    void btnOK_Action();
    void btnCancel_Action();
    void btnCheckUpdate_Action();
    void chkUseProxy_Action();
    void chkUseProxyAuth_Action();
    void FormatControl_Change();
    void ApplyProxyEnabling();
    // Shows what is wrong with the typed fact list under the field; true when it is good.
    bool CheckFactors();

    const QStringList& multiplyTable() const;
    const QStringList& divideTable() const;

    Settings& mSettings;
    std::function<void()> mWritePrefs;
    UpdateChecker* mUpdateChecker = nullptr;
};
