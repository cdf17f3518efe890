/*
 * Plays sound effects by name and remembers which ones it started, so that pausing and stopping
 * reach only those. Play records a name once the sound system reports it active, Update drops the
 * ended ones, and the group calls walk the recorded names. The names fill the first owned_ places
 * of a vector whose further strings are spares for reuse. Update has to be called regularly, or
 * ended sounds stay in the list.
 */
#include "QRNGame/GManagerSound.h"

#include <algorithm>

#include "QRNCore/Utf.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"

namespace qrngame {

namespace {

// Paused sounds count as active, so Update does not forget them during a pause.
bool Active(int state) { return state == SOUND_STATE_PLAYING || state == SOUND_STATE_PAUSED; }

}  // namespace

CGManagerSound::CGManagerSound(CGameCore* core) : core_(core) {}

CGameSoundSystem* CGManagerSound::Sound() const { return core_ ? core_->GetSound() : nullptr; }

// Compares without regard to case, so one sound started under two spellings is recorded once.
bool CGManagerSound::Owns(const std::wstring& name) const {
    const std::span<const std::wstring> owned = GetSounds();
    return std::any_of(owned.begin(), owned.end(),
                       [&](const std::wstring& own) { return qrncore::EqualsNoCase(own, name); });
}

void CGManagerSound::Play(const std::wstring& name, float volume, float fadeIn, int restart) {
    CGameSoundSystem* sound = Sound();
    if (!sound || name.empty()) return;
    // The volume is set first, so the sound does not begin at an older one.
    sound->SetSoundVolume(name, volume);
    sound->Play(name, fadeIn, restart);
    if (!Active(sound->GetState(name))) return;  // unknown to the sound lists
    if (!Owns(name)) {
        // Adds a string only when no spare is left; assign then reuses a spare's storage. Growth
        // can move the strings, so a span from GetSounds must not be kept across Play.
        if (owned_ == names_.size()) names_.emplace_back();
        names_[owned_++].assign(name);
    }
    if (paused_) sound->Pause(name);
}

void CGManagerSound::Update() {
    CGameSoundSystem* sound = Sound();
    if (!sound) return;
    // The ended names go behind the owned ones, keeping their storage.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < owned_; ++i) {
        if (!Active(sound->GetState(names_[i]))) continue;
        // Swapping keeps the order of the live names and the storage of the ended ones. With A, B,
        // C and B ended, C swaps with B, giving A, C, B and owned_ 2.
        if (kept != i) names_[kept].swap(names_[i]);
        ++kept;
    }
    owned_ = kept;
}

void CGManagerSound::Pause() {
    // Set even without a sound system, since Play reads it to decide whether a new sound starts
    // paused.
    paused_ = true;
    if (CGameSoundSystem* sound = Sound())
        for (const std::wstring& name : GetSounds()) sound->Pause(name);
}

void CGManagerSound::UnPause() {
    paused_ = false;
    if (CGameSoundSystem* sound = Sound())
        for (const std::wstring& name : GetSounds()) sound->UnPause(name);
}

// The names stay recorded, as a fading sound can still need pausing; Update drops them once they
// are no longer active. A negative fade counts as 0.
void CGManagerSound::StopAll(float fadeSeconds) {
    if (CGameSoundSystem* sound = Sound())
        for (const std::wstring& name : GetSounds()) sound->Stop(name, fadeSeconds > 0.0f ? fadeSeconds : 0.0f);
}

void CGManagerSound::Start() { UnPause(); }

void CGManagerSound::Reset() {
    StopAll(0.0f);
    // Only the count goes to 0; the strings remain as spares.
    owned_ = 0;
    paused_ = false;
}

}  // namespace qrngame
