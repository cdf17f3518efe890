// CDerevo: a tree or plant made of branch models, each swinging like a
// damped spring about its own vertical axis (the depth axis y, so branches
// sway in the picture's plane). Random gusts, a constant pull and impulses
// from scripts drive it; a child branch is carried by its parent and adds
// its own swing.
//
// Branches hang in a hierarchy read from the effect entry ("Korni" /
// "Koren" / "Child"). A branch's pivot is its model's translation in the
// model file; its vertices are given around that pivot. A child hangs at
// its parent's pivot: its offset L moves it from there to its own pivot.
// Matrices are row-vector products: M = R x L x parent, drawn with
// W = M x the effect's matrix, so an unswung tree draws as the file places
// it.
//
// Branches live in the roots' nested vectors, which are built by the XML
// load and never changed until the next Release; the draw list points into
// them and is sorted once (by depth, back to front; each branch after its
// parent when they lie at the same depth).
//
// Load (Derevo.cpp), motion (DerevoMotion.cpp).
#pragma once

#include <string>
#include <vector>

#include "Objects/SceneEffect.h"
#include "QRNCore/Model/Mesh.h"
#include "QRNMath/Mat4.h"
#include "QRNMath/Vec3.h"

class TiXmlElement;

struct SDerevoBranch {
    std::wstring name;
    float omega = 0.0f;  // angular velocity, radians per second
    qrnmath::Vec3f restRight{1.0f, 0.0f, 0.0f};
    qrnmath::Vec3f restDir{0.0f, 0.0f, 1.0f};
    qrnmath::Vec3f right{1.0f, 0.0f, 0.0f};  // the rest axes, turned with the branch
    qrnmath::Vec3f dir{0.0f, 0.0f, 1.0f};
    float elasticity = 1.0f;   // KoefUprugosti
    float springForce = 1.0f;  // SilaUprugosti
    float lengthZ = 0.01f;
    float lengthX = 0.01f;
    qrncore::CMesh mesh;
    qrnmath::Mat4f offset = qrnmath::Mat4f::Identity();  // L
    qrnmath::Mat4f swing = qrnmath::Mat4f::Identity();   // R
    qrnmath::Mat4f inverseOffset = qrnmath::Mat4f::Identity();
    qrnmath::Mat4f world = qrnmath::Mat4f::Identity();   // W
    float napravlRight = 1.0f;
    float napravlDir = 1.0f;
    float impulseStrength = 0.0f;
    float impulseLeft = 0.0f;
    float impulseDuration = 0.0f;
    qrnmath::Vec3f impulseDirection;
    std::vector<SDerevoBranch> children;
};

struct SDerevoRoot {
    qrnmath::Mat4f transform = qrnmath::Mat4f::Identity();
    SDerevoBranch branch;
};

// A minimum/maximum pair of the wind, cleaned up as it is read.
struct SDerevoRange {
    float min = 0.0f;
    float max = 0.0f;
    bool random = false;
    // A negative minimum becomes 0; a maximum below 0 or below the minimum
    // becomes the minimum; random when the two then differ.
    void Clean();
    // min + Rand01() * (max - min) when random, else min.
    float Draw() const;
};

class CDerevo : public CSceneEffect {
public:
    // Nesting of "Child" elements below a root that is still loaded: data
    // cannot drive the recursive load to the end of the stack.
    static constexpr int kMaxBranchDepth = 32;

    explicit CDerevo(qrngame::CGameCore* core);
    ~CDerevo() override;

    using CSceneEffect::Load;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return 1.0f; }
    void UpdateTempMatrix() override;
    void GetModelNames(std::vector<std::wstring>& names) override;

    virtual void Step(float dt);
    virtual void UpdateMatrices();
    // The branch of that name (without regard to case): the roots in order,
    // each before its descendants (depth first); null when none has it.
    virtual SDerevoBranch* FindBranch(const std::wstring& name);
    // The named branch's world matrix; the identity when there is none.
    virtual qrnmath::Mat4f GetBranchMatrix(const std::wstring& name);
    // Gives the named branch an impulse along the world `direction`, growing
    // to `strength` over `duration` seconds; null when no branch has it.
    virtual SDerevoBranch* PushBranch(const std::wstring& name, const qrnmath::Vec3f& direction, float strength,
                                      float duration);

    const std::vector<SDerevoRoot>& GetRoots() const { return roots_; }
    const std::vector<SDerevoBranch*>& GetDrawList() const { return drawList_; }
    const SDerevoRange& GetIntervalRange() const { return interval_; }
    const SDerevoRange& GetDurationRange() const { return duration_; }
    const SDerevoRange& GetStrengthRange() const { return strength_; }
    float GetGustStrength() const { return gustStrength_; }
    float GetNextInterval() const { return nextInterval_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

    virtual void UpdateBranch(SDerevoBranch& branch, float dt, float inheritedOmega, const qrnmath::Vec3f& wind,
                              float gust);
    virtual void UpdateBranchMatrix(SDerevoBranch& branch, const qrnmath::Mat4f& parent);
    // False (logged) when the branch's model could not be loaded.
    virtual bool LoadBranch(const std::wstring& file, SDerevoBranch& branch, const TiXmlElement* element,
                            const qrnmath::Vec3f& carryPoint, unsigned long flags, int depth);
    virtual void GetBranchModelNames(const SDerevoBranch& branch, std::vector<std::wstring>& names);
    virtual SDerevoBranch* FindChildBranch(const std::wstring& name, SDerevoBranch& branch);
    virtual void SortBranches();
    virtual void InsertBranchSorted(SDerevoBranch& branch);
    virtual void SetBranchAlpha(SDerevoBranch& branch, float alpha);

private:
    void ReadWind(const TiXmlElement* properties);
    void StartGust();

    std::vector<SDerevoRoot> roots_;
    std::vector<SDerevoBranch*> drawList_;
    SDerevoRange interval_;  // MinDTime, MaxDTime
    SDerevoRange duration_;  // MinTimeSila, MaxTimeSila
    SDerevoRange strength_;  // MinSila, MaxSila
    qrnmath::Vec3f windDirection_;
    float gustStrength_ = 0.0f;
    float sinceGust_ = 0.0f;
    float nextInterval_ = 0.0f;
    float gustLeft_ = 0.0f;
    float gustDuration_ = 0.0f;
    float valueReverse_ = 0.0f;
    qrnmath::Vec3f pullDirection_;
    float pullStrength_ = 0.0f;
    float koefSopr_ = 0.0f;
    bool depthCapLogged_ = false;
};
