// CBaseRegion, a close-up region: a small scene loaded from its own files
// under "Data\Regions\" and shown over its level (ParentBack) inside the
// frame all regions share (the story controller's RegionFrame, with its
// close button "B_Close").
// The story logic makes one per entry of the region list through the region
// factory, as this class or as the script class named for the region file;
// the level that lists it in the running episode attaches it at every
// episode start and opens it on demand. Its actions are kept under its
// level's back in the episode's action table.
//
// Opening grows the region from its start point (the opener's hit mesh, a
// script's point, or the mouse) to full size in 0.524 s; closing shrinks it
// back toward that point. Update answers what the level is to do: 0
// nothing, 1 close with the animation, 2 close at once, 3 finished.
//
// The class is split into files by job:
//   BaseRegion.cpp         construction, attaching, starting, actions
//   BaseRegionFrame.cpp    the frame, the opening and closing animations
//   Levels/HintSearch.cpp  the hint search inside the region
#pragma once

#include <string>

#include "Levels/BaseBack.h"
#include "QRNMath/Vec3.h"

namespace qrngame {
class CGUIBaseObject;
class CGUIForm;
}  // namespace qrngame

class CBaseRegion : public CBaseBack {
public:
    // Script classes take the core too: the region factory passes it on.
    explicit CBaseRegion(qrngame::CGameCore* core);
    ~CBaseRegion() override;

    // The level the region belongs to; null until attached.
    CBaseBack* GetParentBack() const { return ParentBack; }

    // ---- The region's own operations -----------------------------------
    // The script's per-frame hook: the base updates particle layer A.
    virtual int UpdateRegion(float dt, qrngame::CMouseCursor* cursor);
    virtual int DrawFromParent();
    // 1 when the close animation started (after `delay` seconds), 0 when
    // the region is still opening or already closing.
    virtual int CloseRegion(float delay);
    // Nonzero while the region is still closing.
    virtual int UpdateClosing(float dt, qrngame::CMouseCursor* cursor);
    virtual bool IsModalBusy();
    virtual void SetOpenerName(const std::wstring& name) { OpenerName = name; }
    virtual std::wstring GetOpenerName() { return OpenerName; }
    virtual void AfterFirstUpdate() {}
    virtual void SetShowFrame(int value) { ShowFrame = value; }
    virtual void SetDrawnByParent(int value) { DrawnByParent = value; }
    virtual void SetStartPoint(float x, float y, float z);
    // The hint search inside the open region: 1 shown, -1 nothing to hint
    // at, 0 a pause is in front.
    virtual int ShowRegionHint(int flag);
    // Whether the region holds work of a kind: "push", "spush" or "mouse".
    virtual bool HasPossibleStep(const std::wstring& kind);

    // ---- Overrides ---------------------------------------------------------
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Render() override;
    int Release(int flags) override;
    bool InitBack(CBaseEpisod* episode, CBaseBack* parent) override;
    bool InitBackFromSave(CBaseEpisod* episode, CBaseBack* parent) override;
    int StartBack(int flags) override;
    int RunAction(const std::wstring& name, ERunType type, const SActionStep* pattern, int mask) override;
    int ExecuteActionStep(SActionStep& step, ERunType mode, int randomize) override;
    bool FindAction(const std::wstring& name, SActionInfo*& action) override;
    bool CanClose() override;
    void UpdatePaused(float dt) override;
    int RunConsoleCommand(const std::wstring& command) override;
    int RunDebugKey(const std::wstring& command) override;

    // ---- Fields ------------------------------------------------------------
    qrngame::CGUIForm* FrameForm = nullptr;             // borrowed from the story
    qrngame::CGUIBaseObject* CloseButton = nullptr;     // borrowed: its "B_Close"
    int AnimState = 0;  // 2 waiting for the start point, 1 opening, 0 open, -1 closing
    float Alpha = 0.0f;
    float AnimTime = 0.0f;  // radians; negative while a close waits
    float StartScale = 0.5f;
    float EndScale = 1.0f;
    qrnmath::Vec3f StartPoint;
    int ResultCode = 0;  // a close-region step's request; the first one wins
    std::wstring OpenerName;
    int ShowFrame = 1;
    int DrawnByParent = 0;
    int StartPointSet = 0;

protected:
    // The animated scale and position onto the frame and the view matrix.
    void PlaceRegion(float scale, float x, float z);
    // The scene's common drawing (objects, particles, frame, hint, darkening,
    // zoom frame) of Render and DrawFromParent.
    void RenderRegionScene();
    // The tasks left in the region: mouse, push and find.
    int CountTasksLeft();
};
