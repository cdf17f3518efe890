// Paces the loading bar by the previous run: every loading-screen step the
// time since loading began is recorded; at the end of loading the times are
// stored in "progressInfo", and the next start shows at step n the share of
// the whole loading time that had passed at step n last time. Without a
// usable timing file a curve that rises quickly towards 100 % is used.
#pragma once

#include "QRNCore/Timer.h"

#include <cstddef>
#include <string>
#include <vector>

class CProgressTracker : public qrncore::CTimer {
public:
    // A timing file larger than this is not believed (a loading has a few
    // hundred steps at most).
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr const wchar_t* kFileName = L"progressInfo";

    // `saveDir`: the per-user save folder (read first, always written);
    // `workDir`: the program folder, whose "Data\progressInfo" is the
    // fallback reference. An empty save folder is neither read nor written.
    CProgressTracker(std::wstring saveDir, std::wstring workDir);

    // Reads the reference timings and starts the clock.
    void Start();
    // The next progress value in percent, or -100 when asked again within
    // 0.01 s of the last accepted value.
    float GetProgress();
    // Writes this run's times (nothing when no value was asked for). The
    // file is replaced atomically, so a failed write leaves the old one.
    bool Save();
    // The timer's absolute time, in seconds.
    float GetTime() const;

    bool HasReference() const { return hasReference_ != 0; }
    float GetTotal() const { return total_; }
    const std::vector<float>& GetReference() const { return reference_; }
    const std::vector<float>& GetRecorded() const { return recorded_; }
    std::wstring GetSavePath() const;

    // The step times of a timing file's bytes: little-endian floats, a short
    // tail dropped. False when the file is not to be trusted (too large, no
    // value, a value that is not a finite time, or a last value of 0).
    static bool ParseTimings(const std::string& bytes, std::vector<float>& times);

private:
    bool ReadReference();

    std::vector<float> reference_;
    std::vector<float> recorded_;
    unsigned char hasReference_ = 0;
    unsigned char used_ = 0;
    int index_ = 0;
    float total_ = 5.0f;
    float startTime_ = 0.0f;
    float lastTime_ = -0.01f;
    std::wstring saveDir_;
    std::wstring workDir_;
};
