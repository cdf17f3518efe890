// The two jumper-switch close-ups of the loft (Scripts/Rotate/JumperRegion.h),
// the same puzzle from different starts to different targets:
//   CRegion_28_1  "Back_28_reg_1.xml", started by "a_start_B28R1", completed with "a_end_B28R1"
//   CRegion_28_2  "Back_28_reg_2.xml", started by "a_start_B28R2", completed with "a_end_B28R2"
#pragma once

#include "Scripts/Rotate/JumperRegion.h"

class CRegion_28_1 : public CJumperRegion {
public:
    explicit CRegion_28_1(qrngame::CGameCore* core);
};

class CRegion_28_2 : public CJumperRegion {
public:
    explicit CRegion_28_2(qrngame::CGameCore* core);
};
