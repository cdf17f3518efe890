// CRegion_28_2, the jumper-switch close-up "Back_28_reg_2.xml" of the loft
// (Scripts/Rotate/JumperRegion.h): started by "a_start_B28R2", completed
// with "a_end_B28R2".
#pragma once

#include "Scripts/Rotate/JumperRegion.h"

class CRegion_28_2 : public CJumperRegion {
public:
    explicit CRegion_28_2(qrngame::CGameCore* core);
};
