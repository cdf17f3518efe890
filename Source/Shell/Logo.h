// The logo sequence of the loading screen: the pictures "Logo001" to
// "Logo0010" of a folder, each faded in, shown and faded out in turn in the
// middle of the 1024 x 768 interface space; a click may skip a picture.
#pragma once

#include "QRNCore/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qrncore {
class CInputSystem;
class CRenderSystem;
}  // namespace qrncore

// One corner of the picture quad ("XYZDiffuseTex1": 24 bytes).
struct SLogoVertex {
    float x = 0, y = 0, z = 0;
    uint32_t colour = 0xFFFFFFFFu;  // ARGB
    float u = 0, v = 0;
};

class CLogo {
public:
    static constexpr int kMaxPictures = 10;
    static constexpr float kScreenWidth = 1024.0f;
    static constexpr float kScreenHeight = 768.0f;

    // Fade-in, fade-out and showing times in seconds; `skip` non-zero lets
    // a click fade the current picture out at once.
    CLogo(float timePlus, float timeMinus, float timeVisible, int skip);
    ~CLogo();
    CLogo(const CLogo&) = delete;
    CLogo& operator=(const CLogo&) = delete;

    // Loads the pictures of `folder`. 0 (logged) when the vertex declaration
    // or the render setting is missing; no picture at all is no failure (the
    // sequence then ends at once).
    int Load(const std::wstring& folder, qrncore::CRenderSystem* render, qrncore::CInputSystem* input);
    // Advances by `dt` (updating the input first when `updateInput` is set).
    // 0 once every picture is done.
    int Update(float dt, int updateInput);
    // Draws the current picture; without `inFrame` as a frame of its own.
    void Render(int inFrame);
    // Fits the quad and its texture range to the current picture.
    void Layout();
    void ReleaseTextures();
    void Release();

    // State: 1 fading in, 0 showing, -1 fading out.
    int GetState() const { return state_; }
    int GetIndex() const { return index_; }
    float GetAlpha() const { return alpha_; }
    int GetPictureCount() const { return static_cast<int>(pictures_.size()); }
    bool IsDone() const { return index_ >= GetPictureCount(); }
    const SLogoVertex* GetVertices() const { return vertices_; }

private:
    struct SPicture {
        qrncore::CTexture texture;
        float realWidth = 0.0f;
        float realHeight = 0.0f;
        float maxU = 1.0f;
        float maxV = 1.0f;
    };

    bool LoadPicture(const std::wstring& baseName, SPicture& picture) const;
    void NextState();

    SLogoVertex vertices_[4];
    int declaration_ = -1;
    int renderSeting_ = -1;
    int index_ = 0;
    int state_ = 1;
    float time_ = 0.0f;
    float alpha_ = 0.0f;
    std::vector<SPicture> pictures_;
    qrncore::CRenderSystem* render_ = nullptr;
    qrncore::CInputSystem* input_ = nullptr;
    float speed_ = 1.0f;
    float timePlus_;
    float timeMinus_;
    float timeVisible_;
    int skip_;
};
