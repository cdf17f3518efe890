// The whole fixed-pipeline state a draw runs with: render, texture-stage and
// sampler states by their numbers, the transforms, material, lights and the
// textures of each stage. The render system keeps one and hands it to the
// backend with every draw.
#pragma once

#include "QRNCore/RenderTypes.h"
#include "QRNCore/Texture.h"
#include "QRNMath/Mat4.h"

#include <array>
#include <cstdint>
#include <memory>

namespace qrncore {

struct SPipelineState {
    std::array<uint32_t, kRenderStateCount> renderStates{};
    std::array<std::array<uint32_t, kStageStateCount>, kMaxTextureStages> stageStates{};
    std::array<std::array<uint32_t, kSamplerStateCount>, kMaxTextureStages> samplerStates{};
    qrnmath::Mat4f world = qrnmath::Mat4f::Identity();
    qrnmath::Mat4f view = qrnmath::Mat4f::Identity();
    qrnmath::Mat4f projection = qrnmath::Mat4f::Identity();
    std::array<qrnmath::Mat4f, kMaxTextureStages> textureMatrices{};
    SMaterial material;
    std::array<SLight, kMaxLights> lights{};
    std::array<bool, kMaxLights> lightEnabled{};
    std::array<std::shared_ptr<STextureData>, kMaxTextureStages> textures{};

    // The states a fresh device starts with (filtering is linear here, not
    // point as on the original's device, so pictures are not blocky when a
    // setting says nothing about it).
    static SPipelineState Defaults();
};

}  // namespace qrncore
