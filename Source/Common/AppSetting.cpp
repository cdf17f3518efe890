#include "Common/AppSetting.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "Common/GameFolders.h"
#include "Common/IniText.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/RegularFile.h"

namespace {

enum class IniLoad { Ok, Missing, Failed };

// A missing file is an empty one; a file that exists but cannot be read is a
// failure, so that a writer never replaces it with a file of one key.
IniLoad LoadIni(const std::wstring& path, std::string& text) {
    text.clear();
    struct stat st{};
    if (::stat(qrncore::NativePath(path).c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return IniLoad::Missing;
    if (qrncore::ReadDiskFile(path, text)) return IniLoad::Ok;
    text.clear();
    QRN_LOG_WARNING(L"Can't read settings file %s.", path.c_str());
    return IniLoad::Failed;
}

// The writes collected by the open CIniWriteBatch of this thread.
struct SIniBatch {
    std::wstring path;
    IniLoad load = IniLoad::Missing;
    std::string text;
    bool changed = false;
};
thread_local SIniBatch* t_batch = nullptr;

SIniBatch* BatchFor(const std::wstring& path) {
    return t_batch && t_batch->path == path ? t_batch : nullptr;
}

bool ReadValue(const std::wstring& path, std::wstring_view section, std::wstring_view key,
               std::wstring& value) {
    if (path.empty()) return false;
    if (const SIniBatch* batch = BatchFor(path))
        return batch->load != IniLoad::Failed && IniFindValue(batch->text, section, key, value);
    std::string text;
    if (LoadIni(path, text) != IniLoad::Ok) return false;
    return IniFindValue(text, section, key, value);
}

int WriteValue(const std::wstring& path, std::wstring_view section, std::wstring_view key,
               std::wstring_view value) {
    if (path.empty()) return 0;
    if (SIniBatch* batch = BatchFor(path)) {
        if (batch->load == IniLoad::Failed) return 0;
        batch->text = IniSetValue(batch->text, section, key, value);
        batch->changed = true;
        return 1;
    }
    std::string text;
    if (LoadIni(path, text) == IniLoad::Failed) return 0;
    if (!qrncore::WriteDiskFileAtomic(path, IniSetValue(text, section, key, value))) {
        std::wstring keyText(key);
        QRN_LOG_ERROR(L"Can't write key %s of settings file %s.", keyText.c_str(), path.c_str());
        return 0;
    }
    return 1;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

int ParseInt(std::wstring_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - L'0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1) magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX) return INT_MAX;
    return static_cast<int>(signedValue);
}

float ParseFloat(std::wstring_view text, bool* finite) {
    // Only ASCII can be part of a number; anything else ends it.
    std::string narrow;
    for (wchar_t c : text) {
        if (c <= 0 || c >= 0x80) break;
        narrow += static_cast<char>(c);
    }
    std::string_view s = narrow;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0.0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    (void)end;
    const float result = static_cast<float>(value);
    if (error == std::errc() && std::isfinite(result)) return result;
    if (finite) *finite = false;
    return 0.0f;
}

}  // namespace

std::wstring& GetIniPath(std::wstring& path) {
    path.clear();
    if (g_saveDir.empty() || g_iniName.empty()) return path;
    path = qrncore::JoinPath(g_saveDir, g_iniName);
    // Opened for appending and closed again: creates a missing file empty and
    // leaves an existing one as it is. Something else than a regular file
    // there (a pipe would hold the start for ever) is refused at once.
    std::wstring why;
    const int fd = qrncore::OpenRegularFileForWriting(qrncore::NativePath(path), qrncore::EWriteOpen::Append, &why);
    if (fd >= 0)
        ::close(fd);
    else
        QRN_LOG_WARNING(L"Can't create settings file %s: %s.", path.c_str(), why.c_str());
    return path;
}

namespace {

// A number of the file: zero without a file, the default for a missing or
// empty value, else the value as `parse` reads it.
template <typename T>
T ReadNumber(const std::wstring& path, std::wstring_view section, std::wstring_view key,
             T defaultValue, T (*parse)(std::wstring_view)) {
    if (path.empty()) return T{};
    std::wstring value;
    if (!ReadValue(path, section, key, value) || value.empty()) return defaultValue;
    return parse(value);
}

}  // namespace

int IniReadInt(const std::wstring& path, std::wstring_view section, std::wstring_view key,
               int defaultValue) {
    return ReadNumber(path, section, key, defaultValue, ParseInt);
}

float IniReadFloat(const std::wstring& path, std::wstring_view section, std::wstring_view key,
                   float defaultValue, bool* finite) {
    if (finite) *finite = true;
    if (path.empty()) return 0.0f;
    std::wstring value;
    if (!ReadValue(path, section, key, value) || value.empty()) return defaultValue;
    return ParseFloat(value, finite);
}

void IniReadString(const std::wstring& path, std::wstring_view section, std::wstring_view key,
                   std::wstring& value, std::wstring_view defaultValue) {
    if (path.empty()) return;
    std::wstring found;
    if (ReadValue(path, section, key, found))
        value = std::move(found);
    else
        value = defaultValue;
}

int IniWriteInt(const std::wstring& path, std::wstring_view section, std::wstring_view key,
                int value) {
    std::wstring text = std::to_wstring(value);
    return WriteValue(path, section, key, text);
}

int IniWriteFloat(const std::wstring& path, std::wstring_view section, std::wstring_view key,
                  float value) {
    // to_chars is exact and ignores the locale; fixed with 6 digits is "%f".
    char buffer[400];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, 6);
    if (error != std::errc()) return 0;
    std::wstring text(buffer, end);
    return WriteValue(path, section, key, text);
}

int IniWriteString(const std::wstring& path, std::wstring_view section, std::wstring_view key,
                   std::wstring_view text) {
    return WriteValue(path, section, key, text);
}

CIniWriteBatch::CIniWriteBatch(const std::wstring& path) {
    if (path.empty()) return;
    // Inside another batch, the outer one writes (a second file is written
    // key by key, as without a batch).
    if (t_batch) return;
    t_batch = new SIniBatch{path, IniLoad::Missing, {}, false};
    t_batch->load = LoadIni(path, t_batch->text);
    outermost_ = true;
}

CIniWriteBatch::~CIniWriteBatch() {
    if (!outermost_) return;
    SIniBatch* batch = t_batch;
    t_batch = nullptr;
    if (batch->changed && !qrncore::WriteDiskFileAtomic(batch->path, batch->text))
        QRN_LOG_ERROR(L"Can't write settings file %s; it keeps its previous values.", batch->path.c_str());
    delete batch;
}
