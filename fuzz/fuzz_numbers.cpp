// Numbers typed into fields and read from files, in both conversions.
#include "platform/Globals.h"

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray raw = Fuzz::bytes(data, size);
    for (const QString& text : {QString::fromUtf8(raw), QString::fromLatin1(raw)}) {
        Globals::readNumber(text);
        Globals::plainLeadingNumber(text);
    }
    return 0;
}
