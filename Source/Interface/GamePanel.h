// CGamePanel, the in-game panel: the strip along the bottom of the screen
// during play and the one object through which scenes, the episode and the
// scene scripts use the interface of play (inventory, carried item, cursor
// kinds, hints, the hidden-object list, dialogs, darkening screens and the
// particle layers scenes borrow). There is one, g_gamePanel; every caller
// tests it for null.
//
// Declared with the operations scenes call; the panel's own work fills them.
#pragma once

#include <string>

#include "QRNGame/GUIForm.h"
#include "QRNMath/Mat4.h"

class CBaseEpisod;

namespace qrngame {
class CBaseObject;
class CMouseCursor;
class CParticleSystem;
class CStaticObject3D;
}  // namespace qrngame

class CGamePanel : public qrngame::CGUIForm {
public:
    explicit CGamePanel(qrngame::CGameCore* core) : qrngame::CGUIForm(core) {}

    virtual void SetEpisode(CBaseEpisod* episode) = 0;
    virtual void ClearInventory() = 0;
    // Per-scene state reset for a newly entered level.
    virtual void ResetPanel() = 0;
    // The update used while a level runs without picking.
    virtual void UpdateInScene(float dt, qrngame::CMouseCursor* cursor) = 0;
    // "push" 0, "hog" 1, "minigame" 2 (with a text key), "dialog" 3.
    virtual void SetPanelMode(const std::wstring& kind, const std::wstring& textKey) = 0;

    // Models owned by the panel and borrowed by scenes; null when not loaded.
    virtual qrngame::CStaticObject3D* GetDarkScreen() = 0;
    virtual qrngame::CStaticObject3D* GetDarkScreen2() = 0;
    virtual qrngame::CStaticObject3D* GetDarkScreen3() = 0;
    virtual qrngame::CStaticObject3D* GetDarkScreen4() = 0;
    virtual qrngame::CStaticObject3D* GetHoleOverlay() = 0;
    // Particle layers: two for levels, two for regions.
    virtual qrngame::CParticleSystem* GetSceneParticles() = 0;
    virtual qrngame::CParticleSystem* GetSceneParticles2() = 0;
    virtual qrngame::CParticleSystem* GetRegionParticles() = 0;
    virtual qrngame::CParticleSystem* GetRegionParticles2() = 0;

    // Cursor kinds: 0 normal, 1 gears, 2 take, 3 click, 5 magnifier, 6 the
    // portal arrow (turned from `model` toward `target`).
    virtual void SetCursorKind(int kind, qrngame::CBaseObject* model, qrngame::CBaseObject* target) = 0;
    virtual void SetCursorByName(const std::wstring& keyword, qrngame::CBaseObject* model,
                                 qrngame::CBaseObject* target) = 0;
    virtual void UpdateCursor(float dt, qrngame::CMouseCursor* cursor) = 0;
    virtual bool IsCursorOverPanel(qrngame::CMouseCursor* cursor) = 0;

    // The carried item.
    virtual std::wstring GetCursorItemName() = 0;
    virtual bool IsCursorItem(const std::wstring& item) = 0;
    virtual bool HasCursorItem() = 0;
    virtual bool IsHandEmpty() = 0;
    virtual void TakeItemToCursor(const std::wstring& item, qrngame::CBaseObject* model) = 0;
    // 1 back to its place, 0 back silently, 2 used up.
    virtual void DropCursorItem(int mode) = 0;
    virtual void RenderCursorItem() = 0;

    // The inventory and the item pop-up.
    virtual bool AddItem(const std::wstring& item, qrngame::CBaseObject* source, int a, int b) = 0;
    virtual void RemoveItem(const std::wstring& item) = 0;
    virtual bool ShowItemMenu(const std::wstring& item) = 0;
    // -1 the player took the item, -2 the pop-up has closed.
    virtual int UpdateItemMenu(float dt, qrngame::CMouseCursor* cursor) = 0;
    virtual void RenderItemMenu() = 0;

    // Hints.
    virtual void ShowHintAtPoint(float x, float y, float z, qrngame::CBaseObject* follow, int slot) = 0;
    virtual void ShowHintOnItem(const std::wstring& item) = 0;
    // True while the hint effect still runs.
    virtual bool RenderHintEffect(const qrnmath::Mat4f& view) = 0;
    virtual void StopHintEffects() = 0;

    // Hidden-object list, collectibles, diary and dialogs.
    virtual void SetHogList(const std::wstring& task) = 0;
    virtual bool MarkHogObjectFound(const std::wstring& task, int piece, qrngame::CBaseObject* object) = 0;
    // Whether MarkHogObjectFound would accept the piece now (the task is the
    // one shown and a line holds the number); changes nothing.
    virtual bool CanMarkHogObjectFound(const std::wstring& task, int piece) = 0;
    virtual void AddCollectible() = 0;
    virtual void FlashDiaryButton(int withSound) = 0;
    virtual void LoadDialog(const std::wstring& dialog) = 0;
    virtual void StartDialog() = 0;

    // The current player's difficulty changed: the hint and skip limits
    // follow it.
    virtual void ApplyDifficulty() = 0;
};

// The one panel; null until the interface builds it.
extern CGamePanel* g_gamePanel;
