// The main menu behind the story controller's opening and closing fades, as
// the shell lends it (CMenuBackdropLink, StoryLogicLink.h): the main menu's
// intro and background, and the play chooser hidden once play starts.
#pragma once

#include "Logic/StoryLogicLink.h"

class CMenuBackdrop : public CMenuBackdropLink {
public:
    void UpdateBackdrop(float dt, qrngame::CMouseCursor* cursor) override;
    void RenderBackdrop() override;
    void LeaveMenus(bool unload) override;
};
