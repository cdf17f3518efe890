/*
 * Keeps a list of looped and play-once sounds and drives them through the game's sound system.
 * Play adds or refreshes an entry, and Update, called each frame with the elapsed seconds, finds
 * the ended ones and either counts down to their next play or drops them. Two states lie over
 * that: halted, set per entry by StopAll until Restore, and held, set for the whole manager
 * between ActionA and ActionB. Starts go through StartSound, so a sound begun while the manager is
 * held is paused at once.
 */
#include "QRNGame/GManagerAmbientSound.h"

#include <algorithm>

#include "QRNCore/Utf.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"

namespace qrngame {

namespace {

// A paused sound counts as active; otherwise holding the manager would make its sounds look ended.
bool Active(int state) { return state == SOUND_STATE_PLAYING || state == SOUND_STATE_PAUSED; }

}  // namespace

CGManagerAmbientSound::CGManagerAmbientSound(CGameCore* core) : core_(core) {}

// Asked for anew on each use and may be null, so callers check it.
CGameSoundSystem* CGManagerAmbientSound::Sound() const { return core_ ? core_->GetSound() : nullptr; }

CGManagerAmbientSound::SEntry* CGManagerAmbientSound::Find(const std::wstring& name) {
    for (SEntry& entry : entries_)
        if (qrncore::EqualsNoCase(entry.name, name)) return &entry;
    return nullptr;
}

// Brings an entry back to plain playing, whether it was new, waiting or halted. The last argument
// 0 lets a sound that is already active play on.
void CGManagerAmbientSound::StartSound(SEntry& entry) {
    CGameSoundSystem* sound = Sound();
    if (!sound) return;
    entry.waiting = false;
    entry.halted = false;
    sound->SetSoundVolume(entry.name, entry.volume);
    if (entry.once) sound->Play(entry.name, entry.fadeIn, 0);
    else sound->PlayLoop(entry.name, entry.fadeIn, 0);
    if (held_) sound->Pause(entry.name);
}

// The bounds may come in either order: 10 and 5 mean the same as 5 and 10, and a draw of 0.5 gives
// 5 + 5 * 0.5 = 7.5 seconds. The generator has a constant seed, so each manager starts from the
// same sequence.
float CGManagerAmbientSound::DrawPause(const SEntry& entry) {
    const float low = std::min(entry.pauseMin, entry.pauseMax);
    const float high = std::max(entry.pauseMin, entry.pauseMax);
    return low + (high - low) * std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

void CGManagerAmbientSound::Play(const std::wstring& name, float volume, float fadeIn, int once, float pauseMin,
                                 float pauseMax) {
    CGameSoundSystem* sound = Sound();
    if (!sound || name.empty()) return;
    SEntry* entry = Find(name);
    if (!entry) {
        // The new entry may move the others in memory, so no pointer to an entry may be held
        // across a Play.
        entries_.push_back(SEntry{});
        entry = &entries_.back();
        entry->name = name;
    }
    entry->volume = volume;
    entry->fadeIn = fadeIn > 0.0f ? fadeIn : 0.0f;
    entry->once = once != 0;
    entry->pauseMin = std::max(0.0f, pauseMin);
    entry->pauseMax = std::max(0.0f, pauseMax);
    StartSound(*entry);
    // A sound that did not start is not kept. One started while held is paused, which still counts
    // as active.
    if (!Active(sound->GetState(name))) std::erase_if(entries_, [&](const SEntry& e) { return &e == entry; });
}

void CGManagerAmbientSound::Update(float dt) {
    CGameSoundSystem* sound = Sound();
    // Returning here also freezes the pause count-downs, since dt is not subtracted.
    if (!sound || held_) return;
    for (SEntry& entry : entries_) {
        // A halted sound is no longer playing; without this test it would be taken for ended and
        // lost to Restore.
        if (entry.halted) continue;
        if (entry.waiting) {
            entry.wait -= dt;
            if (entry.wait <= 0.0f) StartSound(entry);
            continue;
        }
        if (Active(sound->GetState(entry.name))) continue;
        // Ended, or stopped by someone else: a sound played once with a
        // pause range waits for its next play; anything else is forgotten.
        if (entry.once && (entry.pauseMin > 0.0f || entry.pauseMax > 0.0f)) {
            entry.waiting = true;
            entry.wait = DrawPause(entry);
        } else {
            // An empty name marks the entry for removal after the loop, because erasing here would
            // upset the iteration. Play refuses empty names, so no live entry carries one.
            entry.name.clear();
        }
    }
    std::erase_if(entries_, [](const SEntry& e) { return e.name.empty(); });
}

void CGManagerAmbientSound::Stop(const std::wstring& name, float fadeSeconds) {
    SEntry* entry = Find(name);
    if (!entry) return;
    if (CGameSoundSystem* sound = Sound()) sound->Stop(entry->name, std::max(0.0f, fadeSeconds));
    std::erase_if(entries_, [&](const SEntry& e) { return &e == entry; });
}

void CGManagerAmbientSound::StopAll(int fade) {
    CGameSoundSystem* sound = Sound();
    for (SEntry& entry : entries_) {
        // A waiting entry has nothing sounding. Its remaining time is kept, so 3 seconds left now
        // are still 3 seconds after Restore.
        if (sound && !entry.waiting) sound->Stop(entry.name, fade == 0 ? 0.0f : kStopAllFade);
        entry.halted = true;
    }
}

void CGManagerAmbientSound::Restore() {
    for (SEntry& entry : entries_) {
        if (!entry.halted) continue;
        entry.halted = false;
        // A waiting entry only resumes its count-down; the others are started again with their
        // stored volume and fade.
        if (!entry.waiting) StartSound(entry);
    }
}

void CGManagerAmbientSound::Start() { Restore(); }

void CGManagerAmbientSound::Reset() {
    if (CGameSoundSystem* sound = Sound())
        for (const SEntry& entry : entries_)
            if (!entry.waiting) sound->Stop(entry.name, 0.0f);
    entries_.clear();
    held_ = false;
}

void CGManagerAmbientSound::ActionA() {
    // Holds do not nest: however many times ActionA was called, one ActionB ends the hold.
    if (held_) return;
    held_ = true;
    if (CGameSoundSystem* sound = Sound())
        for (const SEntry& entry : entries_) sound->Pause(entry.name);
}

void CGManagerAmbientSound::ActionB() {
    if (!held_) return;
    held_ = false;
    if (CGameSoundSystem* sound = Sound())
        for (const SEntry& entry : entries_) sound->UnPause(entry.name);
}

}  // namespace qrngame
