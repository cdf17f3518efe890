/*
 * Runs a jointed arm that steps from position to position at the click of five buttons. InitBack
 * makes the buttons and loads the moves, and the action a_back_start binds the looks and puts the
 * arm at its start. In OnFrame the buttons turn the mouse into clicked flags, and HandleClick
 * looks up the button and position_ in kArmSteps to swap the shown move and advance. After a_skip,
 * scripted_ cuts the mouse off and actions set the same flags. The moves advance in OnOpenFrame,
 * and buttons and arm are drawn with the backdrop's record.
 */
#include "Scripts/Animated/Region_54_3.h"

#include <cwchar>
#include <string>

#include "Objects/MaxAnim.h"
#include "QRNCore/Utf.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

const wchar_t* const kBackdrop = L"S_back_reg";
const wchar_t* const kModelFile = L"Back_54_reg_3.QRNM";
const wchar_t* const kCompletion = L"a_mainipulyator_B54R3_end";
const wchar_t* const kClickSound = L"54_Klikaem_na_knopku";
const wchar_t* const kOkSound = L"54_Klikaem_na_knopku_OK";
const wchar_t* const kMoveSound = L"54_Proishodit_peremeschenie";
constexpr unsigned long kPartLoadFlags = 11;

const wchar_t* const kPartNames[CRegion_54_3::kParts] = {
    L"A_sterjen1", L"A_sterjen2", L"A_sterjen3",  L"A_sharnir1",     L"A_sharnir2", L"A_sharnir3",
    L"A_sharnir4", L"A_hvatalka1", L"A_hvatalka2", L"A_hvatalka3", L"A_shtirVchehle", L"A_chehol"};

// The buttons' name stems, by EButton; the looks are by EButtonState.
const wchar_t* const kButtonStems[CRegion_54_3::kButtons] = {L"B_ok", L"B_vverh", L"B_vniz", L"B_vlevo",
                                                             L"B_vpravo"};
const wchar_t* const kLookSuffixes[4] = {L"_dis", L"_def", L"_sel", L"_down"};

// The moves, named by the poses they go between, in this order.
enum EMove { k1to2, k2to1, k2to3, k3to2, k3to4, k4to3, k5to6, k6to5, k6to7 };
// Indexed by EMove, so both lists must keep the same order. Positions 0, 1 and 2 are poses 1, 2
// and 3, position 3 is pose 4 or 5, and positions 4 and 5 are poses 6 and 7.
constexpr std::array<int, 2> kMovePoses[CRegion_54_3::kMoves] = {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {3, 4},
                                                                  {4, 3}, {5, 6}, {6, 5}, {6, 7}};

constexpr int kNone = -1;
// What a click does at a position: the moves that can have brought the arm
// there are hidden, one move plays, and the arm stands at its new position.
// The arm's position 3 is where 3-4 and 6-5 end and 4-3 and 5-6 begin.
struct SArmStep {
    int button;
    int at;
    // Two slots, as a middle position can be reached from either side; an unused one holds kNone.
    int hides[2];
    int plays;
    int next;
    int okState;  // kNone: OK keeps its state
    bool completes;
};
// A button and position pair has at most one row, and a pair without one, such as kUp at 2, moves
// nothing. OK turns ready on reaching position 4 and is disabled again by the step back to 3.
constexpr SArmStep kArmSteps[] = {
    {CRegion_54_3::kUp, 0, {k2to1, kNone}, k1to2, 1, kNone, false},
    {CRegion_54_3::kUp, 1, {k1to2, k3to2}, k2to3, 2, kNone, false},
    {CRegion_54_3::kDown, 1, {k1to2, k3to2}, k2to1, 0, kNone, false},
    {CRegion_54_3::kDown, 2, {k2to3, k4to3}, k3to2, 1, kNone, false},
    {CRegion_54_3::kRight, 2, {k2to3, k4to3}, k3to4, 3, kNone, false},
    {CRegion_54_3::kRight, 3, {k3to4, k6to5}, k5to6, 4, CRegion_54_3::kReady, false},
    {CRegion_54_3::kLeft, 3, {k3to4, k6to5}, k4to3, 2, kNone, false},
    {CRegion_54_3::kLeft, 4, {k5to6, kNone}, k6to5, 3, CRegion_54_3::kDisabled, false},
    {CRegion_54_3::kOk, 4, {k5to6, kNone}, k6to7, CRegion_54_3::kFinalPosition, kNone, true},
};

// The order the buttons are updated in, and the order their clicks are read.
constexpr CRegion_54_3::EButton kUpdateOrder[] = {CRegion_54_3::kOk, CRegion_54_3::kUp, CRegion_54_3::kDown,
                                                  CRegion_54_3::kLeft, CRegion_54_3::kRight};
// The order matters when two flags are set in one frame: with the arm at 1, kUp takes it to 2 and
// kRight then on to 3 in the same frame.
constexpr CRegion_54_3::EButton kClickOrder[] = {CRegion_54_3::kUp, CRegion_54_3::kDown, CRegion_54_3::kRight,
                                                 CRegion_54_3::kLeft, CRegion_54_3::kOk};
constexpr CRegion_54_3::EButton kDrawOrder[] = {CRegion_54_3::kOk, CRegion_54_3::kDown, CRegion_54_3::kUp,
                                                CRegion_54_3::kLeft, CRegion_54_3::kRight};
// The buttons the scene's actions click while scripted.
constexpr CRegion_54_3::EButton kScriptedButtons[] = {CRegion_54_3::kUp, CRegion_54_3::kRight, CRegion_54_3::kOk};

int StartState(int button) { return button == CRegion_54_3::kOk ? CRegion_54_3::kDisabled : CRegion_54_3::kReady; }

// The button an action "a_button<n>_B54R3" clicks, or kNone.
int ScriptedButton(const std::wstring& name) {
    // Run in number order from position 0, the actions walk the arm to its end: up to 1, up to 2,
    // right to 3, right to 4, then OK to 5.
    static const struct {
        const wchar_t* action;
        int button;
    } kActions[] = {{L"a_button1_B54R3", CRegion_54_3::kUp},    {L"a_button2_B54R3", CRegion_54_3::kUp},
                    {L"a_button3_B54R3", CRegion_54_3::kRight}, {L"a_button4_B54R3", CRegion_54_3::kRight},
                    {L"a_button5_B54R3", CRegion_54_3::kOk}};
    for (const auto& row : kActions)
        if (qrncore::EqualsNoCase(name, row.action)) return row.button;
    return kNone;
}

}  // namespace

// ---- Buttons -----------------------------------------------------------------

void CRegion_54_3::SArmButton::Update(float dt, qrngame::CMouseCursor& cursor, const qrngame::CGameCore* core) {
    clicked = 0;
    if (state == kPressed) {
        pressTime += kPressRate * dt;
        // With kPressRate 2 and dt 0.25 the time goes 0.5, 1.0, 1.5; only the third frame passes 1
        // and frees the button. Until then it takes no new press.
        if (pressTime > 1.0f) {
            pressTime = 0.0f;
            state = kReady;
        }
        return;
    }
    if (state == kDisabled) return;
    // Hover is worked out afresh in each update, so the hover look ends as soon as the cursor
    // leaves the hit mesh.
    state = kReady;
    if (!IsOver(hitMesh, cursor.GetPosition3D(1))) return;
    state = kHover;
    cursor.SetCursor(2, 0);
    if (IsMouse(core, EMouse::LeftPress)) {
        state = kPressed;
        clicked = 1;
    }
}

void CRegion_54_3::SArmButton::Render() const {
    // A state outside the enum would index past looks, a negative one turning into a huge size_t
    // in the cast.
    if (state < kDisabled || state > kPressed) return;
    if (qrngame::CBaseObject* look = looks[static_cast<size_t>(state)]) look->Render();
}

// ---- Moves -------------------------------------------------------------------

CRegion_54_3::SArmMove::SArmMove() = default;
// Defined here, where CMaxAnim is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete a part.
CRegion_54_3::SArmMove::~SArmMove() = default;

void CRegion_54_3::SArmMove::Load(qrngame::CGameCore* core, const std::wstring& animFile) {
    shown = 0;
    for (int i = 0; i < kParts; ++i) {
        auto part = std::make_unique<CMaxAnim>(core);
        part->SetEntryNames(animFile, kPartNames[i]);
        // The model's and the node's loads log their own failures, naming
        // the file; such a part is left out rather than drawn unmoved.
        const bool loaded =
            part->LoadModelAndAnim(kModelFile, kPartNames[i], animFile, kPartNames[i], kPartLoadFlags) == 1;
        // A part needs both the result 1 and a model; otherwise its slot is null, which is why
        // Stop, Play, Update and Render test each part.
        if (loaded && part->GetOwnModel()) {
            part->SetAlwaysVisible(1);
            parts[static_cast<size_t>(i)] = std::move(part);
        } else {
            parts[static_cast<size_t>(i)].reset();
        }
    }
}

void CRegion_54_3::SArmMove::Stop() {
    shown = 0;
    for (const auto& part : parts)
        if (part) part->StopAnim();
}

void CRegion_54_3::SArmMove::Play(qrngame::CGameCore* core) {
    // Shows this move but hides no other; HandleClick has to hide the one shown before, or two
    // arms would be drawn.
    shown = 1;
    PlayOnce(core, kMoveSound);
    for (const auto& part : parts)
        if (part) part->PlayToEnd();
}

void CRegion_54_3::SArmMove::Update(float dt, float alpha, const qrnmath::Mat4f& world) {
    // The shown flag is not looked at here, so hidden moves advance too and keep the current alpha
    // and matrix.
    for (const auto& part : parts) {
        if (!part) continue;
        if (qrngame::CStaticObject3D* model = part->GetOwnModel()) {
            model->SetAlpha(alpha);
            model->SetWorldMatrix3D(world);
        }
        part->Update(dt, nullptr);
    }
}

void CRegion_54_3::SArmMove::Render() const {
    if (!shown) return;
    for (const auto& part : parts)
        if (part) part->Render();
}

// ---- The region ------------------------------------------------------------------

CRegion_54_3::CRegion_54_3(qrngame::CGameCore* core) : CScriptRegion(core) {}
CRegion_54_3::~CRegion_54_3() = default;

// For k5to6 the poses are 5 and 6, giving a path that ends in anim5-6.xaf. Single-digit poses make
// it 40 characters long, inside the buffer of 64; move must be 0 to kMoves - 1.
std::wstring CRegion_54_3::MoveFile(int move) {
    wchar_t name[64];
    std::swprintf(name, 64, L"Data\\Animation\\Back_54_reg_3_anim%i-%i.xaf", kMovePoses[move][0],
                  kMovePoses[move][1]);
    return name;
}

std::array<int, 2> CRegion_54_3::MovePoses(int move) { return kMovePoses[move]; }

const wchar_t* CRegion_54_3::PartName(int part) { return kPartNames[part]; }

const wchar_t* CRegion_54_3::ButtonStem(int button) { return kButtonStems[button]; }

// Buttons and moves are made before the base's InitBack, so IsBuilt holds by the time it runs. The
// buttons have no looks or hit meshes until Start binds them; Render skips a null look.
bool CRegion_54_3::InitBack(CBaseEpisod* episode, CBaseBack* parent) {
    for (auto& button : buttons_) button = std::make_unique<SArmButton>();
    for (int m = 0; m < kMoves; ++m) {
        moves_[static_cast<size_t>(m)] = std::make_unique<SArmMove>();
        moves_[static_cast<size_t>(m)]->Load(GetCore(), MoveFile(m));
    }
    return CScriptRegion::InitBack(episode, parent);
}

// The arrays hold null until InitBack, and Start, ResetArm and HandleClick dereference them
// unchecked, so OnAction, OnFrame and RenderCustomObject ask this first.
bool CRegion_54_3::IsBuilt() const {
    for (const auto& button : buttons_)
        if (!button) return false;
    for (const auto& move : moves_)
        if (!move) return false;
    return true;
}

void CRegion_54_3::ResetArm() {
    position_ = 0;
    for (const auto& move : moves_) move->Stop();
    // Shown but not played: there is no move sound, and the first kUp plays this same move.
    moves_[k1to2]->shown = 1;
}

void CRegion_54_3::Start() {
    for (int b = 0; b < kButtons; ++b) {
        SArmButton& button = *buttons_[static_cast<size_t>(b)];
        const std::wstring stem = kButtonStems[b];
        // The suffix order matches EButtonState, so the state indexes looks directly: for kUp,
        // looks[kHover] is B_vverh_sel.
        for (size_t look = 0; look < button.looks.size(); ++look)
            button.looks[look] = Binder().Object(stem + kLookSuffixes[look], ENeed::Required);
        button.hitMesh = Binder().HitMesh(stem + L"_T", ENeed::Required);
        button.state = StartState(b);
        button.pressTime = 0.0f;
        button.clicked = 0;
    }
    ResetArm();
    Binder().Bind(kBackdrop, {}, ENeed::Required, true);
    // A new start gives the buttons back to the mouse after an earlier a_skip.
    scripted_ = 0;
    Arm();
}

int CRegion_54_3::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (!IsBuilt()) return 1;
    if (qrncore::EqualsNoCase(name, L"a_back_start")) {
        Start();
    } else if (qrncore::EqualsNoCase(name, L"a_skip")) {
        ResetArm();
        // The buttons no longer follow the cursor: they show the arm's start
        // (OK disabled, no pressed look held for good).
        for (int b = 0; b < kButtons; ++b) {
            buttons_[static_cast<size_t>(b)]->state = StartState(b);
            buttons_[static_cast<size_t>(b)]->pressTime = 0.0f;
        }
        scripted_ = 1;
    } else if (const int button = ScriptedButton(name); button != kNone) {
        // Has an effect only after a_skip: otherwise the button's Update clears the flag before
        // HandleClick reads it.
        buttons_[static_cast<size_t>(button)]->clicked = 1;
    }
    return 1;
}

// The button's state is not tested here, so a scripted click works whatever look the button shows.
// The click sound plays even if no row fits the position.
void CRegion_54_3::HandleClick(int button) {
    if (!buttons_[static_cast<size_t>(button)]->clicked) return;
    PlayOnce(GetCore(), button == kOk ? kOkSound : kClickSound);
    for (const SArmStep& step : kArmSteps) {
        if (step.button != button || step.at != position_) continue;
        for (int hidden : step.hides)
            if (hidden != kNone) moves_[static_cast<size_t>(hidden)]->shown = 0;
        moves_[static_cast<size_t>(step.plays)]->Play(GetCore());
        position_ = step.next;
        if (step.okState != kNone) buttons_[kOk]->state = step.okState;
        // Called as the final move starts, not when it ends.
        if (step.completes) Complete(kCompletion);
        // One click makes one step: going on with the new position_ would let kUp at 0 also match
        // the row for 1.
        return;
    }
}

void CRegion_54_3::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    if (!IsBuilt() || !cursor) return;
    if (!scripted_)
        for (EButton button : kUpdateOrder) buttons_[button]->Update(dt, *cursor, GetCore());
    for (EButton button : kClickOrder) HandleClick(button);
    // An action's click counts in one frame only.
    if (scripted_)
        for (EButton button : kScriptedButtons) buttons_[button]->clicked = 0;
}

void CRegion_54_3::OnOpenFrame(float dt, qrngame::CMouseCursor* /*cursor*/) {
    // The arm zooms and fades with the region as it opens and closes: the
    // alpha and matrix of the frame before this one's base step.
    for (const auto& move : moves_)
        if (move) move->Update(dt, Alpha, ViewMatrix);
}

void CRegion_54_3::RenderCustomObject(SBackObject& record) {
    // The base goes first, then the buttons, then the arm, so that the later ones are drawn over
    // the earlier.
    CScriptRegion::RenderCustomObject(record);
    if (record.NameModel != kBackdrop || !IsBuilt()) return;
    for (EButton button : kDrawOrder) buttons_[button]->Render();
    for (const auto& move : moves_) move->Render();
}
