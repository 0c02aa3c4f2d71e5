// A class list as chosen by the user, and the picture names made from its names: every name is
// within the bounds the reader promises, and no picture name can leave the folder or clash.
#include "sheet/ClassCopies.h"
#include "store/ClassList.h"

#include "fuzz/FuzzSupport.h"

#include <QSet>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ClassList::Parsed parsed = ClassList::Parse(Fuzz::bytes(data, size));
    if (parsed.error.isEmpty() == parsed.names.isEmpty()) std::abort();
    if (parsed.names.size() > ClassList::kMostNames) std::abort();
    for (const QString& name : parsed.names) {
        if (name.isEmpty() || name != name.trimmed() || name.startsWith(QLatin1Char('#')) ||
            name.toUcs4().size() > ClassList::kLongestName)
            std::abort();
        for (const QChar c : name)
            if (c.unicode() < 0x20) std::abort();
    }
    QSet<QString> seen;
    for (const QString& stem : ClassCopies::SetNames(QStringLiteral("Set"), parsed.names)) {
        if (stem.contains(QLatin1Char('/')) || stem.contains(QLatin1Char('\\')) ||
            stem.toUtf8().size() > 200 || seen.contains(stem.toCaseFolded()))
            std::abort();
        seen.insert(stem.toCaseFolded());
    }
    return 0;
}
