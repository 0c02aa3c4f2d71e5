/*
 * Gives each control of the export dialog its accessible texts and links each label to the field
 * it names. Controls are matched by object name, and AccessibleText::Apply is called under the
 * "winSavePics" translation context.
 */
#include "sheet/widgets/winSavePicsAccessibility.h"

#include "platform/widgets/AccessibleText.h"
#include "sheet/widgets/winSavePics.h"

namespace {

using AccessibleText::Buddy;
using AccessibleText::Control;

// Each row holds an object name, an accessible name and two optional texts, where nullptr means
// none. QT_TRANSLATE_NOOP only marks the texts for translation, so the same context must be used
// when they are applied.
constexpr Control kControls[] = {
    {"eWidth", QT_TRANSLATE_NOOP("winSavePics", "Image width in pixels"), nullptr,
     QT_TRANSLATE_NOOP("winSavePics", "Width of each picture in pixels")},
    {"eHeight", QT_TRANSLATE_NOOP("winSavePics", "Image height in pixels"), nullptr,
     QT_TRANSLATE_NOOP("winSavePics", "Height of each picture in pixels")},
    {"eName", QT_TRANSLATE_NOOP("winSavePics", "Image set name"),
     QT_TRANSLATE_NOOP("winSavePics", "The pictures are named after it and numbered"),
     QT_TRANSLATE_NOOP("winSavePics", "The pictures are named after it and numbered")},
    {"pbProgress", QT_TRANSLATE_NOOP("winSavePics", "Sheets saved"), nullptr, nullptr},
    {"pCancel", QT_TRANSLATE_NOOP("winSavePics", "Cancel"), nullptr, nullptr},
    {"pOK", QT_TRANSLATE_NOOP("winSavePics", "OK"),
     QT_TRANSLATE_NOOP("winSavePics", "Choose a folder and save the pictures there"), nullptr},
};

// Label and field pairs, so that each label is tied to the field it describes.
constexpr Buddy kBuddies[] = {
    {"StaticText1", "eWidth"},
    {"StaticText2", "eHeight"},
    {"StaticText3", "eName"},
};

}  // namespace

namespace winSavePicsAccessibility {

void Apply(winSavePics& dialog) {
    AccessibleText::Apply(dialog, "winSavePics", kControls, kBuddies);
}

}  // namespace winSavePicsAccessibility
