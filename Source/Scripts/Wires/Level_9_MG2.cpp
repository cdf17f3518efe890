/*
 * Connects the scene to the wire board in both directions: scene actions and mouse presses go in,
 * and the board's events come back as actions run on the scene. Hit meshes are bound when
 * "a_back_start" arrives, and a later start action arms both the board and this script. From then
 * on each frame picks an end, lets the board judge it and runs the resulting events in order.
 */
#include "Scripts/Wires/Level_9_MG2.h"

#include "QRNCore/WideFormat.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

CLevel_9_MG2::CLevel_9_MG2(qrngame::CGameCore* core) : CScriptLevel(core) {}

int CLevel_9_MG2::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name == L"a_back_start") {
        // Names count from 1 and the array from 0: "T_Provod3-2" lands in ends[2][1].
        for (int n = 1; n <= CWireBoard::kWires; ++n)
            for (int end = 1; end <= 2; ++end)
                board_.ends[static_cast<size_t>(n - 1)][static_cast<size_t>(end - 1)].hitMesh =
                    Binder().HitMesh(qrncore::FormatWide(L"T_Provod%d-%d", n, end), ENeed::Required);
    } else if (name == L"a_start_minigame_b9_mg2") {
        board_.Arm();
        Arm();
    } else if (name == L"a_skip") {
        // Ends start inactive, so a skip before the first arming connects nothing.
        RunEvents(board_.ConnectAll());
    }
    return 1;
}

void CLevel_9_MG2::RunEvents(const std::vector<CWireBoard::SEvent>& events) {
    for (const CWireBoard::SEvent& event : events) {
        switch (event.kind) {
        case CWireBoard::EEvent::Select:
            Run(qrncore::FormatWide(L"a_select_provod%d_%d", event.wire, event.end));
            break;
        case CWireBoard::EEvent::Deselect:
            Run(qrncore::FormatWide(L"a_deselect_provod%d_%d", event.wire, event.end));
            break;
        case CWireBoard::EEvent::Connect:
            PlayOnce(GetCore(), L"09_Klikaem_po_vtoromu_provodu");
            Run(qrncore::FormatWide(L"a_connect_provod_%d", event.wire));
            break;
        case CWireBoard::EEvent::Complete: Complete(L"a_final_b9_mg2"); break;
        }
    }
}

void CLevel_9_MG2::OnFrame(float /*dt*/, qrngame::CMouseCursor* cursor) {
    if (!IsArmed() || !cursor) return;
    // The pick runs on every armed frame; without a left press it returns wire -1, which Frame
    // treats as no press.
    const CWireBoard::SPress press =
        board_.Pick([&](const qrngame::CTriangleObject3D& mesh) { return PickAt(&mesh, cursor, kNoCursor); },
                    IsMouse(GetCore(), EMouse::LeftPress));
    RunEvents(board_.Frame(press, IsMouse(GetCore(), EMouse::RightPress)));
}
