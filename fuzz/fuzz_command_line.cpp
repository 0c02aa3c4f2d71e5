// Command lines: one argument per line of the input, after the program's name. Besides not
// crashing, what the parser accepts must be within the limits the batch run relies on.
#include "app/CommandLine.h"
#include "sheet/SheetCode.h"

#include "fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(Fuzz::bytes(data, size));
    QStringList arguments{QStringLiteral("quillmere")};
    arguments += text.split(QLatin1Char('\n')).mid(0, 32);
    const CommandLine::Request r = CommandLine::Parse(arguments);
    if (r.mode == CommandLine::Request::Mode::Batch) {
        if (r.job.target.isEmpty()) std::abort();
        if (r.job.sheets && (*r.job.sheets < 1 || *r.job.sheets > CommandLine::kMaxSheets))
            std::abort();
        if (!r.job.size.isEmpty() &&
            !CommandLine::ParseSize(
                QStringLiteral("%1x%2").arg(r.job.size.width()).arg(r.job.size.height())))
            std::abort();
    }
    if (r.mode == CommandLine::Request::Mode::Error && r.error.isEmpty()) std::abort();

    // The values on their own.
    if (const auto s = CommandLine::ParseSize(text); s && (s->width() < 1 || s->height() < 1))
        std::abort();
    if (const auto n = CommandLine::ParseSheets(text);
        n && (*n < 1 || *n > CommandLine::kMaxSheets))
        std::abort();
    const QString code = SheetCode::normalized(text);
    if (!code.isEmpty()) {
        if (code.size() != SheetCode::kLength || SheetCode::normalized(code) != code) std::abort();
        SheetCode::seed(code, 1);
    }
    return 0;
}
