// CStruya: a stream of water. One model drawn once per texture layer, each
// layer's texture scrolling along the stream at its own speed. The stream
// grows (length, then width), flows for a set time or for ever, then
// narrows and fades; its model is scaled along its local X (width) and Z
// (length) axes and its material's alpha follows the phase.
//
// A stream its own `State` started keeps flowing through the scene's reset
// (StopForSceneReset on every entry): otherwise a stream meant to flow from
// the start would be switched off before it is ever seen. Any other
// Stop(0), an action's, switches it off.
#pragma once

#include <vector>

#include "Objects/EffectMesh.h"

class CStruya : public CMeshEffect {
public:
    enum EState { Off = -1, Growing = 0, Widening = 1, Flowing = 2, Ending = 3 };

    struct SLayer {
        float offset = 0.0f;  // v offset, in (-1, 0]
        float speed = 0.0f;   // texture units per second
        qrnmath::Mat4f matrix = qrnmath::Mat4f::Identity();
    };

    explicit CStruya(qrngame::CGameCore* core);

    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void LoadTransformForMesh() override;
    void UpdateTempMatrix() override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return alpha_; }
    int Stop(int finish) override;
    void StopForSceneReset() override;

    // Sets the loop flag (1 = flow for ever), then enters phase `mode`.
    virtual void SetState(int loop, int mode, bool restart);
    virtual bool IsOff() const { return state_ == Off; }

    int GetState() const { return state_; }
    float GetLength() const { return length_; }
    float GetWidth() const { return width_; }
    float GetLevel() const { return level_; }
    int GetLoop() const { return loop_; }
    const std::vector<SLayer>& GetLayers() const { return layers_; }
    const qrnmath::Mat4f& GetDrawMatrix() const { return drawMatrix_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    void Step(float dt);
    void Refresh();

    std::vector<SLayer> layers_;
    qrncore::SModelMaterial material_;
    qrnmath::Mat4f modelTransform_ = qrnmath::Mat4f::Identity();
    qrnmath::Mat4f drawMatrix_ = qrnmath::Mat4f::Identity();
    int renderSeting_ = -1;
    float clock_ = 0.0f;
    float timeBegin_ = 0.0f;
    float timeEnd_ = 0.0f;
    float timeScale_ = 0.0f;
    float time_ = 0.0f;
    float length_ = 1.0f;
    float width_ = 1.0f;
    float level_ = 0.0f;
    float alpha_ = 1.0f;
    int state_ = Off;
    int loop_ = 0;
    bool startedByState_ = false;  // the data's State started it: the reset leaves it running
};
