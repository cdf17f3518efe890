/*
 * Draws laid-out text as textured quads of the current frame. The constructor registers a callback
 * that leads to Draw, which finds or creates the atlas's texture entry, has Upload refill it when
 * the revisions differ, and passes the converted quads to the render system. Entries are keyed by
 * the atlas's address, and the render system is a bare pointer that must stay valid while text is
 * drawn.
 */
#include "QRNCore/TextQuadRenderer.h"

#include "QRNCore/Font/TextDraw.h"
#include "QRNCore/RenderSystem.h"

#include <cstring>

namespace qrncore {

namespace {
// Fonts come and go rarely; textures of atlases that died are dropped when
// more than this many are kept.
constexpr size_t kMaxKeptAtlases = 64;
}  // namespace

CTextQuadRenderer::CTextQuadRenderer(CRenderSystem* render) : render_(render) {
    SetTextQuadDrawer([this](const CFontAtlas& atlas, const std::vector<STextQuad>& quads) { Draw(atlas, quads); });
}

// The registered callback captures this object, so it is withdrawn before the object goes.
CTextQuadRenderer::~CTextQuadRenderer() { SetTextQuadDrawer(nullptr); }

bool CTextQuadRenderer::Upload(const CFontAtlas& atlas, SAtlasTexture& entry) {
    const int width = atlas.Width();
    const int height = atlas.Height();
    if (entry.texture.GetWidth() != width || entry.texture.GetHeight() != height) {
        if (!render_->CreateTexture(entry.texture, width, height, 1, 0, D3DFMT_A8R8G8B8, 0)) return false;
    }
    SLockedRect locked;
    if (entry.texture.LockRect(0, locked, nullptr, 0) < 0) return false;
    const uint8_t* rgba = atlas.Pixels().data();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) +
                                                static_cast<size_t>(y) * static_cast<size_t>(locked.Pitch));
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = rgba + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            // The atlas holds bytes in the order R, G, B, A and the texture ARGB words: 11 22 33
            // 80 (hex) becomes 0x80112233.
            row[x] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                     static_cast<uint32_t>(p[1]) << 8 | p[2];
        }
    }
    entry.texture.UnlockRect(0);
    // Recorded only after the full copy, so a failed upload is tried again at the next Draw.
    entry.revision = atlas.Revision();
    ++uploads_;
    return true;
}

void CTextQuadRenderer::Draw(const CFontAtlas& atlas, const std::vector<STextQuad>& quads) {
    if (!render_ || !render_->InFrame() || quads.empty()) return;
    auto found = atlases_.find(&atlas);
    if (found == atlases_.end()) {
        // The 65th atlas empties the whole map; atlases still in use are uploaded again when next
        // drawn.
        if (atlases_.size() >= kMaxKeptAtlases) atlases_.clear();
        found = atlases_.emplace(&atlas, SAtlasTexture{}).first;
    }
    SAtlasTexture& entry = found->second;
    if (entry.revision != atlas.Revision() && !Upload(atlas, entry)) return;
    quads_.clear();
    quads_.reserve(quads.size());
    for (const STextQuad& q : quads) quads_.push_back({q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, q.color});
    render_->DrawScreenQuads(entry.texture, quads_, L"text");
}

}  // namespace qrncore
