// CROListopad: falling leaves. Up to ten leaf models (M1..M10) are shared by
// a number of leaves that drift across a 1024 x 768 field on the wind while
// swinging like a pendulum, and start again from an edge once across.
//
// The entry edge and the crossing time follow each leaf's own velocity,
// the wind (`vx`, `vy`) turned by up to half of `dAngle` either way: a leaf
// crosses the whole field whatever its slant, and with a slant some enter
// through a side edge. With no wind at all the leaves swing where they
// start.
#pragma once

#include <array>
#include <vector>

#include "Objects/SceneEffect.h"

class CROListopad : public CSceneEffect {
public:
    static constexpr int kMaxModels = 10;
    static constexpr float kFieldWidth = 1024.0f;
    static constexpr float kFieldHeight = 768.0f;

    struct SLeaf {
        qrngame::CStaticObject3D* model = nullptr;  // shared, not owned
        qrnmath::Vec3f start, velocity, position;
        float swingRadius = 0, swingAmplitude = 0, angleAmplitude = 0, swingFrequency = 0;
        float time = 0, angle = 0, crossingTime = 0, scale = 0;
    };

    explicit CROListopad(qrngame::CGameCore* core);

    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return alpha_; }
    void SetLocationMatrix3D(const qrnmath::Mat4f& location) override { location_ = location; }

    const std::vector<SLeaf>& GetLeaves() const { return leaves_; }
    int GetModelCount() const { return modelCount_; }
    // The orientation a leaf is drawn with (the turn, tilted by Rot3D).
    qrnmath::Mat4f LeafOrientation(const SLeaf& leaf) const;

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    void StartLeaf(SLeaf& leaf, bool randomTime);

    std::array<qrngame::CStaticObject3D*, kMaxModels> models_{};  // owned (through the base)
    int modelCount_ = 0;
    float scale_ = 0.7f, addScale_ = 0.3f, w_ = 1.0f, addW_ = 0.2f, margin_ = 50.0f;
    float r_ = 100.0f, addR_ = 10.0f, razmah_ = 0.9f, rot3D_ = 0.0f;
    qrnmath::Vec3f windA_{-10, 0, -100}, windB_{10, 0, -100};
    float vx_ = 0.0f, vy_ = -100.0f;
    qrnmath::Mat4f location_ = qrnmath::Mat4f::Identity();
    std::vector<SLeaf> leaves_;
    float alpha_ = 1.0f, leafAlpha_ = 1.0f;
};
