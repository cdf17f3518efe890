// A font as a window asks the render system for it (CreateFontW): a font of
// the font manager at a pixel height, with its own scales, intervals and
// render-setting ids. It is drawn with CRenderSystem::DrawTextW. A font that
// was never created, or whose creation failed, is unusable: it measures 0
// and draws nothing.
//
// Sizes are in back-buffer pixels, as the windows lay out their text in
// pixels: GetMaxHChar grows with the display mode's vertical factor.
#pragma once

#include <cstdint>

namespace qrncore {

class CFontResource;
class CRenderSystem;

// A rectangle of text, left, top, right, bottom (y down).
struct STextRect {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
};

class CFont {
public:
    bool IsUsable() const { return resource_ != nullptr; }

    void SetRenderSetingID(int id) { renderSeting_ = id; }
    void SetShadowRenderSetingID(int id) { shadowSeting_ = id; }
    void SetEffectRenderSetingID(int id) { effectSeting_ = id; }
    int GetRenderSetingID() const { return renderSeting_; }
    int GetShadowRenderSetingID() const { return shadowSeting_; }
    int GetEffectRenderSetingID() const { return effectSeting_; }
    void SetScaleX(float scale) { scaleX_ = scale; }
    void SetScaleY(float scale) { scaleY_ = scale; }
    float GetScaleX() const { return scaleX_; }
    float GetScaleY() const { return scaleY_; }
    // Character and line intervals: 1 is the font's own spacing, every step
    // above adds one pixel (0 takes one away).
    void SetIntervalX(uint32_t interval) { intervalX_ = interval; }
    void SetIntervalY(uint32_t interval) { intervalY_ = interval; }
    uint32_t GetIntervalX() const { return intervalX_; }
    uint32_t GetIntervalY() const { return intervalY_; }
    // Kept for the callers; glyphs are always rasterised for the display.
    void SetScaleRaster(int scale) { scaleRaster_ = scale; }
    int GetScaleRaster() const { return scaleRaster_; }

    // The height of the tallest character (ascent + descent) in back-buffer
    // pixels; 0 for an unusable font.
    float GetMaxHChar() const;

    // For the render system: the font resource and the size factor of the
    // requested height over the face's own size.
    CFontResource* GetResource() const { return resource_; }
    float GetHeightScale() const { return heightScale_; }

private:
    friend class CRenderSystem;

    CFontResource* resource_ = nullptr;  // the font manager's; not owned
    const CRenderSystem* render_ = nullptr;
    float heightScale_ = 1.0f;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    uint32_t intervalX_ = 1;
    uint32_t intervalY_ = 1;
    int scaleRaster_ = 0;
    int renderSeting_ = -1;
    int shadowSeting_ = -1;
    int effectSeting_ = -1;
};

}  // namespace qrncore
