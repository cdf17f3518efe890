// CMolniiElektr: strikes against koef_rand, fading levels, the glow's place
// in the drawing order, exact child names, and when the arcs run.
#include <gtest/gtest.h>

#include "Common/GameRandom.h"
#include "EffectCoreFolder.h"
#include "Objects/MolniiElektr.h"
#include "QRNGame/StaticObject3D.h"

namespace keyframetest {
namespace {

class MolniiElektr : public EffectCoreFolder {
protected:
    // The forced value belongs to the generator and not to the fixture, so it would outlive the
    // test and reach the next one.
    void TearDown() override { ForceGameRand(-1); }
    // Reads the opacity that really arrived in the material of the first submesh. -1 means that
    // there is no such submesh, a value no expected opacity can equal. The model must not be null.
    static float MeshAlpha(const qrngame::CStaticObject3D* model) {
        qrncore::SSubMeshState sub;
        return model->GetMesh()->GetSubMesh(0, sub) ? sub.material.diffuse.w : -1.0f;
    }
    // Keeps the order and the repeats of the draw record, since the tests check both.
    static std::vector<std::wstring> Drawn(const std::vector<qrncore::SDrawRecord>& draws) {
        std::vector<std::wstring> what;
        for (const auto& draw : draws) what.push_back(draw.what);
        return what;
    }
};

TEST_F(MolniiElektr, ArcsStrikeAgainstKoefRandAndFadeAtTheirSpeed) {
    struct SRow {
        const char* koef;
        int draw;  // the generator's value
        bool strikes;
    };
    // An arc strikes when the draw divided by the generator's top, 32767, is strictly greater than
    // koef_rand. 16384 gives 0.500015 and strikes at 0.5, while 16383 gives 0.499985 and does not.
    // The highest draw gives exactly 1, so a koef_rand of 1 is out of reach.
    const SRow rows[] = {
        {"1", kGameRandMax, false},  // 1 or more never strikes
        {"3", kGameRandMax, false},
        {"0", 1, true},
        {"0.5", 16384, true},
        {"0.5", 16383, false},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(std::string(row.koef) + " " + std::to_string(row.draw));
        CMolniiElektr arcs(&core_);
        ASSERT_EQ(LoadFrom(arcs, std::string("<Properties State=\"1\" koef_rand=\"") + row.koef +
                                     "\"><Molniya NameModel=\"F_Key\"/></Properties>"),
                  0);
        ForceGameRand(row.draw);
        EXPECT_EQ(Frame(arcs, 0.1f).size(), row.strikes ? 1u : 0u);
        EXPECT_EQ(arcs.GetEntries()[0].lit, row.strikes);
    }
    // After a strike the level falls by speed_unv a second; speed_unv 0 stays lit.
    for (const char* speed : {"2", "0"}) {
        CMolniiElektr arcs(&core_);
        ASSERT_EQ(LoadFrom(arcs, std::string("<Properties State=\"1\" speed_unv=\"") + speed +
                                     "\"><Molniya NameModel=\"F_Key\"/></Properties>"),
                  0);
        arcs.SetAlpha(0.8f);
        ForceGameRand(kGameRandMax);
        // Strikes and sets the level to 1. This step takes nothing off the level: with speed 2 its
        // 0.1 s would otherwise leave 0.3 and not 0.5 after the next step.
        arcs.Update(0.1f, nullptr);
        // A draw of 0 prevents a new strike, which would set the level back to 1 and hide the
        // fading.
        ForceGameRand(0);
        arcs.Update(0.25f, nullptr);
        const float level = speed[0] == '2' ? 0.5f : 1.0f;
        EXPECT_FLOAT_EQ(arcs.GetEntries()[0].level, level) << speed;
        // The material gets the effect's opacity times the level, so speed 2 gives 0.8 * 0.5 =
        // 0.4.
        EXPECT_FLOAT_EQ(MeshAlpha(arcs.GetEntries()[0].model), 0.8f * level) << speed;
        arcs.Update(0.25f, nullptr);
        // At speed 2 the second quarter of a second brings the level to 0, and the arc goes out.
        EXPECT_EQ(arcs.GetEntries()[0].lit, speed[0] == '0') << speed;
    }
}

TEST_F(MolniiElektr, TheGlowDrawsWhereItsChildStandsAndNamesCompareExactly) {
    CMolniiElektr arcs(&core_);
    // Two of the six children become entries. The lower-case ones do not match, Nobody has no
    // model and the last has no name; none of these makes the load fail.
    ASSERT_EQ(LoadFrom(arcs, "<Properties State=\"1\" speed_unv_zasv=\"4\"><Zasvet NameModel=\"K_Key_01\" "
                             "CountRender=\"2\"/><Molniya NameModel=\"F_Key\"/><molniya NameModel=\"Two_parts\"/>"
                             "<zasvet NameModel=\"S_back\"/><Molniya NameModel=\"Nobody\"/><Molniya/></Properties>"),
              0);
    ASSERT_EQ(arcs.GetEntries().size(), 2u);  // the marker and F_Key
    std::vector<std::wstring> names;
    arcs.GetModelNames(names);
    // The names list the arcs first and the glow last, whatever the order of the children, so this
    // is not the drawing order.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"F_Key", L"K_Key_01"}));
    ForceGameRand(kGameRandMax);
    // The marker holds the glow's place before F_Key, and CountRender 2 draws the glow twice
    // there.
    EXPECT_EQ(Drawn(Frame(arcs, 0.1f)), (std::vector<std::wstring>{L"K_Key_01", L"K_Key_01", L"F_Key"}));
    ForceGameRand(0);
    arcs.Update(0.125f, nullptr);
    // The glow fades at its own speed: 4 * 0.125 s takes 0.5 off a full level, and the same step
    // again puts it out.
    EXPECT_FLOAT_EQ(arcs.GetGlowLevel(), 0.5f);
    arcs.Update(0.125f, nullptr);
    EXPECT_FALSE(arcs.IsGlowLit());

    // After the arcs, over them; a glow that does not load leaves its marker only.
    CMolniiElektr after(&core_);
    ASSERT_EQ(LoadFrom(after, "<Properties State=\"1\"><Molniya NameModel=\"F_Key\"/><Zasvet "
                              "NameModel=\"K_Key_01\"/></Properties>"),
              0);
    ForceGameRand(kGameRandMax);
    EXPECT_EQ(Drawn(Frame(after, 0.1f)), (std::vector<std::wstring>{L"F_Key", L"K_Key_01"}));
    CMolniiElektr noGlow(&core_);
    ASSERT_EQ(LoadFrom(noGlow, "<Properties State=\"1\"><Molniya NameModel=\"F_Key\"/><Zasvet "
                               "NameModel=\"Nobody\"/><Zasvet/></Properties>"),
              0);
    // The marker stays among the entries although there is no glow, so drawing has to pass over
    // it.
    EXPECT_EQ(noGlow.GetGlow(), nullptr);
    EXPECT_EQ(Drawn(Frame(noGlow, 0.1f)), std::vector<std::wstring>{L"F_Key"});
}

TEST_F(MolniiElektr, DarkUntilSwitchedOnAndItsOwnStateSurvivesTheResetButNotAnActionsStop) {
    ForceGameRand(kGameRandMax);
    CMolniiElektr dark(&core_);
    // A negative State loads as 0, which is off.
    ASSERT_EQ(LoadFrom(dark, "<Properties State=\"-3\"><Molniya NameModel=\"F_Key\"/></Properties>"), 0);
    EXPECT_EQ(dark.GetState(), 0);
    // The draw is the highest one, so the empty frame comes from the state and not from a missed
    // strike.
    EXPECT_TRUE(Frame(dark, 0.1f).empty());
    dark.SwitchOn(false);
    EXPECT_EQ(Frame(dark, 0.1f).size(), 1u);
    dark.Stop(0);  // switched on by a caller: the stop acts
    EXPECT_TRUE(Frame(dark, 0.1f).empty());
    EXPECT_FALSE(dark.GetEntries()[0].lit);

    CMolniiElektr running(&core_);
    ASSERT_EQ(LoadFrom(running, "<Properties State=\"1\"><Molniya NameModel=\"F_Key\"/></Properties>"), 0);
    // A State of 1 from the file counts as the effect's own and outlasts this call. That is why
    // the reset has its own method: Stop(0) below ends the same state.
    running.StopForSceneReset();  // the scene's reset on every entry
    EXPECT_EQ(Frame(running, 0.1f).size(), 1u);
    running.Stop(0);  // any other stop, an action's, acts
    EXPECT_EQ(running.GetState(), 0);
    // The stop also writes opacity 0 into the material, so no old level is left on the mesh.
    EXPECT_FLOAT_EQ(MeshAlpha(running.GetEntries()[0].model), 0.0f);
    EXPECT_TRUE(Frame(running, 0.1f).empty());
    running.SwitchOn(false);  // a caller's: the reset stops it too
    running.StopForSceneReset();
    EXPECT_EQ(running.GetState(), 0);

    CMolniiElektr none(&core_);
    // A null element is refused with a negative result and one logged error before anything is
    // read from it.
    EXPECT_LT(none.Load(nullptr, L"Data\\Level\\scene.qrnm", 0), 0);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Error, L"Null xml element."), 1);
}

}  // namespace
}  // namespace keyframetest
