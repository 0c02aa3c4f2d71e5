// The stored page-setup text, the page geometry computed from it, and its text form again.
#include "sheet/PageSetup.h"

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PageSetupData setup;
    if (!PageSetupText::fromString(QString::fromUtf8(Fuzz::bytes(data, size)), &setup)) return 0;
    GeometryOf(setup);
    PageSetupData again;
    PageSetupText::fromString(PageSetupText::toString(setup), &again);
    return 0;
}
