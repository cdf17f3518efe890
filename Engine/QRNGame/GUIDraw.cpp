/*
 * Draws the interface's flat rectangles and its text. A rectangle is placed by the caller's
 * transform and sent as one blended quad, with the device states it changes saved before and put
 * back after. Text is laid out in layout units first; its quads are then clipped at the left,
 * placed and drawn from the font's atlas. GuiDrawText lays out anew on each call, while CGuiText
 * keeps wrapped lines and a finished layout and rebuilds them only when their inputs change,
 * applying opacity, placement and clipping afresh on each draw.
 */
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
    // Captures the values current at construction, so the object has to exist before the first
    // state is changed.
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
    // A copy would write the saved states back a second time when it went, over whatever had been
    // set in between.
    CSavedDrawState(const CSavedDrawState&) = delete;
    CSavedDrawState& operator=(const CSavedDrawState&) = delete;

private:
    // A render state that GuiDrawRect starts to change must be added here, or it leaks into later
    // drawing. The saved values are matched to this list by index.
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

// Null comes back only without a core or a font manager. An empty name takes the default font
// directly, and an unknown one falls back to it, so callers test for null alone.
qrncore::CFontResource* GuiFont(CGameCore* core, const std::wstring& name) {
    qrncore::CFontManager* fonts = core ? core->GetFontManager() : nullptr;
    if (!fonts) return nullptr;
    return name.empty() ? &fonts->DefaultFont() : &fonts->FindFontOrDefault(name);
}

// Opacity enters the style through the colour only, which is why the measuring functions can pass
// 1 and still get the size of a faded text.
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
    // The top byte of the faded colour is its opacity. Leaving here avoids reading back the device
    // states for a rectangle that would not show, and GuiCanDraw also rules out the null core and
    // null render system dereferenced next.
    if ((faded >> 24) == 0 || rect.IsEmpty() || !GuiCanDraw(core)) return;
    qrncore::CRenderSystem& render = *core->GetRender();
    // Lives to the end of the function, so its destructor restores the states after the quad has
    // been drawn.
    CSavedDrawState saved(render);
    // The interface space widened about its centre as the screen's shape
    // asks (the wide coefficients), as text and pictures are drawn.
    const float halfW = kInterfaceWidth * 0.5f * render.GetWideKoefX();
    const float halfH = kInterfaceHeight * 0.5f * render.GetWideKoefY();
    const float cx = kInterfaceWidth * 0.5f;
    const float cy = kInterfaceHeight * 0.5f;
    // Bottom is passed as the larger y, so y runs down as in the layout. With both coefficients 1
    // the view covers 0..1024 by 0..768; a horizontal one of 1.25 makes halfW 640 and widens x to
    // -128..1152, keeping the centre at 512.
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
    // Colour and opacity both come from argument 2, the vertex diffuse colour, so no texture takes
    // part and the quad's texture coordinates only fill the vertex format.
    render.SetTextureStageState(0, qrncore::D3DTSS_COLOROP, qrncore::D3DTOP_SELECTARG2);
    render.SetTextureStageState(0, qrncore::D3DTSS_COLORARG2, qrncore::D3DTA_DIFFUSE);
    render.SetTextureStageState(0, qrncore::D3DTSS_ALPHAOP, qrncore::D3DTOP_SELECTARG2);
    render.SetTextureStageState(0, qrncore::D3DTSS_ALPHAARG2, qrncore::D3DTA_DIFFUSE);
    render.UnbindTexture(0);
    // The declarations are the render system's fixed table: found once.
    static const int declaration = render.GetDeclarationID(L"XYZDiffuseTex1");
    render.BindDeclaration(declaration);
    // The corners are placed here rather than by a matrix, so the vertices are already in the
    // interface units the projection expects.
    const SGUIRect r = place.Apply(rect);
    const qrncore::SVertexDiffuseTexture quad[4] = {
        {r.left, r.top, 0.5f, faded, 0.0f, 0.0f},
        {r.right, r.top, 0.5f, faded, 1.0f, 0.0f},
        {r.left, r.bottom, 0.5f, faded, 0.0f, 1.0f},
        {r.right, r.bottom, 0.5f, faded, 1.0f, 1.0f},
    };
    // Two triangles share the middle edge of the strip, which needs the corners in the order top
    // left, top right, bottom left, bottom right.
    render.DrawPrimitiveUP(qrncore::D3DPT_TRIANGLESTRIP, 2, quad, static_cast<int>(sizeof(quad[0])));
}

namespace {

// Where the look's alignment anchors a text in `rect`.
void AnchorOf(const SGUITextLook& look, const SGUIRect& rect, float& x, float& y) {
    // Left and top are the defaults that the other alignments overwrite. For a rectangle 100..300
    // wide, x is 100, 200 or 300 for left, centre or right; LayoutText then aligns the text about
    // that point.
    x = rect.left;
    if (look.align == qrncore::ETextAlign::Center) x = rect.CenterX();
    if (look.align == qrncore::ETextAlign::Right) x = rect.right;
    y = rect.top;
    if (look.valign == qrncore::ETextVAlign::Center) y = rect.CenterY();
    if (look.valign == qrncore::ETextVAlign::Bottom) y = rect.bottom;
}

// The layout's quads right of clipLeft, placed, in `out` (emptied first).
void PlaceQuads(const qrncore::STextLayout& layout, const SGUITransform& place, float clipLeft,
                std::vector<qrncore::STextQuad>& out) {
    out.clear();
    for (qrncore::STextQuad q : layout.quads) {
        // Tested before placement, so clipLeft is in layout units. A quad that starts left of it
        // is dropped whole, not cut: with clipLeft 50, one spanning 48..56 disappears.
        if (q.x0 < clipLeft) continue;
        q.x0 = place.X(q.x0);
        q.x1 = place.X(q.x1);
        q.y0 = place.Y(q.y0);
        q.y1 = place.Y(q.y1);
        out.push_back(q);
    }
}

}  // namespace

float GuiDrawText(CGameCore* core, const SGUITextLook& look, std::wstring_view text, const SGUIRect& rect,
                  const SGUITransform& place, float alpha, float offsetX, float clipLeft) {
    qrncore::CFontResource* font = GuiFont(core, look.font);
    if (!font || text.empty()) return 0.0f;
    float x = 0.0f, y = 0.0f;
    AnchorOf(look, rect, x, y);
    qrncore::STextLayout layout = qrncore::LayoutText(*font, text, x + offsetX, y, GuiTextStyle(look, alpha));
    // The width is returned even when nothing can be drawn, in layout units without the scale of
    // `place`.
    if (!GuiCanDraw(core) || !layout.atlas || alpha <= 0.0f) return layout.width;
    std::vector<qrncore::STextQuad> quads;
    quads.reserve(layout.quads.size());
    PlaceQuads(layout, place, clipLeft, quads);
    if (!quads.empty()) qrncore::DrawTextQuads(*layout.atlas, quads);
    return layout.width;
}

// ---- Kept text ------------------------------------------------------------------

CGuiText::SKey CGuiText::KeyOf(qrncore::CFontResource& font, const SGUITextLook& look, float wrapWidth) {
    // Holds what shapes a layout besides the text and its position, which are compared separately.
    // Colour is left out because Draw recolours the quads, so a hover colour costs no new layout.
    // The atlas revision is in because kept quads refer to the atlas as it was when they were
    // made.
    SKey key;
    key.font = &font;
    key.atlasRevision = font.Atlas().Revision();
    key.scale = look.scale;
    key.spacing = look.spacing;
    key.lineSpacing = look.lineSpacing;
    key.align = look.align;
    key.valign = look.valign;
    key.shadow = look.shadow;
    key.wrapWidth = wrapWidth;
    return key;
}

void CGuiText::FitLines(qrncore::CFontResource& font, const SGUITextLook& look, std::wstring_view text,
                        float wrapWidth) {
    // linesValid_ comes first because the stored key and text mean nothing until one wrap has
    // completed.
    if (linesValid_ && linesKey_ == KeyOf(font, look, wrapWidth) && linesText_ == text) return;
    const qrncore::STextStyle style = GuiTextStyle(look, 1.0f);
    lines_ = qrncore::WrapText(font, text, wrapWidth, style);
    joined_.clear();
    for (const std::wstring& line : lines_) {
        if (!joined_.empty()) joined_ += L'\n';
        joined_ += line;
    }
    // Measured on the joined lines, so it is the width of the wrapped text and not of the original
    // single line.
    width_ = qrncore::MeasureText(font, joined_, style).width;
    linesText_.assign(text);
    // Wrapping may have baked glyphs: the key is the atlas as it is now.
    linesKey_ = KeyOf(font, look, wrapWidth);
    linesValid_ = true;
}

const std::vector<std::wstring>& CGuiText::Lines(CGameCore* core, const SGUITextLook& look, std::wstring_view text,
                                                 float wrapWidth) {
    qrncore::CFontResource* font = GuiFont(core, look.font);
    if (!font || text.empty()) {
        // Without a font the text cannot be wrapped and comes back as one line; an empty text
        // gives no lines. Clearing linesValid_ makes the next call with a font wrap again. The
        // returned reference is to a member that later calls overwrite.
        lines_.clear();
        if (!text.empty()) lines_.emplace_back(text);
        linesValid_ = false;
        return lines_;
    }
    FitLines(*font, look, text, wrapWidth);
    return lines_;
}

float CGuiText::Width(CGameCore* core, const SGUITextLook& look, std::wstring_view text, float wrapWidth) {
    qrncore::CFontResource* font = GuiFont(core, look.font);
    if (!font || text.empty()) return 0.0f;
    FitLines(*font, look, text, wrapWidth);
    return width_;
}

float CGuiText::Draw(CGameCore* core, const SGUITextLook& look, std::wstring_view text, const SGUIRect& rect,
                     const SGUITransform& place, float alpha, float wrapWidth, float offsetX, float clipLeft) {
    qrncore::CFontResource* font = GuiFont(core, look.font);
    if (!font || text.empty()) return 0.0f;
    std::wstring_view shown = text;
    // Wrapped text is drawn from joined_, whose line breaks are already in it. `shown` is a view
    // into that string, so FitLines must not run again before the last use of it.
    if (wrapWidth != kNoWrap) {
        FitLines(*font, look, text, wrapWidth);
        shown = joined_;
    }
    float x = 0.0f, y = 0.0f;
    AnchorOf(look, rect, x, y);
    x += offsetX;
    // The position is part of the test because the kept quads contain it: a changed offsetX or
    // rectangle lays out again, while a change of `place`, alpha or clipLeft does not.
    if (!layoutValid_ || layoutKey_ != KeyOf(*font, look, wrapWidth) || layoutText_ != shown || layoutX_ != x ||
        layoutY_ != y) {
        // Laid out at full opacity in the look's colour; the frame's
        // opacity is applied to a copy below.
        layout_ = qrncore::LayoutText(*font, shown, x, y, GuiTextStyle(look, 1.0f));
        layoutText_.assign(shown);
        layoutX_ = x;
        layoutY_ = y;
        // Taken after LayoutText for the same reason as in FitLines: a key from before it could
        // hold an older atlas revision and force a new layout on the next draw.
        layoutKey_ = KeyOf(*font, look, wrapWidth);
        layoutValid_ = true;
    }
    if (!GuiCanDraw(core) || !layout_.atlas || alpha <= 0.0f) return layout_.width;
    PlaceQuads(layout_, place, clipLeft, drawn_);
    // The colours as a layout at this opacity would have them: a shadow
    // faded to nothing is left out.
    const uint32_t color = GuiFadeColor(look.color, alpha);
    const uint32_t shadowColor = qrncore::ShadowColor(layout_.shadowColor, color);
    size_t shadows = 0;
    // `kept` walks drawn_ while `i` walks the full layout, so the skip test has to stay the same
    // as in PlaceQuads or colours land on the wrong quads. The layout puts its shadowQuads first.
    for (size_t i = 0, kept = 0; i < layout_.quads.size(); ++i) {
        if (layout_.quads[i].x0 < clipLeft) continue;
        const bool shadow = i < layout_.shadowQuads;
        drawn_[kept++].color = shadow ? shadowColor : color;
        if (shadow) ++shadows;
    }
    // Shadows that survived clipping still lead drawn_, so erasing that many from the front
    // removes just them: of 3 shadow and 3 glyph quads with the first of each clipped, drawn_
    // holds 4 and loses 2.
    if ((shadowColor >> 24) == 0) drawn_.erase(drawn_.begin(), drawn_.begin() + static_cast<std::ptrdiff_t>(shadows));
    if (!drawn_.empty()) qrncore::DrawTextQuads(*layout_.atlas, drawn_);
    return layout_.width;
}

}  // namespace qrngame
