// The render system's text for windows that draw their own lines (the
// credits): fonts by name and height, and text in pixel rectangles under a
// 2D placement, laid out by the font layer and drawn as text quads.
#include "QRNCore/RenderSystem.h"

#include "QRNCore/Font/FontManager.h"
#include "QRNCore/Font/FontResource.h"
#include "QRNCore/Font/TextDraw.h"
#include "QRNCore/Font/TextLayout.h"
#include "QRNCore/Log.h"

#include <algorithm>

namespace qrncore {

float CRenderSystem::PixelsPerUnitX() const {
    return params_.Width > 0 && orthoWidth_ > 0.0f ? static_cast<float>(params_.Width) / orthoWidth_ : 1.0f;
}

float CRenderSystem::PixelsPerUnitY() const {
    return params_.Height > 0 && orthoHeight_ > 0.0f ? static_cast<float>(params_.Height) / orthoHeight_ : 1.0f;
}

long CRenderSystem::CreateFontW(CFont& font, const std::wstring& name, int height, unsigned, int, int, unsigned,
                                unsigned long) {
    font = CFont{};
    if (name.empty()) {
        QRN_LOG_ERROR(L"A font without a name cannot be created.");
        return E_FAIL;
    }
    if (!fonts_) {
        QRN_LOG_ERROR(L"Font %s: no font manager.", name.c_str());
        return E_FAIL;
    }
    CFontResource& resource = fonts_->FindFontOrDefault(name);
    font.resource_ = &resource;
    font.render_ = this;
    const float em = resource.EmSize();
    if (height > 0 && em > 0.0f) font.heightScale_ = static_cast<float>(height) / em;
    return QRN_OK;
}

long CRenderSystem::DrawTextW(const CFont& font, const STextRect& rect, const std::wstring& text, int, uint32_t color,
                              int, int, int align) {
    if (!inFrame_) {
        QRN_LOG_ERROR(L"Text drawn outside Begin and End.");
        return E_FAIL;
    }
    CFontResource* resource = font.GetResource();
    if (!resource) return E_FAIL;
    if (text.empty()) return QRN_OK;
    // Pixels through the placement, then back to the interface space the
    // text quads are drawn in.
    const float kx = PixelsPerUnitX();
    const float ky = PixelsPerUnitY();
    const qrnmath::Vec3f a = textWorld_.TransformPoint({rect.left, rect.top, 0.0f});
    const qrnmath::Vec3f b = textWorld_.TransformPoint({rect.right, rect.bottom, 0.0f});
    const float left = std::min(a.x, b.x) / kx;
    const float right = std::max(a.x, b.x) / kx;
    const float top = std::min(a.y, b.y) / ky;
    // The placement's scale shrinks the text with its window.
    const float placeScaleX = textWorld_.m[0][0];
    const float placeScaleY = textWorld_.m[1][1];

    STextStyle style;
    style.scaleX = font.GetHeightScale() * font.GetScaleX() * placeScaleX;
    style.scaleY = font.GetHeightScale() * font.GetScaleY() * placeScaleY;
    style.spacing = static_cast<float>(font.GetIntervalX()) - 1.0f;
    style.lineSpacing = static_cast<float>(font.GetIntervalY()) - 1.0f;
    style.color = color;
    style.valign = ETextVAlign::Top;
    float x = left;
    style.align = ETextAlign::Left;
    if (align == 5) {
        style.align = ETextAlign::Center;
        x = (left + right) * 0.5f;
    } else if (align == 6) {
        style.align = ETextAlign::Right;
        x = right;
    }
    const STextLayout layout = LayoutText(*resource, text, x, top, style);
    if (!layout.atlas || layout.quads.empty()) return QRN_OK;
    if (recordDraws_) drawText_ = CRecordName::Of(text);
    DrawTextQuads(*layout.atlas, layout.quads);
    drawText_ = CRecordName();
    return QRN_OK;
}

}  // namespace qrncore
