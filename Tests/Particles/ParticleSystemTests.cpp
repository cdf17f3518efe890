// The scene's particle systems: emitter states of "Emiters.xml", emitters
// added from emitter records and switched by id, hit-mesh regions, and the
// system's own scene entry.
#include <algorithm>

#include "ParticleTestSupport.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/EmiterDesc.h"
#include "QRNGame/BaseParamInitEmiter.h"
#include "QRNGame/GeometryRegion3D.h"
#include "QRNGame/ParticleStateManager.h"
#include "QRNGame/ParticleSystem.h"
#include "QRNGame/TriangleObject3D.h"
#include "Support/TempFolder.h"

namespace {

using qrngame::CBaseParamInitEmiter;
using qrngame::CParticleSystem;

// The tests drive one system through ids: AddEmiter turns a record and a named state into an
// emitter and returns its id, SetEmiterState switches it, and Update brings births, deaths and
// removal.
class SystemTest : public particletest::ParticleTest {
protected:
    // The base sets up first, and the states must be loaded before a test adds an emitter, because
    // AddEmiter looks up the record's stateName among them.
    void SetUp() override {
        ParticleTest::SetUp();
        ASSERT_TRUE(core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        system.Init(0);
    }

    // The collection burst over an object whose box runs from (-10, ., -5)
    // to (10, ., 5), standing at (200, 30, 100).
    static void FillBurst(CBaseParamInitEmiter& record) {
        record.stateName = L"pm_fv_part1";
        record.textureFile = L"E_part_01.tga";
        record.renderName = L"MT_PARTICLE_OVERLAY";
        // The rectangle is three times the object's box and is relative to the position below: -30
        // to 30 in x and -15 to 15 in z. Around (200, 100) that gives 170 to 230 and 85 to 115.
        record.rect.Set(3 * -10.0f, 3 * -5.0f, 3 * 10.0f, 3 * 5.0f);
        record.position[0] = 200;
        // The order is x, y, z, so this is the height at which the particles appear; the rectangle
        // spreads them over x and z only.
        record.position[1] = 100;
        record.position[2] = 100;
        record.kind = 0;
        // With mode 1 the emitter removes itself once its particles have died. Tests that need it
        // to stay in the list set mode 5 instead.
        record.mode = 1;
        record.flags[2] = 2;
    }

    // The selection sparkle over a region.
    static void FillSparkle(CBaseParamInitEmiter& record, const qrngame::CGeometryRegion3D& region) {
        record.stateName = L"part_find_sel";
        record.textureFile = L"A_ZonaBlesk.tga";
        record.renderName = L"MT_PARTICLE_GAME";
        // Used only when the region is empty. Around x = -300 it covers -316 to -284.
        record.rect.Set(-16, -16, 16, 16);
        record.region = region;
        record.position[0] = -300;
        record.position[1] = 90;
        record.position[2] = 0;
        record.kind = 8;
        record.mode = 5;
        record.flags[2] = 1;
    }

    // The core belongs to the base class, so it is built before this member and destroyed after
    // it.
    CParticleSystem system{&core};
};

TEST_F(SystemTest, EmitterStatesLoadByNameAndKeepTheFirstOfAName) {
    auto* states = core.GetParticleStateManager();
    EXPECT_EQ(states->GetCount(), 2);
    // The name is found although its case differs from the file's.
    ASSERT_TRUE(states->Find(L"PM_FV_PART1"));
    // The name is defined twice in the file; 40 is the burst of the first definition, which the
    // second must not replace.
    EXPECT_EQ(states->Find(L"pm_fv_part1")->burst, 40);
    EXPECT_TRUE(log.HasProblem(L"broken_state"));
    EXPECT_TRUE(log.HasProblem(L"defined again"));
    // Read again (a second start of the game), it is no failure.
    EXPECT_TRUE(states->Load(L"Data\\Particles\\Emiters.xml"));
    EXPECT_EQ(states->GetCount(), 2);

    struct Case {
        std::string text;
        const wchar_t* fault;
    } cases[] = {
        {"", L"file missing or not XML"},
        {"<Emiters><Emiter Name=\"a\"", L"file missing or not XML"},
        {"<Emiters><Emiter Name=\"a\" Life=\"0\"/></Emiters>", L"no usable Emiter"},
        {"<Emiters><Emiter Life=\"1\"/></Emiters>", L"has no Name"},
    };
    testsupport::TempFolder folder;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "states" + std::to_string(i) + ".xml";
        // The case with empty text writes no file, so it tests a missing one. The truncated text
        // of the next case gives the same message.
        if (!cases[i].text.empty()) {
            ASSERT_TRUE(folder.Write(name, cases[i].text));
        }
        log.Clear();
        // A new manager for each case holds no states from an earlier file, so its answer is about
        // this file alone.
        qrngame::CParticleStateManager manager;
        EXPECT_FALSE(manager.Load(folder.WideFile(qrncore::WidePath(name)))) << i;
        EXPECT_TRUE(log.HasProblem(cases[i].fault)) << i;
        EXPECT_TRUE(log.HasProblem(qrncore::WidePath(name))) << i;
    }
}

TEST_F(SystemTest, BurstFillsTheRectangleAroundItsPositionAndRemovesItself) {
    CBaseParamInitEmiter record;
    FillBurst(record);
    const int id = system.AddEmiter(record, 1.0f);
    ASSERT_GT(id, 0);
    // The whole burst comes in the first step, however short: 40 particles after 0.05 s.
    system.Update(0.05f, nullptr);
    ASSERT_EQ(system.GetParticleCount(), 40);
    for (const auto& p : system.GetEmitter(0)->GetParticles()) {
        EXPECT_GE(p.position.x, 170.0f);
        EXPECT_LE(p.position.x, 230.0f);
        EXPECT_GE(p.position.z, 85.0f);
        EXPECT_LE(p.position.z, 115.0f);
        EXPECT_EQ(p.position.y, 100.0f);
    }
    const auto draws = DrawFrame(system);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].renderSetingName, L"MT_PARTICLE_OVERLAY");
    // The burst gives no more and goes once its particles have died.
    system.Update(1.0f, nullptr);
    EXPECT_EQ(system.GetParticleCount(), 0);
    EXPECT_FALSE(system.HasEmiter(id));
    // An id whose emitter has gone is refused with false, so holders of an id need not know
    // whether the burst is over.
    EXPECT_FALSE(system.SetEmiterState(id, 1, 0));
}

TEST_F(SystemTest, SparkleSwitchesOffOnAndEndsOverTheHitMesh) {
    qrngame::CGeometryRegion3D region;
    // Two triangles: the square (-320..-280, -20..20) seen from above.
    region.AddTriangle({-320, 0, -20}, {-280, 0, -20}, {-280, 0, 20});
    region.AddTriangle({-320, 0, -20}, {-280, 0, 20}, {-320, 0, 20});
    CBaseParamInitEmiter record;
    FillSparkle(record, region);

    // Added with 0.0 it starts off, as the selection particle adds it.
    const int id = system.AddEmiter(record, 0.0f);
    ASSERT_GT(id, 0);
    // Being off does not remove a mode 5 emitter, even with no particles: its id still works
    // below.
    system.Update(0.5f, nullptr);
    EXPECT_EQ(system.GetParticleCount(), 0);

    ASSERT_TRUE(system.SetEmiterState(id, 1, 0));
    system.Update(0.25f, nullptr);
    const int lit = system.GetParticleCount();
    // Ten births in 0.25 s is 40 a second. The half second spent switched off is not made up
    // afterwards.
    EXPECT_EQ(lit, 10);
    for (const auto& p : system.GetEmitter(0)->GetParticles()) {
        EXPECT_TRUE(region.Contains(p.position.x, p.position.z));
        EXPECT_EQ(p.position.y, 90.0f);
    }
    ASSERT_TRUE(system.SetEmiterState(id, 0, 0));
    // State 0 stops births but leaves the living particles alone, and none is old enough to die
    // yet.
    system.Update(0.1f, nullptr);
    EXPECT_EQ(system.GetParticleCount(), lit);

    // Ended: no more births; gone with its last particle.
    ASSERT_TRUE(system.SetEmiterState(id, 1, 0));
    // State 3 wins over the state 1 set just before it. The emitter stays known until its last
    // particle has died, so HasEmiter is still true after the short step.
    ASSERT_TRUE(system.SetEmiterState(id, 3, 0));
    system.Update(0.05f, nullptr);
    EXPECT_EQ(system.GetParticleCount(), lit);
    EXPECT_TRUE(system.HasEmiter(id));
    system.Update(0.5f, nullptr);
    EXPECT_FALSE(system.HasEmiter(id));

    // Ended with the flag: gone at once, particles and all.
    const int second = system.AddEmiter(record, 1.0f);
    EXPECT_NE(second, id);
    system.Update(0.2f, nullptr);
    ASSERT_GT(system.GetParticleCount(), 0);
    // With the last argument 1 the particles and the emitter go within the call itself; no Update
    // is needed.
    ASSERT_TRUE(system.SetEmiterState(second, 3, 1));
    EXPECT_EQ(system.GetParticleCount(), 0);
    EXPECT_FALSE(system.HasEmiter(second));
}

TEST_F(SystemTest, SparkleOverAnUnbuiltRegionUsesItsRectangle) {
    CBaseParamInitEmiter record;
    FillSparkle(record, qrngame::CGeometryRegion3D{});
    system.AddEmiter(record, 1.0f);
    system.Update(0.5f, nullptr);
    ASSERT_GT(system.GetParticleCount(), 0);
    // Only x is checked: the position -300 with the rectangle's 16 to either side gives -316 to
    // -284.
    for (const auto& p : system.GetEmitter(0)->GetParticles()) {
        EXPECT_GE(p.position.x, -316.0f);
        EXPECT_LE(p.position.x, -284.0f);
    }
}

TEST_F(SystemTest, StaleAndUnknownIdsSwitchNothing) {
    CBaseParamInitEmiter record;
    FillBurst(record);
    // Mode 5 keeps the burst from removing itself, so it is the explicit state 3 that ends the
    // first emitter.
    record.mode = 5;
    const int first = system.AddEmiter(record, 1.0f);
    ASSERT_TRUE(system.SetEmiterState(first, 3, 1));
    const int second = system.AddEmiter(record, 0.0f);
    // Ids are never handed out twice: the old id does not reach the new emitter.
    EXPECT_NE(first, second);
    EXPECT_FALSE(system.SetEmiterState(first, 1, 0));
    // AddEmiter returns -1 when it fails, so passing that result on must switch nothing.
    EXPECT_FALSE(system.SetEmiterState(-1, 1, 0));
    // If the old id had switched on the second emitter, this step would show its burst.
    system.Update(0.1f, nullptr);
    EXPECT_EQ(system.GetParticleCount(), 0);
}

TEST_F(SystemTest, UnknownStateGivesMinusOneAndIsLoggedOnce) {
    CBaseParamInitEmiter record;
    record.stateName = L"no_such_state";
    EXPECT_EQ(system.AddEmiter(record, 1.0f), -1);
    // The second request fails in the same way but adds no second message, so a caller that
    // retries each frame does not flood the log.
    EXPECT_EQ(system.AddEmiter(record, 1.0f), -1);
    EXPECT_EQ(log.CountProblems(L"no_such_state"), 1);
    EXPECT_EQ(system.GetEmitterCount(), 0);
}

TEST_F(SystemTest, LongFrameStaysWithinTheSystemsCapacity) {
    // This replaces the Init(0) of SetUp, under which the full burst of 40 fits.
    system.Init(25);
    CBaseParamInitEmiter record;
    FillBurst(record);
    system.AddEmiter(record, 1.0f);
    ASSERT_EQ(system.GetEmitterCount(), 1);
    EXPECT_EQ(system.GetEmitter(0)->GetCapacity(), 25);
    system.Update(0.05f, nullptr);
    // The burst of 40 is cut to the 25 the system holds.
    EXPECT_EQ(system.GetParticleCount(), 25);
    // Within one long frame they die and the burst goes.
    system.Update(2.0f, nullptr);
    EXPECT_EQ(system.GetParticleCount(), 0);
    EXPECT_EQ(system.GetEmitterCount(), 0);
}

TEST_F(SystemTest, StopAndPlayReachTheSystemsOwnEmittersOnly) {
    TiXmlDocument doc;
    ASSERT_TRUE(ParseXmlDocument(doc,
                                 "<Properties Infinity=\"0\"><Emiter Rate=\"10\" Life=\"1\"/>"
                                 "<Emiter Life=\"0\"/></Properties>",
                                 L"entry"));
    CParticleSystem own(&core);
    own.Init(0);
    ASSERT_EQ(own.Load(doc.RootElement(), L"", 0), 0);
    // The entry names two emitters, but the one with Life 0 is unusable and left out. The system
    // still loads, and 0 means success here.
    EXPECT_EQ(own.GetEmitterCount(), 1);
    CBaseParamInitEmiter record;
    FillBurst(record);
    // Mode 5 keeps this switched-off emitter in the list, so that index 1 is still valid at the
    // end. Index 0 is the entry's own emitter, which was loaded first.
    record.mode = 5;
    own.AddEmiter(record, 0.0f);
    own.Update(0.5f, nullptr);
    // Ten a second for half a second.
    EXPECT_EQ(own.GetEmitter(0)->GetCount(), 5);
    own.Stop(0);
    EXPECT_EQ(own.GetParticleCount(), 0);
    own.Play(0);
    own.Update(0.5f, nullptr);
    // Stop cleared the pool, so these five are all new births after Play.
    EXPECT_EQ(own.GetEmitter(0)->GetCount(), 5);
    // The switched-off emitter added by record stays off.
    EXPECT_EQ(own.GetEmitter(1)->GetCount(), 0);

    TiXmlDocument empty;
    ASSERT_TRUE(ParseXmlDocument(empty, "<Properties/>", L"entry"));
    // An entry without any emitter is a failure, reported as a negative number.
    EXPECT_LT(own.Load(empty.RootElement(), L"", 0), 0);
}

// NameModel places the system where the model file places that model, and
// a scene's reset (LoadTransformForMesh) puts it back there.
TEST_F(SystemTest, ANamedModelPlacesTheSystemThroughTheScenesReset) {
    TiXmlDocument doc;
    ASSERT_TRUE(ParseXmlDocument(doc, "<Properties NameModel=\"Trigger_T\"><Emiter Rate=\"10\" Life=\"1\"/></Properties>",
                                 L"entry"));
    CParticleSystem placed(&core);
    placed.Init(0);
    const std::wstring file = qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Tests/Models/fixtures/scene.qrnt");
    // The second argument is the model file in which NameModel is looked up; the other tests pass
    // an empty string because their entries name no model.
    ASSERT_EQ(placed.Load(doc.RootElement(), file.c_str(), 0), 0);
    EXPECT_FLOAT_EQ(placed.GetPosition3D().x, 200.0f);
    EXPECT_FLOAT_EQ(placed.GetPosition3D().z, 100.0f);
    placed.SetPosition3D({0.0f, 0.0f, 0.0f});
    placed.LoadTransformForMesh();
    EXPECT_FLOAT_EQ(placed.GetPosition3D().x, 200.0f);
    EXPECT_FLOAT_EQ(placed.GetPosition3D().z, 100.0f);
}

TEST(HitMeshRegion, BuiltOnRequestFromThePlacedMesh) {
    testsupport::LogCatcher log;
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    qrngame::CTriangleObject3D mesh(&core);
    // LoadModel answers 1 for success, unlike the particle system's Load, which answers 0.
    ASSERT_EQ(mesh.LoadModel(qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Tests/Models/fixtures/scene.qrnt"),
                             L"Trigger_T", 0, 0),
              1);
    // Not built yet: the check answers true until CreateRegion.
    EXPECT_TRUE(mesh.GetRegion()->IsEmpty());
    EXPECT_EQ(mesh.CreateRegion(), 1);
    EXPECT_FALSE(mesh.GetRegion()->IsEmpty());
    // The mesh covers a square of 100 by 100 seen from above. The region is measured in x and z,
    // and Contains takes the same two.
    EXPECT_FLOAT_EQ(mesh.GetRegion()->GetArea(), 100.0f * 100.0f);
    EXPECT_TRUE(mesh.GetRegion()->Contains(200, 100));
    EXPECT_FALSE(mesh.GetRegion()->Contains(0, 0));
    // A fixed seed makes the 50 points the same on each run.
    qrngame::CParticleRandom random(5);
    for (int i = 0; i < 50; ++i) {
        const auto p = mesh.GetRegion()->SamplePoint(random);
        EXPECT_TRUE(mesh.GetRegion()->Contains(p.x, p.z));
    }
    // Releasing the mesh empties its region too, so CreateRegion must follow each load.
    mesh.Release(0);
    EXPECT_TRUE(mesh.GetRegion()->IsEmpty());
}

// A pool or a rate beyond its limit is cut to it and said; the rate's limit
// follows the pool the emitter ends up with (a whole pool each frame).
TEST(EmiterLimits, APoolOrRateBeyondItsLimitIsCutAndSaid) {
    // A frame is counted as 1/60 s: 40 × 60 = 2400 and 20000 × 60 = 1200000. In the fourth case
    // both values are cut, and the rate's limit comes from the reduced pool of 20000, not from the
    // 2000000000 that was asked for.
    struct Case {
        const char* attributes;
        int capacity;
        float rate;
        const wchar_t* said;  // empty: nothing
    } cases[] = {
        {R"(Capacity="40" Rate="2400")", 40, 2400.0f, L""},
        {R"(Capacity="40" Rate="2401")", 40, 2400.0f,
         L"Rate 2401 is above 2400 births a second (a pool of 40 each frame); 2400 is used"},
        {R"(Capacity="20000" Rate="12")", 20000, 12.0f, L""},
        {R"(Capacity="2000000000" Rate="1e30")", 20000, 1200000.0f,
         L"Capacity 2000000000 is above the limit of 20000; 20000 is used; Rate 1e+30 is above 1.2e+06 births a "
         L"second (a pool of 20000 each frame); 1.2e+06 is used"},
        {R"(Rate="30")", 100, 30.0f, L""},  // the default pool
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        TiXmlDocument doc;
        ASSERT_TRUE(ParseXmlDocument(doc, std::string("<Emiter Life=\"1\" ") + c.attributes + "/>", L"test"));
        qrngame::SEmiterDesc desc;
        std::wstring error, said;
        // Cutting a value is not an error: the read still succeeds, and the notice comes back in
        // its own string, apart from the error text.
        ASSERT_TRUE(qrngame::ReadEmiterDesc(doc.RootElement(), desc, error, said)) << qrncore::WideToUtf8(error);
        EXPECT_EQ(desc.capacity, c.capacity);
        EXPECT_FLOAT_EQ(desc.rate, c.rate);
        EXPECT_EQ(said, c.said);
    }
}

TEST(EmiterRecord, ResetKeepsTextureAndRectangle) {
    CBaseParamInitEmiter record;
    EXPECT_EQ(record.typeName, L"TBaseEmiter");
    EXPECT_EQ(record.handle, -1);
    EXPECT_EQ(record.flags[2], 1);
    record.textureFile = L"E_part_01.tga";
    record.stateName = L"pm_fv_part1";
    // The corners are given in reverse order, yet the sizes checked below are positive: 10 to -10
    // gives a width of 20, and 20 to -20 a height of 40.
    record.rect.Set(10, 20, -10, -20);
    record.kind = 8;
    record.mode = 5;
    record.AddPointA({1, 2, 3});
    record.Reset();
    EXPECT_EQ(record.textureFile, L"E_part_01.tga");
    EXPECT_FLOAT_EQ(record.rect.width, 20.0f);
    EXPECT_FLOAT_EQ(record.rect.height, 40.0f);
    EXPECT_TRUE(record.stateName.empty());
    // Reset does not bring back a new record: typeName starts as "TBaseEmiter" but is empty
    // afterwards, so code that reuses a record must fill it in again if it needs it.
    EXPECT_TRUE(record.typeName.empty());
    EXPECT_EQ(record.kind, 0);
    EXPECT_EQ(record.mode, 0);
    EXPECT_TRUE(record.pointsA.empty());
}

}  // namespace
