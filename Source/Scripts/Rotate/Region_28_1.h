// CRegion_28_1, the jumper-switch close-up "Back_28_reg_1.xml" of the loft
// (Scripts/Rotate/JumperRegion.h): started by "a_start_B28R1", completed
// with "a_end_B28R1".
#pragma once

#include "Scripts/Rotate/JumperRegion.h"

class CRegion_28_1 : public CJumperRegion {
public:
    explicit CRegion_28_1(qrngame::CGameCore* core);
};
