// The hint button on the quay once its work is done, played in-process
// headless by the whole program: story_1.play's profile, then the quay's
// gull, coin, plank and crate as story_2.play plays them (or, before the
// street's first visit, story_1.play's quay going on with them). A press
// while the button charges finds nothing to take it, so the button must
// look so: its cover masks the lit face, both drawn in the same space. Once
// charged, a press points at the way out, whose arrow stays lit for the
// hint's time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndToEnd/InProcessRun.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNCore/RenderSystem.h"
#include "Replay/ReplayRun.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

namespace {

struct SFrameSeen {
    bool cover = false, coverInFaceSpace = false;  // the charging hint button's cover and lit face
    bool exitArrow = false;                         // the way out's arrow, lit by the hint
};

SFrameSeen Look(const std::vector<qrncore::SDrawRecord>& draws) {
    SFrameSeen seen;
    const qrncore::SDrawRecord* cover = nullptr;
    const qrncore::SDrawRecord* face = nullptr;
    for (const qrncore::SDrawRecord& draw : draws) {
        const std::wstring what = draw.what.str();
        if (what == L"Alpha_hint") cover = &draw;
        if (what == L"B_hint_def") face = &draw;
        if (what == L"TPO_B1Back2") seen.exitArrow = true;
    }
    seen.cover = cover != nullptr;
    seen.coverInFaceSpace =
        cover && face && cover->view == face->view && cover->projection == face->projection;
    return seen;
}

TEST(FinishedQuayHint, AChargingButtonLooksSoAndAChargedOnePointsTheWayOut) {
    testsupport::TempFolder home;
    SRunOptions options = endtoend::HeadlessIn(home);
    // story_2.play up to its walk back to the street: the quay is done.
    const std::string quayDone = endtoend::StoryOneThenStoryTwoUntil(home, options, "click 487 384");
    ASSERT_FALSE(quayDone.empty()) << "story_1.play failed";
    ASSERT_NE(quayDone.find("the crate closes by itself"), std::string::npos);
    ASSERT_TRUE(home.Write("hint.play", quayDone +
                                            "click 982 722\nwait 0.5\n"  // pressed while it charges
                                            "wait log \"Hint button charged\" timeout 40\n"
                                            "click 982 722\n"
                                            "wait log \"Hint: out of Back_1.xml by B1Back2.\" timeout 1\n"
                                            "wait 5\nquit\n"));

    int chargingFrames = 0, coverElsewhere = 0, arrowFrames = 0;
    options.onTurn = [&](GameApp&) {
        if (!g_renderSys) return;
        // Each turn comes before a frame: the record is the last frame's.
        const SFrameSeen seen = Look(g_renderSys->GetDrawRecord());
        g_renderSys->SetRecordDraws(true);
        if (seen.cover) ++chargingFrames;
        if (seen.cover && !seen.coverInFaceSpace) ++coverElsewhere;
        if (seen.exitArrow) ++arrowFrames;
    };
    EXPECT_EQ(RunReplay(home.WideFile(L"hint.play"), home.WideFile(L"shots"), options), 0);
    EXPECT_GT(chargingFrames, 0);
    EXPECT_EQ(coverElsewhere, 0) << "the cover masked nothing: the button looked charged";
    // Lit while its slot runs: 3.5 s, fading in over 0.7 s and out over the
    // last 0.5 s (frames of 0.05 s).
    EXPECT_GE(arrowFrames, 66);
    EXPECT_LE(arrowFrames, 71);
}

}  // namespace

namespace {

// The lines of a demo play script from the first that begins with `from` up
// to (without) the next that begins with `to`.
std::string PlayLinesBetween(const std::string& script, const std::string& from, const std::string& to) {
    const std::string all = endtoend::PlayLinesUntil(script, "\x01", false);  // the whole script
    const size_t begin = all.find("\n" + from);
    const size_t end = begin == std::string::npos ? begin : all.find("\n" + to, begin + 1);
    return end == std::string::npos ? std::string() : all.substr(begin + 1, end - begin);
}

// The quay's work all done before Harbour Street was ever seen: story_1.play
// up to its walk to the street, then the gull, the coin, the plank and the
// crate as story_2.play plays them. The street has been no place the player
// stood in, yet the charged hint points the way there, out of the quay, and
// the charge waits two seconds short of full, as for any way out.
TEST(FinishedQuayHint, BeforeTheStreetsFirstVisitAChargedPressPointsTheWayOut) {
    testsupport::TempFolder home;
    SRunOptions options = endtoend::HeadlessIn(home);
    const std::string quay = PlayLinesBetween("story_2.play", "click 662 434", "click 487 384");
    ASSERT_NE(quay.find("the crate closes by itself"), std::string::npos);
    ASSERT_TRUE(home.Write("hint.play", endtoend::PlayLinesUntil("story_1.play", "click 487 384", false) + quay +
                                            "wait 31\n"  // charged: 30 s on casual
                                            "click 982 722\n"
                                            "wait log \"Hint: out of Back_1.xml by B1Back2.\" timeout 1\n"
                                            "wait 0.5\nquit\n"));
    testsupport::LogCatcher log;
    bool streetSeen = false;
    float timerAfterPress = -1.0f;
    options.onTurn = [&](GameApp&) {
        CLogic* logic = GetLogic();
        const CBaseBack* back = logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr;
        if (back && back->GetName() == L"Back_3.xml") streetSeen = true;
        timerAfterPress = g_currentUser.HintTimer;
    };
    EXPECT_EQ(RunReplay(home.WideFile(L"hint.play"), home.WideFile(L"shots"), options), 0);
    EXPECT_EQ(log.Count(L"Hint: out of Back_1.xml by B1Back2."), 1) << "the press pointed nowhere";
    EXPECT_FALSE(streetSeen);
    EXPECT_NEAR(timerAfterPress, 28.0f + 0.5f, 0.3f) << "the charge was not spent as for a way out";
}

}  // namespace
