// CBaseEpisod: the episode's step executor. So far it enters a back
// (Open/Level), counts End down (Run/End), plays a clip (Run/Rolik) and
// starts a mini-game (Run/MiniGame); the other steps join here.
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/ActionKeywords.h"
#include "Logic/BaseEpisod.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "Save/UserInfo.h"

int CBaseEpisod::ExecuteActionStep(SActionStep& step, int type, int /*randomise*/) {
    if (type == 1) return 1;
    if (step.Command == kCommandOpen && step.Type == kTypeLevel) {
        TargetBack = FindBack(step.par1);
        EnterHog = 0;
        if (!TargetBack) {
            // A back that is not part of the episode ends it.
            RequestedMode = kEpisodNone;
            return 1;
        }
        ReturnMode = kEpisodEnterBack;
        RequestedMode = Back ? kEpisodLeaveBack : kEpisodEnterBack;
        SEpisodState& state = g_currentUser.EpisodState;
        state.CurrentBack = TargetBack->GetName();
        EnterHog = step.par2 == L"hog" ? 1 : 0;
        state.CurrentBackArg = EnterHog;
        if (g_gamePanel) g_gamePanel->DropCursorItem(0);
        TargetBack->RunBackAction(L"a_global_ambient", 0, nullptr, -1);
        return 1;
    }
    if (step.Command != kCommandRun) return 1;
    switch (step.Type) {
    case kTypeEnd:
        if (step.par1.empty() || qrncore::EqualsNoCase(step.par1, L"Episode"))
            --g_currentUser.EpisodState.End;
        else
            DecEndInBack(step.par1, step.par2);
        break;
    case kTypeRolik:
        PlayRolik({step.par1, 0, 0});
        break;
    case kTypeMiniGame:
        if (!StartMiniGame(step.par1)) QRN_LOG_ERROR(L"Find mini game %s", step.par1.c_str());
        break;
    default:
        break;
    }
    return 1;
}
