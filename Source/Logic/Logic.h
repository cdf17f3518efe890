// CLogic, the story controller: one object for the whole run, created by the
// game flow while it loads. It reads every story data file (the steps, the
// scene and region lists, the mini-game and clip lists, the item tables, the
// panel's dialogs and the episode list) and holds the steps, the episode
// templates and the item tables the rest of the story reads. It owns what
// its loaders make, in its registries (Levels, Regions, MiniGames, Roliki,
// the regions' frame form and the panel's dialogs), and frees them on
// Release. It hands the game's context (Common/GameContext.h), which the
// shell made, to every scene, region, puzzle frame, clip and episode it
// makes. The game flow reaches it through g_logic (Shell/StoryLogic.h), episodes
// and clips through their context (StoryLogic below), scenes and their
// scripts through their context's view of it (IStoryView, Common/StoryView.h).
// It holds the clip still fading over a scene (OverlayClip).
//
// The class is split into files by job:
//   Logic.cpp           construction, lookups, ReInit, Release, the link
//   LogicLoad.cpp       the loaders of the steps, lists, clips, dialogs, logic.xml
//   LogicPredmets.cpp   the item tables (predmets.xml, hog_predmets.xml)
//   LogicChecks.cpp     the warnings about names the data files do not agree on
//   LogicStepNames.cpp  the names an episode's steps give, checked against the story
//   LogicActions.cpp    the keyword tables and the Actions reader
//   LogicEpisodes.cpp   episode files into templates, templates into play
//   LogicSteps.cpp      the step machine: steps, episodes, the story position
//   LogicFrame.cpp      the step machine's frame, the menus over play, the cover
//   LogicConsole.cpp    the developer console: its box, hot keys, commands and jumps
//
// Every loader logs a file that is missing or malformed with its path (and
// TinyXML's row and column); an entry it skips, and a duplicate name (the
// first entry is kept), is logged as a warning naming the file and the entry.
//
// Episode files live under "DataLoc\Episodes\". A root file names the
// episode (root attribute Name) and may pull in nested files with
// <Level File="..."/>; the format is described in docs/formats.md.
//
// Two things the files could do are refused, each with a logged error:
//  - a nested file that is already being read (a file naming itself or one
//    of the files that led to it) would recurse without end; it is skipped
//    and the file naming it goes on;
//  - an episode, action, back or region name longer than the profile's name
//    field (49 UTF-16 units) could never be saved, and one such name would
//    make every later save of the player fail; that episode, action, back
//    or region is skipped.
// A condition whose name no table holds is kept (it tests true when run)
// but logged as a warning, so that a misspelt condition is found.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/GameContext.h"
#include "Common/GameFlowView.h"
#include "Common/StoryView.h"
#include "Logic/EpisodeTemplate.h"
#include "Logic/LogicRecords.h"
#include "Logic/NameIndex.h"
#include "Save/ActionRecords.h"
#include "Save/ContextPlayer.h"
#include "Save/Utf16Order.h"
#include "Logic/StoryLogicLink.h"

class TiXmlElement;
class CBaseEpisod;
class CBaseLevel;
class CBaseMiniGame;
class CBaseRegion;
class CBaseRolik;
struct SUserInfo;

namespace qrngame {
class CDialogManager;
class CGUIEditBox;
class CGUIForm;
class CStaticObject3D;
}  // namespace qrngame

// What the step machine runs (CLogic::Mode, and SavedMode under a menu).
// The gaps are numbers no step uses.
enum ELogicMode : int {
    kLogicClip = 1,       // a clip step plays
    kLogicEpisode = 3,    // a level step's episode plays
    kLogicMiniGame = 4,   // a mini-game step plays
    kLogicStarting = 5,   // the menus fade out; then the current step runs
    kLogicLeaving = 7,    // play fades out towards the main menu; then the save
    kLogicPaused = 8,     // a menu over the episode, which keeps drawing paused
    kLogicToMenu = 9,     // the main menu fades in; then the game state follows
    kLogicNone = 0x0FFFFFFF,  // no step runs
};

class CLogic : public CStoryLogicLink, public IStoryView {
public:
    // `context` (kept by address, may be filled later) is handed on to what
    // the controller makes; null makes a controller that plays for nobody
    // (a loader of files alone).
    explicit CLogic(const SGameContext* context = nullptr);
    // Releases everything it owns (Release), then its own tables.
    ~CLogic() override;
    CLogic(const CLogic&) = delete;
    CLogic& operator=(const CLogic&) = delete;

    // ---- Loaders, in the order the game flow calls them -----------------
    // Each returns 1 on success and 0 on a failure that stops the start;
    // what was built so far stays for Release.
    int LoadSteps(const std::wstring& path);
    int LoadLevels();
    int LoadRegions();
    int LoadMiniGames();
    int LoadRoliki();
    int LoadPredmets(const std::wstring& path);
    int LoadHogPredmets(const std::wstring& path);
    // Never fails: without the dialogs the game goes on.
    int LoadDialogs();
    // logic.xml: the console and the episode list; then the story is
    // checked for names the files do not agree on (warnings only).
    int LoadLogic(const std::wstring& path);
    // The console's reload of the episode list; 1 whenever the file loads.
    int ReloadLogic(const std::wstring& path);
    // The developer console from logic.xml's EditBox element.
    void LoadConsole(const TiXmlElement* element);
    int LoadEpisodeList(const TiXmlElement* logic);

    // ---- What it shares with the game ------------------------------------
    const SGameContext& Context() const { return context_.Get(); }
    SUserInfo& Player() const { return player_.Of(Context(), L"The story controller"); }
    // The engine core of the context; null in a loader of files alone.
    qrngame::CGameCore* Core() const { return Context().core; }
    // The main menu behind the opening and closing fades; may be null.
    void SetMenus(CMenuBackdropLink* menus) { menus_ = menus; }

    // ---- Lookups (the scenes' view, IStoryView) ------------------------------
    // The first region whose name equals `name` without regard to case.
    CBaseRegion* FindRegionByName(const std::wstring& name) const override;
    // The same over the levels.
    CBaseLevel* FindLevelByName(const std::wstring& name) const;
    // The same over the puzzle frames.
    CBaseMiniGame* FindMiniGameByName(const std::wstring& name) const override;
    const SPredmetInfo* FindPushPredmet(const std::wstring& name) const override;
    // The level hint of a push item; empty when it is not listed.
    std::wstring GetPredmetLevelHint(const std::wstring& name) const override;
    qrngame::CGUIForm* RegionForm() const override { return RegionFrame.get(); }
    qrngame::CDialogManager* PanelDialogs() const override { return PanelDialogManager.get(); }
    CBaseRolik* OverlayClip() const override { return overlayClip_; }
    void SetOverlayClip(CBaseRolik* clip) override { overlayClip_ = clip; }
    // The clip of that exact name; null when the clip list has none.
    CBaseRolik* FindRolik(const std::wstring& name) const;
    // The scenes an episode's template lists, in key order.
    void CollectEpisodeBackNames(const std::wstring& episode, std::vector<std::wstring>& names) const;

    // After a display change; 1.
    int ReInit();
    // Deletes every scene, region, mini-game, clip, the region form, the
    // dialogs, the console and the episode; empties the tables.
    void Release();
    void OnDeactivate() {}

    // ---- The game flow's link (the step machine, LogicSteps.cpp and
    // LogicFrame.cpp) ------------------------------------------------------------
    // Entering play: 1 when a step was chosen and the opening fade started,
    // 0 when there are no steps. The scripts' run state goes when another
    // player's story starts (ClaimRunState).
    int StartGame() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Render() override;
    void Pause() override;
    void Resume() override;
    void UpdatePausedEpisode(float dt) override;
    void SaveStep(int prepare) override;

    // ---- The step machine -------------------------------------------------------
    // Runs the step at StepIndex; past the last step the player's record is
    // cleared and the main menu requested.
    void RunStep();
    void NextStep();
    // The episode initialised from its template, or rebuilt from the saved
    // state; 1 on success.
    int InitEpisod(const std::wstring& name);
    int CalculateEpisod(const std::wstring& name);
    int StartEpisod();
    int StartMiniGameStep(const std::wstring& name);
    // The story starts afresh: no step, no episode, no scene saves, no items.
    void ResetProgress();
    // After the episode of a CalculateEpisod step is over: its scenes' saves
    // are dropped.
    void EraseEpisodeSaves(int stepIndex);
    // The player has completed the game: the record is cleared, GameCompleted
    // set and BonusUnlockCount raised by 1, at most once per play (StartGame
    // starts a play). The end of the main game and the final clip call it;
    // afterwards SaveStep stores no step, so continuing does not replay the
    // closing sequence.
    void RecordGameCompleted();
    bool IsGameCompletionRecorded() const { return completionRecorded_; }
    // The cover over the main menu: out toward opaque, in toward
    // transparent, one unit per second; UpdateFade answers 1 while it runs.
    void StartFadeOut();
    void StartFadeIn();
    int UpdateFade(float dt);
    void RenderFade();

    // ---- The developer console (LogicConsole.cpp) ----------------------------
    // Only in game (state 8) with the debug switch on (AMBERHARBOR_DEBUG=1).
    // F1 shows or hides the box; Enter runs its line, Esc empties and hides
    // it. With F1 held: E or R with numeric-pad plus or minus move to the
    // next or previous episode or clip, plus or minus alone to the next or
    // previous step, numeric-pad 0 to the first, L reloads the episode. The
    // hot keys are not polled while a scene is played, whose F1 chords are
    // its own. Nonzero when the frame was taken by a command.
    int UpdateConsole(float dt, qrngame::CMouseCursor* cursor);
    // The command of the hot keys held and pressed this frame; false when none.
    bool PollConsoleHotKeys(std::wstring& command) const;
    // Runs a line: "next", "prew" [episod|rolik|mini], "beg", "episod NAME",
    // "rolik NAME", "reload"; a line typed into the box goes to the episode
    // first. 0 for an empty line, else 1.
    int ExecuteConsoleCommand(const std::wstring& text, int fromEditBox);
    // Step kinds of the jumps: kStepLevel, kStepRolik, kStepMiniGame or any.
    static constexpr int kAnyStepKind = 0x0F000000;
    // direction < 0 back, 0 to the start, > 0 forward. The current step is
    // stopped first; without a target it stays stopped.
    void JumpToStep(int kind, int direction);
    void JumpToNamedStep(int kind, const std::wstring& name);
    void JumpToEpisodeStep(const std::wstring& name);
    void JumpToClipStep(const std::wstring& name);
    // Reads the episode list again and restarts the current episode from its
    // first step; a clip step restarts from the start.
    void ReloadCurrentEpisode();
    // Stops what the current step plays: the clip, the episode (what it
    // shows unloaded, then deleted) or the mini-game.
    void StopCurrent();

    // Keyword to code, without regard to case; kUnknownActionCode when the
    // table does not hold it.
    static uint32_t ParseActionCommand(const std::wstring& keyword);
    static uint32_t ParseActionType(const std::wstring& keyword);
    static uint32_t ParseCondition(const std::wstring& keyword);
    static uint32_t ParseConditionType(const std::wstring& keyword);

    // Reads the Actions child of `element` into `actions` (emptied first
    // when `clear` is not 0). A name already in the map keeps its first
    // action. `file` names the file in messages.
    void LoadActions(const TiXmlElement* element, SActionMap& actions, const std::wstring& file, int clear);

    // Reads "DataLoc\Episodes\" + `file` into `episode`: a root file (`root`
    // not 0) starts the template afresh and must name the episode; a nested
    // one adds to it. False when the file could not be read.
    bool LoadEpisodeFile(const std::wstring& file, SEpisodeTemplate& episode, int root);

    // The live state of a fresh episode: the template's whole state with
    // its file run counts; the player's inventory is emptied. False (and
    // nothing changed) when there is no template of that name.
    bool InitEpisodState(const std::wstring& name, SUserInfo& player) const;
    // The live state rebuilt after the profile was read back: the
    // template's actions with the saved run counts by name, and everything
    // else from the saved state. False (nothing changed) without a template.
    bool CalculateEpisodState(const std::wstring& name, SUserInfo& player) const;

    // The story's steps in file order, and the current one (-1: none).
    std::vector<SLogicStep> Steps;
    int StepIndex = -1;
    // One template per episode, by its exact name.
    TNameMap<SEpisodeTemplate> Episodes;
    // The episode the current level step runs; empty otherwise.
    std::wstring EpisodeName;
    // The running episode, owned; at most one.
    CBaseEpisod* Episode = nullptr;
    ELogicMode Mode = kNoLogicMode;
    ELogicMode SavedMode = kNoLogicMode;  // the mode a pause menu interrupted
    // The developer console, owned; null without a usable EditBox.
    qrngame::CGUIEditBox* Console = nullptr;
    // Borrowed from MiniGames and Roliki for the current step.
    CBaseMiniGame* MiniGame = nullptr;
    CBaseRolik* Clip = nullptr;
    // The cover of the logic's fades, borrowed from the game panel.
    qrngame::CStaticObject3D* Cover = nullptr;
    float CoverAlpha = 0.0f;
    int CoverFadeDir = 0;

    // Item tables of predmets.xml and hog_predmets.xml, by exact name.
    TNameMap<std::vector<std::wstring>> ReplacePredmets;
    TNameMap<SPredmetInfo> PushPredmets;
    TNameMap<SPredmetInfo> FreePredmets;
    TNameMap<SFindPredmetInfo> FindPredmets;
    TNameMap<std::wstring> HogPredmetNames;

    // ---- The registries, filled by the loaders and freed by Release --------
    // Every scene of "Data\Level\Levels.xml" and every close-up region of
    // "Data\Regions\Regions.xml", in file order, named by file name.
    std::vector<std::unique_ptr<CBaseLevel>> Levels;
    std::vector<std::unique_ptr<CBaseRegion>> Regions;
    // The frame form all close-up regions share; null until loaded.
    std::unique_ptr<qrngame::CGUIForm> RegionFrame;
    // One puzzle frame per entry of the mini-game list.
    std::vector<std::unique_ptr<CBaseMiniGame>> MiniGames;
    // The clips of the clip list by exact name.
    TNameMap<std::unique_ptr<CBaseRolik>> Roliki;
    // The game panel's character dialogs; null until loaded.
    std::unique_ptr<qrngame::CDialogManager> PanelDialogManager;

    static constexpr ELogicMode kNoLogicMode = kLogicNone;

private:
    bool IsStepValid() const;
    void RunRolikStep(const std::wstring& name);
    // A new episode (CreateEpisod) handed the context; null when memory ran out.
    void MakeEpisode();
    void DeleteEpisode();
    // Saves the current player when the game keeps profiles; a failure is logged.
    void SaveProfile();
    // Asks the game flow for a state; nothing without a flow.
    void RequestState(EGameState state) const;
    void ApplyCoverAlpha();
    bool ReadAction(const TiXmlElement* element, SActionInfo& action, const std::wstring& file);
    void ReadIfBlock(const TiXmlElement* element, SActionInfo& action, const std::wstring& file);
    bool ReadStep(const TiXmlElement* element, uint32_t command, SActionStep& step, const std::wstring& file);
    void ReadBack(const TiXmlElement* element, const std::wstring& name, SEpisodeTemplate& episode,
                  const std::wstring& file);
    bool ReadFindPredmet(const TiXmlElement* element, const std::wstring& name, const std::wstring& modelFile,
                         const std::wstring& group, const std::wstring& path);
    // The names the data files must agree on: 0 (logged as errors) when a
    // level step's episode is missing or names a back the story lacks;
    // other mismatches are warnings.
    int CheckStory() const;
    // The backs an episode lists or opens are in Levels.xml: errors when a
    // step needs the episode (false then), warnings otherwise.
    bool CheckEpisodeBacks(const std::wstring& name, const SEpisodeTemplate& episode, bool needed) const;
    // Every name the episode's steps give (actions, backs, regions, objects,
    // tasks, mini-games, clips, sounds, items) is one the story has: one
    // warning per unknown name (LogicStepNames.cpp).
    void CheckStepNames(const std::wstring& name, const SEpisodeTemplate& episode) const;
    // A step that cannot start: the main menu, with the story where it was.
    void StopAtStep(const SLogicStep& step, const SUserInfo& before, const wchar_t* why);
    void DeleteLevels();
    void DeleteRegions();
    void DeleteMiniGames();
    void DeleteRoliki();

public:
    // A file being read: its path folded as the file layer resolves it (no
    // case, either separator), and as it was named.
    struct SReadingFile {
        std::wstring key;
        std::wstring path;
    };

private:
    // The chain of files being read; guards nested files against cycles.
    std::vector<SReadingFile> readingFiles_;
    // The episode file (a name in the episodes folder) is on that chain.
    bool IsBeingRead(const std::wstring& file) const;
    // The episode files of logic.xml that could not be read, for the story check.
    std::vector<std::wstring> unreadEpisodeFiles_;
    bool completionRecorded_ = false;
    // Whose story the scripts' run state (Common/RunState.h) belongs to: the
    // player by name and the game played (main or bonus).
    struct SRunOwner {
        std::wstring name;
        int32_t game = 0;
        bool operator==(const SRunOwner&) const = default;
    };
    std::optional<SRunOwner> runOwner_;
    // At the start of play: the run state is forgotten unless it is this
    // player's, in this game, and the story goes on from the saved step
    // (`fromStart`: it starts from its first step, new or restarted). A
    // player coming back to the same story keeps the puzzles as left.
    void ClaimRunState(const SUserInfo& player, bool fromStart);
    // "Invalid temp episod" is logged once until an episode starts again.
    bool invalidEpisodLogged_ = false;
    CGameContextSlot context_;
    CContextPlayer player_;
    CMenuBackdropLink* menus_ = nullptr;
    CBaseRolik* overlayClip_ = nullptr;
    // The registries are looked up by name for every episode's backs and
    // regions: hashed, so a large story loads in time linear in its scenes.
    mutable logicnames::CNameIndex<CBaseLevel> levelIndex_;
    mutable logicnames::CNameIndex<CBaseRegion> regionIndex_;
};

// The story controller of a context: its story view when that is one (a
// test's double is not); null otherwise.
CLogic* StoryLogic(const SGameContext& context);
