// The jumper-switch close-ups of the loft (CRegion_28_1, CRegion_28_2):
// four groups, each a chain of two bars between balls. The inner bar turns
// about a fixed ball; the outer bar hangs from the inner bar's free ball.
// A press on a bar turns it by an eighth or a quarter of a turn, and which
// turn it makes depends on the other bar of its group; the inner bar is
// locked while its outer bar stands in state 1 or 4. When every group
// stands at its target (Scripts/Answers/JumperTargets.h) and the scene has run its
// start action, the region runs its completion action once.
//
// The two regions differ only in their data (SJumperSetup): hit-mesh
// names, start states, targets and action names. Names of group g (1-4), k = 3g:
// the fixed ball "S_Shar"(k-2), the carried ball "S_Shar"(k-1), the outer
// bar's end ball "S_Shar"k, the bars "S_Peremichka"(2g-1) (inner) and
// (2g) (outer), shadows "S_TenShara"... and "S_TenPeremichki"... of the
// same numbers (optional), hit meshes prefix + (2g-1) and (2g). Sound
// "28_Pereklyuchaem_polozhenie".
#pragma once

#include <array>
#include <memory>

#include "Scripts/Answers/JumperTargets.h"
#include "Scripts/ScriptFrame.h"

namespace qrngame {
class CBaseGeometryObject;
}

struct SJumperSetup {
    const wchar_t* hitMeshPrefix;  // + 1..8: the bars' hit meshes
    std::array<int, 4> startOuter;
    std::array<int, 4> startInner;
    std::array<SJumperTarget, 4> targets;
    const wchar_t* startAction;
    const wchar_t* endAction;
};

class CJumperRegion : public CScriptRegion {
public:
    static constexpr float kEighth = 0.7853982f;
    static constexpr float kQuarter = 1.5707964f;
    static constexpr float kTurnRate = 2.0f;  // a turn takes half a second

    // The bar that turns about the fixed ball.
    struct SInner {
        int state = 1;
        bool moving = false;
        float progress = 0.0f, angle = 0.0f, target = 0.0f, last = 0.0f;
        qrnmath::Vec3f position{}, pivot{}, offset{};
        qrngame::CBaseGeometryObject *carried = nullptr, *fixed = nullptr, *bar = nullptr;
        qrngame::CBaseGeometryObject *ballShadow = nullptr, *barShadow = nullptr;
        qrngame::CTriangleObject3D* trigger = nullptr;
    };
    // The bar hinged at the inner bar's carried ball.
    struct SOuter {
        int state = 1;
        bool moving = false;
        float progress = 0.0f, angle = 0.0f, target = 0.0f;
        qrngame::CBaseGeometryObject *end = nullptr, *hinge = nullptr, *bar = nullptr;
        qrngame::CBaseGeometryObject *endShadow = nullptr, *barShadow = nullptr;
        qrngame::CTriangleObject3D* trigger = nullptr;
    };
    struct SGroup {
        std::unique_ptr<SOuter> outer;
        std::unique_ptr<SInner> inner;
        bool solved = false;
        SJumperTarget target{};
    };

    // The turn tables: the outer state after a press, given the inner
    // state; the inner state after a press, given the outer state.
    static int NextOuter(int outer, int inner);
    static int NextInner(int inner, int outer);

    bool InitBack(CBaseEpisod* episode, CBaseBack* parent) override;

    // Group 0..3; null before InitBack.
    const SGroup* Group(int index) const {
        return groups_[static_cast<size_t>(index)].outer ? &groups_[static_cast<size_t>(index)] : nullptr;
    }
    bool IsStarted() const { return started_; }

protected:
    CJumperRegion(qrngame::CGameCore* core, const SJumperSetup& setup) : CScriptRegion(core), setup_(setup) {}

    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void Bind();
    void UpdateGroup(SGroup& group, float dt, qrngame::CMouseCursor* cursor);
    static void TurnOuter(SOuter& outer, int innerState);
    static void Follow(SOuter& outer, int innerState);
    static void TurnInner(SInner& inner, int outerState);
    static void MoveInner(SInner& inner, float dt);
    static void MoveOuter(SOuter& outer, float dt);

    const SJumperSetup& setup_;
    std::array<SGroup, 4> groups_;
    bool started_ = false;
};
