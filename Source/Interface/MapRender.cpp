// Drawing the map: background, check marks, legend, markers with their
// glows and signs, morph markers, the hovered location's name plate, then
// the device in front, the close button, the pop-up and the map hint.
#include <algorithm>

#include "Shell/AppGlobals.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/Map.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"

namespace {

void Draw(qrngame::CBaseObject* part) {
    if (part) part->Render();
}

void SetZ(qrngame::CGameCore* core, int on) {
    if (core && core->GetRender()) core->GetRender()->SetZEnable(on);
}

// Draws a part at a point and puts it back.
void DrawAt(qrngame::CStaticObject3D* part, const qrnmath::Vec3f& at, float alpha, bool truncate) {
    if (!part) return;
    // Position and alpha are saved because one object may be drawn at several places in a frame,
    // as the morph marker is. Its next draw reads GetAlpha again and relies on the restored value.
    const qrnmath::Vec3f rest = part->GetPosition3D();
    const float restAlpha = part->GetAlpha();
    part->SetPosition3D(at);
    part->SetAlpha(alpha);
    if (truncate) {
        part->RenderTruncateTexture();
    } else {
        part->Render();
    }
    part->SetPosition3D(rest);
    part->SetAlpha(restAlpha);
}

}  // namespace

// Depth shift added to the z of the name plate's pieces, chosen by render width: 800 gives 2, 1024
// gives 0, 1280 gives -2. Without a renderer the width counts as 1024.
int CMap::PlateOffset() const {
    const auto* core = GetCore();
    const int w = core && core->GetRender() ? core->GetRender()->GetWidth() : 1024;
    if (w < 810) return 2;
    if (w < 1030) return 0;
    if (w < 1160) return -1;
    if (w <= 1290) return -2;
    return -3;
}

int CMap::Render() {
    // alpha_ comes from ApplyOpenValue, so at the very start of opening and the end of closing
    // nothing is drawn, the pop-up included.
    if (alpha_ < 0.01f) return 0;
    qrngame::CGameCore* core = GetCore();
    const bool bonus = IsBonusGame() != 0;
    const bool showWork = g_currentUser.MapShowLocations != 0;

    SetZ(core, 1);
    Draw(mapBack_.get());
    for (auto& side : device_)
        if (side[kHandleOverlay]) side[kHandleOverlay]->RenderTruncateTexture();
    Draw(bonus ? bonusBackground_.get() : background_.get());
    Draw(bonus ? bonusSymbols_.get() : symbols_.get());

    const auto drawCheck = [&](qrngame::CStaticObject3D* mark, bool on, bool hovered) {
        if (!mark) return;
        if (on) {
            mark->Render();
        } else if (hovered) {
            const float rest = mark->GetAlpha();
            // A mark that is off shows faintly under the cursor. Update clears the hover flags
            // while the map opens or closes, so this fixed 0.2 stays out of the fade.
            mark->SetAlpha(0.2f);
            mark->Render();
            mark->SetAlpha(rest);
        }
    };
    drawCheck(workCheck_.get(), showWork, hoverWork_ != 0);
    if (!bonus) drawCheck(morphCheck_.get(), g_currentUser.MapShowFlashka != 0, hoverMorph_ != 0);
    Draw(legendCurrent_);
    Draw(legendWork_);

    const auto shown = [](const SMapLocation& l) { return l.InMap != 0 && l.InCurrentGame != 0; };
    // Markers, glows and signs go in separate passes, so the glow of one location is drawn after
    // the markers of its neighbours and the signs come after every glow. An unknown location shows
    // its lock instead of its marker.
    for (SMapLocation& l : locations_)
        if (shown(l)) Draw(l.Known ? l.Marker.get() : l.Lock.get());
    for (SMapLocation& l : locations_) {
        if (!shown(l)) continue;
        if (l.HasWork && !l.IsCurrent && showWork) Draw(l.WorkGlow.get());
        // The player's own location glows whether or not the work check mark is on.
        if (l.IsCurrent) Draw(l.CurrentGlow.get());
    }
    for (SMapLocation& l : locations_)
        if (shown(l)) RenderSigns(l);

    // One marker object serves all locations, moved by DrawAt to 40 units right of each trigger
    // and 20 along z.
    if (!bonus && g_currentUser.MapShowFlashka != 0 && morphMarker_)
        for (SMapLocation& l : locations_)
            if (l.InMap != 0 && l.Known && l.HasMorph && l.Trigger)
                DrawAt(morphMarker_.get(), l.Trigger->GetPosition3D() + qrnmath::Vec3f{40.0f, 0.0f, 20.0f},
                       morphMarker_->GetAlpha(), false);

    // Hover runs from -1 to 1.01, and its negative part acts as a delay before the plate appears.
    for (SMapLocation& l : locations_)
        if (shown(l) && l.Hover > 0.01f && animState_ == 0 && locationLabel_) RenderNamePlate(l);

    // From here the draw order alone decides what lies in front, so the order of the device parts
    // matters.
    SetZ(core, 0);
    for (int part : {kHandle, kRedButton, kGlass, kUpperLight1, kUpperLight2})
        for (auto& side : device_) Draw(side[part].get());
    for (auto& side : device_)
        for (int part = kBlue1; part <= kBlue4; ++part) Draw(side[part].get());
    for (auto& side : device_) Draw(side[kRedLight].get());
    Draw(closeButton_);
    if (g_sceneHintMenu) g_sceneHintMenu->Render();
    if (hintState_ != 0 && g_gamePanel) g_gamePanel->RenderHintEffect(qrnmath::Mat4f::Identity());
    return 1;
}

// Chooses between two signs. Elsewhere than the player's location, a work sign takes the place of
// the unused here sign. At the player's location with work, both are drawn at their own places,
// and the here sign stays when the work check mark is off.
void CMap::RenderSigns(SMapLocation& l) {
    const bool showWork = g_currentUser.MapShowLocations != 0;
    if (!l.IsCurrent) {
        if (l.HasWork && showWork && l.WorkSign && l.HereSign)
            DrawAt(l.WorkSign.get(), l.HereSign->GetPosition3D(), l.WorkSign->GetAlpha(), false);
        return;
    }
    if (!l.HasWork) {
        if (l.Trigger) Draw(l.HereSign.get());
        return;
    }
    if (l.WorkSign) {
        if (showWork) l.WorkSign->Render();
        Draw(l.HereSign.get());
    }
}

void CMap::RenderNamePlate(const SMapLocation& l) {
    auto* label = dynamic_cast<qrngame::CGUILabel*>(locationLabel_);
    if (!label) return;
    qrngame::CGameCore* core = GetCore();
    // Full strength is reached at a Hover of one third; at 0.1 the plate has 0.3 of the map's
    // alpha.
    const float a = std::min(1.0f, 3.0f * l.Hover) * alpha_;
    qrnmath::Vec3f p = l.Trigger ? l.Trigger->GetPosition3D() : qrnmath::Vec3f{};
    p.z += 45.0f;
    label->SetText(l.Text);
    label->SetAlpha(a);
    // Half the text's width, measured after SetText because it depends on the text just set.
    const float h = label->GetTextLenght() * 0.5f;
    // Keeps the plate on the 1024-wide map. With p.x = 450 and h = 100 the right edge would be
    // 550, so p.x becomes 400 and the edge 500; the left side mirrors this.
    if (p.x + h > 512.0f) p.x = 500.0f - h;
    if (p.x - h < -512.0f) p.x = h - 500.0f;
    label->SetPosition3D(p);
    const float d = static_cast<float>(PlateOffset());

    SetZ(core, 1);
    if (plate_[2]) DrawAt(plate_[2].get(), {p.x + h, p.y + 10.0f, p.z + d}, plate_[2]->GetAlpha(), true);
    if (plate_[3]) DrawAt(plate_[3].get(), {p.x - h, p.y + 10.0f, p.z + d}, plate_[3]->GetAlpha(), true);
    if (plate_[4]) DrawAt(plate_[4].get(), {p.x, p.y, p.z + d}, a, false);
    // The last two pieces and the label ignore depth, so they cover the pieces drawn before them.
    SetZ(core, 0);
    if (plate_[0]) DrawAt(plate_[0].get(), {p.x + h - 2.0f, p.y + 10.0f, p.z + d}, a, false);
    if (plate_[1]) DrawAt(plate_[1].get(), {p.x - h + 2.0f, p.y + 10.0f, p.z + d}, a, false);
    label->Render();
    // Render calls this in a loop with depth on, so the state is put back for the next plate.
    SetZ(core, 1);
}
