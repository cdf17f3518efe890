// Drawing the extras window (see ExtrasMenu.h).
#include <algorithm>

#include "Interface/ExtrasMenu.h"
#include "Interface/Windows.h"
#include "QRNGame/StaticObject3D.h"

namespace {

// Gives a at t = 0 and b at t = 1; t is not clamped, so callers keep it in range.
qrnmath::Vec3f Lerp(const qrnmath::Vec3f& a, const qrnmath::Vec3f& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

void DrawThumbnail(qrngame::CStaticObject3D& model, float h, float alpha) {
    model.RenderShadow(15.0f * h, -15.0f * h, 0.5f * alpha);
    model.SetAlpha(alpha);
    model.Render();
    if (h > 0.0f) model.RenderAsOverlay(0.2f * h * alpha);
}

}  // namespace

void CExtrasMenu::RenderChild(const wchar_t* name, float alphaFactor) {
    auto* child = GetChild(name);
    if (!child) return;
    if (alphaFactor == 1.0f) {
        child->Render();
        return;
    }
    // The child's own alpha is put back after drawing. Otherwise the factor would compound: 0.8 at
    // factor 0.5 would draw at 0.4, then at 0.2 in the next frame.
    const float keep = child->GetAlpha();
    child->SetAlpha(keep * alphaFactor);
    child->Render();
    child->SetAlpha(keep);
}

// Draws from back to front. The section comes after the window's buttons so that its dark layer
// covers them during a zoom, and the wallpaper notice comes last, over everything.
int CExtrasMenu::Render() {
    if (!GetVisible()) return 0;
    RenderChild(L"BFon");
    if (section_ == kConcept) RenderChild(L"Concept_back");
    if (section_ == kGuide) RenderChild(L"Guide_back");
    if (section_ == kWallpapers) RenderChild(L"Wallpapers_back");
    RenderChild(L"Podlojka_title");
    RenderChild(L"Title");
    if (!fromGame_) {
        RenderChild(L"B1");
        if (guideOn_) RenderChild(L"B2");
        RenderChild(L"B3");
    }
    RenderChild(L"BClose");
    if (section_ == kConcept) RenderPictures(concept_);
    if (section_ == kWallpapers) RenderPictures(wallpapers_);
    if (section_ == kGuide) RenderGuide();
    if (g_wallpaperMenu && g_wallpaperMenu->GetVisible()) g_wallpaperMenu->Render();
    return 0;
}

void CExtrasMenu::RenderPictures(const SPictureSection& section) {
    const float alpha = GetAlpha();
    // Hovered pictures last, so they lie over their neighbours.
    for (int pass = 0; pass < 2; ++pass)
        for (const SExtrasPicture& p : section.pictures)
            if (p.thumbnail && (p.hovered != 0) == (pass == 1)) DrawThumbnail(*p.thumbnail, p.highlight, alpha);
    // Both sections share one type, so the address tells which one this is; the size labels belong
    // to the wallpapers.
    if (&section == &wallpapers_) {
        RenderChild(L"L_textZagolovok");
        for (int i = 1; i <= kWallpaperCount; ++i) {
            RenderChild((L"L_wallpaper" + std::to_wstring(i) + L"_1024x768").c_str());
            RenderChild((L"L_wallpaper" + std::to_wstring(i) + L"_1280x800").c_str());
        }
    }
    if (section.zoomed < 0) return;
    const SExtrasPicture& p = section.pictures[section.zoomed];
    // The first half of the progress moves and grows the picture, the second half fades in the
    // close button. At 0.25 the picture is halfway at half size; at 0.75 it is in place and the
    // button is at half strength.
    const float s = std::min(2.0f * section.progress, 1.0f);
    RenderChild(L"Window_dark", 0.6f * s);
    if (p.big && p.thumbnail) {
        p.big->SetPosition3D(Lerp(p.thumbnail->GetPosition3D(), p.bigPosition, s));
        p.big->SetScale({s, 1.0f, s});
        p.big->SetAlpha(s * alpha);
        p.big->Render();
    }
    RenderChild(L"BCloseSmall", std::max((section.progress - 0.5f) * 2.0f, 0.0f));
}

void CExtrasMenu::RenderGuide() {
    if (contentsShown_) {
        for (const wchar_t* name : kGuideChapterButtons) RenderChild(name);
        return;
    }
    const bool lift = !fromGame_;
    // Must match the lift in UpdateGuide, or the buttons would be drawn away from where they take
    // clicks.
    if (lift) MoveNavigation(63.0f);
    // Dimmed at the first page, where UpdateGuide does not update it either.
    RenderChild(L"BLeft", pageIndex_ == 0 ? 0.4f : 1.0f);
    RenderChild(L"BRight", pageIndex_ >= pageLimit_ - 1 ? 0.4f : 1.0f);
    RenderChild(L"BHome");
    if (lift) MoveNavigation(-63.0f);
    RenderChild(L"BFonPage");
    RenderChild(L"LNomer");
    RenderChild(L"LGuideText");
    const float alpha = GetAlpha();
    for (int slot = 0; slot < 3; ++slot) {
        if (!shotShown_[slot] || !shotSmall_[slot]) continue;
        // The zoomed slot is left empty, in both directions of the zoom, because the big model
        // stands in for it.
        if (shotZoom_ != 0 && std::abs(shotZoom_) == slot + 1) continue;
        shotSmall_[slot]->SetAlpha(alpha);
        shotSmall_[slot]->Render();
        if (shotHighlight_[slot] > 0.01f) shotSmall_[slot]->RenderAsOverlay(0.5f * shotHighlight_[slot] * alpha);
    }
    if (shotZoom_ == 0 || !shotBig_) return;
    const int slot = std::abs(shotZoom_) - 1;
    const float t = shotProgress_;
    RenderChild(L"Window_dark", 0.6f * t);
    shotBig_->SetPosition3D(Lerp(shotSmallStart_[slot], shotBigStart_, t));
    // Grows from 0.3 to 1 of full size; halfway through it is 0.65.
    const float scale = t + (1.0f - t) * 0.3f;
    shotBig_->SetScale({scale, 1.0f, scale});
    shotBig_->SetAlpha(alpha);
    shotBig_->Render();
    shotBig_->RenderAsOverlay(0.5f * shotHighlight_[slot] * alpha);
}
