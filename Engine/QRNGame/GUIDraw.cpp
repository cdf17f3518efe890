#include "QRNGame/GUIDraw.h"

#include "QRNCore/Font/FontManager.h"
#include "QRNCore/Font/TextDraw.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"

#include <array>
#include <utility>

namespace qrngame {

namespace {

// Puts back, when it goes, every state a GUI rectangle changes, so that the
// scene's drawing after the interface finds the device as it left it.
class CSavedDrawState {
public:
    explicit CSavedDrawState(qrncore::CRenderSystem& render) : render_(render) {
        projection_ = render.GetTransform(qrncore::D3DTS_PROJECTION);
        view_ = render.GetTransform(qrncore::D3DTS_VIEW);
        world_ = render.GetTransform(qrncore::D3DTS_WORLD);
        for (size_t i = 0; i < kStates.size(); ++i) states_[i] = render.GetRenderState(kStates[i]);
        for (size_t i = 0; i < kStages.size(); ++i) stages_[i] = render.GetTextureStageState(0, kStages[i]);
    }
    ~CSavedDrawState() {
        render_.SetTransform(qrncore::D3DTS_PROJECTION, projection_);
        render_.SetTransform(qrncore::D3DTS_VIEW, view_);
        render_.SetTransform(qrncore::D3DTS_WORLD, world_);
        for (size_t i = 0; i < kStates.size(); ++i) render_.SetRenderState(kStates[i], states_[i]);
        for (size_t i = 0; i < kStages.size(); ++i) render_.SetTextureStageState(0, kStages[i], stages_[i]);
    }
    CSavedDrawState(const CSavedDrawState&) = delete;
    CSavedDrawState& operator=(const CSavedDrawState&) = delete;

private:
    static constexpr std::array<int, 7> kStates = {
        qrncore::D3DRS_ZENABLE,         qrncore::D3DRS_LIGHTING, qrncore::D3DRS_ALPHABLENDENABLE,
        qrncore::D3DRS_SRCBLEND,        qrncore::D3DRS_DESTBLEND, qrncore::D3DRS_CULLMODE,
        qrncore::D3DRS_ALPHATESTENABLE,
    };
    static constexpr std::array<int, 4> kStages = {
        qrncore::D3DTSS_COLOROP, qrncore::D3DTSS_COLORARG2, qrncore::D3DTSS_ALPHAOP, qrncore::D3DTSS_ALPHAARG2,
    };

    qrncore::CRenderSystem& render_;
    qrnmath::Mat4f projection_, view_, world_;
    std::array<uint32_t, kStates.size()> states_{};
    std::array<uint32_t, kStages.size()> stages_{};
};

}  // namespace

qrncore::CFontResource* GuiFont(CGameCore* core, const std::wstring& name) {
    qrncore::CFontManager* fonts = core ? core->GetFontManager() : nullptr;
    if (!fonts) return nullptr;
    return name.empty() ? &fonts->DefaultFont() : &fonts->FindFontOrDefault(name);
}

qrncore::STextStyle GuiTextStyle(const SGUITextLook& look, float alpha) {
    qrncore::STextStyle style;
    style.scaleX = style.scaleY = look.scale;
    style.spacing = look.spacing;
    style.lineSpacing = look.lineSpacing;
    style.color = GuiFadeColor(look.color, alpha);
    style.align = look.align;
    style.valign = look.valign;
    style.useFontShadow = look.shadow;
    return style;
}

float GuiTextWidth(CGameCore* core, const SGUITextLook& look, std::wstring_view text) {
    qrncore::CFontResource* font = GuiFont(core, look.font);
    if (!font || text.empty()) return 0.0f;
    return qrncore::MeasureText(*font, text, GuiTextStyle(look, 1.0f)).width;
}

float GuiLineHeight(CGameCore* core, const SGUITextLook& look) {
    qrncore::CFontResource* font = GuiFont(core, look.font);
    return font ? qrncore::TextLineHeight(*font, GuiTextStyle(look, 1.0f)) : 0.0f;
}

bool GuiCanDraw(CGameCore* core) {
    qrncore::CRenderSystem* render = core ? core->GetRender() : nullptr;
    return render && render->InFrame();
}

void GuiDrawRect(CGameCore* core, const SGUIRect& rect, const SGUITransform& place, uint32_t color,
                 float alpha) {
    const uint32_t faded = GuiFadeColor(color, alpha);
    if ((faded >> 24) == 0 || rect.IsEmpty() || !GuiCanDraw(core)) return;
    qrncore::CRenderSystem& render = *core->GetRender();
    CSavedDrawState saved(render);
    // The interface space widened about its centre as the screen's shape
    // asks (the wide coefficients), as text and pictures are drawn.
    const float halfW = kInterfaceWidth * 0.5f * render.GetWideKoefX();
    const float halfH = kInterfaceHeight * 0.5f * render.GetWideKoefY();
    const float cx = kInterfaceWidth * 0.5f;
    const float cy = kInterfaceHeight * 0.5f;
    render.SetTransform(qrncore::D3DTS_PROJECTION,
                        qrnmath::Mat4f::OrthoOffCenterLH(cx - halfW, cx + halfW, cy + halfH, cy - halfH, 0.0f, 1.0f));
    render.SetTransform(qrncore::D3DTS_VIEW, qrnmath::Mat4f::Identity());
    render.SetTransformIdentity();
    render.SetZEnable(0);
    render.SetRenderState(qrncore::D3DRS_LIGHTING, 0);
    render.SetRenderState(qrncore::D3DRS_ALPHATESTENABLE, 0);
    render.SetRenderState(qrncore::D3DRS_CULLMODE, qrncore::D3DCULL_NONE);
    render.SetRenderState(qrncore::D3DRS_ALPHABLENDENABLE, 1);
    render.SetRenderState(qrncore::D3DRS_SRCBLEND, qrncore::D3DBLEND_SRCALPHA);
    render.SetRenderState(qrncore::D3DRS_DESTBLEND, qrncore::D3DBLEND_INVSRCALPHA);
    render.SetTextureStageState(0, qrncore::D3DTSS_COLOROP, qrncore::D3DTOP_SELECTARG2);
    render.SetTextureStageState(0, qrncore::D3DTSS_COLORARG2, qrncore::D3DTA_DIFFUSE);
    render.SetTextureStageState(0, qrncore::D3DTSS_ALPHAOP, qrncore::D3DTOP_SELECTARG2);
    render.SetTextureStageState(0, qrncore::D3DTSS_ALPHAARG2, qrncore::D3DTA_DIFFUSE);
    render.UnbindTexture(0);
    render.BindDeclaration(render.GetDeclarationID(L"XYZDiffuseTex1"));
    const SGUIRect r = place.Apply(rect);
    const qrncore::SVertexDiffuseTexture quad[4] = {
        {r.left, r.top, 0.5f, faded, 0.0f, 0.0f},
        {r.right, r.top, 0.5f, faded, 1.0f, 0.0f},
        {r.left, r.bottom, 0.5f, faded, 0.0f, 1.0f},
        {r.right, r.bottom, 0.5f, faded, 1.0f, 1.0f},
    };
    render.DrawPrimitiveUP(qrncore::D3DPT_TRIANGLESTRIP, 2, quad, static_cast<int>(sizeof(quad[0])));
}

float GuiDrawText(CGameCore* core, const SGUITextLook& look, std::wstring_view text, const SGUIRect& rect,
                  const SGUITransform& place, float alpha, float offsetX, float clipLeft) {
    qrncore::CFontResource* font = GuiFont(core, look.font);
    if (!font || text.empty()) return 0.0f;
    float x = rect.left;
    if (look.align == qrncore::ETextAlign::Center) x = rect.CenterX();
    if (look.align == qrncore::ETextAlign::Right) x = rect.right;
    float y = rect.top;
    if (look.valign == qrncore::ETextVAlign::Center) y = rect.CenterY();
    if (look.valign == qrncore::ETextVAlign::Bottom) y = rect.bottom;
    qrncore::STextLayout layout = qrncore::LayoutText(*font, text, x + offsetX, y, GuiTextStyle(look, alpha));
    if (!GuiCanDraw(core) || !layout.atlas || alpha <= 0.0f) return layout.width;
    std::vector<qrncore::STextQuad> quads;
    quads.reserve(layout.quads.size());
    for (qrncore::STextQuad q : layout.quads) {
        if (q.x0 < clipLeft) continue;
        q.x0 = place.X(q.x0);
        q.x1 = place.X(q.x1);
        q.y0 = place.Y(q.y0);
        q.y1 = place.Y(q.y1);
        quads.push_back(q);
    }
    if (!quads.empty()) qrncore::DrawTextQuads(*layout.atlas, quads);
    return layout.width;
}

}  // namespace qrngame
