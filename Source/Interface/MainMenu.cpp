#include "Interface/MainMenu.h"

#include "Interface/MainMenuWindows.h"
#include "Interface/Windows.h"
#include "QRNCore/InputSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/MouseCursor.h"

CMainMenu::CMainMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent) : CStandInWindow(core, parent) {
    AddCommand(L"MainBCPlay", [] {
        if (g_mainMenu) g_mainMenu->ClearState();
        MainMenuPlay();
    });
    AddCommand(L"MainBCExtras", MainMenuExtras);
}

CMainMenu::~CMainMenu() = default;

int CMainMenu::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CStandInWindow::LoadProperty(element, index, flags);
    if (GetCore()) {
        showcase_ = std::make_unique<CMainMenuShowcase>(GetCore());
        showcase_->Load();
    }
    return result;
}

void CMainMenu::OnShown() {
    ++shownCount_;
    menuTime_ = 0.0f;
    ClearState();
    MainMenuWindowsShown();
    if (backdrop_ || !GetCore()) return;
    backdrop_ = std::make_unique<CMenuBackdrop>(GetCore());
    backdrop_->Start();
}

void CMainMenu::OnLeft() {
    if (backdrop_) backdrop_->Stop(2.0f);
    backdrop_.reset();
}

int CMainMenu::Update(float dt, qrngame::CMouseCursor* cursor) {
    menuTime_ += dt;
    // A window over the menu takes the frame.
    if (UpdateMainMenuWindows(dt, cursor)) return 0;
    const int result = CStandInWindow::Update(dt, cursor);
    if (backdrop_) backdrop_->Update(dt);
    if (showcase_) {
        qrncore::CInputSystem* input = GetCore() ? GetCore()->GetInput() : nullptr;
        const bool clicked = cursor && input && input->IsButton(0, 1);
        showcase_->Update(dt, cursor ? cursor->GetPosition3D(1) : qrnmath::Vec3f{}, clicked);
    }
    return result;
}

int CMainMenu::Render() {
    // The video lies behind the form.
    if (backdrop_ && GetVisible()) backdrop_->Render();
    const int result = CStandInWindow::Render();
    if (showcase_ && GetVisible()) showcase_->Render();
    RenderMainMenuWindows(menuTime_);
    return result;
}

int CMainMenu::Release(int flags) {
    showcase_.reset();
    backdrop_.reset();
    return CStandInWindow::Release(flags);
}

int CMainMenu::UpdateIntro(float, qrngame::CMouseCursor*) { return 0; }
