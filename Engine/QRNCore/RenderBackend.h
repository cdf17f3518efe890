// What the render system asks of a backend (OpenGL or headless). State
// tracking, render settings, textures and vertex buffers live in the render
// system itself; a backend only turns draws into pixels (or not at all).
#pragma once

#include "QRNCore/ClipRect.h"
#include "QRNCore/PipelineState.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qrncore {

class CGpuGraveyard;
struct SMeshGpuData;

struct SDrawCall {
    int primitive = D3DPT_TRIANGLELIST;
    int vertexCount = 0;
    const uint8_t* vertices = nullptr;
    int stride = 0;
    unsigned long fvf = 0;
    const SPipelineState* state = nullptr;
    // Indexed triangle lists of models: the indices, and the backend's kept
    // copy of vertices and indices (null: draw from memory).
    const uint32_t* indices = nullptr;
    int indexCount = 0;
    SMeshGpuData* gpu = nullptr;
    // The part of the back buffer the draw is kept to (null: all of it).
    const SClipRect* clip = nullptr;
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    virtual const char* Name() const = 0;
    // window: the window backend's native handle. Sizes are the back buffer's.
    virtual bool Init(void* window, int width, int height, bool fullScreen, int antialias) = 0;
    virtual bool Resize(int width, int height, bool fullScreen) = 0;
    virtual void Release() = 0;
    // Clears the whole back buffer, whatever the draws are kept to.
    virtual void Clear(unsigned long flags, uint32_t color, float z) = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual bool Draw(const SDrawCall& call) = 0;
    // The back buffer as drawn so far (ARGB, top row first); false when the
    // backend has no pixels.
    virtual bool ReadFrame(std::vector<uint32_t>& pixels, int& width, int& height) = 0;
    // Where textures leave their backend objects when they die.
    virtual std::shared_ptr<CGpuGraveyard> Graveyard() = 0;
};

}  // namespace qrncore
