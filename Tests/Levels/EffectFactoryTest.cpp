// The effect file's factory: what an entry takes from its object, ROTATE,
// keywords that are unknown or whose class is not available, names without
// an object, a particle effect that fails, and a form child named by the
// effect file too, through load, unload and load.
#include <gtest/gtest.h>

#include "ParticleEngine/ParticleEffect.h"
#include "QRNGame/GUIForm.h"
#include "SceneFiles.h"

namespace scenetest {
namespace {

constexpr const char* kObjects = R"(
    <Object NameModel="S_back" TriangleModel="Trigger_T"/>
    <Object NameModel="F_Key" TriangleModel="Stair_T"/>
    <Object NameModel="K_Key_01"/>
    <Object NameModel="Two_parts"/>
)";

class EffectFactory : public SceneFolder {
protected:
    EffectFactory() { Write("Data/Level/Back_1.xml", SceneXml(kObjects)); }
};

TEST_F(EffectFactory, EntriesActOnTheirObjectsByKeywordWithoutRegardToCase) {
    Write("Data/Level/Back_1_anim.xml", R"(<Objects>
  <Object Type="rotate" NameObj="S_back"><Properties Speed="1.5"/></Object>
  <Object Type="Voda_Glad" NameObj="F_Key"><Properties/></Object>
  <Object Type="VODA_GLAD" NameObj="F_Key"><Properties/></Object>
  <Object Type="WATER_SURFACE" NameObj="K_Key_01"><Properties/></Object>
  <Object Type="ROTATE" NameObj="Two_parts"/>
  <Object NameObj="S_back"><Properties/></Object>
  <Object Type="ROTATE"><Properties/></Object>
  <Object Type="ROTATE" NameObj="Nobody"><Properties/></Object>
</Objects>)");
    qrnfile::CFileSystem files(folder_.Wide());
    CCountingBack back;
    ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
    ASSERT_EQ(back.Load(1), 1);

    // ROTATE turns the object and gives its static model up.
    EXPECT_FLOAT_EQ(back.Objects[0].RotationSpeed, 1.5f);
    EXPECT_EQ(back.Objects[0].Object, nullptr);
    // An unknown keyword keeps the model, logged once per keyword whatever
    // its case.
    EXPECT_NE(back.Objects[1].Object, nullptr);
    EXPECT_EQ(back.Objects[1].StaticModel, 1);
    EXPECT_NE(back.Objects[2].Object, nullptr);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"Effect type Voda_Glad (object F_Key) in"), 1);
    EXPECT_EQ(log_.Count(L"Effect type VODA_GLAD"), 0);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"Effect type WATER_SURFACE (object K_Key_01) in"), 1);
    // Without Properties the model is given up and nothing replaces it.
    EXPECT_EQ(back.Objects[3].Object, nullptr);
    EXPECT_FLOAT_EQ(back.Objects[3].RotationSpeed, 0.0f);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"Effect ROTATE (object Two_parts) in Data\\Level\\Back_1_anim.xml "
                                                     L"has no Properties"),
              1);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Error, L"No find object Nobody."), 1);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Error), 1);

    // After UnLoad every entry acts again.
    back.UnLoad(3);
    ASSERT_EQ(back.Load(1), 1);
    EXPECT_FLOAT_EQ(back.Objects[0].RotationSpeed, 1.5f);
    EXPECT_EQ(log_.Count(L"Effect type Voda_Glad"), 2);
}

TEST_F(EffectFactory, AParticleEffectThatFailsIsDroppedAndItsRecordKeptFlatAndEmpty) {
    std::string longPath(150, 'x');
    Write("Data/Level/Back_1_anim.xml", R"(<Objects>
  <Object Type="PARTICLE_EFFECT" NameObj="F_Key"><Properties Path=")" + longPath + R"(.xml" Infinity="1" fPosT="1"/></Object>
  <Object Type="PARTICLE_EFFECT" NameObj="K_Key_01"><Properties/></Object>
</Objects>)");
    qrnfile::CFileSystem files(folder_.Wide());
    CCountingBack back;
    ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
    ASSERT_EQ(back.Load(1), 1);
    for (int index : {1, 2}) {
        const SBackObject& record = back.Objects[static_cast<size_t>(index)];
        EXPECT_EQ(record.Object, nullptr);
        EXPECT_EQ(record.Render2D, 1);
        EXPECT_EQ(record.StaticModel, 0);
    }
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Error, L"Load object particle effect name = F_Key"), 1);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Error, L"Load object particle effect name = K_Key_01"), 1);
    back.UnLoad(3);  // nothing left to delete twice
}

TEST_F(EffectFactory, AFormChildNamedByTheEffectFileTooIsNeverDeletedByTheFactory) {
    Write("Data/Level/Back_1_anim.xml", R"(<Objects>
  <Object Type="ROTATE" NameObj="K_Key_01"><Properties Speed="2"/></Object>
  <Object Type="PARTICLE" NameObj="K_Key_01"><Properties/></Object>
</Objects>)");
    Write("Data/Level/Back_1_form.xml", "<Form><Picture Name=\"Vane\" NameModel=\"K_Key_01\"/></Form>");
    qrnfile::CFileSystem files(folder_.Wide());
    CCountingBack back;
    ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
    for (int visit = 0; visit < 3; ++visit) {
        ASSERT_EQ(back.Load(1), 1);
        const SBackObject& record = back.Objects[2];
        EXPECT_EQ(record.FormOwned, 1);
        EXPECT_EQ(record.Object, back.Form->GetChild(L"Vane"));
        EXPECT_FLOAT_EQ(record.RotationSpeed, 2.0f);
        back.UnLoad(3);
    }
}

}  // namespace
}  // namespace scenetest
