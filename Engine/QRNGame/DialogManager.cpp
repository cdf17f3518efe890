/*
 * Keeps a set of loaded dialogs and a queue of requests to show them, with only the front request
 * on screen. Load fills the set, StartDialog queues or refreshes a request, and Update moves the
 * front through waiting, fading in, shown and fading out before removing it, while Render draws
 * the box in the state Update left. Stop and ForgetLasting mark a shown front as fading out and
 * leave its removal to Update. Requests refer to their dialog by index, so the set must not change
 * while requests are queued.
 */
#include "QRNGame/DialogManager.h"

#include "QRNCore/Log.h"
#include "QRNCore/ResourceFile.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/TextManager.h"

#include <algorithm>

namespace qrngame {

CDialogManager::CDialogManager(CGameCore* core) : core_(core) {}

CDialogManager::~CDialogManager() { Release(); }

long CDialogManager::Load(const std::wstring& fileName, unsigned long flags) {
    // Old dialogs and requests go first, so a load that fails leaves the manager empty rather than
    // holding the previous set.
    Release();
    TiXmlDocument doc;
    if (!LoadXmlDocument(doc, fileName)) {
        QRN_LOG_ERROR(L"Load dialogs %s.", fileName.c_str());
        std::string bytes;
        // The file is read a second time only to tell the two failures apart: bytes that can be
        // read mean bad XML (-2), otherwise the file is missing (-1).
        return qrncore::ReadResourceFile(fileName, bytes) ? -2 : -1;
    }
    TiXmlElement* root = doc.RootElement();
    if (!root) {
        QRN_LOG_ERROR(L"No root element in dialogs %s.", fileName.c_str());
        return -2;
    }
    std::wstring rootGroup;
    ReadAttribute(root, "GroupText", rootGroup);
    CTextManager* texts = core_ ? core_->GetTextManager() : nullptr;
    for (TiXmlElement* element = IterateChildrenElementUpper(root, "Dialog", nullptr); element;
         element = IterateChildrenElementUpper(root, "Dialog", element)) {
        SDialog dialog;
        if (!ReadAttribute(element, "Name", dialog.name) || dialog.name.empty()) {
            QRN_LOG_WARNING(L"Dialog without a name in %s skipped.", fileName.c_str());
            continue;
        }
        std::wstring group = rootGroup;
        ReadAttribute(element, "GroupText", group);
        // A literal attribute wins over a text key. The key is looked up in the dialog's group, or
        // without a group when neither the dialog nor the root names one; with no text manager the
        // key is ignored.
        const auto text = [&](const char* literal, const char* key, std::wstring& out) {
            if (ReadAttribute(element, literal, out)) return;
            std::wstring name;
            if (texts && ReadAttribute(element, key, name) && !name.empty()) {
                out = group.empty() ? texts->GetText(name) : texts->GetText(group, name);
            }
        };
        text("Text", "NameText", dialog.text);
        text("Title", "NameTitle", dialog.title);
        text("ButtonOk", "NameButtonOk", dialog.buttons[0]);
        text("ButtonCancel", "NameButtonCancel", dialog.buttons[1]);
        text("ButtonClose", "NameButtonClose", dialog.buttons[2]);
        ReadAttribute(element, "Wrap", dialog.wrap);
        ReadAttribute(element, "MaxWidth", dialog.maxWidth);
        ReadAttribute(element, "Time", dialog.time);
        ReadAttribute(element, "FadeTime", dialog.fadeTime);
        ReadAttribute(element, "X", dialog.x);
        ReadAttribute(element, "Y", dialog.y);
        ReadAttribute(element, "HAlign", dialog.horizontal);
        ReadAttribute(element, "VAlign", dialog.vertical);
        ReadAttribute(element, "SoundOpen", dialog.soundOpen);
        dialog.box = std::make_unique<CGUIMessageBox>(core_);
        TiXmlElement* layout = FirstChildElementUpper(element, "MessageBox");
        if (layout) {
            // The box's own text keys default to the dialog's group.
            if (!FindUpper(layout, "GroupText") && !group.empty()) {
                // This changes only the parsed document in memory, and must come before the box
                // loads from the same element.
                layout->SetAttribute("GroupText", qrncore::WideToUtf8(group).c_str());
            }
            if (dialog.box->Load(layout, flags) < 0) {
                QRN_LOG_WARNING(L"Dialog %s: its message box did not load.", dialog.name.c_str());
                // Leaving here drops the whole dialog, box included, since it joins the set only
                // at the end of the loop body.
                continue;
            }
        }
        // A dialog without a MessageBox element also gets here, with a box that was created but
        // never loaded.
        dialogs_.push_back(std::move(dialog));
    }
    if (dialogs_.empty()) {
        QRN_LOG_ERROR(L"No dialog in %s.", fileName.c_str());
        return -3;
    }
    return 0;
}

int CDialogManager::FindDialog(const std::wstring& name) const {
    for (size_t i = 0; i < dialogs_.size(); ++i) {
        // The first match wins, so a later dialog whose name differs only in case cannot be
        // reached by name.
        if (qrncore::EqualsNoCase(dialogs_[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

bool CDialogManager::StartDialog(const std::wstring& name, const wchar_t* text, bool lasting) {
    const int index = FindDialog(name);
    if (index < 0) {
        QRN_LOG_WARNING(L"No dialog %s.", name.c_str());
        return false;
    }
    SRequest request;
    request.dialog = static_cast<size_t>(index);
    request.text = text ? std::wstring(text) : dialogs_[request.dialog].text;
    request.lasting = lasting;
    // A passing tip does not take over a lasting text: it waits, and the
    // lasting one gives way to it and comes back (Update).
    if (!queue_.empty() && queue_.front().dialog == request.dialog && queue_.front().state != 2 &&
        (lasting || !queue_.front().lasting)) {
        // The request is refreshed in place, keeping its state and alpha, so a text replaced
        // halfway through the fade-in carries on from there. A front already fading out is not
        // reused; the new request queues behind it.
        SRequest& front = queue_.front();
        front.text = request.text;
        front.shown = 0.0f;
        front.lasting = lasting;
        // A front still in state -1 needs no call here, because Update shows it with the new text.
        if (front.state >= 0) Show(front);
        return true;
    }
    // The search skips the front: if that is fading out with the same text, the new request must
    // still be queued or the text would vanish.
    for (size_t i = 1; i < queue_.size(); ++i) {
        if (queue_[i].dialog == request.dialog && queue_[i].text == request.text) return true;
    }
    queue_.push_back(std::move(request));
    return true;
}

bool CDialogManager::PassingRequestWaits() const {
    // On an empty queue the offset is 0, because begin() + 1 would lie past the end.
    return std::any_of(queue_.begin() + (queue_.empty() ? 0 : 1), queue_.end(),
                       [](const SRequest& request) { return !request.lasting; });
}

void CDialogManager::Show(SRequest& request) {
    SDialog& dialog = dialogs_[request.dialog];
    CGUIMessageBox& box = *dialog.box;
    box.Clear();
    box.SetTitle(dialog.title, dialog.wrap ? 1 : 0, L"", dialog.maxWidth, 1);
    box.SetText(request.text, dialog.wrap ? 1 : 0, L"", dialog.maxWidth, 1);
    box.SetButtonProperty(dialog.buttons[0], dialog.buttons[1], dialog.buttons[2]);
    box.SetPosition2D({dialog.x, dialog.y, 0.0f});
    box.VisibleBox(dialog.horizontal, dialog.vertical);
    // The alpha comes from the request, so refilling the box for a new text does not restart its
    // fade.
    box.SetAlpha(request.alpha);
}

void CDialogManager::Stop() {
    if (queue_.empty()) return;
    SRequest& front = queue_.front();
    if (front.state < 0) {
        // A request that was never shown has nothing to fade and is removed outright.
        queue_.pop_front();
        return;
    }
    front.state = 2;
    dialogs_[front.dialog].box->CloseBox();
}

void CDialogManager::ClearListEvent() {
    // The front is kept even when it is still waiting to be shown.
    if (queue_.size() > 1) queue_.erase(queue_.begin() + 1, queue_.end());
}

void CDialogManager::ForgetLasting() {
    // The front, once shown, stays until it has faded out.
    const bool shown = !queue_.empty() && queue_.front().state >= 0;
    // A shown front is left out of the removal, which also guarantees that queue_.front() below
    // exists when shown is true. A front not yet shown can be dropped like the others.
    queue_.erase(std::remove_if(queue_.begin() + (shown ? 1 : 0), queue_.end(),
                                [](const SRequest& request) { return request.lasting; }),
                 queue_.end());
    if (shown && queue_.front().lasting && queue_.front().state != 2) {
        queue_.front().state = 2;
        dialogs_[queue_.front().dialog].box->CloseBox();
    }
}

std::wstring CDialogManager::GetCurrentDialog() const {
    // The name is still reported during the fade-out, until Update removes the request.
    return queue_.empty() || queue_.front().state < 0 ? std::wstring() : dialogs_[queue_.front().dialog].name;
}

std::wstring CDialogManager::GetCurrentText() const {
    return queue_.empty() || queue_.front().state < 0 ? std::wstring() : queue_.front().text;
}

bool CDialogManager::GetShownRect(SGUIRect& rect) const {
    if (queue_.empty() || queue_.front().state < 0) return false;
    rect = dialogs_[queue_.front().dialog].box->GetRect2D();
    return true;
}

// Each call handles the front request only. The first call for a request shows its box and
// returns; later calls fade it in, run its input and timer, and finally fade it out. With a
// fadeTime of 0.25 the speed is 4, so steps of 0.125 s take alpha from 0 to 0.5 to 1.
int CDialogManager::Update(float dt, CMouseCursor* cursor) {
    if (queue_.empty()) return 0;
    dt = std::max(0.0f, dt);
    if (queue_.front().lasting && queue_.front().state < 0 && PassingRequestWaits()) {
        // Not shown yet: it goes behind the waiting ones at once.
        queue_.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
    SRequest& front = queue_.front();
    SDialog& dialog = dialogs_[front.dialog];
    CGUIMessageBox& box = *dialog.box;
    const float fadeSpeed = dialog.fadeTime > 0.0f ? 1.0f / dialog.fadeTime : 0.0f;
    if (front.state < 0) {
        // Without a fade time the request starts fully visible in state 1, since a speed of 0
        // would never bring alpha up.
        front.state = fadeSpeed > 0.0f ? 0 : 1;
        front.alpha = fadeSpeed > 0.0f ? 0.0f : 1.0f;
        front.shown = 0.0f;
        Show(front);
        // The sound belongs to each showing: a lasting request that comes back plays it again,
        // while a text replaced on screen does not.
        if (!dialog.soundOpen.empty() && core_ && core_->GetSound()) core_->GetSound()->Play(dialog.soundOpen, 0.0f, 1);
        return 0;
    }
    if (front.state == 0) {
        front.alpha += dt * fadeSpeed;
        if (front.alpha >= 1.0f) front.alpha = 1.0f, front.state = 1;
        box.SetAlpha(front.alpha);
    }
    if (front.state == 2) {
        front.alpha = fadeSpeed > 0.0f ? front.alpha - dt * fadeSpeed : 0.0f;
        box.SetAlpha(std::max(0.0f, front.alpha));
        // The references front, dialog and box are based on this element, so nothing may use front
        // after the pop. The next request starts on the following call.
        if (front.alpha <= 0.0f) queue_.pop_front();
        return 0;
    }
    // Time spent fading in counts towards the dialog's time, and the box already takes input then.
    front.shown += dt;
    const int result = box.UpdateBox(dt, cursor);
    if (front.lasting && !(result & MSGBOX_CLOSED) && PassingRequestWaits()) {
        // It gives way, and shows again after the waiting ones.
        SRequest again;
        // A fresh copy with default state -1 goes to the back while the original fades out. A box
        // closed by the user does not get here, so it does not come back. Adding at the end of a
        // deque leaves the reference front valid.
        again.dialog = front.dialog;
        again.text = front.text;
        again.lasting = true;
        box.CloseBox();
        front.state = 2;
        queue_.push_back(std::move(again));
        return result;
    }
    // Lasting requests ignore the dialog's time, and a time of 0 means no limit. The request stays
    // queued in state 2 so that the fade-out can run.
    if ((result & MSGBOX_CLOSED) || (!front.lasting && dialog.time > 0.0f && front.shown >= dialog.time)) {
        box.CloseBox();
        front.state = 2;
    }
    return result;
}

int CDialogManager::Render() {
    if (queue_.empty() || queue_.front().state < 0) return 0;
    CGUIMessageBox& box = *dialogs_[queue_.front().dialog].box;
    // A closed box still shows while it fades out.
    if (queue_.front().state == 2) return box.RenderAlways();
    return box.Render();
}

long CDialogManager::ReInit() {
    long result = 0;
    for (SDialog& dialog : dialogs_) {
        // A failure is remembered but does not end the loop, so the remaining boxes are still
        // reinitialised.
        if (dialog.box && dialog.box->ReInit() < 0) result = -1;
    }
    return result;
}

void CDialogManager::Release() {
    // Both are cleared together because the requests hold indices into dialogs_.
    queue_.clear();
    dialogs_.clear();
}

}  // namespace qrngame
