// A bright line sliding over a model: the logo's recurring glint on the main
// menu and the final clip's glint. The line texture sits on texture stage 1
// and is read through the model's own texture coordinates shifted by the
// stage-1 texture transform (u' = 0.5 u + offset); the render setting
// "MT_TEXTURE_ALPHA_SMOOTH_SECONDTEX_MULTALPHA" multiplies it into the
// model's alpha, so only the part of the model under the line shows. Moving
// the offset from 1 down to 0 sweeps the line across.
//
// Afterwards the render state, the stage transforms and the model's own
// render settings and textures are what they were before: the original left
// stage 1's transform in place with its flags on, which every later
// multi-textured draw would have inherited.
#pragma once

#include "QRNMath/Mat4.h"

namespace qrncore {
class CTexture;
}

namespace qrngame {

class CStaticObject3D;

// The render setting the glint is drawn with (in "BaseSetings.xml").
constexpr const wchar_t* kGlintSeting = L"MT_TEXTURE_ALPHA_SMOOTH_SECONDTEX_MULTALPHA";

// The stage-1 texture transform: the identity with its first element 0.5
// and its third row starting with `offset` (u' = 0.5 u + offset).
qrnmath::Mat4f GlintTextureTransform(float offset);

// Draws `model` `draws` times with the line texture over it at `offset`.
// Nothing is drawn when the model or the texture is empty, or when the
// render setting is unknown (logged once per run).
void RenderTextureGlint(CStaticObject3D& model, qrncore::CTexture& line, float offset, int draws = 2);

}  // namespace qrngame
