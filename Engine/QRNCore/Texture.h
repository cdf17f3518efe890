// A texture of the render system: a picture loaded from a file or a blank
// writable one, always held as A8R8G8B8 words so that callers can lock and
// read or rewrite it. Copies of a CTexture share the same picture; the
// backend uploads it again after every unlock.
#pragma once

#include "QRNCore/RenderTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qrncore {

class CGpuGraveyard;

// The shared picture behind CTexture handles. Engine-internal.
struct STextureData {
    ~STextureData();

    std::wstring name;          // file name, empty for created textures
    int width = 0;              // texture size
    int height = 0;
    int imageWidth = 0;         // size of the picture inside it
    int imageHeight = 0;
    int format = D3DFMT_A8R8G8B8;
    bool mipmaps = false;
    std::vector<uint32_t> pixels;  // ARGB words, top row first
    bool locked = false;
    bool dirty = true;          // changed since the backend last uploaded it
    unsigned gpuName = 0;       // backend's texture, 0 when none yet
    std::shared_ptr<CGpuGraveyard> graveyard;  // where the backend's texture goes to die
};

class CTexture {
public:
    CTexture() = default;

    bool IsEmpty() const { return !data_; }
    // Texture size and the picture's own size; the used part of the texture
    // runs from 0 to GetMaxU / GetMaxV.
    int GetWidth() const { return data_ ? data_->width : 0; }
    int GetHeight() const { return data_ ? data_->height : 0; }
    int GetImageWidth() const { return data_ ? data_->imageWidth : 0; }
    int GetImageHeight() const { return data_ ? data_->imageHeight : 0; }
    float GetMaxU() const;
    float GetMaxV() const;
    int GetFormat() const { return data_ ? data_->format : D3DFMT_UNKNOWN; }
    int GetLevelCount() const { return data_ ? 1 : 0; }
    const std::wstring& GetName() const;

    // Level 0 only. The whole level when rect is null. Negative on failure
    // (no texture, another level, already locked, a rectangle outside it).
    long LockRect(int level, SLockedRect& locked, const SRect* rect, unsigned long flags);
    long UnlockRect(int level);
    bool IsLocked() const { return data_ && data_->locked; }

    // Drops this handle's share of the picture (flags accepted, unused).
    void Release(int flags = 0);

    // Engine side.
    const std::shared_ptr<STextureData>& Data() const { return data_; }
    void SetData(std::shared_ptr<STextureData> data) { data_ = std::move(data); }

private:
    std::shared_ptr<STextureData> data_;
};

}  // namespace qrncore
