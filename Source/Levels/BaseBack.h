// CBaseBack, the scene ("back"): a set of named objects loaded from the
// scene's files, the hidden-object tables that give some of them a meaning,
// the effect objects and the form that animate or replace some of them, and
// the machinery every scene shares (picking, actions, interface modes, zoom,
// fades, sounds, saved state). Every scene of the game is a level or a
// close-up region derived from it, or a scene script derived from one of
// those; the story logic creates each scene once and keeps it for the run.
//
// Every operation is virtual and the scene calls its own operations through
// the virtual interface, so that an override in a level, a region or a
// script takes effect everywhere. The class is split into files by job:
//   BaseBack.cpp            construction, release, trivial members, named values
//   BaseBackNames.cpp       objects by name: lookups, flags, step targets
//   BackObjectAs.h          the typed getters
//   BaseBackLoad.cpp        life cycle: creation, load, start, unload
//   BaseBackFiles.cpp       the scene file, its tables, models and hit meshes
//   BaseBackForm.cpp        the form companion and the console commands
//   BaseBackSave.cpp        saved object state: the scene's key, whole-scene operations, restore
//   BaseBackSavedValues.cpp saved single values by object index and name
//   BaseBackOverlays.cpp    darkening screen, blackout, alpha fades of objects
//   BaseBackProgress.cpp    Beg and End counters, entries shown with a transition, the panel's hint
//   BaseBackActions.cpp     the ...In operations that reach a region by name
//   BaseBackRunner.cpp      named actions and their branches
//   BaseBackConditions.cpp  branch conditions
//   BaseBackSteps.cpp       the step executor (its rows in BackSteps*.cpp)
//   BaseBackDelayed.cpp     the delayed-step queue
//   BaseBackModes.cpp       the interface-mode queue
//   BaseBackZoom.cpp        zoom and magnifier
//   BaseBackRender.cpp      the frame: update, picking pass, both render passes
//   BaseBackEffects.cpp     effect objects made from the effect companion
//   BaseBackSounds.cpp      the scene's sound managers and random sound groups
//   BaseBackPaths.cpp       path objects from the path companion
//   BaseBackDebug.cpp       developer keys
//   HiddenKinds.h           the rules of the hidden-object kinds
//   BaseBackEntries.cpp     hidden-object entries by name and index, the camera-reveal list
//   BaseBackGroups.cpp      groups reset and applied, tasks opened and deleted
//   BaseBackCounters.cpp    the task counters
//   BaseBackClicks.cpp      the pointer chain: hover, cursors, clicks by kind
//   BaseBackClickTest.cpp   whether a press would be accepted, without side effects
//   BaseBackHighlights.cpp  the glow list
//   BaseBackParticles.cpp   selection particles and the collection burst
//   BaseBackTips.cpp        tips
//   BaseBackPlay.cpp        the hint search
// Operations not built yet do nothing and answer their neutral value.
//
// Names of objects are compared exactly, with case, everywhere in the scene:
// the two name maps are the only way from a name to a record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Common/GameContext.h"
#include "Common/HintPopup.h"
#include "Common/PanelView.h"
#include "Common/StoryView.h"
#include "Levels/BackRecords.h"
#include "Levels/HoverNames.h"
#include "QRNGame/BaseObject.h"
#include "QRNMath/Mat4.h"
#include "QRNMath/Vec3.h"
#include "Logic/ActionRunning.h"
#include "Save/ActionRecords.h"
#include "Save/ContextPlayer.h"
#include "Save/LookupMemo.h"
#include "Save/NameHash.h"
#include "Save/Utf16Order.h"

class CBaseEpisod;
class CBaseMiniGame;
class CHintStateLog;
class SBaseSaveInfo;
struct SComplexTask;
struct SSaveInfoEntry;

namespace qrngame {
class CDialogManager;
class CGameCore;
class CGManagerAmbientSound;
class CGManagerSound;
class CGUIForm;
class CMouseCursor;
class CParticleSystem;
class CStaticObject3D;
}  // namespace qrngame

// Name to object index (looked up only, so hashed).
using TObjectIndexMap = TNameHashMap<int32_t>;
// Hidden-object entries by kind prefix ("find", "push", "hog", ...).
using TSimpleInfoMap = TNameMap<std::vector<SSimpleObjectInfo>>;
using TComplexInfoMap = TNameMap<std::vector<SComplexObjectInfo>>;

class CBaseBack : public qrngame::CBaseObject {
public:
    explicit CBaseBack(qrngame::CGameCore* core);
    ~CBaseBack() override;

    // ---- What the scene shares with the game (Common/GameContext.h) ------
    // The scene and its scripts reach the player, the panel, the pop-ups,
    // the windows over play and the story controller only through these.
    // The context is kept by address: it must outlive the scene.
    void SetContext(const SGameContext* context) { context_.Set(context); }
    const SGameContext& Context() const { return context_.Get(); }
    SUserInfo& Player() const { return player_.Of(Context(), L"A scene"); }
    IPanelView* Panel() const { return Context().panel; }
    IStoryView* Story() const { return Context().story; }
    // The story's character dialogs of the panel (tips speak through them);
    // null without a story or before it loaded them.
    qrngame::CDialogManager* PanelDialogs() const;

    // ---- Engine slots -------------------------------------------------
    using qrngame::CBaseObject::Load;
    // Companion files and every object.
    int Load(unsigned long flags) override;
    // 0 in the scene class: levels and regions draw and run the frame.
    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    // Frees the scene's objects, tables and sound managers.
    int Release(int flags) override;
    // Gives the engine resources back and deletes the effect objects.
    int UnLoad(unsigned long flags) override;

    // ---- Loading --------------------------------------------------------
    virtual bool IsActionRunning(const std::wstring& name);
    virtual int LoadFromXml(const std::wstring& path);
    virtual int LoadAnimObjects(const std::wstring& animFile, const std::wstring& renderFile);
    virtual int LoadLogicInfo(TiXmlElement* info);
    virtual int LoadStaticObjects(const std::wstring& renderFile);
    virtual int LoadTriangleObjects(const std::wstring& triangleFile);
    // Whether every record an Info entry points at has its model and hit
    // mesh; each one that lacks it is logged.
    bool TaskRecordsWhole() const;
    virtual int LoadPathObjects(const std::wstring& pathFile);
    virtual int LoadFormObjects(const std::wstring& formFile, const std::wstring& renderFile,
                                const std::wstring& triangleFile);
    virtual void ResetObjects();

    // ---- Hidden-object groups ---------------------------------------------
    virtual void ResetAllGroups();
    virtual void ApplyTaskStates(int show);
    virtual void RestoreObjectStates();
    virtual void ClearAlphaFades();
    virtual void ClearSimpleEntryFlags(const std::wstring& kind, const SSimpleObjectInfo& entry);
    virtual void ResetSimpleGroup(const std::wstring& kind);
    virtual void HighlightByKind(const std::wstring& kind, const SSimpleObjectInfo& entry, int show);
    virtual void ApplySimpleGroupTasks(const std::wstring& kind, int show);
    virtual void ClearComplexPieceFlags(const std::wstring& kind, const SComplexPieceInfo& piece);
    virtual void ResetComplexGroup(const std::wstring& kind);
    virtual void HighlightPushObject(const std::wstring& kind, const SComplexPieceInfo& piece);
    virtual void ApplyComplexGroupTasks(const std::wstring& kind, int show);

    // ---- Actions ----------------------------------------------------------
    // The run type (ERunType, Logic/ActionRunning.h) says what a run does. A
    // pattern (null when none) with its field mask (-1 when none) asks a
    // test run whether a step matches.
    virtual int RunActionIn(const std::wstring& scene, const std::wstring& name, ERunType type,
                            const SActionStep* pattern, int mask);
    virtual int RunAction(const std::wstring& name, ERunType type, const SActionStep* pattern, int mask);
    virtual int ExecuteActionStep(SActionStep& step, ERunType mode, int randomize);
    virtual int RunIfBlock(SActionIfBlock& block, SActionInfo& action, const std::wstring& branchName,
                           int& result, ERunType type, const SActionStep* pattern, int mask);
    virtual int CheckCondition(const SActionCondition& condition, SActionInfo& action);
    virtual int RunCountedIfBlock(SActionIfBlock& block, SActionInfo& action,
                                  const std::wstring& branchName, int& result, ERunType type,
                                  const SActionStep* pattern, int mask);
    virtual int CheckIndexCondition(const SActionCondition& condition, SActionInfo& action);
    // The script hook: asked for an action the scene does not have and after
    // the default steps of an action none of whose branches ran. 1 here.
    virtual int OnScriptEvent(const std::wstring& name, ERunType type);
    // The action record of that name; none in the scene class.
    virtual bool FindAction(const std::wstring& name, SActionInfo*& action);

    // ---- Hidden-object entries ------------------------------------------
    virtual bool IsLastPieceAt(const std::wstring& kind, const std::wstring& name, int index);
    virtual bool HasComplexPieceAt(int index);
    virtual bool FindComplexPieceAt(int index, std::wstring& kind, SComplexObjectInfo*& entry,
                                    SComplexPieceInfo*& piece);
    virtual bool HasComplexObject(const std::wstring& kind, const std::wstring& name);
    virtual bool FindComplexObject(const std::wstring& kind, const std::wstring& name,
                                   SComplexObjectInfo*& entry);
    virtual bool HasSimpleObjectAt(int index);
    virtual bool FindSimpleObjectAt(int index, std::wstring& kind, SSimpleObjectInfo*& entry);
    // The same without a copy: `kind` points at the entry's group name.
    bool SimpleObjectAt(int index, const std::wstring*& kind, SSimpleObjectInfo*& entry);
    virtual bool HasSimpleObject(const std::wstring& kind, const std::wstring& name);
    virtual bool FindSimpleObject(const std::wstring& kind, const std::wstring& name,
                                  SSimpleObjectInfo*& entry);

    // ---- Clicks and cursors -----------------------------------------------
    virtual int RunMmActions(int index, const std::wstring& category, const std::wstring& kind,
                             const std::wstring& name);
    virtual int OnObjectClicked(int index, const std::wstring& category, const std::wstring& kind,
                                const std::wstring& name);
    virtual int ClickSimpleByKind(int index, const std::wstring& kind, const std::wstring& name);
    virtual int ClickComplexPiece(int index, const std::wstring& kind, const std::wstring& name);
    virtual int CanClickObject(int index, const std::wstring& category, const std::wstring& kind,
                               const std::wstring& name, const SActionStep* probe, int mask);
    virtual int CanClickSimple(int index, const std::wstring& kind, const std::wstring& name,
                               const SActionStep* probe, int mask);
    virtual int CanClickComplex(int index, const std::wstring& kind, const std::wstring& name,
                                const SActionStep* probe, int mask);
    virtual int OnClickSimpleObject(int index, int pressed);
    virtual int OnClickComplexObject(int index, int pressed);
    virtual int OnClickOtherObject(int index, int pressed);
    virtual int OnClickObject(int index, int pressed, qrngame::CMouseCursor* cursor);
    virtual int OnMouseOverObject(const std::wstring& kind, int index);
    virtual void OnMouseOverPushObject(const std::wstring& kind);
    virtual void ShowObjectParticles(int index);

    // ---- Frame and drawing ------------------------------------------------
    virtual int UpdateAndPick(float dt, qrngame::CMouseCursor* cursor, int flags);
    virtual void UpdateObjects(float dt);
    virtual void ApplyViewMatrixToObjects();
    virtual void RenderObjects(int topPass);
    virtual void RenderObject(SBackObject& record, int topPass);
    // Draws a record flagged CustomRender; scripts override.
    virtual void RenderCustomObject(SBackObject& record);
    virtual void SetCustomRender(const std::wstring& name, int value);
    virtual void SetZTest(const std::wstring& name, int value);
    virtual void RefreshRender2D(int value);
    virtual void SetRender2DAt(int index, int value);
    virtual void SetObjectRender2D(const std::wstring& name, int value);
    virtual void SetAlphaAll(float alpha);

    // ---- Objects by name ----------------------------------------------------
    virtual int GetObjectIndex(const std::wstring& name);
    virtual int GetTriangleIndex(const std::wstring& name);
    virtual qrngame::CBaseObject* GetObjectByName(const std::wstring& name);
    virtual void SetObjectVisible(const std::wstring& name, int value);
    virtual void SetObjectUpdate(const std::wstring& name, int value);
    virtual void SetObjectOpen(const std::wstring& name, int value);
    virtual void ResetObjectTransform(const std::wstring& name);
    virtual void StartAlphaAction(int index, const std::wstring& text);
    virtual void UpdateAlphaFades(float dt, float scale);

    // ---- Saved object state -------------------------------------------------
    virtual SBaseSaveInfo* GetSaveInfo();
    virtual bool HasSavedBack();
    virtual bool HasSavedObject(const std::wstring& name);
    virtual bool HasSavedObjectAt(int index);
    virtual bool StoreSavedObject(const SSaveInfoEntry& entry);
    virtual bool SetSavedVisible(const std::wstring& name, int value);
    virtual bool SetSavedVisibleAt(int index, int value);
    virtual bool SetSavedState(const std::wstring& name, int value);
    virtual bool SetSavedStateAt(int index, int value);
    virtual bool SaveCurrentPosition(const std::wstring& name);
    virtual bool SetSavedPosition(const std::wstring& name, const qrnmath::Vec3f& position);
    virtual bool SaveCurrentPositionAt(int index);
    virtual bool SetSavedPositionAt(int index, const qrnmath::Vec3f& position);
    virtual bool SetSavedOpen(const std::wstring& name, int value);
    virtual bool SetSavedOpenAt(int index, int value);
    virtual bool SetSavedUpdate(const std::wstring& name, int value);
    virtual bool SetSavedUpdateAt(int index, int value);
    virtual bool SetSavedRender2D(const std::wstring& name, int value);
    virtual bool SetSavedRender2DAt(int index, int value);
    virtual bool SetSavedTopRender(const std::wstring& name, int value);
    virtual bool SetSavedTopRenderAt(int index, int value);
    virtual bool SetSavedMark(const std::wstring& name, int value);
    virtual bool SetSavedMarkAt(int index, int value);
    virtual bool SetSavedInt(const std::wstring& name, int32_t value);
    virtual bool SetSavedIntAt(int index, int32_t value);
    virtual bool SetSavedFloat(const std::wstring& name, float value);
    virtual bool SetSavedFloatAt(int index, float value);
    virtual bool HasSavedEntry(SSaveInfoEntry& entry);
    virtual bool GetSavedVisible(const std::wstring& name, int& value);
    virtual bool GetSavedVisibleAt(int index, int& value);
    virtual bool GetSavedState(const std::wstring& name, int& value);
    virtual bool GetSavedStateAt(int index, int& value);
    virtual bool GetSavedPosition(const std::wstring& name, qrnmath::Vec3f& position);
    virtual bool GetSavedPositionAt(int index, qrnmath::Vec3f& position);
    virtual bool GetSavedOpen(const std::wstring& name, int& value);
    virtual bool GetSavedOpenAt(int index, int& value);
    virtual bool GetSavedUpdate(const std::wstring& name, int& value);
    virtual bool GetSavedUpdateAt(int index, int& value);
    virtual bool GetSavedRender2D(const std::wstring& name, int& value);
    virtual bool GetSavedRender2DAt(int index, int& value);
    virtual bool GetSavedTopRender(const std::wstring& name, int& value);
    virtual bool GetSavedTopRenderAt(int index, int& value);
    virtual bool GetSavedMark(const std::wstring& name, int& value);
    virtual bool GetSavedMarkAt(int index, int& value);
    virtual bool GetSavedInt(const std::wstring& name, int32_t& value);
    virtual bool GetSavedIntAt(int index, int32_t& value);
    virtual bool GetSavedFloat(const std::wstring& name, float& value);
    virtual bool GetSavedFloatAt(int index, float& value);
    virtual bool RemoveSavedObject(const std::wstring& name);
    virtual bool RemoveSavedObjectAt(int index);
    virtual void ClearSavedBack();
    virtual void ClearSavedVisible(const std::wstring& name);
    virtual void ClearSavedVisibleAt(int index);
    virtual void ClearSavedState(const std::wstring& name);
    virtual void ClearSavedStateAt(int index);
    virtual void ClearSavedPosition(const std::wstring& name);
    virtual void ClearSavedPositionAt(int index);
    virtual void ClearSavedOpen(const std::wstring& name);
    virtual void ClearSavedOpenAt(int index);
    virtual void ClearSavedUpdate(const std::wstring& name);
    virtual void ClearSavedUpdateAt(int index);
    virtual void ClearSavedRender2D(const std::wstring& name);
    virtual void ClearSavedRender2DAt(int index);
    virtual void ClearSavedTopRender(const std::wstring& name);
    virtual void ClearSavedTopRenderAt(int index);
    virtual void ClearSavedMark(const std::wstring& name);
    virtual void ClearSavedMarkAt(int index);
    virtual void ClearSavedInt(const std::wstring& name);
    virtual void ClearSavedIntAt(int index);
    virtual void ClearSavedFloat(const std::wstring& name);
    virtual void ClearSavedFloatAt(int index);

    // ---- Interface modes and zoom -----------------------------------------
    virtual void QueueMode(int mode, int data);
    virtual void FinishMode(int finishNow);
    virtual void StartMode(int data);
    virtual void CloseMode(int finishNow);
    virtual bool ZoomToPoint(const qrnmath::Vec3f& point, float scale, float frameScale, float speed,
                             int frameShown);
    virtual bool ZoomToObject(const std::wstring& name, float scale, float frameScale, float speed,
                              int frameShown);
    virtual bool ZoomOut();
    virtual void UpdateZoom(float dt, int force);
    virtual void PanZoomedView(const qrnmath::Vec3f& point);
    virtual void RenderZoomFrame();
    virtual void SetRevealAlpha(float alpha);
    virtual void ApplyZoomMatrix();
    virtual void AddRevealObject(const std::wstring& category, const std::wstring& kind,
                                 const std::wstring& name);
    virtual void AddRevealObjectsByPattern(const std::wstring& prefix, int first, int last);
    virtual void FinishFoundFades();
    virtual void UpdatePauseMode(float dt);
    virtual void UpdateItemMenuMode(float dt, qrngame::CMouseCursor* cursor);
    virtual void RenderItemMenuMode();

    // ---- Glows and selection particles ------------------------------------
    virtual void AddSelectionParticle(int key, int style);
    // Empties a particle layer the panel lends to a starting scene: its
    // particles and the emitters an earlier visit added (an object's sparkles
    // left switched on would go on bursting over every later scene).
    static void TakeLentLayer(qrngame::CParticleSystem* layer);
    virtual void RemoveSelectionParticle(int key, int flag);
    virtual void UpdateSelectionParticles(float dt);
    // The cursor is over a "hog" object; nothing in the scene class.
    virtual void OnHogHover(int index);
    virtual void AddHighlight(int key, int glowIndex);
    virtual void HoldHighlight(int key);
    virtual void HoldAllHighlights();
    virtual void DropHighlight(int key);
    virtual void FlashHighlight(int key);
    virtual void UpdateHighlights(float dt);
    virtual void RenderHighlighted(qrngame::CBaseObject* object);
    virtual void SetHighlightAlpha(float alpha);

    // ---- Mini-game, tips, fades, paths ----------------------------------
    virtual void UpdateMiniGameMode(float dt, qrngame::CMouseCursor* cursor);
    virtual void RenderMiniGame();
    virtual int RunEndMiniAction(const std::wstring& name);
    virtual void ShowTip(const std::wstring& text);
    virtual void ShowTipText(const std::wstring& key, const std::wstring& group);
    // The same tip in another dialog of the panel's dialogs file, placed
    // where it covers nothing the scene's tips speak of; a dialog the file
    // lacks is logged and the tip shows in the usual one.
    virtual void ShowTipTextIn(const std::wstring& key, const std::wstring& group, const std::wstring& dialog);
    // A tip with a text (group "k_game_text" when none is named) that stays
    // until a TopText step without a key closes it: a close-up's clue line.
    virtual void ShowLastingTip(const std::wstring& key, const std::wstring& group);
    // "I_Info" and the text in the dialog "tips2_gp".
    virtual void ShowTipDialog(const std::wstring& text);
    virtual void ShowTipById(const std::wstring& name);
    virtual void FadeInDarkScreen(float level);
    virtual void FadeOutDarkScreen(float level);
    virtual void UpdateDarkScreen(float dt);
    virtual void RenderDarkScreen();
    virtual void FadeInBlackout();
    virtual void FadeOutBlackout();
    virtual void UpdateBlackout(float dt);
    virtual void RenderBlackout();
    virtual int StartPathObject(const std::wstring& name, const std::wstring& action, int asMode);
    virtual int StopPathObjects(const std::wstring& name, int runAction);
    virtual int FinishPathObjects(int flags);
    virtual void UpdatePathObjects(float dt);
    // Indexes of the objects named prefix + n for n from first to last
    // (NameModel, then TriangleModel). A negative first is 1; a last not
    // above first is 1000.
    virtual void FindObjectsByPattern(const std::wstring& prefix, int first, int last,
                                      std::vector<int>& indexes);

    // ---- Developer aids ---------------------------------------------------
    virtual int PollDebugKeys(std::wstring& command);
    virtual int RunDebugKey(const std::wstring& command);
    virtual int RunConsoleCommand(const std::wstring& command);
    virtual void UpdateDebugKeys();

    // ---- Modes, hints, delayed steps, tutorial hints ----------------------
    virtual void FinishPendingModes();
    // `follow` and `slot` go to the panel's hint.
    virtual void ShowHintAtObject(int index, qrngame::CBaseObject* follow, int slot);
    virtual void UpdateAutoZoomOut(float dt);
    virtual bool AddHintCandidate(const std::wstring& kind, const std::wstring& name,
                                  std::vector<int>& candidates, int index,
                                  const std::wstring& filterKind);
    virtual void UpdateDelayedSteps(float dt);
    virtual void FlushDelayedSteps();
    virtual int ShowTutorialHint(const std::wstring& name);
    virtual void HideTutorialHint(const std::wstring& name);
    virtual void CancelTutorialHint();
    virtual void UpdateTutorialHint(float dt, qrngame::CMouseCursor* cursor);
    virtual void RenderTutorialHint();
    virtual bool IsTutorialHintShown();
    virtual bool IsCursorOverInterface(qrngame::CMouseCursor* cursor);
    // "mm_", "mc_" or "del_" followed by the hit mesh name, name1, the kind,
    // or kind + "_" + object name, without regard to case.
    virtual bool IsObjectActionName(std::wstring_view action, std::wstring_view name1, std::wstring_view kind,
                                    std::wstring_view objectName, std::wstring_view hitMeshName);

    // ---- Life cycle ---------------------------------------------------------
    virtual int CreateBack(const std::wstring& path);
    virtual int ReInit();
    virtual bool InitBack(CBaseEpisod* episode, CBaseBack* parent);
    virtual bool InitBackFromSave(CBaseEpisod* episode, CBaseBack* parent);
    virtual int StartBack(int flags);
    virtual int RefreshObjectStates(int flags);
    virtual std::wstring GetScenePath();

    // ---- Runs and step targets ----------------------------------------------
    virtual int RunBackActionIn(const std::wstring& scene, const std::wstring& name, ERunType type,
                                const SActionStep* pattern, int mask);
    virtual int RunBackAction(const std::wstring& name, ERunType type, const SActionStep* pattern, int mask);
    virtual bool HasAction(const std::wstring& name);
    virtual void OpenSimpleObject(const std::wstring& kind, const std::wstring& name,
                                  const std::wstring& transition, int mark);
    virtual void OpenComplexObject(const std::wstring& kind, const std::wstring& name,
                                   const std::wstring& transition, int mark);
    virtual void CloseSimpleObject(const std::wstring& kind, const std::wstring& name);
    virtual void CloseComplexObject(const std::wstring& kind, const std::wstring& name);
    virtual void ApplyUpdateIn(const std::wstring& scene, const std::wstring& name, int value);
    virtual void ApplyUpdate(const std::wstring& name, int value);
    virtual void ApplyRender2DIn(const std::wstring& scene, const std::wstring& name, int value);
    virtual void ApplyRender2D(const std::wstring& name, int value);
    virtual void ApplyTopRenderIn(const std::wstring& scene, const std::wstring& name, int value);
    virtual void ApplyTopRender(const std::wstring& name, int value);
    virtual void ApplyVisibleIn(const std::wstring& scene, const std::wstring& name, int value,
                                const std::wstring& transition, int reload);
    // Sets and saves Visible (NameModel, then TriangleModel); a transition
    // "camera" (any case) puts the object on the camera-reveal list, any
    // other non-empty one starts that alpha action.
    virtual void ApplyVisible(const std::wstring& name, int value, const std::wstring& transition,
                              int reload);
    virtual void ApplyOpenIn(const std::wstring& scene, const std::wstring& name, int value);
    virtual void ApplyOpen(const std::wstring& name, int value);
    virtual void ApplyVisibleMaskIn(const std::wstring& scene, const std::wstring& prefix, int value,
                                    const std::wstring& transition, int reload, int first, int last);
    virtual void ApplyVisibleMask(const std::wstring& prefix, int value, const std::wstring& transition,
                                  int reload, int first, int last);
    virtual void ApplyVisibleMaskTriIn(const std::wstring& scene, const std::wstring& prefix, int value,
                                       int first, int last);
    virtual void ApplyVisibleMaskTri(const std::wstring& prefix, int value, int first, int last);
    virtual void ShowSimpleWithCamera(const std::wstring& kind, const std::wstring& name, int visible,
                                      const std::wstring& transition, int reload);
    virtual void ShowComplexWithCamera(const std::wstring& kind, const std::wstring& name, int visible,
                                       const std::wstring& transition, int reload);
    virtual bool IsObjectUpdatedIn(const std::wstring& scene, const std::wstring& name);
    virtual bool IsObjectUpdated(const std::wstring& name);
    virtual bool IsObjectVisibleIn(const std::wstring& scene, const std::wstring& name);
    virtual bool IsObjectVisible(const std::wstring& name);
    virtual bool IsObjectOpenIn(const std::wstring& scene, const std::wstring& name);
    // TriangleModel first (Open 1 or more), then NameModel (Open exactly 1).
    virtual bool IsObjectOpen(const std::wstring& name);
    virtual bool IsObjectUpdatedAny(const std::wstring& name);
    virtual void ApplyUpdateAll(const std::wstring& name, int value);
    virtual bool HasNoDelayedSteps();
    virtual void CollectComplexPieces(const std::wstring& kind, SComplexTask& task);
    virtual void MarkVisitedByName(const std::wstring& name);
    virtual void MarkVisited();
    virtual void DecEndByName(const std::wstring& name);
    virtual void DecEnd();
    virtual bool QueueItemMenu(const std::wstring& name);
    virtual bool IsComplexObjectActive(const std::wstring& kind, const std::wstring& name);
    virtual int CountAvailableFindTasks(int all);
    virtual int CountFindTasks();
    virtual int CountPushTasks();
    virtual int CountMouseTasks(int test);
    virtual bool IsIdle();
    virtual bool HasHintTarget();
    // HasHintTarget in the state of play the log took last
    // (Levels/HintStateKey.h): a scene may answer again what it said while
    // nothing it read changed. Here it always asks.
    virtual bool HasHintTargetAt(CHintStateLog& state);
    virtual bool CanClose();
    // Whether the scene draws the carried item itself; false here.
    virtual bool RenderCarriedItem(const std::wstring& name, const qrnmath::Vec3f& point);
    virtual void OnInventoryItem(const std::wstring& name);
    virtual void CloseOnRequest(int flags);
    virtual void EraseBackSave(const std::wstring& name);
    virtual void EraseBackSave2(const std::wstring& name);

    // ---- Sounds ---------------------------------------------------------------
    virtual void UpdateRandomSounds(float dt);
    virtual void UpdateMusic(float dt);
    virtual void UpdateSounds();
    virtual void PlaySound(const std::wstring& name, float volume, float start, int loop);
    virtual void PlayAmbientSound(const std::wstring& name, float volume, float a, int b, float c, float d);
    virtual void PlayMusic(const std::wstring& name, float volume, float a, int b, float c, float d);
    virtual void ClearAmbientSounds();
    virtual void ClearMusic();
    virtual void StopAmbientSound(const std::wstring& name, float fade);
    virtual void StopMusicTrack(const std::wstring& name, float fade);
    virtual void PauseSounds();
    virtual void ResumeSounds();
    virtual void StopSounds();
    virtual void AmbientSoundsActionA();
    virtual void AmbientSoundsActionB();
    virtual void HaltAmbientSounds();
    virtual void HaltMusic();
    virtual void StopAmbientSounds();
    virtual void StopMusic();
    virtual void ReleaseMiniGame();
    virtual void PauseVideoObjects();
    virtual void ResumeVideoObjects();

    // ---- Named values and the rest ------------------------------------------
    virtual void SetNamedValue(const std::wstring& name, float value);
    virtual void RemoveNamedValue(const std::wstring& name);
    // -1.0 for a name never set.
    virtual float GetNamedValue(const std::wstring& name);
    virtual void UpdatePaused(float dt);
    virtual void ResetPushGroups();
    virtual bool IsItemMenuMode();

    // The named object (NameModel) as class T, or null: silently when the
    // name has no object, with a logged error when the object is of another
    // class. Defined in Levels/BackObjectAs.h.
    template <class T>
    T* GetBackObjectAs(const std::wstring& name);

    // ---- Fields ---------------------------------------------------------------
    // They are public: the episode, the panel, the effect objects and the
    // scripts read and write them directly.
    CBaseEpisod* Episod = nullptr;   // borrowed
    CBaseBack* ParentBack = nullptr;  // the owning level of a close-up region
    int32_t ModeCount = 0;
    int32_t PickBlockCount = 0;
    std::vector<int32_t> ModeQueue;  // EBackMode values; the front one is active
    std::vector<SBackObject> Objects;
    TObjectIndexMap NameModelIndex;
    TObjectIndexMap TriangleModelIndex;
    TSimpleInfoMap SimpleInfo;
    TComplexInfoMap ComplexInfo;
    qrnmath::Mat4f ViewMatrix = qrnmath::Mat4f::Identity();
    std::vector<SAlphaFade> AlphaFades;
    std::vector<SBackPause> Pauses;
    std::vector<std::wstring> PendingMenuItems;
    std::vector<SSelectionParticle> SelectionParticles;
    std::vector<SHighlight> Highlights;
    qrngame::CParticleSystem* ParticleLayerA = nullptr;  // borrowed from the panel
    qrngame::CParticleSystem* ParticleLayerB = nullptr;  // borrowed from the panel
    CBaseMiniGame* MiniGame = nullptr;                   // borrowed from the story logic
    qrngame::CStaticObject3D* DarkScreen = nullptr;      // borrowed from the panel
    int32_t DarkScreenState = 0;
    float DarkScreenAlpha = 1.0f;
    float DarkScreenTarget = 1.0f;
    std::vector<SPathObjectEntry> PathObjects;
    std::vector<SRunningPath> RunningPaths;
    std::vector<SPathGroupRequest> RunningPathGroups;
    int32_t DebugFindRequest = 0;
    qrngame::CStaticObject3D* ZoomFrame = nullptr;  // borrowed from the panel
    int32_t ZoomState = 0;                          // 0 none, 1 in, 2 zoomed, 3 out
    float ViewScaleFrom = 1.0f, ViewScaleTo = 1.0f, ViewScale = 1.0f;
    float FrameScaleFrom = 1.0f, FrameScaleTo = 1.0f, FrameScaleCurrent = 1.0f;
    qrnmath::Vec3f ViewPointFrom, ViewPointTo, ViewPoint;
    qrnmath::Vec3f FramePosition;
    float ZoomTime = 0.0f;
    float ZoomScale = 1.0f;
    float FrameScale = 1.0f;
    float ZoomSpeed = 1.0f;
    int32_t ZoomFrameShown = 1;
    std::vector<SRevealObject> RevealObjects;
    std::vector<SCameraMove> CameraMoves;
    int32_t AutoZoomOutState = 0;
    float AutoZoomOutTime = 0.0f;
    int32_t HintTargetIndex = -1;  // none until the hint search sets it
    qrngame::CStaticObject3D* Blackout = nullptr;  // borrowed from the panel
    int32_t BlackoutState = 0;
    float BlackoutAlpha = 1.0f;
    // Owned; made by CreateBack and freed by Release with the sound work.
    qrngame::CGManagerAmbientSound* MusicManager = nullptr;
    qrngame::CGManagerAmbientSound* AmbientManager = nullptr;
    qrngame::CGManagerSound* SoundManager = nullptr;
    std::vector<SActionStep> DelayedSteps;
    std::wstring TutorialHintName;
    IHintPopup* TutorialHintWindow = nullptr;  // borrowed
    std::wstring RegionProbeName;
    int32_t FileLoaded = 0;
    int32_t EffectsLoaded = 0;
    std::wstring ScenePath;
    std::wstring FileRender;
    std::wstring FileTriangle;
    std::vector<SRandomSoundGroup> RandomSounds;
    std::vector<SNamedValue> NamedValues;
    qrngame::CGUIForm* Form = nullptr;  // owned; a blank form from construction on
    int32_t HintEffectRunning = 0;
    int32_t TipRequest = 0;
    std::vector<std::wstring> RunningActions;  // the recursion guard

protected:
    // The runner's recursion guard: true (logged unless the run finishes)
    // when a run without a pattern meets an action already running.
    bool RefusesRecursiveRun(const std::wstring& name, ERunType type, const SActionStep* pattern);
    // Runs an action record found by FindAction: its branches, else its
    // default steps and the script hook. A level asks the hook in query
    // runs (Query) too; the scene class does not.
    int RunFoundAction(SActionInfo& action, const std::wstring& name, ERunType type, const SActionStep* pattern,
                       int mask, bool hookOnQuery);
    // The scene's own action map, as resolve() finds it in the player's
    // table. While a lookup memo is open, the map found first serves the
    // rest of the stretch (Save/LookupMemo.h).
    template <class Resolve>
    SActionMap* OwnActions(Resolve resolve) {
        const CLookupMemo* memo = CLookupMemo::Open();
        if (!memo) return resolve();
        if (ownActionsEpoch_ != memo->Epoch()) {
            ownActions_ = resolve();
            ownActionsEpoch_ = memo->Epoch();
        }
        return ownActions_;
    }
    // The record index a name resolves to by NameModel, by TriangleModel,
    // or NameModel then TriangleModel; -1 when absent.
    int IndexByName(const std::wstring& name) const;
    int IndexByTriangle(const std::wstring& name) const;
    int IndexByNameThenTriangle(const std::wstring& name) const;
    // The path-group mode's start: the front request's movement, or the
    // mode's end when there is none to run.
    void StartPathGroupMode();
    // The start and end settings of a path object's items.
    void ApplyPathStart(const SPathObjectEntry& entry);
    void ApplyPathEnd(const SPathObjectEntry& entry);
    // Path objects and their groups: freed by UnLoad and Release.
    void ClearPathObjects();
    // The record at an index, or null when the index is out of range.
    SBackObject* RecordAt(int index);
    // "I_Info", the sound of every tip.
    void PlayTipSound();
    // The map opens over the scene and points its own hint at the way on:
    // the hint search's answer when the work is elsewhere, and the answer of
    // scripts that send a hint there.
    void OpenMapWithHint();
    // The "form" command: a new blank form, then the scene's form file when
    // it exists. 0 when that file failed to load.
    int ReloadForm();

private:
    CGameContextSlot context_;
    CHoverNames hoverNames_;  // the hover's "mm_" names, built once per object
    CContextPlayer player_;
    SActionMap* ownActions_ = nullptr;  // OwnActions' map, resolved in ownActionsEpoch_
    uint64_t ownActionsEpoch_ = 0;
};
