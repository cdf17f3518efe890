// Flip books (FRAME_ANIM): the play position and the frame it shows under
// every play operation, the frames file with its hit models, mirrored frames
// and bad files.
#include <functional>

#include "EffectAnimFixture.h"
#include "Objects/EffectKinds.h"
#include "Objects/SimpleFrameAnim.h"
#include "QRNGame/StaticObject3D.h"

namespace {

using effecttest::EffectAnimTest;

// Checks a flip book whose state is a play mode and a position from 0 to 1, from which the shown
// frame is picked. Frames come from a name template and a count, from a frames file or from a
// Frames child of the entry. Play operations set the mode, Update moves the position, and drawing
// shows the one nearest frame, whose hit model answers HitTest. At speed factor 1 a whole run
// takes one second, so the time steps here read directly as changes of position.
constexpr const char* kTenFrames = R"(<Properties TemplateModelName="Sign" NumOfFrames="10" SetFactorSpeed="1"/>)";

// One play sequence and the state it ends in. The modes are 0 stopped, 1 forward, 2 backward, 3
// loop and 4 up and down; the frame is a zero-based index.
struct SPlayRow {
    const char* what;
    std::function<void(CSimpleFrameAnim&)> run;
    int mode;
    float position;
    int frame;
};

TEST_F(EffectAnimTest, PlayOperationsMoveThePositionAndTheNearestFrameIsShown) {
    const auto step = [](float dt) { return [dt](CSimpleFrameAnim& a) { a.Update(dt, nullptr); }; };
    const auto seq = [](std::vector<std::function<void(CSimpleFrameAnim&)>> ops) {
        // The returned function keeps its own copy of the list, since the parameter is gone by the
        // time a row runs.
        return [ops](CSimpleFrameAnim& a) {
            for (const auto& op : ops) op(a);
        };
    };
    const auto play = [](CSimpleFrameAnim& a) { a.Play(); };
    const auto back = [](CSimpleFrameAnim& a) { a.PlayBack(); };
    // The frame is position * 9, rounded: 0.5 gives 4.5 and so 5, 0.44 gives 3.96 and so 4.
    // PlayBack starts from 1, hence 0.7 after 0.3 s. The loop reaches 1.1 but restarts at 0, not
    // at 0.1, whereas up and down reflects the overshoot: 0.9 + 0.3 = 1.2 becomes 0.8.
    const SPlayRow rows[] = {
        {"half way rounds up to the sixth frame", seq({play, step(0.5f)}), 1, 0.5f, 5},
        {"0.44 shows the fifth frame", seq({play, step(0.44f)}), 1, 0.44f, 4},
        {"Play while playing forward does not restart", seq({play, step(0.3f), play, step(0.3f)}), 1, 0.6f, 5},
        {"forward ends stopped on the last frame", seq({play, step(0.7f), step(0.7f)}), 0, 1.0f, 9},
        {"PlayBack while playing backward does not restart", seq({back, step(0.3f), back}), 2, 0.7f, 6},
        {"backward ends stopped on the first frame", seq({back, step(1.5f)}), 0, 0.0f, 0},
        {"a loop passing 1 starts again at frame 0",
         seq({[](CSimpleFrameAnim& a) { a.PlayLoop(); }, step(0.9f), step(0.2f)}), 3, 0.0f, 0},
        {"up and down turns back at the end",
         seq({play, step(0.9f), [](CSimpleFrameAnim& a) { a.PlayLoopUpDown(); }, step(0.3f)}), 4, 0.8f, 7},
        {"StopByType 1 stops on the last frame", seq({play, step(0.2f), [](CSimpleFrameAnim& a) { a.StopByType(1); }}),
         0, 1.0f, 9},
        {"StopByType 2 stops on the first frame",
         seq({play, step(0.2f), [](CSimpleFrameAnim& a) { a.StopByType(2); }}), 0, 0.0f, 0},
        {"StopByType 0 stops where it is", seq({play, step(0.2f), [](CSimpleFrameAnim& a) { a.StopByType(0); }}), 0,
         0.2f, 2},
        {"Resume goes on forward from where it is",
         seq({play, step(0.2f), [](CSimpleFrameAnim& a) { a.StopByType(0); a.Resume(); }, step(0.1f)}), 1, 0.3f, 3},
    };
    for (const SPlayRow& row : rows) {
        SCOPED_TRACE(row.what);
        CSimpleFrameAnim anim(&core);
        ASSERT_EQ(LoadEffect(anim, kTenFrames), 0);
        ASSERT_EQ(anim.GetFrameCount(), 10);
        row.run(anim);
        EXPECT_EQ(anim.GetPlayMode(), row.mode);
        EXPECT_NEAR(anim.GetPosition(), row.position, 1e-5f);
        EXPECT_EQ(anim.GetFrameIndex(), row.frame);
        // Model names count from 1 with two digits, so index 8 is Sign09 and index 9 is Sign10.
        const std::wstring expected = L"Sign" + std::wstring(row.frame < 9 ? L"0" : L"") + std::to_wstring(row.frame + 1);
        EXPECT_EQ(DrawnNames(anim), std::vector<std::wstring>{expected});
    }
}

TEST_F(EffectAnimTest, StopRewindsAndKeepsTheEntrysStartMode) {
    CSimpleFrameAnim anim(&core);
    ASSERT_EQ(LoadEffect(anim, R"(<Properties TemplateModelName="Sign" NumOfFrames="4" OnStart="PlayLoop"/>)"), 0);
    EXPECT_EQ(anim.GetPlayMode(), CSimpleFrameAnim::kLoop);
    anim.Update(0.5f, nullptr);
    anim.StopByType(0);
    // StopByType(0) halts the book where it stands; Stop then rewinds it and puts back the mode
    // given by OnStart.
    anim.Stop(0);
    EXPECT_EQ(anim.GetPlayMode(), CSimpleFrameAnim::kLoop);
    EXPECT_FLOAT_EQ(anim.GetPosition(), 0.0f);

    // "playloop" is no start word (names are exact): the entry starts nothing.
    CSimpleFrameAnim other(&core);
    ASSERT_EQ(LoadEffect(other, R"(<Properties TemplateModelName="Sign" NumOfFrames="4" OnStart="playloop"/>)"), 0);
    other.Play();
    other.Stop(0);
    // Stop returns to the entry's own mode, which is stopped here, and not to the Play called in
    // between.
    EXPECT_EQ(other.GetPlayMode(), CSimpleFrameAnim::kStopped);
}

// Frame 3 of the file is missing: the drawn frames are Sign01, 02, 04, 05
// and each keeps the hit model of its own rank (SignHitK lies at x = 100 K).
TEST_F(EffectAnimTest, FramesFileFramesKeepTheHitModelsOfTheirRank) {
    CSimpleFrameAnim anim(&core);
    // A missing model is logged and skipped, and the file still counts as loaded.
    ASSERT_TRUE(anim.LoadAnimationFile(L"Data\\Animation\\sign_frames.xml"));
    EXPECT_TRUE(log.HasProblem(L"Missing03"));
    ASSERT_EQ(anim.GetFrameCount(), 4);
    std::vector<std::wstring> names;
    anim.GetModelNames(names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Sign01", L"Sign02", L"Sign04", L"Sign05"}));

    anim.SetFactorSpeed(1.0f);
    anim.Play();
    // With four frames left, 2/3 of the run is 2/3 * 3 = 2, the third drawn frame. That is Sign04,
    // so its hit model lies at x 400; a lookup by the index among the drawn frames would have
    // picked the one at 300.
    anim.Update(2.0f / 3.0f, nullptr);
    ASSERT_EQ(anim.GetFrameIndex(), 2);
    EXPECT_EQ(DrawnNames(anim), std::vector<std::wstring>{L"Sign04"});
    EXPECT_EQ(anim.HitTest({400.0f, 0.0f, 0.0f}), 1);
    EXPECT_EQ(anim.HitTest({300.0f, 0.0f, 0.0f}), 0);

    // The hit models follow the frames' placement.
    anim.SetPosition3D({1000.0f, 0.0f, 0.0f});
    // The position replaces the hit model's own x of 400 and is not added to it, so the point to
    // test is 1000 and not 1400.
    EXPECT_EQ(anim.HitTest({1000.0f, 0.0f, 0.0f}), 1);
}

TEST_F(EffectAnimTest, ScaleKeepsTheDepthAndMirroredFramesStayMirrored) {
    CSimpleFrameAnim anim(&core);
    ASSERT_TRUE(anim.LoadAnimationFile(L"Data\\Animation\\sign_frames.xml"));
    anim.SetScale({2.0f, 5.0f, 3.0f});
    anim.StopAtEnd();  // Sign05, the mirrored frame
    std::vector<qrncore::SDrawRecord> drawn = DrawFrame(anim);
    ASSERT_EQ(drawn.size(), 1u);
    // The mirror is a negative x scale belonging to the frame: 2 becomes -2 for Sign05, while
    // Sign01 below gets plain 2 and GetScale still reports 2. The y factor 5 is not applied, so
    // depth stays 1.
    EXPECT_FLOAT_EQ(drawn[0].world.m[0][0], -2.0f);
    EXPECT_FLOAT_EQ(drawn[0].world.m[1][1], 1.0f);
    EXPECT_FLOAT_EQ(drawn[0].world.m[2][2], 3.0f);
    anim.StopAtStart();
    drawn = DrawFrame(anim);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].world.m[0][0], 2.0f);
    EXPECT_FLOAT_EQ(anim.GetScale().x, 2.0f);
}

TEST_F(EffectAnimTest, BadFramesFilesLeaveNoFramesAndDrawNothing) {
    for (const wchar_t* path : {L"Data\\Animation\\broken_frames.xml", L"Data\\Animation\\none.xml"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(path)));
        // Both paths run against the same log, so an earlier message must not satisfy the check
        // for this one.
        log.Clear();
        CSimpleFrameAnim anim(&core);
        // A good file goes in first, so that the failed load has frames to drop.
        ASSERT_TRUE(anim.LoadAnimationFile(L"Data\\Animation\\sign_frames.xml"));
        EXPECT_FALSE(anim.LoadAnimationFile(path));
        EXPECT_TRUE(log.HasProblem(std::wstring(L"Load ") + path));
        EXPECT_EQ(anim.GetFrameCount(), 0);
        anim.Play();
        // Playing with no frames has to be harmless, as there is no frame index to pick.
        anim.Update(0.5f, nullptr);
        EXPECT_TRUE(DrawFrame(anim).empty());
        // The first frame's hit model lay at x 100, so a hit here would mean that it outlived the
        // failed load.
        EXPECT_EQ(anim.HitTest({100.0f, 0.0f, 0.0f}), 0);
    }
}

TEST_F(EffectAnimTest, TheSceneMakesAFrameAnimationFromAFramesChild) {
    std::unique_ptr<qrngame::CBaseObject> object = CreateEffect(L"FRAME_ANIM", &core);
    // The cast pointer only borrows the effect; object owns it until the test ends.
    auto* anim = dynamic_cast<CSimpleFrameAnim*>(object.get());
    ASSERT_NE(anim, nullptr);
    ASSERT_EQ(LoadEffect(*anim, R"(<Properties OnStart="PlayLoopUpDown" Overlay="3">
                                     <Frames FileName="Data\Level\anims.qrnm">
                                       <F ModelName="Sign01"/><F ModelName="Sign02" FlipX=""/>
                                     </Frames></Properties>)"),
              0);
    EXPECT_EQ(anim->GetFrameCount(), 2);
    EXPECT_EQ(anim->GetPlayMode(), CSimpleFrameAnim::kUpDown);
    // Overlay is clamped to 1: drawn as an overlay at full strength.
    const std::vector<qrncore::SDrawRecord> drawn = DrawFrame(*anim);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0].alphaBlend);
}

}  // namespace
