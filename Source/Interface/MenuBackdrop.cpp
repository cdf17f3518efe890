#include "Interface/MenuBackdrop.h"

#include "QRNGame/GManagerAmbientSound.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/VideoObject3D.h"

namespace {

const wchar_t* const kVideoName = L"MM";
const wchar_t* const kVideoFile = L"MM.ogv";
const wchar_t* const kVideoSound = L"MM";
const wchar_t* const kAmbience = L"AS_Main_menu";

}  // namespace

CMenuBackdrop::CMenuBackdrop(qrngame::CGameCore* core)
    : core_(core), ambience_(std::make_unique<qrngame::CGManagerAmbientSound>(core)) {}

// Stopped already, its fades are left to run.
CMenuBackdrop::~CMenuBackdrop() {
    if (started_) Stop(0.0f);
}

void CMenuBackdrop::Start() {
    if (!core_) return;
    started_ = true;
    video_ = std::make_unique<qrngame::CVideoObject3D>(core_);
    // The menu's whole 1024 x 768 interface space, in the picture's own colours.
    if (video_->CreateClip(1024, 768, kVideoName, kVideoFile, nullptr)) {
        video_->SetLighting(false);
        video_->PlayLoop(0.0f);
        if (qrngame::CGameSoundSystem* sound = core_->GetSound()) sound->PlayLoop(kVideoSound, 0.0f, 0);
    } else {
        video_.reset();
    }
    ambience_->Play(kAmbience, 1.0f, 0.0f, 0, 0.0f, 0.0f);
}

void CMenuBackdrop::Stop(float fade) {
    started_ = false;
    if (video_ && core_ && core_->GetSound()) core_->GetSound()->Stop(kVideoSound, fade);
    video_.reset();
    // The ambience fades over its manager's 1.0 s, or stops at once.
    if (fade > 0.0f) ambience_->StopAll(1);
    else ambience_->Reset();
}

void CMenuBackdrop::Update(float dt) { ambience_->Update(dt); }

void CMenuBackdrop::Render() {
    if (video_) video_->Render();
}
