// The scene scripts, a line a scene file: Add<T> for a built class,
// AddPending with the class name for one still to be written. Adding a
// script is its class, its include, and its line here turned from
// AddPending into Add (README, "Adding a script, a puzzle or an effect").
#include "Scripts/ScriptClasses.h"

#include "Levels/BaseLevel.h"
#include "Regions/BaseRegion.h"
#include "Scripts/Carry/Region_9_2.h"
#include "Scripts/Level_1.h"
#include "Scripts/Rotate/Region_28.h"
#include "Scripts/Toggle/Level_15_MG_14.h"

void RegisterScriptClasses(CLevelClasses& levels, CRegionClasses& regions) {
    levels.Add<CLevel_1>(L"Back_1.xml");
    levels.AddPending(L"Back_02.xml", L"CLevel_2");
    levels.AddPending(L"Back_2_Hog.xml", L"CLevel_2_Hog");
    levels.AddPending(L"Back_03_MG1.xml", L"CLevel_3_MG1");
    levels.AddPending(L"Back_5.xml", L"CLevel_5");
    levels.AddPending(L"Back_7.xml", L"CLevel_7");
    levels.AddPending(L"Back_7-1.xml", L"CLevel_7_1");
    levels.AddPending(L"Back_8.xml", L"CLevel_8");
    levels.AddPending(L"Back_9.xml", L"CLevel_9");
    levels.AddPending(L"Back_9_MG2.xml", L"CLevel_9_MG2");
    levels.AddPending(L"Back_10_MG9.xml", L"CLevel_10_MG9");
    levels.AddPending(L"Back_14.xml", L"CLevel_14");
    levels.AddPending(L"Back_15_Hog.xml", L"CLevel_15_Hog");
    levels.Add<CLevel_15_MG_14>(L"Back_15_MG_14.xml");
    levels.AddPending(L"Back_16.xml", L"CLevel_16");
    levels.AddPending(L"Back_17_MG3.xml", L"CLevel_17_MG3");
    levels.AddPending(L"Back_18_MG_7.xml", L"CLevel_18_MG_7");
    levels.AddPending(L"Back_19_MG4.xml", L"CLevel_19_MG4");
    levels.AddPending(L"Back_21-1.xml", L"CLevel_21_1");
    levels.AddPending(L"Back_21_MG13.xml", L"CLevel_21_MG13");
    levels.AddPending(L"Back_24_MG5.xml", L"CLevel_24_MG5");
    levels.AddPending(L"Back_25.xml", L"CLevel_25");
    levels.AddPending(L"Back_26.xml", L"CLevel_26");
    levels.AddPending(L"Back_27_MG8.xml", L"CLevel_27_MG8");
    levels.AddPending(L"Back_29_MG10.xml", L"CLevel_29_MG10");
    levels.AddPending(L"Back_29_MG2.xml", L"CLevel_29_MG2");
    levels.AddPending(L"Back_33_MG11.xml", L"CLevel_33_MG11");
    levels.AddPending(L"Back_41.xml", L"CLevel_41");
    levels.AddPending(L"Back_41-1.xml", L"CLevel_41_1");
    levels.AddPending(L"Back_45.xml", L"CLevel_45");
    levels.AddPending(L"Back_41_MG2.xml", L"CLevel_41_MG2");
    levels.AddPending(L"Back_44-1.xml", L"CLevel_44_1");
    levels.AddPending(L"Back_43_MG14.xml", L"CLevel_43_MG14");
    levels.AddPending(L"Back_45_MG3.xml", L"CLevel_45_MG3");
    levels.AddPending(L"Back_45_MG4.xml", L"CLevel_45_MG4");
    levels.AddPending(L"Back_45_MG8.xml", L"CLevel_45_MG8");
    levels.AddPending(L"Back_46-1.xml", L"CLevel_46_1");
    levels.AddPending(L"Back_46.xml", L"CLevel_46");
    levels.AddPending(L"Back_47_MG7.xml", L"CLevel_47_MG7");
    levels.AddPending(L"Back_48_MG16.xml", L"CLevel_48_MG16");
    levels.AddPending(L"Back_49_MG10.xml", L"CLevel_49_MG10");
    levels.AddPending(L"Back_54_MG15.xml", L"CLevel_54_MG15");
    levels.AddPending(L"Back_50.xml", L"CLevel_50");
    levels.AddPending(L"Back_51_MG11.xml", L"CLevel_51_MG11");
    levels.AddPending(L"Back_53.xml", L"CLevel_53");

    regions.AddPending(L"Back_1-1_reg_1.xml", L"CRegion_1_1_1");
    regions.AddPending(L"Back_2_reg_1.xml", L"CRegion_2_1");
    regions.AddPending(L"Back_4_reg_1.xml", L"CRegion_4_1");
    regions.AddPending(L"Back_7_reg_3.xml", L"CRegion_7_3");
    regions.AddPending(L"Back_7_reg_5.xml", L"CRegion_7_5");
    regions.Add<CRegion_9_2>(L"Back_9_reg_2.xml");
    regions.AddPending(L"Back_9_reg_4.xml", L"CRegion_9_4");
    regions.AddPending(L"Back_11_reg_1.xml", L"CRegion_11_1");
    regions.AddPending(L"Back_14_reg_2.xml", L"CRegion_14_2");
    regions.AddPending(L"Back_17_reg_1.xml", L"CRegion_17_1");
    regions.AddPending(L"Back_21_reg_3.xml", L"CRegion_21_3");
    regions.AddPending(L"Back_26_reg_1.xml", L"CRegion_26_1");
    regions.Add<CRegion_28_1>(L"Back_28_reg_1.xml");
    regions.Add<CRegion_28_2>(L"Back_28_reg_2.xml");
    regions.AddPending(L"Back_31_reg_2.xml", L"CRegion_31_2");
    regions.AddPending(L"Back_35_reg_4.xml", L"CRegion_35_4");
    regions.AddPending(L"Back_42_reg_1.xml", L"CRegion_42_1");
    regions.AddPending(L"Back_42_reg_2.xml", L"CRegion_42_2");
    regions.AddPending(L"Back_44_reg_4.xml", L"CRegion_44_4");
    regions.AddPending(L"Back_44_reg_5.xml", L"CRegion_44_5");
    regions.AddPending(L"Back_54_reg_3.xml", L"CRegion_54_3");
    regions.AddPending(L"Back_50_reg_1.xml", L"CRegion_50_1");
}
