// A story step starts the demo's frame: its buttons are drawn, its close
// button ends it, and the story goes on to the next step, where the same
// frame starts afresh.
#include "MiniGameFixture.h"

#include <algorithm>

#include "Logic/Logic.h"
#include "Logic/LogicRecords.h"
#include "QRNCore/RenderSystem.h"
#include "Shell/AppGlobals.h"

using minigametest::MiniGameFixture;

namespace {

SLogicStep MiniGameStep(const wchar_t* nameStep) {
    SLogicStep step;
    step.Kind = kStepMiniGame;
    step.NameStep = nameStep;
    step.Value = L"board";  // found without regard to case
    return step;
}

TEST_F(MiniGameFixture, AStepStartsTheFrameWhichShowsItsButtonsAndEndsTheStepByItsCloseButton) {
    MountDemo();
    context.core = &core;
    CLogic logic(&context);
    logic.MiniGames.push_back(MakeFrame());
    auto* const frame = static_cast<minigametest::CTypedFrame*>(logic.MiniGames.back().get());
    struct SPlayer {
        SPlayer() { g_currentUser = SUserInfo(); }
        ~SPlayer() { g_currentUser = SUserInfo(); }
    } currentPlayer;
    logic.Steps = {MiniGameStep(L"Step_001"), MiniGameStep(L"Step_002")};
    ASSERT_EQ(logic.StartGame(), 1);
    auto frameOfPlay = [&](float dt) {
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
        logic.Update(dt, nullptr);
        qrncore::CRenderSystem& render = *core.GetRender();
        render.Begin();
        logic.Render();
        std::vector<std::wstring> drawn;
        for (const qrncore::SDrawRecord& record : render.GetDrawRecord()) drawn.push_back(record.what.str());
        render.End();
        return drawn;
    };
    frameOfPlay(1.0f);  // the fade from the menu, then the step
    ASSERT_EQ(logic.Mode, kLogicMiniGame);
    const std::vector<std::wstring> drawn = frameOfPlay(0.1f);
    for (const wchar_t* button : {L"MG_BClose", L"MG_BSkip", L"MG_BHint"})
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), button), drawn.end()) << qrncore::WideToUtf8(button);

    PointAtButton(*frame, L"BClose");
    Button(true);
    frameOfPlay(0.01f);
    Button(false);
    frameOfPlay(0.01f);
    EXPECT_EQ(logic.StepIndex, 0) << "the window fades in first";
    for (int i = 0; i < 12 && logic.StepIndex == 0; ++i) frameOfPlay(0.1f);
    EXPECT_EQ(logic.StepIndex, 1);
    EXPECT_EQ(logic.Mode, kLogicMiniGame);
    EXPECT_FALSE(frame->IsDone()) << "started again, the frame plays afresh";
}

}  // namespace
