/*
 * Supplies the start states, targets and names of two jumper regions; their behaviour comes from
 * the base class.
 */
#include "Scripts/Rotate/Region_28.h"

namespace {

// CJumperRegion keeps a reference to its setup, so these must live as long as the regions do.
const SJumperSetup kSetups[2] = {
    {.hitMeshPrefix = L"TM_B28Peremichka",
     .startOuter = {3, 2, 2, 3},
     .startInner = {3, 1, 1, 3},
     .targets = g_jumperTargets28_1,
     .startAction = L"a_start_B28R1",
     .endAction = L"a_end_B28R1"},
    {.hitMeshPrefix = L"TM_B28R2Peremichka",
     .startOuter = {2, 2, 3, 2},
     .startInner = {1, 2, 3, 1},
     .targets = g_jumperTargets28_2,
     .startAction = L"a_start_B28R2",
     .endAction = L"a_end_B28R2"},
};

}  // namespace

CRegion_28_1::CRegion_28_1(qrngame::CGameCore* core) : CJumperRegion(core, kSetups[0]) {}
CRegion_28_2::CRegion_28_2(qrngame::CGameCore* core) : CJumperRegion(core, kSetups[1]) {}
