// Vertex buffers in plain memory.
#include "QRNCore/VertexBuffer.h"

namespace qrncore {

long CVertexBuffer::Lock(unsigned offset, unsigned size, void** memory, unsigned long) {
    // Cleared first, so a failed lock leaves the caller null and not a stale pointer.
    if (memory) *memory = nullptr;
    if (!data_ || !memory || data_->locked) return E_FAIL;
    const size_t total = data_->bytes.size();
    if (offset > total) return E_FAIL;
    const size_t length = size == 0 ? total - offset : size;
    // Subtracting avoids the wrap that offset + size could have; with 100 bytes and offset 90, a
    // size of 11 fails.
    if (length > total - offset) return E_FAIL;
    data_->locked = true;
    *memory = data_->bytes.data() + offset;
    return QRN_OK;
}

long CVertexBuffer::Unlock() {
    if (!data_ || !data_->locked) return E_FAIL;
    data_->locked = false;
    return QRN_OK;
}

void CVertexBuffer::Release(int) { data_.reset(); }

}  // namespace qrncore
