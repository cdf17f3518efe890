/*
 * Returns the context's player, or else a blank profile made on first need and kept for later
 * calls.
 */
#include "Save/ContextPlayer.h"

#include "QRNCore/Log.h"

SUserInfo& CContextPlayer::Of(const SGameContext& context, const wchar_t* holder) const {
    if (context.player) return *context.player;
    if (!blank_) {
        blank_ = std::make_unique<SUserInfo>();
        QRN_LOG_ERROR(L"%s was handed no player; it plays for a blank profile", holder);
    }
    return *blank_;
}
