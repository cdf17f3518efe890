// The game run in the test's own process, headless, on the demo's data, its
// profile and log in a test's folder, frames as fast as they are made: for
// tests that look at the game's state turn by turn (SRunOptions::onTurn).
#pragma once

#include <string>

#include "QRNCore/NativePath.h"
#include "RunGame.h"
#include "Support/TempFolder.h"

namespace endtoend {

inline SRunOptions HeadlessIn(const testsupport::TempFolder& home) {
    SRunOptions options;
    options.backend = qrncore::EPlatformBackend::Headless;
    options.dataFolder = qrncore::WidePath(QRN_SOURCE_ROOT "/Demo");
    options.saveBase = home.Wide();
    options.waitFrameTimer = false;
    return options;
}

}  // namespace endtoend
