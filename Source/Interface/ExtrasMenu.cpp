// The extras window: loading, opening, closing and the frame's dispatch
// (see ExtrasMenu.h).
#include "Interface/ExtrasMenu.h"

#include "Shell/AppConfig.h"
#include "Shell/AppGlobals.h"
#include "Interface/Windows.h"
#include "QRNCore/Log.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUIButton.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GUITypes.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TextManager.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"

SExtrasPicture::SExtrasPicture() = default;
SExtrasPicture::~SExtrasPicture() = default;
SExtrasPicture::SExtrasPicture(SExtrasPicture&&) noexcept = default;
SExtrasPicture& SExtrasPicture::operator=(SExtrasPicture&&) noexcept = default;

namespace {

// Only reads the event and neither updates the child nor clears its state, so the caller must run
// the child's Update first.
bool Clicked(const qrngame::CGUIBaseObject* child) {
    return child && (child->GetEvent() & qrngame::GUI_EVENT_CLICK);
}

// Gives an empty string for null and for a child that is neither a button nor a label.
std::wstring TextOf(const qrngame::CGUIBaseObject* child) {
    if (const auto* button = dynamic_cast<const qrngame::CGUIButton*>(child)) return button->GetText();
    if (const auto* label = dynamic_cast<const qrngame::CGUILabel*>(child)) return label->GetText();
    return {};
}

}  // namespace

// Both picture lists get their fixed size here. The window starts hidden, and Update does nothing
// until OpenWindow shows it.
CExtrasMenu::CExtrasMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CBaseWindow(core, parent, EWindowMotion::Fade) {
    concept_.prefix = L"ST_concept";
    concept_.pictures.resize(kConceptCount);
    wallpapers_.prefix = L"ST_wallpaper";
    wallpapers_.pictures.resize(kWallpaperCount);
    SetVisible(0);
}

CExtrasMenu::~CExtrasMenu() = default;

// The guide's pages must be read before HideChaptersBeyondGuide, which compares the chapter starts
// with their number.
int CExtrasMenu::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CBaseWindow::LoadProperty(element, index, flags);
    SetVisible(0);
    guideOn_ = ConfigApp.IsGuideOn() != 0;
    if (!guideOn_) {
        // Without the guide its button is not looked up and the other two
        // close the gap.
        if (auto* b1 = GetChild(L"B1")) b1->AddPositionX3D(100.0f);
        if (auto* b3 = GetChild(L"B3")) b3->AddPositionX3D(-100.0f);
        if (auto* b2 = GetChild(L"B2")) b2->SetVisible(0);
    }
    pages_ = ReadGuidePages(element);
    if (guideOn_ && pages_.empty()) QRN_LOG_WARNING(L"Extras: the guide has no pages.");
    if (GetCore() && GetCore()->GetTextManager()) marker_ = GetCore()->GetTextManager()->GetText(L"k_guide", L"t_Marker");
    HideChaptersBeyondGuide();
    LoadScreenshotModels();
    return result;
}

void CExtrasMenu::HideChaptersBeyondGuide() {
    const int count = static_cast<int>(pages_.size());
    for (int i = 0; i < kGuideChapterCount; ++i) {
        // Starts count from 0: with 12 pages a chapter starting at 11 stays and one starting at 12
        // is hidden. The log adds 1 to show a page number counted from 1.
        if (kGuideChapterStarts[i] < count) continue;
        if (auto* button = GetChild(kGuideChapterButtons[i])) {
            button->SetVisible(0);
            QRN_LOG_WARNING(L"Extras: chapter %s starts at page %i, beyond the guide's %i pages; it is hidden.",
                            kGuideChapterButtons[i], kGuideChapterStarts[i] + 1, count);
        }
    }
}

int CExtrasMenu::Release(int flags) {
    UnloadSection(concept_);
    UnloadSection(wallpapers_);
    for (int i = 0; i < 3; ++i) {
        shotSmall_[i].reset();
        shotTriggers_[i].reset();
        shotTextures_[i].Release();
    }
    shotBig_.reset();
    return CBaseWindow::Release(flags);
}

bool CExtrasMenu::IsCompleted() const { return g_currentUser.GameCompleted != 0; }

// Works out how much of the guide may be read, drops any zoom left from the last showing, and
// enters the first section. The page limit is set before ShowPage is called.
void CExtrasMenu::OpenWindow(int fromGame) {
    const int count = static_cast<int>(pages_.size());
    // The minimum matters for a guide shorter than the limit before completion, which would
    // otherwise allow pages that do not exist.
    pageLimit_ = IsCompleted() ? count : std::min(kGuidePagesBeforeCompletion, count);
    fromGame_ = fromGame;
    CBaseWindow::OpenWindow();
    SetVisible(1);
    if (auto* title = GetChild(L"Title"); auto* label = dynamic_cast<qrngame::CGUILabel*>(title))
        label->SetText(TextOf(GetChild(L"B2")));
    Unzoom(concept_);
    Unzoom(wallpapers_);
    shotZoom_ = 0;
    shotProgress_ = 0.0f;
    EnterSection(guideOn_ ? kGuide : kConcept);
    // The page index is not reset here, so the guide comes up at the page the index still holds.
    ShowPage(pageIndex_);
    AnimateWindow(0.0f);
}

// The title takes its text from the section's own button, so the two cannot differ. Picture models
// are loaded on entering their section and stay until the window has closed.
void CExtrasMenu::EnterSection(int section) {
    section_ = section;
    const wchar_t* button = section == kConcept ? L"B1" : section == kGuide ? L"B2" : L"B3";
    if (auto* label = dynamic_cast<qrngame::CGUILabel*>(GetChild(L"Title"))) label->SetText(TextOf(GetChild(button)));
    if (section == kConcept) {
        LoadSectionModels(concept_);
        Unzoom(concept_);
    } else if (section == kWallpapers) {
        LoadSectionModels(wallpapers_);
        Unzoom(wallpapers_);
    }
}

// e is turned round for closing, so at e 0.25 the alpha is 0.25 when opening and 0.75 when
// closing. Until the game is completed the bonus button gets half of that, 0.375 in the second
// case.
void CExtrasMenu::OnAnimationStep(float e, bool opening) {
    const float alpha = opening ? e : 1.0f - e;
    if (auto* bonus = GetChild(L"B_bonusniyLevel")) bonus->SetAlpha(IsCompleted() ? alpha : alpha * 0.5f);
}

// The window is hidden and its pictures unloaded only after the closing animation, which still
// shows them; EnterSection loads them again.
void CExtrasMenu::OnCloseEnd() {
    SetVisible(0);
    UnloadSection(concept_);
    UnloadSection(wallpapers_);
}

// For the picture sections zoomed is an index, so 0 is a zoomed picture and a negative value means
// none. For the screenshots 0 means none.
bool CExtrasMenu::AnythingZoomed() const {
    return concept_.zoomed >= 0 || wallpapers_.zoomed >= 0 || shotZoom_ != 0;
}

// Without a cursor object the mouse position is converted from a top left origin with y downwards
// to a centred one with z upwards: the top left corner becomes minus half the width and plus half
// the height. When no position can be had, the point lies far outside the interface.
qrnmath::Vec3f CExtrasMenu::CursorPoint(qrngame::CMouseCursor* cursor) const {
    if (cursor) return cursor->GetPosition3D();
    float x = 0.0f, y = 0.0f;
    if (!GetMouse2D(x, y)) return {-100000.0f, 0.0f, -100000.0f};
    return {x - qrngame::kInterfaceWidth * 0.5f, 0.0f, qrngame::kInterfaceHeight * 0.5f - y};
}

// Hidden or animating, the window takes no input and answers 0. A visible wallpaper menu takes
// over the whole update. Otherwise the section buttons come first, then the close button, then the
// open section.
int CExtrasMenu::Update(float dt, qrngame::CMouseCursor* cursor) {
    if (!GetVisible()) return 0;
    if (animState_ != 0) {
        AnimateWindow(dt);
        return 0;
    }
    if (g_wallpaperMenu && g_wallpaperMenu->GetVisible()) return g_wallpaperMenu->Update(dt, cursor);
    if (!fromGame_ && !AnythingZoomed()) UpdateSectionButtons(dt, cursor);
    // Chosen after the section buttons had their turn, since a click there changes section_. A
    // picture still closing counts as busy too, so the window cannot be closed in the middle of
    // it.
    const SPictureSection* open = section_ == kConcept ? &concept_ : section_ == kWallpapers ? &wallpapers_ : nullptr;
    const bool busy = AnythingZoomed() || (open && open->closing);
    if (!busy) {
        if (auto* close = GetChild(L"BClose")) {
            close->Update(dt, cursor);
            if (Clicked(close)) {
                CloseWindow();
                // Leaves at once, so the section gets no input in the frame the closing starts.
                return 1;
            }
        }
    }
    switch (section_) {
        case kConcept: UpdatePictures(concept_, dt, cursor); break;
        case kWallpapers:
            UpdatePictures(wallpapers_, dt, cursor);
            // Tested after UpdatePictures, so the labels get no update in a frame that ends with a
            // wallpaper zoomed.
            if (wallpapers_.zoomed < 0) UpdateWallpaperLabels(dt, cursor);
            break;
        case kGuide: UpdateGuide(dt, cursor); break;
        default: break;
    }
    return 1;
}

// The digit in the button's name is used as the section number, so the section constants must stay
// equal to it: B3 enters section 3. The first click ends the loop, which allows one change of
// section a frame.
void CExtrasMenu::UpdateSectionButtons(float dt, qrngame::CMouseCursor* cursor) {
    for (const wchar_t* name : {L"B1", L"B2", L"B3"}) {
        if (!guideOn_ && name[1] == L'2') continue;
        auto* button = GetChild(name);
        if (!button) continue;
        button->Update(dt, cursor);
        if (!Clicked(button)) continue;
        EnterSection(name[1] - L'0');
        return;
    }
}
