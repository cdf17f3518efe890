/*
 * Runs a puzzle of five weights on tracks along x that must all come to rest in the middle, at x =
 * 0. The start action binds and resets the scene, and a later action sets started_; from then on
 * each frame reads the cursor, drags, lets the lights and hit meshes follow, and checks the
 * middle. The weight object's own x is the one record of where a weight stands, and the bars and
 * lock fades are worked out from it. done_ makes the completion run once and ends the dragging.
 */
#include "Scripts/Sliding/Level_47_MG7.h"

#include <algorithm>
#include <cmath>

#include "Common/CoreServices.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"
#include "Scripts/EffectCopies.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

// A weight pulls along the weights of lower rank. Grabbing the third, of rank 5, moves all five;
// grabbing the first, of rank 1, moves it alone. Each track holds x = 0, so once a weight is in
// the middle, those of lower rank can be settled without disturbing it.
struct SWeightRow {
    int rank;
    float startX, trackLow, trackHigh;
};
const SWeightRow kWeightRows[CLevel_47_MG7::kWeights] = {
    {1, 59.0f, -42.0f, 159.0f},  {4, -126.0f, -141.0f, 264.0f}, {5, 229.0f, -148.0f, 275.0f},
    {3, -120.0f, -130.0f, 43.0f}, {2, -30.0f, -241.0f, 157.0f},
};

constexpr const wchar_t* kSparksFile = L"Data\\Particles\\Back_23_MG10_02";
constexpr const wchar_t* kComplete = L"a_Back_47_MG7_complete";

// The cast gives null for an object of another type, so even a Required name can come back null
// and has to be tested before use.
qrngame::CStaticObject3D* Drawn(CSceneBinder& binder, const std::wstring& name, ENeed need) {
    return dynamic_cast<qrngame::CStaticObject3D*>(binder.Object(name, need));
}

void MoveX(qrngame::CBaseGeometryObject* object, float x) {
    if (object) object->SetPositionX3D(x);
}

}  // namespace

// Zero without an object, which reads the same as a weight in the middle: code that counts fixed
// weights tests the object first.
float CLevel_47_MG7::SWeight::X() const { return weight ? weight->GetPosition3D().x : 0.0f; }

CLevel_47_MG7::CLevel_47_MG7(qrngame::CGameCore* core) : CScriptLevel(core) {
    for (int w = 0; w < kWeights; ++w) {
        weights_[w].rank = kWeightRows[w].rank;
        weights_[w].trackLow = kWeightRows[w].trackLow;
        weights_[w].trackHigh = kWeightRows[w].trackHigh;
    }
}

CLevel_47_MG7::~CLevel_47_MG7() = default;

bool CLevel_47_MG7::InitBack(CBaseEpisod* episode, CBaseBack* parent) {
    GiveEffectCopies(GetCore(), kSparksFile, 0, weights_, &SWeight::sparks, L"sparks effect", L"weights", GetName());
    return CScriptLevel::InitBack(episode, parent);
}

int CLevel_47_MG7::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_back_start")) {
        StartVisit();
    } else if (qrncore::EqualsNoCase(name, L"a_skip")) {
        if (done_) return 1;
        // Only the weights are moved here. The next frame with started_ set finds them in the
        // middle, and UpdateFixing then completes the puzzle as it does after a drag.
        holding_ = false;
        for (SWeight& weight : weights_) {
            weight.moving = false;
            MoveX(weight.weight, 0.0f);
        }
    } else if (qrncore::EqualsNoCase(name, L"a_start_minigame_b47mg7")) {
        started_ = true;
        Arm();
    } else if (qrncore::EqualsNoCase(name, L"a_b47mg7_stone_pushed_01")) {
        // Weight index 1, the scene's second, is drawn from now on even before the puzzle starts;
        // the next action does the same for index 2.
        placed1_ = true;
    } else if (qrncore::EqualsNoCase(name, L"a_b47mg7_stone_pushed_02")) {
        placed2_ = true;
    }
    return 1;
}

void CLevel_47_MG7::StartVisit() {
    SetCustomRender(L"S_Back", 1);
    piece_ = Drawn(Binder(), L"S_Kusok_01", ENeed::Optional);
    for (int w = 0; w < kWeights; ++w) {
        SWeight& weight = weights_[w];
        weight.weight = Drawn(Binder(), NumberedName(L"S_Begynok_%.2d", w + 1), ENeed::Required);
        weight.green = Drawn(Binder(), NumberedName(L"S_Green_%.2d", w + 1), ENeed::Optional);
        weight.red = Drawn(Binder(), NumberedName(L"S_Red_%.2d", w + 1), ENeed::Optional);
        weight.hitMesh = Binder().HitMesh(NumberedName(L"T_Begynok_%.2d", w + 1), ENeed::Required);
        weight.eyeA = Drawn(Binder(), NumberedName(L"A_Glaz_%.2d", 2 * w + 2), ENeed::Optional);
        weight.eyeB = Drawn(Binder(), NumberedName(L"A_Glaz_%.2d", 2 * w + 3), ENeed::Optional);
        weight.glow = weight.lockFade = 0.0f;
        // The green light shows the lock fade: out until the weight is fixed,
        // from the first frame drawn on.
        if (weight.green) weight.green->SetAlpha(0.0f);
        weight.moving = weight.hitHigh = weight.fixed = weight.hitLow = false;
        for (qrngame::CBaseGeometryObject* object :
             {static_cast<qrngame::CBaseGeometryObject*>(weight.weight), static_cast<qrngame::CBaseGeometryObject*>(weight.green),
              static_cast<qrngame::CBaseGeometryObject*>(weight.red)}) {
            if (!object) continue;
            object->SetPositionX3D(kWeightRows[w].startX);
            object->SetRender2D(0);
        }
        // Presses are tested before FollowWeight runs, so the hit mesh must already be in place
        // for the first frame.
        MoveX(weight.hitMesh, kWeightRows[w].startX);
    }
    for (int bar = 0; bar < kBars; ++bar) {
        bars_[bar] = Drawn(Binder(), NumberedName(L"S_Progress_%.2d", bar + 1), ENeed::Optional);
        overlays_[bar] = Drawn(Binder(), NumberedName(L"S_AlfaProgressa_%.2d", bar + 1), ENeed::Optional);
        // The mask lies 100 above its bar, so its depth can hide the bar when both are drawn.
        // Progress 1 is a full mask.
        if (bars_[bar]) bars_[bar]->SetPositionY3D(200.0f);
        if (overlays_[bar]) overlays_[bar]->SetPositionY3D(300.0f);
        progress_[bar] = 1.0f;
    }
    holding_ = false;
    grabbed_ = -1;
    holdMoved_ = holdTold_ = false;
    point_ = {};
    // The flags are cleared and the puzzle disarmed before the scene's test runs: that test may
    // start the puzzle at once, and a later reset would undo it.
    started_ = done_ = placed1_ = placed2_ = false;
    eyePhase_ = 0.0f;
    Disarm();
    // The scene's own test starts the puzzle when both weights are in.
    Run(L"a_b47_mg7_test_start");
    // Only ever set here: the test above may already have placed one.
    if (Player().EpisodState.GetSimpleTaskState(L"push", L"B47Gruzik1") == 3) placed1_ = true;
    if (Player().EpisodState.GetSimpleTaskState(L"push", L"B47Gruzik2") == 3) placed2_ = true;
}

// Keeps x within the track and returns whether an end stopped it. The knock and sparks come once
// per hit: the end's flag is set on the first and cleared only when the weight is more than 1 away
// from that end. On the track from -42 to 159, x = -50 gives -42 with a knock, -60 after it gives
// -42 in silence, -41.5 keeps the flag and -40 clears it.
bool CLevel_47_MG7::PlaceOnTrack(SWeight& weight, float x) {
    bool held = false;
    bool* firstHit = nullptr;
    bool lowEnd = false;
    if (x < weight.trackLow) {
        x = weight.trackLow;
        held = true;
        lowEnd = true;
        if (!weight.hitLow) firstHit = &weight.hitLow;
    } else if (x > weight.trackHigh) {
        x = weight.trackHigh;
        held = true;
        if (!weight.hitHigh) firstHit = &weight.hitHigh;
    }
    if (x > weight.trackLow + 1.0f) weight.hitLow = false;
    if (x < weight.trackHigh - 1.0f) weight.hitHigh = false;
    MoveX(weight.weight, x);
    if (firstHit) {
        *firstHit = true;
        PlayOnce(GetCore(), L"47_Gruzik_upersya");
        if (weight.sparks && weight.weight) {
            // At the weight's low or high edge, as the end it ran into: the
            // box is the model's own, so the weight's place is added.
            const qrngame::SModelBox box = weight.weight->GetAABBox();
            const float z = weight.weight->GetPosition3D().z + (lowEnd ? box.min.z : box.max.z);
            weight.sparks->Clear();
            weight.sparks->SetPosition3D({x, 0.0f, z});
            weight.sparks->Start(1);
        }
    }
    return held;
}

// Moves the cursor to the spot where the weight was gripped and reads the point back, so a stopped
// weight stops the hand as well. The point is a reference: the rest of the drag uses the corrected
// value.
void CLevel_47_MG7::PutCursorOn(const SWeight& weight, qrnmath::Vec3f& point, qrngame::CMouseCursor* cursor) const {
    if (!cursor || !weight.weight) return;
    const qrnmath::Vec3f at = weight.weight->GetPosition3D();
    cursor->SetPosition3D({at.x + weight.grabOffset.x, 0.0f, at.z + weight.grabOffset.z}, 1);
    CursorPoint(cursor, point);
    point.y = 0.0f;
}

// The grabbed weight is placed first, then each weight of lower rank by its own offset; one that
// hits an end corrects the point for the group. Say weight five at -30 is gripped at -20, with
// weight one at 59: the offsets are 10 and -79. A hand at 100 puts five at 90, but one would reach
// 179 and stops at 159. The point becomes 80, five goes back to 70, and the two are 89 apart as
// before.
void CLevel_47_MG7::Drag(qrnmath::Vec3f& point, qrngame::CMouseCursor* cursor) {
    SWeight& grabbed = weights_[grabbed_];
    if (!grabbed.weight) return;
    const float was = grabbed.X();
    // Pressing against an end counts as a drag even when nothing moves, so the release then gives
    // no hint about dragging.
    if (PlaceOnTrack(grabbed, point.x - grabbed.grabOffset.x) || grabbed.X() != was) holdMoved_ = true;
    PutCursorOn(grabbed, point, cursor);
    bool held = false;
    for (int j = 0; j < kWeights; ++j) {
        SWeight& other = weights_[j];
        if (j == grabbed_ || other.rank >= grabbed.rank || !other.weight) continue;
        held = PlaceOnTrack(other, point.x - other.grabOffset.x) || held;
        // held stays set for the rest of the loop. For a later weight that fits, this leaves the
        // point as it was; for one that is stopped too, it moves the point again.
        if (held) PutCursorOn(other, point, cursor);
    }
    // The group keeps its shape against the member that was held.
    if (held)
        for (SWeight& member : weights_)
            if (member.rank <= grabbed.rank) MoveX(member.weight, point.x - member.grabOffset.x);
    // The grabbed weight stops short of its own end: what holds it is not
    // in sight of the hand, so it is told, once a hold.
    if (held && !holdTold_) {
        holdTold_ = true;
        Run(kTellHeld);
    }
}

void CLevel_47_MG7::FollowWeight(SWeight& weight) {
    if (!weight.weight) return;
    const float x = weight.X();
    MoveX(weight.hitMesh, x);
    MoveX(weight.green, x);
    MoveX(weight.red, x);
}

// A weight counts as fixed as soon as it is within kFixed of the middle, even in the hand, so the
// puzzle can complete in mid-drag. The bars move by 2 a second: a full mask is gone after half a
// second in place and comes back as fast.
void CLevel_47_MG7::UpdateFixing(float dt) {
    bool allFixed = true;
    for (int w = 0; w < kWeights; ++w) {
        SWeight& weight = weights_[w];
        if (!weight.weight) {
            allFixed = false;
            continue;
        }
        if (std::fabs(weight.X()) <= kFixed) {
            progress_[w] = std::max(0.0f, progress_[w] - 2.0f * dt);
            if (!weight.fixed) PlayOnce(GetCore(), L"47_Gruzik_zafiksirovalsya");
            weight.fixed = true;
        } else {
            progress_[w] = std::min(1.0f, progress_[w] + 2.0f * dt);
            weight.fixed = false;
            allFixed = false;
        }
    }
    // The last bar stands for the group: its mask shrinks only while all the weights are fixed.
    float& whole = progress_[kBars - 1];
    if (!allFixed) {
        whole = std::min(1.0f, whole + 2.0f * dt);
        return;
    }
    if (!done_) {
        done_ = true;
        PlayOnce(GetCore(), L"47_Vse_sobrano_pravilno");
        Complete(kComplete);
    }
    holding_ = false;
    whole = std::max(0.0f, whole - 2.0f * dt);
}

void CLevel_47_MG7::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    if (started_) {
        // Without a cursor (a pop-up's box under the pointer, or an update
        // without input) a held weight keeps the last point it was given.
        qrnmath::Vec3f& point = point_;
        CursorPoint(cursor, point);
        point.y = 0.0f;
        if (!done_) {
            if (IsMouse(GetCore(), EMouse::LeftPress) && !holding_) {
                for (int w = 0; w < kWeights; ++w) {
                    if (!weights_[w].weight || !IsOver(weights_[w].hitMesh, point)) continue;
                    grabbed_ = w;
                    holding_ = true;
                    holdMoved_ = holdTold_ = false;
                    weights_[w].moving = true;
                    PlayOnce(GetCore(), L"47_Beremsya_za_gruzik");
                    // Offsets are taken for the whole group at the press, so no weight jumps to
                    // the cursor and Drag can rebuild the group's shape from one point.
                    for (SWeight& member : weights_)
                        if (member.weight && member.rank <= weights_[w].rank)
                            member.grabOffset = point - member.weight->GetPosition3D();
                    break;
                }
            }
            if (IsMouse(GetCore(), EMouse::LeftClick) && holding_) {
                holding_ = false;
                for (SWeight& weight : weights_) weight.moving = false;
                // A weight only moves by a drag: a bare click beside its place says so.
                if (!holdMoved_ && grabbed_ >= 0 && std::fabs(weights_[grabbed_].X()) > kFixed) Run(kTellDrag);
            }
            if (holding_ && grabbed_ >= 0) Drag(point, cursor);
        }
        for (SWeight& weight : weights_) FollowWeight(weight);
        UpdateFixing(dt);
        for (SWeight& weight : weights_) {
            const bool over = !done_ && IsOver(weight.hitMesh, point);
            weight.glow = std::clamp(weight.glow + (over ? 6.0f : -6.0f) * dt, 0.0f, 1.0f);
        }
    }
    // These run before the puzzle starts as well. The eyes' phase turns 20 radians a second, a
    // full swing in about 0.31 seconds; the lock fade needs 0.2 seconds from end to end.
    eyePhase_ += 20.0f * dt;
    eyeAlpha_ = std::sin(eyePhase_);
    for (SWeight& weight : weights_) {
        const bool atZero = weight.weight && std::fabs(weight.X()) <= kFixed;
        weight.lockFade = std::clamp(weight.lockFade + (atZero ? 5.0f : -5.0f) * dt, 0.0f, 1.0f);
        if (weight.green) weight.green->SetAlpha(weight.lockFade);
        for (qrngame::CStaticObject3D* eye : {weight.eyeA, weight.eyeB})
            if (eye) eye->SetAlpha(eyeAlpha_);
        if (weight.sparks) weight.sparks->Update(dt, nullptr);
    }
}

int CLevel_47_MG7::UpdateObjects3D(float /*dt*/, qrngame::CMouseCursor* /*cursor*/) {
    // Nothing advances without input, but the objects stay placed.
    UpdateLevel(0.0f, nullptr);
    return 0;
}

// Uses all three objects untested, so the caller must skip a weight that lacks one.
void CLevel_47_MG7::DrawWeight(SWeight& weight) {
    weight.weight->Render();
    weight.weight->RenderAsOverlay(weight.glow);
    weight.red->Render();
    weight.green->Render();
}

void CLevel_47_MG7::RenderCustomObject(SBackObject& record) {
    CScriptLevel::RenderCustomObject(record);
    if (record.NameModel != L"S_Back") return;
    // Each mask writes the depth over its share of the bar beneath it, which
    // the depth test then cuts away; the frame draws with the test off.
    qrncore::CRenderSystem* render = CoreRender(GetCore());
    if (render) render->SetZEnable(1);
    for (int bar = 0; bar < kBars; ++bar) {
        // The mask goes first, since only depth already written can cut the bar drawn after it.
        if (overlays_[bar]) {
            overlays_[bar]->SetScaleX(progress_[bar]);
            overlays_[bar]->RenderTruncateTexture();
        }
        if (bars_[bar]) bars_[bar]->Render();
    }
    if (render) render->SetZEnable(0);
    for (int w = 0; w < kWeights; ++w) {
        SWeight& weight = weights_[w];
        if ((w == 1 && !placed1_ && !started_) || (w == 2 && !placed2_ && !started_)) continue;
        if (!weight.weight || !weight.green || !weight.red) continue;
        const float x = weight.X();
        if (std::fabs(x) > kFixed) {
            DrawWeight(weight);
        } else {
            // A fixed weight is drawn exactly in the middle.
            for (qrngame::CStaticObject3D* object : {weight.weight, weight.green, weight.red}) object->SetPositionX3D(0.0f);
            DrawWeight(weight);
            for (qrngame::CStaticObject3D* eye : {weight.eyeA, weight.eyeB})
                if (eye) {
                    eye->Render();
                    eye->Render();
                }
            // The true x is put back, as the next frame's drag and tests go by it.
            for (qrngame::CStaticObject3D* object : {weight.weight, weight.green, weight.red}) object->SetPositionX3D(x);
        }
        if (weight.sparks) weight.sparks->Render();
    }
    if (piece_) piece_->Render();
}
