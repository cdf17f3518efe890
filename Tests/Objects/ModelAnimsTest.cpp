// Model loops (ANIM_MODEL_LOOP), random animation lists
// (MODEL_ANIMATOIN_LIST) and model animations (ANIMATION3D).
#include "EffectAnimFixture.h"
#include "Objects/AnimObject3D.h"
#include "Objects/EffectKinds.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROModelAnimatoinList.h"
#include "QRNGame/AnimModelManager.h"
#include "QRNGame/ModelAnimation3D.h"

namespace {

using effecttest::EffectAnimTest;

// A count of 1 asks for the model by its plain name, while a larger count asks for numbered names
// such as Drip10.
TEST_F(EffectAnimTest, ModelLoopNumbersItsFramesAndOneFrameIsThePlainName) {
    CROAnimModelLoop one(&core);
    ASSERT_EQ(LoadEffect(one, R"(<Properties NameModel="Drip" CountKadr="1"/>)"), 0);
    std::vector<std::wstring> names;
    one.GetModelNames(names);
    EXPECT_EQ(names, std::vector<std::wstring>{L"Drip"});

    // 70 is capped at 60 with a warning; frames past Drip10 are missing.
    CROAnimModelLoop many(&core);
    ASSERT_EQ(LoadEffect(many, R"(<Properties NameModel="Drip" CountKadr="70" CountKadrSek="60"/>)"), 0);
    // The count stays at the capped 60 although ten names come back below: it is the length of the
    // cycle, not the number of models found, so the two must not be used for one another.
    EXPECT_EQ(many.GetFrameCount(), 60);
    EXPECT_TRUE(log.HasProblem(L"CountKadr 70 is above 60"));
    names.clear();
    many.GetModelNames(names);
    EXPECT_EQ(names.size(), 10u);
    // The first frame's placement is the effect's.
    many.LoadTransformForMesh();
    EXPECT_FLOAT_EQ(many.GetPosition3D().x, 50.0f);
}

// One row is one loop, stepped once from its start. The properties are attribute text that is
// pasted after NameModel.
struct SPhaseRow {
    const char* what;
    const char* properties;
    float dt;
    int frame;  // -1: nothing drawn
};

TEST_F(EffectAnimTest, ModelLoopPhaseGivesTheDrawnFrame) {
    const SPhaseRow rows[] = {
        {"phase 0.999 shows the last of ten", R"(CountKadr="10" CountKadrSek="10")", 0.999f, 9},
        {"in the pause nothing is drawn", R"(CountKadr="10" CountKadrSek="10" TimeStop="1")", 1.2f, -1},
        {"StopRender holds the last frame in the pause",
         R"(CountKadr="10" CountKadrSek="10" TimeStop="1" StopRender="1")", 1.2f, 9},
        {"no frames draw nothing", R"(CountKadr="0" CountKadrSek="10")", 0.5f, -1},
        {"backwards runs from the end", R"(CountKadr="10" CountKadrSek="10" Napr="-1")", 0.25f, 7},
    };
    for (const SPhaseRow& row : rows) {
        SCOPED_TRACE(row.what);
        CROAnimModelLoop loop(&core);
        ASSERT_EQ(LoadEffect(loop, std::string("<Properties NameModel=\"Drip\" ") + row.properties + "/>"), 0);
        // Ten frames at 10 a second make a cycle of one second, so dt is also the phase reached.
        // 0.999 gives 9.99 and so frame 9; backwards, 0.25 s leaves 0.75 of the cycle, 7.5, and so
        // frame 7. With TimeStop 1 the pause runs from phase 1 to 2, and 1.2 falls inside it.
        loop.Update(row.dt, nullptr);
        EXPECT_EQ(loop.GetDrawnFrame(), row.frame);
        // The draw record must agree with the frame number: -1 leaves it empty, and a valid frame
        // gives one draw, not one for each model of the loop.
        EXPECT_EQ(DrawFrame(loop).size(), row.frame < 0 ? 0u : 1u);
    }
}

TEST_F(EffectAnimTest, ModelLoopPausesBetweenCyclesAndSurvivesTurningMidCycle) {
    // Backwards at half a cycle a second: a pause of 2 s is -1 in phase.
    CROAnimModelLoop loop(&core);
    // Two frames at 1 a second take 2 s, so the phase moves by -0.5 a second. The pause carries
    // the sign of the direction, because it is added to the same signed phase.
    ASSERT_EQ(LoadEffect(loop, R"(<Properties NameModel="Drip" CountKadr="2" CountKadrSek="1" Napr="-1"
                                              TimeStop="2"/>)"),
              0);
    EXPECT_FLOAT_EQ(loop.GetPauseLength(), -1.0f);
    loop.Update(2.0f, nullptr);
    // The cycle has just ended. From here to -2 the phase goes on counting through the pause
    // instead of wrapping at the end of the frames.
    EXPECT_FLOAT_EQ(loop.GetPhase(), -1.0f);
    loop.Update(2.0f, nullptr);  // through the pause
    EXPECT_FLOAT_EQ(loop.GetPhase(), -2.0f);
    loop.Update(0.5f, nullptr);  // the next cycle begins
    // The step leads to -2.25, and the wrap takes off cycle and pause together, 2 in phase, which
    // leaves -0.25. The part of the step past the pause is kept.
    EXPECT_NEAR(loop.GetPhase(), -0.25f, 1e-5f);

    // Turned backwards half way through a forward cycle: still a valid frame.
    CROAnimModelLoop turned(&core);
    ASSERT_EQ(LoadEffect(turned, R"(<Properties NameModel="Drip" CountKadr="10" CountKadrSek="10"/>)"), 0);
    // Half a second forward is phase 0.5, which would draw frame 5.
    turned.Update(0.5f, nullptr);
    turned.Play(1);
    // Frame 9 is the last of ten, where a backward cycle starts. A forward phase used unchanged
    // with the new direction could give an index outside the frames.
    EXPECT_EQ(turned.GetDrawnFrame(), 9);
    turned.Stop(1);
    EXPECT_EQ(turned.GetPlayState(), SLoopPlay::kStopped);
    EXPECT_FLOAT_EQ(turned.GetPhase(), 0.0f);

    // Random pauses come from the game's generator, in seconds.
    ForceGameRand(kGameRandMax);
    CROAnimModelLoop drip(&core);
    // The generator is forced before the load because the pause is already drawn there: its length
    // is read below without an Update.
    ASSERT_EQ(LoadEffect(drip, R"(<Properties NameModel="Drip" CountKadr="10" CountKadrSek="10"
                                              TimeStop1="1" TimeStop2="3"/>)"),
              0);
    // The highest draw gives the upper bound, TimeStop2. The cycle lasts one second here, so 3 s
    // is also 3 in phase.
    EXPECT_NEAR(drip.GetPauseLength(), 3.0f, 1e-4f);
}

constexpr const char* kList = R"(<Properties>
    <Model NameModel="Sign01" T1="4" T2="8"/>
    %s
  </Properties>)";

// Puts the Anim elements into the template by plain text replacement. The template must contain
// %s: without it find returns npos and replace throws.
std::string ListEntry(const std::string& anims) {
    std::string text = kList;
    text.replace(text.find("%s"), 2, anims);
    return text;
}

// The word FILE in the anims text stands for the File attribute, which the test fills in to keep
// the rows short.
struct SPickRow {
    const char* what;
    const char* anims;
    std::vector<int> picks;  // the slot played after each interval for forced draws 0 and max; -1 still model
};

TEST_F(EffectAnimTest, AnimationListPicksOnlyAmongLoadedAnimations) {
    const std::string file = R"(File="Data\Animation\EffectAnims.xml")";
    const SPickRow rows[] = {
        {"Click 2 is never drawn while others exist",
         R"(<Anim Name="wave" Click="2" FILE/><Anim Name="idle_a" FILE/><Anim Name="idle_b" FILE/>)", {1, 2}},
        {"Click 1 may be drawn", R"(<Anim Name="wave" Click="1" FILE/><Anim Name="idle_a" FILE/>)", {0, 1}},
        {"Click 2 alone is drawn", R"(<Anim Name="wave" Click="2" FILE/>)", {0, 0}},
        {"a failed slot is never drawn", R"(<Anim Name="nothing" FILE/><Anim Name="idle_a" FILE/>)", {1, 1}},
        {"no loaded animation keeps the still model", R"(<Anim Name="nothing" FILE/>)", {-1, -1}},
    };
    for (const SPickRow& row : rows) {
        SCOPED_TRACE(row.what);
        std::string anims = row.anims;
        // The search is case-sensitive and the inserted text has File but not FILE, so each pass
        // removes one placeholder and the loop ends.
        for (size_t at; (at = anims.find("FILE")) != std::string::npos;) anims.replace(at, 4, file);
        // A low and a high draw reach the two ends of the pool. With wave left out, the pool of
        // the first row is slots 1 and 2, so the draws give 1 and 2; a pool of one slot gives that
        // slot for both.
        const int forced[] = {0, kGameRandMax - 1};
        for (size_t i = 0; i < 2; ++i) {
            // A new list for each draw, so that the second pick does not depend on the animation
            // the first one started.
            CROModelAnimatoinList list(&core);
            ASSERT_EQ(LoadEffect(list, ListEntry(anims)), 0);
            list.Load(0);
            ForceGameRand(forced[i]);
            // The step is far longer than T2, 8 s, so the wait is over whatever countdown the list
            // drew before the generator was forced.
            list.Update(100.0f, nullptr);
            EXPECT_EQ(list.GetCurrent(), row.picks[i]);
            // Sign01 is the still model and Box the animated one. The drawn name shows that one
            // replaces the other and that they are not drawn together.
            EXPECT_EQ(DrawnNames(list), std::vector<std::wstring>{row.picks[i] < 0 ? L"Sign01" : L"Box"});
            ForceGameRand(-1);
        }
    }
}

TEST_F(EffectAnimTest, AnimationListPlaysItsClickAnimationAndReturnsToTheStillModel) {
    CROModelAnimatoinList list(&core);
    // The second entry has no File, yet it is played as slot 1 below, so a missing File does not
    // make the slot fail.
    ASSERT_EQ(LoadEffect(list, ListEntry(R"(<Anim Name="idle_a" File="Data\Animation\EffectAnims.xml"/>
                                         <Anim Name="wave" Click="2"/>)")),
              0);
    list.Load(0);
    EXPECT_EQ(list.GetCurrent(), -1);
    // The generator is not forced here, so the countdown is checked against the bounds T1 and T2
    // and not against one value.
    EXPECT_LE(list.GetCountdown(), 8.0f);
    list.PlayDefault();
    EXPECT_EQ(list.GetCurrent(), 1);
    EXPECT_GE(list.GetCountdown(), 4.0f);
    // 1.5 s is longer than the animation but shorter than the countdown of at least 4 s, so no
    // random pick can start in the same step and hide the return to the still model.
    list.Update(1.5f, nullptr);  // the one-second animation ends
    EXPECT_EQ(list.GetCurrent(), -1);

    // Without a loaded click animation PlayDefault does nothing.
    CROModelAnimatoinList bare(&core);
    // An animation that cannot be loaded does not fail the list: Load still returns 0 and the slot
    // stays empty.
    ASSERT_EQ(LoadEffect(bare, ListEntry(R"(<Anim Name="nothing" Click="2"/>)")), 0);
    bare.PlayDefault();
    EXPECT_EQ(bare.GetCurrent(), -1);

    // Eleven Anim entries: ten are kept, with a warning.
    std::string eleven;
    for (int i = 0; i < 11; ++i) eleven += R"(<Anim Name="idle_a"/>)";
    CROModelAnimatoinList crowded(&core);
    ASSERT_EQ(LoadEffect(crowded, ListEntry(eleven)), 0);
    EXPECT_TRUE(log.HasProblem(L"more than 10 Anim"));
    // Slots count from 0, so 9 is the last of the ten kept.
    EXPECT_NE(crowded.GetAnimation(9), nullptr);
}

TEST_F(EffectAnimTest, AnimObjectLoopsThroughStopZeroAndStopsOnOne) {
    std::unique_ptr<qrngame::CBaseObject> object = CreateEffect(L"ANIMATION3D", &core);
    // The factory returns the base type. The cast checks that the keyword made this class, and the
    // assert ends the test before a null pointer is used.
    auto* anim = dynamic_cast<CAnimObject3D*>(object.get());
    ASSERT_NE(anim, nullptr);
    // Infinity is left out, and the object then loops: this is the default that the last part of
    // the test turns off.
    ASSERT_EQ(LoadEffect(*anim, R"(<Properties NameModel="Box" NameAnimXml="EffectAnims.xml" NameAnim="wave"/>)",
                         L"Data\\Models\\anim_fx.qrnm"),
              0);
    EXPECT_EQ(anim->IsState(), 1);
    // Takes the one-second animation past its end more than twice, so a state of 1 afterwards
    // comes from looping.
    anim->Update(2.5f, nullptr);
    anim->Stop(0);
    EXPECT_EQ(anim->IsState(), 1);  // a loop goes on
    EXPECT_EQ(DrawnNames(*anim), std::vector<std::wstring>{L"Box"});
    anim->Stop(1);
    EXPECT_EQ(anim->IsState(), 0);

    // Without the description, or with an unknown animation, the load fails.
    CAnimObject3D bad(&core);
    EXPECT_LT(LoadEffect(bad, R"(<Properties NameModel="Box" NameAnimXml="None.xml" NameAnim="wave"/>)"), 0);
    // The same object is loaded again after a failure, so a failed load must leave it fit for
    // another one.
    EXPECT_LT(LoadEffect(bad, R"(<Properties NameModel="Box" NameAnimXml="EffectAnims.xml" NameAnim="nope"/>)"), 0);
    // The scene logs the kind's failure; the effect says which animation.
    EXPECT_EQ(log.CountProblems(L"animation nope of EffectAnims.xml could not be loaded"), 1);
    // Once, not looped: Stop(0) stops it.
    CAnimObject3D once(&core);
    ASSERT_EQ(LoadEffect(once, R"(<Properties NameModel="Box" NameAnimXml="EffectAnims.xml" NameAnim="wave"
                                              Infinity="0"/>)"),
              0);
    once.Stop(0);
    EXPECT_EQ(once.IsState(), 0);
}

}  // namespace
