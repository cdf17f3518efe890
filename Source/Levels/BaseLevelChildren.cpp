// CBaseLevel: the operations that reach the regions. Three kinds, each
// written once as a rule:
//  - broadcast: the level and every region (ForEachChild), in the order and
//    with the result each operation gives below;
//  - in-scene: an operation addressed by scene name goes to this level (an
//    empty name) or to the region of that name (SceneByName), else nowhere;
//  - forwarding: frame, sound and interface work the level does for itself
//    and, while a region mode is in front, for the region concerned
//    (ForwardToRegion).
#include "Levels/BaseLevel.h"

#include "Regions/BaseRegion.h"


// ---- Broadcast -------------------------------------------------------------

int CBaseLevel::Load(unsigned long flags) {
    // The regions load before the level, with 1 instead of the caller's flags. Their results are
    // dropped; what the caller gets back is the level's own result, worked out from the flags it
    // passed.
    ForEachChild([](CBaseBack& child) { child.Load(1); });
    return CBaseBack::Load(flags);
}

// Same order as Load: regions first, here with a fixed 3, then the level with the caller's flags,
// whose result is returned.
int CBaseLevel::UnLoad(unsigned long flags) {
    ForEachChild([](CBaseBack& child) { child.UnLoad(3); });
    return CBaseBack::UnLoad(flags);
}

int CBaseLevel::ReInit() {
    ForEachChild([](CBaseBack& child) { child.ReInit(); });
    return CBaseBack::ReInit();
}

void CBaseLevel::EraseBackSave(const std::wstring& name) {
    ForEachChild([&](CBaseBack& child) { child.EraseBackSave(name); });
    CBaseBack::EraseBackSave(name);
}

void CBaseLevel::EraseBackSave2(const std::wstring& name) {
    ForEachChild([&](CBaseBack& child) { child.EraseBackSave2(name); });
    CBaseBack::EraseBackSave2(name);
}

void CBaseLevel::ResetPushGroups() {
    ForEachChild([](CBaseBack& child) { child.ResetPushGroups(); });
    CBaseBack::ResetPushGroups();
}

// Unlike Load and ReInit, the level goes first here and the regions follow with the same flags.
// The result is 1 whatever the separate calls return.
int CBaseLevel::RefreshObjectStates(int flags) {
    CBaseBack::RefreshObjectStates(flags);
    ForEachChild([&](CBaseBack& child) { child.RefreshObjectStates(flags); });
    return 1;
}

// One task object is passed by reference through the level and then each region, so they all
// collect into the same task, the level ahead of its regions.
void CBaseLevel::CollectComplexPieces(const std::wstring& kind, SComplexTask& task) {
    CBaseBack::CollectComplexPieces(kind, task);
    ForEachChild([&](CBaseBack& child) { child.CollectComplexPieces(kind, task); });
}

void CBaseLevel::OpenComplexObject(const std::wstring& kind, const std::wstring& name,
                                   const std::wstring& transition, int mark) {
    CBaseBack::OpenComplexObject(kind, name, transition, mark);
    ForEachChild([&](CBaseBack& child) { child.OpenComplexObject(kind, name, transition, mark); });
}

void CBaseLevel::CloseComplexObject(const std::wstring& kind, const std::wstring& name) {
    CBaseBack::CloseComplexObject(kind, name);
    ForEachChild([&](CBaseBack& child) { child.CloseComplexObject(kind, name); });
}

// The level shows its own objects without a transition: no camera move and
// no alpha action on the level; the regions get the transition.
void CBaseLevel::ShowSimpleWithCamera(const std::wstring& kind, const std::wstring& name, int visible,
                                      const std::wstring& transition, int reload) {
    CBaseBack::ShowSimpleWithCamera(kind, name, visible, std::wstring(), reload);
    ForEachChild([&](CBaseBack& child) { child.ShowSimpleWithCamera(kind, name, visible, transition, reload); });
}

// Splits the transition as ShowSimpleWithCamera does: the level gets an empty one, the regions the
// caller's.
void CBaseLevel::ShowComplexWithCamera(const std::wstring& kind, const std::wstring& name, int visible,
                                       const std::wstring& transition, int reload) {
    CBaseBack::ShowComplexWithCamera(kind, name, visible, std::wstring(), reload);
    ForEachChild([&](CBaseBack& child) { child.ShowComplexWithCamera(kind, name, visible, transition, reload); });
}

// On itself the level calls the plain ApplyUpdate, since ApplyUpdateAll here would call itself
// without end; the regions get ApplyUpdateAll.
void CBaseLevel::ApplyUpdateAll(const std::wstring& name, int value) {
    ApplyUpdate(name, value);
    ForEachChild([&](CBaseBack& child) { child.ApplyUpdateAll(name, value); });
}

bool CBaseLevel::IsObjectUpdatedAny(const std::wstring& name) {
    if (IsObjectUpdated(name)) return true;
    bool any = false;
    // ForEachChild goes on after a hit, but the short-circuit means that no further region is
    // asked once one has answered true.
    ForEachChild([&](CBaseBack& child) { any = any || child.IsObjectUpdatedAny(name); });
    return any;
}

// The level answers first and a hit there spares the regions. They are asked with the plain
// IsObjectOpen, whereas IsObjectUpdatedAny asks them with its own Any form.
bool CBaseLevel::IsObjectOpenAny(const std::wstring& name) {
    if (IsObjectOpen(name)) return true;
    bool any = false;
    ForEachChild([&](CBaseBack& child) { any = any || child.IsObjectOpen(name); });
    return any;
}

bool CBaseLevel::IsComplexObjectActive(const std::wstring& kind, const std::wstring& name) {
    if (CBaseBack::IsComplexObjectActive(kind, name)) return true;
    bool any = false;
    ForEachChild([&](CBaseBack& child) { any = any || child.IsComplexObjectActive(kind, name); });
    return any;
}

// The regions come first here; the level is asked only when none of them has the action.
bool CBaseLevel::HasAction(const std::wstring& name) {
    bool any = false;
    ForEachChild([&](CBaseBack& child) { any = any || child.HasAction(name); });
    return any || CBaseBack::HasAction(name);
}

// Adds the level's count to those of its regions: 2 in the level and 1 and 0 in two regions give
// 3. The same filter value goes to each of them.
int CBaseLevel::CountAvailableFindTasks(int all) {
    int sum = CBaseBack::CountAvailableFindTasks(all);
    ForEachChild([&](CBaseBack& child) { sum += child.CountAvailableFindTasks(all); });
    return sum;
}

int CBaseLevel::CountPushTasks() {
    int sum = CBaseBack::CountPushTasks();
    ForEachChild([&](CBaseBack& child) { sum += child.CountPushTasks(); });
    return sum;
}

// Counts with a fixed 0 for the level and the regions alike. The level calls CountMouseTasks on
// itself, not this method, so its own tasks enter the sum once.
int CBaseLevel::CountMouseTasksAll() {
    int sum = CountMouseTasks(0);
    ForEachChild([&](CBaseBack& child) { sum += child.CountMouseTasks(0); });
    return sum;
}

// The level draws nothing here itself. Regions are tried in ForEachChild order until one reports
// that it drew the item; the short-circuit keeps the later ones from drawing it a second time.
// False means that no region took it.
bool CBaseLevel::RenderCarriedItem(const std::wstring& name, const qrnmath::Vec3f& point) {
    bool drawn = false;
    ForEachChild([&](CBaseBack& child) { drawn = drawn || child.RenderCarriedItem(name, point); });
    return drawn;
}

// Only the regions are told; the level does nothing of its own with the item here.
void CBaseLevel::OnInventoryItem(const std::wstring& name) {
    ForEachChild([&](CBaseBack& child) { child.OnInventoryItem(name); });
}

// ---- In-scene operations ----------------------------------------------------

CBaseBack* CBaseLevel::SceneByName(const std::wstring& scene) {
    if (scene.empty()) return this;
    // Uses find rather than the index operator, so that asking for an unknown name does not add an
    // empty entry to SubScenes.
    const auto it = SubScenes.find(scene);
    // An unknown name gives null, so every caller below tests the pointer before using it.
    return it == SubScenes.end() ? nullptr : it->second;
}

// An unknown scene gives 0 without running anything, and nothing is logged, so the caller cannot
// tell it from an action that itself returned 0.
int CBaseLevel::RunActionIn(const std::wstring& scene, const std::wstring& name, ERunType type,
                            const SActionStep* pattern, int mask) {
    CBaseBack* target = SceneByName(scene);
    return target ? target->RunAction(name, type, pattern, mask) : 0;
}

int CBaseLevel::RunBackActionIn(const std::wstring& scene, const std::wstring& name, ERunType type,
                                const SActionStep* pattern, int mask) {
    CBaseBack* target = SceneByName(scene);
    return target ? target->RunBackAction(name, type, pattern, mask) : 0;
}

// With an unknown scene the update is dropped silently; the other Apply methods below do the same.
void CBaseLevel::ApplyUpdateIn(const std::wstring& scene, const std::wstring& name, int value) {
    if (CBaseBack* target = SceneByName(scene)) target->ApplyUpdate(name, value);
}

void CBaseLevel::ApplyRender2DIn(const std::wstring& scene, const std::wstring& name, int value) {
    if (CBaseBack* target = SceneByName(scene)) target->ApplyRender2D(name, value);
}

void CBaseLevel::ApplyTopRenderIn(const std::wstring& scene, const std::wstring& name, int value) {
    if (CBaseBack* target = SceneByName(scene)) target->ApplyTopRender(name, value);
}

void CBaseLevel::ApplyVisibleIn(const std::wstring& scene, const std::wstring& name, int value,
                                const std::wstring& transition, int reload) {
    if (CBaseBack* target = SceneByName(scene)) target->ApplyVisible(name, value, transition, reload);
}

void CBaseLevel::ApplyOpenIn(const std::wstring& scene, const std::wstring& name, int value) {
    if (CBaseBack* target = SceneByName(scene)) target->ApplyOpen(name, value);
}

void CBaseLevel::ApplyVisibleMaskIn(const std::wstring& scene, const std::wstring& prefix, int value,
                                    const std::wstring& transition, int reload, int first, int last) {
    if (CBaseBack* target = SceneByName(scene))
        target->ApplyVisibleMask(prefix, value, transition, reload, first, last);
}

void CBaseLevel::ApplyVisibleMaskTriIn(const std::wstring& scene, const std::wstring& prefix, int value, int first,
                                       int last) {
    if (CBaseBack* target = SceneByName(scene)) target->ApplyVisibleMaskTri(prefix, value, first, last);
}

// False has two meanings in this and the next two queries: the object is not in that state, or
// there is no such scene.
bool CBaseLevel::IsObjectUpdatedIn(const std::wstring& scene, const std::wstring& name) {
    CBaseBack* target = SceneByName(scene);
    return target && target->IsObjectUpdated(name);
}

bool CBaseLevel::IsObjectVisibleIn(const std::wstring& scene, const std::wstring& name) {
    CBaseBack* target = SceneByName(scene);
    return target && target->IsObjectVisible(name);
}

bool CBaseLevel::IsObjectOpenIn(const std::wstring& scene, const std::wstring& name) {
    CBaseBack* target = SceneByName(scene);
    return target && target->IsObjectOpen(name);
}

// ---- Forwarding to the open region -------------------------------------------

// The level's own version, then the region's in a region mode.
#define QRN_OWN_THEN_REGION(Operation)                     \
    void CBaseLevel::Operation() {                         \
        CBaseBack::Operation();                            \
        if (InRegionMode() && ActiveRegion) ActiveRegion->Operation(); \
    }

// Each line defines one whole method. Both tests in the macro are needed: OpenRegion sets
// ActiveRegion without touching the mode queue, so another mode may still be in front, and a
// region mode can be in front with no region left, a case UpdateOpenRegion ends with
// FinishMode(0).
QRN_OWN_THEN_REGION(PauseSounds)
QRN_OWN_THEN_REGION(ResumeSounds)
QRN_OWN_THEN_REGION(StopSounds)
QRN_OWN_THEN_REGION(AmbientSoundsActionA)
QRN_OWN_THEN_REGION(AmbientSoundsActionB)
QRN_OWN_THEN_REGION(HaltAmbientSounds)
QRN_OWN_THEN_REGION(HaltMusic)
QRN_OWN_THEN_REGION(StopAmbientSounds)
QRN_OWN_THEN_REGION(StopMusic)
QRN_OWN_THEN_REGION(PauseVideoObjects)
QRN_OWN_THEN_REGION(ResumeVideoObjects)

#undef QRN_OWN_THEN_REGION

void CBaseLevel::UpdatePaused(float dt) {
    // While paused, only the region's paused update and the level's random sounds and music
    // advance; the rest of the work done in Update stands still.
    if (InRegionMode() && ActiveRegion) ActiveRegion->UpdatePaused(dt);
    UpdateRandomSounds(dt);
    UpdateMusic(dt);
}

void CBaseLevel::UpdateOpenRegionPaused(float dt) {
    if (InRegionMode() && ActiveRegion) ActiveRegion->UpdatePaused(dt);
}

// Render calls this after the dark screen and before the panel, so the region lies over the
// darkened scene and under the panel. While the region is modal busy, this is all that Render
// draws.
void CBaseLevel::RenderOpenRegion() {
    if (InRegionMode() && ActiveRegion) ActiveRegion->Render();
}

// Render calls this after the panel, the second object pass and the item menu, so whatever the
// region draws here covers them.
void CBaseLevel::DrawOpenRegionFromParent() {
    if (InRegionMode() && ActiveRegion) ActiveRegion->DrawFromParent();
}

// The region's answer replaces the level's: with a region in front, the level's own conditions are
// not looked at.
bool CBaseLevel::CanClose() {
    if (InRegionMode() && ActiveRegion) return ActiveRegion->CanClose();
    return CBaseBack::CanClose();
}

// With no mode queued, ModeCount must be 0 as well. With one queued, only an open region can make
// the level idle, by being idle itself; any other front mode means busy.
bool CBaseLevel::IsIdle() {
    if (ModeQueue.empty()) return ModeCount == 0;
    if (IsRegionOpen() && ActiveRegion) return ActiveRegion->IsIdle();
    return false;
}

bool CBaseLevel::IsItemMenuMode() {
    if (ModeQueue.empty()) return false;
    // The level's own item menu counts first; otherwise an open region may be showing one of its
    // own.
    if (ModeQueue.front() == kBackModeItemMenu) return true;
    if (IsRegionOpen() && ActiveRegion) return ActiveRegion->IsItemMenuMode();
    return false;
}

bool CBaseLevel::QueueItemMenu(const std::wstring& name) {
    if (IsRegionOpen() && ActiveRegion) return ActiveRegion->QueueItemMenu(name);
    return CBaseBack::QueueItemMenu(name);
}

float CBaseLevel::GetNamedValue(const std::wstring& name) {
    if (IsRegionOpen() && ActiveRegion) {
        const float value = ActiveRegion->GetNamedValue(name);
        // Any value above -0.5 is taken as the region's answer, 0 included. A result of -1 passes
        // the question on to the level, so a region cannot give an answer of -0.5 or less through
        // here.
        if (value > -0.5f) return value;
    }
    return CBaseBack::GetNamedValue(name);
}

// Closes the region whatever mode is in front, and ignores CloseRegion's result. Its
// "close_region_" action is not run here.
void CBaseLevel::ReleaseMiniGame() {
    CBaseBack::ReleaseMiniGame();
    if (!ActiveRegion) return;
    ActiveRegion->CloseRegion(0.0f);
    // OpenRegion refuses to open another region while this is set. If a region mode is still in
    // front, the next UpdateOpenRegion finds no region and finishes that mode.
    ActiveRegion = nullptr;
}
