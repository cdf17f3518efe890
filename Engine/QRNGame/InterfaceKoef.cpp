/*
 * Keeps two file-wide scale factors, which the getters return as last calculated, not as the
 * display stands now.
 */
#include "QRNGame/InterfaceKoef.h"

#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"

namespace qrngame {

namespace {
float g_kw = 1.0f;
float g_kh = 1.0f;
}  // namespace

void CalculateInterfaceKoef(CGameCore* core) {
    // Reset first, so an axis without a size keeps 1 and not its old factor.
    g_kw = g_kh = 1.0f;
    qrncore::CRenderSystem* render = core ? core->GetRender() : nullptr;
    if (!render) return;
    const float orthoW = render->GetOrthoWidth();
    const float orthoH = render->GetOrthoHeight();
    if (render->GetWidth() > 0 && orthoW > 0.0f) g_kw = static_cast<float>(render->GetWidth()) / orthoW;
    if (render->GetHeight() > 0 && orthoH > 0.0f) g_kh = static_cast<float>(render->GetHeight()) / orthoH;
}

float GetKW() { return g_kw; }
float GetKH() { return g_kh; }

}  // namespace qrngame
