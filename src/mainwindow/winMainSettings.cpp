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
    eMin1->setText(Globals::fmt(s.Pref_Operand1_Min));
    eMax1->setText(Globals::fmt(s.Pref_Operand1_Max));
    eMin2->setText(Globals::fmt(s.Pref_Operand2_Min));
    eMax2->setText(Globals::fmt(s.Pref_Operand2_Max));
    Set_pOperator();
    const bool manual = !s.Pref_AutoResult;
    cResult->setChecked(manual);
    for (QWidget* w : {static_cast<QWidget*>(eMin), static_cast<QWidget*>(eMax),
                       static_cast<QWidget*>(lMin), static_cast<QWidget*>(lMax)})
        w->setEnabled(manual);
    if (manual) {
        eMin->setText(Globals::fmt(s.Pref_Result_Min));
        eMax->setText(Globals::fmt(s.Pref_Result_Max));
    } else {
        AutoResult();
    }
    cName->setChecked(s.Pref_NameField);
    cPages->setChecked(s.Pref_PageNumbers);
    cSolutions->setChecked(s.Pref_Solutions);
    eColumns->setText(QString::number(s.Pref_Columns));
    eSheets->setText(QString::number(s.Pref_Sheets));
}

void winMain::GetGUI() {
    Settings& s = mSettings;
    s.Pref_Operand1_Min = Globals::readNumber(eMin1->text());
    s.Pref_Operand1_Max = Globals::readNumber(eMax1->text());
    s.Pref_Operand2_Min = Globals::readNumber(eMin2->text());
    s.Pref_Operand2_Max = Globals::readNumber(eMax2->text());
    s.Pref_Operator = pOperator->currentIndex();
    s.Pref_Result_Min = Globals::readNumber(eMin->text());
    s.Pref_Result_Max = Globals::readNumber(eMax->text());
    s.Pref_AutoResult = !cResult->isChecked();
    s.Pref_Solutions = cSolutions->isChecked();
    s.Pref_NameField = cName->isChecked();
    s.Pref_PageNumbers = cPages->isChecked();
    s.Pref_Columns = Globals::readNumber(eColumns->text());
    s.Pref_Sheets = Globals::readNumber(eSheets->text());
}

void winMain::repaintPreviewWithNewProblems() {
    RedrawPreview = true;
    // A hidden preview gets no paint, yet its problems and their count are wanted already (the
    // count under the operators, the preview's description).
    if (cvPreview->isVisible())
        cvPreview->repaint();
    else
        PreviewPainter::LayOutSheet(mLayout, mSettings, GetPrinterSetup(), true);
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
    eMin->setText(Globals::fmt(mSettings.Pref_Result_Min));
    eMax->setText(Globals::fmt(mSettings.Pref_Result_Max));
}

void winMain::UpdateProblem(MathProblem& problem) {
    ProblemSettings::UpdateProblem(mSettings, problem);
}

void winMain::UpdateDistinctCount() {
    MathProblem constraints(mSettings.rand, mSettings.Pref_Max_Iterations);
    ProblemSettings::ApplyConstraints(mSettings, constraints);
    const PageLayout::Figures f = mLayout.lastFigures();
    if (!mDistinctCount) mDistinctCount = new DistinctCount(lDistinct);
    mDistinctCount->request(constraints, f.nRows * f.nCols);
}
