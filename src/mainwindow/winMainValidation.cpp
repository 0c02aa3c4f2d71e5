// Corrections of the numeric fields when they lose the keyboard focus.
#include "core/Settings.h"
#include "platform/Globals.h"
#include "mainwindow/GuardHold.h"
#include "mainwindow/InputRules.h"
#include "mainwindow/NumericField.h"
#include "platform/widgets/WindowServices.h"
#include "mainwindow/winMain.h"

NumericField* winMain::partnerOf(NumericField* f) const {
    if (f == eMin1) return eMax1;
    if (f == eMax1) return eMin1;
    if (f == eMin2) return eMax2;
    if (f == eMax2) return eMin2;
    if (f == eMin) return eMax;
    if (f == eMax) return eMin;
    return nullptr;
}

void winMain::operandFocusLost(NumericField* field) {
    NumericField* partner = partnerOf(field);
    if (!partner) return;
    const bool isMinimum = field == eMin1 || field == eMin2 || field == eMin;
    const int places = mSettings.decimals();
    const qint64 v = Globals::readDecimal(field->text(), places);
    const qint64 p = Globals::readDecimal(partner->text(), places);
    const InputRules::Correction c =
        isMinimum ? InputRules::correctMinimum(v, p) : InputRules::correctMaximum(v, p);
    if (c.beep) mServices.Beep();
    {
        // Rewriting the text always normalises it (grouping, no leading zeros).
        GuardHold hold(GUISet);
        field->setText(Globals::fmtDecimal(c.value, places));
    }
    if (Globals::readDecimal(field->text(), places) != v) MathSettingsChanged();
}

void winMain::countFocusLost(NumericField* field) {
    const qint64 v = Globals::readNumber(field->text());
    const InputRules::Correction c = InputRules::correctCount(v);
    if (c.beep) mServices.Beep();
    // No guard: a changed text reaches PrintSettingsChanged through the text-change handler.
    field->setText(QString::number(c.value));
}
