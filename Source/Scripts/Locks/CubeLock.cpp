/*
 * Runs a lock of four cubes that are turned by pressing their hit meshes. Starting it binds the
 * meshes, resets the cubes and arms the region; OnFrame then passes a left press to Press and
 * times the turn. busy_ blocks further presses until that turn is over, and a separate test action
 * compares the faces with the combination.
 */
#include "Scripts/Locks/CubeLock.h"

#include "QRNCore/Utf.h"
#include "QRNCore/WideFormat.h"
#include "Scripts/Locks/LockRules.h"
#include "Scripts/ScriptInput.h"

CRegion_1_1_1::CRegion_1_1_1(qrngame::CGameCore* core) : CScriptRegion(core) {}

bool CRegion_1_1_1::IsCombinationSet() const {
    std::array<int32_t, kCubes> faces{};
    for (size_t i = 0; i < faces.size(); ++i) faces[i] = cubes_[i].face;
    return IsCubeCombination(faces);
}

int CRegion_1_1_1::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_start_kubiki_b1_1")) {
        for (int n = 1; n <= kCubes; ++n) {
            SCube& cube = cubes_[static_cast<size_t>(n - 1)];
            // A fresh SCube puts the count back to face 1 with no turn running.
            cube = SCube{};
            cube.hitMesh = Binder().HitMesh(NumberedName(L"T_Knopka%.1d", n), ENeed::Required);
        }
        busy_ = 0;
        Arm();
    } else if (qrncore::EqualsNoCase(name, L"a_test_correct_final_b1_1")) {
        if (IsCombinationSet()) Complete(L"a_kubiki_final_b_1_1");
    } else if (qrncore::EqualsNoCase(name, L"a_skip")) {
        Disarm();
    }
    return 1;
}

void CRegion_1_1_1::Press(int index) {
    SCube& cube = cubes_[static_cast<size_t>(index)];
    busy_ = 1;
    Run(L"a_b1_1_text_no_combination");
    // The face's action, for this cube: the data turns the model on.
    Run(qrncore::FormatWide(L"a_rotate_kubik%d_%.2d", cube.face, index + 1));
    cube.turning = 1;
    // The action above needs the face shown before the turn, so the face advances only now. Cube 3
    // on face 4 runs "a_rotate_kubik4_03" and then counts as face 1.
    cube.face = cube.face == 4 ? 1 : cube.face + 1;
}

void CRegion_1_1_1::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    if (!IsArmed()) return;
    if (!busy_) {
        for (int i = 0; i < kCubes; ++i) {
            const SCube& cube = cubes_[static_cast<size_t>(i)];
            if (cube.turning || !PickAt(cube.hitMesh, cursor)) continue;
            if (IsMouse(GetCore(), EMouse::LeftPress)) {
                Press(i);
                break;
            }
        }
    }
    // Rebuilt each frame from the turning flags, so it falls to 0 in the frame the turn ends.
    busy_ = 0;
    for (SCube& cube : cubes_) {
        if (!cube.turning) continue;
        cube.timer += dt;
        if (cube.timer >= kTurnSeconds) {
            cube.turning = 0;
            cube.timer = 0.0f;
        }
        busy_ |= cube.turning;
    }
}
