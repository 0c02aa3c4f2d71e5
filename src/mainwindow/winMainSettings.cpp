// Settings record ↔ controls, and the two reactions to a change.
#include "platform/widgets/Canvas.h"
#include "platform/Globals.h"
#include "mainwindow/GuardHold.h"
#include "problem/widgets/MathCanvas.h"
#include "mainwindow/NumericField.h"
#include "mainwindow/DistinctCount.h"
#include "problem/ProblemSettings.h"
#include "sheet/PageLayout.h"
#include "sheet/PageSetup.h"
#include "core/Settings.h"
#include "mainwindow/winMain.h"
#include "mainwindow/winMainAccessibility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

void winMain::connectControls() {
    for (NumericField* f : {eMin1, eMax1, eMin2, eMax2, eMin, eMax}) {
        connect(f, &QLineEdit::textChanged, this, &winMain::MathSettingsChanged);
        connect(f, &NumericField::focusLost, this, [this, f] { operandFocusLost(f); });
    }
    for (NumericField* f : {eColumns, eSheets}) {
        connect(f, &QLineEdit::textChanged, this, &winMain::PrintSettingsChanged);
        connect(f, &NumericField::focusLost, this, [this, f] { countFocusLost(f); });
    }
    connect(pOperator, &QComboBox::currentIndexChanged, this, &winMain::MathSettingsChanged);
    connect(pRefreshExample, &QPushButton::clicked, this, &winMain::MathSettingsChanged);
    connect(cName, &QCheckBox::toggled, this, &winMain::MathSettingsChanged);
    connect(cPages, &QCheckBox::toggled, this, &winMain::MathSettingsChanged);
    connect(cResult, &QCheckBox::toggled, this, &winMain::cResult_Action);
    connect(cSolutions, &QCheckBox::toggled, this, &winMain::PrintSettingsChanged);
    // The example is drawn in the chosen form too, so the form is a problem setting.
    connect(pForm, &QComboBox::currentIndexChanged, this, &winMain::MathSettingsChanged);
    connect(pPageSetup, &QPushButton::clicked, this, [this] {
        if (ShowPageSetup()) PrintSettingsChanged();
    });
    connect(pPrint, &QPushButton::clicked, this, &winMain::DoPrint);
    connect(pSaveAsPics, &QPushButton::clicked, this, &winMain::pSaveAsPics_Action);
    cvExample->setPaintHandler([this](Canvas*, DrawingSurface& g) { cvExample_Paint(g); });
    cvPreview->setPaintHandler([this](Canvas* c, DrawingSurface& g) { cvPreview_Paint(c, g); });
}

void winMain::SetGUI() {
    GuardHold hold(GUISet);
    const Settings& s = mSettings;
    const int places = s.decimals();
    for (NumericField* f : {eMin1, eMax1, eMin2, eMax2, eMin, eMax}) f->setPlaces(places);
    eMin1->setText(Globals::fmtDecimal(s.Pref_Operand1_Min, places));
    eMax1->setText(Globals::fmtDecimal(s.Pref_Operand1_Max, places));
    eMin2->setText(Globals::fmtDecimal(s.Pref_Operand2_Min, places));
    eMax2->setText(Globals::fmtDecimal(s.Pref_Operand2_Max, places));
    Set_pOperator();
    const bool manual = !s.Pref_AutoResult;
    cResult->setChecked(manual);
    for (QWidget* w : {static_cast<QWidget*>(eMin), static_cast<QWidget*>(eMax),
                       static_cast<QWidget*>(lMin), static_cast<QWidget*>(lMax)})
        w->setEnabled(manual);
    if (manual) {
        eMin->setText(Globals::fmtDecimal(s.Pref_Result_Min, places));
        eMax->setText(Globals::fmtDecimal(s.Pref_Result_Max, places));
    } else {
        AutoResult();
    }
    cName->setChecked(s.Pref_NameField);
    cPages->setChecked(s.Pref_PageNumbers);
    cSolutions->setChecked(s.Pref_Solutions);
    eColumns->setText(QString::number(s.Pref_Columns));
    eSheets->setText(QString::number(s.Pref_Sheets));
    // A stored form without an entry (only a file can hold one) is drawn as a column.
    pForm->setCurrentIndex(s.Pref_Form == FormRow ? 1 : 0);
}

void winMain::GetGUI() {
    Settings& s = mSettings;
    const int places = s.decimals();
    s.Pref_Operand1_Min = Globals::readDecimal(eMin1->text(), places);
    s.Pref_Operand1_Max = Globals::readDecimal(eMax1->text(), places);
    s.Pref_Operand2_Min = Globals::readDecimal(eMin2->text(), places);
    s.Pref_Operand2_Max = Globals::readDecimal(eMax2->text(), places);
    s.Pref_Operator = pOperator->currentIndex();
    s.Pref_Result_Min = Globals::readDecimal(eMin->text(), places);
    s.Pref_Result_Max = Globals::readDecimal(eMax->text(), places);
    s.Pref_AutoResult = !cResult->isChecked();
    s.Pref_Solutions = cSolutions->isChecked();
    s.Pref_NameField = cName->isChecked();
    s.Pref_PageNumbers = cPages->isChecked();
    s.Pref_Columns = Globals::readNumber(eColumns->text());
    s.Pref_Sheets = Globals::readNumber(eSheets->text());
    s.Pref_Form = pForm->currentIndex() == 1 ? FormRow : FormColumn;
}

void winMain::repaintPreviewWithNewProblems() {
    RedrawPreview = true;
    if (cvPreview->isVisible()) cvPreview->repaint();
    // A paint takes the request. A hidden preview, or one shown but not yet on screen (a file
    // named at start is loaded then), gets none, yet its problems and their count are wanted
    // already, and the paint that comes later must show these and not older ones.
    if (RedrawPreview) {
        PreviewPainter::LayOutSheet(mLayout, mSettings, GetPrinterSetup(), true);
        cvPreview->update();
    }
    RedrawPreview = false;
}

void winMain::MathSettingsChanged() {
    if (GUISet) return;
    GetGUI();
    PageLayout::UseCurrentGlyphs(ExampleProblem, mSettings);
    {
        GuardHold hold(GUISet);
        AutoResult();
    }
    UpdateProblem(ExampleProblem);
    cvExample->repaint();
    repaintPreviewWithNewProblems();
    UpdateDistinctCount();
    winMainAccessibility::DescribeExampleAndPreview(*this);
}

void winMain::PrintSettingsChanged() {
    if (GUISet) return;
    GetGUI();
    PageLayout::UseCurrentGlyphs(ExampleProblem, mSettings);
    cvExample->repaint();
    repaintPreviewWithNewProblems();
    UpdateDistinctCount();
    winMainAccessibility::DescribeExampleAndPreview(*this);
}

void winMain::cResult_Action() {
    if (GUISet) return;
    GetGUI();
    SetGUI();
    MathSettingsChanged();
}

void winMain::Set_pOperator() {
    pOperator->clear();
    pOperator->addItems(
        ProblemSettings::OperatorLabels(mSettings.multiplyGlyph(), mSettings.divideGlyph()));
    // A stored choice without an entry (only a file can hold one) shows addition, which is what
    // the problems use for it.
    const qint64 choice = mSettings.Pref_Operator;
    pOperator->setCurrentIndex(choice >= 0 && choice < pOperator->count() ? int(choice) : 0);
}

void winMain::AutoResult() {
    if (!ProblemSettings::AutoResult(mSettings)) return;
    const int places = mSettings.decimals();
    eMin->setText(Globals::fmtDecimal(mSettings.Pref_Result_Min, places));
    eMax->setText(Globals::fmtDecimal(mSettings.Pref_Result_Max, places));
}

void winMain::UpdateProblem(MathProblem& problem) {
    ProblemSettings::ApplyConstraints(mSettings, problem);
    // Results that cannot reach the result range would cost the example its whole limit of
    // attempts (up to 20,000 draws, most of a keystroke) before it shows in red; one attempt
    // shows it in red as well. Sheets keep their own rule (PageLayout), so that a sheet's draws
    // stay what its code makes them.
    if (problem.resultOutOfReach()) {
        const qint64 retries = problem.Retries;
        problem.Retries = std::min<qint64>(1, retries);
        problem.Generate();
        problem.Retries = retries;
        return;
    }
    problem.Generate();
}

void winMain::UpdateDistinctCount() {
    // Listing takes a core for several milliseconds: not while the window is coming up.
    if (!mOnScreen) {
        mCountWaiting = true;
        return;
    }
    MathProblem constraints(ExampleProblem.r, mSettings.Pref_Max_Iterations);
    ProblemSettings::ApplyConstraints(mSettings, constraints);
    const PageLayout::Figures f = mLayout.lastFigures();
    if (!mDistinctCount) mDistinctCount = new DistinctCount(lDistinct);
    mDistinctCount->request(constraints, f.nRows * f.nCols);
}
