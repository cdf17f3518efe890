// The main menu, the title screen: after loading, a start screen that waits
// for a click, then the intro video "MM.ogv" with its sound "MM", then the
// menu: a painted harbour with drifting stones (four flipbooks of 64
// frames), cross-fading sun rays, a screen glint, a logo that zooms in with
// a flash and a recurring glint line, a button panel that slides in, and the
// current player's greeting. The small windows over the menu (extras, the
// game-won notice, the main/bonus chooser, the bonus-disabled, damaged-
// profile and no-sound notices) take its frame while they are visible (see
// MainMenuWindows.h). Its buttons request the profile, options, play and
// exit flows.
//
// One class in files by job: MainMenuLoad.cpp (construction, loading,
// release), MainMenuIntro.cpp (the start screen, the intro's clock, the
// rays), MainMenuRender.cpp (drawing), MainMenuCommands.cpp (the buttons,
// the greeting and the frame's routing).
//
// Kept from the original on purpose: the menu's clock keeps running when
// the menu is shown again, so coming back from play shows the menu at once
// without the intro (only the start state calls ResetIntro); the logo's
// alpha is the unclamped time since 17.5 s (negative before, over 1 after).
// Changed: a missing glint line texture leaves out only the logo glint, not
// everything loaded after it; every random draw is Rand01 (0..1), and the
// rays' draw of a next ray differing from the current one gives up after a
// few equal draws; the loading loop ends with the start screen even when
// there is no video; the intro video and the logo glint are drawn through
// the interface camera like the backdrop (the logo's camera for the glint),
// so they cover it exactly on screens of any shape.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Interface/BaseWindow.h"
#include "Objects/PPMoveSystemTimeOld.h"
#include "QRNCore/Texture.h"

namespace qrngame {
class CStaticObject3D;
class CVideoObject3D;
}  // namespace qrngame
namespace ParticleEngine {
class CParticleEffect;
}

class CMainMenu : public CBaseWindow {
public:
    static constexpr int kStoneGroups = 4;
    static constexpr int kStoneFrames = 64;
    static constexpr int kRays = 5;
    static constexpr int kScreenGlintFrames = 16;
    static constexpr int kStartModels = 6;
    static constexpr int kButtons = 5;
    // The intro's times (seconds of menu time).
    static constexpr float kSkipBefore = 16.0f;
    static constexpr float kSkipTo = 18.901f;
    static constexpr float kPanelIn = 16.0f;
    static constexpr float kMusicAt = 16.5f;
    static constexpr float kVideoFadeAt = 17.5f;
    static constexpr float kIntroEnd = 18.5f;
    // Intro stages.
    static constexpr int kStageDone = 0;
    static constexpr int kStageWaitClick = 1;
    static constexpr int kStageFadeOut = 2;

    explicit CMainMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);
    ~CMainMenu() override;

    // The form with flags 11 whatever is given, then the menu's models,
    // video, texture and effects; the form's result.
    long Load(const std::wstring& fileName, unsigned long flags) override;
    using CBaseWindow::Load;
    // The form, the anchor (512, 384) and the rest places of the children.
    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Release(int flags) override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Render() override;

    // Back to the start screen waiting for a click.
    virtual void ResetIntro();
    // The start screen, the intro and the menu's living backdrop: 1 while
    // the intro runs, 0 once the menu is fully up.
    virtual int UpdateIntro(float dt, qrngame::CMouseCursor* cursor);
    // Whether the buttons' panel stands in its place, as drawn last.
    bool IsPanelInPlace() const { return menuTime_ >= kPanelIn + 1.0f; }
    // The buttons look ready once the panel stands in place, while the
    // intro's logo and fade still run: a press from then on ends the intro
    // at once (true), so that the menu can take it.
    bool EndIntroOnPress();
    // Each time the menu is entered.
    virtual void OnShown();
    // Clears the pressed and hovered states; what the commands call first.
    virtual int ClearMenuState();
    // "NameUser" gets the current player's name, "Privet" shows with it.
    virtual void UpdateGreeting();

    // --- what tests and the benchmark read ------------------------------
    int GetShownCount() const { return shownCount_; }
    int GetStage() const { return stage_; }
    float GetMenuTime() const { return menuTime_; }
    float GetFade() const { return fade_; }
    float GetStartTime() const { return startTime_; }
    qrngame::CVideoObject3D* GetVideo() { return video_.get(); }
    float GetVideoAlpha() const;
    float GetLogoScale() const;
    int GetCurrentRay() const { return currentRay_; }
    int GetNextRay() const { return nextRay_; }
    float GetRayTimer() const { return rayTimer_; }
    float GetLogoGlintTimer() const { return logoGlintTimer_; }
    float GetHighlight(int button) const { return highlight_[static_cast<size_t>(button)]; }
    bool IsMusicStarted() const { return musicStarted_ != 0; }
    const qrngame::CStaticObject3D* GetStoneFrame(int group, int slot) const;
    void SetMenuTime(float t) { menuTime_ = t; }
    // The logo's scale at v = T - 17.5: zooms in, rebounds, then stays at 1.
    static float LogoScaleAt(float v);
    // The rays' next pick: int(r * 4.99), drawn again while it equals
    // `current`, at most this many times (then the following ray is taken).
    static constexpr int kRayDraws = 4;
    // `r` is the last number drawn (the ray timer is made from it).
    static int PickNextRay(int current, float& r);

protected:
    // Esc acts as "MainBCExit".
    void OnCancel() override { OnExit(); }

private:
    // MainMenuLoad.cpp
    std::unique_ptr<qrngame::CStaticObject3D> LoadPart(const wchar_t* file, const std::wstring& name) const;
    void LoadVideo();
    void LoadEffects();
    // MainMenuIntro.cpp
    void UpdateRays(float dt);
    void StopIntroSounds(float fade);
    // MainMenuRender.cpp
    void RenderStones();
    void RenderLogo();
    void RenderLogoGlint();
    void RenderPanel();
    void RenderScreenGlint();
    void RenderButtonEffects();
    void RenderStartScreen();
    // MainMenuCommands.cpp
    static void OnPlay();
    static void OnOptions();
    static void OnChange();
    static void OnExit();
    static void OnExtras();

    using Model = std::unique_ptr<qrngame::CStaticObject3D>;
    using Effect = std::unique_ptr<ParticleEngine::CParticleEffect>;

    Model back_, logo_, sunFurniture_;
    std::array<std::array<Model, kStoneFrames>, kStoneGroups> stones_;
    std::array<float, kStoneGroups> stonePhase_{};
    std::array<int, kStoneGroups> stoneCount_{};
    std::array<Model, kRays> rays_;
    // "startscreen_back", "S_logoCE", "S_loader_podlojka", "Alpha_loader_shkala",
    // "S_loader_shkala", "S_textClick".
    std::array<Model, kStartModels> start_;
    float startTime_ = 0.0f;
    int stage_ = kStageWaitClick;
    float fade_ = 0.0f;
    float menuTime_ = 0.0f;
    // The sliding children, found once at load (null: missing; a frame
    // must not look them up by name), and their rest places. The buttons
    // and the rays are among them.
    static constexpr int kRestChildren = 9;
    static constexpr const wchar_t* kSlidingChildren[kRestChildren] = {
        L"Panel", L"B_play", L"B_options", L"B_quit", L"B_changePlayer", L"NameUser", L"B_extras", L"S_broken",
        L"S_luchi"};
    static constexpr int kButtonChildren[kButtons] = {1, 2, 3, 4, 6};
    static constexpr int kRaysChild = 8;
    std::array<qrngame::CGUIBaseObject*, kRestChildren> sliding_{};
    std::array<qrnmath::Vec3f, kRestChildren> rest_{};
    Model logoGlint_;
    float logoGlintTimer_ = 1.5f;
    std::unique_ptr<qrngame::CVideoObject3D> video_;
    int musicStarted_ = 0;
    std::array<qrngame::CPPMoveSystemTimeOldF, kRays> rayTracks_;
    qrncore::CTexture lineTexture_;
    int currentRay_ = 1;
    int nextRay_ = 2;
    float rayTimer_ = 2.0f;
    // Play, options, exit, change player, extras, then "luchiExtras".
    std::array<Effect, kButtons + 1> effects_;
    std::array<bool, kButtons> hovered_{};
    std::array<float, kButtons> highlight_{};
    std::array<Model, kScreenGlintFrames> screenGlint_;
    float screenGlintTimer_ = 3.0f;
    int shownCount_ = 0;
};
