// The update server's answer: its body read as a version file and judged in both modes.
#include "core/VersionInfo.h"
#include "net/UpdateCheckSocket.h"

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body = Fuzz::bytes(data, size);
    AboutModule::ParseVersionReply(body);
    const AboutModule::VersionList current{1, 4, 0, 3, 1, 46};
    const QString website = QStringLiteral("https://www.quillmere.example/");
    for (const bool quiet : {false, true})
        AboutModule::EvaluateUpdateReply(200, body, current, quiet, website);
    return 0;
}
