// Rain and clouds: the drop pool and each drop's drift, colour and streak;
// clouds that stay still, drift, die at each edge of their box, move down
// the shared buffer, take a new alpha, and what bad entries give.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "EffectFixture.h"
#include "Objects/Oblaka.h"
#include "Objects/RORain.h"

namespace {

using qrncore::SVertexDiffuseTexture;

// Copies the buffer's bytes, so a result taken before an Update stays as it was and can be
// compared with a later one.
std::vector<SVertexDiffuseTexture> Vertices(const qrncore::CVertexBuffer& buffer) {
    const auto& bytes = buffer.Data()->bytes;
    std::vector<SVertexDiffuseTexture> vertices(bytes.size() / sizeof(SVertexDiffuseTexture));
    std::memcpy(vertices.data(), bytes.data(), vertices.size() * sizeof(SVertexDiffuseTexture));
    return vertices;
}

class RainTest : public effecttest::EffectTest {
protected:
    CRORain rain{&core};
};

TEST_F(RainTest, ThePoolHoldsTheDropsOfOneLifetime) {
    ASSERT_EQ(LoadEffect(rain, "<Properties Texture=\"particle.png\" T=\"1\" dt=\"0.1\"/>", 2), 0);
    ASSERT_NE(rain.GetDrops(), nullptr);
    // T / dt = 10 births fall within one lifetime, and the pool has room for one more.
    EXPECT_EQ(rain.GetDrops()->GetCapacity(), 11);
    // A fixed seed makes the random draws repeat from run to run.
    SeedGameRand(7);
    int most = 0;
    // 100 updates of 0.05 s cover five lifetimes, long enough for births and deaths to balance.
    for (int i = 0; i < 100; ++i) {
        rain.Update(0.05f, nullptr);
        most = std::max(most, rain.GetDrops()->GetCount());
    }
    // The count should settle around ten. The lower bound shows the pool really fills, the upper
    // one that it keeps to its capacity.
    EXPECT_GE(most, 9);
    EXPECT_LE(most, 11);
    const auto draws = DrawFrame(rain);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].renderSetingName, L"MT_PARTICLE");
}

TEST_F(RainTest, ADropLeansWithItsBirthPlaceAndStreaksAlongItsFlight) {
    // Equal minimum and maximum speeds take the chance out of the velocity, leaving the birth
    // place as the only thing that varies it.
    ASSERT_EQ(LoadEffect(rain, "<Properties Texture=\"particle.png\" VxMin=\"100\" VxMax=\"100\" VzMin=\"-1000\" "
                               "VzMax=\"-1000\" Size=\"8\" Alpha=\"0.15\"/>"),
              0);
    EXPECT_EQ(rain.GetDrops(), nullptr);  // made with the device resources
    rain.Load(2);
    ASSERT_NE(rain.GetDrops(), nullptr);
    struct Row {
        int draw;
        float x;
    } rows[] = {{kGameRandMax, 650.0f}, {0, -650.0f}};
    // The two extreme draws put the drop at either end of the birth range. At x 650 the sideways
    // speed is 100 - 84.5 = 15.5, at -650 it is 184.5.
    for (const Row& row : rows) {
        ForceGameRand(row.draw);
        const int before = rain.GetDrops()->GetCount();
        // Just over the 0.1 s between births, so the update makes one drop.
        rain.Update(0.11f, nullptr);
        ASSERT_EQ(rain.GetDrops()->GetCount(), before + 1);
        // A new drop is appended, so the count from before the update is its index.
        const SPointParticle& drop = rain.GetDrops()->Particle(before);
        const float vx = 100.0f - 0.13f * row.x;
        EXPECT_NEAR(drop.velocity.x, vx, 1e-3f);
        EXPECT_FLOAT_EQ(drop.sizeX, 8.0f);
        // The drop is a streak, twice as long as it is wide.
        EXPECT_FLOAT_EQ(drop.sizeY, 16.0f);
        // 0.15 x 255 = 38.25, which packs as 38 = 0x26.
        EXPECT_EQ(drop.colour, 0x26000000u);  // black with alpha 0.15
        // The direction is the velocity scaled to length 1: for vx 184.5 the length is about
        // 1016.9 and direction.x about 0.181.
        const float length = std::sqrt(vx * vx + 1000.0f * 1000.0f);
        EXPECT_NEAR(drop.direction.x, vx / length, 1e-5f);
        EXPECT_NEAR(drop.direction.z, -1000.0f / length, 1e-5f);
    }
    // A new alpha reaches drops born from now on.
    rain.SetAlpha(0.0f);
    rain.Update(0.11f, nullptr);
    EXPECT_EQ(rain.GetDrops()->Newest().colour, 0u);
}

TEST_F(RainTest, BadTimesKeepTheirDefaultsAndAFailedPoolLeavesThePhase) {
    struct Row {
        const char* xml;
        int capacity;
        const wchar_t* message;
    } rows[] = {
        {"<Properties Texture=\"particle.png\" dt=\"0\"/>", 11, L"dt is not above 0"},
        {"<Properties Texture=\"particle.png\" T=\"-3\"/>", 1, L"clamped"},
        {"<Properties Texture=\"particle.png\" T=\"1e9\" dt=\"1e-9\"/>", PointsSystem::kMaxCapacity, L"clamped"},
    };
    // The last row asks for 1e18 drops, far past the range of a 32-bit int, so the limit has to be
    // applied before the number becomes a capacity.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        CRORain r(&core);
        // Loaded without the device resources: the capacity is worked out while the properties are
        // read, before any pool exists.
        ASSERT_EQ(LoadEffect(r, row.xml), 0);
        EXPECT_EQ(r.GetDesc().capacity, row.capacity);
        EXPECT_TRUE(log.HasProblem(row.message));
    }
    // A missing texture doesn't fail the load. It only leaves the rain without a pool.
    ASSERT_EQ(LoadEffect(rain, "<Properties Texture=\"none.png\"/>", 2), 0);
    EXPECT_EQ(rain.GetDrops(), nullptr);
    rain.Update(1.0f, nullptr);
    // A whole second passed, yet the phase is still 0.1: without a pool, Update doesn't run the
    // birth clock.
    EXPECT_NEAR(rain.GetPhase(), 0.1f, 1e-6f);
    EXPECT_TRUE(DrawFrame(rain).empty());
}

// Clouds of up to 6 quads (60 x 40 each) in a sky band x -500..500,
// z 100..300.
const char* const kClouds =
    "<Properties NameModel=\"Sky_band\" MaxCountOblaka=\"%d\" BeginCountOblaka=\"%d\" MinDeltaTime=\"100\" "
    "MaxDeltaTime=\"100\" Render=\"MT_TEXTURE_ALPHA_CULL_NONE\" Texture=\"cloud.png\" CountCadr=\"2\">"
    "<Veter MinSila=\"%g\" MaxSila=\"%g\"><Dir x=\"%g\" y=\"0\" z=\"%g\"/></Veter>"
    "<Oblako H=\"60\" W=\"120\" MaxCountPart=\"%d\"/>"
    "<Particle H=\"40\" W=\"60\" MinAlpha=\"0.5\" MaxAlpha=\"1\" MinSpeedAngle=\"%g\" MaxSpeedAngle=\"%g\">"
    "<Scale MinX=\"1\" MaxX=\"1.5\" MinY=\"1\" MaxY=\"1.5\"/></Particle></Properties>";

class CloudsTest : public effecttest::EffectTest {
protected:
    struct Setup {
        int clouds = 3;
        // The two forces must differ for the clouds to drift; equal ones give a velocity of 0.
        float minForce = 50, maxForce = 100;
        float dirX = 1, dirZ = 0;
        int parts = 6;
        float minSpin = 0, maxSpin = 0;
    };
    int LoadClouds(COblaka& target, const Setup& s) {
        char xml[1024];
        // The arguments must stay in the order of the format's conversions. The cloud count goes
        // in twice, as the maximum and as the number at the start.
        std::snprintf(xml, sizeof xml, kClouds, s.clouds, s.clouds, s.minForce, s.maxForce, s.dirX, s.dirZ, s.parts,
                      s.minSpin, s.maxSpin);
        return LoadEffect(target, xml, 2);
    }
    // Every cloud's vertices, at its place in the buffer, are its quads'.
    void ExpectVerticesFollowClouds(const COblaka& target) {
        const std::vector<SVertexDiffuseTexture> v = Vertices(target.GetVertexBuffer());
        // Runs on from cloud to cloud without a gap, so each cloud's place is the sum of the quads
        // before it, six vertices apiece.
        size_t at = 0;
        for (const COblaka::SCloud& cloud : target.GetClouds()) {
            for (const COblaka::SCloudParticle& q : cloud.quads) {
                // Vertex 0 is the quad's (x1, y1) corner: (-30, 20) scaled.
                const qrnmath::Vec3f corner =
                    q.position + q.right * (-30.0f * q.scaleX) + q.direction * (20.0f * q.scaleY);
                // Quad places are relative to their cloud. The drift is in the cloud's world
                // matrix and so doesn't show in the buffer.
                ASSERT_NEAR(v[at].x, corner.x, 1e-3f);
                ASSERT_NEAR(v[at].z, corner.z, 1e-3f);
                at += 6;
            }
        }
    }
    COblaka clouds{&core};
};

TEST_F(CloudsTest, StillQuadsAreNeverRewrittenWhileTheirCloudDrifts) {
    SeedGameRand(11);
    ASSERT_EQ(LoadClouds(clouds, {}), 0);
    ASSERT_EQ(clouds.GetClouds().size(), 3u);
    ExpectVerticesFollowClouds(clouds);
    const std::vector<SVertexDiffuseTexture> before = Vertices(clouds.GetVertexBuffer());
    const float x = clouds.GetClouds()[0].world.GetTranslation().x;
    // Only the world matrix may change here. The byte comparison below fails if even one quad is
    // written differently.
    clouds.Update(0.1f, nullptr);
    EXPECT_GT(clouds.GetClouds()[0].world.GetTranslation().x, x);
    EXPECT_EQ(std::memcmp(before.data(), Vertices(clouds.GetVertexBuffer()).data(),
                          before.size() * sizeof(SVertexDiffuseTexture)),
              0);
    const auto draws = DrawFrame(clouds);
    // Each cloud has its own matrix and so needs its own draw, unlike the rain, which draws its
    // pool in one.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].renderSetingName, L"MT_TEXTURE_ALPHA_CULL_NONE");
    EXPECT_FALSE(clouds.GetVertexBuffer().IsLocked());
}

TEST_F(CloudsTest, EqualForcesNeverMoveAndSpinningQuadsTurn) {
    SeedGameRand(3);
    Setup still;
    // Equal forces stop the drift, so the changes in the buffer come from the spin alone.
    still.minForce = still.maxForce = 80;
    still.minSpin = 0.5f;
    still.maxSpin = 0.5f;
    ASSERT_EQ(LoadClouds(clouds, still), 0);
    const std::vector<SVertexDiffuseTexture> before = Vertices(clouds.GetVertexBuffer());
    // 100 s in all; any drift would have had time to carry a cloud out of the band.
    for (int i = 0; i < 1000; ++i) clouds.Update(0.1f, nullptr);
    ASSERT_EQ(clouds.GetClouds().size(), 3u);
    EXPECT_FLOAT_EQ(clouds.GetClouds()[0].velocity.x, 0.0f);
    EXPECT_TRUE(clouds.GetClouds()[0].spinning);
    EXPECT_NE(std::memcmp(before.data(), Vertices(clouds.GetVertexBuffer()).data(),
                          before.size() * sizeof(SVertexDiffuseTexture)),
              0);
    // The rewritten vertices must still agree with the turned axes of their quads.
    ExpectVerticesFollowClouds(clouds);
}

TEST_F(CloudsTest, ACloudDiesOnlyPastTheEdgeItDriftsTo) {
    struct Row {
        float dirX, dirZ;
    } rows[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.dirX << ", " << row.dirZ);
        // Seeding again for each row gives all four directions the same random draws.
        SeedGameRand(5);
        COblaka c(&core);
        Setup s;
        s.clouds = 1;
        s.minForce = 100;
        // Barely above the minimum, because equal forces would leave the cloud still and the loop
        // would run to its limit.
        s.maxForce = 101;
        s.dirX = row.dirX;
        s.dirZ = row.dirZ;
        ASSERT_EQ(LoadClouds(c, s), 0);
        ASSERT_EQ(c.GetClouds().size(), 1u);
        int steps = 0;
        // The limit of 200 steps, 20 s, turns a cloud that never dies into a failure instead of an
        // endless loop.
        while (!c.GetClouds().empty() && steps < 200) {
            // Update can remove the cloud, so these references are taken afresh on each pass and
            // not used after it.
            const COblaka::SCloud& cloud = c.GetClouds()[0];
            const qrnmath::Vec3f& p = cloud.position;
            // Drifting to +x, the trailing side is boxMin.x. While the cloud lives, that side must
            // not be past 500, or it was kept too long.
            if (row.dirX > 0) {
                EXPECT_LE(p.x + cloud.boxMin.x, 500.0f);
            }
            // For the opposite drift the trailing side is boxMax, checked against the other end of
            // the band.
            if (row.dirX < 0) {
                EXPECT_GE(p.x + cloud.boxMax.x, -500.0f);
            }
            if (row.dirZ > 0) {
                EXPECT_LE(p.z + cloud.boxMin.z, 300.0f);
            }
            if (row.dirZ < 0) {
                EXPECT_GE(p.z + cloud.boxMax.z, 100.0f);
            }
            c.Update(0.1f, nullptr);
            ++steps;
        }
        EXPECT_TRUE(c.GetClouds().empty());
        EXPECT_LT(steps, 200);
    }
}

TEST_F(CloudsTest, LaterCloudsMoveDownTheBufferWhenOneDies) {
    SeedGameRand(21);
    Setup s;
    s.clouds = 6;
    ASSERT_EQ(LoadClouds(clouds, s), 0);
    size_t count = clouds.GetClouds().size();
    ASSERT_GE(count, 4u);
    // Stops at the first update that changes the number of clouds, so the buffer is checked right
    // after the removal.
    for (int i = 0; i < 400 && clouds.GetClouds().size() == count; ++i) clouds.Update(0.05f, nullptr);
    ASSERT_LT(clouds.GetClouds().size(), count);
    // Quads after the dead cloud must have moved down to close its gap; otherwise the running
    // index would meet stale vertices.
    ExpectVerticesFollowClouds(clouds);
}

TEST_F(CloudsTest, ANewAlphaReachesDrawnClouds) {
    SeedGameRand(2);
    ASSERT_EQ(LoadClouds(clouds, {}), 0);
    // The alpha is the top byte of the colour. A quad's own alpha is at least 0.5, about 127, so
    // 100 leaves a margin.
    const uint32_t alpha = Vertices(clouds.GetVertexBuffer())[0].color >> 24;
    ASSERT_GT(alpha, 100u);
    clouds.SetAlpha(0.5f);
    // No Update comes in between: SetAlpha itself must rewrite the buffer. The tolerance of 1
    // allows for rounding in both values.
    EXPECT_NEAR(static_cast<double>(Vertices(clouds.GetVertexBuffer())[0].color >> 24), alpha / 2.0, 1.0);
    // Values above 1 are clamped.
    clouds.SetAlpha(7.0f);
    EXPECT_FLOAT_EQ(clouds.GetAlpha(), 1.0f);
}

TEST_F(CloudsTest, OneQuadCloudsAndOversizedPoolsAreSafe) {
    Setup one;
    one.parts = 1;
    ASSERT_EQ(LoadClouds(clouds, one), 0);
    for (int i = 0; i < 50; ++i) clouds.Update(1.0f, nullptr);
    for (const COblaka::SCloud& cloud : clouds.GetClouds()) EXPECT_LE(cloud.quads.size(), 1u);

    COblaka big(&core);
    Setup huge;
    // 5000 clouds of up to 500 quads could ask for 2.5 million quads, so the number of clouds is
    // cut to fit kMaxQuads.
    huge.clouds = 5000;
    huge.parts = 500;
    ASSERT_EQ(LoadClouds(big, huge), 0);
    EXPECT_TRUE(log.HasProblem(L"fewer clouds are kept"));
    EXPECT_LE(big.GetVertexBuffer().GetVertexCount(), COblaka::kMaxQuads * 6);
}

TEST_F(CloudsTest, AMissingEmitterIsReported) {
    EXPECT_LT(LoadEffect(clouds, "<Properties MaxCountOblaka=\"2\"/>"), 0);
    EXPECT_TRUE(log.HasProblem(L"No find attribute NameModel"));
    // A missing attribute fails the load, but a name that matches no model is only reported, and
    // the load returns 0.
    EXPECT_EQ(LoadEffect(clouds, "<Properties NameModel=\"Nowhere\" MaxCountOblaka=\"2\"/>"), 0);
    EXPECT_TRUE(log.HasProblem(L"Load oblaka emiter model"));
    // With no emitter there are no clouds, and updating and drawing must still work.
    clouds.Update(1.0f, nullptr);
    EXPECT_TRUE(DrawFrame(clouds).empty());
}

}  // namespace
