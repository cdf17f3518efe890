// A charged hint answers wherever the demo's play scripts stand with it:
// story_1.play, story_2.play and workshop.play played in-process headless,
// one after the other in one home, and workshop_rooms.play from the profile
// story_2.play left; in every scene they enter, once it is in play with the
// hint button shown (the panel in push or hidden-object mode, no close-up
// open, the episode not yet complete), the hint is pressed: it must point
// somewhere (answer 1) or out of the scene (-1), never answer nothing. A press opens
// no map here (the map's unlock is put aside for it: the way out is pointed
// at instead, which a press with the map opens only when the goal is
// further), and it draws its random pick without moving the game's
// generator, so the scripts go on as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "Common/GameRandom.h"
#include "EndToEnd/InProcessRun.h"
#include "EndToEnd/ProgramRun.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"
#include "Replay/ReplayRun.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"
#include "Support/TempFolder.h"

namespace {

const std::string kPlayFolder = QRN_SOURCE_ROOT "/Demo/Play/";

struct SVisit {
    std::string script;
    std::wstring back;
    bool pressed = false;
    int answer = 0;
    int turn = 0;  // of the visit, when pressed
};

// Presses the hint once in each scene visit, at the first turn it could be
// pressed there.
class CHintPresser {
public:
    void Turn() {
        CLogic* logic = GetLogic();
        CBaseEpisod* episode = logic ? logic->Episode : nullptr;
        CBaseBack* back = episode ? episode->GetCurrentBack() : nullptr;
        if (!back) return;
        if (visits_.empty() || back->GetName() != visits_.back().back || script_ != visits_.back().script) {
            visits_.push_back({script_, back->GetName()});
            turnsHere_ = 0;
        }
        // The scene settles in: its first actions ran, its fade began.
        if (++turnsHere_ < 10 || visits_.back().pressed) return;
        auto* level = dynamic_cast<CBaseLevel*>(back);
        // A finished episode has nothing left anywhere: the story goes on to
        // its next step by itself.
        if (episode->Mode != kEpisodBack || !level || !level->ModeQueue.empty() || !g_gamePanel ||
            episode->IsEpisodeComplete())
            return;
        const int mode = g_gamePanel->GetPanelMode();
        if (mode != CGamePanel::kModePush && mode != CGamePanel::kModeHog) return;
        const int32_t unlocked = g_currentUser.MapUnlocked;
        g_currentUser.MapUnlocked = 0;
        ForceGameRand(0);
        visits_.back().answer = episode->ShowHint();
        ForceGameRand(-1);
        g_currentUser.MapUnlocked = unlocked;
        visits_.back().pressed = true;
        visits_.back().turn = turnsHere_;
    }

    void Play(const std::string& script) { script_ = script; }
    const std::vector<SVisit>& Visits() const { return visits_; }

private:
    std::string script_;
    std::vector<SVisit> visits_;
    int turnsHere_ = 0;
};

TEST(HintEverywhere, EveryScenePlayedWithTheHintShownHasSomethingToPointAt) {
    testsupport::TempFolder home, rooms;
    SRunOptions options = endtoend::HeadlessIn(home);
    CHintPresser presser;
    options.onTurn = [&](GameApp&) { presser.Turn(); };
    const auto play = [&](const char* name, const std::wstring& file) {
        presser.Play(name);
        return RunReplay(file, home.WideFile(L"shots"), options);
    };
    for (const char* script : {"story_1.play", "story_2.play"})
        ASSERT_EQ(play(script, qrncore::WidePath(kPlayFolder + script)), 0) << script;
    // The rooms' walk (the lift too, which workshop.play does not take) goes
    // on from the same profile, in a home of its own.
    namespace fs = std::filesystem;
    std::error_code copied;
    fs::create_directories(endtoend::SaveFolderIn(rooms.Native()), copied);
    fs::copy(endtoend::SaveFolderIn(home.Native()) / "Users", endtoend::SaveFolderIn(rooms.Native()) / "Users",
             fs::copy_options::recursive, copied);
    ASSERT_FALSE(copied) << copied.message();
    ASSERT_EQ(play("workshop.play", qrncore::WidePath(kPlayFolder + "workshop.play")), 0) << "workshop.play";
    ASSERT_TRUE(rooms.Write("rooms.play", endtoend::PlayLinesUntil("workshop.play", "shot workshop_hall", false) +
                                              endtoend::ReadAll(kPlayFolder + "workshop_rooms.play")));
    options.saveBase = rooms.Wide();
    ASSERT_EQ(play("workshop_rooms.play", rooms.WideFile(L"rooms.play")), 0) << "workshop_rooms.play";

    std::set<std::wstring> backs;
    for (const SVisit& visit : presser.Visits()) {
        if (!visit.pressed) continue;
        backs.insert(visit.back);
        EXPECT_NE(visit.answer, 0) << visit.script << ": the hint answers nothing in "
                                   << qrncore::WideToUtf8(visit.back) << " (turn " << visit.turn << " there)";
    }
    // The quay, the street, the loft, the gallery, the pier, the Workshop's
    // hall, cellar, loft and lift at least.
    EXPECT_GE(backs.size(), 9u);
    EXPECT_TRUE(backs.count(L"Back_16.xml")) << "the lift was not played with the hint shown";
}

}  // namespace
