// The asteroid defence in the demo, played in-process headless by the whole
// program: story_2.play's way into Greta's Workshop, down to the cellar and
// through its sixth door; there the test is the player, moving the pointer
// onto the nearest asteroid and clicking while it rests there (window
// events, as a mouse gives them) until thirty are shot down and the sky is
// empty, and the completion takes the player back to the cellar.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "Shell/AppGlobals.h"
#include "EndToEnd/InProcessRun.h"
#include "Common/CoreServices.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/PlatformEvent.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/MouseCursor.h"
#include "Replay/ReplayRun.h"
#include "Scripts/Shooter/Level_18_MG_7.h"
#include "Shell/StoryLogic.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

namespace {

void Inject(const qrncore::SPlatformEvent& event) {
    if (auto* window = CoreWindow(g_gameCore)) window->InjectEvent(event);
}

// One turn of the player: onto the nearest asteroid far enough on its way,
// a click every tenth turn while on it.
class CAsteroidPlayer {
public:
    void Turn(CLevel_18_MG_7& game) {
        ++turn_;
        kills = game.Run().kills;
        completed = completed || game.IsCompleted();
        if (down_) {
            Inject({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, false});
            down_ = false;
            return;
        }
        const CLevel_18_MG_7::CAsteroid* nearest = nullptr;
        for (const auto& asteroid : game.AsteroidsInFlight())
            if (!asteroid->exploded && asteroid->current.z > CLevel_18_MG_7::kBandTop &&
                (!nearest || asteroid->scale > nearest->scale))
                nearest = asteroid.get();
        if (!nearest || !g_mouseCursor) return;
        // Scene point (x, z) is interface point (x + 512, 384 - z).
        const qrnmath::Vec2f pixel =
            g_mouseCursor->WindowPointFor({nearest->current.x + 512.0f, 384.0f - nearest->current.z});
        Inject({qrncore::EPlatformEvent::MouseMove, static_cast<int>(std::lround(pixel.x)),
                static_cast<int>(std::lround(pixel.y)), false});
        if (nearest->scale > 0.07f && turn_ % 10 == 0 && game.Run().kills < CLevel_18_MG_7::kKillsToWin) {
            Inject({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, true});
            down_ = true;
        }
    }
    int kills = 0;
    bool completed = false;

private:
    int turn_ = 0;
    bool down_ = false;
};

}  // namespace

TEST(AsteroidCellar, ShotDownFromTheCellarByTheMouseAndBackInTheCellar) {
    testsupport::TempFolder home;
    SRunOptions options = endtoend::HeadlessIn(home);
    std::string script = endtoend::IntoTheWorkshopHall(home, options);
    ASSERT_FALSE(script.empty()) << "story_1.play failed";

    // story_2.play into the Workshop's hall, then the cellar's sixth door.
    script +=
        "click 842 634\nwait back Back_14.xml timeout 30\nwait mode 1\nwait 1\n"
        "click 592 234\nwait back Back_18_MG_7.xml timeout 30\nwait mode 1\n"
        "wait back Back_14.xml timeout 400\nwait 1\nquit\n";
    ASSERT_TRUE(home.Write("asteroids.play", script));

    CAsteroidPlayer player;
    testsupport::LogCatcher log;
    options.onTurn = [&player](GameApp&) {
        CLogic* logic = GetLogic();
        CBaseBack* back = logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr;
        if (auto* game = dynamic_cast<CLevel_18_MG_7*>(back)) player.Turn(*game);
    };
    EXPECT_EQ(RunReplay(home.WideFile(L"asteroids.play"), home.WideFile(L"shots"), options), 0);
    EXPECT_GE(player.kills, CLevel_18_MG_7::kKillsToWin);
    EXPECT_TRUE(player.completed);
    EXPECT_EQ(log.Count(L"that its script needs"), 0) << "every name the script binds is in the scene";
}
