// Greta's Workshop's rooms played by the game itself, headless, from the
// profile the story's opening leaves (story_2.play into the hall, then
// Demo/Play/workshop_rooms.play): the hall's glow following the cursor, the
// lift's clips and the hints at its ways out, the fuse box's bursts of
// sparks (with the random draws forced), the loft's view moving out from
// the cat, and the clock's gear drawn once it is put in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Shell/AppGlobals.h"
#include "Common/GameRandom.h"
#include "EndToEnd/InProcessRun.h"
#include "EndToEnd/ProgramRun.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/VideoObject3D.h"
#include "Interface/GamePanel.h"
#include "QRNCore/Utf.h"
#include "Regions/BaseRegion.h"
#include "Replay/ReplayRun.h"
#include "Save/UserInfo.h"
#include "Scripts/Plain/ClipPairs.h"
#include "Scripts/Plain/Level_25.h"
#include "Shell/StoryLogic.h"
#include "Support/TempFolder.h"

namespace {

const std::string kPlayFolder = QRN_SOURCE_ROOT "/Demo/Play/";

CBaseBack* CurrentBack() {
    CLogic* logic = GetLogic();
    return logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr;
}

bool Visible(CBaseBack& back, const wchar_t* name) {
    const int index = back.GetObjectIndex(name);
    return index >= 0 && back.Objects[static_cast<size_t>(index)].Visible != 0;
}

qrnmath::Vec3f PlaceOf(CBaseBack& back, const wchar_t* name) {
    const auto* geometry = dynamic_cast<const qrngame::CBaseGeometryObject*>(back.GetObjectByName(name));
    return geometry ? geometry->GetPosition3D() : qrnmath::Vec3f{};
}

bool Drew(const wchar_t* what) {
    if (!g_renderSys) return false;
    const auto& draws = g_renderSys->GetDrawRecord();
    return std::any_of(draws.begin(), draws.end(), [&](const qrncore::SDrawRecord& draw) {
        return draw.what.str().find(what) != std::wstring::npos;
    });
}

// What the walk saw, turn by turn.
struct SWalk {
    std::vector<qrnmath::Vec3f> maskPlaces;  // the hall's glow on every turn in the hall
    bool liftDownPlayed = false, liftDownDrawn = false, liftUpDrawnAtCellar = false;
    // "hall:PO_B16Back22" (the cabin at the hall, the hint at that way out)
    // -> where the hint went
    std::map<std::wstring, qrnmath::Vec3f> liftHints;
    std::vector<bool> sparks;                // the cellar's sparks, every turn of its first visit
    float loftScaleOnArrival = 0.0f, loftScaleLater = 0.0f;
    bool gearDrawnBeforePush = false, gearDrawnAfterPush = false;
};

}  // namespace

TEST(WorkshopRooms, TheRoomsComeAlive) {
    testsupport::TempFolder home;
    SRunOptions options = endtoend::HeadlessIn(home);
    ASSERT_EQ(RunReplay(qrncore::WidePath(kPlayFolder + "story_1.play"), home.WideFile(L"shots"), options), 0);

    std::string script;
    {
        const std::string full = endtoend::ReadAll(kPlayFolder + "story_2.play");
        const std::string anchor = "wait back Back_45.xml";
        const size_t at = full.find(anchor);
        ASSERT_NE(at, std::string::npos);
        script = full.substr(0, full.find('\n', at) + 1) + endtoend::ReadAll(kPlayFolder + "workshop_rooms.play");
    }
    ASSERT_TRUE(home.Write("rooms.play", script));

    SWalk walk;
    std::wstring last;
    int visits = 0, turnsHere = 0;
    options.onTurn = [&](GameApp&) {
        if (g_renderSys) g_renderSys->SetRecordDraws(true);
        CBaseBack* back = CurrentBack();
        if (!back) return;
        const std::wstring name = back->GetName();
        if (name != last) {
            if (last == L"Back_14.xml") ForceGameRand(-1);
            last = name;
            turnsHere = 0;
            if (name == L"Back_14.xml") ++visits;
            // The bursts' draws, all 0.5, from before the cellar starts.
            if (name == L"Back_16.xml" && visits == 0) ForceGameRand(16384);
        }
        ++turnsHere;
        if (name == L"Back_45.xml" && visits == 0) {
            walk.maskPlaces.push_back(PlaceOf(*back, L"S_Maska"));
        } else if (name == L"Back_16.xml") {
            auto* lift = dynamic_cast<CLevel_16*>(back);
            if (!lift) return;
            if (lift->Clip(0) && !lift->Clip(0)->IsStopped()) walk.liftDownPlayed = true;
            walk.liftDownDrawn = walk.liftDownDrawn || Drew(L"video:Lift:");
            if (Visible(*back, L"A_VideoVverh")) walk.liftUpDrawnAtCellar = walk.liftUpDrawnAtCellar || Drew(L"video:Lift_B:");
            const std::wstring floor = Visible(*back, L"A_VideoVniz") ? L"hall:" : L"cellar:";
            for (const wchar_t* portal : {L"PO_B16Back22", L"PO_B16Back13"}) {
                auto* const panel = dynamic_cast<CGamePanel*>(back->Panel());
                if (walk.liftHints.count(floor + portal) || !panel || turnsHere < 5) continue;
                lift->ShowHintAtObject(back->GetObjectIndex(portal), nullptr, 0);
                walk.liftHints[floor + portal] = panel->GetHintSlot(0).target;
            }
        } else if (name == L"Back_14.xml" && visits == 1) {
            walk.sparks.push_back(Visible(*back, L"S_B14Iskry"));
        } else if (name == L"Back_25.xml") {
            auto* loft = dynamic_cast<CLevel_25*>(back);
            if (!loft) return;
            if (turnsHere == 10) walk.loftScaleOnArrival = loft->Scale();
            walk.loftScaleLater = loft->Scale();
        }
        if (auto* level = dynamic_cast<CBaseLevel*>(back); level && level->ActiveRegion &&
                                                           level->ActiveRegion->GetName() == L"Back_17_reg_1.xml") {
            const bool pushed = back->Player().EpisodState.GetSimpleTaskState(L"push", L"B17Shesternya") == 3;
            const bool drawn = Drew(L"O_Shesternya_01");
            (pushed ? walk.gearDrawnAfterPush : walk.gearDrawnBeforePush) |= drawn;
        }
    };
    ASSERT_EQ(RunReplay(home.WideFile(L"rooms.play"), home.WideFile(L"shots"), options), 0);
    ForceGameRand(-1);

    // The hall, on the first visit: the glow went toward each place the
    // cursor stood.
    ASSERT_GT(walk.maskPlaces.size(), 100u);
    const auto moved = std::count_if(walk.maskPlaces.begin() + 1, walk.maskPlaces.end(),
                                     [&](const qrnmath::Vec3f& p) { return p.x != walk.maskPlaces.front().x; });
    EXPECT_GT(moved, 0) << "the glow did not follow the cursor";

    EXPECT_TRUE(walk.liftDownPlayed);
    EXPECT_TRUE(walk.liftDownDrawn);
    EXPECT_TRUE(walk.liftUpDrawnAtCellar);
    // The hint at the way out of the other floor points at the button that
    // takes the cabin there; at its own floor, at the way out.
    const std::pair<const wchar_t*, float> hints[] = {{L"hall:PO_B16Back22", 458.0f}, {L"hall:PO_B16Back13", -220.0f},
                                                      {L"cellar:PO_B16Back13", 458.0f}, {L"cellar:PO_B16Back22", 220.0f}};
    for (const auto& [key, x] : hints) {
        ASSERT_TRUE(walk.liftHints.count(key)) << qrncore::WideToUtf8(key);
        EXPECT_NEAR(walk.liftHints[key].x, x, 1.0f) << qrncore::WideToUtf8(key);
    }

    // Sparks, every draw 0.5: a first pause of 0.5 s (after the cellar's
    // fade-in), a burst of 0.5 s (a spark of 0.4 s, a frame between it and
    // the next), a pause of 2 s, a burst of 2 s.
    std::vector<std::pair<bool, int>> runs;  // (on, turns of 0.05 s)
    for (bool on : walk.sparks) {
        if (runs.empty() || runs.back().first != on) runs.push_back({on, 0});
        ++runs.back().second;
    }
    std::vector<int> bursts, pauses;  // lit turns of each burst; turns of each pause
    for (size_t i = 1; i < runs.size(); ++i) {
        if (runs[i].first && (bursts.empty() || runs[i - 1].second > 3)) bursts.push_back(0);
        if (runs[i].first) bursts.back() += runs[i].second;
        else if (runs[i].second > 3 && i + 1 < runs.size()) pauses.push_back(runs[i].second);
    }
    ASSERT_GE(runs.size(), 4u);
    EXPECT_GE(runs[0].second, 10);
    EXPECT_EQ(runs[1].second, 8) << "a spark of 0.4 s";
    ASSERT_GE(bursts.size(), 2u);
    EXPECT_NEAR(bursts[0], 10, 1);
    EXPECT_NEAR(pauses.at(0), 40, 2);
    EXPECT_NEAR(bursts[1], 36, 3) << "2 s, less a frame between sparks";

    EXPECT_FLOAT_EQ(walk.loftScaleOnArrival, 2.0f) << "the loft did not open zoomed on the cat";
    EXPECT_FLOAT_EQ(walk.loftScaleLater, 1.0f);
    EXPECT_FALSE(walk.gearDrawnBeforePush);
    EXPECT_TRUE(walk.gearDrawnAfterPush);
}
