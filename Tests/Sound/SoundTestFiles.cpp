#include "SoundTestFiles.h"

#include <cstdlib>
#include <filesystem>

#include "QRNCore/DiskFile.h"
#include "QRNCore/NativePath.h"

namespace soundtest {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qrnsound-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (made) path_ = qrncore::WidePath(made);
    qrncore::SetLogEcho(false);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(qrncore::NativePath(path_), ignored);
}

void TempFolder::Write(const std::wstring& name, const std::string& bytes) const {
    qrncore::WriteDiskFileAtomic(File(name), bytes);
}

namespace {

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

void PutU16(std::string& out, uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}

}  // namespace

std::string MakeWav(int samples, int rate) {
    std::string out = "RIFF";
    PutU32(out, uint32_t(36 + samples * 2));
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, uint32_t(rate));
    PutU32(out, uint32_t(rate * 2));
    PutU16(out, 2);
    PutU16(out, 16);
    out += "data";
    PutU32(out, uint32_t(samples * 2));
    for (int i = 0; i < samples; ++i) PutU16(out, uint16_t((i / 10) % 2 ? 2000 : -2000));
    return out;
}

LogCatcher::LogCatcher(std::string channel) : channel_(std::move(channel)) {
    id_ = qrncore::AddLogListener([this](const qrncore::LogEntry& entry) {
        if (entry.channel == channel_) entries_.push_back(entry);
    });
}

LogCatcher::~LogCatcher() { qrncore::RemoveLogListener(id_); }

int LogCatcher::CountContaining(const std::wstring& text, qrncore::LogLevel level) const {
    int count = 0;
    for (const auto& e : entries_)
        if (e.level == level && e.text.find(text) != std::wstring::npos) ++count;
    return count;
}

}  // namespace soundtest
