// Seeds: Tests/Fuzz/Seeds/SettingsIni/*
// The settings file (game.ini): every key the game reads is read with its
// type, then one is set and read back, as the game writes its keys.
#include "Common/AppSetting.h"
#include "Common/AppSettingKeys.h"
#include "Common/IniText.h"
#include "FuzzSupport.h"
#include "QRNCore/NativePath.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// One file per process, rewritten for every input and removed at the end; in
// memory where there is such a folder (a disk flushes a truncated file when
// it is closed).
class CIniFile {
public:
    CIniFile() {
        char name[] = "/dev/shm/qrn-fuzz-ini-XXXXXX";
        if (::access("/dev/shm", W_OK) != 0) std::snprintf(name, sizeof name, "/tmp/qrn-fuzz-ini-XXXXXX");
        const int fd = ::mkstemp(name);
        if (fd >= 0) ::close(fd);
        native_ = name;
        path_ = qrncore::WidePath(native_);
    }
    ~CIniFile() { ::unlink(native_.c_str()); }
    const std::wstring& Path() const { return path_; }

private:
    std::string native_;
    std::wstring path_;
};

const std::wstring& IniFile() {
    static const CIniFile file;
    return file.Path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Bytes(data, size);
    // Written plainly: the atomic writer's flushes to the disk would cost
    // more than the reading under test.
    std::FILE* file = std::fopen(qrncore::NativePath(IniFile()).c_str(), "wb");
    if (!file) return 0;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    for (const wchar_t* key : {kIniKeyAntialising, kIniKeyFullScreen, kIniKeyWidth, kIniKeyHeight, kIniKeyWide})
        IniReadInt(IniFile(), kIniSectionVideo, key, 0);
    for (const wchar_t* key : {kIniKeySoundVolume, kIniKeyMusikVolume, kIniKeyEffectVolume})
        if (!std::isfinite(IniReadFloat(IniFile(), kIniSectionGame, key, 1.0f))) std::abort();
    std::wstring value;
    IniReadString(IniFile(), kIniSectionGame, kIniKeyPlayerName, value, L"");

    const std::wstring name = L" \u00c5sa \"x\" ";
    const std::string written = IniSetValue(text, kIniSectionGame, kIniKeyPlayerName, name);
    if (!IniFindValue(written, kIniSectionGame, kIniKeyPlayerName, value) || value != name) std::abort();
    return 0;
}
