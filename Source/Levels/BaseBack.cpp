// CBaseBack: construction, release and the small members every scene
// shares as they stand (the trivial slots and the named values).
#include "Levels/BaseBack.h"

#include <algorithm>

#include "QRNGame/GManagerAmbientSound.h"
#include "QRNGame/GManagerSound.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/TriangleObject3D.h"

CBaseBack::CBaseBack(qrngame::CGameCore* core)
    : qrngame::CBaseObject(core), Form(new qrngame::CGUIForm(core)) {}

CBaseBack::~CBaseBack() {
    CBaseBack::Release(0);
    delete Form;
    Form = nullptr;
}

int CBaseBack::Release(int /*flags*/) {
    // The scene owns every hit mesh and every drawable that is not a child
    // of its form.
    for (SBackObject& record : Objects) {
        if (!record.FormOwned) delete record.Object;
        delete record.HitMesh;
        record.Object = nullptr;
        record.HitMesh = nullptr;
    }
    Objects.clear();
    NameModelIndex.clear();
    TriangleModelIndex.clear();
    SimpleInfo.clear();
    ComplexInfo.clear();
    AlphaFades.clear();
    Highlights.clear();
    ClearPathObjects();
    RunningPaths.clear();
    Episod = nullptr;
    ParentBack = nullptr;
    MiniGame = nullptr;
    ParticleLayerA = nullptr;
    ParticleLayerB = nullptr;
    ModeQueue.clear();
    Pauses.clear();
    PendingMenuItems.clear();
    SelectionParticles.clear();
    RevealObjects.clear();
    CameraMoves.clear();
    ZoomFrame = nullptr;
    // Deleting a manager leaves its sounds playing: they are stopped first.
    if (AmbientManager) AmbientManager->Reset();
    if (MusicManager) MusicManager->Reset();
    if (SoundManager) SoundManager->Reset();
    delete AmbientManager;
    delete MusicManager;
    delete SoundManager;
    AmbientManager = nullptr;
    MusicManager = nullptr;
    SoundManager = nullptr;
    return 0;
}

int CBaseBack::Render() { return 0; }

int CBaseBack::Update(float /*dt*/, qrngame::CMouseCursor* /*cursor*/) { return 0; }

std::wstring CBaseBack::GetScenePath() { return ScenePath; }

int CBaseBack::OnScriptEvent(const std::wstring& /*name*/, ERunType /*type*/) { return 1; }

bool CBaseBack::FindAction(const std::wstring& /*name*/, SActionInfo*& action) {
    action = nullptr;
    return false;
}

bool CBaseBack::HasAction(const std::wstring& name) {
    SActionInfo* action = nullptr;
    return FindAction(name, action);
}

bool CBaseBack::IsActionRunning(const std::wstring& name) {
    return std::find(RunningActions.begin(), RunningActions.end(), name) != RunningActions.end();
}

bool CBaseBack::RenderCarriedItem(const std::wstring& /*name*/, const qrnmath::Vec3f& /*point*/) {
    return false;
}

// Hooks that levels, regions and scripts fill; nothing in the scene class.
void CBaseBack::OnHogHover(int /*index*/) {}
void CBaseBack::OnInventoryItem(const std::wstring& /*name*/) {}
void CBaseBack::UpdatePaused(float /*dt*/) {}
// Levels search for something to hint at; a plain scene has nothing.
bool CBaseBack::HasHintTarget() { return false; }
bool CBaseBack::HasHintTargetAt(CHintStateLog& /*state*/) { return HasHintTarget(); }

bool CBaseBack::IsItemMenuMode() { return !ModeQueue.empty() && ModeQueue.front() == kBackModeItemMenu; }

bool CBaseBack::IsTutorialHintShown() {
    return !ModeQueue.empty() && ModeQueue.front() == kBackModeTutorialHint;
}

bool CBaseBack::IsIdle() { return ModeQueue.empty() && ModeCount == 0; }

bool CBaseBack::HasNoDelayedSteps() { return DelayedSteps.empty(); }

void CBaseBack::SetNamedValue(const std::wstring& name, float value) {
    for (SNamedValue& entry : NamedValues) {
        if (entry.Name == name) {
            entry.Value = value;
            return;
        }
    }
    NamedValues.push_back({name, value});
}

void CBaseBack::RemoveNamedValue(const std::wstring& name) {
    std::erase_if(NamedValues, [&](const SNamedValue& entry) { return entry.Name == name; });
}

float CBaseBack::GetNamedValue(const std::wstring& name) {
    for (const SNamedValue& entry : NamedValues)
        if (entry.Name == name) return entry.Value;
    return -1.0f;
}

SBackObject* CBaseBack::RecordAt(int index) {
    if (index < 0 || index >= static_cast<int>(Objects.size())) return nullptr;
    return &Objects[static_cast<size_t>(index)];
}
