// The factories: script classes found by whole file name without case, the
// plain classes otherwise (said once for a name that should have a script),
// and the final clip by its exact name.
#include <gtest/gtest.h>

#include <memory>

#include "Levels/BaseLevel.h"
#include "Logic/Factories.h"
#include "Regions/BaseRegion.h"
#include "Roliki/RolikFinal.h"
#include "Support/LogCatcher.h"

namespace {

class CTestLevel2 : public CBaseLevel {
public:
    CTestLevel2() : CBaseLevel(nullptr) {}
};
class CTestRegion50 : public CBaseRegion {
public:
    CTestRegion50() : CBaseRegion(nullptr) {}
};

const CLevelClass<CTestLevel2> kLevel2(L"Back_02.xml");
const CRegionClass<CTestRegion50> kRegion50(L"Back_50_reg_1.xml");

}  // namespace

TEST(Factories, ScriptClassesAreFoundByWholeFileNameWithoutCase) {
    struct Case {
        const wchar_t* file;
        bool script;
    } levels[] = {{L"back_02.XML", true}, {L"Back_02.xml", true}, {L"Back_2.xml", false},
                  {L"Back_02.xml.bak", false}, {L"", false}};
    for (const Case& c : levels) {
        std::unique_ptr<CBaseLevel> level(CreateLevelByFile(c.file));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(dynamic_cast<CTestLevel2*>(level.get()) != nullptr, c.script) << c.file;
    }
    std::unique_ptr<CBaseRegion> region(CreateRegionByFile(L"BACK_50_REG_1.xml"));
    EXPECT_NE(dynamic_cast<CTestRegion50*>(region.get()), nullptr);
    region.reset(CreateRegionByFile(L"Back_50_reg_2.xml"));
    EXPECT_EQ(dynamic_cast<CTestRegion50*>(region.get()), nullptr);
}

TEST(Factories, AListedNameWithoutItsClassIsPlainAndSaidOnce) {
    testsupport::LogCatcher log;
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<CBaseLevel> level(CreateLevelByFile(L"back_43_mg14.xml"));
        std::unique_ptr<CBaseRegion> region(CreateRegionByFile(L"Back_44_reg_5.xml"));
        std::unique_ptr<CBaseLevel> other(CreateLevelByFile(L"Back_99.xml"));
    }
    EXPECT_EQ(log.Count(qrncore::LogLevel::Info, L"Back_43_MG14.xml: its script class CLevel_43_MG14"), 1);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Info, L"Back_44_reg_5.xml: its script class CRegion_44_5"), 1);
    EXPECT_EQ(log.Count(L"Back_99"), 0) << "names outside the tables stay silent";
    EXPECT_EQ(log.CountProblems(), 0);
}

TEST(Factories, OnlyFinalLoopExactlyMakesTheFinalClip) {
    std::unique_ptr<CBaseRolik> final(CreateRolik(L"FinalLoop", L"Final.xml"));
    std::unique_ptr<CBaseRolik> plain(CreateRolik(L"finalloop", L"Final.xml"));
    EXPECT_NE(dynamic_cast<CRolikFinal*>(final.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CRolikFinal*>(plain.get()), nullptr);
    EXPECT_EQ(plain->GetName(), L"finalloop");
    EXPECT_EQ(plain->GetFile(), L"Final.xml");
}
