/*
 * Runs a puzzle of eighteen green and yellow chips in three columns of six, with ten buttons in
 * the gaps between them. A press turns the colours of the four chips round a button by one corner.
 * Play drives each frame: PressButtonAt fills quad_ and starts the swing, MoveChips animates it
 * and lets TurnQuadColours change the colours, and IsTargetLayout then checks the board. phase_
 * goes from Playing through Solved to Finished, and busy_ blocks new presses during a swing. The
 * chips return to their places, so only their colours hold the puzzle's state.
 */
#include "Scripts/Permutation/Level_21_MG13.h"

#include <cmath>

#include "Common/RunState.h"
#include "QRNCore/Utf.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/StaticObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

// The run's flags (see the header).
bool g_b21Started = false;
bool g_b21Won = false;
// Hands over ForgetRun, the one function that clears both flags together.
const CRunStateForget g_forgetFlags(&CLevel_21_MG13::ForgetRun);

// Rows from the bottom, columns from the left; G green, Y yellow.
constexpr const char* kStartRows[] = {"GGY", "YYY", "YGG", "YYY", "GGY", "GGG"};
// Turning only moves colours about, so both layouts must hold equal numbers of each; here they
// have nine green and nine yellow.
constexpr const char* kTargetRows[] = {"YGY", "GYG", "YGY", "GYG", "YGY", "GYG"};

// Buttons stand 88 apart, so two circles of 40 cannot overlap and at most one button is hit.
constexpr float kButtonReach = 40.0f;  // a press or a hover this near a button counts
// The chips round a button are at most about 65 away and the next ones at least 130, so 90 parts
// them clearly.
constexpr float kQuadReach = 90.0f;    // the four chips round a button, and no other
constexpr float kButtonHeight = 270.0f;

// Chips are numbered up each column in turn: chip 7 is in column 1, row 1. Any letter but Y counts
// as green.
int ColourOf(const char* const* rows, int chip) {
    const int column = chip / CLevel_21_MG13::kRows;
    const int row = chip % CLevel_21_MG13::kRows;
    return rows[row][column] == 'Y' ? CLevel_21_MG13::kYellow : CLevel_21_MG13::kGreen;
}

// Distances on the board's plane: heights do not count.
float PlaneDistance(const qrnmath::Vec3f& a, const qrnmath::Vec3f& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

void Place(qrngame::CBaseObject* object, const qrnmath::Vec3f& at) {
    // An object of another type is left where it is.
    if (auto* geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(object)) geometry->SetPosition3D(at);
}

}  // namespace

// Rows advance along x and columns along z, with z running fastest. In the chip grid below, point
// 7 is row 1, column 1, at x -9 and z -81.
std::vector<qrnmath::Vec3f> MakePointGrid(int rows, int columns, float x0, float z0, float dx, float dz) {
    std::vector<qrnmath::Vec3f> points;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            points.push_back({x0 + static_cast<float>(row) * dx, 0.0f, z0 + static_cast<float>(column) * dz});
    return points;
}

CLevel_21_MG13::CLevel_21_MG13(qrngame::CGameCore* core) : CScriptLevel(core) {
    // Columns are passed as the grid's rows, so the point order matches the chip numbering that
    // ColourOf expects.
    const std::vector<qrnmath::Vec3f> chips = MakePointGrid(kColumns, kRows, -97.0f, -169.0f, 88.0f, 88.0f);
    for (int k = 0; k < kChips; ++k) {
        chips_[k].Home = chips_[k].Position = chips[k];
        chips_[k].Colour = StartColour(k);
    }
    const std::vector<qrnmath::Vec3f> buttons = MakePointGrid(2, 5, -54.0f, -123.0f, 88.0f, 88.0f);
    for (int b = 0; b < kButtons; ++b) {
        buttons_[b].Position = buttons[b];
        // The height only affects drawing, since presses and hovers are measured on the plane.
        buttons_[b].Position.y = kButtonHeight;
    }
}

int CLevel_21_MG13::StartColour(int chip) { return ColourOf(kStartRows, chip); }
int CLevel_21_MG13::TargetColour(int chip) { return ColourOf(kTargetRows, chip); }

bool CLevel_21_MG13::IsStarted() { return g_b21Started; }
bool CLevel_21_MG13::IsWon() { return g_b21Won; }
void CLevel_21_MG13::ForgetRun() { g_b21Started = g_b21Won = false; }

int CLevel_21_MG13::OnAction(const std::wstring& name, ERunType) {
    if (qrncore::EqualsNoCase(name, L"a_back_start")) {
        SetCustomRender(L"S_Knopka_01", 1);
        SetCustomRender(L"S_Back_21_MG13", 1);
        g_b21Started = true;
        // A new visit plays a new board: the skip works again.
        g_b21Won = false;
        back_ = Binder().Object(L"S_Back_21_MG13", ENeed::Required);
        // All chips share one green and one yellow model, which RenderCustomObject moves from chip
        // to chip; the buttons share one model in the same way.
        qrngame::CBaseObject* green = Binder().Object(L"S_GreenFishka_01", ENeed::Required);
        qrngame::CBaseObject* yellow = Binder().Object(L"S_YellowFishka_01", ENeed::Required);
        for (CStone& chip : chips_) {
            chip.Green = green;
            chip.Yellow = yellow;
        }
        qrngame::CBaseObject* button = Binder().Object(L"S_Knopka_01", ENeed::Required);
        if (button) button->SetRender2D(0);
        for (CModel& model : buttons_) model.Model = button;
        ResetBoard();
        Arm();
    } else if (qrncore::EqualsNoCase(name, L"a_skip")) {
        SkipToTarget();
    }
    return 1;
}

// Puts the chips home and at rest as well as recolouring them, so a swing cut short on an earlier
// visit leaves nothing behind.
void CLevel_21_MG13::ResetBoard() {
    phase_ = EPhase::Playing;
    busy_ = false;
    for (int k = 0; k < kChips; ++k) {
        chips_[k].Position = chips_[k].Home;
        chips_[k].T = 0.0f;
        chips_[k].Colour = StartColour(k);
    }
    for (CModel& button : buttons_) button.Glow = 0.0f;
}

// Sets only the colours; Play then finds the target layout and finishes the puzzle as it does
// after a player's own last move.
void CLevel_21_MG13::SkipToTarget() {
    if (g_b21Won) return;
    for (int k = 0; k < kChips; ++k) chips_[k].Colour = TargetColour(k);
}

bool CLevel_21_MG13::IsTargetLayout() const {
    for (int k = 0; k < kChips; ++k)
        if (chips_[k].Colour != TargetColour(k)) return false;
    return true;
}

void CLevel_21_MG13::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    // Without a cursor the board waits.
    qrnmath::Vec3f point;
    if (CursorPoint(cursor, point)) Play(dt, point, IsMouse(GetCore(), EMouse::LeftPress));
}

void CLevel_21_MG13::Play(float dt, const qrnmath::Vec3f& cursor, bool pressed) {
    cursorPoint_ = {cursor.x, 0.0f, cursor.z};
    if (phase_ == EPhase::Playing && g_b21Started) {
        // busy_ is tested before the call because PressButtonAt changes the board. A press in
        // mid-swing would take displaced positions as the places to return to.
        if (pressed && !busy_ && PressButtonAt(cursorPoint_)) PlayOnce(GetCore(), L"21_Klikaem_po_fishke");
        UpdateGlows(dt, cursorPoint_);
        MoveChips(dt);
        // Found in the frame of the last colour step, completed in the next.
        if (IsTargetLayout()) {
            busy_ = true;
            phase_ = EPhase::Solved;
            return;
        }
    }
    if (phase_ == EPhase::Solved) {
        busy_ = true;
        phase_ = EPhase::Finished;
        g_b21Won = true;
        PlayOnce(GetCore(), L"21_Vse_sobrano_pravilno");
        Complete(L"b21mg13_complete");
    }
}

bool CLevel_21_MG13::PressButtonAt(const qrnmath::Vec3f& cursor) {
    for (const CModel& button : buttons_) {
        if (PlaneDistance(button.Position, cursor) >= kButtonReach) continue;
        // Held until MoveChips ends the swing.
        busy_ = true;
        const qrnmath::Vec3f& at = button.Position;
        for (int k = 0; k < kChips; ++k) {
            const qrnmath::Vec3f& chip = chips_[k].Position;
            if (PlaneDistance(chip, at) >= kQuadReach) continue;
            // Corners are 0 upper left, 1 upper right, 2 lower left and 3 lower right, with z
            // growing upwards. For the first button they are chips 1, 7, 0 and 6.
            if (chip.x < at.x && chip.z > at.z) quad_[0] = k;
            if (chip.x > at.x && chip.z > at.z) quad_[1] = k;
            if (chip.x < at.x && chip.z < at.z) quad_[2] = k;
            if (chip.x > at.x && chip.z < at.z) quad_[3] = k;
        }
        // Each swings to the next corner round the button and back.
        constexpr int kNext[4] = {1, 3, 0, 2};
        // The path is 0 to 1 to 3 to 2 and back to 0, clockwise. Positions are only read in this
        // loop, so every chip gets its neighbour's resting place.
        for (int corner = 0; corner < 4; ++corner) {
            CStone& chip = chips_[quad_[corner]];
            // Just above 0, because MoveChips takes 0 as a chip at rest.
            chip.T = 0.01f;
            chip.MoveStart = chip.Position;
            chip.MoveEnd = chips_[quad_[kNext[corner]]].Position;
        }
        return true;
    }
    return false;
}

void CLevel_21_MG13::UpdateGlows(float dt, const qrnmath::Vec3f& cursor) {
    // No clamp: a glow may pass 1 or 0 by one step.
    for (CModel& button : buttons_) {
        // During a swing even the hovered button fades. A glow takes about a quarter of a second
        // to rise and half a second to fade.
        if (PlaneDistance(button.Position, cursor) < kButtonReach && !busy_) {
            if (button.Glow < 1.0f && phase_ != EPhase::Finished) button.Glow += 4.0f * dt;
        } else if (button.Glow > 0.0f) {
            button.Glow -= 2.0f * dt;
        }
    }
}

void CLevel_21_MG13::MoveChips(float dt) {
    bool turned = false;
    for (CStone& chip : chips_) {
        if (chip.T <= 0.0f) continue;
        if (chip.T < 1.0f) {
            // A swing takes about a quarter of a second. With a dt of 0.1, T goes 0.41, 0.81,
            // 1.21, and the frame after that ends it.
            chip.T += 4.0f * dt;
            chip.Position = chip.MoveStart * (1.0f - chip.T) + chip.MoveEnd * chip.T;
            continue;
        }
        // The chip jumps back to its own place while the colours move on, which looks as if the
        // chips had changed places.
        chip.Position = chip.MoveStart;
        chip.T = 0.0f;
        busy_ = false;
        // All four chips end in the same frame. Without this flag the colours would turn four
        // times and be back where they began.
        if (!turned) {
            TurnQuadColours();
            turned = true;
        }
    }
}

void CLevel_21_MG13::TurnQuadColours() {
    // A negative entry means that no four chips have been chosen, so there is nothing to turn.
    if (quad_[0] < 0) return;
    std::array<int, 4> old{};
    // The old colours are copied first, since each write below would destroy one still needed. The
    // turn follows the same path as kNext.
    for (int corner = 0; corner < 4; ++corner) old[corner] = chips_[quad_[corner]].Colour;
    chips_[quad_[1]].Colour = old[0];
    chips_[quad_[3]].Colour = old[1];
    chips_[quad_[2]].Colour = old[3];
    chips_[quad_[0]].Colour = old[2];
}

void CLevel_21_MG13::RenderCustomObject(SBackObject& record) {
    if (qrncore::EqualsNoCase(record.NameModel, L"S_Knopka_01")) {
        for (const CModel& button : buttons_) {
            auto* model = dynamic_cast<qrngame::CStaticObject3D*>(button.Model);
            if (!model) continue;
            // Direction and position are set before each drawing because the one model serves
            // every button.
            model->SetDirection3D({0.0f, 0.0f, 1.0f});
            model->SetPosition3D(button.Position);
            model->Render();
            model->RenderAsOverlay(button.Glow);
        }
        return;
    }
    if (qrncore::EqualsNoCase(record.NameModel, L"S_Back_21_MG13")) {
        if (back_) back_->Render();
        // Until the level has started, only the background is drawn.
        if (!g_b21Started) return;
        for (const CStone& chip : chips_) {
            qrngame::CBaseObject* look = chip.Colour == kYellow ? chip.Yellow : chip.Green;
            if (!look) continue;
            Place(look, chip.Position);
            look->Render();
        }
        return;
    }
    // Records other than the two handled here go to the base class.
    CScriptLevel::RenderCustomObject(record);
}
