// The effect contract of DEREVO, KACHANIE, PLAVAET and OTRAGENIE, one row a
// keyword: made by the kinds' list, a load twice (the second releasing the
// first), the models drawn instead of the scene's, device resources,
// frames that draw and move, opacity, the scene's reset, unload and delete.
#include <gtest/gtest.h>

#include "MotionFiles.h"
#include "Objects/EffectKinds.h"
#include "QRNCore/RenderSystem.h"

namespace motiontest {
namespace {

struct SContractRow {
    const wchar_t* keyword;
    std::string properties;
    std::vector<std::wstring> names;  // what GetModelNames gives
    size_t draws;                     // draw calls a frame
};

class MotionContract : public MotionFolder {};

TEST_F(MotionContract, EveryMotionKindKeepsTheEffectContract) {
    const SContractRow rows[] = {
        {L"derevo",
         "<Properties KoefSopr=\"0.5\"><Veter MinDTime=\"0.1\" MaxDTime=\"0.2\" MinTimeSila=\"0.2\" "
         "MaxTimeSila=\"0.4\" MinSila=\"0.01\" MaxSila=\"0.02\"><Dir x=\"1\"/></Veter><Korni>"
         "<Koren NameModel=\"Trunk\" KoefUprugosti=\"0.3\"><Child NameModel=\"Bough\" KoefUprugosti=\"0.3\"/></Koren>"
         "</Korni></Properties>",
         {L"Trunk", L"Bough"},
         2},
        {L"Kachanie", "<Properties NameModel=\"Flag_a_12\"/>", {L"Flag_a_12"}, 1},
        {L"PLAVAET", "<Properties NameModel=\"Buoy\"><PropertiesX Amplituda=\"5\"/></Properties>", {L"Buoy"}, 1},
        {L"OTRAGENIE", "<Properties NameModel=\"Reflection\" StopProcent=\"200\"/>", {L"Reflection"}, 1},
    };
    for (const SContractRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.keyword)));
        std::unique_ptr<qrngame::CBaseObject> object = CreateEffect(row.keyword, &core_);
        CSceneEffect* effect = AsSceneEffect(object.get());
        ASSERT_NE(effect, nullptr);
        for (int load = 0; load < 2; ++load) {
            ASSERT_EQ(LoadEntry(*effect, row.properties), 0);
            std::vector<std::wstring> names;
            effect->GetModelNames(names);
            EXPECT_EQ(names, row.names);
        }
        EXPECT_EQ(effect->Load(1ul), 1);
        std::vector<qrnmath::Mat4f> firstWorlds;
        bool moved = false;
        for (int frame = 0; frame < 20; ++frame) {
            Frame(*effect, 0.05f);
            const auto& record = core_.GetRender()->GetDrawRecord();
            ASSERT_EQ(record.size(), row.draws) << frame;
            std::vector<qrnmath::Mat4f> worlds;
            for (const qrncore::SDrawRecord& draw : record) worlds.push_back(draw.world);
            if (frame == 0) firstWorlds = worlds;
            // The ripple moves vertices, not the world matrix.
            moved = moved || worlds != firstWorlds || record[0].boundsMin.x != -10.0f;
        }
        EXPECT_TRUE(moved);
        effect->SetAlpha(0.5f);
        EXPECT_FLOAT_EQ(effect->GetAlpha(), row.keyword == std::wstring(L"derevo") ? 1.0f : 0.5f);
        // The scene's reset, then play on.
        effect->LoadTransformForMesh();
        effect->SetWorldMatrix3D(qrnmath::Mat4f::Identity());
        effect->Stop(0);
        effect->SetAlpha(1.0f);
        effect->SetRender2D(1);
        Frame(*effect, 0.05f);
        EXPECT_EQ(core_.GetRender()->GetDrawRecord().size(), row.draws);
        EXPECT_EQ(effect->UnLoad(1ul), 1);
        object.reset();
    }
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

}  // namespace
}  // namespace motiontest
