/*
 * Runs a sliding-stone board as a small graph: each node knows its neighbours and the stone on it,
 * and each stone points back to its node. A start action binds the scene objects and restores the
 * starting layout; from then on each frame updates the stones and afterwards tests for the win. A
 * click changes the links at once, while the drawn position catches up over later frames. A win
 * and a skip both end in Finish.
 */
#include "Scripts/Permutation/Level_49_MG10.h"

#include <algorithm>
#include <cmath>

#include "Common/RunState.h"
#include "QRNCore/Utf.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"
#include "Scripts/ScriptMath.h"

namespace {

// The run's flags: the completion ran (by a win or a skip), and it was a skip.
bool g_b49Won = false;
bool g_b49Skipped = false;
const CRunStateForget g_forgetFlags(&CLevel_49_MG10::ForgetRun);

// neighbours holds 0-based rows of kNodePlaces, and only the first count entries are links: the
// unused ones in a ring row are zero, which would read as node 0.
struct SNodePlace {
    float x, z;
    int neighbours[6];
    int count;
    const wchar_t* marker;
};
// A row's index becomes the node's Id, which the win compares with the stone's Id, so reordering
// rows changes the solution. Links are listed from both ends: row 0 names 1, 5 and 6, and each of
// those names 0.
const SNodePlace kNodePlaces[CLevel_49_MG10::kNodes] = {
    {-282.0f, 58.0f, {1, 5, 6}, 3, L"S_Kamen1_01"},  {-139.0f, 302.0f, {0, 2, 6}, 3, L"S_Kamen1_02"},
    {139.0f, 302.0f, {1, 3, 6}, 3, L"S_Kamen1_03"},  {277.0f, 58.0f, {2, 4, 6}, 3, L"S_Kamen1_04"},
    {141.0f, -187.0f, {3, 5, 6}, 3, L"S_Kamen1_05"}, {-139.0f, -187.0f, {4, 0, 6}, 3, L"S_Kamen1_06"},
    {0.0f, 57.0f, {0, 1, 2, 3, 4, 5}, 6, nullptr},
};

struct SStonePlace {
    const wchar_t* object;
    const wchar_t* hitMesh;
    int startNode;
};
// The start nodes 3, 2, 4, 1, 5, 0 are all different and leave out 6, so the centre starts free
// and no stone starts at home.
const SStonePlace kStonePlaces[CLevel_49_MG10::kStones] = {
    {L"S_Kamen2_01", L"T_Kamen_01", 3}, {L"S_Kamen2_02", L"T_Kamen_02", 2}, {L"S_Kamen2_03", L"T_Kamen_03", 4},
    {L"S_Kamen2_04", L"T_Kamen_04", 1}, {L"S_Kamen2_05", L"T_Kamen_05", 5}, {L"S_Kamen2_06", L"T_Kamen_06", 0},
};

constexpr float kTwoPi = 6.2831853f;

void PlaceGeometry(qrngame::CBaseObject* object, float x, float z, float angle) {
    auto* geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(object);
    if (!geometry) return;
    geometry->SetAngleAxisY(angle);
    geometry->SetPositionX3D(x);
    geometry->SetPositionZ3D(z);
}

}  // namespace

// Links both ways but does not clear the stone's former node; OnClick does that first. X and Z
// jump to the node here, so a caller that wants a slide must save the old position beforehand.
void CLevel_49_MG10::SNode::PlaceStone(SStone& stone) {
    Stone = &stone;
    stone.Node = this;
    stone.HomeX = stone.X = X;
    stone.HomeZ = stone.Z = Z;
}

// With six stones on seven nodes just one node is free, so the list order does not affect the
// result.
CLevel_49_MG10::SNode* CLevel_49_MG10::SNode::FindFreeNeighbour() const {
    for (SNode* neighbour : Neighbours)
        if (!neighbour->Stone) return neighbour;
    return nullptr;
}

// The centre's Id is 6 and stone Ids run from 0 to 5, so this is false there whatever stone it
// holds.
bool CLevel_49_MG10::SNode::HasOwnStone() const { return Stone && Stone->Id == Id; }

void CLevel_49_MG10::SStone::Reset() {
    Node = nullptr;
    T = Glow = Bump = 0.0f;
    X = HomeX;
    Z = HomeZ;
}

CLevel_49_MG10::CLevel_49_MG10(qrngame::CGameCore* core) : CScriptLevel(core) {
    for (int n = 0; n < kNodes; ++n) {
        const SNodePlace& place = kNodePlaces[n];
        nodes_[n].X = place.x;
        nodes_[n].Z = place.z;
        nodes_[n].Id = n;
        for (int i = 0; i < place.count; ++i) nodes_[n].Neighbours.push_back(&nodes_[place.neighbours[i]]);
    }
    for (int s = 0; s < kStones; ++s) stones_[s].Id = s;
}

bool CLevel_49_MG10::IsDone() { return g_b49Won; }
bool CLevel_49_MG10::WasSkipped() { return g_b49Skipped; }
void CLevel_49_MG10::ForgetRun() { g_b49Won = g_b49Skipped = false; }

int CLevel_49_MG10::OnAction(const std::wstring& name, ERunType) {
    if (qrncore::EqualsNoCase(name, L"a_back_start")) {
        StartVisit();
    } else if (qrncore::EqualsNoCase(name, L"a_skip") && !g_b49Won) {
        // One done flag for a win and a skip: the completion runs once and
        // the stones stop taking clicks either way.
        g_b49Skipped = true;
        Finish();
    }
    return 1;
}

void CLevel_49_MG10::StartVisit() {
    SetCustomRender(L"S_Back", 1);
    for (SNode& node : nodes_) node.Stone = nullptr;
    for (SStone& stone : stones_) stone.Reset();
    for (int n = 0; n < kNodes; ++n)
        nodes_[n].Marker = kNodePlaces[n].marker ? Binder().Object(kNodePlaces[n].marker, ENeed::Required) : nullptr;
    for (int s = 0; s < kStones; ++s) {
        SStone& stone = stones_[s];
        nodes_[kStonePlaces[s].startNode].PlaceStone(stone);
        const SBound bound = Binder().Bind(kStonePlaces[s].object, kStonePlaces[s].hitMesh, ENeed::Required);
        stone.Object = bound.object;
        stone.HitMesh = bound.hitMesh;
    }
    g_b49Won = g_b49Skipped = false;
    Arm();
}

void CLevel_49_MG10::Finish() {
    g_b49Won = true;
    Complete(L"a_Back_49_MG10_complete");
}

void CLevel_49_MG10::OnClick(SStone& stone) {
    SNode* free = stone.T <= 0.0f && stone.Node ? stone.Node->FindFreeNeighbour() : nullptr;
    if (!free) {
        stone.Bump = 0.001f;
        PlayOnce(GetCore(), L"49_Klikaem_po_kamushku_0");
        return;
    }
    stone.T = 0.001f;
    // Saved before PlaceStone overwrites X and Z with the destination.
    stone.StartX = stone.X;
    stone.StartZ = stone.Z;
    stone.EndX = free->X;
    stone.EndZ = free->Z;
    // The stone belongs to its new place from the click on, so the win may
    // be found while it still slides; the slide itself is the update's.
    stone.Node->Stone = nullptr;
    free->PlaceStone(stone);
    stone.Bump = 0.0f;
    PlayOnce(GetCore(), L"49_Klikaem_po_kamushku_1");
}

bool CLevel_49_MG10::IsSolved() const {
    for (int n = 0; n < kStones; ++n)
        if (!nodes_[n].HasOwnStone()) return false;
    return true;
}

// The click is handled before the slide step, so a slide starts in the frame of its click and the
// position PlaceStone jumped to is replaced before the objects are placed.
void CLevel_49_MG10::UpdateStone(SStone& stone, float dt, qrngame::CMouseCursor* cursor, bool pressed) {
    stone.Hovered = 0;
    if (!g_b49Won && PickAt(stone.HitMesh, cursor)) {
        stone.Hovered = 1;
        if (pressed) OnClick(stone);
    }
    stone.Glow = std::clamp(stone.Glow + (stone.Hovered ? 8.0f : -8.0f) * dt, 0.0f, 1.0f);
    float angle = 0.0f;
    if (stone.T > 0.0f) {
        // At two units a second a slide lasts about half a second. With dt 0.1, T goes 0.001,
        // 0.201, 0.401 and so on; the first value above 1 snaps the stone to its end point and
        // puts T back to 0.
        stone.T += 2.0f * dt;
        const float e = EaseInOut(stone.T);
        stone.X = stone.StartX * (1.0f - e) + stone.EndX * e;
        stone.Z = stone.StartZ * (1.0f - e) + stone.EndZ * e;
        if (stone.T > 1.0f) {
            stone.T = 0.0f;
            stone.X = stone.EndX;
            stone.Z = stone.EndZ;
        }
        angle = kTwoPi * EaseInOut(stone.T);
    }
    if (stone.Bump > 0.0f) {
        stone.Bump += 1.33f * dt;
        if (stone.Bump > 1.0f) stone.Bump = 0.0f;
    }
    PlaceGeometry(stone.Object, stone.X, stone.Z, angle);
    PlaceGeometry(stone.HitMesh, stone.X, stone.Z, angle);
}

void CLevel_49_MG10::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    const bool pressed = IsMouse(GetCore(), EMouse::LeftPress);
    for (SStone& stone : stones_) UpdateStone(stone, dt, cursor, pressed);
    if (!g_b49Won && IsSolved()) Finish();
}

void CLevel_49_MG10::RenderCustomObject(SBackObject& record) {
    CScriptLevel::RenderCustomObject(record);
    if (record.NameModel != L"S_Back") return;
    for (SNode& node : nodes_) {
        auto* marker = dynamic_cast<qrngame::CStaticObject3D*>(node.Marker);
        // The centre has no marker, so its null pointer fails the cast and is skipped.
        if (!marker) continue;
        marker->SetPositionX3D(node.X);
        marker->SetPositionZ3D(node.Z);
        marker->SetAlpha(0.25f);
        marker->Render();
    }
    for (const SStone& stone : stones_) {
        auto* object = dynamic_cast<qrngame::CStaticObject3D*>(stone.Object);
        if (!object) continue;
        object->Render();
        object->RenderAsOverlay(stone.Glow);
        // The sine runs through three full periods while Bump goes from 0 to 1, about 0.75
        // seconds, and is near zero at both ends, so the effect starts and stops without a jump.
        if (stone.Bump > 0.0f)
            object->RenderShadow(0.0f, 0.0f, 0.45f * std::sin(3.0f * kTwoPi * stone.Bump), {1.0f, 0.0f, 0.0f, 1.0f});
    }
}
