// Texture handles and their lockable pictures.
#include "QRNCore/Texture.h"

#include "QRNCore/GpuGraveyard.h"

namespace qrncore {

STextureData::~STextureData() {
    // Runs when the last handle lets go; the backend's texture is handed over by name, not deleted
    // here.
    if (gpuName != 0 && graveyard) graveyard->BuryTexture(gpuName);
}

float CTexture::GetMaxU() const {
    if (!data_ || data_->width <= 0) return 0.0f;
    // A picture 100 wide in a texture 128 wide gives 0.78125.
    return static_cast<float>(data_->imageWidth) / static_cast<float>(data_->width);
}

float CTexture::GetMaxV() const {
    if (!data_ || data_->height <= 0) return 0.0f;
    return static_cast<float>(data_->imageHeight) / static_cast<float>(data_->height);
}

const std::wstring& CTexture::GetName() const {
    static const std::wstring empty;
    return data_ ? data_->name : empty;
}

long CTexture::LockRect(int level, SLockedRect& locked, const SRect* rect, unsigned long) {
    locked = SLockedRect{};
    if (!data_ || level != 0 || data_->locked || data_->pixels.empty()) return E_FAIL;
    long left = 0;
    long top = 0;
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right ||
            rect->top >= rect->bottom || rect->right > data_->width ||
            rect->bottom > data_->height) {
            return E_FAIL;
        }
        left = rect->left;
        top = rect->top;
    }
    data_->locked = true;
    // The pitch is in bytes and spans the full texture row even when a smaller rectangle is
    // locked.
    locked.Pitch = data_->width * 4;
    // The offset counts 32-bit words: left 3, top 2 in a texture 256 wide starts at word 515.
    locked.pBits = data_->pixels.data() + static_cast<size_t>(top) * static_cast<size_t>(data_->width) +
                   static_cast<size_t>(left);
    return QRN_OK;
}

long CTexture::UnlockRect(int level) {
    if (!data_ || level != 0 || !data_->locked) return E_FAIL;
    data_->locked = false;
    // Set at every unlock, even if the caller only read, because writes through the pointer cannot
    // be noticed.
    data_->dirty = true;
    return QRN_OK;
}

void CTexture::Release(int) { data_.reset(); }

}  // namespace qrncore
