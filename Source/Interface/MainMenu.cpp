/*
 * Wraps the form's own loading, update and drawing with two helpers: a showcase made when the
 * properties load, and a backdrop that lives from OnShown to OnLeft. Each frame the form is
 * updated first, then whichever helpers exist. Drawing goes from back to front: backdrop, form,
 * showcase. Both helpers need a core, and without one the form works alone.
 */
#include "Interface/MainMenu.h"

#include "QRNCore/InputSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/MouseCursor.h"

CMainMenu::CMainMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent) : CStandInWindow(core, parent) {}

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
    // A repeated call without OnLeft in between is still counted but keeps the running backdrop
    // instead of restarting it.
    if (backdrop_ || !GetCore()) return;
    backdrop_ = std::make_unique<CMenuBackdrop>(GetCore());
    backdrop_->Start();
}

void CMainMenu::OnLeft() {
    if (backdrop_) backdrop_->Stop(2.0f);
    backdrop_.reset();
}

int CMainMenu::Update(float dt, qrngame::CMouseCursor* cursor) {
    const int result = CStandInWindow::Update(dt, cursor);
    if (backdrop_) backdrop_->Update(dt);
    if (showcase_) {
        qrncore::CInputSystem* input = GetCore() ? GetCore()->GetInput() : nullptr;
        const bool clicked = cursor && input && input->IsButton(0, 1);
        // Without a cursor the showcase still advances, with a zero position and no click.
        showcase_->Update(dt, cursor ? cursor->GetPosition3D(1) : qrnmath::Vec3f{}, clicked);
    }
    return result;
}

int CMainMenu::Render() {
    // The video lies behind the form.
    if (backdrop_ && GetVisible()) backdrop_->Render();
    const int result = CStandInWindow::Render();
    if (showcase_ && GetVisible()) showcase_->Render();
    return result;
}

int CMainMenu::Release(int flags) {
    // The helpers go before the form releases its own resources.
    showcase_.reset();
    backdrop_.reset();
    return CStandInWindow::Release(flags);
}

int CMainMenu::UpdateIntro(float, qrngame::CMouseCursor*) { return 0; }
