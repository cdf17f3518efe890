/*
 * Scales the resource's ascent plus descent to back-buffer pixels; without a render system the
 * vertical factor is 1.
 */
#include "QRNCore/Font/Font.h"

#include "QRNCore/Font/FontResource.h"
#include "QRNCore/RenderSystem.h"

namespace qrncore {

float CFont::GetMaxHChar() const {
    if (!resource_) return 0.0f;
    const float perUnit = render_ ? render_->PixelsPerUnitY() : 1.0f;
    return (resource_->Ascent() + resource_->Descent()) * heightScale_ * scaleY_ * perUnit;
}

}  // namespace qrncore
