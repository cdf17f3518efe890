// CDialogTrack, one character dialog played as a timed track while the game
// panel is in dialog mode: voice lines started at fixed times, subtitles
// shown over time intervals with soft edges, talk intervals that tell the
// scene when a character starts and stops speaking, and skip points a click
// jumps to. The panel owns at most one track and reports its events to the
// running episode.
//
// The dialog file (root `Dialog`, children `Talk`, `Text`, `Sound`,
// `SkipTime`) is described in docs/formats.md. An entry missing one of its
// attributes is skipped with a warning; a missing EndTime becomes the
// latest time the file names.
#pragma once

#include <string>
#include <vector>

namespace qrngame {
class CGameCore;
}

class CDialogTrack {
public:
    struct STalk {
        float Time1 = 0.0f, Time2 = 0.0f;
    };
    struct SText {
        float Time1 = 0.0f, Time2 = 0.0f;
        std::wstring Text;
    };
    struct SSound {
        float Time = 0.0f;
        std::wstring Name;
    };

    explicit CDialogTrack(qrngame::CGameCore* core) : core_(core) {}

    // 1 on success; 0 (logged) when the file cannot be read or has no
    // `Dialog` element.
    int Load(const std::wstring& file);
    void Update(float dt);
    // Ends the track; its sounds still active stop with a fade of 1 s.
    void Stop();
    // A click: the time jumps to the next skip point, or to the end time
    // when none lies ahead; sounds still active stop with a fade of 0.3 s.
    void Skip();
    // The subtitle of the first interval holding the time; empty when none.
    std::wstring GetCurrentText() const;
    // The subtitle's alpha: it rises over its first second and falls over
    // its last; a short one rises and falls through its middle.
    float GetTextFade() const;
    void Clear();

    void SetActive(int active) { active_ = active; }
    int IsActive() const { return active_; }
    int IsTalkStarted() const { return talkStarted_; }
    int IsTalkStopped() const { return talkStopped_; }
    // 0 running, 1 ended this frame, 2 ended and reported.
    int GetEndState() const { return endState_; }
    float GetTime() const { return time_; }
    float GetEndTime() const { return endTime_; }
    int GetCurrentTalk() const { return currentTalk_; }
    const std::vector<STalk>& GetTalks() const { return talks_; }
    const std::vector<SText>& GetTexts() const { return texts_; }
    const std::vector<SSound>& GetSounds() const { return sounds_; }
    const std::vector<float>& GetSkipPoints() const { return skipPoints_; }

private:
    void StopSounds(float fade);

    qrngame::CGameCore* core_;
    int currentTalk_ = -1;
    std::vector<STalk> talks_;
    std::vector<SText> texts_;
    std::vector<SSound> sounds_;
    std::vector<float> skipPoints_;
    float time_ = 0.0f;
    float endTime_ = 0.0f;
    int active_ = 0;
    int talkStarted_ = 0, talkStopped_ = 0;
    int endState_ = 0;
};
