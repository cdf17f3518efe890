/*
 * Throws loose stones off a buried spot and tells the scene when that spot turns clear or covered.
 * The start action binds the objects and resets the state; each frame then advances the mask,
 * steps the stones, reads the mouse for each stone and tests the spot last. A fling, a skip and a
 * revisit move stones only through their acceleration, which Step turns into a damped glide. held_
 * keeps the drag to one stone at a time, while locked_ bars new presses and a second skip.
 */
#include "Scripts/Sliding/Level_46_1.h"

#include <algorithm>
#include <cmath>

#include "Common/GameRandom.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"
#include "Scripts/EffectCopies.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

constexpr float kCentreX = CLevel_46_1::kPyramidCentre.x;
constexpr float kCentreZ = CLevel_46_1::kPyramidCentre.z;
constexpr float kPushRadius = 250.0f;  // skip and re-entry push stones this near away
constexpr float kClearRadius = 100.0f; // the pyramid is free with no stone this near
constexpr float kNeighbourRadius = 75.0f;
constexpr float kFlingMove = 5.0f;     // a pull this short is no fling
constexpr float kFlingGain = 230.0f;
constexpr float kFlingLimit = 1500.0f;

constexpr const wchar_t* kBubbleFile = L"Data\\Particles\\Ambr_B46-1Pyzuri";
constexpr const wchar_t* kCanTake = L"a_b46_1_can_take_pyramid";
constexpr const wchar_t* kCanNotTake = L"a_b46_1_can_not_take_pyramid";
constexpr const wchar_t* kStoneSounds[10] = {
    L"46_Dvigaem_kamni_01", L"46_Dvigaem_kamni_02", L"46_Dvigaem_kamni_03", L"46_Dvigaem_kamni_04",
    L"46_Dvigaem_kamni_05", L"46_Dvigaem_kamni_06", L"46_Dvigaem_kamni_07", L"46_Dvigaem_kamni_08",
    L"46_Dvigaem_kamni_09", L"46_Dvigaem_kamni_10"};

float FromCentre(const qrnmath::Vec3f& p) { return std::hypot(p.x - kCentreX, p.z - kCentreZ); }

float ClampMagnitude(float value) { return std::clamp(value, -kFlingLimit, kFlingLimit); }

}  // namespace

// The position takes the speed from before this step, so a new push shows one step later. Both
// factors are per step, not per second: another kStep would change how far the stones glide. From
// rest, a push of 1500 dies away after about 41 units in all, one of 6000 after about 165.
void CLevel_46_1::SStone::Step(float h) {
    position += velocity * h;
    velocity += acceleration * h;
    velocity *= 0.965f;
    acceleration *= 0.9f;
    if (hitMesh) hitMesh->SetPosition3D(position);
    if (stone) stone->SetPosition3D(position);
    if (shadow) {
        shadow->SetPosition3D(position);
        shadow->AddPositionX3D(7.0f);
        shadow->AddPositionZ3D(-7.0f);
    }
}

void CLevel_46_1::SStone::Reset() {
    dragged = false;
    acceleration = velocity = {};
    if (bubbles) bubbles->Stop(1);
}

CLevel_46_1::CLevel_46_1(qrngame::CGameCore* core) : CScriptLevel(core) {}

CLevel_46_1::~CLevel_46_1() = default;

bool CLevel_46_1::InitBack(CBaseEpisod* episode, CBaseBack* parent) {
    GiveEffectCopies(GetCore(), kBubbleFile, 1, stones_, &SStone::bubbles, L"bubble effect", L"stones", GetName());
    return CScriptLevel::InitBack(episode, parent);
}

int CLevel_46_1::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_back_start")) {
        StartVisit();
    } else if (qrncore::EqualsNoCase(name, L"a_skip")) {
        if (locked_) return 1;
        locked_ = true;
        held_ = false;
        for (SStone& stone : stones_) {
            stone.dragged = false;
            PushFromCentre(stone);
        }
    } else if (qrncore::EqualsNoCase(name, kCanTake)) {
        locked_ = true;
    }
    return 1;
}

void CLevel_46_1::StartVisit() {
    SetCustomRender(L"S_Kamen_65", 1);
    // The mask trails on from where it is, at the speed it has.
    mask_ = Binder().Bind(L"S_Maska", L"", ENeed::Optional).geometry;
    if (mask_) {
        mask_->SetScale(1.1f, 1.0f, 1.1f);
        mask_->SetRender2D(0);
    }
    for (int k = 0; k < kStones; ++k) {
        SStone& stone = stones_[k];
        // Numbers run down as k runs up: k = 0 binds 65 and k = 64 binds 01. Drawing goes up the
        // array, so 01 lies on top.
        const int number = kStones - k;  // stone 0 is the scene's "S_Kamen_65"
        const SBound bound =
            Binder().Bind(NumberedName(L"S_Kamen_%.2d", number), NumberedName(L"T_Kamen_%.2d", number), ENeed::Required);
        stone.stone = bound.geometry;
        stone.hitMesh = bound.hitMesh;
        if (stone.stone) {
            stone.position = stone.stone->GetPosition3D();
            stone.stone->SetRender2D(0);
        }
        stone.shadow = Binder().Bind(NumberedName(L"S_TenKamen_%.2d", number), L"", ENeed::Optional).geometry;
        if (stone.shadow) stone.shadow->SetRender2D(0);
        stone.Reset();
    }
    // With pyramidWasFree_ false, a covered pyramid runs no action on the first frame, while one
    // already clear runs the can-take action at once.
    held_ = pyramidWasFree_ = locked_ = false;
    pyramidFree_ = true;
    // The pyramid was taken on an earlier visit: its stones fly off again.
    if (Player().EpisodState.GetSimpleTaskState(L"find", L"a_b46_1_fake_mg_complete") == 1)
        for (SStone& stone : stones_) PushFromCentre(stone);
}

// The push has the same strength however near the stone lies. A stone 30 right of the centre and
// 40 above it is 50 away, so the unit direction is (0.6, 0, 0.8) and the acceleration (3600, 0,
// 4800). From rest that carries it well past kClearRadius.
void CLevel_46_1::PushFromCentre(SStone& stone) const {
    if (FromCentre(stone.position) >= kPushRadius) return;
    qrnmath::Vec3f away{stone.position.x - kCentreX, 0.0f, stone.position.z - kCentreZ};
    const float length = std::hypot(away.x, away.z);
    if (length > 0.0f) away *= 1.0f / length;
    stone.acceleration = {6000.0f * away.x, 0.0f, 6000.0f * away.z};
}

void CLevel_46_1::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    qrnmath::Vec3f point;
    if (mask_ && CursorPoint(cursor, point)) maskSpring_.Follow(*mask_, MaskTarget(point), dt);
    // A fixed step keeps the glide alike at every frame rate; the rest of
    // a frame's time waits for the next one.
    clock_ += dt;
    while (clock_ >= kStep) {
        clock_ -= kStep;
        for (SStone& stone : stones_) stone.Step(kStep);
    }
    // Last stone first: it is drawn on top, and once it takes the press held_ keeps the stones
    // beneath from taking it too.
    for (int k = kStones - 1; k >= 0; --k) UpdateDrag(stones_[k], dt, cursor);
    TestPyramid();
}

void CLevel_46_1::UpdateDrag(SStone& stone, float dt, qrngame::CMouseCursor* cursor) {
    qrnmath::Vec3f point;
    const bool hasPoint = CursorPoint(cursor, point);
    if (!locked_ && !held_ && hasPoint && !stone.dragged && IsOver(stone.hitMesh, point) &&
        IsMouse(GetCore(), EMouse::LeftPress)) {
        stone.dragged = true;
        held_ = true;
        stone.pressPoint = point;
    }
    if (IsMouse(GetCore(), EMouse::LeftClick)) {
        stone.dragged = false;
        held_ = false;
    }
    // The stone does not follow the hand: until the pull passes kFlingMove it only glides on. A
    // pull of (3, 0, 4) is exactly 5 long and does nothing; (3, 0, 5) is about 5.8 and flings.
    if (stone.dragged && hasPoint) {
        const qrnmath::Vec3f pull = point - stone.pressPoint;
        if (std::sqrt(pull.x * pull.x + pull.y * pull.y + pull.z * pull.z) > kFlingMove) Fling(stone, pull);
    }
    if (stone.bubbles) {
        stone.bubbles->Update(dt, nullptr);
        stone.bubbles->SetPosition3D(stone.position);
    }
}

void CLevel_46_1::Fling(SStone& stone, const qrnmath::Vec3f& pull) {
    stone.acceleration = pull * kFlingGain;
    // Each axis is limited on its own: a pull of (10, 0, 4) asks for 2300 and 920 and gets 1500
    // and 920.
    stone.acceleration.x = ClampMagnitude(stone.acceleration.x);
    stone.acceleration.z = ClampMagnitude(stone.acceleration.z);
    StartBubbles(stone);
    if (stone.stone) {
        for (SStone& other : stones_) {
            // The flung stone is still marked dragged, which keeps it out of its own neighbours;
            // the flag may be cleared only after this loop.
            if (other.dragged) continue;
            if (std::hypot(other.position.x - stone.position.x, other.position.z - stone.position.z) > kNeighbourRadius)
                continue;
            // The share replaces the neighbour's acceleration but leaves its speed. A draw of 0.5
            // gives 0.275 of the fling, so 1500 becomes 412.5.
            other.acceleration = stone.acceleration * (Rand01() * 0.35f + 0.1f);
            StartBubbles(other);
        }
    }
    // A fling ends the drag: one throw per press.
    stone.dragged = false;
    held_ = false;
}

// A fling and its neighbours start their sounds in one frame: one that is
// playing plays on rather than starting over for each stone.
void CLevel_46_1::StartBubbles(SStone& stone) {
    if (stone.bubbles) stone.bubbles->Start(0);
    PlayOn(GetCore(), kStoneSounds[GameRand() % 10]);
}

void CLevel_46_1::TestPyramid() {
    pyramidFree_ = std::none_of(stones_.begin(), stones_.end(), [](const SStone& stone) {
        return stone.stone && FromCentre(stone.position) < kClearRadius;
    });
    if (pyramidWasFree_ && !pyramidFree_) {
        Run(kCanNotTake);
        QRN_LOG_INFO(L"%s", kCanNotTake);
    } else if (!pyramidWasFree_ && pyramidFree_) {
        Run(kCanTake);
        QRN_LOG_INFO(L"%s", kCanTake);
    }
    // Kept for the next frame, so that an action runs once per change and not on every frame the
    // state lasts.
    pyramidWasFree_ = pyramidFree_;
}

int CLevel_46_1::UpdateObjects3D(float dt, qrngame::CMouseCursor* /*cursor*/) {
    // The stones keep gliding while the scene is updated without input.
    UpdateLevel(dt, nullptr);
    return 0;
}

void CLevel_46_1::RenderCustomObject(SBackObject& record) {
    if (record.NameModel != L"S_Kamen_65") {
        CScriptLevel::RenderCustomObject(record);
        return;
    }
    // The whole pile is drawn in the place of this one object, each stone over its own bubbles and
    // over the stones before it.
    for (SStone& stone : stones_) {
        if (stone.bubbles) stone.bubbles->Render();
        if (stone.stone) stone.stone->Render();
    }
}
