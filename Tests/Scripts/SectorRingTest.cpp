// The pyramids and the sector ring of the loft: the ring solved by clicks
// on the pairs whose swap brings both sectors right; the swap's turns; the
// selection rules; the pyramids' placement and message hold; the skip.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Levels/BaseBack.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/Rotate/Level_48_MG16.h"
#include "Scripts/ScriptFixture.h"
#include "Solvers/Pyramids.h"

namespace {

using Ring = CLevel_48_MG16;
constexpr float kPi = 3.1415927f;

using solvers::SectorIsRight;

class SectorRing : public ::testing::Test {
protected:
    void SetUp() override { Reload(); }
    // A fresh visit of the scene.
    void Reload() {
        harness_ = std::make_unique<scripttest::CScriptHarness>();
        ASSERT_TRUE(H().Load(scripttest::PyramidRingScene()));
        game = dynamic_cast<Ring*>(H().Scene());
        ASSERT_NE(game, nullptr);
    }
    scripttest::CScriptHarness& H() const { return *harness_; }
    void StartRing() {
        H().Act(L"a_b48_mg16_mg_started");
        H().Frames(130);  // the two-second sweep
        ASSERT_FALSE(game->IsSweeping());
    }
    void ClickPlace(int place) {
        const qrnmath::Vec3f at = scripttest::RingPlaceAt(place);
        H().Click(at.x, at.z);
    }
    // The ring place whose swap with `i` brings both sectors right; -1 for none.
    int PartnerOf(int i) const { return solvers::SectorPartnerOf(*game, i); }
    int SoundCount(const std::wstring& name) const {
        int count = 0;
        for (const std::wstring& sound : H().Sounds()) count += sound == name ? 1 : 0;
        return count;
    }

    std::unique_ptr<scripttest::CScriptHarness> harness_;
    Ring* game = nullptr;
};

TEST_F(SectorRing, PairsFoundFromTheAnglesSolveTheRingOnce) {
    for (int place = 0; place < Ring::kSectors; ++place) EXPECT_FALSE(SectorIsRight(game->SectorAt(place).angle)) << place;
    StartRing();
    int swaps = 0;
    for (int place = 0; place < Ring::kSectors; ++place) {
        if (game->SectorAt(place).locked) continue;
        const int partner = PartnerOf(place);
        ASSERT_GE(partner, 0) << place;
        ClickPlace(place);
        ClickPlace(partner);
        H().Frames(30);
        ++swaps;
        EXPECT_TRUE(game->SectorAt(place).locked && game->SectorAt(partner).locked) << place;
    }
    EXPECT_EQ(swaps, 8);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(H().Runs(L"a_b48_mg16_complete"), 1);
    EXPECT_EQ(SoundCount(L"48_Sektora_ustanovilis"), 16);
    EXPECT_EQ(SoundCount(L"48_Klikaem_po_sektoru"), 16);
    // Finished: clicks select nothing and the completion does not come again.
    ClickPlace(4);
    H().Frames(30);
    EXPECT_FALSE(game->SectorAt(4).selected);
    EXPECT_EQ(H().Runs(L"a_b48_mg16_complete"), 1);
}

TEST_F(SectorRing, ASwapTurnsTheShorterWay) {
    struct SCase {
        int i, j;
        float turnOfI;  // the turn of the sector clicked at i
    };
    const SCase cases[] = {{0, 8, -kPi}, {0, 9, 7.0f * Ring::kStep}, {3, 1, 2.0f * Ring::kStep}, {15, 0, -Ring::kStep}};
    for (const SCase& c : cases) {
        Reload();
        StartRing();
        const Ring::SRingSector* first = &game->SectorAt(c.i);
        const Ring::SRingSector* second = &game->SectorAt(c.j);
        const float firstFrom = first->angle, secondFrom = second->angle;
        ClickPlace(c.i);
        ClickPlace(c.j);
        EXPECT_EQ(&game->SectorAt(c.j), first) << c.i << "-" << c.j;
        EXPECT_EQ(&game->SectorAt(c.i), second);
        EXPECT_NEAR(first->turnTo - firstFrom, c.turnOfI, 1e-5f);
        EXPECT_NEAR(second->turnTo - secondFrom, -c.turnOfI, 1e-5f);
        EXPECT_TRUE(first->selected && second->selected);  // until their turns end
        // A turn takes a third of a second, 20 frames, from the click's
        // release: still turning 18 frames on, done 21 frames on.
        H().Frames(17);
        EXPECT_TRUE(first->IsTurning() && second->IsTurning());
        H().Frames(3);
        EXPECT_FALSE(first->selected || second->selected || first->IsTurning());
        EXPECT_NEAR(std::remainder(first->angle - firstFrom - c.turnOfI, 2.0f * kPi), 0.0f, 1e-4f);
    }
}

TEST_F(SectorRing, SelectingTwiceDeselectsLockedSectorsIgnoreClicksAndASecondPairSwapsMeanwhile) {
    StartRing();
    ClickPlace(5);
    EXPECT_TRUE(game->SectorAt(5).selected);
    EXPECT_EQ(game->Slot(0), 5);
    ClickPlace(5);
    EXPECT_FALSE(game->SectorAt(5).selected);
    EXPECT_EQ(game->Slot(0), -1);

    // The start's first pair back: both lock; a click on a locked one does nothing.
    ClickPlace(0);
    ClickPlace(1);
    H().Frames(4);
    ASSERT_TRUE(game->SectorAt(0).IsTurning());
    ClickPlace(2);  // a second pair while the first turns
    ClickPlace(3);
    EXPECT_TRUE(game->SectorAt(0).IsTurning() && game->SectorAt(2).IsTurning() && game->SectorAt(3).IsTurning());
    EXPECT_TRUE(game->SectorAt(0).selected && game->SectorAt(2).selected);
    H().Frames(30);
    for (int place = 0; place < 4; ++place) EXPECT_TRUE(game->SectorAt(place).locked) << place;
    H().ClearSounds();
    ClickPlace(0);
    EXPECT_FALSE(game->SectorAt(0).selected);
    EXPECT_EQ(game->Slot(0), -1);
    EXPECT_EQ(SoundCount(L"48_Klikaem_po_sektoru"), 0);
}

TEST_F(SectorRing, NoClicksCountDuringTheSweepOrBeforeTheRingStarts) {
    ClickPlace(6);
    EXPECT_FALSE(game->SectorAt(6).selected);
    H().Act(L"a_b48_mg16_mg_started");
    // The sweep takes about two seconds, an eighth of a second a sector.
    H().Frames(115);
    ASSERT_TRUE(game->IsSweeping());
    H().ClearSounds();
    ClickPlace(14);
    EXPECT_EQ(SoundCount(L"48_Klikaem_po_sektoru"), 0);
    H().Frames(20);
    EXPECT_FALSE(game->IsSweeping());
    for (int place = 0; place < Ring::kSectors; ++place) EXPECT_FALSE(game->SectorAt(place).selected) << place;
    EXPECT_EQ(game->Slot(0), -1);
}

// The opening sweep runs on the ring's first start in a run; a later visit
// starts the ring without it, and a click counts at once.
TEST_F(SectorRing, TheSweepRunsOnceARunNotOnEveryVisit) {
    StartRing();
    ASSERT_TRUE(H().Level()->StartBack(1));  // a new visit: the scene's reset, then "a_back_start"
    EXPECT_FALSE(game->IsStarted());
    H().Act(L"a_b48_mg16_mg_started");
    H().Frame();
    EXPECT_FALSE(game->IsSweeping());
    for (int place = 0; place < Ring::kSectors; ++place) EXPECT_FALSE(game->SectorAt(place).selected) << place;
    ClickPlace(6);
    EXPECT_TRUE(game->SectorAt(6).selected);
}

TEST_F(SectorRing, APyramidShowsClosesItsSocketAndHoldsTheMessageHalfASecond) {
    H().Act(L"del_TPK_B48Piramidka2_03");
    int visible = 0, open = 1;
    EXPECT_TRUE(game->GetSavedVisible(L"S_piramidka03", visible));
    EXPECT_EQ(visible, 1);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_TRUE(game->GetSavedOpen(scripttest::Named(L"TPK_B48Piramidka%d_03", p), open)) << p;
        EXPECT_EQ(open, 0) << p;
    }
    EXPECT_EQ(H().Runs(L"a_b48_mg16_delete_coml_task_piram_02"), 1);
    EXPECT_EQ(SoundCount(L"48_Vstavlyaem_piramidku"), 1);
    EXPECT_GT(game->PyramidTimer(), 0.0f);

    H().Act(L"mc_TPK_B48Piramidka1_02");
    EXPECT_EQ(H().Runs(L"a_b48_mg16_check_for_no_push_from_code"), 1);
    H().Frames(25);  // under half a second: held back
    H().Act(L"a_b48_mg16_check_for_no_push_from_xml");
    EXPECT_EQ(H().Runs(L"a_b48_mg16_show_mess_about_pyramid"), 0);
    H().Frames(6);
    H().Act(L"a_b48_mg16_check_for_no_push_from_xml");
    EXPECT_EQ(H().Runs(L"a_b48_mg16_show_mess_about_pyramid"), 1);
}

// The skip turns every sector right, one in mid-swap after its swap (it
// would otherwise end at its swap angle and never lock), and one given
// before the ring starts once the ring runs.
TEST_F(SectorRing, SkipLocksEverySectorEvenInMidSwapAndBeforeTheStart) {
    StartRing();
    ClickPlace(0);
    ClickPlace(2);  // not a pair
    H().Frames(2);
    ASSERT_TRUE(game->SectorAt(0).IsTurning());
    H().Act(L"a_skip");
    H().Frames(60);
    for (int place = 0; place < Ring::kSectors; ++place) EXPECT_TRUE(game->SectorAt(place).locked) << place;
    EXPECT_EQ(H().Runs(L"a_b48_mg16_complete"), 1);

    Reload();
    H().Act(L"a_skip");
    H().Frames(60);
    EXPECT_FALSE(game->IsFinished());
    StartRing();
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(H().Runs(L"a_b48_mg16_complete"), 1);
}

}  // namespace
