// Seeds: Tests/Fuzz/Seeds/SettingsIni/*
// The settings-file text (game.ini): every key is read, then one is set and
// read back, as the game writes its keys.
#include "FuzzSupport.h"
#include "AppSettingKeys.h"
#include "IniText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Bytes(data, size);
    std::wstring value;
    for (const wchar_t* key : {kIniKeyWidth, kIniKeyHeight, kIniKeyFullScreen, kIniKeySoundVolume,
                               kIniKeyPlayerName})
        IniFindValue(text, key == kIniKeySoundVolume || key == kIniKeyPlayerName ? kIniSectionGame : kIniSectionVideo,
                     key, value);
    const std::wstring name = L" \u00c5sa \"x\" ";
    const std::string written = IniSetValue(text, kIniSectionGame, kIniKeyPlayerName, name);
    if (!IniFindValue(written, kIniSectionGame, kIniKeyPlayerName, value) || value != name) std::abort();
    return 0;
}
