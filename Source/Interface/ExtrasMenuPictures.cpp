// The extras' two picture sections, concept art and wallpapers: hover,
// zoom, cycle and close, and the wallpapers' size labels (see ExtrasMenu.h).
#include <algorithm>

#include "Interface/ExtrasMenu.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Log.h"
#include "QRNCore/WideFormat.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUITypes.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"

namespace {

// Model names count from 1: prefix "ST_concept", index 0 and suffix "_big" give "ST_concept1_big".
std::wstring Name(const wchar_t* prefix, int index, const wchar_t* suffix) {
    return prefix + std::to_wstring(index + 1) + suffix;
}

bool LeftReleased(qrngame::CGameCore* core) {
    return core && core->GetInput() && core->GetInput()->IsButton(qrncore::MOUSE_LEFT, qrncore::INPUT_RELEASED);
}

// The wallpapers' files, by size label.
constexpr const wchar_t* kWallpaperSizes[] = {L"1024x768", L"1280x800"};

}  // namespace

// Can be called again at no cost: pictures already loaded or known to be missing are skipped.
void CExtrasMenu::LoadSectionModels(SPictureSection& section) {
    for (int i = 0; i < static_cast<int>(section.pictures.size()); ++i) {
        SExtrasPicture& p = section.pictures[i];
        if (p.missing || (p.thumbnail && p.trigger)) continue;
        const std::wstring thumbName = Name(section.prefix, i, L"");
        const std::wstring triggerName = Name(section.prefix, i, L"_T");
        // Both models stay local until both have loaded, so a picture holds a thumbnail and a
        // trigger or neither.
        auto thumb = std::make_unique<qrngame::CStaticObject3D>(GetCore());
        auto trigger = std::make_unique<qrngame::CTriangleObject3D>(GetCore());
        const bool thumbOk = thumb->LoadModel(kExtrasModelFile, thumbName, 8, 0) > 0;
        const bool triggerOk = trigger->LoadModel(kExtrasTriggerFile, triggerName, 8, 0) > 0;
        if (!thumbOk || !triggerOk) {
            p.missing = true;
            QRN_LOG_WARNING(L"Extras: %s missing in %s; the picture slot stays empty.",
                            thumbOk ? triggerName.c_str() : thumbName.c_str(),
                            thumbOk ? kExtrasTriggerFile : kExtrasModelFile);
            continue;
        }
        thumb->Load(3);
        p.thumbnail = std::move(thumb);
        p.trigger = std::move(trigger);
    }
}

// Returns the section to its unopened state but keeps the missing flags, so reopening it neither
// retries nor logs those models again.
void CExtrasMenu::UnloadSection(SPictureSection& section) {
    for (SExtrasPicture& p : section.pictures) {
        if (p.thumbnail) p.thumbnail->UnLoad(3);
        p.thumbnail.reset();
        p.trigger.reset();
        p.big.reset();
        p.highlight = 0.0f;
        p.hovered = 0;
    }
    section.zoomed = -1;
    section.progress = 0.0f;
    section.closing = false;
}

// True when the big model is ready, loading it if needed. The index must be valid; a failure is
// remembered in bigMissing and answered with false from then on.
bool CExtrasMenu::LoadBig(SPictureSection& section, int index) {
    SExtrasPicture& p = section.pictures[index];
    if (p.big) return true;
    if (p.bigMissing) return false;
    const std::wstring name = Name(section.prefix, index, L"_big");
    auto big = std::make_unique<qrngame::CStaticObject3D>(GetCore());
    if (big->LoadModel(kExtrasModelFile, name, 8, 0) <= 0) {
        p.bigMissing = true;
        QRN_LOG_WARNING(L"Extras: %s missing in %s; the picture does not zoom.", name.c_str(), kExtrasModelFile);
        return false;
    }
    big->Load(3);
    p.bigPosition = big->GetPosition3D();
    p.big = std::move(big);
    return true;
}

// The big model is dropped before zoomed is reset, because the index is needed to find it.
void CExtrasMenu::Unzoom(SPictureSection& section) {
    if (section.zoomed >= 0 && section.zoomed < static_cast<int>(section.pictures.size()))
        section.pictures[section.zoomed].big.reset();
    section.zoomed = -1;
    section.progress = 0.0f;
    section.closing = false;
}

// Three states, one per frame: thumbnails with hover, a zoom that is closing, and a zoom that is
// opening or open. The return after each of the first two keeps one mouse release from counting
// twice.
void CExtrasMenu::UpdatePictures(SPictureSection& section, float dt, qrngame::CMouseCursor* cursor) {
    const int count = static_cast<int>(section.pictures.size());
    if (section.zoomed < 0) {
        const qrnmath::Vec3f point = CursorPoint(cursor);
        int hovered = -1;
        for (int i = 0; i < count; ++i) {
            SExtrasPicture& p = section.pictures[i];
            p.hovered = 0;
            // Where triggers overlap the last one hit wins, and the second loop then marks that
            // picture alone as hovered.
            if (p.trigger && p.thumbnail && p.trigger->PickOrthoPointY(point)) hovered = i;
        }
        for (int i = 0; i < count; ++i) {
            SExtrasPicture& p = section.pictures[i];
            p.hovered = i == hovered ? 1 : 0;
            p.highlight = std::clamp(p.highlight + (p.hovered ? 4.0f : -4.0f) * dt, 0.0f, 1.0f);
        }
        // LoadBig stands last so that the model is loaded on a release, not on mere hover; if it
        // fails, no zoom starts.
        if (hovered >= 0 && LeftReleased(GetCore()) && LoadBig(section, hovered)) {
            section.zoomed = hovered;
            section.progress = 0.0f;
            section.closing = false;
            // The button is not updated until the progress passes 0.95, though it is drawn from
            // 0.5 on, so its state is cleared beforehand.
            if (auto* close = GetChild(L"BCloseSmall")) close->ClearState();
        }
        return;
    }
    if (section.closing) {
        section.progress -= 2.0f * dt;
        if (section.progress < 0.0f) Unzoom(section);
        return;
    }
    section.progress = std::min(section.progress + dt, 1.0f);
    // Clicks wait until the picture has nearly finished opening.
    if (section.progress <= 0.95f) return;
    auto* close = GetChild(L"BCloseSmall");
    if (close) close->Update(dt, cursor);
    if (close && (close->GetEvent() & qrngame::GUI_EVENT_CLICK)) {
        section.closing = true;
        // Drawing uses twice the progress, capped at 1, so at 0.5 the picture is still full size
        // and starts shrinking at once. From 1.0 it would stand still for a quarter of a second
        // first.
        section.progress = 0.5f;
    } else if (LeftReleased(GetCore())) {
        // The next picture that has one, wrapping; the current one stays
        // when no other can be shown.
        for (int step = 1; step < count; ++step) {
            // With 13 pictures and number 12 shown, step 1 gives 0. The steps stop short of count,
            // so the current picture is never its own successor.
            const int next = (section.zoomed + step) % count;
            if (section.pictures[next].missing || !LoadBig(section, next)) continue;
            // The old picture goes only after the next one has loaded. The progress is left alone,
            // so the new one appears at full size.
            section.pictures[section.zoomed].big.reset();
            section.zoomed = next;
            break;
        }
    }
}

// Label and file share the number and size: "L_wallpaper3_1280x800" sets
// AMBR_wallpaper3_1280x800.jpg. The first click found ends the frame's work here.
void CExtrasMenu::UpdateWallpaperLabels(float dt, qrngame::CMouseCursor* cursor) {
    for (int i = 0; i < kWallpaperCount; ++i) {
        for (const wchar_t* size : kWallpaperSizes) {
            auto* label = GetChild(L"L_wallpaper" + std::to_wstring(i + 1) + L"_" + size);
            if (!label) continue;
            label->Update(dt, cursor);
            if (!(label->GetEvent() & qrngame::GUI_EVENT_CLICK)) continue;
            const std::wstring path =
                L"DataLoc\\Wallpapers\\AMBR_wallpaper" + std::to_wstring(i + 1) + L"_" + size + L".jpg";
            SetDesktopWallpaper(path, 0, 0);
            return;
        }
    }
}
