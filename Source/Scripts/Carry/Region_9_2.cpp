/*
 * Runs a bolt-and-key puzzle in which Start binds the scene's objects, state actions restore
 * progress, and OnFrame plays the game while the region is armed. Each frame it advances the
 * screwing delay and the flights home, then hands the cursor point to EmptyHanded, CarryBolt or
 * CarryKey according to held_. A socket goes from empty to loose when a bolt is set and leaves
 * loose when the key screws it, and screwed_ counts towards completion. Start clears all of this
 * and disarms, so restoring actions have to come after it.
 */
#include "Scripts/Carry/Region_9_2.h"

#include <cmath>
#include <cwchar>

#include "QRNCore/Utf.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

const wchar_t* const kKeyName = L"SF_B9R2Klyuch";
const wchar_t* const kTake = L"cur_vzat";
const wchar_t* const kSocketCursor = L"cur_shesternya";
// Where carried items hang from the cursor.
const qrnmath::Vec3f kBoltHang{0.0f, 0.0f, -50.0f};
const qrnmath::Vec3f kKeyHang{50.0f, 0.0f, -30.0f};

// The number n of a name `stem` + n (1 to 4), or 0.
int NumberAfter(const std::wstring& name, const wchar_t* stem) {
    // The number is exactly one character, so with the stem "a_bolt_stoit_b9r2_" a name ending in
    // "3" gives 3, while endings "03" or "5" give 0. Zero doubles as "no match", which lets
    // OnAction chain these calls as conditions.
    const size_t length = std::wcslen(stem);
    if (name.size() != length + 1 || !qrncore::EqualsNoCase(name.substr(0, length), stem)) return 0;
    const int number = name[length] - L'0';
    return number >= 1 && number <= CRegion_9_2::kBolts ? number : 0;
}

}  // namespace

void CRegion_9_2::SItem::PlaceAt(const qrnmath::Vec3f& at) {
    if (object) object->SetPosition3D(at);
    // The hit mesh need not share the object's position, so it moves by the same shift. With rest
    // x 100 and pickRest x 110, placing the object at x 50 puts the mesh at x 60.
    if (pick) pick->SetPosition3D(pickRest + (at - rest));
}

void CRegion_9_2::SItem::FlyHome(const qrnmath::Vec3f& from) {
    flightStart = from;
    time = 0.0f;
    flying = true;
    // An item in flight cannot be taken; UpdateFlight makes it available again on landing.
    available = false;
}

bool CRegion_9_2::SItem::UpdateFlight(float dt) {
    if (!flying) return false;
    time += kFlightRate * dt;
    // At 1.2 per second a flight lasts about 0.83 s. Landing places the item exactly at rest, so
    // the overshoot of the last frame leaves no drift.
    if (time >= 1.0f) {
        time = 0.0f;
        flying = false;
        available = true;
        PlaceAt(rest);
        return true;
    }
    const qrnmath::Vec3f d = rest - flightStart;
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    qrnmath::Vec3f side{};
    // The sideways direction is the flight's x-z direction turned a quarter. With no x-z distance
    // it stays zero, which avoids a division by zero and gives a straight flight.
    if (length > 0.0f) side = {-d.z / length, 0.0f, d.x / length};
    // The bulge is zero at both ends and largest halfway, at an eighth of the distance: a flight
    // of 400 along x swings out 0.25 * 0.5 * 400 = 50 along z.
    const float bulge = (1.0f - time) * time * 0.5f * std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    PlaceAt(flightStart + d * time + side * bulge);
    return false;
}

int CRegion_9_2::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_back_start")) {
        Start();
    } else if (qrncore::EqualsNoCase(name, L"a_bolti_b9_r2_start")) {
        Arm();
        held_ = -1;
    } else if (const int set = NumberAfter(name, L"a_bolt_stoit_b9r2_")) {
        sockets_[static_cast<size_t>(set - 1)].empty = false;
        sockets_[static_cast<size_t>(set - 1)].loose = true;
    } else if (const int screwed = NumberAfter(name, L"a_bolt_zakruchen_b9r2_")) {
        // A restored screwing counts like a played one: after two of these, two more in CarryKey
        // reach kBolts.
        ++screwed_;
        sockets_[static_cast<size_t>(screwed - 1)].empty = false;
        sockets_[static_cast<size_t>(screwed - 1)].loose = false;
    } else if (const int lying = NumberAfter(name, L"a_bolt_lejit_b9_r2_")) {
        bolts_[static_cast<size_t>(lying - 1)].available = true;
    }
    return 1;
}

void CRegion_9_2::Start() {
    screwed_ = 0;
    const auto item = [this](const std::wstring& object, const std::wstring& pick) {
        const SBound bound = Binder().Bind(object, pick, ENeed::Required);
        SItem made{.object = bound.geometry, .pick = bound.hitMesh, .rest = bound.start};
        // Without a hit mesh pickRest stays zero, and PlaceAt skips the mesh as well.
        if (made.pick) made.pickRest = made.pick->GetPosition3D();
        return made;
    };
    key_ = item(kKeyName, L"T_TakeKlyuch");
    // The key can be taken from the start, whereas each bolt waits for its "a_bolt_lejit_b9_r2_"
    // action.
    key_.available = true;
    for (int n = 1; n <= kBolts; ++n) {
        // Assigning whole new items and sockets also drops the flags of an earlier visit: bolts
        // become unavailable, sockets empty and not loose. Bolt 3 binds "S_BoltLejit_03" with
        // "T_TakeBolt3".
        bolts_[static_cast<size_t>(n - 1)] =
            item(NumberedName(L"S_BoltLejit_%.2d", n), NumberedName(L"T_TakeBolt%d", n));
        sockets_[static_cast<size_t>(n - 1)] =
            SSocket{.bolt = Binder().HitMesh(NumberedName(L"T_Bolt%d", n), ENeed::Required),
                    .key = Binder().HitMesh(NumberedName(L"T_Klyuch%d", n), ENeed::Required)};
    }
    busy_ = false;
    busyTime_ = 0.0f;
    held_ = -1;
    Disarm();
}

int CRegion_9_2::BoltUnder(const qrnmath::Vec3f& point) const {
    // Where hit meshes overlap, the lowest-numbered available bolt wins.
    for (int b = 0; b < kBolts; ++b)
        if (bolts_[static_cast<size_t>(b)].available && IsOver(bolts_[static_cast<size_t>(b)].pick, point)) return b;
    return -1;
}
int CRegion_9_2::EmptySocketUnder(const qrnmath::Vec3f& point) const {
    for (int s = 0; s < kBolts; ++s)
        if (sockets_[static_cast<size_t>(s)].empty && IsOver(sockets_[static_cast<size_t>(s)].bolt, point)) return s;
    return -1;
}
int CRegion_9_2::LooseSocketUnder(const qrnmath::Vec3f& point) const {
    for (int s = 0; s < kBolts; ++s)
        if (sockets_[static_cast<size_t>(s)].loose && IsOver(sockets_[static_cast<size_t>(s)].key, point)) return s;
    return -1;
}

void CRegion_9_2::EmptyHanded(const qrnmath::Vec3f& point, qrngame::CMouseCursor& cursor) {
    const bool click = IsMouse(GetCore(), EMouse::LeftClick);
    if (const int bolt = BoltUnder(point); bolt >= 0) {
        cursor.SetCursor(kTake, 0);
        if (click) held_ = bolt;
    }
    // Testing held_ again keeps a click that has just taken a bolt from taking the key as well.
    if (held_ < 0 && key_.available && IsOver(key_.pick, point)) {
        cursor.SetCursor(kTake, 0);
        if (click) held_ = kKey;
    }
    if (EmptySocketUnder(point) >= 0) {
        cursor.SetCursor(kSocketCursor, 0);
        if (click) Run(L"a_b9_r2_bolt_text");
    }
    if (LooseSocketUnder(point) >= 0) {
        cursor.SetCursor(kSocketCursor, 0);
        if (click) Run(L"a_b9_r2_klyuch_text");
    }
}

void CRegion_9_2::CarryBolt(const qrnmath::Vec3f& point, qrngame::CMouseCursor& cursor) {
    SItem& bolt = bolts_[static_cast<size_t>(held_)];
    // Only the object follows the cursor. Its hit mesh stays at the resting place, which is what
    // lets overHome below recognise a click there.
    if (bolt.object) bolt.object->SetPosition3D(point + kBoltHang);
    const bool click = IsMouse(GetCore(), EMouse::LeftClick);
    if (const int s = EmptySocketUnder(point); s >= 0) {
        cursor.SetCursor(kSocketCursor, 0);
        if (click) {
            sockets_[static_cast<size_t>(s)].empty = false;
            sockets_[static_cast<size_t>(s)].loose = true;
            bolt.available = false;
            Run(NumberedName(L"a_b9_postavit_bolt_%d", s + 1));
            // The lying bolt is hidden by its number, so this has to come before held_ is cleared.
            ApplyVisible(NumberedName(L"S_BoltLejit_%.2d", held_ + 1), 0, L"", 0);
            held_ = -1;
            PlayOnce(GetCore(), L"09_Vstavlyaem_vint");
            // Leaving here keeps the put-down test below from sending a bolt home that was just
            // set.
            return;
        }
    }
    // While a bolt is carried its available flag stays set; setting it in a socket clears the
    // flag.
    const bool overHome = bolt.available && IsOver(bolt.pick, point);
    if (IsMouse(GetCore(), EMouse::RightClick) || (click && overHome)) {
        bolt.FlyHome(point + kBoltHang);
        held_ = -1;
    }
}

void CRegion_9_2::CarryKey(const qrnmath::Vec3f& point, qrngame::CMouseCursor& cursor) {
    if (key_.object) key_.object->SetPosition3D(point + kKeyHang);
    const bool click = IsMouse(GetCore(), EMouse::LeftClick);
    if (const int s = LooseSocketUnder(point); s >= 0) {
        cursor.SetCursor(kSocketCursor, 0);
        // A new screwing waits until OnFrame has ended the last one, kBusySeconds later. A click
        // during that wait goes on to the put-down test. After a screwing the key stays in hand,
        // ready for the next socket.
        if (click && !busy_) {
            PlayOnce(GetCore(), L"09_Klyuchom_zakruchivaem_vint");
            sockets_[static_cast<size_t>(s)].loose = false;
            Run(NumberedName(L"a_b9_zakrutit_bolt_%d", s + 1));
            ++screwed_;
            busy_ = true;
            busyTime_ = 0.0f;
            // screwed_ includes bolts restored by OnAction, so the last screwing of this visit
            // need not be its fourth.
            if (screwed_ >= kBolts) {
                ApplyVisible(kKeyName, 0, L"alpha-_0.5", 0);
                Complete(L"a_bolti_final_b9_r2");
            }
            return;
        }
    }
    if (IsMouse(GetCore(), EMouse::RightClick) || (click && IsOver(key_.pick, point))) {
        key_.FlyHome(point + kKeyHang);
        held_ = -1;
    }
}

void CRegion_9_2::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    qrnmath::Vec3f point;
    // Without a cursor point the whole frame is skipped, so the delay and the flights stand still
    // too.
    if (!IsArmed() || !CursorPoint(cursor, point)) return;
    if (busy_) {
        busyTime_ += dt;
        if (busyTime_ >= kBusySeconds) {
            busy_ = false;
            busyTime_ = 0.0f;
        }
    }
    // The bolts are listed one by one, so a change of kBolts needs a change here. An item becomes
    // available again in the frame it lands and can be taken in that same frame.
    for (SItem* item : {&key_, &bolts_[0], &bolts_[1], &bolts_[2], &bolts_[3]})
        if (item->UpdateFlight(dt)) PlayOnce(GetCore(), L"Popadanie_obekta_na_igrovuyu_panel");
    // What was held at the frame's start decides, so the click that takes
    // an item does not also put it down.
    const int held = held_;
    if (held < 0)
        EmptyHanded(point, *cursor);
    else if (held == kKey)
        CarryKey(point, *cursor);
    else
        CarryBolt(point, *cursor);
}

int CRegion_9_2::DrawFromParent() {
    if (IsArmed()) {
        if (key_.flying && key_.object) key_.object->Render();
        for (SItem& bolt : bolts_)
            if (bolt.flying && bolt.object) bolt.object->Render();
        // held_ is 0 to 3 for a bolt, kKey (4) for the key and -1 for nothing, so the key has to
        // be ruled out before indexing bolts_.
        const SItem* held = held_ == kKey ? &key_ : held_ >= 0 ? &bolts_[static_cast<size_t>(held_)] : nullptr;
        if (held && held->object) held->object->Render();
    }
    return CScriptRegion::DrawFromParent();
}

int CRegion_9_2::FirstIndex(bool (*qualifies)(const CRegion_9_2&, int), const wchar_t* format, bool hitMesh) {
    for (int n = 0; n < kBolts; ++n)
        if (qualifies(*this, n)) {
            // Indices count from 0 and scene names from 1. The hitMesh flag chooses between the
            // triangle and the object lookup.
            const std::wstring name = NumberedName(format, n + 1);
            return hitMesh ? GetTriangleIndex(name) : GetObjectIndex(name);
        }
    return -1;
}

int CRegion_9_2::ShowRegionHint(int /*flag*/) {
    // Not in play: the region's own hint search, asked as a plain search.
    if (!IsArmed()) return CScriptRegion::ShowRegionHint(0);
    const auto point = [this](int index, int slot) {
        // A negative index means that nothing qualified, and then no hint is shown in that slot.
        if (index >= 0) ShowHintAtObject(index, nullptr, slot);
    };
    const auto availableBolt = [](const CRegion_9_2& r, int n) { return r.Bolt(n).available; };
    const auto emptySocket = [](const CRegion_9_2& r, int n) { return r.Socket(n).empty; };
    const auto looseSocket = [](const CRegion_9_2& r, int n) { return r.Socket(n).loose; };
    bool anyLoose = false;
    for (const SSocket& socket : sockets_) anyLoose = anyLoose || socket.loose;
    if (held_ == kKey && anyLoose) {
        point(FirstIndex(looseSocket, L"T_Klyuch%d", true), 0);
    } else if (held_ >= 0 && held_ < kKey) {
        point(FirstIndex(emptySocket, L"T_Bolt%d", true), 0);
    } else if (held_ < 0 && anyLoose) {
        point(GetTriangleIndex(L"T_TakeKlyuch"), 0);
        point(FirstIndex(looseSocket, L"T_Klyuch%d", true), 1);
    } else {
        // Reached with empty hands, or with the key in hand, when no socket is loose: a bolt has
        // to be set first, so a free bolt and an empty socket are shown together in slots 0 and 1.
        point(FirstIndex(availableBolt, L"S_BoltLejit_%.2d", false), 0);
        point(FirstIndex(emptySocket, L"T_Bolt%d", true), 1);
    }
    return 1;
}
