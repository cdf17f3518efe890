// The profile windows' shared actions (see ProfileActions.h).
#include "Interface/ProfileActions.h"

#include "Common/AppSetting.h"
#include "Common/AppSettingKeys.h"
#include "Interface/Windows.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Shell/AppGlobals.h"

// Holds the small steps the profile windows share, all working on the global current player, the
// settings file and the main menu.
void RememberPlayerName() {
    std::wstring ini;
    GetIniPath(ini);
    IniWriteString(ini, kIniSectionGame, kIniKeyPlayerName, g_currentUser.Name);
}

void RefreshMainMenuGreeting() {
    if (g_mainMenu) g_mainMenu->UpdateGreeting();
}

bool MakeProfileCurrent(const std::wstring& name) {
    if (!g_userList) return false;
    // The search fills a local record, and only a successful one is copied over g_currentUser.
    SUserInfo found;
    if (g_userList->FindByName(name, found) < 0) return false;
    g_currentUser.Assign(found);
    return true;
}
