// The headless backend: a window that exists only as numbers and a renderer
// that draws nothing. Events and the desktop are injected by the caller;
// everything above the backend (state, settings, textures, buffers, the draw
// record) runs as it does with a real display.
#pragma once

#include "QRNCore/RenderBackend.h"
#include "QRNCore/WindowBackend.h"

#include <memory>

namespace qrncore {

std::unique_ptr<IWindowBackend> CreateHeadlessWindowBackend();
std::unique_ptr<IRenderBackend> CreateHeadlessRenderBackend();

}  // namespace qrncore
