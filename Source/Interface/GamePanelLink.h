// What the windows over play call on the in-game panel. The panel derives
// from this class and sets g_gamePanelLink once it exists; until then the
// link is null and the windows do without it.
#pragma once

class CGamePanelLink {
public:
    virtual ~CGamePanelLink() = default;
    // The current player's difficulty changed: the panel takes its limits.
    virtual void ApplyDifficulty() = 0;
};

// The in-game panel; null until it exists.
extern CGamePanelLink* g_gamePanelLink;
