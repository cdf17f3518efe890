// CLevel_9_MG2, the wire board ("Back_9_MG2.xml"): nine wires whose two
// ends the player joins by clicking one end and then the other. The rules
// are the board's (WireBoard.h); the script binds the ends' hit meshes
// ("T_Provod<n>-1", "T_Provod<n>-2"), picks them and runs the scene's
// actions: "a_select_provod<n>_<end>", "a_deselect_provod<n>_<end>",
// "a_connect_provod_<n>", and "a_final_b9_mg2" once all nine are joined.
// "a_start_minigame_b9_mg2" arms (and restarts) the board; "a_skip" joins
// what is left, and the completion follows in the next frame.
#pragma once

#include "Scripts/ScriptFrame.h"
#include "Scripts/Wires/WireBoard.h"

class CLevel_9_MG2 : public CScriptLevel {
public:
    explicit CLevel_9_MG2(qrngame::CGameCore* core);

    const CWireBoard& Board() const { return board_; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void RunEvents(const std::vector<CWireBoard::SEvent>& events);

    CWireBoard board_;
};
