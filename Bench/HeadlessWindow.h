// The frame benchmarks' window: a headless core's 1024 x 768 window with its
// render system started, drawn into as the game draws.
#pragma once

#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"

namespace benchcore {

inline qrncore::CRenderSystem& OpenHeadlessWindow(qrngame::CGameCore& core) {
    core.GetWindow()->Init(L"Bench", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr);
    qrncore::SDevInitParams params;
    params.Width = 1024;
    params.Height = 768;
    qrncore::CRenderSystem& render = *core.GetRender();
    render.Init(core.GetWindow()->GetHWND(), params);
    return render;
}

}  // namespace benchcore
