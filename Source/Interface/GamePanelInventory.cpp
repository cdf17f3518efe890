// The game panel's inventory strip and the carried item: adding, removing,
// scrolling, the fly-in and removal animations, taking an item onto the
// cursor, putting it back, and returning a carried scene object to its place.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Common/StoryView.h"
#include "Interface/GamePanel.h"
#include "Interface/PredmetMenu.h"
#include "Logic/BaseEpisod.h"
#include "Logic/LogicRecords.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Log.h"
#include "QRNGame/GUIBaseObject.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kStripSpeed = 500.0f;        // units per second along the strip
constexpr float kPlaceHalf = 0.45f * 86.0f;  // half a place, for clicks
constexpr float kReturnReach = 25.0f;        // a left click this near returns a scene object

// Distance in the x-z plane, where the panel lays things out; the depth y is left out.
float DistanceXZ(const qrnmath::Vec3f& a, const qrnmath::Vec3f& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

// The first visible item sits at origin_ and the others follow at kPlaceSpacing. With
// firstVisible_ at 3, item 5 is two spacings to the right and item 2 one to the left. The panel's
// slideOffset_ is not included; callers add it.
qrnmath::Vec3f CGamePanel::PlacePoint(int index) const {
    return origin_ + qrnmath::Vec3f{static_cast<float>(index - firstVisible_) * kPlaceSpacing, 0.0f, 0.0f};
}

// Looks at the first count_ records alone. Those behind them are spares kept for reuse and may
// still hold the name of a removed item.
int CGamePanel::FindItem(const std::wstring& name) const {
    for (int i = 0; i < count_; ++i)
        if (items_[static_cast<size_t>(i)]->name == name) return i;
    return -1;
}

void CGamePanel::PlaySound(const wchar_t* name) {
    if (GetCore() && GetCore()->GetSound()) GetCore()->GetSound()->Play(name, 0.0f, 1);
}

// Without an episode the answer is 1, the same as an action that agreed.
int CGamePanel::RunEpisodeAction(const std::wstring& action) {
    return episode_ ? episode_->RunAction(action, ERunType::Plain, nullptr, -1) : 1;
}

// With no source the item appears in the strip directly, without a flight.
bool CGamePanel::AddItem(const std::wstring& item) {
    return AddItem(item, std::wstring());
}

// Returns true when the item is in the strip afterwards, also if it was there before. The limit is
// tested first, so a full strip answers false even for an item it holds. An unknown name is
// refused before any record is touched.
bool CGamePanel::AddItem(const std::wstring& name, const std::wstring& source) {
    if (count_ >= kMaxItems) {
        QRN_LOG_ERROR(L"Too many items (%s is not added)", name.c_str());
        return false;
    }
    if (FindItem(name) >= 0) return true;
    const IStoryView* story = GetStoryView();
    const SPredmetInfo* info = story ? story->FindPushPredmet(name) : nullptr;
    if (!info) {
        QRN_LOG_ERROR(L"AddSimpleObject. No find predmet for logic %s", name.c_str());
        return false;
    }
    // Claims the first spare record. items_ must therefore hold a record at each index below
    // kMaxItems.
    const int index = count_++;
    SPanelItem& item = *items_[static_cast<size_t>(index)];
    item.progress = 0.0f;
    item.name = name;
    item.panelText = info->TextPanel;
    // An item without a model still has its place, tooltip and actions.
    // A record is reused: a model still carried from it is let go first.
    if (carriedModel_ && carriedModel_ == item.model.get()) carriedModel_ = nullptr;
    item.model.reset();
    if (!info->Model.IsEmpty()) {
        item.model = std::make_unique<qrngame::CStaticObject3D>(GetCore());
        item.model->GetMesh()->Clone(info->Model, 2);
    }
    item.home = PlacePoint(index);
    // Four points work together: home is the place the item belongs in, current slides toward
    // home, start is where a flight begins, and draw is where the model is shown. Current is set
    // before the scroll below, so that the item has a way to slide.
    item.start = item.current = item.draw = item.home;
    if (count_ > kVisiblePlaces) {
        // The new item takes the last visible place and slides into it.
        ScrollItems(count_ - kVisiblePlaces);
        item.home = PlacePoint(index);
    }
    item.state = 1;
    // An item from the menu starts at its menu position in state 0, and UpdateItems flies it in.
    // Others start in state 1, at rest in the strip.
    if (source == L"p_menu" && predmetMenu_) {
        item.start = predmetMenu_->GetItemPosition();
        item.state = 0;
    }
    item.draw = item.start;
    return true;
}

// Only marks the item; UpdateItems lets state 2 run for about a third of a second and then takes
// the record out. A carried item is released first with 2, which leaves its state alone, so the
// cursor holds no pointer to a model about to be destroyed.
void CGamePanel::RemoveItem(const std::wstring& name) {
    g_currentUser.RemoveCounter(name);
    if (carriedName_ == name) DropCursorItem(2);
    for (int i = 0; i < count_; ++i) {
        SPanelItem& item = *items_[static_cast<size_t>(i)];
        if (item.name != name) continue;
        item.state = 2;
        item.progress = 0.0f;
    }
}

// Changes the homes and nothing else; UpdateItems then moves the items there at kStripSpeed. The
// index is not checked here, so callers keep it in range.
void CGamePanel::ScrollItems(int first) {
    firstVisible_ = first;
    for (int i = 0; i < count_; ++i) items_[static_cast<size_t>(i)]->home = PlacePoint(i);
}

// Gives the item's place, not its sliding position, or a default vector if the name is not in the
// strip. With scroll set, the strip first moves just far enough: with seven visible places
// starting at 0, item 9 makes 3 the first visible. The scroll must come first because PlacePoint
// depends on it.
qrnmath::Vec3f CGamePanel::GetItemPosition(const std::wstring& name, int scroll) {
    qrnmath::Vec3f result;
    for (int i = 0; i < count_; ++i) {
        if (items_[static_cast<size_t>(i)]->name != name) continue;
        if (scroll) {
            if (i < firstVisible_) ScrollItems(i);
            else if (i > firstVisible_ + kVisiblePlaces - 1) ScrollItems(i - (kVisiblePlaces - 1));
        }
        result = PlacePoint(i);
    }
    return result;
}

std::wstring CGamePanel::GetCursorItemName() { return carriedName_; }
bool CGamePanel::IsCursorItem(const std::wstring& item) { return carriedName_ == item; }
// An item without a model can be carried by name, and then this is false although IsHandEmpty is
// false too.
bool CGamePanel::HasCursorItem() { return !carriedName_.empty() && carriedModel_; }
// The hand stays busy while a scene object is still flying back.
bool CGamePanel::IsHandEmpty() { return carriedName_.empty() && !returningModel_; }

// Puts an item on the cursor. A strip item of that name takes precedence over the scene model.
// carriedModel_ does not own what it points to: the strip record or the scene does.
void CGamePanel::TakeItemToCursor(const std::wstring& name, qrngame::CBaseObject* sceneModel) {
    takeGuard_ = 1;
    carriedName_ = name;
    carriedModel_ = nullptr;
    const int index = FindItem(name);
    if (index >= 0) {
        SPanelItem& item = *items_[static_cast<size_t>(index)];
        carriedModel_ = item.model.get();
        // State 4 keeps the item out of the strip's drawing while it holds its place there.
        item.state = 4;
        carriedFromStrip_ = 1;
        return;
    }
    if (auto* model = dynamic_cast<qrngame::CBaseGeometryObject*>(sceneModel)) {
        carriedFromStrip_ = 0;
        carriedModel_ = model;
        model->LoadTransformForMesh();
        // Remembered now, because RenderCursorItem may move the model itself along with the
        // cursor.
        returnPoint_ = model->GetPosition3D();
    }
}

// The item of the strip flies back into its place from where its model is.
static void FlyBackFrom(SPanelItem& item, const qrngame::CBaseGeometryObject* carried) {
    item.progress = 0.0f;
    // The model stands where it was last placed, so the flight begins there without a jump.
    // Without a model the earlier start point is used.
    if (carried) item.draw = item.start = carried->GetPosition3D();
    item.state = 0;
}

// Sends the carried object back to returnPoint_, reopens its "sfind" task and runs its return
// action. The name is cleared last since these steps need it. The flight itself runs in
// UpdateItems, through returningModel_.
void CGamePanel::ReturnCarriedToScene() {
    if (episode_) episode_->OnInventoryItem(carriedName_);
    if (carriedModel_) {
        returningModel_ = carriedModel_;
        returnFrom_ = carriedModel_->GetPosition3D();
        returnProgress_ = 0.0f;
    }
    if (episode_) {
        episode_->OpenSimpleTask(L"sfind", carriedName_, std::wstring(), std::wstring(), 0);
        episode_->RunAction(L"a_return_sfind_" + carriedName_, ERunType::Plain, nullptr, -1);
    }
    carriedName_.clear();
    carriedModel_ = nullptr;
}

// Empties the cursor in one of three ways. With 1 a strip item flies back to its place and
// anything else returns to the scene; with 0 a strip item is back in its place without a flight;
// other values just let go.
void CGamePanel::DropCursorItem(int how) {
    // The episode is told once per drop: here for the other ways, and inside the branches below
    // for 1.
    if (!carriedName_.empty() && episode_ && how != 1) episode_->OnInventoryItem(carriedName_);
    const int index = carriedName_.empty() ? -1 : FindItem(carriedName_);
    if (how == 1) {
        if (index >= 0) {
            if (episode_) episode_->OnInventoryItem(carriedName_);
            FlyBackFrom(*items_[static_cast<size_t>(index)], carriedModel_);
        } else if (!carriedName_.empty()) {
            // Reported to the episode as part of the return.
            ReturnCarriedToScene();
        }
    } else if (how == 0 && index >= 0) {
        SPanelItem& item = *items_[static_cast<size_t>(index)];
        item.progress = 0.0f;
        if (carriedModel_) item.draw = item.start = carriedModel_->GetPosition3D();
        // Only a carried item goes back to rest; a removal already under way must not be
        // cancelled.
        if (item.state == 4) item.state = 1;
    }
    carriedName_.clear();
    carriedModel_ = nullptr;
}

// The progress can step past 1 in the last update, so it is held there and the object lands
// exactly on returnPoint_. The arc peaks halfway at 0.3 of the distance: 60 units for a way of
// 200.
qrnmath::Vec3f CGamePanel::ReturnFlightPoint() const {
    const float u = std::min(returnProgress_, 1.0f);
    qrnmath::Vec3f point = returnFrom_ * (1.0f - u) + returnPoint_ * u;
    point.z += 4.0f * u * (1.0f - u) * 0.3f * DistanceXZ(returnFrom_, returnPoint_);
    return point;
}

void CGamePanel::UpdateItems(float dt, qrngame::CMouseCursor* cursor) {
    // 1. Scrolling by seven.
    if (bLeft_ && bRight_) {
        bLeft_->SetEnable(firstVisible_ != 0);
        // Enabled while items remain to the right of the visible places.
        bRight_->SetEnable(firstVisible_ < count_ - kVisiblePlaces);
        bLeft_->Update(dt, cursor);
        if (bLeft_->GetEvent() & 0x10) ScrollItems(std::max(0, firstVisible_ - kVisiblePlaces));
        bRight_->Update(dt, cursor);
        // The last page is cut short so no empty places show: with ten items and seven places,
        // right goes from 0 to 3, and left from there back to 0.
        if (bRight_->GetEvent() & 0x10)
            ScrollItems(std::max(0, std::min(firstVisible_ + kVisiblePlaces, count_ - kVisiblePlaces)));
        if (mode_ != kModePush) {
            bLeft_->SetEnable(0);
            bRight_->SetEnable(0);
        }
    }
    // 2. Flights and removals.
    for (int i = 0; i < count_; ++i) {
        SPanelItem& item = *items_[static_cast<size_t>(i)];
        if (item.state == 0) {
            item.progress += dt;
            if (item.progress < 1.0f) {
                const float s = (1.0f - std::cos(kPi * item.progress)) * 0.5f;
                // The flight eases in and out and aims at current, not at a fixed point, so it
                // still lands correctly if the strip scrolls meanwhile.
                item.draw = item.current * s + item.start * (1.0f - s);
                item.draw.z += 4.0f * s * (1.0f - s) * DistanceXZ(item.start, item.current) * 0.35f;
            } else {
                item.draw = item.current;
                item.state = 1;
                PlaySound(L"Popadanie_obekta_na_igrovuyu_panel");
            }
        } else if (item.state == 2) {
            item.progress += 3.0f * dt;
            if (item.progress > 1.0f) item.state = 3;
        }
        const float gap = item.home.x - item.current.x;
        // The step is limited to the remaining gap, so an item never overshoots. At 0.02 s a step
        // is 10 units: a gap of 30 shrinks to 20, a gap of 4 closes.
        const float step = kStripSpeed * dt;
        item.current.x += std::clamp(gap, -step, step);
        // Flying and carried items keep their own draw point.
        if (item.state == 1 || item.state == 2) item.draw = item.current;
    }
    // 3. Compaction.
    bool removed = false;
    // Runs backward because taking a record out shifts the later ones down, and those have been
    // looked at already.
    for (int i = count_ - 1; i >= 0; --i) {
        if (items_[static_cast<size_t>(i)]->state != 3) continue;
        std::unique_ptr<SPanelItem> gone = std::move(items_[static_cast<size_t>(i)]);
        gone->model.reset();
        items_.erase(items_.begin() + i);
        // The record is moved to the end instead of destroyed, so the number of records stays the
        // same and AddItem can use it again.
        items_.push_back(std::move(gone));
        --count_;
        removed = true;
    }
    if (removed) {
        // Scrolls back if places would be left empty: nine items from 2 become eight, and the
        // first visible becomes 1. ScrollItems is called even when the number stays, as the items
        // behind the gap have new indices and need new homes.
        int first = firstVisible_;
        if (count_ <= kVisiblePlaces) first = 0;
        if (count_ < first + kVisiblePlaces) first = std::max(0, count_ - kVisiblePlaces);
        ScrollItems(first);
    }
    const qrncore::CInputSystem* input = GetCore() ? GetCore()->GetInput() : nullptr;
    const bool leftPress = input && input->IsButton(0, 1);
    const bool rightPress = input && input->IsButton(1, 1);
    // 4. Taking from and putting back into the strip.
    if (mode_ == kModePush && cursor) {
        const qrnmath::Vec3f p = cursor->GetPosition3D(1);
        // Tests a square of 38.7 units each way around the item's home, moved by the panel's
        // slide. An item still gliding is therefore hit at the place it is heading for.
        const auto hits = [&](const SPanelItem& item) {
            return std::fabs(p.x - item.home.x) < kPlaceHalf &&
                   std::fabs(p.z - (item.home.z + slideOffset_)) < kPlaceHalf;
        };
        const int lastVisible = std::min(count_, firstVisible_ + kVisiblePlaces);
        if (!carriedName_.empty()) {
            int back = -1;
            if (leftPress) {
                // A left click puts the item back only on its own place, and only if that place is
                // visible.
                for (int i = firstVisible_; i < lastVisible && back < 0; ++i)
                    if (items_[static_cast<size_t>(i)]->name == carriedName_ && hits(*items_[static_cast<size_t>(i)]))
                        back = i;
            }
            // A right click puts a strip item back from anywhere. A scene object is not found here
            // and is left to step 5.
            if (back < 0 && rightPress) back = FindItem(carriedName_);
            if (back >= 0) {
                if (episode_) episode_->OnInventoryItem(carriedName_);
                FlyBackFrom(*items_[static_cast<size_t>(back)], carriedModel_);
                carriedName_.clear();
                carriedModel_ = nullptr;
            }
        } else {
            for (int i = firstVisible_; i < lastVisible; ++i) {
                SPanelItem& item = *items_[static_cast<size_t>(i)];
                if (!hits(item)) continue;
                if (!item.panelText.empty())
                    cursor->SetHint({item.home.x, item.home.y, item.home.z + 50.0f}, L"hint_def", item.panelText, 1,
                                    8);
                // Hovering shows the hint alone; taking needs a press and an episode.
                if (!leftPress || !episode_) continue;
                // The first action is named by the panel text, as the story
                // data names it.
                if (RunEpisodeAction(L"gpanel_mc_" + item.panelText) &&
                    RunEpisodeAction(L"gpanel_in_cursor_" + item.name)) {
                    // Reached when both actions returned non-zero; the second is not run if the
                    // first refuses.
                    carriedName_ = item.name;
                    carriedModel_ = item.model.get();
                    item.state = 4;
                    PlaySound(L"Vzyatie_obekta_s_igrovoi_paneli");
                    carriedFromStrip_ = 1;
                    takeGuard_ = 1;
                }
                break;
            }
        }
    }
    // 5. Dropping.
    if (cursor && (!rightPress || leftPress)) {
        // The first pass after a take just clears the guard. Without it, the press that picked up
        // a scene object near its return point could put it straight back.
        if (takeGuard_) {
            takeGuard_ = 0;
        } else if (leftPress && !carriedName_.empty() && carriedModel_ && !carriedFromStrip_) {
            // Two points are tried: the cursor and the spot beside it where the carried model is
            // drawn. With the return point at x 100, z 50 and the cursor at 60, 75, the cursor is
            // about 47 away, but the model at 107, 45 is within reach.
            const qrnmath::Vec3f p = cursor->GetPosition3D(1);
            if (DistanceXZ(p, returnPoint_) < kReturnReach ||
                DistanceXZ(p + qrnmath::Vec3f{47.0f, 0.0f, -30.0f}, returnPoint_) < kReturnReach)
                ReturnCarriedToScene();
        }
    } else if (cursor && rightPress && !leftPress && !carriedName_.empty()) {
        ReturnCarriedToScene();
    }
    // 6. A scene object flying back to its place.
    if (returningModel_) {
        // The flight takes about a third of a second. The position is set before the end is
        // tested, so the last step puts the object on its point before the pointer is let go.
        returnProgress_ += 3.0f * dt;
        returningModel_->SetPosition3D(ReturnFlightPoint());
        if (returnProgress_ > 1.0f) {
            returnProgress_ = 1.0f;
            returningModel_ = nullptr;
            PlaySound(L"Popadanie_obekta_na_igrovuyu_panel");
        }
    }
}

// Draws resting items; flying ones are left to RenderFlyingItems and the carried one to
// RenderCursorItem, so no model is drawn twice.
void CGamePanel::RenderInventory() {
    for (int i = 0; i < count_; ++i) {
        SPanelItem& item = *items_[static_cast<size_t>(i)];
        if (!item.model || (item.state != 1 && item.state != 3)) continue;
        float alpha = 1.0f;
        // Items fade out over 40 units beyond the first place, and likewise on the mirrored side.
        // If origin_.x were -300, an item at -320 would be half visible and one at -340 gone,
        // which hides what is scrolled away.
        if (item.draw.x < origin_.x) alpha = 1.0f - (origin_.x - item.draw.x) / 40.0f;
        if (item.draw.x > -origin_.x) alpha = 1.0f - (item.draw.x + origin_.x) / 40.0f;
        item.model->SetAlpha(std::max(0.0f, alpha));
        item.model->SetPosition3D(item.draw + qrnmath::Vec3f{0.0f, 0.0f, slideOffset_});
        item.model->Render();
    }
}

void CGamePanel::RenderFlyingItems() {
    for (int i = 0; i < count_; ++i) {
        SPanelItem& item = *items_[static_cast<size_t>(i)];
        if (!item.model || item.state != 0) continue;
        item.model->SetAlpha(1.0f);
        // The panel's slide is mixed in with the progress: the flight begins at the true start
        // point, which does not slide, and ends on the strip, which does.
        item.model->SetPosition3D(item.draw + qrnmath::Vec3f{0.0f, 0.0f, slideOffset_ * item.progress});
        item.model->Render();
    }
    // Over everything the panel draws, in every mode but dialog.
    RenderCollectibleWindow();
}

void CGamePanel::RenderCursorItem() {
    if (!carriedName_.empty()) {
        const qrnmath::Vec3f q{cursorPoint_.x + 47.0f, 249.0f, cursorPoint_.z - 30.0f};
        // The episode may draw the carried item itself; the panel draws its model only if that did
        // not happen, so it does not appear twice.
        const bool sceneDrew = episode_ && episode_->RenderCarriedItem(carriedName_, q);
        if (!sceneDrew && carriedModel_) {
            // This position stays on the model, and FlyBackFrom and ReturnCarriedToScene read it
            // as the start of the flight back.
            carriedModel_->SetPosition3D(q);
            carriedModel_->Render();
        }
    }
    // The portal arrow swings where the cursor is, over the carried item,
    // and only while the cursor is in the window.
    if (cursorKind_ == 6 && portalModel_ && cursorInWindow_) portalModel_->Render();
}
