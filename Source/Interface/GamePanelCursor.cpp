// The game panel's cursor kinds: the scene says what lies under the cursor
// and the panel picks the engine cursor's image, or hides it for the 3D
// arrow that swings toward a portal's target.
#include <cmath>

#include "Interface/GamePanel.h"
#include "QRNCore/Utf.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"

namespace {

// Turns a scene keyword into a cursor kind and applies it to the engine cursor frame by frame.
// SetCursorByName resolves the word and SetCursorKind stores the kind, but the engine cursor
// changes only when CGamePanel::Update next passes a real cursor to UpdateCursor. The portal kind
// hides that cursor and moves a 3D model instead, placed from the last cursor point, the stored
// direction and phase_.
constexpr int kPortal = 6;

}  // namespace

void CGamePanel::SetCursorByName(const std::wstring& keyword, qrngame::CBaseObject* model,
                                 qrngame::CBaseObject* target) {
    struct SKind {
        const wchar_t* word;
        int kind;
    };
    static constexpr SKind kKinds[] = {{L"shesterni", 1}, {L"push", 2}, {L"click", 3}, {L"lupa", 5}, {L"portal", 6}};
    // Stays 0 when no word matches, and UpdateCursor then leaves the engine cursor untouched.
    int kind = 0;
    for (const SKind& k : kKinds)
        if (qrncore::EqualsNoCase(keyword, k.word)) kind = k.kind;
    if (kind == kPortal)
        SetCursorKind(kind, model, target);
    else
        SetCursorKind(kind, nullptr, nullptr);
}

void CGamePanel::SetCursorKind(int kind, qrngame::CBaseObject* model, qrngame::CBaseObject* target) {
    cursorKind_ = kind;
    if (kind == kPortal) {
        portalDirection_ = {0.0f, 0.0f, 1.0f};
        portalModel_ = dynamic_cast<qrngame::CStaticObject3D*>(model);
        auto* to = dynamic_cast<qrngame::CBaseGeometryObject*>(target);
        if (portalModel_) {
            portalModel_->SetRender2D(0);
            qrncore::CTexture& texture = g_currentUser.UseWindowsCursor ? arrowSystemTexture_ : arrowTexture_;
            // A texture that failed was logged with the panel's loading.
            if (!texture.IsEmpty()) portalModel_->GetMesh()->SetTexture(0, 0, &texture);
            if (to) {
                portalModel_->LoadTransformForMesh();
                portalDirection_ = to->GetPosition3D() - portalModel_->GetPosition3D();
            }
        }
        // The swing keeps to the x-z plane: an offset of (3, 7, 4) becomes (3, 0, 4), length 5,
        // direction (0.6, 0, 0.8). A target straight along y gives length 0, so the fallback
        // avoids the division.
        portalDirection_.y = 0.0f;
        const float length = portalDirection_.Length();
        portalDirection_ = length > 0.0f ? portalDirection_ / length : qrnmath::Vec3f{0.0f, 0.0f, 1.0f};
    }
    // Without a cursor this only places the portal model; appliedKind_ is kept, so the next frame
    // still sees the change of kind.
    UpdateCursor(0.0f, nullptr);
}

void CGamePanel::UpdateCursor(float /*dt*/, qrngame::CMouseCursor* cursor) {
    int applied = 0;
    if (cursor) {
        cursorPoint_ = cursor->GetPosition3D(1);
        cursorInWindow_ = cursor->IsWindow() ? 1 : 0;
        const int restart = appliedKind_ != cursorKind_ ? 1 : 0;
        switch (cursorKind_) {
        case 1: cursor->SetCursor(L"cur_shesternya", 0); break;
        case 2: cursor->SetCursor(L"cur_vzat", restart); break;
        case 3: cursor->SetCursor(L"cur_click", restart); break;
        case 5: cursor->SetCursor(L"cur_lupa", restart); break;
        case kPortal: cursor->SetVisible(0); break;
        default: break;
        }
    }
    switch (cursorKind_) {
    case 1: case 2: case 3: case 5: case kPortal: applied = cursorKind_; break;
    default: break;
    }
    if (cursor) appliedKind_ = applied;
    // phase_ gains a full turn per second, so the model swings 5 units either way once a second.
    if (cursorKind_ == kPortal && portalModel_)
        portalModel_->SetPosition3D(cursorPoint_ + portalDirection_ * (5.0f * std::sin(phase_)));
}
