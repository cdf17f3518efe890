// The player an object plays for: the one of the context it was handed. An
// object handed no context, or one without a player, plays for a blank
// profile of its own and logs it once: a forgotten context shows at once,
// in play and in tests, without reaching another object's player.
#pragma once

#include <memory>

#include "Common/GameContext.h"
#include "Save/UserInfo.h"

class CContextPlayer {
public:
    // `holder` names the object in the log line.
    SUserInfo& Of(const SGameContext& context, const wchar_t* holder) const;

private:
    mutable std::unique_ptr<SUserInfo> blank_;
};
