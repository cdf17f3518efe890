// The profile notice: tells the player of a profile file the game could not
// play as it stood (damaged, of another version of the game, a second file
// of one player) whose name it was, what happened and where the file now
// lies. Its labels: "LText" the case, "Name" the player (or the file's name
// before its first dot), "LText2" what became of the file. A notice: "BOk"
// closes it and it hides itself.
#pragma once

#include <string>

#include "Interface/BaseWindow.h"
#include "Save/ProfileNotice.h"

namespace qrngame {
class CGUILabel;
class CTextManager;
}  // namespace qrngame

// What a profile notice says: its case, whose it is and what became of the
// file. Texts of the group "k_user"; a text the data lacks is said in
// English, so the player always learns where the file lies.
struct SProfileNoticeText {
    std::wstring Title;
    std::wstring Name;
    std::wstring Body;
};
SProfileNoticeText MakeProfileNoticeText(const SProfileNotice& notice, const qrngame::CTextManager* texts);

class CUserDestroyMenu : public CNoticeWindow {
public:
    explicit CUserDestroyMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);

    using CNoticeWindow::Open;
    void Open(const SProfileNotice& notice);
    const SProfileNoticeText& GetShown() const { return shown_; }

    // "a.b.dat" is shown as "a".
    static std::wstring ShownName(const std::wstring& fileName);

private:
    SProfileNoticeText shown_;
};
