// Key-frame files for tests: samples written from positions in the game's
// axes (y up), controllers from their name, keys and modes, and a data
// folder holding them beside the model-test fixtures
// ("Data\Level\scene.qrnm": S_back, F_Key, K_Key_01, Two_parts).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QRNFileSystem/FileSystem.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

namespace keyframetest {

// One sample at (x, y, z) in the game's axes, facing +z with +y up; the file
// writes rows X, Y, Z and the translation with z up.
inline std::string Sample(float x, float y, float z) {
    return "<S v=\"1 0 0  0 1 0  0 0 1  " + std::to_string(x) + " " + std::to_string(z) + " " + std::to_string(y) +
           "\"/>";
}

// Samples x = 10 * frame for `frames` frames.
inline std::string Samples(int frames) {
    std::string out = "<Samples count=\"" + std::to_string(frames) + "\">";
    for (int f = 0; f < frames; ++f) out += Sample(10.0f * static_cast<float>(f), 0.0f, 0.0f);
    return out + "</Samples>";
}

struct SKey {
    int frame;
    std::string v;
};

inline std::string Controller(const std::string& name, const std::string& keyElement, const std::vector<SKey>& keys,
                              const std::string& before = {}, const std::string& after = {}, int ticks = 160) {
    std::string out = "<Controller name=\"" + name + "\"";
    if (!before.empty()) out += " outOfRangeBefore=\"" + before + "\"";
    if (!after.empty()) out += " outOfRangeAfter=\"" + after + "\"";
    out += "><Keys count=\"" + std::to_string(keys.size()) + "\">";
    for (const SKey& key : keys)
        out += "<" + keyElement + " t=\"" + std::to_string(key.frame * ticks) + "\" v=\"" + key.v + "\"/>";
    return out + "</Keys></Controller>";
}

inline std::string Node(const std::string& name, const std::string& body, const std::string& parent = "Scene Root") {
    return "<Node name=\"" + name + "\" parentNode=\"" + parent + "\">" + body + "</Node>";
}

inline std::string AnimFile(const std::string& nodes, const std::string& sceneInfo = "<SceneInfo frameRate=\"30\" ticksPerFrame=\"160\"/>") {
    return "<MaxAnimation>" + sceneInfo + nodes + "</MaxAnimation>";
}

class KeyFrameFolder : public ::testing::Test {
protected:
    KeyFrameFolder() {
        const std::filesystem::path models = std::filesystem::path(QRN_SOURCE_ROOT) / "Tests" / "Models" / "fixtures";
        std::filesystem::create_directories(folder_.NativeFile("Data/Level"));
        std::filesystem::copy_file(models / "scene.qrnm", folder_.NativeFile("Data/Level/scene.qrnm"));
    }
    void Write(const std::string& relative, const std::string& text) { ASSERT_TRUE(folder_.Write(relative, text)); }
    // The file system sees the folder as it is when this is first called.
    qrnfile::CFileSystem& Files() {
        if (!files_) files_ = std::make_unique<qrnfile::CFileSystem>(folder_.Wide());
        return *files_;
    }

    testsupport::TempFolder folder_;
    testsupport::LogCatcher log_;
    std::unique_ptr<qrnfile::CFileSystem> files_;
};

}  // namespace keyframetest
