// The pointer after a drag, played in-process headless by the whole program
// from the saved Workshop profile (WorkshopProfile.h), with pointer events
// as the platform sends them: window pixels where the player sees a thing,
// not the play script's placement of the cursor. In the three-ring dial a
// ring is grabbed and the pointer pulled outward: the ring holds the cursor
// on itself, well away from where the hand went. Let go, the pointer goes to
// the puzzle's way back and clicks: the puzzle is left. On a display that
// lets the program move the pointer and on one that does not, full screen
// and in a window.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "Common/AppSetting.h"
#include "Common/AppSettingKeys.h"
#include "EndToEnd/InProcessRun.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/MouseCursor.h"
#include "Replay/ReplayRun.h"
#include "Scripts/Rotary/Level_41_MG2.h"
#include "Scripts/Solvers/SolverSupport.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"
#include "Support/TempFolder.h"
#include "WorkshopProfile.h"

namespace {

struct SDisplay {
    const char* name;
    bool fullScreen;
    bool pointerMovable;
};

std::ostream& operator<<(std::ostream& out, const SDisplay& display) { return out << display.name; }

const SDisplay kDisplays[] = {
    {"full screen, the pointer moved by the program", true, true},
    {"full screen, the pointer left to the hand", true, false},
    {"a window, the pointer moved by the program", false, true},
    {"a window, the pointer left to the hand", false, false},
};

constexpr float kPull = 150.0f;           // how far beyond the ring the hand goes
const qrnmath::Vec2f kWayBack{952, 634};  // a mini-game's way back, above the panel

CLevel_41_MG2* Dial() {
    CLogic* logic = GetLogic();
    return dynamic_cast<CLevel_41_MG2*>(logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr);
}

// Where the player sees the interface point: the window pixel of the
// picture's mapping, with nothing of where the game's cursor stands.
qrncore::SPlatformEvent PointerAt(const qrnmath::Vec2f& point) {
    const qrnmath::Vec2f pixel = qrngame::InterfaceToPointer(point, qrngame::PointerFrameOf(g_gameCore));
    int x = static_cast<int>(std::lround(pixel.x));
    int y = static_cast<int>(std::lround(pixel.y));
    g_gameCore->GetWindow()->ClientPointFor(x, y, x, y);
    return {qrncore::EPlatformEvent::MouseMove, x, y, false};
}

qrncore::SPlatformEvent Left(bool down) { return {qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, down}; }

class PointerAfterDrag : public testing::TestWithParam<SDisplay> {};

}  // namespace

TEST_P(PointerAfterDrag, AClickAfterARingPulledOutwardLandsWhereThePointerIs) {
    const SDisplay& display = GetParam();
    std::string error;
    ASSERT_TRUE(routetest::EnsureWorkshopProfile(error)) << error;
    testsupport::TempFolder home;
    ASSERT_TRUE(routetest::CopyWorkshopProfile(home.Native()));
    const std::wstring ini = qrncore::WidePath((endtoend::SaveFolderIn(home.Native()) / "game.ini").string());
    ASSERT_EQ(IniWriteInt(ini, kIniSectionVideo, kIniKeyFullScreen, display.fullScreen ? 1 : 0), 1);
    ASSERT_EQ(IniWriteInt(ini, kIniSectionVideo, kIniKeyWidth, 800), 1);
    ASSERT_EQ(IniWriteInt(ini, kIniSectionVideo, kIniKeyHeight, 600), 1);

    std::string script = endtoend::PlayLinesUntil("workshop.play", "shot workshop_hall", false);
    script += "click 702 324\nwait back Back_25.xml timeout 30\nwait mode 1\nwait 1\n";  // the middle room
    script += "click 176 234\nwait back Back_41_MG2.xml timeout 30\nwait mode 1\nwait 1\n";  // its second door
    script += "click 718 555\nwait 1\n";  // the way back's pop-up: OK
    script += "shot pointer\n";
    script += "wait back Back_25.xml timeout 20\nwait 1\nquit\n";
    ASSERT_TRUE(home.Write("pointer.play", script));

    bool ready = false;
    const int listener = qrncore::AddLogListener([&](const qrncore::LogEntry& entry) {
        if (entry.text.rfind(L"Replay: shot pointer", 0) == 0) ready = true;
    });
    // The player's moves, one a frame: onto ring 1 where it alone lies,
    // pressed, out past it in steps, let go; then to the way back and a click.
    std::vector<qrncore::SPlatformEvent> moves;
    size_t next = 0;
    size_t letGo = 0;
    qrnmath::Vec2f pulledTo;
    bool held = false;            // the ring was held while the hand went out
    float heldApart = 0.0f;       // how far the ring kept the cursor from the hand
    SRunOptions options = endtoend::HeadlessIn(home);
    qrncore::SDesktopInfo desktop;
    desktop.Width = 1600;
    desktop.Height = 900;
    desktop.WorkArea = {0, 0, 1600, 900};
    desktop.PointerMovable = display.pointerMovable;
    options.headlessDesktop = desktop;
    options.onTurn = [&](GameApp&) {
        CLevel_41_MG2* dial = Dial();
        if (!ready || !dial || !g_gameCore || !g_mouseCursor) return;
        if (moves.empty()) {
            // From here the pointer is the player's, not the script's: the
            // display decides whether the game may move it.
            g_gameCore->GetWindow()->SetPlatformInputIgnored(false);
            const CLevel_41_MG2::SRing& ring = dial->Ring(0);
            const std::vector<const qrngame::CTriangleObject3D*> meshes = {ring.hitMesh, dial->Ring(1).hitMesh,
                                                                           dial->Ring(2).hitMesh};
            const float angle = std::numbers::pi_v<float>;  // leftward: the way out stays on the screen
            const std::optional<float> radius = solvers::GrabRadius(meshes, 0, ring.centre, angle);
            if (!radius) {
                ADD_FAILURE() << "ring 1 has no place of its own to grab";
                ready = false;
                return;
            }
            const qrnmath::Vec2f centre{ring.centre.x + 512.0f, 384.0f - ring.centre.z};
            moves.push_back(PointerAt({centre.x - *radius, centre.y}));
            moves.push_back(Left(true));
            for (float out = 30.0f; out <= kPull; out += 30.0f) moves.push_back(PointerAt({centre.x - *radius - out, centre.y}));
            pulledTo = {centre.x - *radius - kPull, centre.y};
            letGo = moves.size();
            moves.push_back(Left(false));
            moves.push_back(PointerAt(kWayBack));
            moves.push_back(Left(true));
            moves.push_back(Left(false));
        }
        // What the frame of the last move out made of it.
        if (next == letGo) {
            held = dial->Ring(0).dragging;
            const qrnmath::Vec2f apart = g_mouseCursor->GetPosition() - pulledTo;
            heldApart = std::sqrt(apart.x * apart.x + apart.y * apart.y);
        }
        if (next < moves.size()) g_gameCore->GetWindow()->InjectEvent(moves[next++]);
    };
    const int exitCode = RunReplay(home.WideFile(L"pointer.play"), home.WideFile(L"shots"), options);
    qrncore::RemoveLogListener(listener);
    EXPECT_EQ(next, moves.size()) << "the moves were not all made";
    EXPECT_TRUE(held) << "ring 1 was not held while the hand went out";
    EXPECT_GT(heldApart, kPull * 0.8f) << "the ring did not hold the cursor on itself";
    EXPECT_EQ(exitCode, 0) << "the click on the way back did not leave the puzzle";
}

INSTANTIATE_TEST_SUITE_P(Displays, PointerAfterDrag, testing::ValuesIn(kDisplays));
