/*
 * Supplies the shared jumper puzzle with one close-up's data: hit-mesh prefix, start positions,
 * target table and the actions that start and complete it.
 */
#include "Scripts/Rotate/Region_28_1.h"

namespace {

const SJumperSetup kSetup = {.hitMeshPrefix = L"TM_B28Peremichka",
                             .startOuter = {3, 2, 2, 3},
                             .startInner = {3, 1, 1, 3},
                             .targets = g_jumperTargets28_1,
                             .startAction = L"a_start_B28R1",
                             .endAction = L"a_end_B28R1"};

}  // namespace

CRegion_28_1::CRegion_28_1(qrngame::CGameCore* core) : CJumperRegion(core, kSetup) {}
