// The notices (see NoticeMenus.h).
#include "Interface/NoticeMenus.h"

#include <initializer_list>

#include "QRNCore/Log.h"
#include "QRNCore/WideFormat.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GUITypes.h"
#include "QRNGame/TextManager.h"

void CWinMenu::OpenWindow() {
    CBaseWindow::OpenWindow();
    SetVisible(1);
}

int CWallpaperMenu::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CNoticeWindow::LoadProperty(element, index, flags);
    // Checked after the base call, which loads the children. A missing label is only logged;
    // SetOutcome still works and keeps the text in message_.
    if (!GetChild(L"LText")) QRN_LOG_WARNING(L"WallpaperOkMenu: no label LText; the notice cannot say what happened.");
    return result;
}

// Builds the notice from the outcome's text and the folder, and stores it in message_ even when
// there is no label to show it. Without a text manager the text starts out empty.
void CWallpaperMenu::SetOutcome(EWallpaperNotice outcome, const std::wstring& folder) {
    outcome_ = outcome;
    const wchar_t* key = L"t_wallpaper_set";
    switch (outcome) {
        case EWallpaperNotice::Set: key = L"t_wallpaper_set"; break;
        case EWallpaperNotice::SetOnLeaving: key = L"t_wallpaper_on_leaving"; break;
        case EWallpaperNotice::SavedOnly: key = L"t_wallpaper_saved"; break;
        case EWallpaperNotice::Failed: key = L"t_wallpaper_failed"; break;
    }
    std::wstring text;
    if (GetCore() && GetCore()->GetTextManager()) text = GetCore()->GetTextManager()->GetText(kWallpaperTextGroup, key);
    // The folder goes in where the text asks for it; a text without the
    // mark gets it on a line of its own, so the player always learns it.
    const size_t mark = text.find(L"%s");
    // With folder "Pics", "Saved in %s." becomes "Saved in Pics.", "Saved." gets "Pics" on a
    // second line, and an empty text becomes just "Pics". A failure text without the mark stays as
    // it is.
    if (mark != std::wstring::npos) text.replace(mark, 2, folder);
    else if (!folder.empty() && outcome != EWallpaperNotice::Failed) text += (text.empty() ? L"" : L"\n") + folder;
    message_ = text;
    if (auto* label = dynamic_cast<qrngame::CGUILabel*>(GetChild(L"LText"))) label->SetText(text);
}

namespace {

const wchar_t* SaveFaultKey(ESaveFault fault) {
    switch (fault) {
        case ESaveFault::DiskFull: return L"t_save_disk_full";
        case ESaveFault::NoPermission: return L"t_save_no_permission";
        case ESaveFault::NotAFolder: return L"t_save_not_folder";
        case ESaveFault::Other: break;
    }
    // Reached by Other and by any value not listed above, so there is a key for every fault.
    return L"t_save_other";
}

}  // namespace

// Fills the marks from left to right, one value each. Surplus values are dropped and surplus marks
// stay in the text.
std::wstring FillMarks(std::wstring text, std::initializer_list<std::wstring> values) {
    size_t from = 0;
    for (const std::wstring& value : values) {
        const size_t mark = text.find(L"%s", from);
        if (mark == std::wstring::npos) break;
        text.replace(mark, 2, value);
        // Continues behind the inserted value, so a "%s" inside a folder name is not taken for a
        // mark. With "in %s: %s" and the values "a%sb" and "full", the search resumes at 7 and the
        // result is "in a%sb: full".
        from = mark + value.size();
    }
    return text;
}

void CSaveFailedMenu::SetFailure(const SSaveFailure& failure) {
    const qrngame::CTextManager* texts = GetCore() ? GetCore()->GetTextManager() : nullptr;
    std::wstring sentence = texts ? texts->GetText(kWallpaperTextGroup, L"t_save_failed") : std::wstring();
    std::wstring reason = texts ? texts->GetText(kWallpaperTextGroup, SaveFaultKey(SaveFaultOf(failure.Error)))
                                : std::wstring();
    // Needed for a missing text manager as well as for a missing key, since both leave the reason
    // empty.
    if (reason.empty()) reason = DescribeSaveFault(failure);
    // The player must learn of it even when the texts lack the keys.
    if (sentence.empty())
        sentence = L"Your progress could not be saved in %s: %s. Play goes on, and it is saved again as soon as it can be.";
    // The order is fixed: the first mark takes the folder, the second the reason. A translated
    // sentence has to keep that order.
    SetMessage(FillMarks(sentence, {failure.Folder, reason}));
}

void CSaveFailedMenu::SetMessage(const std::wstring& message) {
    message_ = message;
    // When the child is missing or is no label the cast gives null, and the message is only
    // stored.
    if (auto* label = dynamic_cast<qrngame::CGUILabel*>(GetChild(L"LText"))) label->SetText(message_);
}

CBonusDisableMenu::CBonusDisableMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CBaseWindow(core, parent, EWindowMotion::InPlace) {
    anchorX_ = 512.0f;
    anchorY_ = 388.0f;
    SetVisible(0);
}

int CBonusDisableMenu::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CBaseWindow::LoadProperty(element, index, flags);
    // Hides the window again after loading, whatever visibility the base call left, so that it
    // first appears through OpenWindow.
    SetVisible(0);
    return result;
}

int CBonusDisableMenu::Update(float dt, qrngame::CMouseCursor* cursor) {
    // While the window moves, the form gets no update, so its button cannot be clicked until the
    // motion has ended.
    if (animState_ != 0) {
        AnimateWindow(dt);
        return 0;
    }
    // The click of the last form update closes it; then this frame's.
    if (const auto* ok = GetChild(L"BOk"); ok && (ok->GetEvent() & qrngame::GUI_EVENT_CLICK)) CloseWindow();
    return qrngame::CGUIBaseObject::Update(dt, cursor);
}

void CBonusDisableMenu::OpenWindow() {
    CBaseWindow::OpenWindow();
    SetVisible(1);
    // A step of zero length without a cursor: if the opening motion is running, AnimateWindow gets
    // its first call here rather than on the next frame, and no time passes.
    Update(0.0f, nullptr);
}
