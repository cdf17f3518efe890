/*
 * Passes the shared jumper puzzle its second set of data; the constructor adds no behaviour.
 */
#include "Scripts/Rotate/Region_28_2.h"

namespace {

// C++20 requires these fields in the order in which SJumperSetup declares them.
const SJumperSetup kSetup = {.hitMeshPrefix = L"TM_B28R2Peremichka",
                             .startOuter = {2, 2, 3, 2},
                             .startInner = {1, 2, 3, 1},
                             .targets = g_jumperTargets28_2,
                             .startAction = L"a_start_B28R2",
                             .endAction = L"a_end_B28R2"};

}  // namespace

CRegion_28_2::CRegion_28_2(qrngame::CGameCore* core) : CJumperRegion(core, kSetup) {}
