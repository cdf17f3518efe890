// The script frame over every registered script class: the factory's one
// list, the hook's entry (tests answer 1, probes change nothing), the
// rebuild on every start, and the base per-frame hook in every frame.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "Common/GameRandom.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/GameRandom.h"
#include "Logic/Factories.h"
#include "QRNGame/GameCore.h"
#include "QRNCore/Utf.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/ParticleStateManager.h"
#include "QRNGame/ParticleSystem.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/Level_1.h"
#include "Scripts/ScriptClasses.h"
#include "Scripts/ScriptFixture.h"
#include "Support/LogCatcher.h"

namespace {

using scripttest::CScriptHarness;
using scripttest::SSceneSpec;

struct SScriptFile {
    const wchar_t* file;
    const wchar_t* className;
};

const SScriptFile kLevelFiles[] = {
    {L"Back_1.xml", L"CLevel_1"},           {L"Back_02.xml", L"CLevel_2"},
    {L"Back_2_Hog.xml", L"CLevel_2_Hog"},   {L"Back_03_MG1.xml", L"CLevel_3_MG1"},
    {L"Back_5.xml", L"CLevel_5"},           {L"Back_7.xml", L"CLevel_7"},
    {L"Back_7-1.xml", L"CLevel_7_1"},       {L"Back_8.xml", L"CLevel_8"},
    {L"Back_9.xml", L"CLevel_9"},           {L"Back_9_MG2.xml", L"CLevel_9_MG2"},
    {L"Back_10_MG9.xml", L"CLevel_10_MG9"}, {L"Back_14.xml", L"CLevel_14"},
    {L"Back_15_Hog.xml", L"CLevel_15_Hog"}, {L"Back_15_MG_14.xml", L"CLevel_15_MG_14"},
    {L"Back_16.xml", L"CLevel_16"},         {L"Back_17_MG3.xml", L"CLevel_17_MG3"},
    {L"Back_18_MG_7.xml", L"CLevel_18_MG_7"}, {L"Back_19_MG4.xml", L"CLevel_19_MG4"},
    {L"Back_21-1.xml", L"CLevel_21_1"},     {L"Back_21_MG13.xml", L"CLevel_21_MG13"},
    {L"Back_24_MG5.xml", L"CLevel_24_MG5"}, {L"Back_25.xml", L"CLevel_25"},
    {L"Back_26.xml", L"CLevel_26"},         {L"Back_27_MG8.xml", L"CLevel_27_MG8"},
    {L"Back_29_MG10.xml", L"CLevel_29_MG10"}, {L"Back_29_MG2.xml", L"CLevel_29_MG2"},
    {L"Back_33_MG11.xml", L"CLevel_33_MG11"}, {L"Back_41.xml", L"CLevel_41"},
    {L"Back_41-1.xml", L"CLevel_41_1"},     {L"Back_41_MG2.xml", L"CLevel_41_MG2"},
    {L"Back_43_MG14.xml", L"CLevel_43_MG14"}, {L"Back_44-1.xml", L"CLevel_44_1"},
    {L"Back_45.xml", L"CLevel_45"},         {L"Back_45_MG3.xml", L"CLevel_45_MG3"},
    {L"Back_45_MG4.xml", L"CLevel_45_MG4"}, {L"Back_45_MG8.xml", L"CLevel_45_MG8"},
    {L"Back_46.xml", L"CLevel_46"},         {L"Back_46-1.xml", L"CLevel_46_1"},
    {L"Back_47_MG7.xml", L"CLevel_47_MG7"}, {L"Back_48_MG16.xml", L"CLevel_48_MG16"},
    {L"Back_49_MG10.xml", L"CLevel_49_MG10"}, {L"Back_50.xml", L"CLevel_50"},
    {L"Back_51_MG11.xml", L"CLevel_51_MG11"}, {L"Back_53.xml", L"CLevel_53"},
    {L"Back_54_MG15.xml", L"CLevel_54_MG15"},
};

const SScriptFile kRegionFiles[] = {
    {L"Back_1-1_reg_1.xml", L"CRegion_1_1_1"}, {L"Back_2_reg_1.xml", L"CRegion_2_1"},
    {L"Back_4_reg_1.xml", L"CRegion_4_1"},     {L"Back_7_reg_3.xml", L"CRegion_7_3"},
    {L"Back_7_reg_5.xml", L"CRegion_7_5"},     {L"Back_9_reg_2.xml", L"CRegion_9_2"},
    {L"Back_9_reg_4.xml", L"CRegion_9_4"},     {L"Back_11_reg_1.xml", L"CRegion_11_1"},
    {L"Back_14_reg_2.xml", L"CRegion_14_2"},   {L"Back_17_reg_1.xml", L"CRegion_17_1"},
    {L"Back_21_reg_3.xml", L"CRegion_21_3"},   {L"Back_26_reg_1.xml", L"CRegion_26_1"},
    {L"Back_28_reg_1.xml", L"CRegion_28_1"},   {L"Back_28_reg_2.xml", L"CRegion_28_2"},
    {L"Back_31_reg_2.xml", L"CRegion_31_2"},   {L"Back_35_reg_4.xml", L"CRegion_35_4"},
    {L"Back_42_reg_1.xml", L"CRegion_42_1"},   {L"Back_42_reg_2.xml", L"CRegion_42_2"},
    {L"Back_44_reg_4.xml", L"CRegion_44_4"},   {L"Back_44_reg_5.xml", L"CRegion_44_5"},
    {L"Back_50_reg_1.xml", L"CRegion_50_1"},   {L"Back_54_reg_3.xml", L"CRegion_54_3"},
};

// The class name of an object's dynamic type ("CLevel_2").
template <class T>
std::wstring ClassOf(const T& object) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    const std::wstring wide = status == 0 && name ? qrncore::Utf8ToWide(name) : std::wstring();
    std::free(name);
    return wide;
}

// Each row's file, in capitals as in its own spelling, makes the row's class.
template <class Registry, size_t N, class Create>
void ExpectListHolds(const Registry& registry, const SScriptFile (&files)[N], Create create) {
    EXPECT_EQ(registry.Size(), N);
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    for (const SScriptFile& row : files) {
        EXPECT_TRUE(registry.Has(row.file)) << row.file;
        const std::wstring pending = registry.PendingClassName(row.file);
        if (!pending.empty()) {
            EXPECT_EQ(pending, row.className) << row.file;
        }
        for (const std::wstring& file : {std::wstring(row.file), qrncore::ToUpperLatin(row.file)}) {
            const auto object = create(file, &core);
            ASSERT_NE(object, nullptr) << qrncore::WideToUtf8(file);
            EXPECT_EQ(ClassOf(*object), row.className) << qrncore::WideToUtf8(file);
        }
    }
}

std::vector<std::wstring> BuiltFiles() {
    CLevelClasses levels(L"script", L"CBaseLevel");
    CRegionClasses regions(L"script", L"CBaseRegion");
    RegisterScriptClasses(levels, regions);
    std::vector<std::wstring> files = levels.BuiltNames();
    for (const std::wstring& file : regions.BuiltNames()) files.push_back(file);
    return files;
}

// What a frame leaves of a scene: its records' visibility, places (but
// those the scene carries over from visit to visit) and flags, its mode
// queue and pop-up.
std::vector<std::wstring> SceneState(CBaseBack& scene, const SSceneSpec& spec = {}) {
    std::vector<std::wstring> state;
    for (const SBackObject& record : scene.Objects) {
        std::wstring line = record.NameModel + L"/" + record.TriangleModel + L" v" + std::to_wstring(record.Visible) +
                            L" o" + std::to_wstring(record.Open) + L" c" + std::to_wstring(record.CustomRender);
        const bool carried =
            std::find(spec.carriedOver.begin(), spec.carriedOver.end(), record.NameModel) != spec.carriedOver.end();
        if (auto* geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(record.Object); geometry && !carried) {
            const qrnmath::Vec3f p = geometry->GetPosition3D();
            line += L" @" + std::to_wstring(p.x) + L"," + std::to_wstring(p.z);
        }
        state.push_back(line);
    }
    for (int mode : scene.ModeQueue) state.push_back(L"mode " + std::to_wstring(mode));
    state.push_back(L"hint " + scene.TutorialHintName);
    return state;
}

// Names a probe may bring: the frame's own, and every hit mesh's actions.
std::vector<std::wstring> ProbeNames(const SSceneSpec& spec) {
    std::vector<std::wstring> names = {L"a_back_start", L"a_skip", L"a_back_beg", L"no_such_action"};
    for (const scripttest::SSceneObject& object : spec.objects)
        if (!object.hitMesh.empty())
            for (const wchar_t* prefix : {L"mc_", L"mm_", L"del_"}) names.push_back(prefix + object.hitMesh);
    return names;
}

}  // namespace

TEST(ScriptFactory, TheListHoldsEveryScriptFileOnceWithItsClass) {
    CLevelClasses levels(L"script", L"CBaseLevel");
    CRegionClasses regions(L"script", L"CBaseRegion");
    RegisterScriptClasses(levels, regions);
    ExpectListHolds(levels, kLevelFiles, CreateLevelByFile);
    ExpectListHolds(regions, kRegionFiles, CreateRegionByFile);

    // The examples of the factories' own table: names compared whole and
    // without case; any other name makes the plain class.
    struct SExample {
        const wchar_t* file;
        bool region;
        const wchar_t* className;
    };
    const SExample examples[] = {
        {L"back_02.XML", false, L"CLevel_2"},           {L"Back_2.xml", false, L"CBaseLevel"},
        {L"Back_50_reg_1.xml", true, L"CRegion_50_1"},  {L"Back_50_reg_2.xml", true, L"CBaseRegion"},
        {L"Back_1.xml.bak", false, L"CBaseLevel"},      {L"Back_60_reg_1.xml", true, L"CBaseRegion"},
    };
    for (const SExample& example : examples) {
        const std::wstring made = example.region ? ClassOf(*CreateRegionByFile(example.file, nullptr))
                                                 : ClassOf(*CreateLevelByFile(example.file, nullptr));
        EXPECT_EQ(made, example.className) << qrncore::WideToUtf8(example.file);
    }

    testsupport::LogCatcher log;
    for (const wchar_t* file : {L"Back_1.xml", L"back_1.XML", L"BACK_1.xml"})
        EXPECT_NE(dynamic_cast<CLevel_1*>(CreateLevelByFile(file, nullptr).get()), nullptr) << file;
    // Files outside the list get the plain classes, silently.
    EXPECT_EQ(dynamic_cast<CScriptLevel*>(CreateLevelByFile(L"Back_1.xml.bak", nullptr).get()), nullptr);
    EXPECT_EQ(dynamic_cast<CScriptRegion*>(CreateRegionByFile(L"Back_60_reg_1.xml", nullptr).get()), nullptr);
    EXPECT_EQ(log.Count(L"not built yet"), 0);
}

TEST(ScriptFactory, EveryBuiltClassStandsOnTheFrameAndHasAHarnessScene) {
    const std::vector<SSceneSpec> scenes = scripttest::HarnessScenes();
    for (const std::wstring& file : BuiltFiles()) {
        const bool region = file.find(L"_reg_") != std::wstring::npos;
        if (region)
            EXPECT_NE(dynamic_cast<CScriptRegion*>(CreateRegionByFile(file, nullptr).get()), nullptr) << file;
        else
            EXPECT_NE(dynamic_cast<CScriptLevel*>(CreateLevelByFile(file, nullptr).get()), nullptr) << file;
        const auto scene = std::find_if(scenes.begin(), scenes.end(),
                                        [&](const SSceneSpec& spec) { return qrncore::EqualsNoCase(spec.file, file); });
        ASSERT_NE(scene, scenes.end()) << "no harness scene for " << qrncore::WideToUtf8(file);
        EXPECT_EQ(scene->region, region) << qrncore::WideToUtf8(file);
    }
}

class EveryScript : public ::testing::TestWithParam<SSceneSpec> {};

TEST_P(EveryScript, TestRunsAnswerOneAndProbesChangeNothing) {
    CScriptHarness harness;
    ASSERT_TRUE(harness.Load(GetParam()));
    harness.MoveTo(0.0f, 0.0f);
    harness.Frames(10);
    CBaseBack& scene = *harness.Scene();
    const auto actions = harness.actions.size();
    const auto sounds = harness.Sounds();
    const auto state = SceneState(scene);
    const auto draws = harness.Draws();
    EXPECT_FALSE(draws.empty());
    for (const std::wstring& name : ProbeNames(GetParam())) {
        EXPECT_EQ(scene.OnScriptEvent(name, ERunType::Test), 1) << qrncore::WideToUtf8(name);
        scene.OnScriptEvent(name, ERunType::Query);
    }
    EXPECT_EQ(harness.actions.size(), actions);
    EXPECT_EQ(harness.Sounds(), sounds);
    EXPECT_EQ(SceneState(scene), state);
    harness.Frame();
    EXPECT_EQ(harness.Draws(), draws);
}

TEST_P(EveryScript, EveryStartRebuildsTheVisit) {
    // A fresh visit, against one played and then started twice over, with
    // the same random draws for both (sparks in bursts draw their timing).
    ForceGameRand(16383);
    CScriptHarness fresh, replayed;
    ASSERT_TRUE(fresh.Load(GetParam()));
    ASSERT_TRUE(replayed.Load(GetParam()));
    for (CScriptHarness* harness : {&fresh, &replayed}) harness->MoveTo(0.0f, 0.0f);
    for (const scripttest::SSceneObject& object : GetParam().objects)
        if (!object.hitMesh.empty()) replayed.Click(object.position.x, object.position.z);
    replayed.Frames(40);
    for (CScriptHarness* harness : {&fresh, &replayed}) harness->MoveTo(0.0f, 0.0f);
    // What a start runs is the start's own: the last start is compared.
    replayed.Act(L"a_back_start");
    for (CScriptHarness* harness : {&fresh, &replayed}) {
        harness->actions.clear();
        harness->Act(L"a_back_start");
    }
    fresh.Frames(40);
    replayed.Frames(40);

    const auto after = [](const CScriptHarness& harness) {
        std::vector<std::wstring> names;
        for (const scripttest::SActionRun& run : harness.actions)
            if (run.name != L"a_back_start") names.push_back(run.name);
        return names;
    };
    ForceGameRand(-1);
    EXPECT_EQ(after(replayed), after(fresh));
    EXPECT_EQ(SceneState(*replayed.Scene(), GetParam()), SceneState(*fresh.Scene(), GetParam()));
}

TEST_P(EveryScript, TheBaseHookRunsOncePerFrameWithoutCursorBeforeArmingAndAfterASkip) {
    CScriptHarness harness;
    ASSERT_TRUE(harness.Load(GetParam()));
    harness.NoCursor();
    int runs = harness.BaseHookRuns();
    harness.Frames(3);
    EXPECT_EQ(harness.BaseHookRuns(), runs + 3);
    harness.Act(L"a_skip");
    runs = harness.BaseHookRuns();
    harness.Frames(3);
    EXPECT_EQ(harness.BaseHookRuns(), runs + 3);
    harness.MoveTo(0.0f, 0.0f);
    runs = harness.BaseHookRuns();
    harness.Frames(3);
    EXPECT_EQ(harness.BaseHookRuns(), runs + 3);
}

// Sparkles an earlier visit left switched on in the layers the panel lends
// went on bursting over every later scene (the Workshop's light switch over
// the loft): a start takes the layers empty, a level's and a region's.
TEST(LentLayers, AStartTakesTheLayersWithoutAnEarlierVisitsEmitters) {
    for (const bool region : {false, true}) {
        const std::vector<SSceneSpec> scenes = scripttest::HarnessScenes();
        const auto spec = std::find_if(scenes.begin(), scenes.end(), [&](const SSceneSpec& scene) {
            return scene.region == region && std::any_of(scene.objects.begin(), scene.objects.end(),
                                                         [](const auto& object) { return !object.hitMesh.empty(); });
        });
        ASSERT_NE(spec, scenes.end());
        SSceneSpec sparkles = *spec;
        sparkles.files.emplace_back(L"Data\\Particles\\Emiters.xml",
                                    R"(<Emiters><Emiter Name="part_find_sel" Rate="14" LifeMin="0.4" LifeMax="0.8"/></Emiters>)");
        CScriptHarness harness;
        ASSERT_TRUE(harness.Load(sparkles)) << region;
        ASSERT_TRUE(harness.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        CBaseBack& scene = *harness.Scene();
        qrngame::CParticleSystem& layer = region ? harness.panel.regionLayer : harness.panel.sceneLayer;
        int sparkling = -1;
        for (size_t i = 0; i < scene.Objects.size() && sparkling < 0; ++i) {
            scene.Objects[i].Open = 1;
            scene.AddSelectionParticle(static_cast<int>(i), 1);
            if (!scene.SelectionParticles.empty()) sparkling = scene.SelectionParticles.back().EmitterId;
        }
        ASSERT_GE(sparkling, 0) << region;
        ASSERT_TRUE(layer.HasEmiter(sparkling));
        ASSERT_TRUE(layer.SetEmiterState(sparkling, 1, 0));  // bursting as the scene is left

        scene.StartBack(region ? 0 : 1);
        EXPECT_FALSE(layer.HasEmiter(sparkling)) << (region ? "region" : "level");
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryScript, ::testing::ValuesIn(scripttest::HarnessScenes()),
                         [](const ::testing::TestParamInfo<SSceneSpec>& param) {
                             std::string name = qrncore::WideToUtf8(param.param.file);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
