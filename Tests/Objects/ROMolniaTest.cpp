// CROMolnia: the slots its Obj children take, the pulse's passes and
// alphas from the draw record, the flash cycle from the game's generator,
// and sound names of any length.
#include <gtest/gtest.h>

#include "Common/GameRandom.h"
#include "EffectCoreFolder.h"
#include "Objects/ROMolnia.h"
#include "QRNCore/InputSystem.h"
#include "QRNGame/GameCore.h"

namespace keyframetest {
namespace {

class ROMolnia : public EffectCoreFolder {
protected:
    void TearDown() override { ForceGameRand(-1); }
    struct SDraw {
        std::wstring what;
        float alpha;
    };
    std::vector<SDraw> RenderAt(CROMolnia& flash, float clock) {
        flash.SetClock(clock);
        std::vector<SDraw> draws;
        for (const auto& draw : Frame(flash, 0.0f)) draws.push_back({draw.what, draw.materialAlpha});
        return draws;
    }
};

TEST_F(ROMolnia, ObjChildrenTakeTheFirstTenSlotsWithOrWithoutAModel) {
    std::string objs = "<Obj/><obj Model=\"F_Key\"/><OBJ Model=\"Nobody\"/><Obj Model=\"K_Key_01\"/>";
    for (int i = 0; i < 8; ++i) objs += "<Obj Model=\"Two_parts\"/>";
    CROMolnia flash(&core_);
    ASSERT_EQ(LoadFrom(flash, "<Properties>" + objs + "</Properties>"), 0);
    EXPECT_EQ(flash.GetModelCount(), 10);
    EXPECT_EQ(flash.GetSlot(0), nullptr);
    EXPECT_EQ(flash.GetSlot(2), nullptr);
    ASSERT_NE(flash.GetSlot(3), nullptr);
    std::vector<std::wstring> names{L"left over"};
    flash.GetModelNames(names);
    EXPECT_EQ(names.size(), 8u);  // F_Key, K_Key_01 and six of the eight Two_parts
    EXPECT_EQ(names[1], L"K_Key_01");
}

TEST_F(ROMolnia, ThePulseDrawsItsPassesWithTheirAlphas) {
    CROMolnia flash(&core_);
    ScriptGameRand({0, kGameRandMax, 0});  // interval Time1, intensity Alpha2, phase 0
    ASSERT_EQ(LoadFrom(flash, "<Properties><BaseProperties Time1=\"2\" Time2=\"4\" Alpha1=\"0.2\" Alpha2=\"0.5\"/>"
                              "<Obj Model=\"F_Key\" Alpha=\"0.8\"/><Obj/><Obj/><Obj Model=\"K_Key_01\" IsMoln=\"1\"/>"
                              "</Properties>"),
              0);
    EXPECT_FLOAT_EQ(flash.GetInterval(), 2.0f);
    EXPECT_FLOAT_EQ(flash.GetIntensity(), 0.5f);
    flash.SetAlpha(0.9f);
    struct SRow {
        float clock;
        std::vector<SDraw> draws;
    };
    const float c1 = 0.1f / 0.43f, f1 = 4 * c1 * (1 - c1);
    const float c2 = 0.2f / 0.43f, u2 = (c2 - 0.43f) / 0.14f, g2 = 4 * u2 * (1 - u2), f2 = 4 * c2 * (1 - c2);
    const float h = 0.5f * (1 - (0.7f - 0.57f) / 0.23f);
    const SRow rows[] = {
        {0.1f, {{L"F_Key", 0.9f}, {L"K_Key_01", 0.9f}, {L"F_Key", 0.8f * f1 * 0.45f}, {L"K_Key_01", std::min(2 * f1, 1.0f) * 0.45f}}},
        {0.2f, {{L"F_Key", 0.8f * f2 * 0.45f}, {L"K_Key_01", std::min(2 * f2, 1.0f) * 0.45f},
                {L"F_Key", 0.45f * g2 * 0.8f}, {L"K_Key_01", 0.45f * g2}}},  // both bumps: drawn twice
        {0.5f, {{L"F_Key", 0.45f * 0.8f}, {L"K_Key_01", 0.45f}}},  // the second bump's peak
        {0.7f, {{L"K_Key_01", 0.45f * h}}},  // the tail: bolts only
        {0.9f, {}},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.clock);
        const auto draws = RenderAt(flash, row.clock);
        ASSERT_EQ(draws.size(), row.draws.size());
        for (size_t i = 0; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i].what, row.draws[i].what) << i;
            EXPECT_NEAR(draws[i].alpha, row.draws[i].alpha, 1e-4) << i;
        }
    }
}

TEST_F(ROMolnia, FlashesComeAtDrawnIntervalsAndSoundNamesKeepTheirLength) {
    const std::string longName(60, 'x');
    for (const std::string& name : {std::string("t"), longName}) {
        CROMolnia flash(&core_);
        ScriptGameRand({kGameRandMax, 0, kGameRandMax / 2});  // interval 3, intensity 0.5, half-way
        ASSERT_EQ(LoadFrom(flash, "<Properties><BaseProperties Time1=\"1\" Time2=\"3\" TimeKoef=\"2\"/><Sound File=\"" +
                                      name + "\"/><Obj Model=\"F_Key\"/></Properties>"),
                  0);
        EXPECT_EQ(flash.GetSoundName().size(), name.size());
        EXPECT_NEAR(flash.GetClock(), 1.5f, 1e-3);
        ScriptGameRand({0, kGameRandMax});
        flash.Update(0.5f, nullptr);  // 1.5 + 2 x 0.5 = 2.5
        EXPECT_NEAR(flash.GetClock(), 2.5f, 1e-3);
        flash.Update(0.3f, nullptr);  // past 3: a new cycle
        EXPECT_FLOAT_EQ(flash.GetClock(), 0.0f);
        EXPECT_FLOAT_EQ(flash.GetInterval(), 1.0f);
        EXPECT_FLOAT_EQ(flash.GetIntensity(), 1.0f);
        EXPECT_EQ(flash.UnLoad(0), 1);
    }
}

// Letting go of the L key forces the next flash, in every build, for a
// lightning with thunder; a sound name of one character turns the key off.
TEST_F(ROMolnia, LettingGoOfTheLKeyForcesAFlashWhenThereIsThunder) {
    qrncore::CInputSystem& input = *core_.GetInput();
    for (const char* sound : {"Grom", "t"}) {
        SCOPED_TRACE(sound);
        CROMolnia flash(&core_);
        ScriptGameRand({0, 0, 0});  // interval Time1, intensity Alpha1, phase 0
        ASSERT_EQ(LoadFrom(flash, std::string("<Properties><BaseProperties Time1=\"5\" Time2=\"6\"/><Sound File=\"") +
                                      sound + "\"/><Obj Model=\"F_Key\"/></Properties>"),
                  0);
        flash.Update(0.1f, nullptr);
        input.OnKey(76, 0, true);
        input.Update();
        flash.Update(0.1f, nullptr);  // held: nothing yet
        EXPECT_NEAR(flash.GetClock(), 0.2f, 1e-5f);
        input.OnKey(76, 0, false);
        input.Update();
        flash.Update(0.1f, nullptr);
        EXPECT_NEAR(flash.GetClock(), std::string(sound) == "t" ? 0.3f : 0.0f, 1e-5f);
        input.Update();
    }
}

}  // namespace
}  // namespace keyframetest
