// CRolikFinal, the final clip ("FinalLoop"): the clip that closes the main
// game. So far it is a clip like the others; its ending joins here.
#pragma once

#include "Roliki/BaseRolik.h"

class CRolikFinal : public CBaseRolik {
public:
    using CBaseRolik::CBaseRolik;
};
