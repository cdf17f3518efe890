// CRolikInterfaceMenu, the clip overlay (g_rolikInterfaceMenu; the clips
// reach it through its view, IClipOverlay in Common/ClipOverlay.h, in their
// context): what lies over a playing clip. Two black bars above and below
// the picture ("Back1", "Back2"), the subtitle line ("LText"), the skip
// button ("BSkip") and a black cover ("Rolik_zatemnenie" of
// "Rolik_interface.QRNM") that clears in half a second when a clip starts
// and darkens over one second when it ends. The window only measures its fade and reports the
// skip click; the clip (Roliki/BaseRolik.h) decides what a skip does and
// when the clip is over.
//
// The fade value runs 1 -> 0 at the start (twice as fast as it runs up) and
// 0 -> above 1 when fading out; past 1 the skip button fades away (1..2),
// and past 3 the bars part by up to 256 units (3..5).
#pragma once

#include <memory>
#include <string>

#include "Common/ClipOverlay.h"
#include "QRNGame/GUIForm.h"

namespace qrngame {
class CGUILabel;
class CStaticObject3D;
}  // namespace qrngame

class CRolikInterfaceMenu : public qrngame::CGUIForm, public IClipOverlay {
public:
    explicit CRolikInterfaceMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);
    ~CRolikInterfaceMenu() override;

    using qrngame::CGUIForm::Load;
    // The form, its parts looked up, then the cover; the form's result.
    long Load(const std::wstring& fileName, unsigned long flags) override;
    // 1 when the player clicked the skip button this frame, else 0.
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Render() override;
    int Release(int flags) override;

    // A clip starts: button shown, fade 1, not fading out, no subtitle.
    void Start() override;
    void SetSkipShown(bool shown) override;
    bool IsSkipHeld() const override;
    // How far the bars move apart from their form places.
    void SetBarOffset(float offset) override { barOffset_ = offset; }
    // The subtitle and its opacity; nothing without the label.
    void SetText(const wchar_t* text) override;
    void SetTextAlpha(float alpha) override;
    // The first call after Start begins the fade to black; later ones
    // change nothing.
    void BeginFadeOut() override;
    bool IsFadedOut() const override { return fade_ > 1.0f; }

    float GetFade() const override { return fade_; }
    // The clips replace the fade value for one draw and put it back.
    void SetFade(float fade) override { fade_ = fade; }
    bool IsFadingOut() const override { return fadingOut_ != 0; }
    float GetFadeOutDuration() const override { return fadeOutDuration_; }
    float GetBarOffset() const { return barOffset_; }
    qrngame::CGUIBaseObject* GetSkipButton() const { return skip_; }
    qrngame::CGUILabel* GetTextLabel() const { return text_; }
    // Null when the cover model could not be loaded.
    qrngame::CStaticObject3D* GetCover() const { return cover_.get(); }

private:
    qrngame::CGUIBaseObject* skip_ = nullptr;
    qrngame::CGUILabel* text_ = nullptr;
    std::unique_ptr<qrngame::CStaticObject3D> cover_;
    float barOffset_ = 0.0f;
    int skipEnabled_ = 0;
    float fade_ = 1.0f;
    int fadingOut_ = 0;
    const float fadeOutDuration_ = 1.0f;
};

// The cover's model and the file it is in.
constexpr const wchar_t* kRolikCoverFile = L"Rolik_interface.QRNM";
constexpr const wchar_t* kRolikCoverModel = L"Rolik_zatemnenie";
