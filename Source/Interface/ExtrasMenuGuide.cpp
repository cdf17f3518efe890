// The extras' strategy guide: pages, chapters and screenshots (see
// ExtrasMenu.h).
#include <algorithm>
#include <cstdio>

#include "Interface/ExtrasMenu.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNFileSystem/DataFile.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GUITypes.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TextManager.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"
#include "Common/StringHelpers.h"

namespace {

// Reads the event left by the child's last Update, so callers update a button first and then ask;
// a null child counts as not clicked.
bool Clicked(const qrngame::CGUIBaseObject* child) {
    return child && (child->GetEvent() & qrngame::GUI_EVENT_CLICK);
}

// Pads the number to at least three digits: 7 gives "scr007.jpg".
std::wstring ScreenshotFile(int number) {
    wchar_t name[32];
    std::swprintf(name, 32, L"scr%.3d.jpg", number);
    return name;
}

// The navigation buttons stand 63 higher when the window has its section
// buttons (opened from the menu).
constexpr const wchar_t* kNavigation[] = {L"BLeft", L"BRight", L"BHome"};
constexpr float kNavigationLift = 63.0f;

}  // namespace

// Each model loads on its own, and one that fails is logged and left null. Drawing and picking
// test these pointers, so a lost trigger costs its slot the click and a lost big model stops
// zooming altogether.
void CExtrasMenu::LoadScreenshotModels() {
    for (int i = 0; i < 3; ++i) {
        const std::wstring small = L"Screen_small_0" + std::to_wstring(i + 1);
        shotSmall_[i] = std::make_unique<qrngame::CStaticObject3D>(GetCore());
        if (shotSmall_[i]->LoadModel(kExtrasModelFile, small, 9, 0) <= 0) {
            QRN_LOG_WARNING(L"Extras: %s missing in %s.", small.c_str(), kExtrasModelFile);
            shotSmall_[i].reset();
        } else {
            // The big screenshot starts its zoom from this point, so it seems to grow out of the
            // small one.
            shotSmallStart_[i] = shotSmall_[i]->GetPosition3D();
        }
        shotTriggers_[i] = std::make_unique<qrngame::CTriangleObject3D>(GetCore());
        if (shotTriggers_[i]->LoadModel(kExtrasTriggerFile, small + L"_T", 9, 0) <= 0) {
            QRN_LOG_WARNING(L"Extras: %s_T missing in %s.", small.c_str(), kExtrasTriggerFile);
            shotTriggers_[i].reset();
        }
    }
    shotBig_ = std::make_unique<qrngame::CStaticObject3D>(GetCore());
    if (shotBig_->LoadModel(kExtrasModelFile, L"Screen_big", 9, 0) <= 0) {
        QRN_LOG_WARNING(L"Extras: Screen_big missing in %s.", kExtrasModelFile);
        shotBig_.reset();
    } else {
        shotBigStart_ = shotBig_->GetPosition3D();
    }
}

// Makes a page current: rebuilds its text, reloads its screenshots and ends any zoom. An index
// outside 0 to pageLimit_ - 1 falls back to page 0, and page 0 with no entry in pages_ shows as
// empty.
void CExtrasMenu::ShowPage(int index) {
    if (index < 0 || index >= pageLimit_) index = 0;
    pageIndex_ = index;
    if (auto* number = dynamic_cast<qrngame::CGUILabel*>(GetChild(L"LNomer"))) number->SetText(index + 1);
    pageText_.clear();
    SGuidePage page;
    if (index < static_cast<int>(pages_.size())) page = pages_[index];
    if (!page.key.empty() && GetCore() && GetCore()->GetTextManager()) {
        std::vector<std::wstring> lines;
        SplitString(GetCore()->GetTextManager()->GetText(L"k_guide", page.key), L"\r\n", lines);
        for (const std::wstring& line : lines) {
            // Blank lines are dropped and the rest get the marker in front, so "A", "", "B"
            // becomes marker A, a line break, marker B.
            if (line.empty()) continue;
            if (!pageText_.empty()) pageText_ += L'\n';
            pageText_ += marker_ + line;
        }
    }
    if (auto* text = dynamic_cast<qrngame::CGUILabel*>(GetChild(L"LGuideText"))) text->SetText(pageText_);
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    for (int slot = 0; slot < 3; ++slot) {
        shotShown_[slot] = 0;
        shotHighlight_[slot] = 0.0f;
        shotHovered_[slot] = 0;
        // The old picture is released before any check below can skip the slot; with shotShown_ at
        // 0 the slot is then neither drawn nor picked.
        shotTextures_[slot].Release();
        const int number = page.scr[slot];
        if (number <= 0) continue;
        const std::wstring file = ScreenshotFile(number);
        // A number that failed once is not tried again, which keeps the log to one line per
        // screenshot.
        if (std::find(shotsWarned_.begin(), shotsWarned_.end(), number) != shotsWarned_.end()) continue;
        const qrnfile::CFileSystem* files = qrnfile::ActiveFileSystem();
        // Without an active file system the file is taken as present and LoadTexture decides.
        const bool present = !files || files->FileExist(file, std::wstring(), 1, qrnfile::PATH_TEXTURES);
        if (!present || !render || !render->LoadTexture(file, shotTextures_[slot])) {
            // Once per screenshot; the slot stays empty on every page.
            shotsWarned_.push_back(number);
            QRN_LOG_WARNING(L"Extras guide: screenshot %s of page %i (%s) is missing.", file.c_str(), index + 1,
                            page.key.c_str());
            continue;
        }
        shotShown_[slot] = number;
        if (shotSmall_[slot]) shotSmall_[slot]->GetMesh()->SetTexture(0, 0, &shotTextures_[slot]);
    }
    shotZoom_ = 0;
    shotProgress_ = 0.0f;
}

// Moves by a relative amount, so each lift must be undone by the opposite call or the buttons
// drift further every frame.
void CExtrasMenu::MoveNavigation(float dz) {
    for (const wchar_t* name : kNavigation)
        if (auto* button = GetChild(name)) button->AddPositionZ3D(dz);
}

// One frame of the guide, with at most one action taken: a page turn, the way home or a chapter
// choice returns at once, so the same click cannot also reach the screenshots. The page buttons
// rest while a screenshot is zoomed.
void CExtrasMenu::UpdateGuide(float dt, qrngame::CMouseCursor* cursor) {
    const bool lift = !fromGame_;
    // The buttons are tested at the height where RenderGuide draws them. No return may come
    // between this lift and the one that undoes it.
    if (lift) MoveNavigation(kNavigationLift);
    int goTo = -1;
    bool home = false;
    // The page buttons belong to the pages: not drawn, and so not
    // clickable, over the contents.
    if (shotZoom_ == 0 && !contentsShown_) {
        if (auto* left = GetChild(L"BLeft"); left && pageIndex_ > 0) {
            left->Update(dt, cursor);
            if (Clicked(left)) goTo = pageIndex_ - 1;
        }
        // The goTo test lets the first clicked button win, and at the last page the button is not
        // updated at all.
        if (auto* right = GetChild(L"BRight"); right && goTo < 0 && pageIndex_ < pageLimit_ - 1) {
            right->Update(dt, cursor);
            if (Clicked(right)) goTo = pageIndex_ + 1 >= pageLimit_ ? 0 : pageIndex_ + 1;
        }
        if (auto* homeButton = GetChild(L"BHome"); homeButton && goTo < 0) {
            homeButton->Update(dt, cursor);
            home = Clicked(homeButton);
        }
    }
    if (lift) MoveNavigation(-kNavigationLift);
    if (goTo >= 0) {
        ShowPage(goTo);
        return;
    }
    if (home) {
        contentsShown_ = true;
        return;
    }
    if (contentsShown_) {
        for (int i = 0; i < kGuideChapterCount; ++i) {
            auto* button = GetChild(kGuideChapterButtons[i]);
            if (!button) continue;
            button->Update(dt, cursor);
            if (!Clicked(button)) continue;
            // The bonus chapter opens once the main game is completed.
            if (i == kGuideChapterCount - 1 && !IsCompleted()) continue;
            // A chapter that starts past the page limit ignores the click; ShowPage would
            // otherwise fall back to page 0.
            if (kGuideChapterStarts[i] >= pageLimit_) continue;
            contentsShown_ = false;
            ShowPage(kGuideChapterStarts[i]);
            return;
        }
        return;
    }
    UpdateScreenshots(dt, cursor);
}

// Runs the zoom through the sign of shotZoom_: a press on slot 1 sets 2, the next press makes it
// -2, and it returns to 0 once the progress has run below 0. A press during the way out does
// nothing.
void CExtrasMenu::UpdateScreenshots(float dt, qrngame::CMouseCursor* cursor) {
    const auto* input = GetCore() ? GetCore()->GetInput() : nullptr;
    const bool press = input && input->IsButton(qrncore::MOUSE_LEFT, qrncore::INPUT_PRESSED);
    if (shotZoom_ == 0) {
        const qrnmath::Vec3f point = CursorPoint(cursor);
        for (int slot = 0; slot < 3; ++slot) {
            // Hover is refreshed only while nothing is zoomed, so the chosen slot keeps its flag,
            // and its highlight keeps rising, during the zoom.
            shotHovered_[slot] =
                shotShown_[slot] && shotTriggers_[slot] && shotTriggers_[slot]->PickOrthoPointY(point) ? 1 : 0;
            if (shotHovered_[slot] && press && shotBig_) {
                shotZoom_ = slot + 1;
                shotProgress_ = 0.0f;
                // The one big model serves all three slots, so it takes the texture of the slot
                // just pressed.
                shotBig_->GetMesh()->SetTexture(0, 0, &shotTextures_[slot]);
            }
        }
    } else if (press && shotZoom_ > 0) {
        shotZoom_ = -shotZoom_;
    }
    // The highlight fills in 0.2 seconds and fades in 0.5; the clamp keeps long frames within 0 to
    // 1.
    for (int slot = 0; slot < 3; ++slot)
        shotHighlight_[slot] = std::clamp(shotHighlight_[slot] + (shotHovered_[slot] ? 5.0f : -2.0f) * dt, 0.0f, 1.0f);
    if (shotZoom_ > 0) {
        // Zooming in takes a third of a second, zooming out from full size about a sixth.
        shotProgress_ = std::min(shotProgress_ + 3.0f * dt, 1.0f);
    } else if (shotZoom_ < 0) {
        shotProgress_ -= 6.0f * dt;
        if (shotProgress_ < 0.0f) {
            shotZoom_ = 0;
            shotProgress_ = 0.0f;
        }
    }
}
