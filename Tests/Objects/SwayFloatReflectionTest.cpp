// KACHANIE, PLAVAET and OTRAGENIE: the sway's amplitude by name and
// attribute, random start phases, the float's offset, the ripple's weight
// towards the top and its fixed step, and data that would divide by zero.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "Common/GameRandom.h"
#include "MotionFiles.h"
#include "Objects/ROOtragenie.h"
#include "Objects/ROPlavaet.h"
#include "Objects/ROSimpleDerevo.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/StaticObject3D.h"

namespace motiontest {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegree = kPi / 180.0f;

class SwayFloatReflection : public MotionFolder {};

TEST_F(SwayFloatReflection, TheSwayAmplitudeComesFromTheNamesLastPieceUnlessAmplitudaSaysOtherwise) {
    struct SRow {
        const char* properties;
        float degrees;
    };
    const SRow rows[] = {
        {"NameModel=\"Flag_a_12\"", 12}, {"NameModel=\"Flag_b\"", 1},  {"NameModel=\"Flag_c_x\"", 0},
        {"NameModel=\"Flag_a_12\" Amplituda=\"5\"", 5},                  {"NameModel=\"Flag_c_x\" Amplituda=\"3\"", 3},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.properties);
        CROSimpleDerevo sway(&core_);
        ASSERT_EQ(LoadEntry(sway, std::string("<Properties ") + row.properties + " dAlpha=\"0\"/>"), 0);
        EXPECT_NEAR(sway.GetAmplitude(), row.degrees * kDegree, 1e-6);
        // A quarter turn of the phase: the full amplitude, about the vertical axis.
        sway.Update(kPi / 2.0f / sway.GetFrequency(), nullptr);
        EXPECT_NEAR(sway.GetAngle(), row.degrees * kDegree, 1e-5);
        const qrnmath::Vec3f dir = sway.GetModel()->GetDirection3D();
        EXPECT_NEAR(std::fabs(dir.x), std::sin(row.degrees * kDegree), 1e-5);
        EXPECT_NEAR(dir.y, 0.0f, 1e-6);
    }
}

TEST_F(SwayFloatReflection, WithoutDAlphaSwayAndFloatStartAtRandomPhasesWithItAtTheGivenOne) {
    ScriptGameRand({0, kGameRandMax});
    CROSimpleDerevo first(&core_), second(&core_);
    EXPECT_EQ(first.GetPhaseOffset(), 0.0f);
    EXPECT_NEAR(second.GetPhaseOffset(), kPi, 1e-6);

    // The float draws one offset per axis within its period, again when
    // Chastota changes the frequency.
    ScriptGameRand({kGameRandMax, kGameRandMax / 2, kGameRandMax});
    CROPlavaet buoy(&core_);
    EXPECT_NEAR(buoy.GetAxisX().phaseOffset, 2.0f * kPi / 0.5f, 1e-4);
    ASSERT_EQ(LoadEntry(buoy, "<Properties NameModel=\"Buoy\"><PropertiesX Chastota=\"2\"/>"
                              "<PropertiesZ Chastota=\"1\" dAlpha=\"0.25\"/></Properties>"),
              0);
    EXPECT_NEAR(buoy.GetAxisX().phaseOffset, 2.0f * kPi / 2.0f, 1e-4);
    EXPECT_EQ(buoy.GetAxisZ().phaseOffset, 0.25f);
}

TEST_F(SwayFloatReflection, TheFloatBobsAboutItsRestPlaceAndAFrequencyOfZeroStaysStill) {
    CROPlavaet buoy(&core_);
    ASSERT_EQ(LoadEntry(buoy, "<Properties NameModel=\"Buoy\"><PropertiesX Amplituda=\"6\" Chastota=\"1\" "
                              "dAlpha=\"0\"/><PropertiesZ Amplituda=\"2\" Chastota=\"0\"/></Properties>"),
              0);
    EXPECT_EQ(buoy.GetAxisZ().phaseOffset, 0.0f);
    // The placement moved onto the effect: the model bobs about the origin.
    EXPECT_EQ(buoy.GetPosition3D(), (qrnmath::Vec3f{50, 30, -40}));
    for (float t : {0.5f, 1.0f, 1.5f}) {
        Frame(buoy, 0.5f);
        SCOPED_TRACE(t);
        const qrnmath::Vec3f expected{6.0f * std::sin(t), 0.0f, 0.0f};
        EXPECT_NEAR(buoy.GetOffset().x, expected.x, 1e-5);
        EXPECT_EQ(buoy.GetOffset().z, 0.0f);
        EXPECT_NEAR(buoy.GetModel()->GetPosition3D().x, expected.x, 1e-5);
        const auto& record = core_.GetRender()->GetDrawRecord();
        ASSERT_EQ(record.size(), 1u);
        EXPECT_NEAR(record[0].world.GetTranslation().x, 50.0f + expected.x, 1e-3);
    }
}

// The reflection with Skorost chosen so that one step of `dt` brings the
// wave phase to a quarter turn, and no travel along z (KoefSdvigAmplituda
// 0): each vertex moves by Amplituda times its weight.
class Reflection : public SwayFloatReflection {
protected:
    static constexpr float kDt = 0.05f;
    std::string Properties(const std::string& stop) {
        return "<Properties NameModel=\"Reflection\" Amplituda=\"4\" KoefSdvigAmplituda=\"0\" Skorost=\"" +
               std::to_string(kPi / 2.0f / kDt) + "\" " + stop + "/>";
    }
    // The shift of the vertex at height z after one step (the two columns
    // at x = -10 and 10 move alike).
    static float ShiftAt(const CROOtragenie& reflection, float z) {
        for (const qrncore::SModelVertex& v : reflection.GetModel()->GetMesh()->GetVertices(0))
            if (v.position.z == z && v.position.x > 0.0f) return v.position.x - 10.0f;
        return NAN;
    }
};

TEST_F(Reflection, StopProcentAboveOneHundredCalmsTheRippleTowardsTheTop) {
    struct SRow {
        const char* stop;
        float atBottom, atMiddle, atTop;  // z = -100, -50, 0
    };
    const SRow rows[] = {{"", 4, 4, 4}, {"StopProcent=\"100\"", 4, 4, 4}, {"StopProcent=\"200\"", 2, 1, 0},
                         {"StopProcent=\"50\"", 4, 4, 4}};
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.stop);
        CROOtragenie reflection(&core_);
        ASSERT_EQ(LoadEntry(reflection, Properties(row.stop)), 0);
        reflection.Update(kDt, nullptr);
        EXPECT_NEAR(ShiftAt(reflection, -100.0f), row.atBottom, 1e-4);
        EXPECT_NEAR(ShiftAt(reflection, -50.0f), row.atMiddle, 1e-4);
        EXPECT_NEAR(ShiftAt(reflection, 0.0f), row.atTop, 1e-4);
    }
}

// The wave travels up the reflection with k = pi / (H / n) x
// KoefSdvigAmplituda, n = vertex count / 6 + 3 taken in floating point:
// the model's ten vertices give n = 4.667, not 4.
TEST_F(Reflection, TheWaveNumberCountsTheVerticesInFloatingPoint) {
    CROOtragenie reflection(&core_);
    ASSERT_EQ(LoadEntry(reflection, "<Properties NameModel=\"Reflection\" Amplituda=\"4\" KoefSdvigAmplituda=\"1\" "
                                    "Skorost=\"" + std::to_string(kPi / 2.0f / kDt) + "\"/>"),
              0);
    reflection.Update(kDt, nullptr);
    const float k = kPi / (100.0f / (10.0f / 6.0f + 3.0f));
    for (const float z : {-100.0f, -50.0f, 0.0f})
        EXPECT_NEAR(ShiftAt(reflection, z), 4.0f * std::sin(kPi / 2.0f + k * z), 1e-3) << z;
}

TEST_F(Reflection, ALongFrameMakesOneStepWithTheFullPhaseAndKeepsOneStepOfBacklog) {
    CROOtragenie reflection(&core_);
    ASSERT_EQ(LoadEntry(reflection, Properties("")), 0);
    const unsigned revision = reflection.GetModel()->GetMesh()->GetVertexRevision();
    reflection.Update(0.1f, nullptr);
    EXPECT_EQ(reflection.GetStepCount(), 1);
    EXPECT_NEAR(reflection.GetWavePhase(), 0.1f * kPi / 2.0f / kDt, 1e-4);
    EXPECT_NEAR(reflection.GetStepTimer(), CROOtragenie::kStepSeconds, 1e-6);
    EXPECT_NE(reflection.GetModel()->GetMesh()->GetVertexRevision(), revision);
    reflection.Update(0.0f, nullptr);  // the backlog alone is no step
    EXPECT_EQ(reflection.GetStepCount(), 1);
    reflection.Update(0.001f, nullptr);
    EXPECT_EQ(reflection.GetStepCount(), 2);
    // At 60 frames a second: about 30 steps a second.
    for (int frame = 0; frame < 60; ++frame) reflection.Update(1.0f / 60.0f, nullptr);
    EXPECT_NEAR(reflection.GetStepCount() - 2, 30, 1);
}

TEST_F(Reflection, ItsAlphaIsAlphaOrEightyFivePercentTimesTheScenesOpacity) {
    for (const auto& [properties, own] : {std::pair{Properties(""), 0.85f},
                                          std::pair{std::string("<Properties NameModel=\"Reflection\" Alpha=\"0.5\"/>"),
                                                    0.5f}}) {
        CROOtragenie reflection(&core_);
        ASSERT_EQ(LoadEntry(reflection, properties), 0);
        for (float scene : {1.0f, 0.5f}) {
            reflection.SetAlpha(scene);
            EXPECT_EQ(reflection.GetAlpha(), scene);
            Frame(reflection, 0.0f);
            ASSERT_EQ(core_.GetRender()->GetDrawRecord().size(), 1u);
            EXPECT_NEAR(core_.GetRender()->GetDrawRecord()[0].materialAlpha, own * scene, 1e-5);
        }
    }
}

TEST_F(SwayFloatReflection, AFlatReflectionAndMissingModelsAreSafe) {
    CROOtragenie flat(&core_);
    ASSERT_EQ(LoadEntry(flat, "<Properties NameModel=\"Flat\"/>"), 0);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"model Flat has no height"), 1);
    EXPECT_FALSE(flat.Ripples());
    const std::vector<qrncore::SModelVertex> rest = flat.GetModel()->GetMesh()->GetVertices(0);
    for (int frame = 0; frame < 10; ++frame) Frame(flat, 0.05f);
    const std::vector<qrncore::SModelVertex>& now = flat.GetModel()->GetMesh()->GetVertices(0);
    ASSERT_EQ(now.size(), rest.size());
    for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i].position.x, rest[i].position.x);

    // Without a model (none named, or none of that name) nothing is drawn or moved.
    CROSimpleDerevo sway(&core_);
    CROPlavaet buoy(&core_);
    CROOtragenie reflection(&core_);
    ASSERT_EQ(LoadEntry(sway, "<Properties Amplituda=\"5\"/>"), 0);
    ASSERT_EQ(LoadEntry(buoy, "<Properties NameModel=\"Nobody\"/>"), 0);
    ASSERT_EQ(LoadEntry(reflection, "<Properties/>"), 0);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"names no model (NameModel)"), 2);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"model Nobody of Data\\Level\\motion.qrnm"), 1);
    for (qrngame::CBaseObject* effect : {static_cast<qrngame::CBaseObject*>(&sway),
                                         static_cast<qrngame::CBaseObject*>(&buoy),
                                         static_cast<qrngame::CBaseObject*>(&reflection)}) {
        Frame(*effect, 0.1f);
        EXPECT_TRUE(core_.GetRender()->GetDrawRecord().empty());
        effect->LoadTransformForMesh();
        effect->SetAlpha(0.5f);
    }
    EXPECT_NEAR(sway.GetAmplitude(), 5.0f * kDegree, 1e-6);
}

}  // namespace
}  // namespace motiontest
