// CBaseLevel, a level: a scene the player walks into. Besides the scene it
// owns the close-up regions of its location (by the names the episode lists
// for it), opens one of them at a time over itself, keeps the portals to
// other scenes with their arrow cursor and camera targets, answers the hint
// button and draws the tail of a clip that hides on the level. The story
// logic makes one per entry of the level list through the scene factory, as
// this class or as the script class named for the scene file.
//
// The class is split into files by job:
//   BaseLevel.cpp          construction, release, episode start, entering
//   BaseLevelChildren.cpp  the operations broadcast to the regions, the
//                          ...In operations by region name, the operations
//                          forwarded to the open region
//   BaseLevelActions.cpp   actions, steps, clicks, hovers, the console
//   BaseLevelRegions.cpp   opening, driving and closing a region
//   BaseLevelPortals.cpp   arrows, camera targets and scene-change sounds
//   BaseLevelFrame.cpp     the level's update and drawing, the overlay clip
//   HintSearch.cpp         the hint button's search (shared with regions)
//
// Region modes: 4 (a region is open or opening), 5 (closing after a close
// request), 11 (closing after it finished). While one of them is at the
// front of the mode queue, ActiveRegion is the region concerned.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Levels/BaseBack.h"
#include "Levels/CounterReads.h"

class CBaseRegion;

class CBaseLevel : public CBaseBack {
public:
    // Script classes take the core too: the scene factory passes it on.
    explicit CBaseLevel(qrngame::CGameCore* core);
    ~CBaseLevel() override;

    // ---- The level's own operations ------------------------------------
    virtual void HighlightCandidate(const std::wstring& kind, const SSimpleObjectInfo& entry);
    virtual int UpdatePicking(float dt, qrngame::CMouseCursor* cursor);
    // The script's per-frame hook; scripts override it and call it.
    virtual int UpdateLevel(float dt, qrngame::CMouseCursor* cursor);
    // 1 when the region was made active (the caller queues mode 4); the
    // option has no effect on the region.
    virtual int OpenRegion(const std::wstring& name, int option, int showFrame, int drawnByParent,
                           int startFromOpener);
    virtual void UpdateOpenRegion(float dt, qrngame::CMouseCursor* cursor);
    virtual void UpdateOpenRegionPaused(float dt);
    virtual void RenderOpenRegion();
    virtual void DrawOpenRegionFromParent();
    virtual void ResetCursor();
    virtual void RenderTransition();
    virtual void AddPortalArrow(int index);
    virtual void RemovePortalArrow(int index);
    virtual void UpdateHook(float dt);
    // Whether clicking that "region" object opens a region with work left.
    virtual bool RegionHasWork(const std::wstring& name, int flag);
    virtual void RemoveIdleRegionSelections();
    virtual int RenderWithoutInterface();
    virtual int RenderObjectsAndPanel();
    virtual int UpdateObjects3D(float dt, qrngame::CMouseCursor* cursor);
    virtual int UpdateNoPicking(float dt, qrngame::CMouseCursor* cursor);
    virtual bool IsObjectOpenAny(const std::wstring& name);
    virtual int CountMouseTasksAll();
    // The hint button: 1 a hint was given, -1 it points out of the level, 0
    // nothing was shown.
    virtual int ShowHint(int flag);
    virtual bool HasActiveMorph();
    virtual void AfterFirstUpdate();
    virtual int GetDrawEpisodeFade() { return DrawEpisodeFade; }
    virtual void SetDrawEpisodeFade(int value) { DrawEpisodeFade = value; }

    // ---- Overrides: life cycle -------------------------------------------
    using CBaseBack::Load;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Release(int flags) override;
    int ReInit() override;
    int LoadLogicInfo(TiXmlElement* info) override;
    bool InitBack(CBaseEpisod* episode, CBaseBack* parent) override;
    bool InitBackFromSave(CBaseEpisod* episode, CBaseBack* parent) override;
    int StartBack(int flags) override;
    int RefreshObjectStates(int flags) override;
    void EraseBackSave(const std::wstring& name) override;
    void EraseBackSave2(const std::wstring& name) override;
    void ResetPushGroups() override;
    void ClearSimpleEntryFlags(const std::wstring& kind, const SSimpleObjectInfo& entry) override;

    // ---- Overrides: broadcast to the regions -----------------------------
    void CollectComplexPieces(const std::wstring& kind, SComplexTask& task) override;
    void OpenSimpleObject(const std::wstring& kind, const std::wstring& name, const std::wstring& transition,
                          int mark) override;
    void OpenComplexObject(const std::wstring& kind, const std::wstring& name, const std::wstring& transition,
                           int mark) override;
    void CloseSimpleObject(const std::wstring& kind, const std::wstring& name) override;
    void CloseComplexObject(const std::wstring& kind, const std::wstring& name) override;
    void ShowSimpleWithCamera(const std::wstring& kind, const std::wstring& name, int visible,
                              const std::wstring& transition, int reload) override;
    void ShowComplexWithCamera(const std::wstring& kind, const std::wstring& name, int visible,
                               const std::wstring& transition, int reload) override;
    void ApplyUpdateAll(const std::wstring& name, int value) override;
    bool IsObjectUpdatedAny(const std::wstring& name) override;
    bool IsComplexObjectActive(const std::wstring& kind, const std::wstring& name) override;
    bool HasAction(const std::wstring& name) override;
    int CountAvailableFindTasks(int all) override;
    int CountPushTasks() override;
    bool RenderCarriedItem(const std::wstring& name, const qrnmath::Vec3f& point) override;
    void OnInventoryItem(const std::wstring& name) override;

    // ---- Overrides: the ...In operations by region name ------------------
    int RunActionIn(const std::wstring& scene, const std::wstring& name, ERunType type, const SActionStep* pattern,
                    int mask) override;
    int RunBackActionIn(const std::wstring& scene, const std::wstring& name, ERunType type,
                        const SActionStep* pattern, int mask) override;
    void ApplyUpdateIn(const std::wstring& scene, const std::wstring& name, int value) override;
    void ApplyRender2DIn(const std::wstring& scene, const std::wstring& name, int value) override;
    void ApplyTopRenderIn(const std::wstring& scene, const std::wstring& name, int value) override;
    void ApplyVisibleIn(const std::wstring& scene, const std::wstring& name, int value,
                        const std::wstring& transition, int reload) override;
    void ApplyOpenIn(const std::wstring& scene, const std::wstring& name, int value) override;
    void ApplyVisibleMaskIn(const std::wstring& scene, const std::wstring& prefix, int value,
                            const std::wstring& transition, int reload, int first, int last) override;
    void ApplyVisibleMaskTriIn(const std::wstring& scene, const std::wstring& prefix, int value, int first,
                               int last) override;
    bool IsObjectUpdatedIn(const std::wstring& scene, const std::wstring& name) override;
    bool IsObjectVisibleIn(const std::wstring& scene, const std::wstring& name) override;
    bool IsObjectOpenIn(const std::wstring& scene, const std::wstring& name) override;

    // ---- Overrides: forwarded to the open region -------------------------
    bool QueueItemMenu(const std::wstring& name) override;
    bool IsIdle() override;
    bool CanClose() override;
    bool IsItemMenuMode() override;
    float GetNamedValue(const std::wstring& name) override;
    void PauseSounds() override;
    void ResumeSounds() override;
    void StopSounds() override;
    void AmbientSoundsActionA() override;
    void AmbientSoundsActionB() override;
    void HaltAmbientSounds() override;
    void HaltMusic() override;
    void StopAmbientSounds() override;
    void StopMusic() override;
    void PauseVideoObjects() override;
    void ResumeVideoObjects() override;
    void UpdatePaused(float dt) override;
    void ReleaseMiniGame() override;

    // ---- Overrides: actions, clicks, modes -------------------------------
    int RunAction(const std::wstring& name, ERunType type, const SActionStep* pattern, int mask) override;
    int ExecuteActionStep(SActionStep& step, ERunType mode, int randomize) override;
    bool FindAction(const std::wstring& name, SActionInfo*& action) override;
    int RunMmActions(int index, const std::wstring& category, const std::wstring& kind,
                     const std::wstring& name) override;
    int OnObjectClicked(int index, const std::wstring& category, const std::wstring& kind,
                        const std::wstring& name) override;
    int OnMouseOverObject(const std::wstring& kind, int index) override;
    void QueueMode(int mode, int data) override;
    void StartMode(int data) override;
    void CloseMode(int finishNow) override;
    void CloseOnRequest(int flags) override;
    int RunDebugKey(const std::wstring& command) override;
    int RunConsoleCommand(const std::wstring& command) override;
    bool AddHintCandidate(const std::wstring& kind, const std::wstring& name, std::vector<int>& candidates,
                          int index, const std::wstring& filterKind) override;
    bool HasHintTarget() override;
    bool HasHintTargetAt(CHintStateLog& state) override;

    // ---- Overrides: the frame ---------------------------------------------
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Render() override;

    // ---- Fields ------------------------------------------------------------
    // Child regions by region name (exact); borrowed: the story logic owns
    // every region.
    std::map<std::wstring, CBaseBack*> SubScenes;
    CBaseRegion* ActiveRegion = nullptr;  // open or closing; null when none
    std::vector<int32_t> PortalArrows;    // record indices, each at most once
    std::map<int, int> PortalTargets;     // portal record -> its "TPOC_" record
    // The "region" object clicked last, or the opener an open-region step
    // names; handed to the region it opens.
    std::wstring ClickedRegionName;
    int32_t DrawEpisodeFade = 1;
    int32_t SuppressInterface = 0;  // 1 only inside RenderWithoutInterface
    float OverlayClipAlpha = 0.0f;

protected:
    // Front mode 4, 5 or 11 with a region to address.
    bool InRegionMode() const;
    // The region is open: mode 4 in front.
    bool IsRegionOpen() const;
    // The scene an ...In operation addresses: this level for an empty name,
    // the child of that name, or null.
    CBaseBack* SceneByName(const std::wstring& scene);
    // Every non-null child, in map order.
    template <class F>
    void ForEachChild(F f) {
        for (auto& [name, child] : SubScenes)
            if (child) f(*child);
    }
    // The children first in an action search: 0 stops it (a child refused),
    // 1 decides it (a test with a pattern found a child that did not refuse),
    // -1 goes on.
    int RunActionInChildren(const std::wstring& name, ERunType type, const SActionStep* pattern, int mask);
    // The region a "region" object opens, found by probing its actions; null
    // when none of them opens one of this level's regions. While a lookup
    // memo is open, each object is probed once.
    CBaseBack* ProbeRegionOf(const std::wstring& name);
    // Portal arrows, camera start and sound after a click that leaves.
    void WalkThroughPortal(int index, const std::wstring& kind, const std::wstring& name);
    // The end of a region's closing: its action, the opener's task, the mode.
    void FinishRegionClose(bool finished);
    // The mode entry in front changes kind without restarting.
    void ReplaceFrontMode(int mode);

private:
    // HasHintTargetAt's last answer and the state of play it was for: the
    // state log's generation, the units and counters its search read
    // (Levels/HintStateKey.h).
    struct SHintAnswer {
        bool known = false;
        uint64_t log = 0;  // the log's serial
        uint64_t generation = 0;
        SCounterReads reads;
        bool hasTarget = false;
    } hintAnswer_;
    // ProbeRegionOf's answers in the lookup memo of probesEpoch_: object
    // name to the probed region's name and scene.
    struct SProbe {
        std::wstring regionName;
        CBaseBack* region = nullptr;
    };
    TNameHashMap<SProbe> probes_;
    uint64_t probesEpoch_ = 0;
};

// The developer key "win" while a mini-game is in front (levels and
// regions alike): the mini-game is finished as solved and dropped. 1 when
// it acted.
int WinMiniGameKey(CBaseBack& scene, const std::wstring& command);
