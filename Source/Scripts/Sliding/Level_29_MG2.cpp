#include "Scripts/Sliding/Level_29_MG2.h"

#include <algorithm>

#include "QRNCore/Utf.h"
#include "QRNGame/StaticObject3D.h"

namespace {

struct SBlockRow {
    EBlockKind kind;
    int column, row;              // at the start
    int targetColumn, targetRow;  // the singles' are where a skip sends them
};
const SBlockRow kBlockRows[CLevel_29_MG2::kBlocks] = {
    {EBlockKind::Single, 2, 0, 0, 1}, {EBlockKind::Wide, 0, 0, 1, 1},   {EBlockKind::Tall, 3, 0, 3, 2},
    {EBlockKind::Square, 0, 1, 1, 2}, {EBlockKind::Single, 2, 1, 0, 4}, {EBlockKind::Wide, 2, 2, 1, 4},
    {EBlockKind::Tall, 0, 3, 0, 2},   {EBlockKind::Single, 1, 3, 3, 4}, {EBlockKind::Single, 2, 3, 0, 0},
    {EBlockKind::Single, 3, 3, 3, 0}, {EBlockKind::Single, 3, 4, 3, 1},
};

constexpr const wchar_t* kEnd = L"a_end_B29_MG2";

}  // namespace

int CLevel_29_MG2::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_back_start"))
        StartVisit();
    else if (qrncore::EqualsNoCase(name, L"a_skip"))
        Skip();
    else if (qrncore::EqualsNoCase(name, kEnd))
        Disarm();
    return 1;
}

void CLevel_29_MG2::StartVisit() {
    // Sunk blocks are the finished state: the tray is shown without them.
    if (IsObjectVisible(L"S_blokiUtopleni"))
        Disarm();
    else
        Arm();
    grid_ = {};
    for (int n = 0; n < kBlocks; ++n) {
        const SBound bound = Binder().Bind(NumberedName(L"S_block_%.2d", n + 1), NumberedName(L"T_block_%.2d", n + 1),
                                           ENeed::Required);
        blocks_[static_cast<size_t>(n)] =
            std::make_unique<SSlideBlock>(dynamic_cast<qrngame::CStaticObject3D*>(bound.object), bound.hitMesh);
    }
    for (int n = 0; n < kBlocks; ++n) {
        const SBlockRow& start = kBlockRows[n];
        blocks_[static_cast<size_t>(n)]->Place(start.kind, start.column, start.row, start.targetColumn, start.targetRow,
                                               grid_);
    }
    SetCustomRender(L"S_back", 1);
}

void CLevel_29_MG2::Skip() {
    for (auto& block : blocks_)
        if (block) block->StartSkipMove();
    if (!IsArmed()) return;
    // The blocks' cells go with them: a press during or after the glide
    // must find them where they are shown, and the tray is then solved.
    grid_ = {};
    for (auto& block : blocks_) {
        if (!block) continue;
        block->dragging = false;
        block->column = block->targetColumn;
        block->row = block->targetRow;
        if (block->InTray()) block->Cover(grid_, 1);
    }
}

bool CLevel_29_MG2::AllBlocksAtTarget() const {
    return std::all_of(blocks_.begin(), blocks_.end(),
                       [](const auto& block) { return !block || !block->InTray() || block->IsAtTarget(); });
}

void CLevel_29_MG2::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    if (!IsArmed()) return;
    for (auto& block : blocks_)
        if (block) block->Update(dt, cursor, GetCore(), grid_);
    const bool gliding =
        std::any_of(blocks_.begin(), blocks_.end(), [](const auto& block) { return block && block->moving; });
    // Disarmed before the action runs: it runs once, whatever the scene's data makes of it.
    if (!gliding && AllBlocksAtTarget()) Complete(kEnd);
}

void CLevel_29_MG2::RenderCustomObject(SBackObject& record) {
    CScriptLevel::RenderCustomObject(record);
    if (!qrncore::EqualsNoCase(record.NameModel, L"S_back") || !IsArmed()) return;
    for (auto& block : blocks_)
        if (block && block->InTray()) block->Render();
}
