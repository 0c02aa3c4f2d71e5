// The help text and the about box credits: parsed with and without entities, and laid into a
// text document as the windows do.
#include "ui/Markup.h"

#include "fuzz/FuzzSupport.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::ensureGuiApplication();  // a text document needs fonts
    const QString text = QString::fromUtf8(Fuzz::bytes(data, size));
    for (const auto entities : {Markup::Entities::Keep, Markup::Entities::Replace}) {
        const Markup::StyledText runs = Markup::Parse(text, entities);
        Markup::PlainText(runs);
        QTextDocument document;
        Markup::Apply(document, runs);
    }
    return 0;
}
