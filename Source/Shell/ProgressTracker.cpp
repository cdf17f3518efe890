/*
 * Turns elapsed loading time into a bar position by comparing this run with stored step times.
 * Start loads a reference and sets the clock, GetProgress then answers each loading step, and Save
 * writes the collected times as the next run's reference. The step counter ties the two runs
 * together: call n of this run is matched with entry n of the file, so Start has to come before
 * the first GetProgress.
 */
#include "Shell/ProgressTracker.h"

#include "QRNCore/DiskFile.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// The bytes are widened to unsigned before shifting, so a high top byte cannot overflow a signed
// int, and the result does not depend on the machine's byte order: 00 00 80 3F gives 0x3F800000,
// which is 1.0.
float FloatFromLittleEndian(const unsigned char* bytes) {
    const uint32_t word = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                          uint32_t{bytes[3]} << 24;
    float value = 0.0f;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

void AppendLittleEndian(std::string& out, float value) {
    uint32_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((word >> (8 * i)) & 0xFFu));
}

// -1 when the file is missing or cannot be sized.
long long DiskFileSize(const std::wstring& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(std::filesystem::path(qrncore::NativePath(path)), error);
    return error ? -1 : static_cast<long long>(size);
}

}  // namespace

CProgressTracker::CProgressTracker(std::wstring saveDir, std::wstring workDir)
    : saveDir_(std::move(saveDir)), workDir_(std::move(workDir)) {}

std::wstring CProgressTracker::GetSavePath() const {
    return saveDir_.empty() ? std::wstring() : qrncore::JoinPath(saveDir_, kFileName);
}

float CProgressTracker::GetTime() const { return static_cast<float>(GetTotalTime()); }

bool CProgressTracker::ParseTimings(const std::string& bytes, std::vector<float>& times) {
    times.clear();
    if (bytes.size() > kMaxFileBytes) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Ten bytes give two floats; the last two bytes are ignored.
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        const float value = FloatFromLittleEndian(data + at);
        // A time since the start of loading: finite and not negative.
        if (!std::isfinite(value) || value < 0.0f) {
            times.clear();
            return false;
        }
        times.push_back(value);
    }
    // The last time becomes the divisor in GetProgress, so it must be above zero.
    if (times.empty() || times.back() <= 0.0f) {
        times.clear();
        return false;
    }
    return true;
}

// The save folder's file first, else the one shipped in the program folder:
// a save folder file that is missing, unreadable or not sane passes on to
// the shipped one, and only when neither is usable the bar follows the
// built-in curve (the save at the end of loading replaces a bad file).
bool CProgressTracker::ReadReference() {
    std::vector<std::wstring> candidates;
    if (!saveDir_.empty()) candidates.push_back(GetSavePath());
    if (!workDir_.empty()) candidates.push_back(qrncore::JoinPath(workDir_, L"Data\\progressInfo"));
    for (const std::wstring& path : candidates) {
        const long long size = DiskFileSize(path);
        if (size < 0) continue;
        std::string bytes;
        if (size > static_cast<long long>(kMaxFileBytes)) {
            QRN_LOG_WARNING(L"Load progress file %s is too large (%lld bytes); not used.", path.c_str(), size);
            continue;
        }
        if (!qrncore::ReadDiskFile(path, bytes)) continue;
        if (!ParseTimings(bytes, reference_)) {
            QRN_LOG_WARNING(L"Load progress file %s holds no usable timings; not used.", path.c_str());
            continue;
        }
        return true;
    }
    return false;
}

void CProgressTracker::Start() {
    reference_.clear();
    hasReference_ = ReadReference() ? 1 : 0;
    ZeroTimer();
    startTime_ = GetTime();
    // One interval before zero, so a first call at time 0 is still accepted.
    lastTime_ = -0.01f;
    if (hasReference_) total_ = reference_.back();
    index_ = 0;
}

float CProgressTracker::GetProgress() {
    used_ = 1;
    const float t = GetTime() - startTime_;
    recorded_.push_back(t);
    float value = 0.0f;
    if (hasReference_) {
        const auto count = static_cast<int>(reference_.size());
        // With reference times 1, 2 and 4 the first three calls give 25, 50 and 100; the fourth
        // logs the message and gives 99, and later ones give 99 silently.
        if (index_ == count) {
            QRN_LOG_INFO(L"%s", L"more load progress points detected!");
            value = 0.99f;
        } else if (index_ > count) {
            value = 0.99f;
        } else {
            value = reference_[static_cast<std::size_t>(index_)] / total_;
        }
    } else {
        // Gives 0 at the start, 50 after 5 s and 80 after 20 s.
        value = 1.0f - 1.0f / (t / 5.0f + 1.0f);
    }
    if (t - lastTime_ >= 0.01f) {
        lastTime_ = t;
    } else {
        // Becomes -100 below. The step is still recorded and counted, so entries stay aligned with
        // calls in the next run.
        value = -1.0f;
    }
    ++index_;
    return value * 100.0f;
}

bool CProgressTracker::Save() {
    // Only GetProgress sets this flag; without it there are no times, and writing would replace a
    // usable file with an empty one.
    if (!used_) return true;
    const std::wstring path = GetSavePath();
    if (path.empty()) {
        QRN_LOG_WARNING(L"%s", L"No save folder: load progress timings not saved.");
        return false;
    }
    std::string bytes;
    bytes.reserve(recorded_.size() * 4);
    for (float time : recorded_) AppendLittleEndian(bytes, time);
    if (!qrncore::WriteDiskFileAtomic(path, bytes)) {
        QRN_LOG_WARNING(L"can't open file %s for save load progress", path.c_str());
        return false;
    }
    return true;
}
