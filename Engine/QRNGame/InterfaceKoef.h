// The interface scale factors: how many back-buffer pixels one unit of the
// 1024 x 768 interface space covers across (KW) and down (KH) in the current
// display mode. The interface lays itself out in interface units; pixel
// rectangles of the GUI (GetRect, GetRectRender) and the mouse go through
// these factors. Recomputed after every display change.
#pragma once

namespace qrngame {

class CGameCore;

// From the core's render system: back-buffer size over orthographic size.
// Without a render system or a size yet, both factors are 1.
void CalculateInterfaceKoef(CGameCore* core);
float GetKW();
float GetKH();

}  // namespace qrngame
