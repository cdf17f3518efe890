// The difficulty choice (see SelectDifficultyMenu.h).
#include "Interface/SelectDifficultyMenu.h"

#include "Interface/GamePanel.h"
#include "Interface/Windows.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ScriptFunctions.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"

namespace {

// Offers the two difficulties over running play and stores the choice in g_currentUser. The window
// stays hidden until OpenWindow shows it, and OnCloseEnd hides it again. The button commands lead
// to Choose, which starts the closing, while OnAnimationStep keeps the shade moving with the
// window.
void CasualClick() {
    if (g_selectDifficultyMenu) g_selectDifficultyMenu->Choose(kDifficultyCasual);
}
void ExpertClick() {
    if (g_selectDifficultyMenu) g_selectDifficultyMenu->Choose(kDifficultyExpert);
}

}  // namespace

CSelectDifficultyMenu::CSelectDifficultyMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CBaseWindow(core, parent, EWindowMotion::Drop) {
    AddCommand(L"BCasualClick", CasualClick);
    AddCommand(L"BExpertClick", ExpertClick);
    SetVisible(0);
}

CSelectDifficultyMenu::~CSelectDifficultyMenu() = default;

int CSelectDifficultyMenu::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CBaseWindow::LoadProperty(element, index, flags);
    shade_.Load(GetCore());
    // Repeated after the base load, so a visibility set by the form's properties does not show the
    // window early.
    SetVisible(0);
    return result;
}

int CSelectDifficultyMenu::Render() {
    if (!GetVisible()) return 1;
    shade_.Render();
    return CBaseWindow::Render();
}

int CSelectDifficultyMenu::Release(int flags) {
    shade_.Release(flags);
    return CBaseWindow::Release(flags);
}

void CSelectDifficultyMenu::OpenWindow() {
    // The shade starts afresh instead of from where the last closing left it.
    shade_.Reset();
    CBaseWindow::OpenWindow();
    SetVisible(1);
}

void CSelectDifficultyMenu::Choose(int difficulty) {
    CloseWindow();
    g_currentUser.Difficulty = difficulty;
    // Expert play goes without the tutorial pop-ups.
    g_currentUser.TutorialHints = difficulty == kDifficultyCasual ? 1 : 0;
    // Called last, so the panel finds both the difficulty and the hints already set.
    if (g_gamePanel) g_gamePanel->ApplyDifficulty();
}

void CSelectDifficultyMenu::OnAnimationStep(float e, bool opening) { shade_.Follow(e, opening); }

// The window lies over play, which goes on: no state is requested.
void CSelectDifficultyMenu::OnCloseEnd() { SetVisible(0); }
