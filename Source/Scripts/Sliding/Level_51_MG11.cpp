/*
 * Loads nine latches from a table, keeps them on a grid of 66-unit cells and plays the end of the
 * puzzle. InitBack loads the parts; "a_back_start" then works out the home places and resets the
 * layout, and OnFrame runs the drag, the snap and the slide-out in that order. The box is shared
 * with the drag code, which moves a latch through PlaceLatch, counts what its hit mesh meets there
 * and refreshes its outline points once it has settled. Either the slide-out or "a_skip" sets
 * done_, which bars a second completion until the next start.
 */
#include "Scripts/Sliding/Level_51_MG11.h"

#include <algorithm>
#include <set>

#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/ScriptInput.h"
#include "Scripts/ScriptMath.h"

namespace {

struct SLatchRow {
    const wchar_t* hitMesh;
    const wchar_t* model;
    const wchar_t* shadow;
    int cells;
    bool alongX;
    // The centre in grid coordinates, halfway between two cells along a two-cell latch. The main
    // latch at (5.5, 4) covers columns 5 and 6 of row 4, and CellAt gives it x = 66 * 5.5 - 211 =
    // 152 and z = 66 * 4 - 177 = 87, the height of kExit.
    float a, b;
};

// The start layout; the two-cell latches first, the main one leading.
const SLatchRow kLatchRows[CLevel_51_MG11::kLatches] = {
    {L"T_Main", L"S_Main", L"S_TenMain", 2, true, 5.5f, 4.0f},
    {L"T_Vert2_01", L"S_Vert2_01", L"S_TenVert2_01", 2, false, 6.0f, 1.5f},
    {L"T_Vert2_01", L"S_Vert2_01", L"S_TenVert2_01", 2, true, 4.5f, 3.0f},
    {L"T_Vert2_01", L"S_Vert2_01", L"S_TenVert2_01", 2, true, 3.5f, 2.0f},
    {L"T_Vert2_01", L"S_Vert2_01", L"S_TenVert2_01", 2, true, 2.5f, 1.0f},
    {L"T_Vert3_01", L"S_Vert3_01", L"S_TenVert3_01", 3, false, 4.0f, 5.0f},
    {L"T_Vert3_01", L"S_Vert3_01", L"S_TenVert3_01", 3, false, 3.0f, 4.0f},
    {L"T_Vert3_01", L"S_Vert3_01", L"S_TenVert3_01", 3, false, 2.0f, 3.0f},
    {L"T_Vert3_01", L"S_Vert3_01", L"S_TenVert3_01", 3, false, 1.0f, 2.0f},
};

constexpr const wchar_t* kBoxRecord = L"S_TenVert3_01";
constexpr const wchar_t* kComplete = L"a_b51_mg11_complete";
// Where "a_skip" puts the main latch: outside the box, left of the exit.
constexpr qrnmath::Vec3f kSkipped{-246.0f, 23.0f, 87.0f};
// Six cells, 396 units: from its home at x = 152 the main latch ends at -244, beyond the left wall
// at -178.
constexpr float kSlideOut = 6.0f * CLevel_51_MG11::kPitch;
constexpr qrnmath::Vec3f kShadowOffset{7.0f, 0.0f, -7.0f};

// Outline points of a latch about its centre (x, z).
constexpr qrnmath::Vec2f kTwoAlongX[] = {{-66, 0}, {66, 0}, {-33, -33}, {-33, 33}, {33, -33}, {33, 33}};
constexpr qrnmath::Vec2f kTwoAlongZ[] = {{0, -66}, {0, 66}, {-33, -33}, {-33, 33}, {33, -33}, {33, 33}};
// The points are the middles of the outer cell edges: the two ends at 99 (one and a half cells)
// and both long sides of each cell. There is only this form along z, so a three-cell row in the
// table has to slide along z.
constexpr qrnmath::Vec2f kThree[] = {{0, -99}, {0, 99}, {-33, 0}, {33, 0}, {-33, -66}, {-33, 66}, {33, -66}, {33, 66}};

// A part that fails to load comes back as null, so the rest of the code needs only a pointer test
// to know whether a latch has it.
template <class T>
std::unique_ptr<T> LoadPart(qrngame::CGameCore* core, const wchar_t* file, const wchar_t* name, unsigned long flags) {
    auto part = std::make_unique<T>(core);
    if (part->LoadModel(file, name, flags, 0)) return part;
    return nullptr;
}

}  // namespace

CLevel_51_MG11::CLevel_51_MG11(qrngame::CGameCore* core) : CScriptLevel(core) {
    for (int i = 0; i < kLatches; ++i) {
        SLatch& latch = box_.latches[i];
        const SLatchRow& row = kLatchRows[i];
        latch.cells = row.cells;
        latch.alongX = row.alongX;
        latch.a = row.a;
        latch.b = row.b;
        latch.facing = row.alongX ? qrnmath::Vec3f{0.0f, 0.0f, 1.0f} : qrnmath::Vec3f{1.0f, 0.0f, 0.0f};
    }
}

// Defined here, where the model and hit mesh classes are complete: the header only declares them,
// and the unique_ptrs need the full types to delete them.
CLevel_51_MG11::~CLevel_51_MG11() = default;

qrnmath::Vec3f CLevel_51_MG11::CellAt(float a, float b) {
    return {kPitch * a + kOriginX, 0.0f, kPitch * b + kOriginZ};
}

// The result is the base class's alone; a latch part that did not load is logged but does not fail
// the scene.
bool CLevel_51_MG11::InitBack(CBaseEpisod* episode, CBaseBack* parent) {
    LoadLatches();
    return CScriptLevel::InitBack(episode, parent);
}

void CLevel_51_MG11::LoadLatches() {
    // Latches share their names, so each failure is told once.
    std::set<std::wstring> told;
    const auto tell = [&](int latch, const wchar_t* what, const wchar_t* name, const wchar_t* file,
                          const wchar_t* outcome) {
        // The key is file and name without the latch number: if "T_Vert3_01" is not there, latch 5
        // reports it and latches 6 to 8 stay quiet.
        if (!told.insert(std::wstring(file) + L"|" + name).second) return;
        QRN_LOG_ERROR(L"Latch box %s: no %s %s in %s (latch %d): %s", GetName().c_str(), what, name, file, latch,
                      outcome);
    };
    for (int i = 0; i < kLatches; ++i) {
        SLatch& latch = box_.latches[i];
        const SLatchRow& row = kLatchRows[i];
        latch.hitMesh = LoadPart<qrngame::CTriangleObject3D>(GetCore(), kHitMeshFile, row.hitMesh, 9);
        latch.model = LoadPart<qrngame::CStaticObject3D>(GetCore(), kModelFile, row.model, 11);
        latch.shadow = LoadPart<qrngame::CStaticObject3D>(GetCore(), kModelFile, row.shadow, 11);
        if (!latch.hitMesh) tell(i, L"hit mesh", row.hitMesh, kHitMeshFile, L"it cannot be taken");
        if (!latch.model) tell(i, L"model", row.model, kModelFile, L"it is left out of the box");
        if (!latch.shadow) tell(i, L"shadow", row.shadow, kModelFile, L"it is drawn without");
        for (qrngame::CStaticObject3D* drawn : {latch.model.get(), latch.shadow.get()}) {
            if (!drawn) continue;
            drawn->SetRender2D(0);
            drawn->SetDirection3D(latch.facing);
        }
        // The hit mesh has to turn with the model, or picking and collisions would test another
        // outline than the one drawn.
        if (latch.hitMesh) latch.hitMesh->SetDirection3D(latch.facing);
    }
}

int CLevel_51_MG11::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_back_start"))
        StartVisit();
    else if (qrncore::EqualsNoCase(name, L"a_skip"))
        Skip();
    return 1;
}

void CLevel_51_MG11::StartVisit() {
    Binder().Bind(kBoxRecord, {}, ENeed::Required, true);
    done_ = false;
    Arm();
    for (SLatch& latch : box_.latches) {
        if (!latch.model) continue;
        // The grid gives only x and z; the height is the one the model has now. This has to come
        // before ResetPuzzle, which puts the latches on these homes.
        const qrnmath::Vec3f cell = CellAt(latch.a, latch.b);
        latch.home = {cell.x, latch.model->GetPosition3D().y, cell.z};
    }
    ResetPuzzle();
}

void CLevel_51_MG11::ResetPuzzle() {
    slideTime_ = 0.0f;
    // box_.selected may keep its old value: Snap does nothing while that latch is not snapping,
    // and a drag needs holding_, which only a new press sets.
    solved_ = holding_ = false;
    for (SLatch& latch : box_.latches) {
        // A snap left running would carry the latch back toward the old layout.
        latch.snapping = false;
        latch.moveTime = 0.0f;
        if (!latch.model) continue;
        latch.start = latch.home;
        PlaceLatch(latch, latch.home);
        UpdateSamplePoints(latch);
    }
    lastStep_ = {};
    movedLastFrame_ = 0.0f;
    BuildWallPoints();
}

// Six points a side, each in the middle of a border cell's outer edge: left, upper, right, then
// lower wall. Column 1 is centred at x = -145, so its outer edge is at -145 - 33 = -178. Left
// point 3 lies at z = 198 - 111 = 87 and so equals kExit; StepToward relies on meeting it as a
// wall.
void CLevel_51_MG11::BuildWallPoints() {
    for (int i = 0; i < 6; ++i) {
        const float across = kPitch * static_cast<float>(i);
        box_.walls[i] = {-178.0f, 0.0f, across - 111.0f};
        box_.walls[6 + i] = {across - 145.0f, 0.0f, 252.0f};
        box_.walls[12 + i] = {218.0f, 0.0f, across - 111.0f};
        box_.walls[18 + i] = {across - 145.0f, 0.0f, -144.0f};
    }
}

// PlaceLatch leaves these points alone, so that trial steps stay cheap to undo. Code that settles
// a latch during play has to call this afterwards, or the others would still collide with the
// place it left.
void CLevel_51_MG11::UpdateSamplePoints(SLatch& latch) {
    if (!latch.model) return;
    std::span<const qrnmath::Vec2f> offsets = kThree;
    if (latch.cells == 2) offsets = latch.alongX ? std::span<const qrnmath::Vec2f>(kTwoAlongX) : kTwoAlongZ;
    for (size_t i = 0; i < offsets.size(); ++i)
        latch.samples[i] = {latch.current.x + offsets[i].x, 0.0f, latch.current.z + offsets[i].y};
}

// The hit mesh moves at once because CountCollisions tests it within the same step. The shadow is
// placed only when drawn.
void CLevel_51_MG11::PlaceLatch(SLatch& latch, const qrnmath::Vec3f& position) {
    latch.current = position;
    if (latch.hitMesh) latch.hitMesh->SetPosition3D(position);
    if (latch.model) latch.model->SetPosition3D(position);
}

// Each other latch adds at most one however many of its points are covered, and the walls together
// add one more. The mover is tested by its hit mesh, the others by their stored points.
int CLevel_51_MG11::CountCollisions(int held) {
    const SLatch& mover = box_.latches[held];
    int count = 0;
    for (int j = 0; j < kLatches; ++j) {
        const SLatch& other = box_.latches[j];
        // The mover's own points still mark the place it came from: one cell on, a two-cell
        // latch's old end point lies at its new centre and would block it. A latch without a model
        // never had its points filled in.
        if (j == held || !other.model) continue;
        const auto points = std::span(other.samples).first(other.SampleCount());
        if (std::any_of(points.begin(), points.end(), [&](const auto& p) { return IsOver(mover.hitMesh.get(), p); }))
            ++count;
    }
    if (std::any_of(box_.walls.begin(), box_.walls.end(), [&](const auto& p) { return IsOver(mover.hitMesh.get(), p); }))
        ++count;
    return count;
}

// Entries follow the order of the table. A short list leaves the remaining latches where they are,
// extra entries are ignored, and overlaps are not checked.
void CLevel_51_MG11::SetLayout(std::span<const qrnmath::Vec2f> cells) {
    for (size_t i = 0; i < cells.size() && i < box_.latches.size(); ++i) {
        SLatch& latch = box_.latches[i];
        if (!latch.model) continue;
        const qrnmath::Vec3f cell = CellAt(cells[i].x, cells[i].y);
        latch.snapping = false;
        latch.start = {cell.x, latch.current.y, cell.z};
        PlaceLatch(latch, latch.start);
        UpdateSamplePoints(latch);
    }
}

// An index out of range or a latch without a hit mesh gives 0, the same answer as a free place.
// The outline points are never touched, so only the position has to be put back.
int CLevel_51_MG11::CollisionsAt(int held, const qrnmath::Vec3f& at) {
    if (held < 0 || held >= kLatches || !box_.latches[held].hitMesh) return 0;
    SLatch& latch = box_.latches[held];
    const qrnmath::Vec3f was = latch.current;
    PlaceLatch(latch, at);
    const int count = CountCollisions(held);
    PlaceLatch(latch, was);
    return count;
}

void CLevel_51_MG11::Skip() {
    if (done_) return;
    SLatch& main = box_.latches[0];
    slideTime_ = 0.0f;
    holding_ = false;
    main.snapping = false;  // else its snap would pull it back into the box
    PlaceLatch(main, kSkipped);
    done_ = true;
    Complete(kComplete);
}

// The cursor point is read first because UpdateDrag works from it; a release or a solving push
// there starts its animation in the same frame. Without a cursor the old point stays, so the drag
// sees no movement.
void CLevel_51_MG11::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    if (cursor) {
        cursor_ = cursor->GetPosition3D();
        // Names made once: the cursor is set every frame.
        static const std::wstring kHolding = L"cur_vzat", kFree = L"cur_def";
        cursor->SetCursor(holding_ ? kHolding : kFree, 0);
    }
    UpdateDrag(cursor);
    Snap(dt);
    if (solved_) SlideOut(dt);
}

void CLevel_51_MG11::Snap(float dt) {
    if (box_.selected < 0) return;
    SLatch& latch = box_.latches[box_.selected];
    if (!latch.snapping) return;
    if (latch.moveTime < 1.0f) {
        // The glide takes an eighth of a second. At 60 frames a second each adds 0.133, so the
        // eighth frame passes 1, is held there, and the ninth settles the latch on its end.
        latch.moveTime += 8.0f * dt;
        const float e = EaseInOut(std::min(latch.moveTime, 1.0f));
        PlaceLatch(latch, latch.end * e + latch.start * (1.0f - e));
    } else {
        PlaceLatch(latch, latch.end);
        latch.snapping = false;
        latch.moveTime = 0.0f;
        // A click without a drag sets a new end but no new start, so an old start left here would
        // make the latch jump back before gliding.
        latch.start = latch.current;
    }
    UpdateSamplePoints(latch);
}

void CLevel_51_MG11::SlideOut(float dt) {
    SLatch& main = box_.latches[0];
    if (slideTime_ < 1.0f) {
        slideTime_ += dt;
        // Held at 1 so the last frame ends on the target, not past it.
        const float t = std::min(slideTime_, 1.0f);
        // Measured from home, not from where the push ended, so the latch comes to rest in the
        // same place each time. The blend begins at main.start, which Drag stored after the
        // solving step.
        const qrnmath::Vec3f target{main.home.x - kSlideOut, main.home.y, main.home.z};
        PlaceLatch(main, target * t + main.start * (1.0f - t));
    }
    if (slideTime_ >= 1.0f && !done_) {
        done_ = true;
        Complete(kComplete);
    }
}

void CLevel_51_MG11::RenderCustomObject(SBackObject& record) {
    if (!qrncore::EqualsNoCase(record.NameModel, kBoxRecord)) {
        CScriptLevel::RenderCustomObject(record);
        return;
    }
    const auto drawShadow = [](SLatch& latch) {
        if (!latch.model || !latch.shadow) return;
        latch.shadow->SetPosition3D(latch.current + kShadowOffset);
        latch.shadow->SetDirection3D(latch.facing);
        latch.shadow->SetAlpha(0.7f);
        latch.shadow->Render();
    };
    // All shadows go down before the first model, so none falls on top of a neighbouring latch.
    for (SLatch& latch : box_.latches) drawShadow(latch);
    drawShadow(box_.latches[0]);
    for (SLatch& latch : box_.latches) {
        if (!latch.model) continue;
        latch.model->SetPosition3D(latch.current);
        latch.model->SetDirection3D(latch.facing);
        if (latch.hitMesh) {
            latch.hitMesh->SetPosition3D(latch.current);
            latch.hitMesh->SetDirection3D(latch.facing);
        }
        latch.model->Render();
        if (latch.hovered) latch.model->RenderAsOverlay(0.5f);
    }
}
