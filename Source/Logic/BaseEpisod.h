// CBaseEpisod, the one episode being played: the backs taking part in it,
// what the player sees (a back, a clip, a mini-game, the diary, the map),
// the episode's action runner, its sounds and music. The story controller
// holds one at a time; scenes reach it through the pointer InitBack gives
// them, the game panel through SetEpisode.
//
// The whole virtual interface is declared here, in slot order. The episode's
// own work comes with the story logic; until then every operation is pure,
// and tests use a recording double.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QRNMath/Vec3.h"
#include "Save/ActionRecords.h"

class CBaseBack;

namespace qrngame {
class CBaseObject;
class CMouseCursor;
}  // namespace qrngame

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

class CBaseEpisod {
public:
    virtual ~CBaseEpisod() = default;

    virtual CBaseBack* FindBack(const std::wstring& name) = 0;
    virtual bool IsActionRunning(const std::wstring& name) = 0;
    virtual int RunActionInBack(const std::wstring& back, const std::wstring& region,
                                const std::wstring& action, int type, const SActionStep* pattern,
                                int mask) = 0;
    virtual int RunAction(const std::wstring& action, int type, const SActionStep* pattern, int mask) = 0;
    virtual int ExecuteActionStep(SActionStep& step, int type, int randomise) = 0;
    virtual bool RunIfBlock(SActionIfBlock& block, SActionInfo& action, const std::wstring& branchName,
                            int& result, int type, const SActionStep* pattern, int mask) = 0;
    virtual bool CheckCondition(const SActionCondition& condition, SActionInfo& action) = 0;
    virtual bool RunCountedIfBlock(SActionIfBlock& block, SActionInfo& action,
                                   const std::wstring& branchName, int& result, int type,
                                   const SActionStep* pattern, int mask) = 0;
    virtual bool CheckIndexCondition(const SActionCondition& condition, SActionInfo& action) = 0;
    virtual int OnScriptEvent(const std::wstring& action, int type) = 0;
    virtual bool AlwaysFalse(int value) = 0;
    virtual void StartFadeIn(float speed) = 0;
    virtual void StartFadeOut(float speed) = 0;
    virtual bool UpdateFade(float dt) = 0;
    virtual void RenderFade() = 0;
    virtual int SwitchMode() = 0;
    virtual bool AllBacksComplete() = 0;
    virtual bool IsEpisodeComplete() = 0;
    virtual bool StartMiniGame(const std::wstring& name) = 0;
    virtual void UpdateDelayedSteps(float dt) = 0;
    virtual void FlushDelayedSteps() = 0;
    virtual bool IsBackMode() = 0;
    virtual void SetNamedValueInBack(const std::wstring& name, float value, const std::wstring& back) = 0;
    virtual void AddGlobalAmbient(const std::wstring& name) = 0;
    virtual void UpdateGlobalAmbient(float dt) = 0;
    virtual bool InitEpisod() = 0;
    virtual bool CalculateEpisod() = 0;
    virtual bool StartEpisod() = 0;
    virtual int Update(float dt, qrngame::CMouseCursor* cursor) = 0;
    virtual void Render() = 0;
    virtual int GetMode() = 0;
    virtual int RunActionInCurrentBack(const std::wstring& action, int type, const SActionStep* pattern,
                                       int mask) = 0;
    virtual int RunBackActionInBack(const std::wstring& back, const std::wstring& region,
                                    const std::wstring& action, int type, const SActionStep* pattern,
                                    int mask) = 0;
    virtual int RunActionE(const std::wstring& action, int type, const SActionStep* pattern, int mask) = 0;
    virtual bool HasAction(const std::wstring& name) = 0;

    // Object steps forwarded to a named back; an empty or unknown back
    // name does nothing.
    virtual void ApplyUpdateInBack(const std::wstring& back, const std::wstring& region,
                                   const std::wstring& object, int value) = 0;
    virtual void ApplyRender2DInBack(const std::wstring& back, const std::wstring& region,
                                     const std::wstring& object, int value) = 0;
    virtual void ApplyTopRenderInBack(const std::wstring& back, const std::wstring& region,
                                      const std::wstring& object, int value) = 0;
    virtual void ApplyVisibleInBack(const std::wstring& back, const std::wstring& region,
                                    const std::wstring& object, int visible,
                                    const std::wstring& transition, int reload) = 0;
    virtual void ApplyOpenInBack(const std::wstring& back, const std::wstring& region,
                                 const std::wstring& hitMesh, int value) = 0;
    virtual void ApplyVisibleMaskInBack(const std::wstring& back, const std::wstring& region,
                                        const std::wstring& pattern, int value,
                                        const std::wstring& transition, int reload, int first,
                                        int last) = 0;
    virtual void ApplyVisibleMaskTriInBack(const std::wstring& back, const std::wstring& region,
                                           const std::wstring& pattern, int value, int first,
                                           int last) = 0;

    // Tasks.
    virtual void ShowSimpleTask(const std::wstring& kind, const std::wstring& name, int visible,
                                const std::wstring& transition, int reload) = 0;
    virtual void ShowComplexTask(const std::wstring& kind, const std::wstring& name, int visible,
                                 const std::wstring& transition, int reload) = 0;
    virtual void SetSimpleTaskTextTips(const std::wstring& kind, const std::wstring& name,
                                       const std::wstring& text) = 0;
    virtual void SetComplexTaskTextTips(const std::wstring& kind, const std::wstring& name,
                                        const std::wstring& text) = 0;
    virtual void SetComplexPieceTextTips(const std::wstring& kind, const std::wstring& name, int piece,
                                         const std::wstring& text) = 0;
    virtual void OpenSimpleTask(const std::wstring& kind, const std::wstring& name,
                                const std::wstring& tip, const std::wstring& transition, int mark) = 0;
    virtual void OpenComplexTask(const std::wstring& kind, const std::wstring& name,
                                 const std::wstring& tip, const std::wstring& transition, int mark) = 0;
    virtual void DeleteSimpleTask(const std::wstring& kind, const std::wstring& name) = 0;
    virtual void DeleteComplexTask(const std::wstring& kind, const std::wstring& name) = 0;
    // A scene reports an event on one of its objects; nothing here.
    virtual void OnBackEvent(const std::wstring& back) = 0;

    // Queries of conditions.
    virtual bool IsObjectUpdatedInBack(const std::wstring& back, const std::wstring& region,
                                       const std::wstring& object) = 0;
    virtual bool IsObjectVisibleInBack(const std::wstring& back, const std::wstring& region,
                                       const std::wstring& object) = 0;
    virtual bool IsObjectOpenInBack(const std::wstring& back, const std::wstring& region,
                                    const std::wstring& object) = 0;
    virtual bool IsComplexTaskVisible(const std::wstring& kind, const std::wstring& name) = 0;
    virtual bool IsSimpleTaskVisible(const std::wstring& kind, const std::wstring& name) = 0;
    virtual bool IsComplexTaskOpen(const std::wstring& kind, const std::wstring& name) = 0;
    virtual bool IsSimpleTaskOpen(const std::wstring& kind, const std::wstring& name) = 0;
    virtual bool IsComplexTaskDeleted(const std::wstring& kind, const std::wstring& name) = 0;
    virtual bool IsSimpleTaskDeleted(const std::wstring& kind, const std::wstring& name) = 0;
    virtual bool CountRestPieces(const std::wstring& kind, const std::wstring& name, int count) = 0;

    virtual void MarkVisitedInBack(const std::wstring& back, const std::wstring& region) = 0;
    virtual void DecEndInBack(const std::wstring& back, const std::wstring& region) = 0;
    virtual bool DeleteSimpleTaskQuiet(const std::wstring& kind, const std::wstring& name,
                                       qrngame::CBaseObject* object) = 0;
    virtual bool CollectComplexPiece(const std::wstring& kind, const std::wstring& name, int piece,
                                     qrngame::CBaseObject* object) = 0;
    virtual bool OnFoundObject(const std::wstring& kind, const std::wstring& name, int piece) = 0;
    virtual bool AddPredmet(const std::wstring& item, const std::wstring& source) = 0;
    virtual void ResetPredmetCounter(const std::wstring& item) = 0;
    virtual void RemoveNamedValueInBack(const std::wstring& name, const std::wstring& back) = 0;
    // The next update of the current back is followed by its first-update hook.
    virtual void RequestAfterFirstUpdate() = 0;

    // Modes and requests.
    virtual bool OnHintButton() = 0;
    virtual int ShowHint() = 0;
    virtual void PlayRolik(SRolikRequest request) = 0;
    virtual bool RequestPauseMenu() = 0;
    virtual bool RequestExtrasMenu() = 0;
    virtual bool CanClose() = 0;
    virtual bool RestoreMode() = 0;
    virtual void UpdatePaused(float dt) = 0;
    virtual bool RenderCarriedItem(const std::wstring& item, const qrnmath::Vec3f& position) = 0;
    virtual void OnInventoryItem(const std::wstring& item) = 0;
    virtual void StopAll() = 0;
    virtual int RunDebugCommand(const std::vector<std::wstring>& words) = 0;
    virtual void PrepareSave() = 0;
    virtual bool FindPanelPair(const std::wstring& item, std::wstring& other) = 0;
    virtual bool HasPanelActionPrefixed(const std::wstring& item) = 0;
    virtual bool IsReplacedPredmet(const std::wstring& item) = 0;

    // Sound managers and global loops.
    virtual void FadeOutAllSounds() = 0;
    virtual void PauseSounds() = 0;
    virtual void ResumeSounds() = 0;
    virtual void UpdateAmbientSound(float dt) = 0;
    virtual void UpdateMusik(float dt) = 0;
    virtual void UpdateSound() = 0;
    virtual void PlaySound(const std::wstring& name, float volume, float start, int loop) = 0;
    virtual void PlayAmbientSound(const std::wstring& name, float volume, float a, int b, float c,
                                  float d) = 0;
    virtual void PlayMusik(const std::wstring& name, float volume, float a, int b, float c, float d) = 0;
    virtual void RestoreAmbientManager() = 0;
    virtual void RestoreMusikManager() = 0;
    virtual void StopAmbientSound(const std::wstring& name, float fade) = 0;
    virtual void StopMusik(const std::wstring& name, float fade) = 0;
    virtual void PauseSoundManager() = 0;
    virtual void ResumeSoundManager() = 0;
    virtual void StopAllSoundsNow() = 0;
    virtual void AmbientManagerActionA() = 0;
    virtual void AmbientManagerActionB() = 0;
    virtual void StopAmbientNow() = 0;
    virtual void StopMusikNow() = 0;
    virtual void FadeOutAmbient() = 0;
    virtual void FadeOutMusik() = 0;

    virtual void UnloadCurrent() = 0;
    virtual void UpdateHogItems(const std::wstring& hog, std::vector<SHogItem> items) = 0;
    virtual void GetHogItems(std::vector<SHogItem>& items, const std::wstring& hog) = 0;
    // The player's click has started a change of scene.
    virtual bool IsLeaving() = 0;
    virtual bool IsObjectOpenAny(const std::wstring& name) = 0;
    virtual CBaseBack* GetTargetBack() = 0;
    virtual CBaseBack* GetCurrentBack() = 0;
    virtual void OpenDnevnik() = 0;
    virtual void OpenMap() = 0;
    virtual void CloseMap() = 0;
    virtual void GetBacks(std::vector<CBaseBack*>& backs) = 0;
    virtual void AddMusic(const std::wstring& name) = 0;
    virtual void PlayMusic(const std::wstring& name, int flag) = 0;
    virtual void UpdateMusic(float dt) = 0;
    virtual void StopMusic(float fade, bool forgetTrack) = 0;
    virtual void SetMusicVolume(float level, float duration) = 0;
    virtual bool IsItemMenuMode() = 0;
};
