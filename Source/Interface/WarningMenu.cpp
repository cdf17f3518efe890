// The switch warning (see WarningMenu.h).
#include "Interface/WarningMenu.h"

#include "Interface/ExitMenu.h"
#include "QRNCore/Log.h"
#include "QRNGame/GUITypes.h"
#include "QRNGame/StaticObject3D.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Shell/Game.h"

// Asks before the player switches between the main game and the bonus chapter, and carries the
// switch out on Yes. The window stays hidden until OpenWindow shows it with the text for the
// current direction, and OnCloseEnd hides it again. In between, OnAnimationStep sets the shade's
// opacity, Render draws the shade before the form, and Update reads the buttons once the motion is
// over.
CWarningMenu::CWarningMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CBaseWindow(core, parent, EWindowMotion::Drop) {
    SetVisible(0);
}

CWarningMenu::~CWarningMenu() = default;

int CWarningMenu::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CBaseWindow::LoadProperty(element, index, flags);
    SetVisible(0);
    shade_ = std::make_unique<qrngame::CStaticObject3D>(GetCore());
    // A result of 0 or less is a failure; the shade is then dropped, and Render and Release check
    // for that.
    if (shade_->LoadModel(kShadeModelFile, kShadeModelName, 11, 2) <= 0) {
        QRN_LOG_ERROR(L"WarningMenu: no shade %s in %s.", kShadeModelName, kShadeModelFile);
        shade_.reset();
    }
    return result;
}

int CWarningMenu::Update(float dt, qrngame::CMouseCursor* cursor) {
    if (animState_ != 0) {
        AnimateWindow(dt);
        return 0;
    }
    // Calls the base object's update directly, past CBaseWindow::Update, and then reads the click
    // events from the buttons.
    qrngame::CGUIBaseObject::Update(dt, cursor);
    const auto clicked = [this](const wchar_t* name) {
        const auto* child = GetChild(name);
        return child && (child->GetEvent() & qrngame::GUI_EVENT_CLICK);
    };
    if (clicked(L"BYes")) {
        Yes();
    } else if (clicked(L"BNo")) {
        CloseWindow();
    }
    return 1;
}

void CWarningMenu::Yes() {
    // Taken before Clear, so the choice below does not depend on what Clear leaves in CurrentGame.
    const int from = g_currentUser.CurrentGame;
    g_currentUser.Clear();
    g_pendingGameState = kGameStateInGame;
    if (from == kCurrentGameMain) {
        g_currentUser.CurrentGame = kCurrentGameBonus;
        g_currentUser.StepName = kBonusStartStep;
    } else {
        g_currentUser.CurrentGame = kCurrentGameMain;
    }
    CloseWindow();
}

int CWarningMenu::Render() {
    if (!GetVisible()) return 0;
    if (shade_ && shadeAlpha_ > 0.0f) {
        shade_->SetAlpha(shadeAlpha_);
        shade_->Render();
    }
    return CBaseWindow::Render();
}

int CWarningMenu::Release(int flags) {
    if (shade_) shade_->Release(flags);
    shade_.reset();
    return CBaseWindow::Release(flags);
}

void CWarningMenu::OpenWindow() {
    shadeAlpha_ = 0.0f;
    CBaseWindow::OpenWindow();
    // No keeps the game where it is: the state applied now.
    g_pendingGameState = g_gameState;
    SetVisible(1);
    const bool toBonus = g_currentUser.CurrentGame == kCurrentGameMain;
    if (auto* text = GetChild(L"Text1")) text->SetVisible(toBonus ? 1 : 0);
    if (auto* text = GetChild(L"Text2")) text->SetVisible(toBonus ? 0 : 1);
}

// At e 0.5 the opacity is 0.35 both ways; at e 1 it is 0.7 after opening and 0 after closing.
void CWarningMenu::OnAnimationStep(float e, bool opening) { shadeAlpha_ = kShadeAlpha * (opening ? e : 1.0f - e); }

void CWarningMenu::OnCloseEnd() {
    CBaseWindow::OnCloseEnd();
    SetVisible(0);
}
