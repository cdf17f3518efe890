// CLevel_29_MG2, the sliding blocks ("Back_29_MG2.xml"): eleven blocks of
// four shapes in a tray of 4 x 5 cells with two free cells
// (Scripts/Sliding/SlideBlock.h). The big blocks belong on their places and
// the six singles on the six corner cells; then the scene runs
// "a_end_B29_MG2" once. The script draws the blocks over the tray object
// "S_back" while the puzzle runs; a start that finds "S_blokiUtopleni"
// shown (the finished state) leaves the puzzle off. "a_skip" glides the
// blocks to their places and, while the puzzle runs, puts them there for
// good, so the completion follows when the glide ends.
//
// Two rules are ours on purpose, against a plain reading of the puzzle:
// the skip moves the blocks' cells with them and the script runs the
// completion itself (left on their old cells, the glided blocks would take
// presses where they are no longer shown and the tray would never count as
// solved); and a two-cell block dragged two cells toward higher x or z
// lands where it was dropped (one pass over the free cells stops it a cell
// short; SlideBlock.cpp, Snap).
#pragma once

#include <array>
#include <memory>

#include "Scripts/ScriptFrame.h"
#include "Scripts/Sliding/SlideBlock.h"

class CLevel_29_MG2 : public CScriptLevel {
public:
    static constexpr int kBlocks = 11;

    explicit CLevel_29_MG2(qrngame::CGameCore* core) : CScriptLevel(core) {}

    void RenderCustomObject(SBackObject& record) override;
    // The blocks are the script's to move: the scene's own object update does not run.
    int UpdateObjects3D(float /*dt*/, qrngame::CMouseCursor* /*cursor*/) override { return 0; }

    // Every block in the tray is on its place (a block outside it counts as placed).
    bool AllBlocksAtTarget() const;
    // Block n + 1, null before the first start.
    const SSlideBlock* GetBlock(int n) const { return blocks_[static_cast<size_t>(n)].get(); }
    const TTrayGrid& GetGrid() const { return grid_; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void StartVisit();
    void Skip();

    std::array<std::unique_ptr<SSlideBlock>, kBlocks> blocks_;
    TTrayGrid grid_{};
};
