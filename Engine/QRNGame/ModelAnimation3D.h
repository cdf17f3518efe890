// A model played by named animations of the model-animation manager: the
// animated node's mesh, moved by its node's keys, by a skin of joints, or by
// morph targets (all computed on the CPU), once or in a loop, at once or
// blended from the pose it is in.
//
// Play operations take (name, at once, a flag kept unused, start offset in
// seconds, two callbacks kept unused). "At once" replaces what plays; without
// it the animation is queued to start when the current one ends (at once
// when nothing plays). An empty name plays nothing: queued after a
// once-played animation it leaves the last pose standing.
//
// States (IsState): 0 stopped or nothing loaded, 1 playing, 2 a once-played
// animation has ended and holds its last pose. Stop holds the pose too.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QRNGame/AnimClip.h"
#include "QRNGame/AnimModelManager.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/ModelMesh.h"

namespace qrngame {

class CModelAnimation3D : public CBaseGeometryObject {
public:
    using Callback = std::function<void()>;

    explicit CModelAnimation3D(CGameCore* core, int flags = 0);
    ~CModelAnimation3D() override;

    // Takes the named animation of the core's model-animation manager; the
    // first one loaded gives the mesh (its node's model from the model file)
    // and the object's placement. False (logged) when the name is unknown
    // or its model or animation cannot be read; `flags` go to the mesh.
    bool LoadAnimation(const std::wstring& name, unsigned long flags, int options);
    bool HasAnimation(const std::wstring& name) const;

    void Play(const std::wstring& name, bool atOnce = true, bool unused = false, float offset = 0.0f,
              Callback onStart = nullptr, Callback onEnd = nullptr);
    void PlayLoop(const std::wstring& name, bool atOnce = true, bool unused = false, float offset = 0.0f,
                  Callback onStart = nullptr, Callback onEnd = nullptr);
    void PlayBlend(const std::wstring& name, bool atOnce = true, bool unused = false, float offset = 0.0f,
                   Callback onStart = nullptr, Callback onEnd = nullptr);
    void PlayBlendLoop(const std::wstring& name, bool atOnce = true, bool unused = false, float offset = 0.0f,
                       Callback onStart = nullptr, Callback onEnd = nullptr);
    int Stop(int flags) override;
    int IsState() const { return state_; }
    const std::wstring& GetCurrentName() const { return current_.name; }
    float GetCurrentTime() const { return current_.time; }

    int Update(float dt, CMouseCursor* cursor) override;
    int Render() override;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Release(int flags) override;
    // Reads the model and animations again (after the data changed).
    int ReInit();

    void SetAlpha(float alpha) override;
    // The alpha of the named animation's model (all share one model).
    void SetAlpha(const std::wstring& name, float alpha);
    void SetRenderSeting(int subMesh, int setingId);
    void SetAllSmooth(int smooth) { mesh_.SetAllSmooth(smooth); }

    // The box of the named animation's model in the current pose: placed
    // (1) in scene coordinates after the object's matrix, or (0) in the
    // model's own. False when the name is not loaded.
    bool GetAABBox(SModelBox& box, const std::wstring& name, int placed) const;

    CMesh* GetMesh() { return &mesh_; }
    const CMesh* GetMesh() const { return &mesh_; }
    // The matrix the model is drawn with (the pose's node motion, then the
    // object's own matrix).
    qrnmath::Mat4f GetDrawMatrix() const;

private:
    struct SLoaded {
        std::wstring name;
        SAnimDesc desc;
        std::shared_ptr<const SAnimClip> clip;
    };
    struct SPlay {
        std::wstring name;
        bool loop = false;
        bool blend = false;
        float offset = 0.0f;
    };
    struct SRunning {
        std::wstring name;
        const SLoaded* anim = nullptr;
        bool loop = false;
        float time = 0.0f;
    };

    void Request(const SPlay& play, bool atOnce);
    void Begin(const SPlay& play);
    void Apply();
    const SLoaded* Find(const std::wstring& name) const;
    float Length(const SLoaded& anim) const;

    CMesh mesh_;
    std::vector<SLoaded> loaded_;
    unsigned long meshFlags_ = 0;
    std::deque<SPlay> queue_;
    SRunning current_;
    int state_ = 0;
    // Pose now, the pose a blend starts from, and how far the blend is.
    SAnimPose pose_;
    SAnimPose sample_;  // the animation's own pose before blending
    SAnimPose blendFrom_;
    float blendTime_ = 0.0f;
    float blendLength_ = 0.0f;
    std::vector<qrnmath::Mat4f> globals_;
    std::vector<qrnmath::Mat4f> skin_;  // the joints' matrices of a deform, kept
    qrnmath::Mat4f nodeDelta_ = qrnmath::Mat4f::Identity();
    bool deformOk_ = false;
};

}  // namespace qrngame
