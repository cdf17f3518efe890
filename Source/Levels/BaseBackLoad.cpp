// CBaseBack: the life cycle. A scene is created once from its scene file
// (CreateBack), loaded with its companions each time it is entered (Load),
// prepared for play (StartBack), and gives its engine resources and effect
// objects back when left (UnLoad). The scene file itself is read in
// BaseBackFiles.cpp, the form in BaseBackForm.cpp.
//
// The scene's three sound managers are made with it and freed by Release;
// their destructors leave sounds playing, so StartBack resets them.
#include "Levels/BaseBack.h"
#include "Levels/SceneFileNames.h"
#include "Logic/ActionQueue.h"
#include "Logic/LogicFiles.h"
#include "Objects/EffectKinds.h"
#include "Objects/SceneEffect.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/Log.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/GManagerAmbientSound.h"
#include "QRNGame/GManagerSound.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"

namespace {

// The play state every init and every start puts back: interface modes,
// pauses, the running mini-game, the pending menu items, the particles, the
// two darkening fades, the running paths, the glows and the delayed steps.
void ResetPlayState(CBaseBack& back) {
    back.PickBlockCount = 0;
    back.ModeCount = 0;
    back.Pauses.clear();
    back.MiniGame = nullptr;
    back.ModeQueue.clear();
    back.PendingMenuItems.clear();
    back.SelectionParticles.clear();
    back.DarkScreenAlpha = 1.0f;
    back.DarkScreenState = 0;
    back.DarkScreenTarget = 1.0f;
    back.BlackoutState = 0;
    back.BlackoutAlpha = 1.0f;
    back.RunningPaths.clear();
    back.RunningPathGroups.clear();
    back.Highlights.clear();
    ResetDelayedStepQueue(back.DelayedSteps);
}

// InitBack without the random sounds and named values.
void InitPlayState(CBaseBack& back, CBaseEpisod* episode, CBaseBack* parent) {
    back.ViewMatrix = qrnmath::Mat4f::Identity();
    ResetPlayState(back);
    back.ZoomScale = 1.0f;
    back.FrameScale = 1.0f;
    back.DebugFindRequest = 0;
    back.ZoomState = 0;
    back.RevealObjects.clear();
    back.CameraMoves.clear();
    back.AutoZoomOutTime = 0.0f;
    back.AutoZoomOutState = 0;
    back.TutorialHintName.clear();
    back.ParentBack = parent;
    back.Episod = episode;
}

// "a_back_beg" runs while the scene's Beg counter says its first visit is
// still to come, and counts it down when it ran. A region's counter is kept
// under its level: regions are no backs of the episode.
void RunFirstVisitAction(CBaseBack& back) {
    SEpisodState& state = back.Player().EpisodState;
    const std::wstring own = back.GetName();
    if (back.ParentBack) {
        const std::wstring level = back.ParentBack->GetName();
        if (state.IsRegionBegPending(level, own) && back.RunBackAction(L"a_back_beg", ERunType::Plain, nullptr, -1))
            state.DecRegionBeg(level, own);
        return;
    }
    if (state.IsBackBegPending(own) && back.RunBackAction(L"a_back_beg", ERunType::Plain, nullptr, -1))
        state.DecBackBeg(own);
}

}  // namespace

int CBaseBack::CreateBack(const std::wstring& path) {
    Release(0);
    ScenePath = path;
    if (!LoadFromXml(path)) {
        QRN_LOG_ERROR(L"Load object for back %s", path.c_str());
        Release(0);  // nothing half-read stays behind
        return 0;
    }
    if (!logicfiles::Step(Context().flow)) return 0;
    AmbientManager = new qrngame::CGManagerAmbientSound(GetCore());
    MusicManager = new qrngame::CGManagerAmbientSound(GetCore());
    SoundManager = new qrngame::CGManagerSound(GetCore());
    return 1;
}

int CBaseBack::Load(unsigned long flags) {
    if (!FileLoaded) LoadFromXml(ScenePath);
    if (!EffectsLoaded) {
        LoadAnimObjects(CompanionFileName(ScenePath, kAnimSuffix), FileRender);
        const std::wstring formFile = CompanionFileName(ScenePath, kFormSuffix);
        if (FormFileExists(formFile) && !LoadFormObjects(formFile, FileRender, FileTriangle)) {
            QRN_LOG_ERROR(L"Load form objects from xml = %s.", formFile.c_str());
            return 0;
        }
        const std::wstring pathFile = CompanionFileName(ScenePath, kPathSuffix);
        if (!LoadPathObjects(pathFile)) {
            QRN_LOG_ERROR(L"Load path objects from xml = %s.", pathFile.c_str());
            return 0;
        }
        // The companions are read once per load, whatever the effect
        // reader answered.
        EffectsLoaded = 1;
    }
    for (SBackObject& record : Objects) {
        if (record.Object) record.Object->Load(flags);
        if (record.HitMesh) record.HitMesh->Load(flags);
    }
    return 1;
}

int CBaseBack::UnLoad(unsigned long flags) {
    EffectsLoaded = 0;
    // Path objects point at drawables deleted below; the next Load reads
    // the path file again.
    ClearPathObjects();
    for (SBackObject& record : Objects) {
        if (record.Object) record.Object->UnLoad(flags);
        if (record.HitMesh) record.HitMesh->UnLoad(flags);
    }
    // Effect objects are made again by the next Load; static models and
    // the form's children stay.
    for (SBackObject& record : Objects) {
        if (record.StaticModel || record.FormOwned) continue;
        delete record.Object;
        record.Object = nullptr;
    }
    return 1;
}

bool CBaseBack::InitBack(CBaseEpisod* episode, CBaseBack* parent) {
    InitPlayState(*this, episode, parent);
    RandomSounds.clear();
    NamedValues.clear();
    return true;
}

bool CBaseBack::InitBackFromSave(CBaseEpisod* episode, CBaseBack* parent) {
    InitPlayState(*this, episode, parent);
    return true;
}

int CBaseBack::StartBack(int flags) {
    ViewMatrix = qrnmath::Mat4f::Identity();
    ResetPlayState(*this);
    DebugFindRequest = 0;
    if (Panel()) {
        if (auto* dark = ParentBack ? Panel()->GetDarkScreen4() : Panel()->GetDarkScreen3()) DarkScreen = dark;
        if (auto* overlay = Panel()->GetHoleOverlay()) {
            overlay->SetPosition3D(0.0f, 250.0f, 0.0f);
            overlay->SetRender2D(0);
            ZoomFrame = overlay;
        }
        if (auto* blackout = Panel()->GetDarkScreen2()) Blackout = blackout;
    }
    ZoomScale = 1.0f;
    FrameScale = 1.0f;
    ZoomSpeed = 1.0f;
    ZoomState = 0;
    ZoomFrameShown = 1;
    SetRevealAlpha(1.0f);
    RevealObjects.clear();
    CameraMoves.clear();
    AutoZoomOutTime = 0.0f;
    AutoZoomOutState = 0;

    ResetObjects();
    ClearAlphaFades();
    ResetAllGroups();
    RestoreObjectStates();
    ApplyTaskStates(1);
    RefreshRender2D(1);

    TutorialHintName.clear();
    if (AmbientManager) AmbientManager->Reset();
    if (MusicManager) MusicManager->Reset();
    if (SoundManager) SoundManager->Reset();
    NamedValues.clear();
    RunBackAction(L"a_global_ambient", ERunType::Plain, nullptr, -1);
    if (flags & 4) {
        for (SBackObject& record : Objects)
            if (record.RenderPass == kPassNormal) record.RenderPass = kPassTop;
    }
    if (flags & 1) {
        RunBackAction(L"a_back_start", ERunType::Plain, nullptr, -1);
        RunFirstVisitAction(*this);
    }
    HintEffectRunning = 0;
    return 1;
}

void CBaseBack::ResetObjects() {
    const qrnmath::Mat4f identity = qrnmath::Mat4f::Identity();
    for (SBackObject& record : Objects) {
        record.Visible = 1;
        record.Open = 1;
        record.State = 0;
        record.ZTest = 0;
        record.CustomRender = 0;
        record.Update = 1;
        record.Render2D = 1;
        record.Mark = 0;
        // The top pass comes back from the saved state or StartBack's flag,
        // never from another visit.
        record.RenderPass = kPassNormal;
        if (qrngame::CBaseObject* object = record.Object) {
            object->LoadTransformForMesh();
            if (!record.FormOwned)
                if (auto* geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(object))
                    geometry->SetWorldMatrix3D(identity);
            if (CSceneEffect* effect = AsSceneEffect(object))
                effect->StopForSceneReset();
            else
                object->Stop(0);
            object->SetAlpha(1.0f);
            object->SetRender2D(1);
        }
        if (record.HitMesh) {
            record.HitMesh->LoadTransformForMesh();
            record.HitMesh->SetWorldMatrix3D(identity);
        }
    }
    if (Form) {
        Form->SetPositionZ3D(0.0f);
        Form->SetPositionX3D(0.0f);
        Form->SetScale({1.0f, 1.0f, 1.0f});
    }
}

int CBaseBack::RefreshObjectStates(int /*flags*/) {
    ResetAllGroups();
    RestoreObjectStates();
    ApplyTaskStates(0);
    return 1;
}

int CBaseBack::ReInit() {
    if (Form) Form->ReInit();
    return 0;
}

void CBaseBack::ReleaseMiniGame() {
    StopSounds();
    HaltAmbientSounds();
    HaltMusic();
    if (!MiniGame) return;
    MiniGame->Finish();
    MiniGame->UnLoad(3);
    MiniGame = nullptr;  // the story logic owns it
}
