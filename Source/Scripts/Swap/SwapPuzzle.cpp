/*
 * Connects the swap board to its scene: actions set the puzzle up, frames play it, and one scene
 * record draws it. The start action binds the pieces, finds their targets and shuffles them, but
 * the board takes no input and moves nothing until the arm action or a skip arms it. Each armed
 * frame passes the pick and the clicks to the board, plays the sounds for what it answers, then
 * steps the flights and handles the pieces that landed. A solved board is noticed at the start of
 * the next frame, which runs the completion.
 */
#include "Scripts/Swap/SwapPuzzle.h"

#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/StaticObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

// The middle four chips of the board light up instead of turning green.
bool IsMiddleChip(int k) { return k == 5 || k == 6 || k == 9 || k == 10; }

constexpr float kSolveGlow = 0.3f;
constexpr float kPlacedChipGlow = 0.7f;
constexpr float kShadowAlpha = 0.6f;

}  // namespace

CSwapPuzzle::CSwapPuzzle(qrngame::CGameCore* core, const SSwapTraits& traits) : CScriptLevel(core), traits_(traits) {
    board_.Reset(traits_.count);
}

void CSwapPuzzle::Play(const wchar_t* sound) {
    // An empty name means no sound for that event; the pointer itself is read, so it must not be
    // null.
    if (*sound) PlayOnce(GetCore(), sound);
}

void CSwapPuzzle::Start() {
    // A revisit starts over; the start action arms again.
    Disarm();
    board_.Reset(traits_.count);
    const std::vector<SBound> bound =
        Binder().Numbered({traits_.objectFormat, traits_.hitFormat, traits_.count, ENeed::Required, false});
    for (size_t i = 0; i < bound.size(); ++i) {
        SSwapPiece& piece = board_.pieces[i];
        piece.object = bound[i].geometry;
        piece.hitMesh = bound[i].hitMesh;
        if (i < traits_.fixedTargets.size()) {
            piece.target = traits_.fixedTargets[i];
        } else if (piece.object) {
            // Targets are the places the scene file gives the pieces: a start
            // that follows another without the scene's reset must not take
            // the shuffled places for them.
            piece.object->LoadTransformForMesh();
            piece.target = piece.object->GetPosition3D();
        }
    }
    // Has to follow the whole loop: a start move puts one piece on the target of another, which
    // may have a higher index.
    board_.Shuffle(traits_.startMoves);
    completed_ = false;
}

void CSwapPuzzle::ArmBoard() {
    SetCustomRender(traits_.anchor, 1);
    // Clears the selection and the count but leaves the pieces where the shuffle put them.
    board_.Restart();
    completed_ = false;
    Arm();
}

void CSwapPuzzle::Skip() {
    if (completed_) return;
    // OnFrame steps flights only while armed, so a skip that comes before the arm action must arm
    // the puzzle itself.
    Arm();
    Play(traits_.solveSound);
    board_.SolveAll(kSolveGlow);
}

int CSwapPuzzle::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name == L"a_back_start") Start();
    // Tested separately, not as an else: when the arm action is also "a_back_start", the same
    // action first shuffles and then arms.
    if (name == traits_.armAction) ArmBoard();
    if (name == L"a_skip") Skip();
    return 1;
}

void CSwapPuzzle::Input(qrngame::CMouseCursor* cursor) {
    const int hit = board_.Walk([&](const SSwapPiece& piece) { return PickAt(piece.hitMesh, cursor, kNoCursor); });
    const CSwapBoard::SInput input =
        board_.Input(hit, IsMouse(GetCore(), EMouse::LeftClick), IsMouse(GetCore(), EMouse::RightClick),
                     traits_.hoverGlow, traits_.keepsOrder);
    switch (input.click) {
    case CSwapBoard::EClick::Select: Play(traits_.selectSound); break;
    case CSwapBoard::EClick::Deselect: Play(traits_.deselectSound); break;
    case CSwapBoard::EClick::Swap:
        Play(traits_.secondSound);
        if (input.finalSwap) Play(traits_.finalSwapSound);
        break;
    case CSwapBoard::EClick::None: break;
    }
    if (input.rightDeselect) Play(traits_.deselectSound);
}

void CSwapPuzzle::Land(int piece) {
    if (traits_.landing == SSwapTraits::ELanding::ChipLights) {
        // Pieces count from 0 and the scene names from 1: piece 5 is a middle chip and reveals
        // "S_MicroshemaSvet_06", while piece 4 reveals "S_ZelSegment_05" and conceals
        // "S_RedSegment_05".
        const int n = piece + 1;
        if (IsMiddleChip(piece)) {
            Reveal(*this, NumberedName(L"S_MicroshemaSvet_%.2d", n));
        } else {
            Reveal(*this, NumberedName(L"S_ZelSegment_%.2d", n));
            Conceal(*this, NumberedName(L"S_RedSegment_%.2d", n));
        }
    }
    if (traits_.landing != SSwapTraits::ELanding::Nothing) Play(traits_.landSound);
}

void CSwapPuzzle::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    // Tested before the flights are stepped, so the frame that lands the last piece still runs its
    // landing change and sound, and completion follows on the next frame.
    if (IsArmed() && board_.IsSolved()) {
        completed_ = true;
        // IsSolved compares this count with the number of pieces, so clearing it makes the board
        // read as unsolved again.
        if (traits_.clearsPlacedOnCompletion) board_.placed = 0;
        Play(traits_.completionSound);
        Complete(traits_.completion);
        SetCustomRender(traits_.anchor, 0);
    }
    if (IsArmed() && !board_.IsSolved()) {
        // Over the scene's pop-up the frame may hand no cursor (none given
        // yet): no piece is under it then, but a right click the board took
        // still deselects.
        if (cursor || PopUpHoldsPointer(*this)) Input(cursor);
        for (const int piece : board_.StepFlights(dt, traits_.glowDecay)) Land(piece);
    }
}

void CSwapPuzzle::RenderCustomObject(SBackObject& record) {
    if (record.NameModel != traits_.anchor) {
        CScriptLevel::RenderCustomObject(record);
        return;
    }
    RenderPieces();
    // Drawn after the pieces, so the anchor's own object comes on top of the chips.
    if (traits_.draw == SSwapTraits::EDraw::Chips && IsArmed() && record.Object) record.Object->Render();
}

void CSwapPuzzle::RenderPieces() {
    const auto glows = [&](qrngame::CStaticObject3D& model, const SSwapPiece& piece, int index) {
        if (piece.glow > 0.0f) model.RenderAsOverlay(piece.glow);
        // The selected piece gets the overlay a second time, which sets it apart from one that is
        // only hovered; its glow does not fade while it stays selected.
        if (index == board_.selected) model.RenderAsOverlay(piece.glow);
    };
    // Gives null for a missing object and for one that is not a static model; the loops below skip
    // both.
    const auto modelOf = [](const SSwapPiece& piece) { return dynamic_cast<qrngame::CStaticObject3D*>(piece.object); };
    switch (traits_.draw) {
    case SSwapTraits::EDraw::Chips:
        if (!IsArmed()) return;
        for (const int i : board_.order) {
            const SSwapPiece& piece = board_.pieces[static_cast<size_t>(i)];
            qrngame::CStaticObject3D* model = modelOf(piece);
            if (!model) continue;
            if (piece.selectable) {
                model->Render();
                glows(*model, piece, i);
            } else {
                // A placed middle chip is drawn as the overlay alone, the other placed chips as
                // the model with the overlay over it.
                if (!IsMiddleChip(i)) model->Render();
                model->RenderAsOverlay(kPlacedChipGlow);
            }
        }
        break;
    case SSwapTraits::EDraw::Blocks:
        for (const int i : board_.order) {
            const SSwapPiece& piece = board_.pieces[static_cast<size_t>(i)];
            qrngame::CStaticObject3D* model = modelOf(piece);
            if (!model) continue;
            model->Render();
            if (!piece.selectable) model->RenderShadow(0.0f, 0.0f, kShadowAlpha);
            glows(*model, piece, i);
        }
        break;
    case SSwapTraits::EDraw::Pictures:
        // Goes by index and not by the board's draw order, so a flying piece can be covered by a
        // later one; the second loop makes up for that.
        for (size_t i = 0; i < board_.pieces.size(); ++i) {
            const SSwapPiece& piece = board_.pieces[i];
            qrngame::CStaticObject3D* model = modelOf(piece);
            if (!model) continue;
            model->Render();
            if (!piece.selectable) model->RenderShadow(0.0f, 0.0f, kShadowAlpha);
            glows(*model, piece, static_cast<int>(i));
        }
        // Flying pieces again, so they pass over the others.
        for (size_t i = 0; i < board_.pieces.size(); ++i) {
            const SSwapPiece& piece = board_.pieces[i];
            qrngame::CStaticObject3D* model = modelOf(piece);
            // After a skip, locked pieces are marked as moving too, though they stay in place; the
            // `selectable` test leaves them out of this pass.
            if (!model || !piece.moving || !piece.selectable) continue;
            model->Render();
            glows(*model, piece, static_cast<int>(i));
        }
        break;
    }
}
