// CFire (FIRE): a flame picture computed by a small heat automaton. A grid
// of heat values is lit at random along a strip near its bottom, cooled and
// spread upwards a little every step, mapped through a palette into a
// texture and drawn on a flat quad taken from a scene model's box. Row 0 of
// the texture is drawn at the flame's bottom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Objects/SceneEffect.h"
#include "QRNCore/RenderTypes.h"
#include "QRNCore/Texture.h"
#include "QRNMath/Vec3.h"

struct SFireDesc {
    qrnmath::Vec3f position;
    qrnmath::Vec3f corners[4];
    int builtInPalette = 1;
    float stepTime = 0.1f;
    int width = 16, height = 16;
    float ignitionChance = 0.1f;
    std::wstring renderName = L"MT_FIRE";
    int cooling = 1;
    float alpha = 1.0f;
    std::wstring paletteName;
};

class CFire : public CSceneEffect {
public:
    static constexpr int kMinSize = 16;
    // Larger textures are clamped: a grid of that size is plenty for a flame
    // and keeps a mistyped size from allocating gigabytes.
    static constexpr int kMaxSize = 512;
    static constexpr int kBuiltInPaletteSize = 100;
    static constexpr int kMaxStepsPerUpdate = 5;

    explicit CFire(qrngame::CGameCore* core);
    ~CFire() override;

    // 1 on success, 0 (logged) on failure.
    int CreateFire(const SFireDesc& desc);
    // Applies 0 < c < 50; other values are ignored.
    void SetCooling(int c);
    // The middle of the flame's bottom edge in the scene.
    qrnmath::Vec3f GetFirePosition() const;

    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void LoadTransformForMesh() override;
    // 0..1 sets the material's alpha; other values are ignored.
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return material_.Diffuse.a; }

    // The built-in palette: transparent black up to entry 9, then a dark red
    // that turns yellow and grows opaque (a soft flame edge).
    static std::vector<uint32_t> BuiltInPalette();

    // State, for tests and the scene's draw record.
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetCooling() const { return cooling_; }
    float GetClock() const { return clock_; }
    int GetStepCount() const { return steps_; }
    const std::vector<int>& GetHeat() const { return heat_; }
    std::vector<int>& Heat() { return heat_; }
    const std::vector<uint32_t>& GetColours() const { return colours_; }
    const std::vector<uint32_t>& GetPalette() const { return palette_; }
    bool UsesBuiltInPalette() const { return builtInPalette_; }
    const qrncore::CTexture& GetTexture() const { return texture_; }
    const qrncore::SVertexTextureCoord* GetQuad() const { return quad_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    void LoadPalette(const std::wstring& name);
    void RunStep();
    void SetCell(int cell, int heat);
    void Upload();
    void Free();

    qrncore::SVertexTextureCoord quad_[4]{};
    qrncore::CTexture texture_;
    std::vector<int> heat_;
    std::vector<uint32_t> colours_;
    std::vector<uint32_t> palette_;
    bool builtInPalette_ = true;
    float stepTime_ = 0.1f;
    float clock_ = 0.0f;
    int steps_ = 0;  // automaton steps run since the load
    int width_ = 0, height_ = 0;
    float ignitionChance_ = 0.1f;
    int seting_ = -1;
    int declaration_ = -1;
    int cooling_ = 1;
    qrncore::SMaterial material_;
    qrnmath::Vec3f position_;
    qrnmath::Vec3f corners_[4];
    std::wstring sceneFile_, modelName_;
};
