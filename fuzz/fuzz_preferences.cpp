// The preferences file as read at start-up: the tag scan, then every stored value read the way
// the settings table reads it, then the file written back from what was read.
#include "store/Preferences.h"

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Preferences p;
    if (!p.ReadText(QString::fromUtf8(Fuzz::bytes(data, size)))) return 0;
    for (const QString& key : p.Keys()) {
        const QVariant value = p.Get(key, {});
        Preferences::IntegerValue(value, 0);
        Preferences::BooleanValue(value, false);
        Preferences::FromXML(value.toString());
    }
    Preferences again;
    again.ReadText(p.FileText());
    return 0;
}
