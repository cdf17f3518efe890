// Shared helpers of the loading-screen tests: small picture and timing files,
// and a headless game core with the render system up and the demo's render
// settings loaded (temporary folders and the log catcher are the common ones).
#pragma once

#include "QRNCore/DiskFile.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace loadingtest {

using testsupport::LogCatcher;
using testsupport::TempFolder;

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(qrncore::WriteDiskFileAtomic(qrncore::WidePath(path), bytes)) << path;
}

// Little-endian floats, as the timing file holds them.
inline std::string FloatBytes(const std::vector<float>& values) {
    std::string bytes;
    for (float value : values) {
        uint32_t word = 0;
        std::memcpy(&word, &value, 4);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(word >> (8 * i)));
    }
    return bytes;
}

inline std::vector<float> ReadFloats(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(qrncore::ReadDiskFile(qrncore::WidePath(path), bytes));
    std::vector<float> values(bytes.size() / 4);
    if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * 4);
    return values;
}

// An uncompressed 32-bit TGA of one colour (ARGB).
inline void WriteTga(const std::string& path, int width, int height, uint32_t argb = 0xFF336699u) {
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28;
    for (int i = 0; i < width * height; ++i) {
        for (int shift : {0, 8, 16, 24}) bytes.push_back(static_cast<char>((argb >> shift) & 0xFF));
    }
    WriteBytes(path, bytes);
}

inline std::wstring SourceRoot() { return qrncore::WidePath(QRN_SOURCE_ROOT); }

// A headless core with a window and an initialised render system. The
// demo's loading render settings are loaded unless told otherwise.
struct HeadlessCore {
    explicit HeadlessCore(bool loadSetings = true) {
        EXPECT_TRUE(core.GetWindow()->Init(L"Test", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr));
        qrncore::SDevInitParams params;
        params.Width = 1024;
        params.Height = 768;
        EXPECT_EQ(render.Init(core.GetWindow()->GetHWND(), params), qrncore::QRN_OK);
        render.SetRecordDraws(true);
        if (loadSetings) {
            EXPECT_GE(render.LoadSetingsFromXml(SourceRoot() + L"/Demo/BaseSetings.xml", 1), 0);
        }
    }

    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    qrncore::CRenderSystem& render = *core.GetRender();
};

}  // namespace loadingtest
