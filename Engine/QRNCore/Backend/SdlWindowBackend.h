// The SDL2 window backend: a real window with an OpenGL-capable surface,
// its keyboard and mouse events, and the desktop's metrics.
#pragma once

#include "QRNCore/WindowBackend.h"

#include <memory>
#include <string>

namespace qrncore {

// Null, with the reason, when SDL's video cannot start (no display).
std::unique_ptr<IWindowBackend> CreateSdlWindowBackend(std::string& reason);

}  // namespace qrncore
