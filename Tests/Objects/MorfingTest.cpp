// CMorfing: the cross-fade timeline, a short interval, opacity mid-fade, a
// missing model, and intervals drawn from the game's 15-bit generator.
#include <gtest/gtest.h>

#include "Common/GameRandom.h"
#include "KeyFrameFiles.h"
#include "Objects/Morfing.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/StaticObject3D.h"

namespace keyframetest {
namespace {

class Morfing : public KeyFrameFolder {
protected:
    // A morph of F_Key into K_Key_01 with these attributes.
    int Load(CMorfing& morph, const std::string& attributes) {
        Files();
        TiXmlDocument doc;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns int.
        EXPECT_TRUE(ParseXmlDocument(doc, "<Properties " + attributes + "/>", L"entry"));
        return morph.Load(doc.RootElement(), L"Data\\Level\\scene.qrnm", 0);
    }
    // -1 stands for a missing model, so a comparison fails with a readable value instead of a
    // crash on null.
    static float AlphaOf(qrngame::CStaticObject3D* model) { return model ? model->GetAlpha() : -1.0f; }
};

TEST_F(Morfing, WithT1AndT2SixItShowsAFourSecondsThenFadesForTwo) {
    CMorfing morph(nullptr);
    // With T1 equal to T2 the interval is 6 s whatever the generator gives, so nothing has to be
    // forced.
    ASSERT_EQ(Load(morph, "NameModel=\"F_Key\" NameModel2=\"K_Key_01\" T1=\"6\" T2=\"6\""), 0);
    struct SAt {
        float dt;
        float a, b;
    };
    // The fade takes the last 2 s of an interval, so at 5 s both models are at 0.5. The step to
    // 6.5 s starts the next interval from there and drops the extra half second: the fade back
    // runs from 10.5 to 12.5 s.
    const SAt timeline[] = {
        {0.0f, 1, 0}, {4.0f, 1, 0}, {1.0f, 0.5f, 0.5f}, {1.0f, 0, 1},  // at 6 s: B fully shown
        {0.5f, 0, 1},                                                  // past 6 s: B is current
        {4.0f, 0, 1}, {1.0f, 0.5f, 0.5f}, {1.0f, 1, 0}, {0.5f, 1, 0},
    };
    float t = 0;
    for (const SAt& at : timeline) {
        t += at.dt;
        morph.Update(at.dt, nullptr);
        SCOPED_TRACE(t);
        EXPECT_NEAR(AlphaOf(morph.GetModelA()), at.a, 1e-5);
        EXPECT_NEAR(AlphaOf(morph.GetModelB()), at.b, 1e-5);
    }
    // Starts with an old name in the list to show that GetModelNames replaces the contents and
    // does not append.
    std::vector<std::wstring> names{L"left over"};
    morph.GetModelNames(names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"F_Key", L"K_Key_01"}));
}

TEST_F(Morfing, AnIntervalUnderTwoSecondsFadesAtOnceAndOpacityScalesBoth) {
    CMorfing morph(nullptr);
    ASSERT_EQ(Load(morph, "NameModel=\"F_Key\" NameModel2=\"K_Key_01\" T1=\"1\" T2=\"1\""), 0);
    // Already right after the load, 1 s of the 2 s fade is left, which gives 1 / 2 = 0.5.
    EXPECT_NEAR(AlphaOf(morph.GetModelA()), 0.5f, 1e-5);  // never fully shown
    EXPECT_NEAR(AlphaOf(morph.GetModelB()), 0.5f, 1e-5);
    morph.Update(0.5f, nullptr);
    // Half a second is left, so the shares are 0.25 and 0.75, and opacity 0.5 halves both.
    // SetAlpha has to apply them itself, as no Update follows.
    morph.SetAlpha(0.5f);  // mid-fade, at once
    EXPECT_NEAR(AlphaOf(morph.GetModelA()), 0.125f, 1e-5);
    EXPECT_NEAR(AlphaOf(morph.GetModelB()), 0.375f, 1e-5);
}

TEST_F(Morfing, AMissingModelLeavesTheOtherFadingAlone) {
    CMorfing morph(nullptr);
    // A model that cannot be found costs a warning, not the load.
    ASSERT_EQ(Load(morph, "NameModel=\"F_Key\" NameModel2=\"Nobody\" T1=\"6\" T2=\"6\""), 0);
    EXPECT_EQ(morph.GetModelB(), nullptr);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"model Nobody of Data\\Level\\scene.qrnm"), 1);
    morph.Update(5.0f, nullptr);
    EXPECT_NEAR(AlphaOf(morph.GetModelA()), 0.5f, 1e-5);
    morph.Update(1.5f, nullptr);
    EXPECT_NEAR(AlphaOf(morph.GetModelA()), 0.0f, 1e-5);  // B's turn: nothing shows
    // Opacity, drawing and the resource load all have to pass over the null second model.
    morph.SetAlpha(0.7f);
    morph.Render();
    EXPECT_EQ(morph.Load(1ul), 1);
    std::vector<std::wstring> names;
    morph.GetModelNames(names);
    EXPECT_EQ(names, std::vector<std::wstring>{L"F_Key"});

    CMorfing none(nullptr);
    // With no names at all the load still succeeds, and the calls below run with both models
    // missing.
    ASSERT_EQ(Load(none, ""), 0);
    none.Update(10.0f, nullptr);
    none.Render();
    EXPECT_EQ(none.Load(1ul), 1);
}

TEST_F(Morfing, TheIntervalIsDrawnBetweenT1AndT2FromTheGamesGenerator) {
    for (int value : {0, 16384, kGameRandMax}) {
        CMorfing morph(nullptr);
        // Scripted before the load, because the first interval is drawn there.
        ScriptGameRand({value});
        ASSERT_EQ(Load(morph, "NameModel=\"F_Key\" NameModel2=\"K_Key_01\""), 0);
        // T1 and T2 are left out, so the defaults 5 and 7 apply. Draw 0 gives 5 s, the highest 7
        // s, and 16384 just over 6 s.
        EXPECT_NEAR(morph.GetNextChange(), 5.0f + 2.0f * static_cast<float>(value) / kGameRandMax, 1e-4);
    }
}

}  // namespace
}  // namespace keyframetest
