// A worksheet-settings file as opened by the user, then written back out.
#include "core/Settings.h"
#include "store/SettingsFile.h"

#include "fuzz/FuzzSupport.h"

#include <QStringDecoder>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::ensureGuiApplication();  // the font check asks the font database
    QStringDecoder decoder(QStringDecoder::Utf8);
    Settings s = Settings::Defaults();
    (void)SettingsFile::ApplySettingsText(s, decoder.decode(Fuzz::bytes(data, size)));
    Settings again = Settings::Defaults();
    (void)SettingsFile::ApplySettingsText(again, SettingsFile::SettingsText(s));
    return 0;
}
