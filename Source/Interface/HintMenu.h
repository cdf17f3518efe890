// CHintMenu, the tutorial pop-up: a message box with a title, a text,
// buttons and an optional don't-show-again check box, with an arrow pointing
// at what it explains. Texts are chosen by a hint name among the entries of
// "Data\Interface\HintMenu.xml"; show requests queue up and are shown one
// after another, each fading in, waiting for the player to close the box and
// fading out. There are three, kept by the shell in g_sceneHintMenu,
// g_panelHintMenu and g_miniGameHintMenu (any may be null); levels take the
// first, close-up regions the second, the mini-game frame the third, each
// through its view (IHintPopup, Common/HintPopup.h) in the context.
// It is not a form; its owner calls Update and Render every frame.
//
// HintMenuLoad.cpp reads the file; HintMenu.cpp shows, places and fades.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/HintPopup.h"
#include "QRNMath/Vec3.h"

class TiXmlElement;

namespace qrngame {
class CGameCore;
class CGUIMessageBox;
class CModelAnimation3D;
class CMouseCursor;
class CStaticObject3D;
}  // namespace qrngame

// The texts and settings of one entry.
struct SHintText {
    std::wstring Text, Title, ButtonOk, ButtonCancel, ButtonClose, CheckText;
    int CheckBox = 0;
    float MaxLenghtText = 400.0f;
    float MaxLenghtTitle = 300.0f;
    int PerenosText = 0;
    int PerenosTitle = 0;
    std::wstring SoundOpen, SoundClose;
};

// One show request.
struct SHintRequest {
    std::wstring OpenSound, CloseSound, HintName;
    qrnmath::Vec3f Point;
    int WithArrow = 0;
    int AutoPlace = 0;
    float Distance = 0.0f;
    int HSide = 1;
    int VSide = 4;
    int State = -1;  // -1 new, 0 fading in, 1 shown, 2 fading out
    float Alpha = 0.0f;
    float FadeSpeed = 0.0f;  // alpha per second
};

class CHintMenu : public IHintPopup {
public:
    explicit CHintMenu(qrngame::CGameCore* core = nullptr);
    ~CHintMenu() override;
    CHintMenu(const CHintMenu&) = delete;
    CHintMenu& operator=(const CHintMenu&) = delete;

    // Reads the file (Clear first): 1, or 0 (logged) without a core or when
    // the file, its MessageBox or the box's loading fails.
    int Load(const std::wstring& file);
    // Selects a hint by its exact name: 1; 0 and nothing selected when the
    // file has no such entry.
    int SelectHint(const std::wstring& name) override;
    // Queues the selected hint at `point` (interface space: x right, z up).
    // Sides as the message box takes them: horizontal 0 left edge on the
    // point, 1 centre, 2 right edge; vertical 0 top, 4 middle, 8 bottom.
    // 0 without a box or a selected hint.
    int Show(const qrnmath::Vec3f* point, int clearQueue, int withArrow, int autoPlace, float distance,
                     float fadeSpeed, int hSide, int vSide) override;
    // 0x80 when no hint is queued, 0 while the front hint is not yet shown,
    // otherwise the message box's flags (0x80: closed in this frame).
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    // The don't-show-again box; false without one.
    bool GetCheck() override;
    // `all` empties the queue and closes the box; otherwise the front
    // request fades out at `fadeSpeed` (0 or less: it goes at once).
    void Hide(int all, float fadeSpeed) override;
    void Render() override;
    // The box in the 1024 x 768 interface space; empty when nothing is queued.
    SRectF GetRect() override;
    // The selected hint's name (shown or not).
    std::wstring GetCurrentHintName() override;
    // The same without a copy, for what reads it every frame.
    const std::wstring& CurrentHintName() const;
    int IsShown() const override { return shown_; }
    bool HoldsPointer() const override;
    int IsArrowShown() const { return arrowShown_; }
    long ReInit();
    void Release();
    void Clear();

    // For the owner and tests.
    qrngame::CGUIMessageBox* GetMessageBox() const { return box_.get(); }
    const std::vector<SHintRequest>& GetQueue() const { return queue_; }
    bool HasHint(const std::wstring& name) const { return texts_.count(name) != 0; }
    const SHintText* FindHint(const std::wstring& name) const;
    float GetArrowLength() const { return arrowLength_; }
    qrngame::CStaticObject3D* GetArrowModel() const { return arrowModel_.get(); }
    qrngame::CModelAnimation3D* GetArrowAnimation() const { return arrowAnim_.get(); }
    // The arrow's angle about the vertical axis for the sides; false where
    // that side has no arrow (centred on the point).
    static bool ArrowAngle(int hSide, int vSide, float& angle);
    // The direction in which a box without arrow is moved away from the
    // point (before normalising); false for the centred side.
    static bool BoxOffsetDirection(int hSide, int vSide, qrnmath::Vec3f& direction);

private:
    void ReadProperties(TiXmlElement* element, SHintText& into) const;
    void ReadArrow(TiXmlElement* element);
    bool PrepareRequest(SHintRequest& request);
    bool PlaceBox(const SHintRequest& request);
    void AutoPlace(SHintRequest& request);
    void SetAlphas(float alpha);
    void PlaceBoxAt(const qrnmath::Vec3f& point);
    void PlaySound(const std::wstring& name);

    int requestState_ = 0;
    qrngame::CGameCore* core_ = nullptr;
    std::unique_ptr<qrngame::CGUIMessageBox> box_;
    std::unique_ptr<qrngame::CModelAnimation3D> arrowAnim_;
    std::unique_ptr<qrngame::CStaticObject3D> arrowModel_;
    std::wstring arrowAnimName_;
    int moveOn_ = 0;
    float moveSpeed_ = 0.0f, moveDelta_ = 0.0f;
    qrnmath::Vec3f moveDirection_, moveBase_;
    float movePhase_ = 0.0f;
    std::map<std::wstring, SHintText> texts_;
    SHintText defaults_;
    SHintRequest building_;
    int shown_ = 0;
    int arrowShown_ = 0;
    std::vector<SHintRequest> queue_;
    float arrowLength_ = 0.0f;
};

extern CHintMenu* g_sceneHintMenu;
extern CHintMenu* g_panelHintMenu;
extern CHintMenu* g_miniGameHintMenu;
