// The manipulator arm close-up played by clicks on its buttons: the way to
// the last pose found by search over the rule's table and clicked (the
// solver, Solvers/ManipulatorArm.h), every
// button at every position, the pressed look's half second, moves hidden
// and replaced mid-way, the skip's scripted drive, and moves or parts whose
// files do not load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AnimatedScenes.h"
#include "Objects/MaxAnim.h"
#include "PuzzlePlay.h"
#include "QRNCore/RenderSystem.h"
#include "Scripts/Animated/Region_54_3.h"
#include "Solvers/ManipulatorArm.h"
#include "Support/LogCatcher.h"

namespace {

using scripttest::CScriptHarness;
using qrnmath::Vec3f;
using Arm = CRegion_54_3;

// OK takes clicks only at position 4 (and after the end, where it does nothing).
bool OkEnabledAt(int position) { return position >= 4; }

class ManipulatorArm : public ::testing::Test {
protected:
    // A fresh harness each time.
    void Load(const scripttest::SSceneSpec& spec = scripttest::ArmScene()) {
        harness_ = std::make_unique<CScriptHarness>();
        h = harness_.get();
        arm = scripttest::LoadScript<Arm>(*h, spec);
        ASSERT_NE(arm, nullptr);
        Away();
        h->Frame();
        h->ClearSounds();
        h->actions.clear();
    }
    void Away() { h->MoveTo(-450.0f, 300.0f); }
    // A press and release on the button (two frames).
    void Click(int button) { scripttest::ClickHit(*h, std::wstring(Arm::ButtonStem(button)) + L"_T"); }
    // A click, then the cursor away until its pressed look is over.
    void Press(int button) {
        Click(button);
        Away();
        h->Frames(31);
    }
    void PressAll(const std::vector<int>& buttons) {
        for (int button : buttons) Press(button);
    }
    // Where the part was drawn in the last frame, once a draw.
    std::vector<Vec3f> PartDraws(int part) const {
        std::vector<Vec3f> at;
        for (const qrncore::SDrawRecord& record : h->core.GetRender()->GetDrawRecord())
            if (record.what.str() == Arm::PartName(part))
                at.push_back({record.world.m[3][0], 0.0f, record.world.m[3][2]});
        return at;
    }
    // Where the part stands at the position, seen through the open region.
    Vec3f PartSeenAt(int part, int position) const {
        return h->Region()->ViewMatrix.TransformPoint(scripttest::ArmPartAt(part, position));
    }
    // Every part drawn once, within `slack` of its place at the position.
    void ExpectArmDrawnAt(int position, float slack = 0.01f) const {
        for (int part = 0; part < Arm::kParts; ++part) {
            const std::vector<Vec3f> draws = PartDraws(part);
            ASSERT_EQ(draws.size(), 1u) << "part " << part;
            EXPECT_NEAR(draws[0].x, PartSeenAt(part, position).x, slack) << "part " << part;
            EXPECT_NEAR(draws[0].z, PartSeenAt(part, position).z, slack) << "part " << part;
        }
    }
    bool Drawn(const std::wstring& name) const {
        for (const std::wstring& draw : h->Draws())
            if (draw == name) return true;
        return false;
    }
    int MoveSounds() const { return scripttest::Plays(h->Sounds(), L"54_Proishodit_peremeschenie"); }

    std::unique_ptr<CScriptHarness> harness_;
    CScriptHarness* h = nullptr;
    Arm* arm = nullptr;
};

TEST_F(ManipulatorArm, ThePressesTheRuleFindsBringTheArmToItsLastPoseAndCompleteOnce) {
    Load();
    ExpectArmDrawnAt(0);  // the stopped first move shows its first frame
    ASSERT_EQ(solvers::ArmPresses(0, Arm::kFinalPosition),
              (std::vector<int>{Arm::kUp, Arm::kUp, Arm::kRight, Arm::kRight, Arm::kOk}));
    ASSERT_TRUE(solvers::SolveManipulatorArm(*h));
    EXPECT_EQ(scripttest::RunNames(*h), std::vector<std::wstring>{L"a_mainipulyator_B54R3_end"});
    EXPECT_EQ(MoveSounds(), 5);
    h->Frames(40);  // the last move has ended and holds
    ExpectArmDrawnAt(Arm::kFinalPosition);

    // At the end every button only clicks.
    h->ClearSounds();
    PressAll({Arm::kOk, Arm::kLeft, Arm::kDown, Arm::kUp, Arm::kRight});
    EXPECT_EQ(arm->Position(), Arm::kFinalPosition);
    EXPECT_EQ(scripttest::Runs(*h, L"a_mainipulyator_B54R3_end"), 1);
    EXPECT_EQ(MoveSounds(), 0);
    EXPECT_EQ(scripttest::Plays(h->Sounds(), L"54_Klikaem_na_knopku"), 4);
    EXPECT_EQ(scripttest::Plays(h->Sounds(), L"54_Klikaem_na_knopku_OK"), 1);
}

TEST_F(ManipulatorArm, EveryButtonAtEveryPositionMovesAsTheRuleSaysOrOnlyClicks) {
    for (int position = 0; position < Arm::kFinalPosition; ++position)
        for (int button = 0; button < Arm::kButtons; ++button) {
            SCOPED_TRACE("position " + std::to_string(position) + ", button " + std::to_string(button));
            Load();
            PressAll(solvers::ArmPresses(0, position));
            ASSERT_EQ(arm->Position(), position);
            h->ClearSounds();
            const bool okOff = button == Arm::kOk && !OkEnabledAt(position);
            EXPECT_EQ(Drawn(L"B_ok_dis"), !OkEnabledAt(position));
            Press(button);
            const int next = solvers::ArmNext(button, position);
            EXPECT_EQ(arm->Position(), next);
            EXPECT_EQ(MoveSounds(), next != position ? 1 : 0);
            const wchar_t* click = button == Arm::kOk ? L"54_Klikaem_na_knopku_OK" : L"54_Klikaem_na_knopku";
            EXPECT_EQ(scripttest::Plays(h->Sounds(), click), okOff ? 0 : 1);
            // OK turns ready on reaching 4 and off again on leaving it by "left".
            EXPECT_EQ(Drawn(L"B_ok_dis"), !OkEnabledAt(next));
            h->Frames(40);
            ExpectArmDrawnAt(next);
        }
}

TEST_F(ManipulatorArm, APressedLookBlocksItsOwnButtonForHalfASecondButNotTheOthers) {
    Load();
    Click(Arm::kUp);
    EXPECT_EQ(arm->Position(), 1);
    EXPECT_TRUE(Drawn(L"B_vverh_down"));
    Click(Arm::kUp);  // still pressed: taken by no one
    EXPECT_EQ(arm->Position(), 1);
    EXPECT_EQ(scripttest::Plays(h->Sounds(), L"54_Klikaem_na_knopku"), 1);
    Click(Arm::kDown);  // another button takes its click at once
    EXPECT_EQ(arm->Position(), 0);
    Away();
    h->Frames(24);  // up was pressed 28 frames ago
    EXPECT_TRUE(Drawn(L"B_vverh_down"));
    h->Frames(4);
    EXPECT_FALSE(Drawn(L"B_vverh_down"));
    EXPECT_TRUE(Drawn(L"B_vverh_def"));
    Click(Arm::kUp);
    EXPECT_EQ(arm->Position(), 1);
}

TEST_F(ManipulatorArm, AClickDuringAMoveHidesItAndHiddenMovesStillAdvance) {
    Load();
    Click(Arm::kUp);
    Away();
    h->Frames(8);
    Click(Arm::kDown);  // 1-2 (a second long) is a sixth done: hidden, and 2-1 starts from pose 2
    EXPECT_EQ(arm->Position(), 0);
    ExpectArmDrawnAt(1, 1.5f);  // a frame (1 unit) into 2-1
    const Arm::SArmMove& upMove = *arm->Move(0);
    EXPECT_EQ(upMove.shown, 0);
    EXPECT_EQ(upMove.parts[0]->GetState(), CMaxAnim::kPlayToEnd);
    h->Frames(60);
    EXPECT_EQ(upMove.parts[0]->GetState(), CMaxAnim::kHeld);  // ended unseen
    ExpectArmDrawnAt(0);

    // A start stops every move and shows the first one at its first frame.
    PressAll({Arm::kUp, Arm::kUp});
    h->Act(L"a_back_start");
    h->Frame();
    EXPECT_EQ(arm->Position(), 0);
    ExpectArmDrawnAt(0);
    EXPECT_TRUE(Drawn(L"B_ok_dis"));
}

TEST_F(ManipulatorArm, AfterASkipTheCursorDoesNothingAndTheFiveActionsFinishIt) {
    Load();
    // Outside the scripted mode the actions' clicks are cleared unread.
    h->Act(L"a_button1_B54R3");
    h->Frames(2);
    EXPECT_EQ(arm->Position(), 0);

    PressAll({Arm::kUp, Arm::kUp, Arm::kRight, Arm::kRight});
    Click(Arm::kLeft);  // left's pressed look is on when the skip comes
    h->Act(L"a_skip");
    h->Frame();
    EXPECT_TRUE(arm->IsScripted());
    EXPECT_EQ(arm->Position(), 0);
    ExpectArmDrawnAt(0);
    EXPECT_TRUE(Drawn(L"B_ok_dis"));
    EXPECT_TRUE(Drawn(L"B_vlevo_def"));
    h->ClearSounds();
    Click(Arm::kUp);
    EXPECT_EQ(arm->Position(), 0);
    EXPECT_TRUE(h->Sounds().empty());

    // Two actions for one button between two frames count once.
    h->Act(L"a_button1_B54R3");
    h->Act(L"a_button1_B54R3");
    h->Frame();
    EXPECT_EQ(arm->Position(), 1);
    h->Frame();
    EXPECT_EQ(arm->Position(), 1);
    for (const wchar_t* action : {L"a_button2_B54R3", L"a_button3_B54R3", L"a_button4_B54R3", L"a_button5_B54R3"}) {
        h->Act(action);
        h->Frame();
    }
    EXPECT_EQ(arm->Position(), Arm::kFinalPosition);
    EXPECT_EQ(scripttest::Runs(*h, L"a_mainipulyator_B54R3_end"), 1);
    EXPECT_EQ(MoveSounds(), 5);
    h->Frames(60);
    ExpectArmDrawnAt(Arm::kFinalPosition);
}

TEST_F(ManipulatorArm, PartsFollowTheRegionsFadeAndZoomWhileItCloses) {
    Load();
    ASSERT_EQ(PartDraws(0).size(), 1u);
    EXPECT_NEAR(PartDraws(0)[0].z, scripttest::ArmPartAt(0, 0).z + 50.0f, 0.01f);
    h->Region()->ResultCode = 1;  // a close step's request
    h->Frames(10);
    int seen = 0;
    for (const qrncore::SDrawRecord& record : h->core.GetRender()->GetDrawRecord())
        if (record.what.str() == Arm::PartName(0)) {
            ++seen;
            EXPECT_LT(record.materialAlpha, 0.9f);
            EXPECT_LT(record.world.m[0][0], 0.9f);  // shrinking toward its start point
        }
    EXPECT_EQ(seen, 1);
}

TEST_F(ManipulatorArm, MovesAndPartsThatDoNotLoadAreLeftOutLoggedAndTheButtonsStillGo) {
    scripttest::SSceneSpec spec = scripttest::ArmScene();
    // Move 1-2's file is missing; the model file lacks "A_chehol".
    std::erase_if(spec.files, [](const auto& file) { return file.first == Arm::MoveFile(0); });
    for (auto& [file, bytes] : spec.files)
        if (file == L"Back_54_reg_3.QRNM") {
            std::vector<scripttest::detail::SNode> nodes;
            for (int part = 0; part < Arm::kParts - 1; ++part)
                nodes.push_back({Arm::PartName(part), scripttest::ArmPartAt(part, 0), 0.0f,
                                 scripttest::detail::Triangles(scripttest::SHitShape::Rect(20.0f, 20.0f))});
            bytes = scripttest::detail::ModelDocument(nodes);
        }
    testsupport::LogCatcher log;
    Load(spec);
    EXPECT_GT(log.Count(L"Back_54_reg_3_anim1-2.xaf"), 0);
    EXPECT_GT(log.Count(L"A_chehol"), 0);
    EXPECT_TRUE(PartDraws(0).empty());  // move 1-2 shown, with no parts

    Press(Arm::kUp);  // a move without parts only sounds, and the arm goes on
    EXPECT_EQ(arm->Position(), 1);
    EXPECT_TRUE(PartDraws(0).empty());
    Press(Arm::kUp);
    EXPECT_EQ(arm->Position(), 2);
    h->Frames(30);
    EXPECT_EQ(PartDraws(0).size(), 1u);
    EXPECT_TRUE(PartDraws(Arm::kParts - 1).empty());
    PressAll({Arm::kRight, Arm::kRight, Arm::kOk});
    EXPECT_EQ(scripttest::Runs(*h, L"a_mainipulyator_B54R3_end"), 1);
}

}  // namespace
