// The OpenGL render backend: an OpenGL 2.1 compatibility context (through
// libepoxy) on the SDL window, whose fixed pipeline takes the render system's
// states one to one.
#pragma once

#include "QRNCore/RenderBackend.h"

#include <memory>

namespace qrncore {

std::unique_ptr<IRenderBackend> CreateGlRenderBackend();

}  // namespace qrncore
