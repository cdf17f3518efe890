// The profile notice (see UserDestroyMenu.h).
#include "Interface/UserDestroyMenu.h"

#include "Interface/NoticeMenus.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/TextManager.h"
#include "Save/SaveFailure.h"

namespace {

// Turns a profile notice into the three texts of its window and shows them. MakeProfileNoticeText
// asks KeysOf for the sentences of the case, which for a second file of a player depend on the
// rule that chose between the two. Text looks each one up in the game's texts or falls back to
// English, and FillMarks puts in names and places. Open keeps the result in shown_, copies it to
// the labels and only then opens the window.
constexpr const wchar_t* kProfileTextGroup = L"k_user";

// Each key stands beside the English sentence that Text returns when the lookup under that key
// gives nothing.
struct SNoticeKeys {
    const wchar_t* titleKey;
    const wchar_t* title;
    const wchar_t* textKey;
    const wchar_t* text;
};

// The text of a second file of a player says which file plays and why
// (`%s` the file that plays).
SNoticeKeys SecondCopyKeys(ESecondCopyRule rule) {
    switch (rule) {
        // Leaves the switch for the return at the end, which also serves a value outside the enum,
        // so a full set of keys always comes back.
        case ESecondCopyRule::NamedAfterPlayer:
            break;
        case ESecondCopyRule::LastPlayed:
            return {L"t_second_title", L"Two files hold this player:", L"t_second_last_played",
                    L"%s, named after this player as spelled when last played, plays; this is the other one."};
        case ESecondCopyRule::SavedLast:
            return {L"t_second_title", L"Two files hold this player:", L"t_second_newer",
                    L"%s, the one saved last, plays; this is the other one."};
        case ESecondCopyRule::SameTime:
            return {L"t_second_title", L"Two files hold this player:", L"t_second_same_time",
                    L"Both were saved at the same time; %s, the first by name, plays; this is the other one."};
    }
    return {L"t_second_title", L"Two files hold this player:", L"t_second_named",
            L"%s, the file named after this player, plays; this is the other one."};
}

SNoticeKeys KeysOf(const SProfileNotice& notice) {
    switch (notice.Kind) {
        case EProfileNotice::Damaged:
            return {L"t_destroyed_title", L"This player's file is damaged:", L"t_destroyed_text",
                    L"It cannot be read."};
        case EProfileNotice::OtherVersion:
            return {L"t_version_title", L"This player's file is from another version of the game:", L"t_version_text",
                    L"This version of the game cannot play it."};
        case EProfileNotice::SecondCopy:
            return SecondCopyKeys(notice.Rule);
        // The return below has a mark in its text, which MakeProfileNoticeText fills with the
        // notice's step.
        case EProfileNotice::UnknownStep:
            break;
    }
    return {L"t_restart_title", L"This save names a point of the story this version does not have:",
            L"t_restart_text",
            L"This save names a point of the story (%s) that this version does not have, so the story starts "
            L"again from its beginning."};
}

// An empty result counts as a missing text, and so does a null manager.
std::wstring Text(const qrngame::CTextManager* texts, const wchar_t* key, const wchar_t* fallback) {
    std::wstring text = texts ? texts->GetText(kProfileTextGroup, key) : std::wstring();
    return text.empty() ? std::wstring(fallback) : text;
}

}  // namespace

SProfileNoticeText MakeProfileNoticeText(const SProfileNotice& notice, const qrngame::CTextManager* texts) {
    const SNoticeKeys keys = KeysOf(notice);
    // With an unknown step the save stays in play and a copy is put aside; in the other cases the
    // file itself is moved, so the sentences differ.
    const bool copy = notice.Kind == EProfileNotice::UnknownStep;
    std::wstring where;
    // Zero means the file or its copy reached KeptAt. Otherwise the sentence has two marks, the
    // reason first and the place second, and a translated text must keep that order to match the
    // list of values.
    if (notice.MoveError == 0)
        where = FillMarks(copy ? Text(texts, L"t_kept_copy", L"Your save as it was is kept in %s")
                               : Text(texts, L"t_kept_moved", L"It was moved, unchanged, to %s"),
                          {notice.KeptAt});
    else
        where = FillMarks(copy ? Text(texts, L"t_kept_no_copy", L"No copy could be made (%s); your save stays, untouched, in %s")
                               : Text(texts, L"t_kept_not_moved", L"It could not be moved (%s) and stays, untouched, in %s"),
                          {DescribeSaveFault(SSaveFailure{{}, notice.MoveError}), notice.KeptAt});
    return {Text(texts, keys.titleKey, keys.title),
            notice.Player.empty() ? CUserDestroyMenu::ShownName(notice.FileName) : notice.Player,
            FillMarks(Text(texts, keys.textKey, keys.text),
                      {notice.Kind == EProfileNotice::SecondCopy ? notice.Playing : notice.Step}) +
                L" " + where};
}

CUserDestroyMenu::CUserDestroyMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CNoticeWindow(core, parent) {}

// For "ann.dat" the dot is found at 3 and "ann" remains; without a dot find gives npos and substr
// keeps the whole name.
std::wstring CUserDestroyMenu::ShownName(const std::wstring& fileName) {
    return fileName.substr(0, fileName.find(L'.'));
}

void CUserDestroyMenu::Open(const SProfileNotice& notice) {
    // Must come before the table below, which holds pointers to the strings of shown_.
    shown_ = MakeProfileNoticeText(notice, GetCore() ? GetCore()->GetTextManager() : nullptr);
    const std::pair<const wchar_t*, const std::wstring*> labels[] = {
        {L"LText", &shown_.Title}, {L"Name", &shown_.Name}, {L"LText2", &shown_.Body}};
    for (const auto& [name, text] : labels)
        if (auto* label = dynamic_cast<qrngame::CGUILabel*>(GetChild(name))) label->SetText(*text);
    // The inherited Open without arguments, visible here through the using declaration in the
    // class.
    Open();
}
