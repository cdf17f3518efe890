// The main/bonus chooser (see PlayMenu.h).
#include "Interface/PlayMenu.h"

#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Interface/WarningMenu.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Interface/Windows.h"
#include "QRNCore/Log.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/GUITypes.h"
#include "Save/UserInfo.h"

namespace {

// The static is made on first use, so a factory can be set before any window exists and whatever
// the order of initialisation. While it is empty, LoadProperty uses LoadGlow.
CPlayMenu::GlowFactory& Factory() {
    static CPlayMenu::GlowFactory factory;
    return factory;
}

// The label of the locked bonus is drawn at this share of the window's opacity.
constexpr float kLockedLabelAlpha = 0.55f;

// The particle effect of the glow; null (logged by the loader) when its file
// cannot be used.
std::unique_ptr<qrngame::CBaseObject> LoadGlow(qrngame::CGameCore* core, const std::wstring& path) {
    auto effect = std::make_unique<ParticleEngine::CParticleEffect>(core);
    if (!effect->LoadEffect(path)) return nullptr;
    return effect;
}

// A missing child counts as not clicked. The click is tested as one bit, so other events may be
// set beside it.
bool Clicked(const qrngame::CGUIBaseObject* child) {
    return child && (child->GetEvent() & qrngame::GUI_EVENT_CLICK);
}

}  // namespace

// Takes effect at the next LoadProperty; a glow already made stays. An empty function brings the
// particle effect back.
void CPlayMenu::SetGlowFactory(GlowFactory factory) { Factory() = std::move(factory); }

CPlayMenu::CPlayMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CBaseWindow(core, parent, EWindowMotion::Fade) {
    SetVisible(0);
}

// Defined here because the header only declares CBaseObject, and the unique_ptr needs the full
// type to destroy the glow.
CPlayMenu::~CPlayMenu() = default;

int CPlayMenu::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CBaseWindow::LoadProperty(element, index, flags);
    SetVisible(0);
    // The old glow is destroyed before the new one is made, so a second load never holds two.
    glowEffect_.reset();
    glowEffect_ = Factory() ? Factory()(GetCore(), kChooserGlowEffect) : LoadGlow(GetCore(), kChooserGlowEffect);
    if (!glowEffect_) {
        QRN_LOG_WARNING(L"PlayMenu: the glow %s is not loaded; the bonus button shows without it.", kChooserGlowEffect);
    } else if (auto* placed = dynamic_cast<qrngame::CBaseGeometryObject*>(glowEffect_.get())) {
        // Only a geometry object has a position to shift; a glow of another type from a factory
        // stays where it is.
        placed->AddPosition3D({-10.0f, 0.0f, 10.0f});
    }
    return result;
}

void CPlayMenu::OpenWindow() {
    CBaseWindow::OpenWindow();
    SetVisible(1);
    const bool completed = g_currentUser.GameCompleted != 0;
    // Completion switches these children together: unlocked, the button works and the image and
    // normal label show; locked, the button is disabled and only the dimmed label shows. Each
    // child may be missing from the form.
    if (auto* b2 = GetChild(L"B2")) b2->SetEnable(completed ? 1 : 0);
    if (auto* image = GetChild(L"Bonus_image_def")) image->SetVisible(completed ? 1 : 0);
    if (auto* label = GetChild(L"L_igratBonus")) label->SetVisible(completed ? 1 : 0);
    if (auto* label = GetChild(L"L_igratBonus_dis")) {
        label->SetVisible(completed ? 0 : 1);
        label->SetAlpha(kLockedLabelAlpha);
    }
    // The glow shows on the first opening after the unlock only.
    glow_ = false;
    // A count of 1 glows and becomes 2, so the next opening fails the test; 0 does not glow
    // either.
    if (g_currentUser.BonusUnlockCount == 1) {
        g_currentUser.BonusUnlockCount = 2;
        glow_ = true;
    }
    // A step of zero time applies the start of the fade before the first Update. It comes after
    // glow_ is decided, since OnAnimationStep reads it.
    AnimateWindow(0.0f);
}

// Turns the progress into an opacity that rises on opening and falls on closing: closing at e =
// 0.25 gives 0.75, and the locked label gets 0.55 * 0.75, about 0.41. Without the factor the label
// would lose its dimming.
void CPlayMenu::OnAnimationStep(float e, bool opening) {
    const float alpha = opening ? e : 1.0f - e;
    if (glow_ && glowEffect_) glowEffect_->SetAlpha(alpha);
    if (auto* label = GetChild(L"L_igratBonus_dis")) label->SetAlpha(kLockedLabelAlpha * alpha);
}

int CPlayMenu::Update(float dt, qrngame::CMouseCursor* cursor) {
    if (!GetVisible()) return 0;
    // While the warning shows it takes the whole update, so the buttons beneath it cannot be
    // clicked.
    if (g_warningMenu && g_warningMenu->GetVisible()) return g_warningMenu->Update(dt, cursor);
    if (glow_ && glowEffect_) glowEffect_->Update(dt, cursor);
    if (animState_ != 0) {
        AnimateWindow(dt);
        return 0;
    }
    // The children are updated first, as the clicks read below are their events. At most one
    // button acts per frame, "B1" before "B2" before "B3".
    qrngame::CGUIBaseObject::Update(dt, cursor);
    if (Clicked(GetChild(L"B1"))) {
        OnMainGame();
    } else if (Clicked(GetChild(L"B2"))) {
        OnBonusGame();
    } else if (Clicked(GetChild(L"B3"))) {
        CloseWindow();
    }
    return 1;
}

// With no game begun, the profile is marked as the main game and play starts. Bonus progress only
// opens the warning and changes nothing here; main progress simply continues.
void CPlayMenu::OnMainGame() {
    switch (g_currentUser.CurrentGame) {
        case kCurrentGameNone:
            g_currentUser.CurrentGame = kCurrentGameMain;
            g_requestedGameState = kGameStateInGame;
            break;
        case kCurrentGameBonus:
            if (g_warningMenu) g_warningMenu->OpenWindow();
            break;
        default: g_requestedGameState = kGameStateInGame; break;
    }
}

void CPlayMenu::OnBonusGame() {
    // The button is disabled while locked; a profile edited by hand must
    // not reach the bonus either.
    if (!g_currentUser.GameCompleted) return;
    switch (g_currentUser.CurrentGame) {
        case kCurrentGameNone:
            // Clear comes before the assignments so that it cannot undo the game and the starting
            // step set after it.
            g_currentUser.Clear();
            g_currentUser.CurrentGame = kCurrentGameBonus;
            g_currentUser.StepName = kBonusStartStep;
            g_requestedGameState = kGameStateInGame;
            break;
        case kCurrentGameBonus: g_requestedGameState = kGameStateInGame; break;
        default:
            // Main progress is left untouched here; only the warning opens, and play is not
            // requested.
            if (g_warningMenu) g_warningMenu->OpenWindow();
            break;
    }
}

int CPlayMenu::Render() {
    if (!GetVisible()) return 0;
    CBaseWindow::Render();
    // The glow is drawn over the window, and the warning last, over both.
    if (glow_ && glowEffect_) glowEffect_->Render();
    if (g_warningMenu && g_warningMenu->GetVisible()) g_warningMenu->Render();
    return 0;
}

int CPlayMenu::Release(int flags) {
    // The effect is released and dropped before the base releases the window. The pointer is then
    // null, so Update and Render skip the glow and a second Release finds none.
    if (glowEffect_) glowEffect_->Release(flags);
    glowEffect_.reset();
    return CBaseWindow::Release(flags);
}
