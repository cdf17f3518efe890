// A vertex buffer of the render system: plain memory with lock and unlock,
// its vertex size and format fixed at creation. Copies of a CVertexBuffer
// share the same memory.
#pragma once

#include "QRNCore/RenderTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qrncore {

struct SVertexBufferData {
    std::vector<uint8_t> bytes;
    int stride = 0;
    unsigned long fvf = 0;
    unsigned long usage = 0;
    bool locked = false;
};

class CVertexBuffer {
public:
    bool IsEmpty() const { return !data_; }
    int GetSize() const { return data_ ? static_cast<int>(data_->bytes.size()) : 0; }
    int GetStride() const { return data_ ? data_->stride : 0; }
    unsigned long GetFVF() const { return data_ ? data_->fvf : 0; }
    int GetVertexCount() const { return data_ && data_->stride > 0 ? GetSize() / data_->stride : 0; }

    // A size of 0 locks from the offset to the end. Negative on failure (no
    // buffer, already locked, a range outside it).
    long Lock(unsigned offset, unsigned size, void** memory, unsigned long flags);
    long Unlock();
    bool IsLocked() const { return data_ && data_->locked; }

    void Release(int flags = 0);

    // Engine side.
    const std::shared_ptr<SVertexBufferData>& Data() const { return data_; }
    void SetData(std::shared_ptr<SVertexBufferData> data) { data_ = std::move(data); }

private:
    std::shared_ptr<SVertexBufferData> data_;
};

}  // namespace qrncore
