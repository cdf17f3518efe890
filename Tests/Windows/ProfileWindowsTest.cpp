// The profile windows driven as a player would: the new-name entry from each
// of its origins, its name rules, the profile list, deleting, the two
// messages and the damaged-profile notice.
#include "WindowTestSupport.h"

#include "QRNGame/GUIEditBox.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GUIListBox.h"
#include "Shell/AppGlobals.h"

using windowtest::WindowTest;

namespace {

class ProfileWindows : public WindowTest {
public:
    CUserNameMenu& NameEntry() { return *(g_userNameMenu ? g_userNameMenu : Make(g_userNameMenu, "UserNameMenu.xml")); }
    CUserMenu& List() { return *(g_userMenu ? g_userMenu : Make(g_userMenu, "UserMenu.xml")); }

    // Opens the window in `state` as the game flow does and lets it settle.
    void Open(CBaseWindow& window, EGameState state) {
        g_gameState = g_requestedGameState = state;
        window.OpenWindow();
        Settle(window);
    }
    // Types the name into the entry and clicks "BOk"; the state requested
    // once the window has closed (or the current one while it stays).
    EGameState EnterName(const std::string& utf8) {
        Type(utf8);
        Frame(NameEntry());
        ClickOn(NameEntry(), L"BOk");
        Settle(NameEntry());
        return g_requestedGameState;
    }
    std::wstring ErrorText() { return NameEntry().GetErrorLabel()->GetText(); }
    std::wstring Text(const wchar_t* key) { return core.GetTextManager()->GetText(L"k_user", key); }
};

}  // namespace

TEST_F(ProfileWindows, NameEntryFromEveryOriginNeverReplacesAProfile) {
    struct Case {
        EGameState origin;
        std::vector<std::wstring> onDisk;
        std::string typed;
        EGameState requested;
        std::wstring current;  // the current player afterwards
        size_t files;
    };
    const Case cases[] = {
        {kGameStateUserNameFromPlay, {}, "Greta", kGameStateInGame, L"Greta", 1},
        {kGameStateUserNameNoProfile, {}, "Greta", kGameStateMainMenu, L"Greta", 1},
        {kGameStateUserNameFromList, {L"Greta"}, "Anna", kGameStateUserList, L"Anna", 2},
        {kGameStateUserNameFromList, {}, "  Bo", kGameStateUserList, L"  Bo", 1},  // kept as typed
        // A name that differs only in case and outer spaces exists already,
        // from every origin: the profile of that name keeps its progress.
        {kGameStateUserNameFromList, {L"Greta"}, "greta ", kGameStateUserExists, L"", 1},
        {kGameStateUserNameFromPlay, {L"Greta"}, " GRETA", kGameStateUserExists, L"", 1},
        {kGameStateUserNameNoProfile, {L"Greta"}, "Greta", kGameStateUserExists, L"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + " from state " + std::to_string(c.origin));
        ResetSave();
        for (const std::wstring& name : c.onDisk) {
            SUserInfo profile;
            profile.Name = name;
            profile.CollectibleCount = 7;
            ASSERT_TRUE(g_userList->SaveCurrent(profile));
        }
        Open(NameEntry(), c.origin);
        EXPECT_EQ(EnterName(c.typed), c.requested);
        EXPECT_EQ(g_currentUser.Name, c.current);
        EXPECT_EQ(ProfileFiles().size(), c.files);
        SUserInfo kept;
        if (!c.onDisk.empty()) {
            ASSERT_GE(g_userList->FindByName(c.onDisk[0], kept), 0);
            EXPECT_EQ(kept.CollectibleCount, 7);
        }
        if (!c.current.empty()) {
            EXPECT_EQ(IniPlayerName(), c.current);
        }
    }
}

TEST_F(ProfileWindows, RefusedNamesSayWhyUntilTheTextChanges) {
    Open(NameEntry(), kGameStateUserNameFromList);
    // A leading dot can be typed; the check names it and keeps the window.
    EXPECT_EQ(EnterName(".x"), kGameStateUserNameFromList);
    EXPECT_EQ(NameEntry().GetAnimState(), 0);
    EXPECT_EQ(ErrorText(), Text(L"t_name_dot"));
    Type("y");
    Frame(NameEntry());
    EXPECT_EQ(ErrorText(), L"");

    // The edit box refuses "/" and stops at 20 characters...
    NameEntry().GetEdit()->SetText(L"");
    Type("a/b" + std::string(30, 'c'));
    Frame(NameEntry());
    EXPECT_EQ(NameEntry().GetEdit()->GetText(), L"ab" + std::wstring(18, L'c'));
    // ...the check still guards text put there another way.
    const std::pair<std::wstring, const wchar_t*> replayed[] = {
        {L"a/b", L"t_name_chars"}, {L"tab\there", L"t_name_chars"}, {std::wstring(300, L'x'), L"t_name_long"}};
    for (const auto& [text, key] : replayed) {
        NameEntry().GetEdit()->SetText(text);
        Run(L"UserNBCOk");
        EXPECT_EQ(ErrorText(), Text(key));
        EXPECT_EQ(NameEntry().GetAnimState(), 0);
    }
    EXPECT_TRUE(ProfileFiles().empty());

    // Only spaces: "BOk" is disabled and the command does nothing.
    NameEntry().GetEdit()->SetText(L"   ");
    Frame(NameEntry());
    EXPECT_EQ(NameEntry().GetChild(L"BOk")->GetEnable(), 0);
    Run(L"UserNBCOk");
    EXPECT_EQ(NameEntry().GetAnimState(), 0);
}

TEST_F(ProfileWindows, EscCancelsTheNameEntryOnlyFromTheList) {
    Open(NameEntry(), kGameStateUserNameNoProfile);
    Key(qrncore::VK_ESCAPE);
    Frame(NameEntry());
    EXPECT_EQ(NameEntry().GetAnimState(), 0);
    Open(NameEntry(), kGameStateUserNameFromList);
    Key(qrncore::VK_ESCAPE);
    Frame(NameEntry());
    Settle(NameEntry());
    EXPECT_EQ(g_requestedGameState, kGameStateUserList);
}

TEST_F(ProfileWindows, ListMakesAProfileCurrentAndDeletesTheCurrentPlayer) {
    Make(g_userDeleteMenu, "UserDeleteMenu.xml");
    AddProfile(L"Anna");
    AddProfile(L"Bob");
    // No current player among the items: the first becomes current.
    Open(List(), kGameStateUserList);
    EXPECT_EQ(List().GetList()->GetCount(), 2);
    EXPECT_EQ(List().GetList()->GetSelect(), 0);
    EXPECT_EQ(g_currentUser.Name, L"Anna");
    EXPECT_EQ(IniPlayerName(), L"Anna");

    // Choosing Bob and deleting him from the delete mark.
    List().GetList()->Select(1);
    Run(L"UserBCOk");
    Settle(List());
    EXPECT_EQ(g_requestedGameState, kGameStateMainMenu);
    EXPECT_EQ(g_currentUser.Name, L"Bob");
    Open(List(), kGameStateUserList);
    EXPECT_EQ(List().GetList()->GetSelect(), 1);
    core.GetScript()->RunCommand(L"UserLBDelete", 0, -1);  // no item: nothing
    EXPECT_EQ(List().GetAnimState(), 0);
    core.GetScript()->RunCommand(L"UserLBDelete", 0, 1);
    Settle(List());
    EXPECT_EQ(g_requestedGameState, kGameStateUserDelete);
    EXPECT_EQ(dynamic_cast<qrngame::CGUILabel*>(g_userDeleteMenu->GetChild(L"Name"))->GetText(), L"Bob");
    Open(*g_userDeleteMenu, kGameStateUserDelete);
    Run(L"UserDBCOk");
    Settle(*g_userDeleteMenu);
    EXPECT_EQ(g_requestedGameState, kGameStateUserList);
    EXPECT_EQ(g_currentUser.Name, L"");
    EXPECT_EQ(ProfileFiles(), std::vector<std::string>{"Anna.dat"});

    // Back in the list the first remaining profile is current; deleting it
    // too leaves no player, and OK asks for a new name.
    Open(List(), kGameStateUserList);
    EXPECT_EQ(g_currentUser.Name, L"Anna");
    Run(L"UserBCDelete");
    Settle(List());
    Open(*g_userDeleteMenu, kGameStateUserDelete);
    Key(qrncore::VK_ESCAPE);  // Esc keeps her
    Frame(*g_userDeleteMenu);
    Settle(*g_userDeleteMenu);
    EXPECT_EQ(ProfileNames().size(), 1u);
    Open(*g_userDeleteMenu, kGameStateUserDelete);
    Run(L"UserDBCOk");
    Open(List(), kGameStateUserList);
    EXPECT_EQ(List().GetList()->GetCount(), 0);
    Run(L"UserBCOk");
    Settle(List());
    EXPECT_EQ(g_requestedGameState, kGameStateUserNameNoProfile);
}

TEST_F(ProfileWindows, CancelKeepsTheCurrentPlayerOrTakesTheFirst) {
    AddProfile(L"Anna");
    AddProfile(L"Bob");
    g_currentUser.Name = L"bob";
    Open(List(), kGameStateUserList);
    EXPECT_EQ(List().GetList()->GetSelect(), 1) << "names compare without case";
    Key(qrncore::VK_ESCAPE);
    Frame(List());
    Settle(List());
    EXPECT_EQ(g_requestedGameState, kGameStateMainMenu);
    EXPECT_EQ(g_currentUser.Name, L"bob");
}

TEST_F(ProfileWindows, CreateOffersANameUpToTenProfiles) {
    Make(g_userNameMenuMnogo, "UserNameMenuMnogo.xml");
    for (int i = 0; i < 9; ++i) AddProfile(L"P" + std::to_wstring(i));
    Open(List(), kGameStateUserList);
    Run(L"UserBCCreate");
    Settle(List());
    EXPECT_EQ(g_requestedGameState, kGameStateUserNameFromList);
    AddProfile(L"P9");
    Open(List(), kGameStateUserList);
    Run(L"UserBCCreate");
    Settle(List());
    EXPECT_EQ(g_requestedGameState, kGameStateTooManyProfiles);
    // The message goes back to the list, by its button or by Esc.
    Open(*g_userNameMenuMnogo, kGameStateTooManyProfiles);
    Key(qrncore::VK_ESCAPE);
    Frame(*g_userNameMenuMnogo);
    Settle(*g_userNameMenuMnogo);
    EXPECT_EQ(g_requestedGameState, kGameStateUserList);
}

TEST_F(ProfileWindows, NameExistsLeadsBackToTheList) {
    Make(g_userExistMenu, "UserExistMenu.xml");
    Open(*g_userExistMenu, kGameStateUserExists);
    ClickOn(*g_userExistMenu, L"BOk");
    Settle(*g_userExistMenu);
    EXPECT_EQ(g_requestedGameState, kGameStateUserList);
}

TEST_F(ProfileWindows, DamagedProfileNoticeShowsTheNameBeforeTheFirstDot) {
    Make(g_userDestroyMenu, "UserDestroyMenu.xml", 1);
    EXPECT_EQ(g_userDestroyMenu->GetVisible(), 0);
    SProfileNotice notice;
    notice.FileName = L"a.b.dat";
    g_userDestroyMenu->Open(notice);
    EXPECT_EQ(g_userDestroyMenu->GetVisible(), 1);
    EXPECT_EQ(dynamic_cast<qrngame::CGUILabel*>(g_userDestroyMenu->GetChild(L"Name"))->GetText(), L"a");
    EXPECT_EQ(CUserDestroyMenu::ShownName(L"Greta.dat"), L"Greta");
    Settle(*g_userDestroyMenu);
    ClickOn(*g_userDestroyMenu, L"BOk");
    Settle(*g_userDestroyMenu);
    EXPECT_EQ(g_userDestroyMenu->GetVisible(), 0);
    EXPECT_EQ(g_requestedGameState, kGameStateMainMenu) << "a notice requests nothing";
}
