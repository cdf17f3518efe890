// CBaseEpisod, the one episode being played: the backs taking part in it,
// what the player sees (a back, a back being entered or left behind the
// cover, a clip, a mini-game, the diary, the map), the episode's action
// runner, its sounds and music. The story controller holds one at a time
// (made by CreateEpisod) and hands it the game's context, through which it
// reaches the player, the panel and the windows over play; scenes reach it
// through the pointer InitBack gives them, the game panel through
// SetEpisode. Its lasting state is the current
// player's live episode state; the object holds only what the running
// episode needs and is rebuilt from that state at any time.
//
// The whole virtual interface is declared here, in slot order. The class is
// split into files by job:
//   BaseEpisod.cpp            construction, detaching on destruction, small members
//   BaseEpisodLife.cpp        InitEpisod, CalculateEpisod, StartEpisod, StopAll,
//                             UnloadCurrent, PrepareSave
//   BaseEpisodModes.cpp       SwitchMode, the cover fade, requests of the panel,
//                             the menus, the clip, the mini-game, the diary and map
//   BaseEpisodFrame.cpp       Update and Render by mode, the ends of a clip, a
//                             mini-game and the episode
//   BaseEpisodRunner.cpp      running an episode action: the default steps of
//                             a found action
//   BaseEpisodSteps.cpp       the step executor: entering a back, End, clips and
//                             mini-games
//   BaseEpisodBacks.cpp       operations on backs, tasks, counters and items
//   BaseEpisodHog.cpp         the hidden-object list the panel shows, eight
//                             lines at a time
//   BaseEpisodConditions.cpp  the condition tests
//   BaseEpisodSounds.cpp      music, the sound managers' slots and the global loops
//   BaseEpisodDebug.cpp       the developer command
// Slots whose work is not built yet answer their neutral value (0, false,
// nothing).
//
// The destructor is virtual (the story controller deletes the object through
// this class, and scripts may derive from it). On destruction the episode
// detaches itself from every scene and from the panel it was handed to, so
// nothing keeps a pointer to it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Common/GameContext.h"
#include "Common/PanelView.h"
#include "Common/PlayWindowsView.h"
#include "Logic/ActionRunning.h"
#include "QRNMath/Vec3.h"
#include "Save/ActionRecords.h"
#include "Save/ContextPlayer.h"

class CBaseBack;
class CBaseMiniGame;
class CBaseRolik;
class CLogic;

namespace qrngame {
class CBaseObject;
class CGManagerAmbientSound;
class CGManagerSound;
class CGameSoundSystem;
class CMouseCursor;
class CStaticObject3D;
}  // namespace qrngame

// What the episode shows; the back modes are 1, 2, 3, 7, 8, 9, 11, 12, 13
// and 14 (IsBackMode).
enum EEpisodMode : int32_t {
    kEpisodNone = 0,
    kEpisodBack = 1,
    kEpisodEnterBack = 2,
    kEpisodLeaveBack = 3,
    kEpisodClip = 4,
    kEpisodMiniGame = 5,
    kEpisodPauseRequest = 6,
    kEpisodDiaryOpening = 7,
    kEpisodDiary = 8,
    kEpisodDiaryClosing = 9,
    kEpisodFadeBeforeClip = 10,
    kEpisodExtrasRequest = 11,
    kEpisodMapOpening = 12,
    kEpisodMap = 13,
    kEpisodMapClosing = 14,
};

// The diary's and the map's modes are the episode's own: the windows hand
// back the mode to switch to by number.
static_assert(static_cast<int>(kJournalNone) == kEpisodBack);
static_assert(static_cast<int>(kDiaryOpening) == kEpisodDiaryOpening);
static_assert(static_cast<int>(kDiaryShown) == kEpisodDiary);
static_assert(static_cast<int>(kDiaryClosing) == kEpisodDiaryClosing);
static_assert(static_cast<int>(kMapOpening) == kEpisodMapOpening);
static_assert(static_cast<int>(kMapShown) == kEpisodMap);
static_assert(static_cast<int>(kMapClosing) == kEpisodMapClosing);

// One global ambient loop of the episode.
struct SGlobalAmbientSound {
    std::wstring Name;
    float Volume = 0.0f;  // applied now
    float From = 0.0f;    // at the start of the running change
    float To = 0.0f;      // target
    float Progress = 0.0f;
};

// A clip the episode is asked to play.
struct SRolikRequest {
    std::wstring Name;     // key of the clip registry
    int32_t FadeFirst = 0;  // fade the back out before the clip
    int32_t KeepMusic = 0;  // the music goes on under the clip
};

// One line of a hidden-object ("hog") list.
struct SHogItem {
    int32_t Line = 0;  // 1 to 8; 0 while waiting for a free line
    std::wstring Name;
    std::vector<int32_t> ActiveIds;
    std::vector<int32_t> InactiveIds;
    float LineMark = 0.0f;
};

// The action name the episode answers itself, with or without an action of
// that name: the map is unlocked.
inline constexpr const wchar_t* kOpenMapAction = L"a_OpenMap";

class CBaseEpisod {
public:
    CBaseEpisod();
    // Stops everything (StopAll) and detaches from the scenes and the panel.
    virtual ~CBaseEpisod();
    CBaseEpisod(const CBaseEpisod&) = delete;
    CBaseEpisod& operator=(const CBaseEpisod&) = delete;

    // What the episode shares with the game (Common/GameContext.h), kept by
    // address: the context must outlive the episode.
    void SetContext(const SGameContext* context) { context_.Set(context); }
    const SGameContext& Context() const { return context_.Get(); }
    SUserInfo& Player() const { return player_.Of(Context(), L"The episode"); }
    IPanelView* Panel() const { return Context().panel; }
    qrngame::CGameCore* Core() const { return Context().core; }
    // The story controller that made the episode (through the context);
    // null when the context's story is none.
    CLogic* Logic() const;

    virtual CBaseBack* FindBack(const std::wstring& name);
    virtual bool IsActionRunning(const std::wstring& name);
    virtual int RunActionInBack(const std::wstring& back, const std::wstring& region,
                                const std::wstring& action, ERunType type, const SActionStep* pattern,
                                int mask);
    virtual int RunAction(const std::wstring& action, ERunType type, const SActionStep* pattern, int mask);
    virtual int ExecuteActionStep(SActionStep& step, ERunType type, int randomise);
    virtual bool RunIfBlock(SActionIfBlock& block, SActionInfo& action, const std::wstring& branchName,
                            int& result, ERunType type, const SActionStep* pattern, int mask);
    virtual bool CheckCondition(const SActionCondition& condition, SActionInfo& action);
    virtual bool RunCountedIfBlock(SActionIfBlock& block, SActionInfo& action,
                                   const std::wstring& branchName, int& result, ERunType type,
                                   const SActionStep* pattern, int mask);
    virtual bool CheckIndexCondition(const SActionCondition& condition, SActionInfo& action);
    virtual int OnScriptEvent(const std::wstring& action, ERunType type);
    virtual bool AlwaysFalse(int value);
    virtual void StartFadeIn(float speed);
    virtual void StartFadeOut(float speed);
    virtual bool UpdateFade(float dt);
    virtual void RenderFade();
    virtual int SwitchMode();
    virtual bool AllBacksComplete();
    virtual bool IsEpisodeComplete();
    virtual bool StartMiniGame(const std::wstring& name);
    virtual void UpdateDelayedSteps(float dt);
    virtual void FlushDelayedSteps();
    virtual bool IsBackMode();
    virtual void SetNamedValueInBack(const std::wstring& name, float value, const std::wstring& back);
    virtual void AddGlobalAmbient(const std::wstring& name);
    virtual void UpdateGlobalAmbient(float dt);
    virtual bool InitEpisod();
    virtual bool CalculateEpisod();
    virtual bool StartEpisod();
    virtual int Update(float dt, qrngame::CMouseCursor* cursor);
    virtual void Render();
    virtual int GetMode();
    virtual int RunActionInCurrentBack(const std::wstring& action, ERunType type, const SActionStep* pattern,
                                       int mask);
    virtual int RunBackActionInBack(const std::wstring& back, const std::wstring& region,
                                    const std::wstring& action, ERunType type, const SActionStep* pattern,
                                    int mask);
    virtual int RunActionE(const std::wstring& action, ERunType type, const SActionStep* pattern, int mask);
    virtual bool HasAction(const std::wstring& name);

    // Object steps forwarded to a named back; an empty or unknown back
    // name does nothing.
    virtual void ApplyUpdateInBack(const std::wstring& back, const std::wstring& region,
                                   const std::wstring& object, int value);
    virtual void ApplyRender2DInBack(const std::wstring& back, const std::wstring& region,
                                     const std::wstring& object, int value);
    virtual void ApplyTopRenderInBack(const std::wstring& back, const std::wstring& region,
                                      const std::wstring& object, int value);
    virtual void ApplyVisibleInBack(const std::wstring& back, const std::wstring& region,
                                    const std::wstring& object, int visible,
                                    const std::wstring& transition, int reload);
    virtual void ApplyOpenInBack(const std::wstring& back, const std::wstring& region,
                                 const std::wstring& hitMesh, int value);
    virtual void ApplyVisibleMaskInBack(const std::wstring& back, const std::wstring& region,
                                        const std::wstring& pattern, int value,
                                        const std::wstring& transition, int reload, int first,
                                        int last);
    virtual void ApplyVisibleMaskTriInBack(const std::wstring& back, const std::wstring& region,
                                           const std::wstring& pattern, int value, int first,
                                           int last);

    // Tasks.
    virtual void ShowSimpleTask(const std::wstring& kind, const std::wstring& name, int visible,
                                const std::wstring& transition, int reload);
    virtual void ShowComplexTask(const std::wstring& kind, const std::wstring& name, int visible,
                                 const std::wstring& transition, int reload);
    virtual void SetSimpleTaskTextTips(const std::wstring& kind, const std::wstring& name,
                                       const std::wstring& text);
    virtual void SetComplexTaskTextTips(const std::wstring& kind, const std::wstring& name,
                                        const std::wstring& text);
    virtual void SetComplexPieceTextTips(const std::wstring& kind, const std::wstring& name, int piece,
                                         const std::wstring& text);
    virtual void OpenSimpleTask(const std::wstring& kind, const std::wstring& name,
                                const std::wstring& tip, const std::wstring& transition, int mark);
    virtual void OpenComplexTask(const std::wstring& kind, const std::wstring& name,
                                 const std::wstring& tip, const std::wstring& transition, int mark);
    virtual void DeleteSimpleTask(const std::wstring& kind, const std::wstring& name);
    virtual void DeleteComplexTask(const std::wstring& kind, const std::wstring& name);
    // A scene reports an event on one of its objects; nothing here.
    virtual void OnBackEvent(const std::wstring& back);

    // Queries of conditions.
    virtual bool IsObjectUpdatedInBack(const std::wstring& back, const std::wstring& region,
                                       const std::wstring& object);
    virtual bool IsObjectVisibleInBack(const std::wstring& back, const std::wstring& region,
                                       const std::wstring& object);
    virtual bool IsObjectOpenInBack(const std::wstring& back, const std::wstring& region,
                                    const std::wstring& object);
    virtual bool IsComplexTaskVisible(const std::wstring& kind, const std::wstring& name);
    virtual bool IsSimpleTaskVisible(const std::wstring& kind, const std::wstring& name);
    virtual bool IsComplexTaskOpen(const std::wstring& kind, const std::wstring& name);
    virtual bool IsSimpleTaskOpen(const std::wstring& kind, const std::wstring& name);
    virtual bool IsComplexTaskDeleted(const std::wstring& kind, const std::wstring& name);
    virtual bool IsSimpleTaskDeleted(const std::wstring& kind, const std::wstring& name);
    virtual bool CountRestPieces(const std::wstring& kind, const std::wstring& name, int count);

    virtual void MarkVisitedInBack(const std::wstring& back, const std::wstring& region);
    virtual void DecEndInBack(const std::wstring& back, const std::wstring& region);
    virtual bool DeleteSimpleTaskQuiet(const std::wstring& kind, const std::wstring& name,
                                       qrngame::CBaseObject* object);
    virtual bool CollectComplexPiece(const std::wstring& kind, const std::wstring& name, int piece,
                                     qrngame::CBaseObject* object);
    virtual bool OnFoundObject(const std::wstring& kind, const std::wstring& name, int piece);
    virtual bool AddPredmet(const std::wstring& item, const std::wstring& source);
    virtual void ResetPredmetCounter(const std::wstring& item);
    virtual void RemoveNamedValueInBack(const std::wstring& name, const std::wstring& back);
    // The next update of the current back is followed by its first-update hook.
    virtual void RequestAfterFirstUpdate();

    // Modes and requests.
    virtual bool OnHintButton();
    virtual int ShowHint();
    virtual void PlayRolik(SRolikRequest request);
    virtual bool RequestPauseMenu();
    virtual bool RequestExtrasMenu();
    virtual bool CanClose();
    virtual bool RestoreMode();
    virtual void UpdatePaused(float dt);
    virtual bool RenderCarriedItem(const std::wstring& item, const qrnmath::Vec3f& position);
    virtual void OnInventoryItem(const std::wstring& item);
    virtual void StopAll();
    virtual int RunDebugCommand(const std::vector<std::wstring>& words);
    virtual void PrepareSave();
    virtual bool FindPanelPair(const std::wstring& item, std::wstring& other);
    virtual bool HasPanelActionPrefixed(const std::wstring& item);
    virtual bool IsReplacedPredmet(const std::wstring& item);

    // Sound managers and global loops.
    virtual void FadeOutAllSounds();
    virtual void PauseSounds();
    virtual void ResumeSounds();
    virtual void UpdateAmbientSound(float dt);
    virtual void UpdateMusik(float dt);
    virtual void UpdateSound();
    virtual void PlaySound(const std::wstring& name, float volume, float start, int loop);
    virtual void PlayAmbientSound(const std::wstring& name, float volume, float a, int b, float c,
                                  float d);
    virtual void PlayMusik(const std::wstring& name, float volume, float a, int b, float c, float d);
    virtual void RestoreAmbientManager();
    virtual void RestoreMusikManager();
    virtual void StopAmbientSound(const std::wstring& name, float fade);
    virtual void StopMusik(const std::wstring& name, float fade);
    virtual void PauseSoundManager();
    virtual void ResumeSoundManager();
    virtual void StopAllSoundsNow();
    virtual void AmbientManagerActionA();
    virtual void AmbientManagerActionB();
    virtual void StopAmbientNow();
    virtual void StopMusikNow();
    virtual void FadeOutAmbient();
    virtual void FadeOutMusik();

    virtual void UnloadCurrent();
    virtual void UpdateHogItems(const std::wstring& hog, std::vector<SHogItem> items);
    virtual void GetHogItems(std::vector<SHogItem>& items, const std::wstring& hog);
    // The player's click has started a change of scene.
    virtual bool IsLeaving();
    virtual bool IsObjectOpenAny(const std::wstring& name);
    virtual CBaseBack* GetTargetBack();
    virtual CBaseBack* GetCurrentBack();
    virtual void OpenDnevnik();
    virtual void OpenMap();
    virtual void CloseMap();
    virtual void GetBacks(std::vector<CBaseBack*>& backs);
    virtual void AddMusic(const std::wstring& name);
    virtual void PlayMusic(const std::wstring& name, int flag);
    virtual void UpdateMusic(float dt);
    virtual void StopMusic(float fade, bool forgetTrack);
    virtual void SetMusicVolume(float level, float duration);
    virtual bool IsItemMenuMode();

    // ---- Fields ----------------------------------------------------------------
    // Public: the panel, the map, the diary and the scene scripts read them.
    EEpisodMode Mode = kEpisodNone;
    EEpisodMode RequestedMode = kEpisodNone;
    EEpisodMode ReturnMode = kEpisodNone;  // after a leaving fade or a menu request
    CBaseBack* Back = nullptr;           // the back being played; borrowed
    CBaseBack* TargetBack = nullptr;     // the back to enter next; borrowed
    CBaseRolik* Rolik = nullptr;         // the clip of clip mode; borrowed
    CBaseMiniGame* MiniGame = nullptr;   // the mini-game of mini-game mode; borrowed
    int32_t EnterHog = 0;                // the back to enter is entered as a "hog" back
    std::vector<CBaseBack*> Backs;       // in the order they were added; borrowed
    qrngame::CStaticObject3D* Cover = nullptr;  // the panel's darkening model; borrowed
    float FadeValue = 0.0f;
    int32_t FadeDir = 0;  // 1 toward opaque, -1 toward transparent, 0 none
    float FadeSpeed = 1.0f;
    std::wstring Name;
    int32_t AfterUpdatePending = 1;
    // Owned.
    qrngame::CGManagerAmbientSound* MusikManager = nullptr;
    qrngame::CGManagerAmbientSound* AmbientManager = nullptr;
    qrngame::CGManagerSound* SoundManager = nullptr;
    std::vector<SActionStep> DelayedSteps;
    std::vector<std::wstring> MusicList;
    float MusicFrom = 1.0f;
    float MusicTo = 1.0f;
    float MusicDuration = 1.0f;
    float MusicElapsed = 1.0f;
    std::wstring PendingAction;  // run at the next update of mode 1 or 2
    std::vector<std::wstring> RunningActions;
    std::vector<SGlobalAmbientSound> GlobalAmbients;

protected:
    // The three sound managers made anew (the old ones deleted).
    void CreateManagers();
    void DeleteManagers();
    // Collects the backs of the live state's progress and initialises each,
    // fresh or from the save; false (and no backs) when one fails.
    bool CollectBacks(bool fromSave);
    // The back stops its sounds, gives its state back and unloads.
    void CloseCurrentBack();
    // The ends of a clip, of a mini-game and of the episode.
    void EndClip();
    void EndMiniGame(bool runSolvedAction);
    void EndEpisode();
    // The story's clip still fading over the scene; setting it needs a story.
    CBaseRolik* OverlayClip() const;
    void SetOverlayClip(CBaseRolik* clip) const;
    // A clip still fading over the scene (OverlayClip) stops and unloads,
    // unless it is `keep`: no later scene may show it again.
    void ReleaseOverlayClip(const CBaseRolik* keep);
    // The cover's alpha follows FadeValue.
    void ApplyCoverAlpha();
    // Pointers handed out to the panel are taken back on destruction.
    bool panelAttached_ = false;

    // The runner's parts: a counted action, the episode's own record of an
    // action, and a branch whose conditions held.
    int RunCountedAction(SActionInfo& info, const std::wstring& action, ERunType type, const SActionStep* pattern,
                         int mask);
    int RunOwnAction(SActionInfo& info, const std::wstring& action, ERunType type, const SActionStep* pattern,
                     int mask);
    bool RunTakenBranch(SActionIfBlock& block, const std::wstring& branchName, int& result, ERunType type,
                        const SActionStep* pattern, int mask);
    // FindBack for a step aimed at a named back: an empty name finds none
    // quietly; a name the episode does not hold is warned about once per
    // running action and back name, so authors find the typo.
    CBaseBack* FindBackOrWarn(const std::wstring& back);
    // The back operations of a task under the camera rule: the transition
    // "camera" (any case) in a back mode reaches the current back only.
    const std::wstring& TransitionFor(const CBaseBack* back, const std::wstring& transition);
    std::vector<std::pair<std::wstring, std::wstring>> warnedBacks_;
    // Run Type="Action" of a name nothing defines is told once per name.
    std::vector<std::wstring> warnedActions_;
    // Music: whether the player's MusicTrack indexes MusicList, and how far
    // the running level change has come (0 to 1).
    bool HasMusicTrack() const;
    float MusicProgress() const;
    // The engine's sound system, fetched from the game core where it is used.
    qrngame::CGameSoundSystem* EngineSound() const;
    // Every global loop that plays fades out over a second; the entries stay.
    void StopGlobalAmbients();

private:
    CGameContextSlot context_;
    CContextPlayer player_;
};
