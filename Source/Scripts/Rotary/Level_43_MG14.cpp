/*
 * Runs a puzzle of nine pieces carried by one big wheel (index 0) and three small ones, framed by
 * two rings that must be turned home. The big wheel shares one slot with each small wheel, so
 * turning one wheel changes what another holds. OnFrame reads the press, lets Springs settle
 * whatever is not being driven, then drags a ring or moves the selected wheel, and Pose derives
 * the placing of the objects from that state. Discrete state (slots, counters, ring positions) is
 * kept apart from the fractions t_ and sub, which hold the part of a step in progress. CheckSolved
 * is called when a ring or wheel has settled.
 */
#include "Scripts/Rotary/Level_43_MG14.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Common/MathHelpers.h"
#include "Levels/BackRecords.h"
#include "QRNCore/Utf.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr const wchar_t* kComplete = L"a_Back_43_MG14_complete";
constexpr const wchar_t* kGrabSound = L"43_Klikaem_po_odnomu_iz_kolec";
constexpr const wchar_t* kLockSound = L"43_Kolco_zafiksirovalos";
// The record whose drawing draws every piece.
constexpr const wchar_t* kDrawnIn = L"S_SKryg3_03";

// The pieces' objects, piece 0 to 8: "S_SKryg<wheel>_<number>".
const std::pair<int, int> kPieceNames[9] = {{1, 4}, {1, 3}, {1, 2}, {2, 4}, {2, 2}, {2, 3}, {3, 2}, {3, 3}, {3, 4}};
// Wheel indices, each turned one step from the solved board. Because the scramble is made of legal
// turns, it can be undone: three steps of a wheel bring it back, so two more steps cancel one.
const int kScramble[11] = {0, 2, 2, 0, 0, 2, 1, 0, 3, 1, 0};

std::wstring PieceName(int wheel, int number) { return NumberedName((L"S_SKryg" + std::to_wstring(wheel) + L"_%.2d").c_str(), number); }

// The pieces' names, made once: every record drawn is asked whether it is one.
const std::array<std::wstring, 9>& PieceNames() {
    static const std::array<std::wstring, 9> names = [] {
        std::array<std::wstring, 9> made;
        for (size_t p = 0; p < made.size(); ++p) made[p] = PieceName(kPieceNames[p].first, kPieceNames[p].second);
        return made;
    }();
    return names;
}

float AngleAbout(const qrnmath::Vec3f& point, const qrnmath::Vec3f& centre) {
    return std::atan2(point.z - centre.z, point.x - centre.x);
}

// Into (−π, π].
float Wrap(float angle) {
    while (angle > kPi) angle -= 2.0f * kPi;
    while (angle <= -kPi) angle += 2.0f * kPi;
    return angle;
}

float Squared(const qrnmath::Vec3f& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

qrnmath::Vec3f OnCircle(const qrnmath::Vec3f& centre, float radius, float angle, bool round) {
    qrnmath::Vec3f point{centre.x + radius * std::cos(angle), 0.0f, centre.z + radius * std::sin(angle)};
    if (round) point = {RoundFloat(point.x), RoundFloat(point.y), RoundFloat(point.z)};
    return point;
}

}  // namespace

// Row 0 is the big wheel. Its slot k - 1 and slot 0 of small wheel k are the same place, so
// board[0][k - 1] == board[k][0] must hold in every board: here 0, 3 and 6 appear twice.
CLevel_43_MG14::TBoard CLevel_43_MG14::SolvedBoard() { return {{{0, 3, 6}, {0, 1, 2}, {3, 4, 5}, {6, 7, 8}}}; }

// Checks groups, not exact slots: pieces 0, 3 and 6 belong on the big wheel, and small wheel k
// takes pieces 3(k - 1) to 3(k - 1) + 2. The shared slots then force the order on the big wheel,
// while slots 1 and 2 of a small wheel may hold their pieces either way round. Orientation is not
// looked at.
bool CLevel_43_MG14::IsBoardSolved(const TBoard& board) {
    for (int piece : board[0])
        if (piece % 3 != 0) return false;
    for (int k = 1; k <= 3; ++k)
        for (int piece : board[k])
            if (piece / 3 != k - 1) return false;
    return true;
}

// Each step moves the pieces one slot on, the last to slot 0, and then copies the shared slots to
// the other wheels. From the solved board one step of wheel 0 makes {0, 3, 6} into {6, 0, 3}, so
// wheels 1, 2 and 3 now start with 6, 0 and 3. Without that copy the two views of a shared slot
// would disagree.
void CLevel_43_MG14::TurnWheel(TBoard& board, std::array<int, 9>& orientations, int wheel, int n) {
    for (int step = 0; step < n; ++step) {
        std::array<int, 3>& slots = board[wheel];
        // Adding 2 modulo 3 is one step back; Pose negates the orientation, so the piece turns the
        // same way as its wheel's counter.
        for (int piece : slots) orientations[piece] = (orientations[piece] + 2) % 3;
        slots = {slots[2], slots[0], slots[1]};
        if (wheel == 0)
            for (int k = 1; k <= 3; ++k) board[k][0] = slots[k - 1];
        else
            board[0][wheel - 1] = slots[0];
    }
}

CLevel_43_MG14::TBoard CLevel_43_MG14::Board() const {
    TBoard board{};
    for (int w = 0; w < 4; ++w) board[w] = wheels_[w].slots;
    return board;
}

void CLevel_43_MG14::Turn(int wheel, int n) {
    TBoard board = Board();
    std::array<int, 9> orientations{};
    for (int p = 0; p < 9; ++p) orientations[p] = pieces_[p].orientation;
    TurnWheel(board, orientations, wheel, n);
    for (int w = 0; w < 4; ++w) wheels_[w].slots = board[w];
    for (int p = 0; p < 9; ++p) pieces_[p].orientation = orientations[p];
    wheels_[wheel].counter = (wheels_[wheel].counter + n) % 3;
}

void CLevel_43_MG14::Sound(const wchar_t* name, bool canMute) {
    if (canMute && silent_) return;
    PlayOnce(GetCore(), name);
}

void CLevel_43_MG14::Bind() {
    for (int r = 0; r < 2; ++r) {
        const SBound bound = Binder().Bind(NumberedName(L"S_Kryg_%.2d", r + 1), NumberedName(L"T_Kryg_%.2d", r + 1),
                                           ENeed::Required);
        rings_[r].object = bound.geometry;
        rings_[r].hitMesh = bound.hitMesh;
        if (bound.object) bound.object->SetRender2D(0);
    }
    for (int p = 0; p < 9; ++p) {
        const SBound bound = Binder().Bind(PieceNames()[static_cast<size_t>(p)], {}, ENeed::Required, true);
        pieces_[p] = SPiece{0, bound.geometry};
        if (bound.object) bound.object->SetRender2D(0);
    }
    // Number 1 in a small wheel's name series is the wheel itself, which is why the numbers in
    // kPieceNames start at 2.
    for (int w = 0; w < 4; ++w) {
        const SBound bound = w == 0 ? Binder().Bind(L"S_Kryg_03", L"T_Kryg_03", ENeed::Required)
                                    : Binder().Bind(PieceName(w, 1), NumberedName(L"T_Small_%.2d", w), ENeed::Required);
        wheels_[w].object = bound.geometry;
        wheels_[w].hitMesh = bound.hitMesh;
        if (bound.object) bound.object->SetRender2D(0);
    }
    if (rings_[0].object) centre_ = {rings_[0].object->GetPosition3D().x, 0.0f, rings_[0].object->GetPosition3D().z};
    // B55MG19Start binds again, and this lifts the mute that a_back_start may have set.
    silent_ = false;
}

void CLevel_43_MG14::Reset() {
    started_ = completed_ = pressed_ = cancelled_ = holding_ = silent_ = false;
    selected_ = dragged_ = -1;
    t_ = wheelSpeed_ = ringSpeed_ = 0.0f;
    rings_[0].position = 6;
    rings_[1].position = 3;
    rings_[0].sub = rings_[1].sub = 0.0f;
    const TBoard solved = SolvedBoard();
    for (int w = 0; w < 4; ++w) {
        SWheel& wheel = wheels_[w];
        wheel.slots = solved[w];
        wheel.counter = 0;
        const qrngame::CBaseGeometryObject* piece = pieces_[wheel.slots[0]].object;
        // Centre and radius are measured once per bound object, before the scramble and Pose move
        // the pieces. On a later reset piece 0 may stand on another wheel, and measuring from it
        // would give a wrong radius.
        if (wheel.object && piece && wheel.measuredOn != wheel.object) {
            wheel.measuredOn = wheel.object;
            wheel.centre = wheel.object->GetPosition3D();
            const qrnmath::Vec3f at = piece->GetPosition3D();
            wheel.radius = std::hypot(at.x - wheel.centre.x, at.z - wheel.centre.z);
        }
    }
    for (SPiece& piece : pieces_) piece.orientation = 0;
    // Goes through Turn rather than writing slots, so that counters, orientations and shared slots
    // stay in step.
    for (int wheel : kScramble) Turn(wheel, 1);
    Pose();
}

void CLevel_43_MG14::ShowSolved() {
    const TBoard solved = SolvedBoard();
    for (int w = 0; w < 4; ++w) {
        wheels_[w].slots = solved[w];
        wheels_[w].counter = 0;
    }
    for (SPiece& piece : pieces_) piece.orientation = 0;
    for (SRing& ring : rings_) ring.position = 0, ring.sub = 0.0f;
    // Pose adds t_ to the selected wheel, so the fraction and the selection are cleared before it
    // is called.
    t_ = 0.0f;
    selected_ = -1;
    dragged_ = -1;
    pressed_ = false;
    holding_ = false;
    Pose();
}

int CLevel_43_MG14::OnAction(const std::wstring& name, ERunType /*type*/) {
    using qrncore::EqualsNoCase;
    if (EqualsNoCase(name, L"del_push_B55KrygCentr")) {
        started_ = true;
    } else if (EqualsNoCase(name, L"B55MG19Start")) {
        started_ = true;
        // The saved mark lets a later a_back_start go straight to the started state.
        SetSavedInt(L"S_Back", 1);
        Bind();
    } else if (EqualsNoCase(name, L"a_back_start")) {
        Bind();
        Reset();
        int32_t mark = 0;
        GetSavedInt(L"S_Back", mark);
        if (mark == 1)
            started_ = true;
        else
            silent_ = true;
    } else if (EqualsNoCase(name, L"a_skip")) {
        // Once complete there is nothing left to skip.
        if (completed_) return 1;
        // Set here as in CheckSolved, so the completion action runs once per reset, whether by
        // skip or by play.
        completed_ = true;
        completionTimer_ = 0.0f;
        Run(kComplete);
        ShowSolved();
    } else if (EqualsNoCase(name, L"winMG19")) {
        silent_ = true;
    }
    return 1;
}

void CLevel_43_MG14::CheckSolved() {
    if (completed_ || !IsBoardSolved(Board())) return;
    for (const SRing& ring : rings_)
        if (ring.position != 0) return;
    completed_ = true;
    pressed_ = false;
    completionTimer_ = 0.0f;
    Run(kComplete);
}

// Decides between two overlapping wheels by the direction of the move: the one whose centre the
// cursor heads for more wins, a tie going to the small one. With the small centre 30 units to the
// right and the big one 40 to the left, a move of 2 to the right gives 2 against -2 and picks the
// small wheel. Moves or distances too short to give a direction fall back to the big wheel, which
// also keeps the divisions away from zero.
int CLevel_43_MG14::PickWheel(int small, const qrnmath::Vec3f& p, const qrnmath::Vec3f& move) const {
    const qrnmath::Vec3f toSmall = wheels_[small].centre - p, toBig = wheels_[0].centre - p;
    if (Squared(move) < 0.5f || Squared(toSmall) < 0.5f || Squared(toBig) < 0.5f) return 0;
    const float alongSmall = (move.x * toSmall.x + move.z * toSmall.z) / VecLength(toSmall);
    const float alongBig = (move.x * toBig.x + move.z * toBig.z) / VecLength(toBig);
    return alongSmall < alongBig ? 0 : small;
}

void CLevel_43_MG14::ChooseWheel(const qrnmath::Vec3f& p) {
    std::vector<int> hits;
    for (int w = 0; w < 4; ++w)
        if (IsOver(wheels_[w].hitMesh, p)) {
            PlayOnce(GetCore(), L"43_Klik_po_odnomu_iz_diskov");
            hits.push_back(w);
        }
    int chosen = -1;
    // One wheel under the cursor is chosen at once; where wheels overlap, the choice waits until
    // the cursor has moved, because PickWheel needs a direction.
    if (hits.size() == 1) {
        chosen = hits[0];
    } else if (hits.size() > 1 && Squared(p - last_) > 0.0f) {
        for (int w : hits)
            if (w != 0) {
                chosen = PickWheel(w, p, p - last_);
                break;
            }
    }
    if (chosen < 0) return;
    selected_ = chosen;
    cancelled_ = false;
    wheelAngle_ = AngleAbout(last_, wheels_[chosen].centre);
}

void CLevel_43_MG14::DragRing(float a, qrngame::CMouseCursor& cursor) {
    SRing& ring = rings_[dragged_];
    // Wrapping keeps the step short across the ±π seam: going from 3.1 to -3.1 counts as about
    // 0.083, not -6.2.
    const float delta = Wrap(a - ringAngle_);
    cursor.SetPosition3D(OnCircle(centre_, radius_, a, true), 1);
    ringAngle_ = a;
    // One ring position spans 2 units of sub, so sub runs from -1 to 1 around the current
    // position. At position 8 with sub 0.9, a drag of 0.1 radians gives 1.186, which becomes
    // position 0 with sub -0.814. The shown angle does not jump, since half of 2 units is exactly
    // one position.
    ring.sub += delta / kPi * 9.0f;
    while (ring.sub >= 1.0f) ring.sub -= 2.0f, ring.position = (ring.position + 1) % 9;
    while (ring.sub <= -1.0f) ring.sub += 2.0f, ring.position = (ring.position + 8) % 9;
    ringSpeed_ = 0.0f;
}

void CLevel_43_MG14::MoveWheel(float dt, float a, qrngame::CMouseCursor& cursor) {
    const float delta = -Wrap(a - wheelAngle_);
    cursor.SetPosition3D(OnCircle(centre_, radius_, a, true), 1);
    wheelAngle_ = a;
    const bool big = pressed_ && selected_ == 0;
    // The big wheel follows the cursor, a sixth of a turn being one unit of t_.
    if (big) {
        holding_ = false;
        t_ += delta / (kPi / 3.0f);
        wheelSpeed_ = 0.0f;
    } else {
        // A small wheel turns by itself once clicked.
        t_ += 3.0f * dt;
        wheelSpeed_ = 3.0f;
    }
    // Moves the fraction over to the next slot without a visible jump. At counter 0, t_ = 1.1
    // shows -0.367π; after the change counter 2 and t_ = -0.9 show 1.633π, the same angle a full
    // turn on. For a small wheel this also ends the drive, and Springs carries t_ from about -1 up
    // to 0, so one click moves it one slot.
    while (t_ >= 1.0f) {
        t_ -= 2.0f;
        Turn(selected_, 2);
        if (selected_ != 0) holding_ = false;
    }
    while (t_ <= -1.0f) {
        t_ += 2.0f;
        Turn(selected_, 1);
        if (selected_ != 0) holding_ = false;
    }
}

void CLevel_43_MG14::Springs(float dt) {
    for (int r = 0; r < 2; ++r) {
        SRing& ring = rings_[r];
        // Position 0 is the one place a ring is pulled into; elsewhere it stays where it was left.
        // Skipping a sub of 0 keeps the lock sound and the check from repeating every frame.
        if (ring.position != 0 || ring.sub == 0.0f || (pressed_ && dragged_ == r)) continue;
        ringSpeed_ += 5.0f * dt;
        const float step = ringSpeed_ * dt;
        if (std::fabs(ring.sub) <= step) {
            ring.sub = 0.0f;
            selected_ = -1;
            Sound(kLockSound, true);
            CheckSolved();
        } else {
            ring.sub += ring.sub > 0.0f ? -step : step;
        }
    }
    // Brings a wheel that is no longer driven, or was cancelled, to the nearest slot. A big wheel
    // let go at t_ = 0.4 goes back; one dragged past 1 already has a negative t_ and goes on to
    // the next slot.
    if (selected_ >= 0 && (cancelled_ || !(holding_ || (pressed_ && selected_ == 0)))) {
        wheelSpeed_ += 5.0f * dt;
        const float step = wheelSpeed_ * dt;
        if (std::fabs(t_) <= step) {
            t_ = 0.0f;
            holding_ = false;
            selected_ = -1;
            Sound(kLockSound, true);
            CheckSolved();
        } else {
            t_ += t_ > 0.0f ? -step : step;
        }
    }
}

void CLevel_43_MG14::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    if (!started_ || !cursor) return;
    const qrnmath::Vec3f p = cursor->GetPosition3D(1);
    const float a = AngleAbout(p, centre_);
    if (IsMouse(GetCore(), EMouse::LeftPress) && !completed_) {
        pressed_ = true;
        holding_ = true;
        if (rings_[0].object) centre_ = {rings_[0].object->GetPosition3D().x, 0.0f, rings_[0].object->GetPosition3D().z};
        radius_ = VecLength(p - centre_);
        cursor->SetPosition3D(OnCircle(centre_, radius_, a, false), 1);
        // A press away from the wheel still selected cancels its drive, and Springs settles it
        // from where it is.
        if (selected_ >= 0 && !IsOver(wheels_[selected_].hitMesh, p))
            cancelled_ = true;
        else if (selected_ >= 0)
            wheelAngle_ = AngleAbout(last_, wheels_[selected_].centre);
        // A ring at position 0 cannot be grabbed, so a ring that has come home stays there until
        // the next reset.
        if (dragged_ < 0)
            for (int r = 0; r < 2; ++r)
                if (IsOver(rings_[r].hitMesh, p) && rings_[r].position != 0) {
                    dragged_ = r;
                    ringAngle_ = AngleAbout(last_, centre_);
                    Sound(kGrabSound, true);
                    break;
                }
    }
    if (pressed_ && IsMouse(GetCore(), EMouse::LeftClick)) {
        ringSpeed_ = 0.0f;
        pressed_ = false;
        // A small wheel keeps holding_ after the release, so it finishes its turn by itself.
        if (selected_ == 0) holding_ = false;
        dragged_ = -1;
    }
    Springs(dt);
    const bool moved = VecLength(p - last_) >= 1.5f;
    // While a ring or the big wheel is dragged, moves under 1.5 units are skipped and last_ stays,
    // so slow movement adds up until it counts. In the other cases this runs each frame, which a
    // small wheel needs to advance by dt.
    if (moved || !pressed_ || (dragged_ < 0 && selected_ != 0)) {
        if (pressed_ && dragged_ >= 0) DragRing(a, *cursor);
        if (pressed_ && selected_ < 0) ChooseWheel(p);
        if (selected_ >= 0 && !cancelled_ && (holding_ || (pressed_ && selected_ == 0))) MoveWheel(dt, a, *cursor);
        if (completed_) completionTimer_ += dt;
        last_ = p;
    }
    Pose();
}

// Wheels, rings and pieces placed and turned for the frame.
void CLevel_43_MG14::Pose() {
    for (int w = 0; w < 4; ++w) {
        if (!wheels_[w].object) continue;
        const float counter = static_cast<float>(wheels_[w].counter);
        wheels_[w].object->SetAngleAxisY(w == selected_ ? (2.0f * counter / 3.0f - t_ / 3.0f) * kPi
                                                        : counter * 2.0f * kPi / 3.0f);
    }
    for (const SRing& ring : rings_)
        if (ring.object)
            ring.object->SetAngleAxisY((ring.sub / 2.0f + static_cast<float>(ring.position)) * 2.0f * kPi / 9.0f);
    // A shared piece is listed by two wheels but must be placed once. The selected wheel goes
    // first, so its pieces follow the turn and the resting wheel cannot pull them back.
    std::array<bool, 9> placed{};
    const auto place = [&](int w, float tOffset, bool moving) {
        const SWheel& wheel = wheels_[w];
        const float base = w == 0 ? -0.5f : 0.0f;
        for (int s = 0; s < 3; ++s) {
            const int index = wheel.slots[s];
            SPiece& piece = pieces_[index];
            if (placed[index] || !piece.object) continue;
            placed[index] = true;
            // Slots lie 120 degrees apart, slot 0 at 90 degrees on the big wheel and at 0 on a
            // small one. Slot 1 of the resting big wheel therefore comes out at 210 degrees.
            const float phi = -(base + tOffset - 2.0f * static_cast<float>(s) / 3.0f) * kPi;
            const qrnmath::Vec3f at = piece.object->GetPosition3D();
            piece.object->SetPosition3D({wheel.centre.x + wheel.radius * std::cos(phi), at.y,
                                         wheel.centre.z + wheel.radius * std::sin(phi)});
            const float orientation = static_cast<float>(piece.orientation);
            piece.object->SetAngleAxisY(moving ? -(2.0f * orientation / 3.0f + t_ / 3.0f) * kPi
                                               : -orientation * 2.0f * kPi / 3.0f);
        }
    };
    if (selected_ >= 0) place(selected_, t_ / 3.0f, true);
    for (int w = 0; w < 4; ++w)
        if (w != selected_) place(w, 0.0f, false);
}

void CLevel_43_MG14::RenderCustomObject(SBackObject& record) {
    const auto& names = PieceNames();
    if (std::find(names.begin(), names.end(), record.NameModel) == names.end()) {
        CScriptLevel::RenderCustomObject(record);
        return;
    }
    // Every piece is drawn once, in the slot of one record, with the
    // shadows of the rings at rest at home.
    if (record.NameModel != kDrawnIn) return;
    for (int r = 0; r < 2; ++r) {
        auto* ring = dynamic_cast<qrngame::CStaticObject3D*>(rings_[r].object);
        if (ring && !(pressed_ && dragged_ == r) && rings_[r].position == 0 && rings_[r].sub == 0.0f)
            ring->RenderShadow(0.0f, 0.0f, 0.35f);
    }
    // Drawn after the ring shadows so that the pieces come on top of them.
    for (const SPiece& p : pieces_)
        if (p.object) p.object->Render();
}
