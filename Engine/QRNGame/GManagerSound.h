// A scene's (or an episode's) manager of one-shot sound effects over the
// sound system: it plays sounds by name and keeps the names it started, so
// that pausing, resuming and stopping touch its own sounds and nobody
// else's. Whether a sound loops is the sound list's business: the fourth
// value of Play is the restart flag (random ambience groups pass 1 for a
// one-shot fired every few seconds, which must not pile up as loops).
#pragma once

#include <span>
#include <string>
#include <vector>

namespace qrngame {

class CGameCore;
class CGameSoundSystem;

class CGManagerSound {
public:
    explicit CGManagerSound(CGameCore* core);
    virtual ~CGManagerSound() = default;
    CGManagerSound(const CGManagerSound&) = delete;
    CGManagerSound& operator=(const CGManagerSound&) = delete;

    // Sets the sound's volume (0 to 1), then plays it rising over `fadeIn`
    // seconds. `restart` nonzero starts an active sound again from the
    // beginning; 0 lets it play on. While the manager is paused the sound
    // starts paused.
    virtual void Play(const std::wstring& name, float volume, float fadeIn, int restart);
    // Forgets the sounds that have ended.
    virtual void Update();
    virtual void Pause();
    virtual void UnPause();
    // Stops every sound of the manager after a fade of that many seconds.
    virtual void StopAll(float fadeSeconds);
    // Ends a pause (the start of an episode).
    virtual void Start();
    // Stops its sounds at once and forgets them.
    virtual void Reset();

    bool IsPaused() const { return paused_; }
    // The names it started that are still active, in order of first start.
    std::span<const std::wstring> GetSounds() const { return {names_.data(), owned_}; }

private:
    CGameSoundSystem* Sound() const;
    bool Owns(const std::wstring& name) const;

    CGameCore* core_;
    bool paused_ = false;
    // The first owned_ are the names; the strings after them are kept for
    // the next names, storage and all: a scene may start a sound every few
    // frames, and each new name would otherwise allocate.
    std::vector<std::wstring> names_;
    std::size_t owned_ = 0;
};

}  // namespace qrngame
