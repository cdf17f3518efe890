// Text drawn through the render system: while alive it is the drawer of
// DrawTextQuads (SetTextQuadDrawer), keeping one texture per font atlas,
// uploaded again whenever the atlas's revision changes, and drawing the
// quads in the 1024 x 768 interface space with straight alpha. Text drawn
// outside a frame is skipped.
#pragma once

#include "QRNCore/Font/TextLayout.h"
#include "QRNCore/Texture.h"

#include <cstdint>
#include <map>
#include <vector>

namespace qrncore {

class CRenderSystem;

class CTextQuadRenderer {
public:
    explicit CTextQuadRenderer(CRenderSystem* render);
    ~CTextQuadRenderer();
    CTextQuadRenderer(const CTextQuadRenderer&) = delete;
    CTextQuadRenderer& operator=(const CTextQuadRenderer&) = delete;

    void Draw(const CFontAtlas& atlas, const std::vector<STextQuad>& quads);
    // Number of atlas uploads so far (for tests of the revision check).
    int GetUploadCount() const { return uploads_; }

private:
    struct SAtlasTexture {
        uint64_t revision = 0;
        CTexture texture;
    };
    bool Upload(const CFontAtlas& atlas, SAtlasTexture& entry);

    CRenderSystem* render_;
    std::map<const CFontAtlas*, SAtlasTexture> atlases_;
    std::vector<SScreenQuad> quads_;
    int uploads_ = 0;
};

}  // namespace qrncore
