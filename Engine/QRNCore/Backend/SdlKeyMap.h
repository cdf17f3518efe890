// SDL scancodes onto the two key tables the game reads: virtual-key codes and
// DirectInput scan codes. Physical keys are mapped (an SDL scancode names a
// key's place), so the game's keys sit where it expects them on any layout.
#pragma once

namespace qrncore {

// vk and scan become 0 for keys the tables have no number for.
void MapSdlScancode(int sdlScancode, int& virtualKey, int& scanCode);

}  // namespace qrncore
