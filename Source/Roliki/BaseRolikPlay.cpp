// Starting, the frame, drawing, pausing and stopping of CBaseRolik (see
// BaseRolik.h).
#include <algorithm>

#include "QRNCore/Log.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/VideoObject3D.h"
#include "Roliki/BaseRolik.h"

// Runs a loaded clip from Start to its end. Start only rewinds the state; the first Update after
// it sees PlayState -1, starts the video and the named sounds and sets PlayState to 1, and until
// then Render draws nothing. Update moves Time on, which picks the subtitle and begins the fade to
// black. With an overlay it is that fade, not Time itself, that makes IsFinished true.
int CBaseRolik::Start() {
    Time = 0.0f;
    PlayState = -1;
    CurrentSubtitle = -1;
    if (IClipOverlay* overlay = Overlay()) {
        overlay->Start();
        // Half of how far the height of a 1024-wide picture exceeds 512: 0 for an Aspect of 0.5,
        // 128 for 0.75, negative for a flatter picture.
        overlay->SetBarOffset((Aspect * 1024.0f - 512.0f) * 0.5f);
    }
    QRN_LOG_INFO(L"CBaseRolik::Start()");
    return 0;
}

void CBaseRolik::PlayNamedSounds() {
    qrngame::CGameSoundSystem* sound = Sound();
    if (!sound) return;
    for (const std::wstring* name : {&SoundName, &MusicName}) {
        if (name->empty()) continue;
        if (Loop) {
            sound->PlayLoop(*name, 0.0f, 1);
        } else {
            sound->Play(*name, 0.0f, 1);
        }
    }
}

void CBaseRolik::StopNamedSounds() {
    qrngame::CGameSoundSystem* sound = Sound();
    if (!sound) return;
    for (const std::wstring* name : {&SoundName, &MusicName}) {
        if (!name->empty()) sound->Stop(*name, 1.0f);
    }
}

void CBaseRolik::UpdateSubtitles() {
    IClipOverlay* overlay = Overlay();
    int shown = -1;
    for (int i = 0; i < static_cast<int>(Subtitles.size()); ++i) {
        const SRolikText& text = Subtitles[static_cast<size_t>(i)];
        // No break: where two subtitles overlap, the later one in the list is shown.
        if (text.Time1 < Time && Time < text.Time2) shown = i;
    }
    if (shown != CurrentSubtitle) {
        CurrentSubtitle = shown;
        if (overlay) overlay->SetText(shown < 0 ? L"" : Subtitles[static_cast<size_t>(shown)].Text.c_str());
    }
    if (CurrentSubtitle < 0) return;
    // Half a second in at the start, half a second out at the end.
    const SRolikText& text = Subtitles[static_cast<size_t>(CurrentSubtitle)];
    // With times 10 and 14 this gives 0.5 at 10.25, a clamped 1 from 10.5 to 13.5, and 0.5 again
    // at 13.75.
    float alpha = 2.0f * (Time - text.Time1);
    if (Time + 0.5f > text.Time2) alpha = 2.0f * (text.Time2 - Time);
    if (overlay) overlay->SetTextAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

int CBaseRolik::Update(float dt, qrngame::CMouseCursor* cursor) {
    if (PlayState == -1) {
        dt = 0.0f;
        if (Video) {
            QRN_LOG_INFO(L"Video->Play()");
            // The clip is heard through its named sound and music.
            Video->SetVolume(0.0f);
            if (Loop) {
                Video->PlayLoop(0.0f);
            } else {
                Video->Play(0.0f);
            }
            QRN_LOG_INFO(L"Video->Play2()");
            PlayNamedSounds();
        }
        PlayState = 1;
    }
    Time += dt;
    // The video player advances the picture; this moves nothing more.
    if (Video) Video->Update(dt, nullptr);
    UpdateSubtitles();
    IClipOverlay* overlay = Overlay();
    if (overlay && overlay->Update(dt, cursor) == 1) {
        StopNamedSounds();
        if (Video) Video->Stop(1);
        ClearOverlayClip();
    }
    // With TimeEnd 10 and a fade of 1 s this holds from just after 8.8. Loop does not wind Time
    // back, so a looping clip ends here too. The test stays true, so BeginFadeOut is called again
    // on later frames.
    if (Video && overlay && Time > TimeEnd - overlay->GetFadeOutDuration() - 0.2f) overlay->BeginFadeOut();
    return 0;
}

bool CBaseRolik::IsFinished() {
    if (!Video) return true;
    if (const IClipOverlay* overlay = Overlay()) return overlay->IsFadedOut();
    return Time >= TimeEnd;
}

int CBaseRolik::Render() {
    if (PlayState != 1) return 0;
    if (Video) Video->Render();
    if (IClipOverlay* overlay = Overlay()) {
        const float saved = overlay->GetFade();
        float fade = saved;
        if (!BlackEnd) fade = 0.0f;
        // Takes precedence over BlackEnd: with TimeEnd2 20 the black is 0 up to 20, 0.5 at 20.5
        // and full from 21.
        if (TimeEnd2 > 1.0f) fade = std::clamp(Time - TimeEnd2, 0.0f, 1.0f);
        overlay->SetFade(fade);
        overlay->Render();
        overlay->SetFade(saved);
    }
    return 0;
}

int CBaseRolik::Pause() {
    if (!Video) return 0;
    Video->Pause();
    if (qrngame::CGameSoundSystem* sound = Sound()) {
        if (!SoundName.empty()) sound->Pause(SoundName);
        if (!MusicName.empty()) sound->Pause(MusicName);
    }
    return 0;
}

int CBaseRolik::UnPause() {
    if (!Video) return 0;
    Video->UnPause();
    if (qrngame::CGameSoundSystem* sound = Sound()) {
        if (!SoundName.empty()) sound->UnPause(SoundName);
        if (!MusicName.empty()) sound->UnPause(MusicName);
    }
    return 0;
}

void CBaseRolik::SetAlpha(float alpha) {
    qrngame::CBaseObject::SetAlpha(alpha);
    if (Video) Video->SetAlpha(alpha);
}

// The overlay, Time and PlayState are left alone, so this does not turn IsFinished true; a caller
// that aborts the clip must not wait for it.
void CBaseRolik::StopClip(bool withSounds) {
    if (Video) Video->Stop(0);
    if (withSounds) StopNamedSounds();
}
