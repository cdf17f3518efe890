/*
 * Moves six symbols between shared points by turning rings of three. The rings' Occupants say who
 * stands where, while each symbol keeps its own drawn position. The constructor links slots that
 * lie on the same point; StartVisit then binds the scene objects and seats the symbols. In a frame
 * the symbols advance first, then the buttons, which may turn a ring, and the targets are tested
 * last. A skip only moves the symbols, and that same test then completes the puzzle.
 */
#include "Scripts/Permutation/Level_54_MG15.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Common/RunState.h"
#include "QRNCore/Utf.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"
#include "Save/EpisodRecords.h"
#include "Save/UserInfo.h"

namespace {

// The run's flags.
bool g_symbolsStarted = false;
bool g_symbolsDone = false;
bool g_symbolsSkipped = false;
bool g_symbolsIdle = true;
const CRunStateForget g_forgetFlags(&CLevel_54_MG15::ForgetRun);

// P1 .. P6, as (x, z).
const qrnmath::Vec2f kPoints[6] = {{-0.59f, -156.26f}, {297.40f, -153.43f}, {154.34f, 29.21f},
                                   {1.66f, 223.16f},   {-150.44f, 30.90f},  {-293.50f, -152.86f}};
// number runs from 1 to 6; the 0 that stands for no point in the symbol table must not be passed,
// since it would read before kPoints.
qrnmath::Vec2f Point(int number) { return kPoints[number - 1]; }

// Each ring's button (1-based) and its slots' points.
struct SRingPlace {
    int button;
    int slots[3];
};
// Points 1, 3 and 5 lie on three rings each, points 2, 4 and 6 on one. The slot order is the
// direction of the turn: slot 0 to 1, 1 to 2, 2 to 0.
const SRingPlace kRingPlaces[CLevel_54_MG15::kRings] = {{2, {6, 5, 1}}, {1, {5, 4, 3}}, {3, {5, 3, 1}}, {4, {1, 3, 2}}};

struct SSymbolPlace {
    const wchar_t* glow1;
    const wchar_t* glow2;
    int ring, slot;  // where it starts, 1-based ring, 0-based slot
    int target1, target2;  // points; 0: none
};
// The start places come out as points 6, 4, 5, 3, 1 and 2, so no point is seated twice. The
// target1 values are all different too, which lets a skip send each symbol to its first target.
const SSymbolPlace kSymbolPlaces[CLevel_54_MG15::kSymbols] = {
    {L"S_Svechenie_04", nullptr, 1, 0, 4, 0},         {L"S_Svechenie_05", nullptr, 2, 1, 1, 0},
    {L"S_Svechenie_06", nullptr, 2, 0, 6, 0},         {L"S_Svechenie_03", nullptr, 2, 2, 2, 0},
    {L"S_Svechenie_02", L"S_Svechenie_07", 4, 0, 3, 5}, {L"S_Svechenie_01", L"S_Svechenie_08", 4, 2, 5, 3},
};

constexpr float kSamePoint = 0.1f;

bool IsNear(const qrnmath::Vec2f& a, const qrnmath::Vec2f& b) {
    const qrnmath::Vec2f d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y) < kSamePoint;
}

float Approach(float value, bool up, float step) { return std::clamp(value + (up ? step : -step), 0.0f, 1.0f); }

std::wstring Numbered(const wchar_t* prefix, int number) { return prefix + std::to_wstring(number); }

void RenderLook(qrngame::CBaseObject* object) {
    if (object) object->Render();
}

}  // namespace

void CLevel_54_MG15::SSymbol::PlaceAt(const qrnmath::Vec2f& point) {
    From = Current = To = point;
    Update(0.0f);
}

void CLevel_54_MG15::SSymbol::StartMove(const qrnmath::Vec2f& point) {
    MoveTime = 0.001f;
    From = Current;
    To = point;
}

void CLevel_54_MG15::SSymbol::Update(float dt) {
    if (MoveTime > 0.0f) {
        MoveTime += 2.0f * dt;
        // At two units a second a move takes about half a second; with dt 0.1 the first step gives
        // MoveTime 0.201, a fifth of the way. The last step may overshoot, so Current is then set
        // to the exact point.
        Current = From + (To - From) * MoveTime;
        if (MoveTime >= 1.0f) {
            Current = To;
            MoveTime = 0.0f;
        }
    }
    if (auto* object = dynamic_cast<qrngame::CBaseGeometryObject*>(Object)) {
        object->SetPositionX3D(Current.x);
        object->SetPositionZ3D(Current.y);
    }
    Glow1 = Approach(Glow1, IsNear(Current, Target1), 4.0f * dt);
    Glow2 = Approach(Glow2, IsNear(Current, Target2), 4.0f * dt);
    const std::pair<qrngame::CBaseObject*, float> glows[] = {{GlowObject1, Glow1}, {GlowObject2, Glow2}};
    for (const auto& [glow, value] : glows) {
        if (!glow) continue;
        glow->SetAlpha(value);
        glow->Update(dt, nullptr);
    }
}

bool CLevel_54_MG15::SSymbol::IsAtTarget() const {
    return MoveTime <= 0.0f && (IsNear(Current, Target1) || IsNear(Current, Target2));
}

void CLevel_54_MG15::SSymbol::Render() const {
    RenderLook(GlowObject1);
    RenderLook(GlowObject2);
    RenderLook(Object);
}

// A symbol is held in one occupant field only, though its point may belong to several rings, so
// the ring first collects its symbols from the others. Button 2 at the start: the slots on points
// 6, 5 and 1 hold symbol 1, take symbol 3 from ring 2 and take symbol 5 from ring 4. These set off
// for points 5, 1 and 6, and Occupants becomes symbols 5, 1, 3.
void CLevel_54_MG15::SSymbolRing::Rotate() {
    for (int slot = 0; slot < 3; ++slot) {
        for (SSymbol** field : Links[slot]) {
            if (!*field) continue;
            Occupants[slot] = *field;
            *field = nullptr;
            break;
        }
    }
    for (int slot = 0; slot < 3; ++slot)
        if (Occupants[slot]) Occupants[slot]->StartMove(Slots[(slot + 1) % 3]);
    Occupants = {Occupants[2], Occupants[0], Occupants[1]};
}

void CLevel_54_MG15::SSymbolButton::Render() const {
    if (!Up) {
        RenderLook(Pushed);
        return;
    }
    RenderLook(Default);
    // Selected is bound as optional; without it the default look is drawn again as an overlay at
    // the same strength.
    if (Selected) {
        Selected->SetAlpha(Glow);
        Selected->Render();
    } else if (auto* look = dynamic_cast<qrngame::CStaticObject3D*>(Default)) {
        look->RenderAsOverlay(Glow);
    }
}

CLevel_54_MG15::CLevel_54_MG15(qrngame::CGameCore* core) : CScriptLevel(core) {
    for (int r = 0; r < kRings; ++r)
        for (int slot = 0; slot < 3; ++slot) rings_[r].Slots[slot] = Point(kRingPlaces[r].slots[slot]);
    // Each slot's links to the same point on the other rings, built once.
    for (SSymbolRing& ring : rings_)
        for (int slot = 0; slot < 3; ++slot)
            for (SSymbolRing& other : rings_) {
                // A link to its own slot would make Rotate pick up the symbol and then clear the
                // same field, losing it.
                if (&other == &ring) continue;
                for (int otherSlot = 0; otherSlot < 3; ++otherSlot)
                    if (IsNear(ring.Slots[slot], other.Slots[otherSlot]))
                        ring.Links[slot].push_back(&other.Occupants[otherSlot]);
            }
    for (int s = 0; s < kSymbols; ++s) {
        symbols_[s].Target1 = Point(kSymbolPlaces[s].target1);
        if (kSymbolPlaces[s].target2) symbols_[s].Target2 = Point(kSymbolPlaces[s].target2);
    }
}

bool CLevel_54_MG15::IsStarted() { return g_symbolsStarted; }
bool CLevel_54_MG15::IsDone() { return g_symbolsDone; }
void CLevel_54_MG15::ForgetRun() {
    g_symbolsStarted = g_symbolsDone = g_symbolsSkipped = false;
    g_symbolsIdle = true;
}

int CLevel_54_MG15::OnAction(const std::wstring& name, ERunType) {
    if (qrncore::EqualsNoCase(name, L"a_back_start")) {
        StartVisit();
    } else if (qrncore::EqualsNoCase(name, L"a_skip")) {
        if (!g_symbolsSkipped) {
            g_symbolsSkipped = true;
            // Occupants keep the old seating, which no longer matters: OnFrame turns no ring while
            // the skip flag is set, and StartVisit seats the symbols anew.
            for (SSymbol& symbol : symbols_) {
                symbol.MoveTime = 0.0f;
                symbol.From = symbol.Current = symbol.To = symbol.Target1;
            }
        }
    } else if (qrncore::EqualsNoCase(name, L"a_b54_mg15_start_mg")) {
        g_symbolsStarted = true;
    }
    return 1;
}

void CLevel_54_MG15::StartVisit() {
    SetCustomRender(L"S_Back_54_MG15", 1);
    for (int s = 0; s < kSymbols; ++s) {
        SSymbol& symbol = symbols_[s];
        symbol.Object = Binder().Object(Numbered(L"S_Simvol", s + 1), ENeed::Required);
        symbol.GlowObject1 = Binder().Object(kSymbolPlaces[s].glow1, ENeed::Optional);
        symbol.GlowObject2 = kSymbolPlaces[s].glow2 ? Binder().Object(kSymbolPlaces[s].glow2, ENeed::Optional) : nullptr;
    }
    for (int b = 0; b < kButtons; ++b) {
        SSymbolButton& button = buttons_[b];
        button.Pushed = Binder().Object(NumberedName(L"S_KnopkaPush_%.2d", b + 1), ENeed::Required);
        button.Default = Binder().Object(NumberedName(L"S_KnopkaDef_%.2d", b + 1), ENeed::Required);
        button.Selected = Binder().Object(NumberedName(L"S_KnopkaSel_%.2d", b + 1), ENeed::Optional);
        button.HitMesh = Binder().HitMesh(Numbered(L"T_Knopka", b + 1), ENeed::Required);
    }
    for (int r = 0; r < kRings; ++r) {
        rings_[r].Button = &buttons_[kRingPlaces[r].button - 1];
        // Cleared in place: Links point at these very fields, so they stay valid from visit to
        // visit.
        rings_[r].Occupants = {};
    }
    // Out before the symbols are placed: placing updates each glow object
    // to its value, and the first frame of a visit is drawn before the
    // next update (a glow left lit by the last visit would show in it).
    for (SSymbol& symbol : symbols_) symbol.MoveTime = symbol.Glow1 = symbol.Glow2 = 0.0f;
    for (int s = 0; s < kSymbols; ++s) {
        SSymbolRing& ring = rings_[kSymbolPlaces[s].ring - 1];
        const int slot = kSymbolPlaces[s].slot;
        ring.Occupants[slot] = &symbols_[s];
        symbols_[s].PlaceAt(ring.Slots[slot]);
    }
    g_symbolsStarted = g_symbolsDone = g_symbolsSkipped = false;
    g_symbolsStarted = Player().EpisodState.GetSimpleTaskState(L"push", L"B54Knopka") == kTaskStateDeleted;
    Arm();
}

void CLevel_54_MG15::UpdateButton(SSymbolButton& button, float dt, qrngame::CMouseCursor* cursor) {
    button.Hovered = 0;
    // Up still holds last frame's value here. Copied after the reset to 1, it would make WentDown
    // true in each frame the button is held, not just the first.
    button.PreviousUp = button.Up;
    button.Up = 1;
    if (g_symbolsStarted && PickAt(button.HitMesh, cursor, kNoCursor)) {
        button.Hovered = 1;
        const bool pressed = IsMouse(GetCore(), EMouse::LeftPress);
        if (pressed || IsMouse(GetCore(), EMouse::LeftHeld)) button.Up = 0;
        if (pressed) PlayOnce(GetCore(), L"54_Najimaem_na_knopku");
    }
    button.Glow = Approach(button.Glow, button.Hovered != 0, button.GlowSpeed * dt);
}

void CLevel_54_MG15::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    g_symbolsIdle = true;
    for (SSymbol& symbol : symbols_) {
        symbol.Update(dt);
        if (symbol.MoveTime > 0.0f) g_symbolsIdle = false;
    }
    if (!g_symbolsDone && !g_symbolsSkipped)
        for (SSymbolRing& ring : rings_) {
            // Each button serves one ring, so going through the rings updates it once a frame; a
            // second update in the same frame would overwrite PreviousUp.
            UpdateButton(*ring.Button, dt, cursor);
            if (ring.Button->WentDown() && g_symbolsIdle) ring.Rotate();
        }
    // Rotate has already set MoveTime on its symbols, so a turn begun in this frame cannot count
    // as solved; the win waits until the last slide ends.
    if (!g_symbolsDone && std::all_of(symbols_.begin(), symbols_.end(), [](const SSymbol& s) { return s.IsAtTarget(); })) {
        g_symbolsDone = true;
        Complete(L"a_b54_mg15_complete");
    }
}

int CLevel_54_MG15::UpdateObjects3D(float, qrngame::CMouseCursor*) {
    // Under a cover fade nothing advances, but the objects stay placed.
    UpdateLevel(0.0f, nullptr);
    return 0;
}

void CLevel_54_MG15::RenderCustomObject(SBackObject& record) {
    CScriptLevel::RenderCustomObject(record);
    if (!qrncore::EqualsNoCase(record.NameModel, L"S_Back_54_MG15")) return;
    // Index 2 is button 3, which is left out until the board is started.
    for (int b = 0; b < kButtons; ++b)
        if (b != 2 || g_symbolsStarted) buttons_[b].Render();
    for (const SSymbol& symbol : symbols_) symbol.Render();
}
