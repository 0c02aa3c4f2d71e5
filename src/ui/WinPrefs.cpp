/*
 * Edits a shared Settings record through a paged dialog. SetGUI copies the record into the
 * controls, and the page list shows one settings canvas at a time. OK checks the sheet code and
 * the fact list before GetGUI writes the controls back and the writePrefs callback stores them.
 * Two sample problems, generated once, are redrawn with the chosen font, style and operator glyphs
 * whenever a format control changes. Cancel leaves the record's values as they were, except that
 * every way of closing records the current page.
 */
#include "ui/WinPrefs.h"
#include "ui/WinPrefsAccessibility.h"

#include "platform/widgets/DialogPlacement.h"

#include "platform/DrawingSurface.h"
#include "platform/Globals.h"
#include "problem/widgets/MathCanvas.h"
#include "problem/MathProblem.h"
#include "net/UpdateChecker.h"
#include "problem/FactList.h"
#include "sheet/SheetCode.h"
#include "store/Misc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

// One of the two fixed sample problems: operands from 0, one operator.
std::unique_ptr<MathProblem> WinPrefs::makeExample(qint64 max1, qint64 max2, qint64 maxResult,
                                                   qint64 op) const {
    // Builds the problem with no parent and the record's iteration limit, sets the three limits
    // and the single operator, then generates it once.
    auto p = std::make_unique<MathProblem>(nullptr, mSettings.Pref_Max_Iterations);
    p->Operand1_Max = max1;
    p->Operand2_Max = max2;
    p->Result_Max = maxResult;
    p->Operators = {op};
    p->Generate();
    return p;
}

WinPrefs::WinPrefs(Settings& settings, std::function<void()> writePrefs, QWidget* parent)
    : QDialog(parent), mSettings(settings), mWritePrefs(std::move(writePrefs)) {
    // The controls must exist and be connected before InitializeCanvases selects a page through
    // the list's signal and before SetGUI fills them.
    buildControls();
    connectHandlers();

    InitializeCanvases();
    // While SetGUI fills the format controls, their signals reach SettingsChanged, which returns
    // because GUISet is raised; the examples do not exist yet either.
    SetGUI();

    // The examples are drawn once; changing options only redraws them.
    ExampleProblem1 = makeExample(99, 99, 9999, OpMultiply);
    ExampleProblem2 = makeExample(9999, 99, 99, OpDivide);

    // This is the first real redraw: GUISet is down and both examples exist, so they take the
    // selected glyphs.
    SettingsChanged();
    WinPrefsAccessibility::Apply(*this);
}

WinPrefs::~WinPrefs() = default;

QPoint WinPrefs::PlacementOver(const QRect& mainFrame, int dialogWidth) {
    // The global qualifier reaches the free function that this static member's name hides.
    return ::PlacementOver(mainFrame, dialogWidth);
}

void WinPrefs::placeOver(const QWidget* mainWindow) {
    PlaceOver(*this, mainWindow);
}

void WinPrefs::connectHandlers() {
    // The list reports -1 when no row is current; lbPages_Change ignores it.
    connect(lbPages, &QListWidget::currentRowChanged, this, &WinPrefs::lbPages_Change);
    connect(btnOK, &QPushButton::clicked, this, &WinPrefs::btnOK_Action);
    connect(btnCancel, &QPushButton::clicked, this, &WinPrefs::btnCancel_Action);
    connect(btnCheckUpdate, &QPushButton::clicked, this, &WinPrefs::btnCheckUpdate_Action);
    connect(chkUseProxy, &QCheckBox::toggled, this, &WinPrefs::chkUseProxy_Action);
    connect(chkUseProxyAuth, &QCheckBox::toggled, this, &WinPrefs::chkUseProxyAuth_Action);
    // The title field's enabling follows its box directly, with no handler.
    connect(chkAnswersTitle, &QCheckBox::toggled, txtAnswersTitle, &QWidget::setEnabled);
    // Validating on each edit shows or clears the error below the field as the user types.
    connect(txtFactors, &QLineEdit::textChanged, this, &WinPrefs::CheckFactors);

    connect(pFont, &QComboBox::currentIndexChanged, this, &WinPrefs::FormatControl_Change);
    connect(cBold, &QCheckBox::toggled, this, &WinPrefs::FormatControl_Change);
    connect(cItalic, &QCheckBox::toggled, this, &WinPrefs::FormatControl_Change);
    connect(pMult, &QComboBox::currentIndexChanged, this, &WinPrefs::FormatControl_Change);
    connect(pDiv, &QComboBox::currentIndexChanged, this, &WinPrefs::FormatControl_Change);

    // The handlers read the font controls at paint time, so an update() on the canvases is all a
    // format change needs.
    cvExample1->setPaintHandler([this](Canvas*, DrawingSurface& surface) {
        cvExample1->Draw(surface, ExampleProblem1.get(), pFont->currentText(), cBold->isChecked(),
                         cItalic->isChecked());
    });
    cvExample2->setPaintHandler([this](Canvas*, DrawingSurface& surface) {
        cvExample2->Draw(surface, ExampleProblem2.get(), pFont->currentText(), cBold->isChecked(),
                         cItalic->isChecked());
    });
}

// Example with four pages: a stored tab of 7 selects row 0, while 2 selects row 2 and, through
// currentRowChanged, shows that page; -5 becomes -1.
void WinPrefs::InitializeCanvases() {
    // All pages are stacked at the first page's position with only the first visible; switching
    // pages just hides one and shows another.
    const QPoint origin = cvSettings.at(0)->pos();
    for (qsizetype i = 1; i < cvSettings.size(); ++i) {
        cvSettings.at(i)->hide();
        cvSettings.at(i)->move(origin);
    }
    // A negative index selects no row and leaves the first page showing.
    if (mSettings.Pref_LastPrefTab > lbPages->count() - 1)
        lbPages->setCurrentRow(0);
    else
        lbPages->setCurrentRow(static_cast<int>(std::max<qint64>(mSettings.Pref_LastPrefTab, -1)));
}

void WinPrefs::ActivateCanvas(int index) {
    // Hides the page in CurrentCanvas before recording the new one, so one page stays visible;
    // callers keep index within cvSettings.
    cvSettings.at(CurrentCanvas)->hide();
    CurrentCanvas = index;
    cvSettings.at(index)->show();
    update();
}

void WinPrefs::lbPages_Change(int row) {
    // Guards ActivateCanvas against -1 and against rows beyond the pages.
    if (row >= 0 && row < cvSettings.size()) ActivateCanvas(row);
}

QStringList WinPrefs::FontList(const QStringList& installed) {
    // The two platform font names are offered even when no installed family carries them.
    QStringList families = Misc::PlainFamilyNames(
        installed + QStringList{QStringLiteral("SmallSystem"), QStringLiteral("System")});
    // The sort is stable and ignores case, so names that differ only in case keep their input
    // order.
    std::stable_sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return families;
}

// The record's tables are filled at start-up; a record that skipped that still gets the
// standard glyphs rather than empty pop-ups.
const QStringList& WinPrefs::multiplyTable() const {
    return mSettings.MultiplySymbols.isEmpty() ? Glyphs::multiply() : mSettings.MultiplySymbols;
}
const QStringList& WinPrefs::divideTable() const {
    return mSettings.DivideSymbols.isEmpty() ? Glyphs::divide() : mSettings.DivideSymbols;
}

// Example: with three glyphs, a stored 5 or -1 gives 0.
static int indexIn(const QStringList& table, qint64 index) {
    // An index outside the table can only come from an edited file; it reads as the first glyph.
    return index >= 0 && index < table.size() ? static_cast<int>(index) : 0;
}

void WinPrefs::SetGUI() {
    // Raised for the whole fill, so the format controls' signals do not redraw half-set examples.
    GUISet = true;
    cBold->setChecked(mSettings.Pref_Bold);
    cItalic->setChecked(mSettings.Pref_Italic);

    pFont->clear();
    const QStringList fonts = FontList(QFontDatabase::families());
    pFont->addItems(fonts);
    // The last case-insensitive match wins; with no match the index stays -1 and no font is shown
    // selected.
    int selected = -1;
    const QString stored = Misc::PlainFamilyName(mSettings.Pref_Font);
    for (int i = 0; i < fonts.size(); ++i)
        if (fonts.at(i).compare(stored, Qt::CaseInsensitive) == 0) selected = i;
    pFont->setCurrentIndex(selected);

    pMult->clear();
    pMult->addItems(multiplyTable());
    pMult->setCurrentIndex(indexIn(multiplyTable(), mSettings.Pref_MultiplySymbol));
    pDiv->clear();
    pDiv->addItems(divideTable());
    pDiv->setCurrentIndex(indexIn(divideTable(), mSettings.Pref_DivideSymbol));

    chkUpdateCheck->setChecked(mSettings.Pref_UpdateCheck);
    chkUpdateCheckBeta->setChecked(mSettings.Pref_UpdateCheckBeta);

    chkUseProxy->setChecked(mSettings.Pref_UseProxy);
    txtProxyIP->setText(mSettings.Pref_ProxyIP);
    txtProxyPort->setText(QString::number(mSettings.Pref_ProxyPort));
    chkUseProxyAuth->setChecked(mSettings.Pref_UseProxyAuthentication);
    txtProxyUsername->setText(mSettings.Pref_ProxyUsername);
    txtProxyPassword->setText(mSettings.Pref_ProxyPassword);

    // An empty title means none: the box is cleared, and the field offers the translated default
    // for when it is checked again.
    chkAnswersTitle->setChecked(!mSettings.Pref_AnswersTitle.isEmpty());
    txtAnswersTitle->setText(mSettings.Pref_AnswersTitle.isEmpty() ? tr("Answers")
                                                                   : mSettings.Pref_AnswersTitle);
    // toggled fires only on a change, so the field's enabling is set here explicitly.
    txtAnswersTitle->setEnabled(chkAnswersTitle->isChecked());
    chkProblemNumbers->setChecked(mSettings.Pref_ProblemNumbers);
    pAnswerOrder->setCurrentIndex(mSettings.Pref_AnswersAtEnd ? 1 : 0);
    chkShowSheetCode->setChecked(mSettings.Pref_ShowSheetCode);
    txtSheetCode->setText(mSettings.TypedSheetCode);
    labSheetCodeError->clear();

    // Runs after both proxy boxes are set, since the enabling reads both.
    ApplyProxyEnabling();

    // A stored mode without an entry (only a file can hold one) reads as any.
    auto modeIndex = [](qint64 mode) { return mode >= 0 && mode <= 2 ? int(mode) : 0; };
    chkNoRepeats->setChecked(mSettings.Pref_NoRepeats);
    pCarry->setCurrentIndex(modeIndex(mSettings.Pref_AdditionCarry));
    pBorrow->setCurrentIndex(modeIndex(mSettings.Pref_SubtractionBorrow));
    chkAvoidTrivial->setChecked(mSettings.Pref_AvoidTrivial);
    // Only a file can hold a choice without an entry; it reads as the result.
    const qint64 unknown = mSettings.Pref_Unknown;
    pUnknown->setCurrentIndex(unknown >= UnknownResult && unknown <= UnknownMixed ? int(unknown)
                                                                                  : 0);
    // The row index equals the record's decimals value.
    pDecimals->setCurrentIndex(mSettings.decimals());
    txtFactors->setText(mSettings.Pref_Factors);
    // Flags a stored list that does not parse as soon as the dialog opens.
    CheckFactors();
    GUISet = false;
}

// Writes every control back into the record; btnOK_Action calls it once both checks pass.
void WinPrefs::GetGUI() {
    mSettings.Pref_Font = pFont->currentText();
    mSettings.Pref_Bold = cBold->isChecked();
    mSettings.Pref_Italic = cItalic->isChecked();
    // A pop-up with no selection reports -1, and the record then keeps its glyph index.
    if (pMult->currentIndex() >= 0) mSettings.Pref_MultiplySymbol = pMult->currentIndex();
    if (pDiv->currentIndex() >= 0) mSettings.Pref_DivideSymbol = pDiv->currentIndex();
    mSettings.Pref_UpdateCheck = chkUpdateCheck->isChecked();
    mSettings.Pref_UpdateCheckBeta = chkUpdateCheckBeta->isChecked();
    mSettings.Pref_UseProxy = chkUseProxy->isChecked();
    mSettings.Pref_ProxyIP = txtProxyIP->text();
    // The port is the leading number of the typed text.
    mSettings.Pref_ProxyPort = Globals::plainLeadingNumber(txtProxyPort->text());
    mSettings.Pref_UseProxyAuthentication = chkUseProxyAuth->isChecked();
    mSettings.Pref_ProxyUsername = txtProxyUsername->text();
    mSettings.Pref_ProxyPassword = txtProxyPassword->text();
    mSettings.Pref_NoRepeats = chkNoRepeats->isChecked();
    mSettings.Pref_AdditionCarry = pCarry->currentIndex();
    mSettings.Pref_SubtractionBorrow = pBorrow->currentIndex();
    mSettings.Pref_AvoidTrivial = chkAvoidTrivial->isChecked();
    mSettings.Pref_Unknown = pUnknown->currentIndex();
    // btnOK_Action has checked the list.
    mSettings.Pref_Factors = txtFactors->text().trimmed();
    // The ranges keep their values in the new places.
    if (pDecimals->currentIndex() != mSettings.decimals())
        mSettings.changeDecimals(pDecimals->currentIndex());
    // An unchecked box stores an empty title, which SetGUI reads back as no title.
    mSettings.Pref_AnswersTitle =
        chkAnswersTitle->isChecked() ? txtAnswersTitle->text() : QString();
    mSettings.Pref_ProblemNumbers = chkProblemNumbers->isChecked();
    mSettings.Pref_AnswersAtEnd = pAnswerOrder->currentIndex() == 1;
    mSettings.Pref_ShowSheetCode = chkShowSheetCode->isChecked();
    // btnOK_Action has checked the code; a text that is no code leaves the record's alone.
    SheetCode::setTyped(mSettings, txtSheetCode->text());
}

void WinPrefs::SettingsChanged() {
    // Returns while SetGUI is filling controls; the constructor calls it once afterwards.
    if (GUISet) return;
    const QStringList& mult = multiplyTable();
    const QStringList& div = divideTable();
    for (MathProblem* p : {ExampleProblem1.get(), ExampleProblem2.get()}) {
        // Null before the constructor creates the examples.
        if (!p) continue;
        while (p->OperatorStrings.size() < 4) p->OperatorStrings << QString();
        // OperatorStrings is padded to at least four entries first, so the two glyph slots can be
        // assigned.
        if (pMult->currentIndex() >= 0)
            p->OperatorStrings[OpMultiply] = mult.at(pMult->currentIndex());
        if (pDiv->currentIndex() >= 0) p->OperatorStrings[OpDivide] = div.at(pDiv->currentIndex());
    }
    // Triggers the paint handlers, which read the current font, bold and italic.
    cvExample1->update();
    cvExample2->update();
}

void WinPrefs::FormatControl_Change() {
    SettingsChanged();
}

// Example: with the proxy box unchecked, all nine proxy fields are disabled even if authentication
// is checked; the credentials need both boxes.
void WinPrefs::ApplyProxyEnabling() {
    const bool server = chkUseProxy->isChecked();
    const bool credentials = server && chkUseProxyAuth->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(LabProxyIP), static_cast<QWidget*>(txtProxyIP),
                       static_cast<QWidget*>(LabProxyPort), static_cast<QWidget*>(txtProxyPort),
                       static_cast<QWidget*>(chkUseProxyAuth)})
        w->setEnabled(server);
    for (QWidget* w :
         {static_cast<QWidget*>(labProxyUsername), static_cast<QWidget*>(txtProxyUsername),
          static_cast<QWidget*>(labProxyPassword), static_cast<QWidget*>(txtProxyPassword)})
        w->setEnabled(credentials);
}

// Parses the factors text, shows or clears the parse error, and returns whether it parsed; runs on
// every edit and from OK.
bool WinPrefs::CheckFactors() {
    const FactList::Parsed parsed = FactList::Parse(txtFactors->text());
    labFactorsError->setText(parsed.ok() ? QString() : parsed.error);
    return parsed.ok();
}

void WinPrefs::chkUseProxy_Action() {
    ApplyProxyEnabling();
}
void WinPrefs::chkUseProxyAuth_Action() {
    ApplyProxyEnabling();
}

void WinPrefs::btnCheckUpdate_Action() {
    // What is on screen is tried without being committed: the record holds the dialog's values
    // only while the check takes them.
    Settings& s = mSettings;
    // Saves the seven network values that are swapped in below.
    const bool beta = s.Pref_UpdateCheckBeta;
    const bool useProxy = s.Pref_UseProxy;
    const QString ip = s.Pref_ProxyIP;
    const qint64 port = s.Pref_ProxyPort;
    const bool useAuth = s.Pref_UseProxyAuthentication;
    const QString user = s.Pref_ProxyUsername;
    const QString password = s.Pref_ProxyPassword;

    s.Pref_UpdateCheckBeta = chkUpdateCheckBeta->isChecked();
    s.Pref_UseProxy = chkUseProxy->isChecked();
    s.Pref_ProxyIP = txtProxyIP->text();
    // The port is read the same way GetGUI reads it.
    s.Pref_ProxyPort = Globals::plainLeadingNumber(txtProxyPort->text());
    s.Pref_UseProxyAuthentication = chkUseProxyAuth->isChecked();
    s.Pref_ProxyUsername = txtProxyUsername->text();
    s.Pref_ProxyPassword = txtProxyPassword->text();

    // With no checker attached, nothing is checked and the record ends as it began.
    if (mUpdateChecker) mUpdateChecker->check(s, false);

    // Restores each saved value, so a check followed by Cancel leaves the record's network options
    // as they were.
    s.Pref_UpdateCheckBeta = beta;
    s.Pref_UseProxy = useProxy;
    s.Pref_ProxyIP = ip;
    s.Pref_ProxyPort = port;
    s.Pref_UseProxyAuthentication = useAuth;
    s.Pref_ProxyUsername = user;
    s.Pref_ProxyPassword = password;
}

namespace {
// Rows of the page list that a refused field brings to the front.
constexpr int kProblemsPage = 2;
constexpr int kAnswerKeyPage = 3;
}  // namespace

// Checks the sheet code, then the factor list; each failure shows its page, focuses the field and
// keeps the dialog open with nothing written.
void WinPrefs::btnOK_Action() {
    // A mistyped code would otherwise bring back no set, or another one.
    QString message;
    // A throwaway record receives the trial code, so a refused code cannot touch mSettings; GetGUI
    // applies the code to the real record later.
    Settings probe;
    if (!SheetCode::setTyped(probe, txtSheetCode->text(), &message)) {
        labSheetCodeError->setText(message);
        lbPages->setCurrentRow(kAnswerKeyPage);
        txtSheetCode->setFocus();
        return;
    }
    if (!CheckFactors()) {
        lbPages->setCurrentRow(kProblemsPage);
        txtFactors->setFocus();
        return;
    }
    // Committed before the callback, so the write sees the new values.
    GetGUI();
    if (mWritePrefs) mWritePrefs();
    // accept runs through done, which records the current page.
    accept();
}

void WinPrefs::btnCancel_Action() {
    // The record's values stay as SetGUI found them; done still records the page.
    reject();
}

void WinPrefs::done(int result) {
    // Every way of closing (OK, Cancel, Escape, the close box) remembers the page.
    mSettings.Pref_LastPrefTab = CurrentCanvas;
    QDialog::done(result);
}
