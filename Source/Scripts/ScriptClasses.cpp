// The scene scripts, puzzles among them, a line a scene file: Add<T> for a
// built class (AddPending, Common/ClassRegistry.h, would name one new data
// waits for). Adding a script is its class, its include and its line here
// (README, "Adding a script, a puzzle or an effect").
#include "Scripts/ScriptClasses.h"

#include "Levels/BaseLevel.h"
#include "Regions/BaseRegion.h"
#include "Scripts/Animated/Level_10_MG9.h"
#include "Scripts/Animated/Region_54_3.h"
#include "Scripts/Carry/Level_24_MG5.h"
#include "Scripts/Carry/Region_9_2.h"
#include "Scripts/Locks/CubeLock.h"
#include "Scripts/Locks/DialLock.h"
#include "Scripts/Locks/GlobeBelts.h"
#include "Scripts/Locks/Keypad.h"
#include "Scripts/Locks/SymbolLock.h"
#include "Scripts/Locks/TogglePanel.h"
#include "Scripts/Locks/TwoRows.h"
#include "Scripts/Permutation/Level_21_MG13.h"
#include "Scripts/Permutation/Level_49_MG10.h"
#include "Scripts/Permutation/Level_54_MG15.h"
#include "Scripts/Permutation/Region_44_5.h"
#include "Scripts/Plain/AnchoredEffects.h"
#include "Scripts/Plain/ClipPairs.h"
#include "Scripts/Plain/HintRedirect.h"
#include "Scripts/Plain/Level_1.h"
#include "Scripts/Plain/Level_25.h"
#include "Scripts/Plain/MaskFollowers.h"
#include "Scripts/Plain/RegionFollowers.h"
#include "Scripts/Plain/RegionTouches.h"
#include "Scripts/Plain/SparkBursts.h"
#include "Scripts/Plain/TutorialScenes.h"
#include "Scripts/Rotary/Level_33_MG11.h"
#include "Scripts/Rotary/Level_3_MG1.h"
#include "Scripts/Rotary/Level_41_1.h"
#include "Scripts/Rotary/Level_41_MG2.h"
#include "Scripts/Rotary/Level_43_MG14.h"
#include "Scripts/Rotate/Level_48_MG16.h"
#include "Scripts/Rotate/Region_28.h"
#include "Scripts/Sliding/Level_29_MG2.h"
#include "Scripts/Shooter/Level_18_MG_7.h"
#include "Scripts/Sliding/Level_46_1.h"
#include "Scripts/Sliding/Level_47_MG7.h"
#include "Scripts/Sliding/Level_51_MG11.h"
#include "Scripts/Swap/SwapPuzzle.h"
#include "Scripts/Toggle/Level_15_MG_14.h"
#include "Scripts/Toggle/Level_27_MG8.h"
#include "Scripts/Wires/Level_9_MG2.h"

// Each line ties one scene file to one class. Whole scenes go into levels and close-ups into
// regions, so a class belongs in the list that matches its base. The file name is written out by
// hand because the class name does not determine it: zeros, hyphens and underscores vary from file
// to file, and a new line must copy the file's own spelling.
void RegisterScriptClasses(CLevelClasses& levels, CRegionClasses& regions) {
    levels.Add<CLevel_1>(L"Back_1.xml");
    // The number is padded here and in "Back_03_MG1.xml", but not in "Back_2_Hog.xml" or
    // "Back_5.xml", so the padding cannot be worked out from the class.
    levels.Add<CLevel_2>(L"Back_02.xml");
    levels.Add<CLevel_2_Hog>(L"Back_2_Hog.xml");
    levels.Add<CLevel_3_MG1>(L"Back_03_MG1.xml");
    levels.Add<CLevel_5>(L"Back_5.xml");
    levels.Add<CLevel_7>(L"Back_7.xml");
    // A C++ name cannot hold a hyphen, so "7-1" becomes 7_1 in the class. The string keeps the
    // hyphen, as it does for 21-1, 41-1, 44-1 and 46-1.
    levels.Add<CLevel_7_1>(L"Back_7-1.xml");
    levels.Add<CLevel_8>(L"Back_8.xml");
    levels.Add<CLevel_9>(L"Back_9.xml");
    levels.Add<CLevel_9_MG2>(L"Back_9_MG2.xml");
    levels.Add<CLevel_10_MG9>(L"Back_10_MG9.xml");
    levels.Add<CLevel_14>(L"Back_14.xml");
    levels.Add<CLevel_15_Hog>(L"Back_15_Hog.xml");
    // This name and "Back_18_MG_7.xml" have an underscore after MG, unlike "Back_17_MG3.xml" and
    // the other MG names.
    levels.Add<CLevel_15_MG_14>(L"Back_15_MG_14.xml");
    levels.Add<CLevel_16>(L"Back_16.xml");
    levels.Add<CLevel_17_MG3>(L"Back_17_MG3.xml");
    levels.Add<CLevel_18_MG_7>(L"Back_18_MG_7.xml");
    levels.Add<CLevel_19_MG4>(L"Back_19_MG4.xml");
    levels.Add<CLevel_21_1>(L"Back_21-1.xml");
    levels.Add<CLevel_21_MG13>(L"Back_21_MG13.xml");
    levels.Add<CLevel_24_MG5>(L"Back_24_MG5.xml");
    levels.Add<CLevel_25>(L"Back_25.xml");
    levels.Add<CLevel_26>(L"Back_26.xml");
    levels.Add<CLevel_27_MG8>(L"Back_27_MG8.xml");
    // Scene number 29 has two MG files, each with its own class, so the number alone does not
    // identify a line.
    levels.Add<CLevel_29_MG10>(L"Back_29_MG10.xml");
    levels.Add<CLevel_29_MG2>(L"Back_29_MG2.xml");
    levels.Add<CLevel_33_MG11>(L"Back_33_MG11.xml");
    levels.Add<CLevel_41>(L"Back_41.xml");
    levels.Add<CLevel_41_1>(L"Back_41-1.xml");
    // The lines are only roughly in number order: 45 stands before 41_MG2 here, and 54_MG15 before
    // 50 further down. Search for the whole file name before adding a line, rather than looking
    // only where its number would fall.
    levels.Add<CLevel_45>(L"Back_45.xml");
    levels.Add<CLevel_41_MG2>(L"Back_41_MG2.xml");
    levels.Add<CLevel_44_1>(L"Back_44-1.xml");
    levels.Add<CLevel_43_MG14>(L"Back_43_MG14.xml");
    levels.Add<CLevel_45_MG3>(L"Back_45_MG3.xml");
    levels.Add<CLevel_45_MG4>(L"Back_45_MG4.xml");
    levels.Add<CLevel_45_MG8>(L"Back_45_MG8.xml");
    levels.Add<CLevel_46_1>(L"Back_46-1.xml");
    levels.Add<CLevel_46>(L"Back_46.xml");
    levels.Add<CLevel_47_MG7>(L"Back_47_MG7.xml");
    levels.Add<CLevel_48_MG16>(L"Back_48_MG16.xml");
    levels.Add<CLevel_49_MG10>(L"Back_49_MG10.xml");
    levels.Add<CLevel_54_MG15>(L"Back_54_MG15.xml");
    levels.Add<CLevel_50>(L"Back_50.xml");
    levels.Add<CLevel_51_MG11>(L"Back_51_MG11.xml");
    levels.Add<CLevel_53>(L"Back_53.xml");

    // The last number of a region class is the one after "reg"; what precedes it is the scene.
    // CRegion_1_1_1 is therefore region 1 of "1-1", with the hyphen again written as an
    // underscore.
    regions.Add<CRegion_1_1_1>(L"Back_1-1_reg_1.xml");
    // Region names follow their own padding: "Back_2_reg_1.xml" has no zero although the scene is
    // listed above as "Back_02.xml".
    regions.Add<CRegion_2_1>(L"Back_2_reg_1.xml");
    // A region does not need a levels line with the same number: 4, 11 and 31 appear only in this
    // list.
    regions.Add<CRegion_4_1>(L"Back_4_reg_1.xml");
    regions.Add<CRegion_7_3>(L"Back_7_reg_3.xml");
    regions.Add<CRegion_7_5>(L"Back_7_reg_5.xml");
    regions.Add<CRegion_9_2>(L"Back_9_reg_2.xml");
    regions.Add<CRegion_9_4>(L"Back_9_reg_4.xml");
    regions.Add<CRegion_11_1>(L"Back_11_reg_1.xml");
    regions.Add<CRegion_14_2>(L"Back_14_reg_2.xml");
    regions.Add<CRegion_17_1>(L"Back_17_reg_1.xml");
    regions.Add<CRegion_21_3>(L"Back_21_reg_3.xml");
    regions.Add<CRegion_26_1>(L"Back_26_reg_1.xml");
    // Both classes of number 28 come from Region_28.h. Region_28_1.h and Region_28_2.h define the
    // same two classes, so including either of them here as well would be a redefinition error. A
    // change to one definition must be made in both headers that hold it.
    regions.Add<CRegion_28_1>(L"Back_28_reg_1.xml");
    regions.Add<CRegion_28_2>(L"Back_28_reg_2.xml");
    regions.Add<CRegion_31_2>(L"Back_31_reg_2.xml");
    regions.Add<CRegion_35_4>(L"Back_35_reg_4.xml");
    regions.Add<CRegion_42_1>(L"Back_42_reg_1.xml");
    regions.Add<CRegion_42_2>(L"Back_42_reg_2.xml");
    regions.Add<CRegion_44_4>(L"Back_44_reg_4.xml");
    regions.Add<CRegion_44_5>(L"Back_44_reg_5.xml");
    regions.Add<CRegion_54_3>(L"Back_54_reg_3.xml");
    regions.Add<CRegion_50_1>(L"Back_50_reg_1.xml");
}
