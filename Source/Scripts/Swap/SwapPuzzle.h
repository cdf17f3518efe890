// The swap puzzles: a picture or a board cut into pieces that start on each
// other's places. The player selects a piece and then a second one, the two
// fly to each other's places along an arc, and a piece that lands on its own
// place locks there; when every piece is home the scene's completion action
// runs once. The rules are the board's (SwapBoard.h); the five scenes differ
// only by their traits (SwapTraits.h):
//   CLevel_17_MG3   16 chips on a board ("Back_17_MG3.xml"), armed at every start
//   CLevel_29_MG10  25 blocks ("Back_29_MG10.xml")
//   CLevel_45_MG3, CLevel_45_MG4, CLevel_45_MG8  three 16-piece pictures
// The pieces are drawn by one anchor record of the scene, in their draw
// order, with glows over the hovered and selected ones.
//
// "a_skip" arms the board and sends every piece home; once the board is
// complete it does nothing until the next start, so a late skip cannot fly
// the pieces and finish the scene a second time.
#pragma once

#include "Scripts/ScriptFrame.h"
#include "Scripts/Swap/SwapBoard.h"
#include "Scripts/Swap/SwapTraits.h"

class CSwapPuzzle : public CScriptLevel {
public:
    CSwapPuzzle(qrngame::CGameCore* core, const SSwapTraits& traits);

    void RenderCustomObject(SBackObject& record) override;

    const CSwapBoard& Board() const { return board_; }
    const SSwapTraits& Traits() const { return traits_; }
    bool IsCompleted() const { return completed_; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void Start();
    void ArmBoard();
    void Skip();
    void Input(qrngame::CMouseCursor* cursor);
    void Land(int piece);
    void RenderPieces();
    void Play(const wchar_t* sound);

    const SSwapTraits& traits_;
    CSwapBoard board_;
    // Completed since the last start: a skip then does nothing.
    bool completed_ = false;
};

class CLevel_17_MG3 : public CSwapPuzzle {
public:
    explicit CLevel_17_MG3(qrngame::CGameCore* core) : CSwapPuzzle(core, SwapTraits17MG3()) {}
};

class CLevel_29_MG10 : public CSwapPuzzle {
public:
    explicit CLevel_29_MG10(qrngame::CGameCore* core) : CSwapPuzzle(core, SwapTraits29MG10()) {}
};

class CLevel_45_MG3 : public CSwapPuzzle {
public:
    explicit CLevel_45_MG3(qrngame::CGameCore* core) : CSwapPuzzle(core, SwapTraits45MG3()) {}
};

class CLevel_45_MG4 : public CSwapPuzzle {
public:
    explicit CLevel_45_MG4(qrngame::CGameCore* core) : CSwapPuzzle(core, SwapTraits45MG4()) {}
};

class CLevel_45_MG8 : public CSwapPuzzle {
public:
    explicit CLevel_45_MG8(qrngame::CGameCore* core) : CSwapPuzzle(core, SwapTraits45MG8()) {}
};
