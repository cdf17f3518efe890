#include "QRNGame/GManagerSound.h"

#include <algorithm>

#include "QRNCore/Utf.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"

namespace qrngame {

namespace {

bool Active(int state) { return state == SOUND_STATE_PLAYING || state == SOUND_STATE_PAUSED; }

}  // namespace

CGManagerSound::CGManagerSound(CGameCore* core) : core_(core) {}

CGameSoundSystem* CGManagerSound::Sound() const { return core_ ? core_->GetSound() : nullptr; }

bool CGManagerSound::Owns(const std::wstring& name) const {
    return std::any_of(names_.begin(), names_.end(),
                       [&](const std::wstring& own) { return qrncore::EqualsNoCase(own, name); });
}

void CGManagerSound::Play(const std::wstring& name, float volume, float fadeIn, int restart) {
    CGameSoundSystem* sound = Sound();
    if (!sound || name.empty()) return;
    sound->SetSoundVolume(name, volume);
    sound->Play(name, fadeIn, restart);
    if (!Active(sound->GetState(name))) return;  // unknown to the sound lists
    if (!Owns(name)) names_.push_back(name);
    if (paused_) sound->Pause(name);
}

void CGManagerSound::Update() {
    CGameSoundSystem* sound = Sound();
    if (!sound) return;
    std::erase_if(names_, [&](const std::wstring& name) { return !Active(sound->GetState(name)); });
}

void CGManagerSound::Pause() {
    paused_ = true;
    if (CGameSoundSystem* sound = Sound())
        for (const std::wstring& name : names_) sound->Pause(name);
}

void CGManagerSound::UnPause() {
    paused_ = false;
    if (CGameSoundSystem* sound = Sound())
        for (const std::wstring& name : names_) sound->UnPause(name);
}

void CGManagerSound::StopAll(float fadeSeconds) {
    if (CGameSoundSystem* sound = Sound())
        for (const std::wstring& name : names_) sound->Stop(name, fadeSeconds > 0.0f ? fadeSeconds : 0.0f);
}

void CGManagerSound::Start() { UnPause(); }

void CGManagerSound::Reset() {
    StopAll(0.0f);
    names_.clear();
    paused_ = false;
}

}  // namespace qrngame
