// The engine services of a game core, for callers whose core may be null
// (objects made without one, as tests do): each answers null then, as a
// service that failed to start would. Code fetches a service here, where it
// uses it, from its own object's core.
#pragma once

#include "QRNGame/GameCore.h"

inline qrncore::CInputSystem* CoreInput(const qrngame::CGameCore* core) { return core ? core->GetInput() : nullptr; }
inline qrncore::CRenderSystem* CoreRender(const qrngame::CGameCore* core) {
    return core ? core->GetRender() : nullptr;
}
inline qrngame::CGameSoundSystem* CoreSound(const qrngame::CGameCore* core) {
    return core ? core->GetSound() : nullptr;
}
inline qrngame::CTextManager* CoreText(const qrngame::CGameCore* core) {
    return core ? core->GetTextManager() : nullptr;
}
inline qrncore::CWindowSystem* CoreWindow(const qrngame::CGameCore* core) {
    return core ? core->GetWindow() : nullptr;
}
inline qrnvideo::CVideoPlayer* CoreVideo(const qrngame::CGameCore* core) {
    return core ? core->GetVideoPlayer() : nullptr;
}
