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
#include <set>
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
#include "Scripts/Plain/Level_1.h"
#include "Scripts/ScriptClasses.h"
#include "Scripts/ScriptFixture.h"
#include "Support/LogCatcher.h"

namespace {

using scripttest::CScriptHarness;
using scripttest::SSceneSpec;

// The class name of an object's dynamic type ("CLevel_2").
template <class T>
std::wstring ClassOf(const T& object) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    const std::wstring wide = status == 0 && name ? qrncore::Utf8ToWide(name) : std::wstring();
    std::free(name);
    return wide;
}

// The class a script file's line must make: "Back_" and ".xml" dropped, "-"
// read as "_", numbers without leading zeros, and a "reg" part making a
// region ("Back_03_MG1.xml" -> CLevel_3_MG1, "Back_1-1_reg_1.xml" ->
// CRegion_1_1_1).
std::wstring ClassNamedBy(const std::wstring& file) {
    std::wstring stem = file.substr(5, file.size() - 9);
    std::replace(stem.begin(), stem.end(), L'-', L'_');
    std::wstring parts;
    bool region = false;
    for (size_t at = 0; at <= stem.size();) {
        const size_t end = std::min(stem.find(L'_', at), stem.size());
        std::wstring part = stem.substr(at, end - at);
        at = end + 1;
        if (part == L"reg") {
            region = true;
            continue;
        }
        if (!part.empty() && std::all_of(part.begin(), part.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
            part = std::to_wstring(std::stoi(part));
        parts += L"_" + part;
    }
    return (region ? L"CRegion" : L"CLevel") + parts;
}

// Every file of the list, in its own spelling and in capitals, makes an
// object whose dynamic type is the class its name calls for; no file is
// pending, and no two files share a class.
template <class Registry, class Create>
void ExpectEachFileMakesItsClass(const Registry& registry, Create create) {
    const std::vector<std::wstring> files = registry.BuiltNames();
    EXPECT_EQ(files.size(), registry.Size()) << "a pending line";
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    std::set<std::wstring> classes;
    for (const std::wstring& file : files) {
        const std::wstring expected = ClassNamedBy(file);
        EXPECT_TRUE(classes.insert(expected).second) << qrncore::WideToUtf8(expected) << " twice";
        for (const std::wstring& spelling : {file, qrncore::ToUpperLatin(file)}) {
            const auto object = create(spelling, &core);
            ASSERT_NE(object, nullptr) << qrncore::WideToUtf8(spelling);
            EXPECT_EQ(ClassOf(*object), expected) << qrncore::WideToUtf8(spelling);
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

TEST(ScriptFactory, EachFileOfTheListMakesTheClassItsNameCallsFor) {
    CLevelClasses levels(L"script", L"CBaseLevel");
    CRegionClasses regions(L"script", L"CBaseRegion");
    RegisterScriptClasses(levels, regions);
    ExpectEachFileMakesItsClass(levels, CreateLevelByFile);
    ExpectEachFileMakesItsClass(regions, CreateRegionByFile);
    // Every scene the harness plays is in the list: a line lost from it
    // would leave its scene to the plain class.
    for (const SSceneSpec& spec : scripttest::HarnessScenes())
        EXPECT_TRUE(spec.region ? regions.Has(spec.file) : levels.Has(spec.file)) << qrncore::WideToUtf8(spec.file);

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
