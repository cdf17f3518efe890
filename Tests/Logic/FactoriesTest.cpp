// The factories: script classes found by whole file name without case, the
// plain classes otherwise (said once for a file whose script is still to be
// written), and the final clip by its exact name.
#include <typeinfo>
#include <gtest/gtest.h>

#include <memory>

#include "Levels/BaseLevel.h"
#include "Logic/Factories.h"
#include "Regions/BaseRegion.h"
#include "Roliki/RolikFinal.h"
#include "Scripts/Plain/Level_1.h"
#include "Scripts/ScriptClasses.h"
#include "Support/LogCatcher.h"

namespace {

// The dynamic type of an object (typeid of a plain reference: nothing is
// evaluated twice).
template <class T>
const std::type_info& TypeOf(const T& object) {
    return typeid(object);
}

class CTestRegion50 : public CBaseRegion {
public:
    explicit CTestRegion50(qrngame::CGameCore* core) : CBaseRegion(core) {}
};

}  // namespace

TEST(Factories, ScriptClassesAreFoundByWholeFileNameWithoutCase) {
    struct Case {
        const wchar_t* file;
        bool script;
    } levels[] = {{L"back_1.XML", true}, {L"Back_1.xml", true}, {L"Back_01.xml", false},
                  {L"Back_1.xml.bak", false}, {L"", false}};
    for (const Case& c : levels) {
        std::unique_ptr<CBaseLevel> level = CreateLevelByFile(c.file, nullptr);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(dynamic_cast<CLevel_1*>(level.get()) != nullptr, c.script) << c.file;
    }
    std::unique_ptr<CBaseRegion> region = CreateRegionByFile(L"BACK_50_REG_1.xml", nullptr);
    ASSERT_NE(region, nullptr);
    EXPECT_NE(TypeOf(*region), typeid(CBaseRegion)) << "the region's script, found whatever the case";
    region = CreateRegionByFile(L"Back_50_reg_1.xml.bak", nullptr);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(TypeOf(*region), typeid(CBaseRegion));
}

TEST(Factories, TheListNamesEveryScriptedFileAndALaterLineReplacesAnEarlierOne) {
    CLevelClasses levels(L"script", L"CBaseLevel");
    CRegionClasses regions(L"script", L"CBaseRegion");
    RegisterScriptClasses(levels, regions);
    // Each built line makes its own class, never the plain one.
    for (const std::wstring& name : levels.BuiltNames()) {
        std::unique_ptr<CBaseLevel> level = levels.Create(name, nullptr);
        ASSERT_NE(level, nullptr) << testing::PrintToString(name);
        EXPECT_NE(TypeOf(*level), typeid(CBaseLevel)) << testing::PrintToString(name);
    }
    for (const std::wstring& name : regions.BuiltNames()) {
        std::unique_ptr<CBaseRegion> region = regions.Create(name, nullptr);
        ASSERT_NE(region, nullptr) << testing::PrintToString(name);
        EXPECT_NE(TypeOf(*region), typeid(CBaseRegion)) << testing::PrintToString(name);
    }
    EXPECT_TRUE(levels.Has(L"back_43_mg14.XML"));
    EXPECT_FALSE(regions.Has(L"Back_1.xml"));

    // A region class written later: its line, under any case, takes the
    // name from the earlier one.
    ASSERT_EQ(dynamic_cast<CTestRegion50*>(regions.Create(L"Back_50_reg_1.xml", nullptr).get()), nullptr);
    regions.Add<CTestRegion50>(L"back_50_reg_1.xml");
    EXPECT_NE(dynamic_cast<CTestRegion50*>(regions.CreateOrPlain(L"Back_50_REG_1.XML", nullptr).get()), nullptr);
    EXPECT_EQ(dynamic_cast<CTestRegion50*>(regions.CreateOrPlain(L"Back_50_reg_2.xml", nullptr).get()), nullptr);
    levels.AddPending(L"Back_98.xml", L"CLevel_98");
    EXPECT_EQ(levels.Create(L"Back_98.xml", nullptr), nullptr) << "a pending name has no class of its own";
}

TEST(Factories, AListedNameWithoutItsClassIsPlainAndSaidOnce) {
    // Every scene script of the game is built; a list still takes a class
    // to come (a new scene's line written before its class).
    CLevelClasses levels(L"script", L"CBaseLevel");
    RegisterScriptClasses(levels, *std::make_unique<CRegionClasses>(L"script", L"CBaseRegion"));
    levels.AddPending(L"Back_98.xml", L"CLevel_98");
    testsupport::LogCatcher log;
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<CBaseLevel> pending = levels.CreateOrPlain(L"back_98.xml", nullptr);
        std::unique_ptr<CBaseLevel> other = levels.CreateOrPlain(L"Back_99.xml", nullptr);
        EXPECT_EQ(TypeOf(*pending), typeid(CBaseLevel));
        EXPECT_EQ(TypeOf(*other), typeid(CBaseLevel));
    }
    EXPECT_EQ(log.Count(qrncore::LogLevel::Info,
                        L"Back_98.xml: its script class CLevel_98 is not built yet; a plain CBaseLevel stands in"),
              1);
    EXPECT_EQ(log.Count(L"Back_99"), 0) << "names outside the list stay silent";
    EXPECT_EQ(log.CountProblems(), 0);
}

TEST(Factories, OnlyFinalLoopExactlyMakesTheFinalClip) {
    std::unique_ptr<CBaseRolik> final(CreateRolik(L"FinalLoop", L"Final.xml", nullptr));
    std::unique_ptr<CBaseRolik> plain(CreateRolik(L"finalloop", L"Final.xml", nullptr));
    EXPECT_NE(dynamic_cast<CRolikFinal*>(final.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CRolikFinal*>(plain.get()), nullptr);
    EXPECT_EQ(plain->GetName(), L"finalloop");
    EXPECT_EQ(plain->GetFile(), L"Final.xml");
}
