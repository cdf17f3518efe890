#include "Shell/LoadProgress.h"

#include "Shell/AppConfig.h"
#include "Shell/AppGlobals.h"
#include "Shell/Logo.h"
#include "Shell/ProgressTracker.h"

#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/StaticObject3D.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr const wchar_t* kObjectNames[CLoadProgress::kObjectCount] = {
    L"startscreen_back", L"S_logoCE", L"S_loader_podlojka", L"Alpha_loader_shkala", L"S_loader_shkala"};

// The largest time step the screen hands on (a long loader item must not
// make the logos jump).
constexpr float kMaxTimeStep = 0.1f;

}  // namespace

CLoadProgress::CLoadProgress(qrngame::CGameCore* core) : core_(core) {}

CLoadProgress::~CLoadProgress() { Release(); }

int CLoadProgress::Init() {
    qrncore::CRenderSystem* render = core_ ? core_->GetRender() : nullptr;
    logo_ = std::make_unique<CLogo>(ConfigApp.LogoTimePlus, ConfigApp.LogoTimeMinus, ConfigApp.LogoTimeVisible,
                                    ConfigApp.LogoSkip);
    if (!logo_->Load(kLogoFolder, render, core_ ? core_->GetInput() : nullptr)) logo_.reset();

    tracker_ = std::make_unique<CProgressTracker>(g_saveDir, g_workDir);
    tracker_->Start();

    progress_ = 0.0f;
    full_ = 0;
    timer_.ZeroTimer();

    for (int i = 0; i < kObjectCount; ++i) {
        objects_[i] = std::make_unique<qrngame::CStaticObject3D>(core_);
        loaded_[i] = 0;
        if (objects_[i]->LoadModel(kModelFile, kObjectNames[i], 11, 0) <= 0) {
            QRN_LOG_ERROR(L"Load objects load progress. Object = %s", kObjectNames[i]);
            return 0;
        }
        loaded_[i] = 1;
    }
    timer_.ZeroTimer();
    return 1;
}

bool CLoadProgress::IsAppActive() const {
    if (shell_.isAppActive) return shell_.isAppActive();
    const qrncore::CWindowSystem* window = core_ ? core_->GetWindow() : nullptr;
    return window && window->IsActive() && !window->IsMinimized();
}

// Pumps the window's messages (a close request sets the abort flag through
// the window procedure). While the device waits for a reset because the
// desktop was rotated, the display is corrected before drawing goes on.
void CLoadProgress::KeepWindowAlive() {
    qrncore::CWindowSystem* window = core_ ? core_->GetWindow() : nullptr;
    qrncore::CRenderSystem* render = core_ ? core_->GetRender() : nullptr;
    for (;;) {
        if (window) {
            int pumped = qrncore::PUMP_HANDLED;
            while (pumped == qrncore::PUMP_HANDLED) pumped = window->PeekMessageWindow();
            // The application is ending: loading cannot go on.
            if (pumped == qrncore::PUMP_QUIT) {
                abort_ = 1;
                return;
            }
        }
        if (!render || !shell_.correctRotatedDisplay ||
            render->TestCooperativeLevel() != qrncore::D3DERR_DEVICENOTRESET)
            return;
        if (shell_.correctRotatedDisplay() >= 0) return;
        // A close request while the correction keeps failing ends the wait.
        if (abort_) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

float CLoadProgress::BarMaskScale(float progress, float progressAtLogoEnd) {
    if (progressAtLogoEnd >= 99.99f) return 0.0f;
    return std::clamp(1.0f - (progress - progressAtLogoEnd) / (100.0f - progressAtLogoEnd), 0.0f, 1.0f);
}

void CLoadProgress::UpdateBar() {
    if (loaded_[kBarMask]) objects_[kBarMask]->SetScaleX(BarMaskScale(progress_, progressAtLogoEnd_));
}

void CLoadProgress::DrawStartScreen() {
    qrncore::CRenderSystem* render = core_->GetRender();
    render->SetZEnable(1);
    for (int i = 0; i < kObjectCount; ++i) {
        if (!loaded_[i]) continue;
        if (i == kBarMask) {
            objects_[i]->RenderTruncateTexture();
        } else {
            objects_[i]->Render();
        }
    }
    render->SetZEnable(0);
}

int CLoadProgress::Step(int inFrame) {
    if (shell_.prepareCursor) shell_.prepareCursor();
    if (abort_) return 0;
    // A close that arrives while this step pumps is reported by the next
    // step: this one still draws and lets its loader go on.
    if (!inFrame) KeepWindowAlive();

    // The progress is asked for before the time step is taken, so that a
    // step the tracker turns away (too soon after the last) leaves its time
    // to the next one and the logos keep their pace however often loaders
    // step.
    if (tracker_) {
        const float value = tracker_->GetProgress();
        if (value < 0.0f) return 1;
        progress_ = std::min(value, 100.0f);
    }
    float dt = std::min(timer_.GetElapsedTime(), kMaxTimeStep);
    // In the frame loop the logos and the bar keep the game's time: by the
    // screen's own clock a window's play script at a high frame rate would
    // give up on the loading screen before the logos ended.
    if (inFrame && frameTime_ >= 0.0f) dt = std::min(frameTime_, kMaxTimeStep);
    frameTime_ = -1.0f;

    qrncore::CRenderSystem* render = core_ ? core_->GetRender() : nullptr;
    float logoDt = dt;
    if (!IsAppActive() || !render || render->IsDeviceLost()) {
        logoDt = 0.0f;
    } else if (shell_.setupCamera) {
        shell_.setupCamera();
    }

    if (logo_ && logo_->Update(logoDt, !inFrame)) {
        logo_->Render(inFrame);
        return 1;
    }
    // Without a logo object (its declaration or render setting missing) the
    // sequence counts as ended at the first step, so the bar still shows
    // and the screen still finishes.
    if (!logoDone_) {
        progressAtLogoEnd_ = std::min(progress_, 100.0f);
        logoDone_ = 1;
        if (logo_) return 1;
    }

    if (startSound_) {
        startSound_ = 0;
        if (core_ && core_->GetSound()) core_->GetSound()->PlayLoop(L"Loading", 4.0f, 0);
    }
    UpdateBar();
    if (progress_ >= 100.0f) full_ = 1;
    if (!render) return 1;

    render->SetTransformIdentity();
    if (shell_.updateCursor) shell_.updateCursor(dt);
    if (inFrame) {
        DrawStartScreen();
        return 1;
    }
    if (render->TestCooperativeLevel() >= 0 && render->Clear() >= 0 && render->Begin() >= 0) {
        DrawStartScreen();
        if (shell_.drawWideBack) shell_.drawWideBack();
        render->End();
    }
    return 1;
}

int CLoadProgress::GetState() const {
    if (!logoDone_ || !full_) return 0;
    return progressAtLogoEnd_ >= 99.99f ? 2 : 1;
}

void CLoadProgress::PollLogo() {
    if (logo_) logo_->Update(0.0f, 0);
}

void CLoadProgress::Finish() {
    if (tracker_) {
        tracker_->Save();
        tracker_.reset();
    }
    progress_ = 101.0f;
}

void CLoadProgress::Release() {
    for (int i = 0; i < kObjectCount; ++i) {
        if (objects_[i]) objects_[i]->Release(0);
        objects_[i].reset();
        loaded_[i] = 0;
    }
    if (logo_) logo_->Release();
    logo_.reset();
}

const qrngame::CStaticObject3D* CLoadProgress::GetStartScreenObject(int which) const {
    if (which < 0 || which >= kObjectCount || !loaded_[which]) return nullptr;
    return objects_[which].get();
}
