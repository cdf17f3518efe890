// A scene's (or an episode's) manager of ambience and music over the sound
// system. Each sound it plays is either a loop or a sound played once that
// may come back after a pause drawn from a range, as the Sound, AmbientSound
// and Musik steps ask. It keeps what it started, so stopping everything
// touches only its own sounds, and what StopAll stopped can be played again
// (Restore, Start): the ambience comes back after a mini-game that paused
// the scene and after a clip.
//
// Play(name, volume, a, b, c, d):
//   a  fade-in seconds
//   b  0 looped, 1 played once
//   c, d  for a sound played once: the pause, between c and d seconds, before
//      it plays again; 0 and 0: it is not played again
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qrngame {

class CGameCore;
class CGameSoundSystem;

class CGManagerAmbientSound {
public:
    explicit CGManagerAmbientSound(CGameCore* core);
    virtual ~CGManagerAmbientSound() = default;
    CGManagerAmbientSound(const CGManagerAmbientSound&) = delete;
    CGManagerAmbientSound& operator=(const CGManagerAmbientSound&) = delete;

    // A sound already started by this manager takes the new values; an
    // active one plays on rather than starting over.
    virtual void Play(const std::wstring& name, float volume, float fadeIn, int once, float pauseMin,
                      float pauseMax);
    // Notices sounds played once that have ended and counts their pauses down.
    virtual void Update(float dt);
    // Stops one of its sounds after a fade and forgets it.
    virtual void Stop(const std::wstring& name, float fadeSeconds);
    // 0: stops all of its sounds at once; 1: over 1.0 s. They are kept for
    // Restore and Start.
    virtual void StopAll(int fade);
    // Play again what StopAll stopped.
    virtual void Restore();
    virtual void Start();
    // Stops everything at once and forgets it.
    virtual void Reset();
    // Holds every sound and pause count-down; ActionB lets them go on.
    virtual void ActionA();
    virtual void ActionB();

    // Seconds of the fade of StopAll(1).
    static constexpr float kStopAllFade = 1.0f;

    // For tests and diagnostics: the sounds it keeps and whether each is
    // waiting for its next play.
    struct SEntry {
        std::wstring name;
        float volume = 1.0f;
        float fadeIn = 0.0f;
        bool once = false;
        float pauseMin = 0.0f;
        float pauseMax = 0.0f;
        bool waiting = false;   // a sound played once, between two plays
        float wait = 0.0f;      // seconds left of that pause
        bool halted = false;    // stopped by StopAll, kept for Restore
    };
    const std::vector<SEntry>& GetEntries() const { return entries_; }
    bool IsHeld() const { return held_; }

private:
    CGameSoundSystem* Sound() const;
    SEntry* Find(const std::wstring& name);
    void StartSound(SEntry& entry);
    float DrawPause(const SEntry& entry);

    CGameCore* core_;
    bool held_ = false;
    std::vector<SEntry> entries_;
    std::mt19937 random_{0x5EED};
};

}  // namespace qrngame
