// Pixel tests of the real OpenGL backend: a window and device of a given
// size, the 2 x 2 test texture, the frame read back from a screenshot, and
// a colour comparison that allows for rounding.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "QRNCore/DiskFile.h"
#include "QRNCore/ImageDecode.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "Support/TempFolder.h"

namespace gltest {

inline ::testing::AssertionResult Near(uint32_t argb, int r, int g, int b) {
    const int pr = static_cast<int>((argb >> 16) & 0xFF);
    const int pg = static_cast<int>((argb >> 8) & 0xFF);
    const int pb = static_cast<int>(argb & 0xFF);
    if (std::abs(pr - r) <= 3 && std::abs(pg - g) <= 3 && std::abs(pb - b) <= 3) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << pr << ", " << pg << ", " << pb << "), expected ("
                                         << r << ", " << g << ", " << b << ")";
}

// The core's window and render device, size x size pixels.
inline ::testing::AssertionResult OpenDevice(qrngame::CGameCore& core, const wchar_t* title, int size) {
    if (core.IsHeadless()) return ::testing::AssertionFailure() << "a display is set but could not be opened";
    if (!core.GetWindow()->Init(title, L"QRN Class name", 101, size, size, 0, nullptr, nullptr))
        return ::testing::AssertionFailure() << "no window";
    qrncore::SDevInitParams params;
    params.Width = size;
    params.Height = size;
    if (core.GetRender()->Init(core.GetWindow()->GetHWND(), params) != qrncore::QRN_OK)
        return ::testing::AssertionFailure() << "no render device";
    core.GetWindow()->PeekMessageWindow();
    return ::testing::AssertionSuccess();
}

// A 2 x 2 texture: red, green / blue, white.
inline ::testing::AssertionResult FourTexels(qrncore::CRenderSystem& render, qrncore::CTexture& texture) {
    if (!render.CreateTexture(texture, 2, 2, 1, 0, qrncore::D3DFMT_A8R8G8B8, 1))
        return ::testing::AssertionFailure() << "no texture";
    qrncore::SLockedRect locked;
    if (texture.LockRect(0, locked, nullptr, 0) != qrncore::QRN_OK) return ::testing::AssertionFailure() << "no lock";
    auto* texels = static_cast<uint32_t*>(locked.pBits);
    texels[0] = 0xFFFF0000u;
    texels[1] = 0xFF00FF00u;
    texels[locked.Pitch / 4] = 0xFF0000FFu;
    texels[locked.Pitch / 4 + 1] = 0xFFFFFFFFu;
    texture.UnlockRect(0);
    return ::testing::AssertionSuccess();
}

// The last frame, through a screenshot.
inline ::testing::AssertionResult ReadFrame(qrncore::CRenderSystem& render, qrncore::SImage& image) {
    testsupport::TempFolder folder;
    if (folder.Native().empty()) return ::testing::AssertionFailure() << "no temporary folder";
    const std::wstring shot = folder.WideFile(L"frame.png");
    if (!render.SaveScreenshot(shot)) return ::testing::AssertionFailure() << "no screenshot";
    std::string bytes, error;
    if (!qrncore::ReadDiskFile(shot, bytes)) return ::testing::AssertionFailure() << "screenshot not read";
    if (!qrncore::DecodeImage(bytes, image, error)) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess();
}

}  // namespace gltest
