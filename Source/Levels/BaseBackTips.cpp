// CBaseBack: tips, the short message boxes of the panel's dialog manager
// ("tips_gp" without a text of its own, "tips2_gp" with one) that a scene
// shows when the player tries what cannot work yet. Each shown tip plays
// "I_Info"; a missing dialog manager or an empty text shows nothing. A
// scene whose top the usual box would cover names a dialog placed elsewhere.
#include "Levels/BaseBack.h"
#include "QRNCore/Log.h"
#include "QRNGame/DialogManager.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/TextManager.h"

namespace {

std::wstring LookUpText(CBaseBack& back, const std::wstring& group, const std::wstring& key) {
    qrngame::CGameCore* core = back.GetCore();
    qrngame::CTextManager* texts = core ? core->GetTextManager() : nullptr;
    return texts ? texts->GetText(group, key) : std::wstring();
}

// A tip's text: the key's in `group` ("k_game_text" when none is named);
// empty without a key.
std::wstring TipText(CBaseBack& back, const std::wstring& key, const std::wstring& group) {
    return key.empty() ? std::wstring() : LookUpText(back, group.empty() ? std::wstring(L"k_game_text") : group, key);
}

}  // namespace

void CBaseBack::ShowTip(const std::wstring& key) { ShowTipText(key, L"k_game_text"); }

void CBaseBack::ShowTipText(const std::wstring& key, const std::wstring& group) {
    qrngame::CDialogManager* dialogs = PanelDialogs();
    if (!dialogs) return;
    if (key.empty()) {
        PlayTipSound();
        dialogs->StartDialog(L"tips_gp", nullptr);
        return;
    }
    const std::wstring text = LookUpText(*this, group, key);
    if (!text.empty()) ShowTipDialog(text);
}

void CBaseBack::ShowTipTextIn(const std::wstring& key, const std::wstring& group, const std::wstring& dialog) {
    qrngame::CDialogManager* dialogs = PanelDialogs();
    const std::wstring text = dialogs ? TipText(*this, key, group) : std::wstring();
    if (text.empty()) return;
    PlayTipSound();
    if (dialogs->StartDialog(dialog, text.c_str())) return;
    QRN_LOG_ERROR(L"Tip %s in %s: the panel's dialogs have no dialog %s; it shows in tips2_gp.", key.c_str(),
                  GetName().c_str(), dialog.c_str());
    dialogs->StartDialog(L"tips2_gp", text.c_str());
}

void CBaseBack::ShowLastingTip(const std::wstring& key, const std::wstring& group) {
    qrngame::CDialogManager* dialogs = PanelDialogs();
    const std::wstring text = dialogs ? TipText(*this, key, group) : std::wstring();
    if (text.empty()) return;
    PlayTipSound();
    dialogs->StartDialog(L"tips2_gp", text.c_str(), true);
}

void CBaseBack::ShowTipById(const std::wstring& name) {
    qrngame::CDialogManager* dialogs = PanelDialogs();
    if (!dialogs) return;
    const std::wstring text = Story()->GetPredmetLevelHint(name);
    if (text.empty()) return;
    PlayTipSound();
    dialogs->StartDialog(L"tips_gp", text.c_str());
}

qrngame::CDialogManager* CBaseBack::PanelDialogs() const {
    return Context().story ? Context().story->PanelDialogs() : nullptr;
}
