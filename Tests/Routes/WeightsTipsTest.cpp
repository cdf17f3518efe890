// The nested weights' tips for moves that do nothing, played in-process
// headless by the whole program from the saved Workshop profile
// (WorkshopProfile.h): down to the cellar and through its fifth door, with
// none, one or both of the weights found on the cellar floor. While a
// weight is missing from its rail, the tip that says so shows a moment
// after the door opens and fades; then a move that does nothing (a drag on
// a weight, a click on the frame, a carried weight put on its rail beside
// its place) says so again. With both weights in and the puzzle under way,
// a click on a weight (a drag moves it) and a drag that a lighter weight
// holds at the end of its rail each say why nothing moved, each time in one
// visit: a click after a drag that moved, each of two clicks, each of two
// holds. Each move brings up its own tip once however long it lasts, and no
// other. No tip's box, as drawn, covers a rail or a place that sparkles.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "EndToEnd/InProcessRun.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNGame/DialogManager.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TextManager.h"
#include "QRNGame/TriangleObject3D.h"
#include "Replay/ReplayRun.h"
#include "Save/UserInfo.h"
#include "Scripts/Sliding/Level_47_MG7.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"
#include "Support/TempFolder.h"
#include "InterfaceBoxes.h"
#include "WorkshopProfile.h"

namespace {

struct SQuietMove {
    const char* name;
    const char* inCellar;  // after the cellar is entered
    const char* before;    // in the weights' scene, once the first tip has faded
    std::string move;
    std::vector<const wchar_t*> tips;  // the text keys the moves bring up, in order
};

std::ostream& operator<<(std::ostream& out, const SQuietMove& move) { return out << move.name; }

// Found on the cellar floor: the first weight, the second.
const char* const kFirst = "click 322 619\nwait 1\n";
const char* const kBoth = "click 322 619\nwait 1\nclick 702 634\nwait 1\n";
// Both out of the bag onto the cursor and onto their places on their
// rails, at (386, 234) and (741, 334): the puzzle starts.
const char* const kBothIn =
    "move 512 760\nwait 0.5\nclick 254 722\nwait 0.3\nclick 386 234\nwait 1\n"
    "move 512 760\nwait 0.5\nclick 254 722\nwait 0.3\nclick 741 334\nwait 2\n";
constexpr const wchar_t* kMissing = L"t_weights_missing";
constexpr const wchar_t* kDrag = L"t_weights_drag";
constexpr const wchar_t* kHeld = L"t_weights_held";
// Past a tip's time and its fade, so that the next tip shows anew.
const char* const kTipGone = "wait 6\n";

// Weight 1 stands at (571, 134), weight 4 at (392, 434); weight 2's place
// on its rail at (386, 234), the rail running on to its right; (112, 284)
// is the bare frame. Weight 4 pulled right carries weight 1, which meets
// the end of its rail 100 along.
//
// Weight 4 pressed at x and pulled right to x + 150 in steps of 10, a
// frame each: held by weight 1 at its end, the rest of the pull pushes
// against it.
std::string PullWeight4(int x) {
    std::string drag = "move " + std::to_string(x) + " 434\npress\n";
    for (int to = x + 10; to <= x + 150; to += 10) drag += "move " + std::to_string(to) + " 434\n";
    return drag + "release\nwait 0.5\n";
}

const SQuietMove kMoves[] = {
    {"a drag on a weight while one is missing", "", "", "move 571 134\npress\nmove 590 134\nmove 610 134\nrelease\n",
     {kMissing}},
    {"a click on the frame while one is missing", "", "", "click 112 284\n", {kMissing}},
    {"a carried weight put on its rail beside its place", kFirst,
     "move 512 760\nwait 0.5\nclick 254 722\nwait 0.3\n",  // out of the bag onto the cursor
     "click 486 234\n", {kMissing}},
    // Weight 1 dragged 20 to the right, then clicked where it stands, twice.
    {"a drag, then two clicks on a weight in play", kBoth, kBothIn,
     std::string("move 571 134\npress\nmove 581 134\nmove 591 134\nrelease\nwait 1\nclick 591 134\n") + kTipGone +
         "click 591 134\n",
     {kDrag, kDrag}},
    // The second pull starts where the first left weight 4, 100 along.
    {"a drag a lighter weight holds at its end, twice", kBoth, kBothIn,
     PullWeight4(392) + kTipGone + PullWeight4(492), {kHeld, kHeld}},
};

class WeightsTips : public testing::TestWithParam<SQuietMove> {};

struct SSpokenOf {
    std::string what;
    routetest::SBox box;
};

// What the tips speak of, where it is drawn in interface space (the scene
// is laid out one to one: x + 512, 384 - z): each rail with every place its
// weight may stand along it and the end stops past them; the places that
// sparkle for a weight still to put in, the hit mesh the sparkles are born
// over grown by a sparkle's half size.
std::vector<SSpokenOf> SpokenOf(CBaseBack& back) {
    constexpr float kEndStop = 10.0f, kSparkle = 16.0f;
    std::vector<SSpokenOf> places;
    const auto box = [](const qrnmath::Vec3f& at, const qrngame::SModelBox& model, float grow) {
        return routetest::SBox{512.0f + at.x + model.min.x - grow, 384.0f - at.z - model.max.z - grow,
                               512.0f + at.x + model.max.x + grow, 384.0f - at.z - model.min.z + grow};
    };
    if (const auto* weights = dynamic_cast<const CLevel_47_MG7*>(&back)) {
        for (size_t w = 0; w < weights->GetWeights().size(); ++w) {
            const CLevel_47_MG7::SWeight& weight = weights->GetWeights()[w];
            if (!weight.weight) continue;
            const qrnmath::Vec3f at = weight.weight->GetPosition3D();
            routetest::SBox rail = box({weight.trackLow, 0.0f, at.z}, weight.weight->GetAABBox(), 0.0f);
            rail.x1 -= kEndStop;
            rail.x2 += weight.trackHigh - weight.trackLow + kEndStop;
            places.push_back({"rail " + std::to_string(w + 1), rail});
        }
    }
    for (const SSelectionParticle& sparkle : back.SelectionParticles) {
        if (sparkle.Key < 0 || static_cast<size_t>(sparkle.Key) >= back.Objects.size()) continue;
        const SBackObject& record = back.Objects[static_cast<size_t>(sparkle.Key)];
        if (!record.HitMesh) continue;
        places.push_back({"the sparkle over " + qrncore::WideToUtf8(record.TriangleModel),
                          box(record.HitMesh->GetPosition3D(), record.HitMesh->GetAABBox(), kSparkle)});
    }
    return places;
}

}  // namespace

TEST_P(WeightsTips, AMoveThatDoesNothingSaysWhyOnce) {
    const SQuietMove& quiet = GetParam();
    std::string error;
    ASSERT_TRUE(routetest::EnsureWorkshopProfile(error)) << error;
    testsupport::TempFolder home;
    ASSERT_TRUE(routetest::CopyWorkshopProfile(home.Native()));

    std::string script = endtoend::PlayLinesUntil("workshop.play", "shot workshop_hall", false);
    script += "click 842 634\nwait back Back_14.xml\nwait mode 1\nwait 1\n";  // down to the cellar
    script += quiet.inCellar;
    script += "click 488 234\nwait back Back_47_MG7.xml\nwait mode 1\nwait 1\n";  // its fifth door
    script += "click 718 555\n";  // the way back's pop-up: OK
    script += "wait 7\n";         // the first tip has come and gone
    script += quiet.before;
    script += "wait 5\nshot move\n";
    script += quiet.move + "wait 1\nquit\n";
    ASSERT_TRUE(home.Write("weights.play", script));

    // The tips that came up after the move began, in order.
    bool moving = false;
    const int listener = qrncore::AddLogListener([&](const qrncore::LogEntry& entry) {
        if (entry.text.rfind(L"Replay: shot move", 0) == 0) moving = true;
    });
    std::vector<std::wstring> told, tips;
    std::wstring shown;
    bool placed = false;
    // The frames a tip's box was drawn, and what it covered.
    int tipDrawn = 0;
    std::vector<std::string> covered;
    SRunOptions options = endtoend::HeadlessIn(home);
    options.onTurn = [&](GameApp&) {
        CLogic* logic = GetLogic();
        CBaseBack* back = logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr;
        if (g_renderSys) g_renderSys->SetRecordDraws(true);
        if (!back || back->GetName() != L"Back_47_MG7.xml" || !g_textManager) return;
        if (tips.empty())
            for (const wchar_t* key : quiet.tips) tips.push_back(g_textManager->GetText(L"k_game_text", key));
        const qrngame::CDialogManager* dialogs = back->PanelDialogs();
        const std::wstring now = dialogs && !dialogs->GetCurrentDialog().empty() ? dialogs->GetCurrentText() : L"";
        if (moving && !now.empty() && now != shown) told.push_back(now);
        shown = now;
        // The tip's box is the text box drawn where its dialog stands.
        qrngame::SGUIRect dialog;
        if (g_renderSys && dialogs && dialogs->GetShownRect(dialog)) {
            for (const routetest::SBox& drawn : routetest::TextBoxes()) {
                if (!dialog.Contains((drawn.x1 + drawn.x2) * 0.5f, (drawn.y1 + drawn.y2) * 0.5f)) continue;
                ++tipDrawn;
                for (const SSpokenOf& place : SpokenOf(*back))
                    if (routetest::Overlap(drawn, place.box) &&
                        std::find(covered.begin(), covered.end(), place.what) == covered.end())
                        covered.push_back(place.what);
            }
        }
        placed = placed || back->Player().EpisodState.GetSimpleTaskState(L"push", L"B47Gruzik1") == 3;
    };
    const int exitCode = RunReplay(home.WideFile(L"weights.play"), home.WideFile(L"shots"), options);
    qrncore::RemoveLogListener(listener);
    ASSERT_EQ(exitCode, 0);
    ASSERT_EQ(tips.size(), quiet.tips.size());
    for (size_t i = 0; i < tips.size(); ++i) ASSERT_FALSE(tips[i].empty()) << qrncore::WideToUtf8(quiet.tips[i]) << " has no text";
    EXPECT_EQ(told, tips) << "each move brings up its tip once";
    EXPECT_GT(tipDrawn, 0) << "no tip's box was drawn";
    EXPECT_EQ(covered, std::vector<std::string>{}) << "the tips' box covered what they speak of";
    if (std::wstring(quiet.tips.front()) == kMissing) {
        EXPECT_FALSE(placed) << "the move put the weight in";
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, WeightsTips, testing::ValuesIn(kMoves));
