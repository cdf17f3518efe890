// The game panel's hidden-object list (eight places with a count), the
// found names that fly letter by letter from the list to their objects,
// and the collectible counter's window.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Log.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Both colours are ARGB values handed to SetColorText.
constexpr uint32_t kOpenColour = 0xFFD2D26E, kClosedColour = 0xFFED4D11;
// Flights keep their name inside the screen's half-width.
constexpr float kScreenHalf = 510.0f;
// Hidden x offset of the collectible window; a shift of 0 puts it at its own place.
constexpr float kCollectibleSlide = -330.0f;

// The count appears from two pieces up: three pieces of "Key" give "Key (3)", while one piece or
// none gives plain "Key".
std::wstring PlaceText(const SHogListEntry& entry) {
    if (entry.pieces.size() <= 1) return entry.name;
    return entry.name + L" (" + std::to_wstring(entry.pieces.size()) + L")";
}

}  // namespace

// Without an episode the key counts as closed, so the label still gets a defined colour.
uint32_t CGamePanel::HogColour(const std::wstring& key) {
    return episode_ && episode_->IsObjectOpenAny(key) ? kOpenColour : kClosedColour;
}

// Loads the episode's records for one task into the places. An empty task leaves the present list
// alone, and so does a task without records, which is also logged. The task name is kept because
// FindHogPiece later accepts pieces of that task alone.
void CGamePanel::SetHogList(const std::wstring& task) {
    if (task.empty()) return;
    hogScene_ = task;
    if (!episode_) return;
    std::vector<SHogItem> records;
    episode_->GetHogItems(records, task);
    if (records.empty()) {
        QRN_LOG_ERROR(L"Invalid complex object hog %s", task.c_str());
        return;
    }
    int count = 0;
    for (const SHogItem& r : records)
        if (r.ActiveIds.empty() == (r.Line == 0)) ++count;
    if (lOstalos_) lOstalos_->SetText(ostalosText_ + L" " + std::to_wstring(count));
    for (size_t i = 0; i < hogList_.size(); ++i) {
        SHogListEntry& entry = hogList_[i];
        // The place is blanked before the records are searched, so one that no record claims ends
        // up empty, with no text and no pieces.
        entry.empty = 1;
        entry.name.clear();
        entry.pieces.clear();
        if (entry.label) entry.label->SetText(std::wstring());
        for (const SHogItem& r : records) {
            if (r.ActiveIds.empty() || r.Line != static_cast<int>(i) + 1) continue;
            wchar_t number[16];
            // The number is padded to two digits. For task "attic" and first id 5 the key becomes
            // "THK_attic_05". It is built from the first id once and stays the same when pieces
            // are found later.
            std::swprintf(number, 16, L"_%.2d", r.ActiveIds.front());
            entry.key = L"THK_" + task + number;
            entry.name = r.Name;
            entry.empty = 0;
            entry.pieces.assign(r.ActiveIds.begin(), r.ActiveIds.end());
            // The record sets where the fade starts. UpdateHogLabels adds time to it and clamps it
            // to 0..1 as alpha, so a start of -0.5 keeps the name invisible for half a second and
            // then fades it in over one second.
            entry.fade = r.LineMark;
            if (entry.label) {
                entry.label->SetColorText(HogColour(entry.key));
                entry.label->SetText(PlaceText(entry));
            }
        }
    }
}

// Searches the places for a piece of the loaded task. The two output indices mean something only
// when the result is true; after a failed search they may be untouched or past the end.
bool CGamePanel::FindHogPiece(const std::wstring& task, int piece, size_t& place, size_t& index) const {
    if (task != hogScene_) return false;
    for (place = 0; place < hogList_.size(); ++place) {
        const std::vector<int>& pieces = hogList_[place].pieces;
        for (index = 0; index < pieces.size(); ++index)
            if (pieces[index] == piece) return true;
    }
    return false;
}

// The same search as MarkHogObjectFound, without changing the list, so a true answer means that
// call would accept the piece.
bool CGamePanel::CanMarkHogObjectFound(const std::wstring& task, int piece) {
    size_t place = 0, index = 0;
    return FindHogPiece(task, piece, place, index);
}

// Takes one piece off its place and starts the name's flight. The result tells whether the piece
// was on the list, not whether a flight began: a null object, or one that is no CStaticObject3D,
// is still marked found.
bool CGamePanel::MarkHogObjectFound(const std::wstring& task, int piece, qrngame::CBaseObject* object) {
    size_t place = 0, index = 0;
    if (!FindHogPiece(task, piece, place, index)) return false;
    SHogListEntry& entry = hogList_[place];
    entry.pieces.erase(entry.pieces.begin() + static_cast<std::ptrdiff_t>(index));
    // An emptied place keeps its text until the next list.
    if (entry.pieces.empty())
        entry.empty = 1;
    else if (entry.label)
        entry.label->SetText(PlaceText(entry));
    // This reads the entry's name, which is why an emptied place must not be cleared before it.
    StartFoundNameFlight(static_cast<int>(place), dynamic_cast<qrngame::CStaticObject3D*>(object));
    return true;
}

void CGamePanel::UpdateHogLabels(float dt) {
    for (SHogListEntry& entry : hogList_) {
        // The fade grows without limit and is clamped where it is used. The colour is asked for
        // again on each update, so a key that opens while the list is shown changes colour at
        // once.
        entry.fade += dt;
        if (!entry.label) continue;
        if (!entry.key.empty()) entry.label->SetColorText(HogColour(entry.key));
        entry.label->SetAlpha(std::clamp(entry.fade, 0.0f, 1.0f));
    }
}

void CGamePanel::RenderHogList() {
    if (mode_ != kModeHog) return;
    for (SHogListEntry& entry : hogList_) {
        if (!entry.label) continue;
        // The alpha belongs to the fade in UpdateHogLabels, so it is put back after drawing.
        const float alpha = entry.label->GetAlpha();
        RenderAt(entry.label, entry.home + qrnmath::Vec3f{0.0f, 0.0f, slideOffset_}, -1.0f);
        entry.label->SetAlpha(alpha);
    }
}

// Gives each letter a start time at or below zero; it leaves the list when its value passes zero.
// Up to ten letters are 0.08 s apart, so five get 0, -0.08, -0.16, -0.24, -0.32. Longer names
// share 0.8 s: twenty letters are 0.04 s apart and the last starts at -0.76.
std::vector<float> CGamePanel::LetterDelays(size_t letters) {
    std::vector<float> delays(letters);
    const float step = letters > 10 ? 0.8f / static_cast<float>(letters) : 0.08f;
    for (size_t k = 0; k < letters; ++k) delays[k] = -step * static_cast<float>(k);
    return delays;
}

void CGamePanel::StartFoundNameFlight(int place, qrngame::CStaticObject3D* object) {
    // Without the object or the flying label there is nothing to fly to or with.
    auto* moveText = dynamic_cast<qrngame::CGUILabel*>(lMoveText_);
    if (!object || !moveText) return;
    const SHogListEntry& entry = hogList_[static_cast<size_t>(place)];
    qrnmath::Vec3f o = object->GetPosition3D();
    o.z += object->GetWorldMatrix3D().m[3][2];
    moveText->SetText(entry.name);
    // The text must be set before it is measured. With a half-width of 60 and an object at x 480,
    // the right edge would reach 540, so the name is centred at 450. For a name wider than the
    // screen the second test has the last word and keeps the left edge inside.
    const float half = moveText->GetTextLenght() / 2.0f;
    if (o.x + half > kScreenHalf) o.x = kScreenHalf - half;
    if (o.x - half < -kScreenHalf) o.x = -kScreenHalf + half;
    SFoundNameFlight flight;
    flight.labelPoint = entry.label ? entry.label->GetPosition3D() : entry.home;
    // The letters fly at the label's depth, y, and the finished name is then shown at the object's
    // own y.
    flight.objectPoint = {o.x, flight.labelPoint.y, o.z - 15.0f};
    flight.displayPoint = {o.x, o.y, o.z - 15.0f};
    flight.text = entry.name;
    flight.letterDelays = LetterDelays(entry.name.size());
    // A bare pointer that RenderFoundNameFlights uses until the flight is erased, so the object
    // has to outlive the flight.
    flight.object = object;
    flights_.push_back(std::move(flight));
}

// Moves each flight through its states: 0 while letters fly, 1 while the object glows, 2 while
// name and object fade, 3 when done and erased in the same update. States 1 and 2 take one second
// each. State 0 ends when the last letter arrives, so its length depends on the name; an empty
// name passes it at the first update.
void CGamePanel::UpdateFoundNameFlights(float dt) {
    for (SFoundNameFlight& f : flights_) {
        if (f.state == 0) {
            f.time += dt;
            bool all = true;
            for (float& delay : f.letterDelays) {
                if (delay < f.limit) delay = std::min(delay + dt, f.limit);
                all = all && delay >= f.limit;
            }
            if (all) {
                f.state = 1;
                f.time = 0.0f;
                f.limit = 1.0f;
            }
        } else if (f.state == 1 || f.state == 2) {
            f.time += dt;
            if (f.time >= f.limit) {
                f.time = 0.0f;
                f.limit = 1.0f;
                ++f.state;
            }
        }
    }
    std::erase_if(flights_, [](const SFoundNameFlight& f) { return f.state == 3; });
}

void CGamePanel::RenderFoundNameFlights() {
    auto* moveText = dynamic_cast<qrngame::CGUILabel*>(lMoveText_);
    if (!moveText) return;
    for (const SFoundNameFlight& f : flights_) {
        qrngame::CStaticObject3D* object = f.object;
        if (f.state == 0) {
            // The pop takes the first half second of the flight: the scale rises to 1.3 at 0.25 s
            // and is back at 1 at 0.5 s, however long the letters still fly.
            const float c = std::clamp(2.0f * f.time, 0.0f, 1.0f);
            const float scale = 1.0f + 0.3f * std::sin(kPi * c);
            // The object pops as its name leaves the list, where it lies: it
            // keeps the space the scene draws it in. Through the scene's
            // camera it jumped toward the middle of the screen while it grew.
            if (object) {
                object->SetScaleX(scale);
                object->SetScaleZ(scale);
                object->SetAlpha(1.0f);
                object->Render();
            }
            // One label serves all flights, so text, alpha and position are set again before each
            // draw.
            moveText->SetText(f.text);
            moveText->SetAlpha(1.0f);
            for (size_t k = 0; k < f.letterDelays.size(); ++k) {
                // A letter still waiting has a negative value, which is held at 0 and so keeps it
                // at its start in the list. Dividing by the limit brings the rest to 0..1.
                const float u = std::max(f.letterDelays[k], 0.0f) / f.limit;
                qrnmath::Vec3f point = f.labelPoint * (1.0f - u) + f.objectPoint * u;
                // The arc adds nothing at either end and the full arcHeight halfway, at u = 0.5.
                point.z += 4.0f * u * (1.0f - u) * f.arcHeight;
                moveText->SetPosition3D(point);
                moveText->RenderSymbol(static_cast<int>(k));
            }
            continue;
        }
        moveText->SetText(f.text);
        moveText->SetPosition3D(f.displayPoint);
        moveText->SetAlpha(1.0f);
        if (f.state == 1) {
            // The glow rises from 0 to 1 at mid-state and falls back, so the overlay drawn over
            // the solid object peaks at alpha 0.5.
            const float glow = std::sin(kPi * f.time / f.limit);
            if (object) {
                object->SetAlpha(1.0f);
                object->Render();
                object->SetAlpha(0.5f * glow);
                object->RenderAsOverlay(0.5f * glow);
                object->SetAlpha(1.0f);
            }
        } else if (f.state == 2) {
            const float fade = (f.limit - f.time) / f.limit;
            if (object) {
                object->SetAlpha(fade);
                object->Render();
                // The object's alpha goes back to 1 after the draw, so the fade does not stay on
                // an object that others may draw too.
                object->SetAlpha(1.0f);
            }
            moveText->SetAlpha(fade);
        }
        moveText->RenderAlways();
    }
}

void CGamePanel::AddCollectible() {
    if (!collectibleShown_) {
        collectibleShown_ = 1;
        // The timer starts 0.1 s before the 1.5 s mark at which UpdateCollectible plays the sound.
        // A further find while the window is up raises the number but does not restart the timer.
        collectibleTimer_ = 1.4f;
    }
    g_currentUser.CollectibleCount += 1;
    wchar_t text[32];
    std::swprintf(text, 32, L"%i/18", g_currentUser.CollectibleCount);
    if (auto* label = dynamic_cast<qrngame::CGUILabel*>(lGhost_)) label->SetText(text);
}

// Runs the window's timeline: sound at 1.5 s, sliding in until 2, open until 5, sliding out until
// 5.5, then hidden. RenderCollectibleWindow derives the position from the same timer, so the marks
// in both must change together.
void CGamePanel::UpdateCollectible(float dt, qrngame::CMouseCursor* cursor) {
    if (!collectibleShown_) return;
    const float old = collectibleTimer_;
    collectibleTimer_ += dt;
    // Comparing the time before and after the step makes this fire once, whatever the step's
    // length.
    if (old < 1.5f && collectibleTimer_ >= 1.5f) {
        PlaySound(L"I_Informaciya_o_fleshkah");
        FlashDiaryButton(1);
    }
    if (collectibleTimer_ > 5.5f) {
        collectibleShown_ = 0;
        collectibleTimer_ = 0.0f;
        return;
    }
    // Closed early only once it has fully slid in.
    qrncore::CInputSystem* input = GetCore() ? GetCore()->GetInput() : nullptr;
    if (collectibleTimer_ > 2.0f && collectibleTimer_ < 5.0f && cursor && input && input->IsButton(0, 1) &&
        closeWindowTrigger_ && closeWindowTrigger_->PickOrthoPointY(cursor->GetPosition3D(1)))
        collectibleTimer_ = 5.0f;
}

void CGamePanel::RenderCollectibleWindow() {
    if (!ghostWindowBack_ || !collectibleShown_) return;
    const float t = collectibleTimer_;
    // The window is fully out unless a phase below says otherwise. At 1.75 s it is halfway in, at
    // -165; at 5.25 s it is halfway out, at -165 again.
    float shift = kCollectibleSlide;
    if (t > 5.0f)
        shift = 2.0f * kCollectibleSlide * (t - 5.0f);
    else if (t > 2.0f)
        shift = 0.0f;
    else if (t > 1.5f)
        shift = (1.0f - 2.0f * (t - 1.5f)) * kCollectibleSlide;
    const qrnmath::Vec3f offset{shift, 0.0f, 0.0f};
    const qrnmath::Vec3f own = ghostWindowBack_->GetPosition3D();
    // The shift is applied for the draw and then undone; otherwise it would add up from frame to
    // frame.
    ghostWindowBack_->SetPosition3D(own + offset);
    ghostWindowBack_->Render();
    ghostWindowBack_->SetPosition3D(own);
    // The window's texts are hidden in the form and drawn only here.
    for (qrngame::CGUIBaseObject* label : {lGhost_, lGhost2_}) {
        if (!label) continue;
        const qrnmath::Vec3f home = label->GetPosition3D();
        label->SetPosition3D(home + offset);
        label->RenderAlways();
        label->SetPosition3D(home);
    }
}
