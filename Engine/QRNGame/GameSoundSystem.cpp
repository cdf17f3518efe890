/*
 * Puts the mixer behind an interface of sound names and int flags. LoadSounds does the real work
 * here: it reads a list, checks each file and registers the good ones with the mixer, while the
 * remaining calls pass straight on. All playing state, volumes and events live in mixer_, so this
 * class has nothing of its own to keep in step. Sounds have to be loaded before their names can be
 * played, and Update has to run for fades to advance.
 */
#include "QRNGame/GameSoundSystem.h"

#include "QRNSound/SoundFileInfo.h"
#include "QRNCore/ResourceFile.h"
#include "QRNSound/SoundList.h"
#include "QRNSound/SoundLog.h"

namespace qrngame {

namespace {

qrnsound::CSoundMixer::Output MixerOutput(SoundOutput output) {
    return output == SoundOutput::Headless ? qrnsound::CSoundMixer::Output::Headless
                                           : qrnsound::CSoundMixer::Output::Device;
}

}  // namespace

CGameSoundSystem::CGameSoundSystem(SoundOutput output) : mixer_(MixerOutput(output)) {}

CGameSoundSystem::~CGameSoundSystem() { Release(); }

// Turns the mixer's bool into the int the callers expect, 1 or 0.
int CGameSoundSystem::Init(int groupCount) { return mixer_.Init(groupCount) ? 1 : 0; }

bool CGameSoundSystem::IsNoSound() const { return mixer_.IsNoSound(); }

void CGameSoundSystem::Release() { mixer_.Release(); }

// The result tells whether the list could be read, not whether its sounds were usable: a list of
// five with two missing files still returns 1, with three callbacks.
int CGameSoundSystem::LoadSounds(const std::wstring& file, SoundLoadedCallback onLoaded) {
    std::vector<qrnsound::SoundListEntry> entries;
    if (!qrnsound::ReadSoundList(file, entries)) return 0;
    int loaded = 0;
    for (const auto& entry : entries) {
        std::string bytes;
        // The bytes are needed only for the check below and are dropped at the end of each pass;
        // the mixer receives the list entry and the probed info.
        if (!qrncore::ReadResourceFile(entry.file, bytes)) {
            QRN_SOUND_LOG_ERROR(L"Sound %s: file %s is missing; skipped.", entry.name.c_str(),
                                entry.file.c_str());
            continue;
        }
        qrnsound::SoundFileInfo info;
        std::wstring problem;
        if (!qrnsound::ProbeSoundFile(bytes, info, problem)) {
            QRN_SOUND_LOG_ERROR(L"Sound %s: file %s is broken (%s); skipped.", entry.name.c_str(),
                                entry.file.c_str(), problem.c_str());
            continue;
        }
        // A doubt is milder than a problem: the probe succeeded, so the sound is still added and
        // only a warning is logged.
        if (!info.doubt.empty())
            QRN_SOUND_LOG_WARNING(L"Sound %s: file %s has a doubtful header (%s); it is played as it is.",
                                  entry.name.c_str(), entry.file.c_str(), info.doubt.c_str());
        mixer_.AddSound(entry, info);
        // Counts entries rather than distinct names, so a name listed twice counts twice here
        // although the later sound replaces the earlier one.
        ++loaded;
        // Checked because the callback defaults to empty, and calling an empty std::function
        // throws.
        if (onLoaded) onLoaded();
    }
    QRN_SOUND_LOG_INFO(L"Sound list %s: %d of %d sounds loaded.", file.c_str(), loaded, int(entries.size()));
    return 1;
}

void CGameSoundSystem::Play(const std::wstring& name, float fadeIn, int restart) {
    // The second argument is the loop request, the only difference between Play and PlayLoop.
    mixer_.Play(name, false, fadeIn, restart != 0);
}

void CGameSoundSystem::PlayLoop(const std::wstring& name, float fadeIn, int restart) {
    mixer_.Play(name, true, fadeIn, restart != 0);
}

void CGameSoundSystem::Stop(const std::wstring& name, float fadeSeconds) { mixer_.Stop(name, fadeSeconds); }
void CGameSoundSystem::Pause(const std::wstring& name) { mixer_.Pause(name); }
void CGameSoundSystem::UnPause(const std::wstring& name) { mixer_.UnPause(name); }
void CGameSoundSystem::PauseAll() { mixer_.PauseAll(); }
void CGameSoundSystem::UnPauseAll() { mixer_.UnPauseAll(); }
int CGameSoundSystem::GetState(const std::wstring& name) const { return mixer_.GetState(name); }

void CGameSoundSystem::SetSoundVolume(const std::wstring& name, float volume) {
    mixer_.SetSoundVolume(name, volume);
}

void CGameSoundSystem::SetGroupVolume(int group, float volume) { mixer_.SetGroupVolume(group, volume); }
float CGameSoundSystem::GetGroupVolume(int group) const { return mixer_.GetGroupVolume(group); }
void CGameSoundSystem::Update(float dt) { mixer_.Update(dt); }
bool CGameSoundSystem::HasSound(const std::wstring& name) const { return mixer_.HasSound(name); }
std::size_t CGameSoundSystem::GetSoundCount() const { return mixer_.SoundCount(); }
float CGameSoundSystem::GetVolume(const std::wstring& name) const { return mixer_.GetVolume(name); }
// Returned by value, so the caller's list survives a later ClearEvents.
std::vector<SoundEvent> CGameSoundSystem::GetEvents() const { return mixer_.Events(); }
void CGameSoundSystem::ClearEvents() { mixer_.ClearEvents(); }

}  // namespace qrngame
