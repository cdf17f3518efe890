// The demo's flip books and model and texture animations played headless as
// the scenes run them, read from the draw record: the street's sign swings
// through its frames up and down, mirrored on the way to the left. No scene
// logs a problem.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Common/GameRandom.h"
#include "Logic/ActionKeywords.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/SimpleFrameAnim.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"
#include "Shell/AppGlobals.h"
#include "Support/DemoWindow.h"
#include "Support/LogCatcher.h"
#include "Support/RealWindow.h"
#include "Support/SceneHarness.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Loads and enters the region close-up `back` was made for ("<name>.xml").
bool EnterRegion(testsupport::CHarnessBack& back, const std::wstring& name) {
    if (!back.CreateBack(L"Data\\Regions\\" + name)) return false;
    back.InitBack(nullptr, nullptr);
    return back.Enter();
}

class DemoAnims : public ::testing::Test {
protected:
    DemoAnims() : saved_(g_currentUser.EpisodState) { EXPECT_TRUE(testsupport::OpenWindow(core_, L"Anims")); }
    ~DemoAnims() override {
        ForceGameRand(-1);
        g_currentUser.EpisodState = saved_;
    }

    // One frame of `back`: its objects' update, then their draw; the draws
    // recorded.
    const std::vector<qrncore::SDrawRecord>& Frame(testsupport::CHarnessBack& back) {
        qrncore::CRenderSystem& render = *core_.GetRender();
        render.Begin();
        back.UpdateObjects(kFrame);
        back.RenderScene();
        render.End();
        return render.GetDrawRecord();
    }

    bool OpenStreet(testsupport::CHarnessBack& street) {
        if (!data_.StartEpisode1()) return false;
        if (core_.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1) <= 0) return false;  // the brazier's
        if (!testsupport::LoadDemoSounds(&core_)) return false;
        if (!street.CreateBack(L"Data\\Level\\Back_3.xml")) return false;
        street.InitBack(nullptr, nullptr);
        return true;
    }

    testsupport::LogCatcher log_;
    SEpisodState saved_;
    qrngame::CGameCore core_{qrncore::EPlatformBackend::Headless};
    testsupport::DemoData data_;
};

// The sign's tilt in a frame's draws: its frame number 1 (hanging straight)
// to 3, less one, negative when the frame is mirrored; nothing drawn is 99.
int SignTilt(const std::vector<qrncore::SDrawRecord>& draws) {
    const std::wstring base = L"S_B3Vyveska0";
    for (const qrncore::SDrawRecord& record : draws) {
        if (record.what.size() != base.size() + 1 || record.what.find(base) != 0) continue;
        const int tilt = record.what.str().back() - L'1';
        return record.world.m[0][0] < 0.0f ? -tilt : tilt;
    }
    return 99;
}

TEST_F(DemoAnims, TheStreetsSignSwingsUpAndDownThroughItsFramesMirroredToTheLeft) {
    testsupport::CHarnessBack street(&core_, L"Back_3.xml");
    ASSERT_TRUE(OpenStreet(street));
    ASSERT_TRUE(street.Enter());
    ASSERT_EQ(street.Objects.size(), 35u);  // the last, the sign of the way back to the quay
    ASSERT_NE(dynamic_cast<CSimpleFrameAnim*>(street.GetObjectByName(L"S_B3Vyveska")), nullptr);
    std::vector<int> tilts;  // the tilt of every frame, changes only
    for (int frame = 0; frame < 150; ++frame) {  // five seconds: two swings
        const int tilt = SignTilt(Frame(street));
        ASSERT_NE(tilt, 99) << frame;
        if (tilts.empty() || tilts.back() != tilt) tilts.push_back(tilt);
    }
    // Up and down in steps of one, and twice from one side to the other.
    for (size_t k = 1; k < tilts.size(); ++k) EXPECT_EQ(std::abs(tilts[k] - tilts[k - 1]), 1) << k;
    int sides = 0;
    for (size_t k = 1; k < tilts.size(); ++k)
        if (tilts[k] == 2 || tilts[k] == -2) ++sides;
    EXPECT_GE(sides, 3) << testing::PrintToString(tilts);
    EXPECT_NE(std::find(tilts.begin(), tilts.end(), -2), tilts.end()) << testing::PrintToString(tilts);
    EXPECT_NE(std::find(tilts.begin(), tilts.end(), 2), tilts.end()) << testing::PrintToString(tilts);
    street.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

// Tobin is seen speaking while a line of his dialog is spoken: the
// panel's talk events run the street's actions, which show his speech
// strokes and hide them between lines and after the dialog.
TEST_F(DemoAnims, TobinIsSeenSpeakingOnlyWhileHisLinesAreSpoken) {
    testsupport::CHarnessBack street(&core_, L"Back_3.xml");
    ASSERT_TRUE(OpenStreet(street));
    ASSERT_TRUE(street.Enter());
    EXPECT_FALSE(street.IsObjectVisible(L"S_B3Tobin_rech"));  // the first visit starts silent
    for (const auto& [action, speaking] : std::vector<std::pair<const wchar_t*, bool>>{
             {L"a_dialog_start_talk", true}, {L"a_dialog_stop_talk", false},
             {L"a_dialog_start_talk", true}, {L"a_dialog_end", false}}) {
        street.RunAction(action, ERunType::Plain, nullptr, -1);
        EXPECT_EQ(street.IsObjectVisible(L"S_B3Tobin_rech"), speaking) << action;
    }
    street.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

// The street's first visit runs Tobin's wave; after it he stands still, and
// then only his two idle animations come, 4 to 8 seconds apart.
TEST_F(DemoAnims, TobinWavesWhenTheStreetsFirstVisitRunsAndIdlesAfter) {
    testsupport::CHarnessBack street(&core_, L"Back_3.xml");
    ASSERT_TRUE(OpenStreet(street));
    // Tobin's highest vertex in the frame's draws, still or animated; his
    // hand hangs below his shoulder (z -18) and rises over his head (z 20)
    // in the wave.
    const auto top = [&](const std::vector<qrncore::SDrawRecord>& draws, const wchar_t* model) {
        float highest = -1e9f;
        for (const qrncore::SDrawRecord& record : draws)
            if (record.what == model) highest = std::max(highest, record.boundsMax.z);
        return highest;
    };
    // The first visit's action ("a_back_beg") runs his wave as the street
    // starts.
    SActionInfo* firstVisit = nullptr;
    ASSERT_TRUE(street.FindAction(L"a_back_beg", firstVisit) && firstVisit);
    ASSERT_EQ(std::count_if(firstVisit->Steps.begin(), firstVisit->Steps.end(),
                            [](const SActionStep& step) {
                                return step.Command == kCommandRun && step.Type == kTypeAnimationList &&
                                       step.par1 == L"S_B3Tobin";
                            }),
              1);
    ForceGameRand(kGameRandMax);  // after the wave, the first idle animation 8 s away
    ASSERT_TRUE(street.Enter());
    auto* tobin = dynamic_cast<CROModelAnimatoinList*>(street.GetObjectByName(L"S_B3Tobin"));
    ASSERT_NE(tobin, nullptr);
    for (int slot = 0; slot < 3; ++slot) ASSERT_NE(tobin->GetAnimation(slot), nullptr) << slot;
    EXPECT_EQ(tobin->GetCurrent(), 2);
    // His parts' render setting and texture, so that moving he looks as he
    // does standing still (lit without one, he would be a black figure).
    const auto looks = [](const std::vector<qrncore::SDrawRecord>& draws, const wchar_t* model,
                          std::vector<std::wstring>& seen) {
        for (const qrncore::SDrawRecord& record : draws) {
            const std::wstring look = record.renderSetingName.str() + L" " + record.texture.str();
            if (record.what == model && std::find(seen.begin(), seen.end(), look) == seen.end())
                seen.push_back(look);
        }
    };
    float waved = -1e9f;
    std::vector<std::wstring> moving;
    for (int frame = 0; frame < 70; ++frame) {
        const std::vector<qrncore::SDrawRecord>& draws = Frame(street);
        waved = std::max(waved, top(draws, L"Tobin"));
        looks(draws, L"Tobin", moving);
    }
    EXPECT_GT(waved, 20.0f);  // the hand over his head
    const std::vector<qrncore::SDrawRecord>& stillDraws = Frame(street);
    EXPECT_FLOAT_EQ(top(stillDraws, L"S_B3Tobin"), 20.0f);  // still again
    std::vector<std::wstring> still;
    looks(stillDraws, L"S_B3Tobin", still);
    std::sort(moving.begin(), moving.end());
    std::sort(still.begin(), still.end());
    EXPECT_EQ(moving, still);
    ASSERT_EQ(still.size(), 2u) << testing::PrintToString(still);  // body and arm
    EXPECT_EQ(still[0].find(L"MT_TEXTURE_ALPHA_LOGO "), 0u) << still[0];
    EXPECT_EQ(tobin->GetCurrent(), -1);
    for (int frame = 0; frame < 30; ++frame) EXPECT_FLOAT_EQ(top(Frame(street), L"S_B3Tobin"), 20.0f) << frame;
    ForceGameRand(-1);

    std::vector<int> played;  // the animations started, in order
    int previous = -1;
    for (int frame = 0; frame < 30 * 30; ++frame) {  // thirty seconds
        Frame(street);
        if (tobin->GetCurrent() >= 0 && tobin->GetCurrent() != previous) played.push_back(tobin->GetCurrent());
        previous = tobin->GetCurrent();
    }
    EXPECT_GE(played.size(), 3u) << testing::PrintToString(played);
    EXPECT_LE(played.size(), 7u) << testing::PrintToString(played);
    for (int slot : played) EXPECT_NE(slot, 2) << testing::PrintToString(played);
    street.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

// The textures `model` is drawn with, frame by frame, changes only.
std::vector<std::wstring> TexturesOf(const std::vector<qrncore::SDrawRecord>& draws, const std::wstring& model,
                                     std::vector<std::wstring>& seen) {
    for (const qrncore::SDrawRecord& record : draws)
        if (record.what == model && (seen.empty() || seen.back() != record.texture.str()))
            seen.push_back(record.texture.str());
    return seen;
}

// The strongbox close-up: the keypad's cursor is lit half a second, out half
// a second.
TEST_F(DemoAnims, TheKeypadsCursorBlinksEveryHalfSecond) {
    ASSERT_TRUE(data_.StartEpisode1());
    testsupport::CHarnessBack box(&core_, L"Back_21_reg_3.xml");
    ASSERT_TRUE(EnterRegion(box, L"Back_21_reg_3.xml"));
    ASSERT_EQ(box.Objects.size(), 68u);  // the box, its keys and their looks, the display's 54 digits
    std::vector<std::wstring> textures;
    for (int frame = 0; frame < 60; ++frame) TexturesOf(Frame(box), L"S_R213Cursor", textures);  // two seconds
    ASSERT_GE(textures.size(), 4u) << testing::PrintToString(textures);
    ASSERT_LE(textures.size(), 5u) << testing::PrintToString(textures);
    EXPECT_NE(textures[0].find(L"AMBR_R213_cursor01"), std::wstring::npos) << textures[0];
    EXPECT_NE(textures[1].find(L"AMBR_R213_cursor02"), std::wstring::npos) << textures[1];
    EXPECT_EQ(textures[2], textures[0]);
    box.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

// The pier locker close up: a drop swells under the broken shelf and falls,
// its four frames in order, then nothing for one to three seconds.
TEST_F(DemoAnims, TheLockersDripFallsEveryOneToThreeSeconds) {
    ASSERT_TRUE(data_.StartEpisode1());
    testsupport::CHarnessBack locker(&core_, L"Back_12_reg_1.xml");
    ASSERT_TRUE(EnterRegion(locker, L"Back_12_reg_1.xml"));
    std::vector<int> starts;           // frame numbers at which a drop begins
    std::wstring frames;               // the frames drawn, changes only ("." nothing)
    for (int frame = 0; frame < 30 * 12; ++frame) {  // twelve seconds
        wchar_t drawn = L'.';
        for (const qrncore::SDrawRecord& record : Frame(locker)) {
            if (record.what.str().rfind(L"S_R121Kaplya0", 0) != 0) continue;
            drawn = record.what.str().back();
            EXPECT_EQ(record.world.GetTranslation(), qrnmath::Vec3f(-120, 64, 57));
        }
        if (frames.empty() || frames.back() != drawn) {
            if (drawn == L'1') starts.push_back(frame);
            frames.push_back(drawn);
        }
    }
    ASSERT_GE(starts.size(), 4u) << qrncore::WideToUtf8(frames);
    EXPECT_EQ(frames.substr(0, 5), L"1234.");
    for (size_t k = 1; k < starts.size(); ++k) {
        const float apart = static_cast<float>(starts[k] - starts[k - 1]) * kFrame;
        EXPECT_GE(apart, 1.45f) << k;  // half a second of drop, at least a second of pause
        EXPECT_LE(apart, 3.55f) << k;
    }
    locker.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

// The quay's foam runs through its eight pictures, tinted.
TEST_F(DemoAnims, TheFoamAlongTheQuayWallCyclesItsEightPictures) {
    ASSERT_TRUE(data_.StartEpisode1());
    ASSERT_GT(core_.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
    testsupport::SDemoQuay demo(&core_);
    ASSERT_TRUE(demo.Create());
    ASSERT_TRUE(demo.quay.Enter());
    std::vector<std::wstring> textures;
    qrnmath::Vec4f tint;
    for (int frame = 0; frame < 60; ++frame) {  // two seconds: a cycle and a half
        const std::vector<qrncore::SDrawRecord>& draws = Frame(demo.quay);
        TexturesOf(draws, L"S_B1Pena", textures);
        for (const qrncore::SDrawRecord& record : draws)
            if (record.what == L"S_B1Pena") tint = record.materialDiffuse;
    }
    ASSERT_GE(textures.size(), 9u) << testing::PrintToString(textures);
    for (size_t k = 0; k < 8; ++k) EXPECT_NE(textures[k].find(L"AMBR_B1_foam0" + std::to_wstring(k + 1)), std::wstring::npos) << textures[k];
    EXPECT_EQ(textures[8], textures[0]);
    EXPECT_NEAR(tint.x, 0xD8 / 255.0f, 1e-3f);
    EXPECT_NEAR(tint.w, 0xE0 / 255.0f, 1e-3f);
    demo.quay.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

}  // namespace

namespace {

// The street (sign and Tobin early in the first visit's wave, and a moment
// later), the keypad, the locker's drip and the quay's foam in a real window. The pictures go
// to $QRN_ANIM_SCREENSHOTS (a folder) when it is set.
TEST(DemoAnimsSeen, AreSeenInARealWindow) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    testsupport::LogCatcher log;
    const SEpisodState saved = g_currentUser.EpisodState;
    qrncore::ClearModelCache();  // no meshes of the headless runs
    qrngame::CGameCore core;
    testsupport::DemoData data;
    ASSERT_TRUE(testsupport::OpenDemoWindow(core, data, L"Demo animations"));
    testsupport::CWindowShots shots(core, "QRN_ANIM_SCREENSHOTS");
    const auto picture = [&](testsupport::CHarnessBack& back, const char* name) {
        return shots.Take(name, [&] { back.RenderScene(); });
    };
    const auto run = [](testsupport::CHarnessBack& back, float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) back.UpdateObjects(kFrame);
    };
    {
        testsupport::CHarnessBack street(&core, L"Back_3.xml");
        ASSERT_TRUE(street.CreateBack(L"Data\\Level\\Back_3.xml"));
        street.InitBack(nullptr, nullptr);
        ASSERT_TRUE(street.Enter());
        run(street, 0.3f);
        const std::vector<uint32_t> early = picture(street, "street_sign_tobin_early.png");
        run(street, 0.7f);
        EXPECT_NE(picture(street, "street_sign_tobin_wave.png"), early);
        street.Leave();
    }
    {
        testsupport::CHarnessBack box(&core, L"Back_21_reg_3.xml");
        ASSERT_TRUE(EnterRegion(box, L"Back_21_reg_3.xml"));
        run(box, 0.2f);
        picture(box, "keypad_cursor_lit.png");
        run(box, 0.5f);
        picture(box, "keypad_cursor_out.png");
        box.Leave();
    }
    {
        testsupport::CHarnessBack locker(&core, L"Back_12_reg_1.xml");
        ASSERT_TRUE(EnterRegion(locker, L"Back_12_reg_1.xml"));
        run(locker, 0.3f);  // the drop falling
        picture(locker, "locker_drip.png");
        locker.Leave();
    }
    {
        testsupport::SDemoQuay demo(&core);
        ASSERT_TRUE(demo.Create());
        ASSERT_TRUE(demo.quay.Enter());
        run(demo.quay, 1.0f);
        picture(demo.quay, "quay_foam.png");
        demo.quay.Leave();
    }
    g_currentUser.EpisodState = saved;
    EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
    qrncore::ClearModelCache();
}

}  // namespace
