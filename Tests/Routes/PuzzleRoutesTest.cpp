// Every puzzle of Greta's Workshop played off its solver's path, as a
// player plays it: the route scripts of Demo/Play/Routes (one table,
// Scripts/Solvers/WorkshopRoutes.h, gives each puzzle its routes), played
// headless in-process by the whole program from the saved Workshop
// profile. Where a route's shot is taken the test looks at the puzzle
// (PuzzleView.h) and holds it to what its rules say:
//
//   leave   entered again, it shows its start (or, where its progress comes
//           back, what it showed when it was left); it was not done when left
//           and had moved on from its start; solved in the end;
//   quit    the same after the game was quit in order and started again;
//   wrong   the wrong move settled: not done, its refusal heard, and where
//           its rules say so its start shown again; solved in the end.
//
// In every route each visit's first frame already shows what the visit's
// first shot shows: nothing a start action resets is drawn before it runs.
// A close-up's first frame is the one that ends its opening, the first
// drawn at full size. What rises from nothing (the route's `rising`) is
// not drawn yet on the first frame of its scene's first visit in a run of
// the game, and is drawn by that visit's first shot.
//
// In the sanitizer build, where every route would take too long, one route
// of each kind is played per family of puzzles.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Shell/AppGlobals.h"
#include "EndToEnd/InProcessRun.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameSoundSystem.h"
#include "Regions/BaseRegion.h"
#include "Replay/ReplayPlayer.h"
#include "Replay/ReplayRun.h"
#include "Save/UserInfo.h"
#include "Scripts/Solvers/WorkshopRoutes.h"
#include "Shell/StoryLogic.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"
#include "PuzzleView.h"
#include "WorkshopProfile.h"

namespace {

using solvers::EComesBack;
using solvers::SWorkshopRoute;

enum class ERoute { Leave, Quit, Wrong };

struct SRouteCase {
    const SWorkshopRoute* route;
    ERoute kind;
};

const char* KindName(ERoute kind) {
    switch (kind) {
    case ERoute::Leave: return "leave";
    case ERoute::Quit: return "quit";
    case ERoute::Wrong: return "wrong";
    }
    return "";
}

bool HasWrongMove(const SWorkshopRoute& route) {
    return solvers::PuzzleOf(route) ? route.wrong.play != nullptr : route.wrongSteps != nullptr;
}

std::vector<SRouteCase> AllCases() {
    std::vector<SRouteCase> cases;
    for (const SWorkshopRoute& route : solvers::kWorkshopRoutes)
        for (const ERoute kind : {ERoute::Leave, ERoute::Quit, ERoute::Wrong})
            if (kind != ERoute::Wrong || HasWrongMove(route)) cases.push_back({&route, kind});
    return cases;
}

std::string Stem(const SWorkshopRoute& route) {
    std::string stem = qrncore::WideToUtf8(route.scene);
    stem = stem.substr(0, stem.rfind('.'));
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
    return stem;
}

// Whether the sanitizer build plays this case: the first of its family
// that has a route of its kind.
bool FirstOfItsFamily(const SRouteCase& one) {
    for (const SRouteCase& other : AllCases())
        if (other.kind == one.kind && std::string(other.route->family) == one.route->family)
            return other.route == one.route;
    return false;
}

// What a route showed at its shots, and how the puzzle ended.
class CRouteWatch {
public:
    explicit CRouteWatch(const SWorkshopRoute& route)
        : scene_(route.scene),
          stem_(Stem(route)),
          drifting_(route.drifting ? route.drifting : L""),
          anyFacing_(route.anyFacing ? route.anyFacing : L""),
          rising_(route.rising ? route.rising : L"") {
        listener_ = qrncore::AddLogListener([this](const qrncore::LogEntry& entry) {
            // "Replay: shot NAME not taken: ...": headless there is no picture.
            const std::wstring prefix = L"Replay: shot " + qrncore::Utf8ToWide(stem_) + L"_";
            const std::wstring& text = entry.text;
            if (text.rfind(prefix, 0) != 0) return;
            const size_t end = text.find(L' ', prefix.size());
            pending_ = qrncore::WideToUtf8(text.substr(prefix.size(), end - prefix.size()));
        });
    }
    ~CRouteWatch() { qrncore::RemoveLogListener(listener_); }
    CRouteWatch(const CRouteWatch&) = delete;
    CRouteWatch& operator=(const CRouteWatch&) = delete;

    // Into the run's options: looked at after every turn of the frame loop.
    void Watch(SRunOptions& options) {
        inScene_ = false;
        opening_ = false;
        runStart_ = firstFrames_.size();
        options.onTurn = [this](GameApp&) { Turn(); };
    }

    // Each visit's first frame beside the first shot taken in that visit
    // (its start, or a return's): what the two draw differently, a visit a
    // line group; empty when every visit drew from its first frame what
    // its start settles to. Only the draws count: a record may stand hidden
    // where the script draws it itself. On the scene's first visit in a run
    // what rises from nothing stands at its start: the first frame draws
    // none of it, and the shot must draw each, or nothing was compared.
    std::string FirstFrameDifferences() const {
        const auto drawn = [](routetest::SPuzzleView view) {
            view.records.clear();
            return view;
        };
        std::string out;
        for (size_t visit = 0; visit < firstFrames_.size(); ++visit) {
            const std::string* firstShot = nullptr;
            size_t at = 0;
            for (const auto& [shot, where] : visitOf_)
                if (where.first == visit && (!firstShot || where.second < at)) firstShot = &shot, at = where.second;
            if (!firstShot || !views_.count(*firstShot)) continue;
            routetest::SPuzzleView expected = drawn(views_.at(*firstShot));
            std::string differs;
            if (sceneNew_[visit] && !rising_.empty()) {
                std::wistringstream words(rising_);
                for (std::wstring name; words >> name;)
                    if (!routetest::DrawsAny(expected, name))
                        differs += qrncore::WideToUtf8(name) + ": not risen by the shot\n";
                expected = routetest::WithoutDraws(expected, rising_);
            }
            differs += routetest::Differences(expected, drawn(firstFrames_[visit]));
            if (!differs.empty()) out += "visit " + std::to_string(visit + 1) + " (against " + *firstShot + "):\n" + differs;
        }
        return out;
    }

    const routetest::SPuzzleView& View(const std::string& shot) { return views_[shot]; }
    bool DoneAt(const std::string& shot) const { return doneAt_.count(shot) && doneAt_.at(shot); }
    bool Done() const { return done_; }
    // The sounds started between two shots.
    bool Heard(const std::wstring& sound, const std::string& from, const std::string& to) const {
        const auto begin = shotAt_.find(from), end = shotAt_.find(to);
        if (begin == shotAt_.end() || end == shotAt_.end()) return false;
        for (size_t i = begin->second; i < end->second && i < sounds_.size(); ++i)
            if (sounds_[i] == sound) return true;
        return false;
    }

private:
    CBaseBack* Scene() const {
        CLogic* logic = GetLogic();
        CBaseBack* back = logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr;
        if (!back || back->GetName() == scene_) return back;
        auto* level = dynamic_cast<CBaseLevel*>(back);
        const auto region = level ? level->SubScenes.find(scene_) : decltype(level->SubScenes.end()){};
        return level && region != level->SubScenes.end() ? region->second : nullptr;
    }

    bool IsDone() const {
        if (g_currentUser.EpisodState.Name != L"Workshop") return done_;
        // Done as the game reads it: its End counted down (to 0 or below).
        const SEpisodState& state = g_currentUser.EpisodState;
        for (const auto& [back, progress] : state.Progress) {
            if (back == scene_) return state.IsBackEndDone(back);
            if (progress.RegionEnd.count(scene_)) return state.IsRegionEndDone(back, scene_);
        }
        return false;
    }

    // Whether the scene is on screen whole: a mini-game's scene as soon as
    // it is the current one; a close-up once it is its level's open region
    // and its opening has grown it to full size. The opening's frames draw
    // it smaller, on its way in, which no shot of it can match; the frame
    // that ends the opening is drawn whole before the close-up's first
    // update, so it shows what the start alone set out.
    bool ShownWhole(CBaseBack* scene) {
        auto* region = dynamic_cast<CBaseRegion*>(scene);
        if (!region) return dynamic_cast<CBaseLevel*>(scene) != nullptr;
        const auto* level = dynamic_cast<const CBaseLevel*>(region->ParentBack);
        if (!level || level->ActiveRegion != region) {
            opening_ = false;
            return false;
        }
        if (region->AnimState > 0) opening_ = true;
        return opening_ && region->AnimState == 0;
    }

    void Turn() {
        if (g_renderSys) g_renderSys->SetRecordDraws(true);
        if (g_soundSys) {
            for (const qrngame::SoundEvent& event : g_soundSys->GetEvents())
                if (event.kind == qrngame::SoundEventKind::Start) sounds_.push_back(event.name);
            g_soundSys->ClearEvents();
        }
        done_ = IsDone();
        CBaseBack* scene = Scene();
        const bool visited = ShownWhole(scene);
        if (visited && !inScene_ && g_renderSys) {
            sceneNew_.push_back(firstFrames_.size() == runStart_);
            firstFrames_.push_back(routetest::ViewOf(*scene, *g_renderSys, drifting_, anyFacing_));
        }
        inScene_ = visited;
        if (pending_.empty()) return;
        const std::string shot = pending_;
        pending_.clear();
        shotAt_[shot] = sounds_.size();
        doneAt_[shot] = done_;
        if (!firstFrames_.empty()) visitOf_[shot] = {firstFrames_.size() - 1, shotAt_.size()};
        if (scene && g_renderSys) views_[shot] = routetest::ViewOf(*scene, *g_renderSys, drifting_, anyFacing_);
    }

    std::wstring scene_;
    std::string stem_;
    std::wstring drifting_, anyFacing_, rising_;
    int listener_ = 0;
    std::string pending_;
    std::map<std::string, routetest::SPuzzleView> views_;
    std::map<std::string, bool> doneAt_;
    std::map<std::string, size_t> shotAt_;
    std::vector<std::wstring> sounds_;
    bool done_ = false;
    bool inScene_ = false;
    bool opening_ = false;  // the close-up opened since it was last closed
    std::vector<routetest::SPuzzleView> firstFrames_;          // each visit's first frame
    std::vector<bool> sceneNew_;                               // each visit: the first of its run, its scene new
    size_t runStart_ = 0;                                      // the first visit of the run being played
    std::map<std::string, std::pair<size_t, size_t>> visitOf_;  // shot -> its visit, its order
};

class PuzzleRoutes : public ::testing::TestWithParam<SRouteCase> {
protected:
    void SetUp() override {
        const SRouteCase& one = GetParam();
        if (QRN_SANITIZE && !FirstOfItsFamily(one))
            GTEST_SKIP() << "the sanitizer build plays one " << KindName(one.kind) << " route of the family "
                         << one.route->family;
        std::string error;
        ASSERT_TRUE(routetest::EnsureWorkshopProfile(error)) << error;
        ASSERT_TRUE(routetest::CopyWorkshopProfile(home_.Native()));
    }

    // Plays the route's script (its file name's middle part) in the game;
    // the replay's exit code.
    int Play(const std::string& part, CRouteWatch& watch) {
        SRunOptions options = endtoend::HeadlessIn(home_);
        watch.Watch(options);
        const std::string script = QRN_SOURCE_ROOT "/Demo/Play/Routes/" + Stem(*GetParam().route) + "." + part + ".play";
        return RunReplay(qrncore::WidePath(script), home_.WideFile(L"shots"), options);
    }

    // The puzzle as shown at `shot` is what it showed at `as`.
    void ExpectShows(CRouteWatch& watch, const std::string& shot, const std::string& as, const char* what) {
        ASSERT_TRUE(watch.View(shot).taken) << "no shot " << shot;
        ASSERT_TRUE(watch.View(as).taken) << "no shot " << as;
        EXPECT_EQ(routetest::Differences(watch.View(as), watch.View(shot)), "") << what << " (" << shot << " against " << as << ")";
    }

    // Left midway: not done, and moved on from its start.
    void ExpectMidway(CRouteWatch& watch, const std::string& left, bool movedOn) {
        EXPECT_FALSE(watch.DoneAt(left)) << "done before it was left (" << left << ")";
        if (movedOn) {
            EXPECT_NE(routetest::Differences(watch.View("start"), watch.View(left)), "")
                << "the part played before " << left << " changed nothing it shows";
        }
    }

    testsupport::TempFolder home_;
};

// Whether a scene the episode plays alone is played some before it is left
// (its steps before "|").
bool PlayedBeforeLeaving(const SWorkshopRoute& route) {
    const std::wstring steps = route.steps ? route.steps : L"";
    const std::wstring before = steps.substr(0, steps.find(L'|'));
    return steps.find(L'|') != std::wstring::npos && before.find_first_not_of(L' ') != std::wstring::npos;
}

TEST_P(PuzzleRoutes, ShowWhatItsRulesSayAndIsSolvedAfterwards) {
    const SWorkshopRoute& route = *GetParam().route;
    const bool script = solvers::PuzzleOf(route) != nullptr;
    const bool playedBeforeLeaving = script || PlayedBeforeLeaving(route);
    testsupport::LogCatcher log;
    CRouteWatch watch(route);
    switch (GetParam().kind) {
    case ERoute::Leave: {
        EXPECT_EQ(Play("leave", watch), kReplayFinished);
        const std::vector<float> leaves = script ? route.leaves : std::vector<float>{0.5f};
        for (size_t n = 1; n <= leaves.size(); ++n) {
            const std::string left = "left_" + std::to_string(n), back = "back_" + std::to_string(n);
            ExpectMidway(watch, left, leaves[n - 1] > 0.0f && playedBeforeLeaving);
            if (route.visit == EComesBack::StartPlaces)
                ExpectShows(watch, back, "start", "a new visit sets it out afresh");
            else
                ExpectShows(watch, back, left, "a new visit brings back what was done");
        }
        break;
    }
    case ERoute::Quit: {
        EXPECT_EQ(Play("quit", watch), kReplayFinished);
        ExpectMidway(watch, "left_1", playedBeforeLeaving);
        EXPECT_EQ(Play("resume", watch), kReplayFinished);
        if (route.reload == EComesBack::StartPlaces)
            ExpectShows(watch, "back_1", "start", "a reload sets it out afresh");
        else
            ExpectShows(watch, "back_1", "left_1", "a reload brings back what was done");
        break;
    }
    case ERoute::Wrong: {
        EXPECT_EQ(Play("wrong", watch), kReplayFinished);
        EXPECT_FALSE(watch.DoneAt("wrong")) << "the wrong move finished it";
        if (route.wrong.heard) {
            EXPECT_TRUE(watch.Heard(route.wrong.heard, "start", "wrong"))
                << qrncore::WideToUtf8(route.wrong.heard) << " was not heard";
        }
        if (!script || route.wrong.showsStart) ExpectShows(watch, "wrong", "start", "the wrong move is refused or reset");
        break;
    }
    }
    EXPECT_EQ(watch.FirstFrameDifferences(), "") << "a visit's first frame showed what its start then changed";
    EXPECT_TRUE(watch.Done()) << "not solved at the route's end";
    EXPECT_EQ(log.Count(L"that its script needs"), 0) << "a name its script binds is not in the scene";
}

// How GoogleTest names a case in its messages.
void PrintTo(const SRouteCase& one, std::ostream* out) {
    *out << KindName(one.kind) << " route of " << qrncore::WideToUtf8(one.route->scene);
}

std::string CaseName(const ::testing::TestParamInfo<SRouteCase>& info) {
    std::string name = std::string(KindName(info.param.kind)) + "_" + Stem(*info.param.route);
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Workshop, PuzzleRoutes, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
