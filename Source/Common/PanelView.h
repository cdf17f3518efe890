// IPanelView, the in-game panel as play uses it: what scenes, regions, their
// scripts and the episode call of the panel (inventory and carried item,
// cursor kinds, hints, the hidden-object list, dialogs, and the darkening
// models and particle layers a scene borrows). The panel of the interface
// implements it (Interface/GamePanel.h); a test hands a double.
//
// The models and particle layers it lends stay the panel's: a scene draws
// and moves them but never deletes them.
#pragma once

#include <string>

#include "QRNMath/Mat4.h"
#include "QRNMath/Vec3.h"

class CBaseEpisod;

namespace qrngame {
class CBaseObject;
class CMouseCursor;
class CParticleSystem;
class CStaticObject3D;
}  // namespace qrngame

class IPanelView {
public:
    virtual ~IPanelView() = default;

    // ---- The panel's frame while a level plays -----------------------------
    virtual int Update(float dt, qrngame::CMouseCursor* cursor) = 0;
    virtual int Render() = 0;
    // The update used while a level runs without picking: the slide.
    virtual void UpdateInScene(float dt, qrngame::CMouseCursor* cursor) = 0;

    // ---- The episode and the level -----------------------------------------
    // The running episode, whose operations the panel calls; null detaches it.
    virtual void SetEpisode(CBaseEpisod* episode) = 0;
    virtual void ClearInventory() = 0;
    // Per-scene state reset for a newly entered level.
    virtual void ResetPanel() = 0;
    // "push", "hog", "minigame" (with a text key) or "dialog".
    virtual void SetPanelMode(const std::wstring& kind, const std::wstring& textKey) = 0;

    // ---- Lent models and particle layers; null when not loaded -------------
    virtual qrngame::CStaticObject3D* GetDarkScreen() = 0;
    virtual qrngame::CStaticObject3D* GetDarkScreen2() = 0;
    virtual qrngame::CStaticObject3D* GetDarkScreen3() = 0;
    virtual qrngame::CStaticObject3D* GetDarkScreen4() = 0;
    virtual qrngame::CStaticObject3D* GetHoleOverlay() = 0;
    // Two for levels, two for regions.
    virtual qrngame::CParticleSystem* GetSceneParticles() = 0;
    virtual qrngame::CParticleSystem* GetSceneParticles2() = 0;
    virtual qrngame::CParticleSystem* GetRegionParticles() = 0;
    virtual qrngame::CParticleSystem* GetRegionParticles2() = 0;

    // ---- Cursor kinds: 0 normal, 1 gears, 2 take, 3 click, 5 magnifier, 6 the
    // portal arrow (turned from `model` toward `target`) ---------------------
    virtual void SetCursorKind(int kind, qrngame::CBaseObject* model, qrngame::CBaseObject* target) = 0;
    virtual void SetCursorByName(const std::wstring& keyword, qrngame::CBaseObject* model,
                                 qrngame::CBaseObject* target) = 0;
    virtual void UpdateCursor(float dt, qrngame::CMouseCursor* cursor) = 0;
    virtual bool IsCursorOverPanel(qrngame::CMouseCursor* cursor) = 0;

    // ---- The carried item ---------------------------------------------------
    virtual std::wstring GetCursorItemName() = 0;
    virtual bool IsCursorItem(const std::wstring& item) = 0;
    // An item with a model is carried.
    virtual bool HasCursorItem() = 0;
    // Nothing carried and nothing flying back to the scene.
    virtual bool IsHandEmpty() = 0;
    virtual void TakeItemToCursor(const std::wstring& item, qrngame::CBaseObject* model) = 0;
    // 1 back to its place, 0 back silently, 2 used up.
    virtual void DropCursorItem(int mode) = 0;
    virtual void RenderCursorItem() = 0;

    // ---- The inventory and the item pop-up ----------------------------------
    // Slides the item in; true when the strip holds the item afterwards.
    virtual bool AddItem(const std::wstring& item) = 0;
    // "p_menu" flies the item in from the item pop-up, "start" rebuilds the
    // strip, anything else slides it in.
    virtual bool AddItem(const std::wstring& item, const std::wstring& source) = 0;
    virtual void RemoveItem(const std::wstring& item) = 0;
    // The item's place in the strip (scrolled into view when `scroll` is not
    // 0); (0, 0, 0) when no item has the name.
    virtual qrnmath::Vec3f GetItemPosition(const std::wstring& item, int scroll) = 0;
    virtual bool ShowItemMenu(const std::wstring& item) = 0;
    // -1 the player took the item, -2 the pop-up has closed.
    virtual int UpdateItemMenu(float dt, qrngame::CMouseCursor* cursor) = 0;
    virtual void RenderItemMenu() = 0;

    // ---- Hints --------------------------------------------------------------
    virtual void ShowHintAtPoint(float x, float y, float z, qrngame::CBaseObject* follow, int slot) = 0;
    virtual void ShowHintOnItem(const std::wstring& item) = 0;
    // True while the hint effect still runs.
    virtual bool RenderHintEffect(const qrnmath::Mat4f& view) = 0;
    virtual void StopHintEffects() = 0;
    // The scene hint, or the hidden-object hint, fully charged at once.
    virtual void MakeHintReady() = 0;
    virtual void MakeHogHintReady() = 0;

    // ---- The hidden-object list, collectibles, the diary button, dialogs ----
    virtual void SetHogList(const std::wstring& task) = 0;
    virtual bool MarkHogObjectFound(const std::wstring& task, int piece, qrngame::CBaseObject* object) = 0;
    // Whether MarkHogObjectFound would accept the piece now; changes nothing.
    virtual bool CanMarkHogObjectFound(const std::wstring& task, int piece) = 0;
    virtual void AddCollectible() = 0;
    virtual void FlashDiaryButton(int withSound) = 0;
    virtual void LoadDialog(const std::wstring& dialog) = 0;
    virtual void StartDialog() = 0;
};
