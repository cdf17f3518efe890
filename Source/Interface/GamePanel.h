// CGamePanel, the in-game panel: the strip along the bottom of the screen
// during play and the one object through which scenes, the episode and the
// scene scripts use the interface of play (inventory, carried item, cursor
// kinds, hints, the hidden-object list, dialogs, darkening screens and the
// particle layers scenes borrow). They reach it through its view
// (IPanelView, Common/PanelView.h) in the context the shell hands out;
// the shell keeps the one panel in g_gamePanel.
//
// The panel reports every player action to the running episode (SetEpisode)
// and never changes scenes itself. There is no GamePanel.cpp: the class is
// split into files by job, and each method lives in one of them:
//   GamePanelLoad.cpp       construction, Load (LoadPanelModels,
//                           LoadPanelEffects, LookUpChildren), ReInit,
//                           Release, and the borrowed models and particle
//                           layers (GetDarkScreen*, GetHoleOverlay,
//                           GetSceneParticles*, GetRegionParticles*)
//   GamePanelModes.cpp      SetEpisode, SetPanelMode, ResetPanel, ClearInventory
//   GamePanelButtons.cpp    Update (the frame: the tutorial gate) and
//                           UpdateButtons
//   GamePanelSlide.cpp      UpdateInScene (the sliding strip), IsCursorOverPanel
//   GamePanelCursor.cpp     SetCursorKind, SetCursorByName, UpdateCursor
//   GamePanelInventory.cpp  the strip and the carried item: AddItem, RemoveItem,
//                           FindItem, ScrollItems, GetItemPosition, PlacePoint,
//                           UpdateItems, RenderInventory, RenderFlyingItems,
//                           TakeItemToCursor, DropCursorItem, RenderCursorItem,
//                           GetCursorItemName, IsCursorItem, HasCursorItem,
//                           IsHandEmpty, ReturnCarriedToScene,
//                           ReturnFlightPoint, RunEpisodeAction, PlaySound
//   GamePanelRender.cpp     Render (RenderShifted, RenderAt) and the item
//                           pop-up: ShowItemMenu, UpdateItemMenu, RenderItemMenu
//   GamePanelHints.cpp      the hint and skip charges (ApplyDifficulty,
//                           UpdateHintCharge, MakeHintReady, MakeHogHintReady),
//                           the hint flights (ShowHintAtPoint, ShowHintOnItem,
//                           StartSlot, UpdateHintFlights, RenderHintEffect,
//                           StopHintEffects, RenderHintButton), the mark
//                           (StartMarkEffect, RenderMarkEffect) and the diary
//                           flash (FlashDiaryButton, UpdateDiaryFlash)
//   GamePanelHog.cpp        the hidden-object list (SetHogList,
//                           MarkHogObjectFound, CanMarkHogObjectFound,
//                           FindHogPiece, HogColour, UpdateHogLabels,
//                           RenderHogList), the found names (LetterDelays,
//                           StartFoundNameFlight, UpdateFoundNameFlights,
//                           RenderFoundNameFlights) and the collectibles
//                           (AddCollectible, UpdateCollectible,
//                           RenderCollectibleWindow)
//   GamePanelDialog.cpp     LoadDialog, StartDialog, UpdateDialogMode,
//                           RenderDialogMode
//
// The view's operations are those play calls; test doubles of the panel
// implement the view alone.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/PanelView.h"
#include "QRNCore/Texture.h"
#include "QRNGame/GUIForm.h"
#include "QRNMath/Mat4.h"
#include "QRNMath/Vec3.h"

class CBaseEpisod;
class CDialogTrack;
class CPredmetMenu;

namespace ParticleEngine {
class CParticleEffect;
}

namespace qrngame {
class CBaseGeometryObject;
class CBaseObject;
class CGUILabel;
class CMouseCursor;
class CParticleSystem;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qrngame

// One place of the inventory strip (50 are kept for the whole run).
struct SPanelItem {
    std::unique_ptr<qrngame::CStaticObject3D> model;  // null for an item without a model
    std::wstring name;       // logic name, the key among the push items
    std::wstring panelText;  // tooltip, and part of the take action's name
    qrnmath::Vec3f home, start, current, draw;
    int state = 1;  // 0 flying in, 1 in place, 2 being removed, 3 removed, 4 on the cursor
    float progress = 0.0f;
};

// One place of the hidden-object list, shown by the label "L_Hog_L<n>".
struct SHogListEntry {
    qrngame::CGUILabel* label = nullptr;  // not owned; null when the form has none
    std::wstring name;
    int empty = 1;
    std::vector<int> pieces;  // the piece numbers still to find
    float fade = 0.0f;        // label alpha before clamping
    std::wstring key;         // "THK_<scene>_<first piece>"
    qrnmath::Vec3f home;
};

// A found object's name flying letter by letter from its list place to the
// object, then glowing and fading there.
struct SFoundNameFlight {
    int state = 0;  // 0 letters flying, 1 glow, 2 fade out, 3 finished
    float time = 0.0f;
    float limit = 0.5f;
    qrnmath::Vec3f labelPoint, objectPoint;
    float arcHeight = 200.0f;
    std::wstring text;
    std::vector<float> letterDelays;
    qrnmath::Vec3f displayPoint;
    qrngame::CStaticObject3D* object = nullptr;  // not owned; may be null
};

// One of the two hint flights.
struct SHintSlot {
    int active = 0;
    float time = 0.0f;
    qrnmath::Vec3f target;
};

class CGamePanel : public qrngame::CGUIForm, public IPanelView {
public:
    // Panel modes.
    static constexpr int kModePush = 0, kModeHog = 1, kModeMiniGame = 2, kModeDialog = 3;
    static constexpr int kMaxItems = 50;
    static constexpr int kVisiblePlaces = 7;
    static constexpr float kPlaceSpacing = 86.0f;
    static constexpr float kSlideClosed = -88.0f;

    explicit CGamePanel(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);
    ~CGamePanel() override;

    // The form, the panel's models and the item pop-up; E_FAIL (negative)
    // when the form or the pop-up fails.
    using qrngame::CGUIForm::Load;
    long Load(const std::wstring& fileName, unsigned long flags) override;
    // Whether the loaded panel has what play cannot go on without: its model
    // file, readable, with the dark screen and the hole overlay that the
    // close-ups and hidden-object scenes fade through. Each lack is logged
    // naming the file; the game does not start without them.
    bool HasNeededModels() const;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Render() override;
    int Release(int flags) override;
    long ReInit() override;

    void SetEpisode(CBaseEpisod* episode) override;
    void ClearInventory() override;
    // Per-scene state reset for a newly entered level: push mode, nothing
    // carried, the strip rebuilt from the player's item counters in place.
    void ResetPanel() override;
    // The update used while a level runs without picking: the slide.
    void UpdateInScene(float dt, qrngame::CMouseCursor* cursor) override;
    // "push" 0, "hog" 1, "minigame" 2 (with a text key), "dialog" 3.
    void SetPanelMode(const std::wstring& kind, const std::wstring& textKey) override;

    // Models owned by the panel and borrowed by scenes; null when not loaded.
    qrngame::CStaticObject3D* GetDarkScreen() override;
    qrngame::CStaticObject3D* GetDarkScreen2() override;
    qrngame::CStaticObject3D* GetDarkScreen3() override;
    qrngame::CStaticObject3D* GetDarkScreen4() override;
    qrngame::CStaticObject3D* GetHoleOverlay() override;
    // Particle layers: two for levels, two for regions.
    qrngame::CParticleSystem* GetSceneParticles() override;
    qrngame::CParticleSystem* GetSceneParticles2() override;
    qrngame::CParticleSystem* GetRegionParticles() override;
    qrngame::CParticleSystem* GetRegionParticles2() override;

    // Cursor kinds: 0 normal, 1 gears, 2 take, 3 click, 5 magnifier, 6 the
    // portal arrow (turned from `model` toward `target`).
    void SetCursorKind(int kind, qrngame::CBaseObject* model, qrngame::CBaseObject* target) override;
    void SetCursorByName(const std::wstring& keyword, qrngame::CBaseObject* model,
                                 qrngame::CBaseObject* target) override;
    void UpdateCursor(float dt, qrngame::CMouseCursor* cursor) override;
    bool IsCursorOverPanel(qrngame::CMouseCursor* cursor) override;

    // The carried item.
    std::wstring GetCursorItemName() override;
    bool IsCursorItem(const std::wstring& item) override;
    // An item with a model is carried.
    bool HasCursorItem() override;
    // Nothing carried and nothing flying back to the scene.
    bool IsHandEmpty() override;
    void TakeItemToCursor(const std::wstring& item, qrngame::CBaseObject* model) override;
    // 1 back to its place, 0 back silently, 2 used up.
    void DropCursorItem(int mode) override;
    void RenderCursorItem() override;

    // The inventory and the item pop-up. AddItem slides the item into place;
    // true when the strip holds the item afterwards.
    bool AddItem(const std::wstring& item) override;
    // The same with the source named: "p_menu" flies the item in from the
    // item pop-up, "start" rebuilds the strip, anything else slides it in.
    bool AddItem(const std::wstring& item, const std::wstring& source) override;
    void RemoveItem(const std::wstring& item) override;
    bool ShowItemMenu(const std::wstring& item) override;
    // -1 the player took the item, -2 the pop-up has closed.
    int UpdateItemMenu(float dt, qrngame::CMouseCursor* cursor) override;
    void RenderItemMenu() override;

    // Hints.
    void ShowHintAtPoint(float x, float y, float z, qrngame::CBaseObject* follow, int slot) override;
    void ShowHintOnItem(const std::wstring& item) override;
    // True while the hint effect still runs.
    bool RenderHintEffect(const qrnmath::Mat4f& view) override;
    void StopHintEffects() override;

    // Hidden-object list, collectibles, diary and dialogs.
    void SetHogList(const std::wstring& task) override;
    bool MarkHogObjectFound(const std::wstring& task, int piece, qrngame::CBaseObject* object) override;
    // Whether MarkHogObjectFound would accept the piece now (the task is the
    // one shown and a line holds the number); changes nothing.
    bool CanMarkHogObjectFound(const std::wstring& task, int piece) override;
    void AddCollectible() override;
    void FlashDiaryButton(int withSound) override;
    void LoadDialog(const std::wstring& dialog) override;
    void StartDialog() override;

    // The current player's difficulty changed: the hint and skip limits
    // follow it.
    virtual void ApplyDifficulty();

    // ---- The strip --------------------------------------------------------
    void ScrollItems(int first);
    // The home point of the item (scrolled into view when `scroll` is not
    // 0); (0, 0, 0) when no item has the name; the last match counts.
    qrnmath::Vec3f GetItemPosition(const std::wstring& name, int scroll) override;
    void UpdateItems(float dt, qrngame::CMouseCursor* cursor);
    void RenderInventory();
    // Items flying in, then the collectible window.
    void RenderFlyingItems();

    // ---- State, for the episode, the scene and tests --------------------------
    int GetPanelMode() const { return mode_; }
    float GetSlideOffset() const { return slideOffset_; }
    int GetItemCount() const { return count_; }
    int GetFirstVisible() const { return firstVisible_; }
    // The strip's records in strip order (the first GetItemCount are items).
    const SPanelItem& GetItem(int index) const { return *items_[static_cast<size_t>(index)]; }
    int FindItem(const std::wstring& name) const;
    // 1 unless a tutorial pop-up, the diary or the item pop-up blocks the
    // hint and skip buttons this frame.
    int GetButtonsEnabled() const { return buttonsEnabled_; }
    CPredmetMenu* GetPredmetMenu() const { return predmetMenu_.get(); }
    // One recharge step of the current mode's hint or skip.
    void UpdateHintCharge(float dt);
    void MakeHintReady() override;
    void MakeHogHintReady() override;
    float GetHintLimit() const { return hintLimit_; }
    float GetHogHintLimit() const { return hogHintLimit_; }
    float GetSkipLimit() const { return skipLimit_; }
    float GetGlintTimer() const { return glintTimer_; }
    const SHintSlot& GetHintSlot(int slot) const { return hintSlots_[static_cast<size_t>(slot & 1)]; }
    int RenderItemHint() const { return itemHintActive_; }
    void StartMarkEffect(const qrnmath::Vec3f& point, qrngame::CStaticObject3D* object);
    int RenderMarkEffect();
    float GetDiaryFlash() const { return diaryFlash_; }
    // The diary button's frame (0 to 14 the opening frames, 15 the open
    // button) for the diary's open value and the flash timer.
    static int DiaryFrameIndex(float openValue, float flash);
    // The alpha of a strip title that is `shown` (0..1) of the way in.
    static float TitleAlpha(float shown);

    // The cursor.
    int GetCursorKind() const { return cursorKind_; }
    const qrnmath::Vec3f& GetPortalDirection() const { return portalDirection_; }

    // The hidden-object list and the found names.
    const SHogListEntry& GetHogEntry(int place) const { return hogList_[static_cast<size_t>(place)]; }
    const std::vector<SFoundNameFlight>& GetFoundNameFlights() const { return flights_; }
    void UpdateHogLabels(float dt);
    void UpdateFoundNameFlights(float dt);
    void RenderHogList();
    void RenderFoundNameFlights();
    // One delay per letter: 0 for the first, each further one 0.08 lower
    // (0.8 / length lower for names of more than 10 letters).
    static std::vector<float> LetterDelays(size_t letters);

    // The collectible window.
    int IsCollectibleShown() const { return collectibleShown_; }
    float GetCollectibleTimer() const { return collectibleTimer_; }

    // The dialog.
    CDialogTrack* GetDialogTrack() const { return dialog_.get(); }

protected:
    // Where a strip place starts: origin + (index - first visible) x spacing.
    qrnmath::Vec3f PlacePoint(int index) const;
    void PlaySound(const wchar_t* name);
    int RunEpisodeAction(const std::wstring& action);
    // Returning a carried scene object to its place in the scene.
    void ReturnCarriedToScene();
    // The returning model's point at the current return progress.
    qrnmath::Vec3f ReturnFlightPoint() const;
    // A tutorial pop-up shown over the game blocks the panel's buttons,
    // except the one it explains.
    struct SGate {
        bool shown = false;
        std::wstring name;
        // Each pop-up's own state, for the hint button's lifting names.
        bool sceneShown = false, panelShown = false;
        std::wstring sceneName, panelName;
    };
    // Fills `gate` (kept by the panel, so a frame copies the names into
    // room it has and allocates nothing).
    static void ReadGate(SGate& gate);
    void UpdateButtons(float dt, qrngame::CMouseCursor* cursor, const SGate& gate);
    // A child drawn moved up by the slide offset, then put back.
    void RenderShifted(qrngame::CGUIBaseObject* child, float alpha = -1.0f);
    void RenderAt(qrngame::CGUIBaseObject* child, const qrnmath::Vec3f& point, float alpha);
    void LoadPanelModels();
    void LoadPanelEffects();
    void LookUpChildren();
    void UpdateHintFlights(float dt);
    void UpdateDiaryFlash(float dt);
    void UpdateCollectible(float dt, qrngame::CMouseCursor* cursor);
    void RenderHintButton();
    void RenderGlint();
    // The diary button's opening frames while the diary shows or flashes.
    void RenderDiaryAnimation(int display);
    void RenderCollectibleWindow();
    void StartFoundNameFlight(int place, qrngame::CStaticObject3D* object);
    void StartSlot(int slot, const qrnmath::Vec3f& target);
    int UpdateDialogMode(float dt, qrngame::CMouseCursor* cursor);
    void RenderDialogMode();
    uint32_t HogColour(const std::wstring& key);
    // The place and index within it of a listed piece; false when none.
    bool FindHogPiece(const std::wstring& task, int piece, size_t& place, size_t& index) const;

    // ---- State ---------------------------------------------------------------
    int mode_ = kModePush;
    float pushFade_ = 1.0f;
    CBaseEpisod* episode_ = nullptr;

    // Children of the form (owned by the form).
    qrngame::CGUIBaseObject* podlojkaNiz_ = nullptr;
    qrngame::CGUIBaseObject* podlojka_ = nullptr;
    qrngame::CGUIBaseObject* leftSide_ = nullptr;
    qrngame::CGUIBaseObject* rightSide_ = nullptr;
    qrngame::CGUIBaseObject* verh_ = nullptr;
    qrngame::CGUIBaseObject* bDnevnik_ = nullptr;
    qrngame::CGUIBaseObject* bMap_ = nullptr;
    qrngame::CGUIBaseObject* bDnevnikClose_ = nullptr;
    qrngame::CGUIBaseObject* bRight_ = nullptr;
    qrngame::CGUIBaseObject* bLeft_ = nullptr;
    qrngame::CGUIBaseObject* bMenu_ = nullptr;
    qrngame::CGUIBaseObject* bHint_ = nullptr;
    qrngame::CGUIBaseObject* bSkip_ = nullptr;
    qrngame::CGUIBaseObject* bSkipDialog_ = nullptr;
    qrngame::CGUIBaseObject* bStrategy_ = nullptr;
    qrngame::CGUILabel* lOstalos_ = nullptr;
    qrngame::CGUILabel* lInventory_ = nullptr;
    qrngame::CGUILabel* lTipsMiniGame_ = nullptr;
    qrngame::CGUILabel* lTextMiniGame_ = nullptr;
    qrngame::CGUILabel* lTextDialog_ = nullptr;
    qrngame::CGUIBaseObject* lGhost_ = nullptr;
    qrngame::CGUIBaseObject* lGhost2_ = nullptr;
    qrngame::CGUIBaseObject* lMoveText_ = nullptr;
    std::array<qrngame::CGUILabel*, 8> hogLabels_{};
    qrnmath::Vec3f homeTextMiniGame_, homeInventory_;
    std::wstring ostalosText_;

    // Models of "AMBR_GP.qrnm" (null when a part did not load).
    std::unique_ptr<qrngame::CStaticObject3D> zaglushkaMap_, hintDis_, hintDef_, alphaHint_, skipDis_, skipDef_,
        alphaSkip_, darkScreen_, darkScreen2_, darkScreen3_, darkScreen4_, holeOverlay_, dnevnikCloseSel_;
    std::array<std::unique_ptr<qrngame::CStaticObject3D>, 16> diaryFrames_;
    std::array<std::unique_ptr<qrngame::CStaticObject3D>, 7> glintFrames_;
    // Cursor triggers of "AMBR_GP.qrnt": 02 and 03 open the strip, 01 only
    // marks the panel; only 02 moves with the slide.
    std::unique_ptr<qrngame::CTriangleObject3D> trigger02_, trigger03_, trigger01_;
    std::unique_ptr<qrngame::CStaticObject3D> ghostWindowBack_;
    // Dialog mode's black bars, of "Rolik_interface.qrnm".
    std::unique_ptr<qrngame::CStaticObject3D> dialogBarTop_, dialogBarBottom_;
    std::unique_ptr<qrngame::CTriangleObject3D> closeWindowTrigger_;

    // The portal arrow's textures, with the system cursor and with the
    // game's own.
    qrncore::CTexture arrowSystemTexture_, arrowTexture_;

    std::unique_ptr<CPredmetMenu> predmetMenu_;
    std::array<std::unique_ptr<qrngame::CParticleSystem>, 4> particles_;  // scene, scene 2, region, region 2

    // Slide: offset from -88 (closed) to 0 (open).
    float slideOffset_ = kSlideClosed;
    float slideVelocity_ = 0.0f;
    int buttonsEnabled_ = 1;
    float phase_ = 0.0f;
    float diaryFlash_ = 0.0f;
    float glintTimer_ = 5.0f;
    // Hints: two flights, each with two effects (A then B trailing).
    std::array<SHintSlot, 2> hintSlots_{};
    std::array<std::unique_ptr<ParticleEngine::CParticleEffect>, 4> hintEffects_;  // A0, B0, A1, B1
    std::unique_ptr<ParticleEngine::CParticleEffect> bloknot_, bloknot2_;
    qrngame::CStaticObject3D* hintedObject_ = nullptr;  // not owned
    qrnmath::Vec3f hintedPoint_;
    int itemHintActive_ = 0;
    float itemHintTimer_ = 0.0f;
    qrnmath::Vec3f itemHintTarget_;
    int markActive_ = 0;
    float markTimer_ = 0.0f;
    qrngame::CStaticObject3D* markObject_ = nullptr;  // not owned
    // The cursor.
    int cursorKind_ = 0, appliedKind_ = 0;
    qrngame::CStaticObject3D* portalModel_ = nullptr;  // not owned
    qrnmath::Vec3f portalDirection_{0.0f, 0.0f, 1.0f};
    // The hidden-object list.
    std::wstring hogScene_;
    std::array<SHogListEntry, 8> hogList_{};
    std::vector<SFoundNameFlight> flights_;
    // The collectible window.
    int collectibleShown_ = 0;
    float collectibleTimer_ = 0.0f;
    // The dialog.
    std::unique_ptr<CDialogTrack> dialog_;
    // Recharge limits in seconds: scene hint, hidden-object hint, skip.
    float hintLimit_ = 60.0f, hogHintLimit_ = 60.0f, skipLimit_ = 60.0f;

    // The strip.
    std::vector<std::unique_ptr<SPanelItem>> items_;
    int count_ = 0;
    int firstVisible_ = 0;
    // The first place; y is the drawing depth, in front of the strip's
    // background.
    qrnmath::Vec3f origin_{-258.0f, 10.0f, -338.0f};
    // The carried item.
    std::wstring carriedName_;
    qrngame::CBaseGeometryObject* carriedModel_ = nullptr;  // not owned
    int carriedFromStrip_ = 0;
    int takeGuard_ = 0;
    // A scene object flying back to its place.
    qrngame::CBaseGeometryObject* returningModel_ = nullptr;
    qrnmath::Vec3f returnPoint_, returnFrom_;
    float returnProgress_ = 0.0f;
    qrnmath::Vec3f cursorPoint_;
    int cursorInWindow_ = 1;  // the engine cursor was in the window at the last cursor update
    SGate gate_;              // the frame's tutorial gate (ReadGate)

    friend class CGamePanelTestAccess;
};

// The acceleration of the slide in the previous frame; one value for the
// program (there is one panel), 0 at start.
extern float g_panelSlideAcceleration;

// The one panel; null until the interface builds it.
extern CGamePanel* g_gamePanel;
