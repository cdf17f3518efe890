// The CPU particle pool: age rules, the full pool, removal by swapping, the
// quads written for each particle (corners, sizes, texture strips, packed
// colours) and what a bad pool description gives.
#include <cstring>

#include "EffectFixture.h"
#include "Objects/PointsSystem.h"

namespace {

using qrncore::SVertexDiffuseTexture;

// The base class is built before this member pool, so render() can already be called in the
// initialiser below. Tests with rows reuse one pool and call Init again for each row, which must
// leave no particles from the row before.
class PointsSystemTest : public effecttest::EffectTest {
protected:
    // Fields not set here keep their defaults, and the tests count on two of them: a half size of
    // 5 on both axes and the colour 0x55FFFFFF.
    SPointsSystemDesc Desc(int capacity, float lifetime) {
        SPointsSystemDesc desc;
        desc.textureName = L"particle.png";
        desc.capacity = capacity;
        desc.lifetime = lifetime;
        return desc;
    }
    // Returns a copy, so a result taken before a later Step or BuildVertices still holds the old
    // frame and can be compared with the new one.
    std::vector<SVertexDiffuseTexture> Vertices(const PointsSystem& pool) {
        const auto& bytes = pool.GetVertexBuffer().Data()->bytes;
        std::vector<SVertexDiffuseTexture> vertices(bytes.size() / sizeof(SVertexDiffuseTexture));
        std::memcpy(vertices.data(), bytes.data(), vertices.size() * sizeof(SVertexDiffuseTexture));
        return vertices;
    }
    PointsSystem system{&render()};
};

TEST_F(PointsSystemTest, EachLifetimeSignHasItsAgeRule) {
    struct Row {
        float lifetime;
        float step;
        int countAfter;
        float ageAfter;
    } rows[] = {
        {1.0f, 1.5f, 0, 0.0f},     // aged past its lifetime: removed
        {1.0f, 0.5f, 1, 0.5f},     // still young
        {-1.0f, 0.4f, 1, -0.4f},   // counts down
        {-1.0f, 1.5f, 1, 0.0f},    // past the (negative) lifetime: back to 0
        {0.0f, 5.0f, 1, 0.0f},     // never ages
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "lifetime " << row.lifetime << " step " << row.step);
        // Init gives 1 for success and 0 for a refusal, unlike LoadEffect in the rain and cloud
        // tests, where 0 is success.
        ASSERT_EQ(system.Init(Desc(4, row.lifetime)), 1);
        // Arguments one and three are the x and z of the place, the seventh is the starting age
        // and the eighth the turn in radians per second.
        system.Emit(0, 0, 0, 0, 0, 0, 0, 0);
        system.Step(row.step);
        ASSERT_EQ(system.GetCount(), row.countAfter);
        // A removed particle leaves no record at index 0, so its age is read only when one is
        // still alive.
        if (row.countAfter) {
            EXPECT_FLOAT_EQ(system.Particle(0).age, row.ageAfter);
        }
    }
    // The curves see age / lifetime from 0 to 1, and 0 without a lifetime.
    SPointParticle p;
    // Both values are negative on a countdown, so the quotient is positive: -0.5 / -2 = 0.25.
    p.lifetime = -2.0f;
    p.age = -0.5f;
    EXPECT_FLOAT_EQ(PointsSystem::NormalisedAge(p), 0.25f);
    // A plain division would be by zero here, and the age of -0.5 left from above must not matter.
    p.lifetime = 0.0f;
    EXPECT_FLOAT_EQ(PointsSystem::NormalisedAge(p), 0.0f);
}

TEST_F(PointsSystemTest, AFullPoolDropsBirthsAndADeadRecordTakesTheLastOne) {
    ASSERT_EQ(system.Init(Desc(3, 1.0f)), 1);
    // 0.9 + 0.2 = 1.1 passes the lifetime of 1, while the others only reach 0.2.
    system.Emit(1, 0, 0, 0, 0, 0, 0.9f, 0);  // dies in the next step
    system.Emit(2, 0, 0, 0, 0, 0, 0.0f, 0);
    system.Emit(3, 0, 0, 0, 0, 0, 0.0f, 0);
    // The pool already holds three, so this birth is lost and Newest() still gives the one at x 3.
    system.Emit(4, 0, 0, 0, 0, 0, 0.0f, 0);
    ASSERT_EQ(system.GetCount(), 3);
    EXPECT_FLOAT_EQ(system.Newest().position.x, 3.0f);
    system.Step(0.2f);
    ASSERT_EQ(system.GetCount(), 2);
    // The last record, x 3, fills the hole at index 0 and x 2 stays at index 1. Indices are
    // therefore not stable across a Step that removes something.
    EXPECT_FLOAT_EQ(system.Particle(0).position.x, 3.0f);
    EXPECT_FLOAT_EQ(system.Particle(1).position.x, 2.0f);
    // Both were stepped once.
    EXPECT_FLOAT_EQ(system.Particle(0).age, 0.2f);
}

TEST_F(PointsSystemTest, MotionAddsAccelerationDragAndSpin) {
    SPointsSystemDesc desc = Desc(2, 10.0f);
    desc.acceleration = {0, 0, 10};
    desc.drag = 0.1f;
    ASSERT_EQ(system.Init(desc), 1);
    // The last argument is half of pi, so one step of 1 s makes a quarter turn.
    system.Emit(0, 0, 0, 0, 0, 0, 0, 1.5707963f);
    system.Step(1.0f);
    const SPointParticle& p = system.Particle(0);
    // v = 10, then less 1 x 0.1 x |v| x v = 10 x (1 - 1).
    EXPECT_NEAR(p.velocity.z, 0.0f, 1e-4f);
    // A quarter turn: +z turns to +x.
    EXPECT_NEAR(p.direction.x, 1.0f, 1e-4f);
    // The turn is a rounded half pi, so the cosine is only close to zero and needs a tolerance.
    EXPECT_NEAR(p.direction.z, 0.0f, 1e-4f);
}

TEST_F(PointsSystemTest, QuadsFollowTheCornerTableSizesAndDirection) {
    ASSERT_EQ(system.Init(Desc(2, 0.0f)), 1);
    system.Emit(100, 0, 50, 0, 0, 0, 0, 0);
    system.Emit(0, 0, 0, 0, 0, 0, 0, 0);
    // Sizes and direction must be set before the Step below, because that call writes the quads.
    system.Newest().sizeX = 3;
    system.Newest().sizeY = 6;
    system.Newest().direction = {1, 0, 0};
    // A step of 0 writes the vertices without moving the particles.
    system.Step(0.0f);
    const std::vector<SVertexDiffuseTexture> v = Vertices(system);
    // Two particles at six vertices each, two triangles per quad.
    ASSERT_EQ(v.size(), 12u);
    // Default half size 5 on both axes; direction +z, across -x.
    struct Corner {
        // Vertices 2 and 3 coincide, as do 0 and 5: the two triangles share that diagonal. v is 0
        // at the end the particle points to (z 55) and 1 behind it.
        float x, z, u, vv;
    } first[] = {{95, 55, 0, 0}, {95, 45, 0, 1}, {105, 45, 1, 1}, {105, 45, 1, 1}, {105, 55, 1, 0}, {95, 55, 0, 0}};
    for (int j = 0; j < 6; ++j) {
        SCOPED_TRACE(j);
        EXPECT_FLOAT_EQ(v[j].x, first[j].x);
        EXPECT_FLOAT_EQ(v[j].z, first[j].z);
        EXPECT_FLOAT_EQ(v[j].u, first[j].u);
        EXPECT_FLOAT_EQ(v[j].v, first[j].vv);
        EXPECT_EQ(v[j].color, 0x55FFFFFFu);
    }
    // Sizes 3 across, 6 along +x (twice as long as wide): across is +z.
    EXPECT_FLOAT_EQ(v[6].x, 6.0f);
    EXPECT_FLOAT_EQ(v[6].z, 3.0f);
    // Vertex 8 is the second quad's vertex 2, the corner diagonally opposite vertex 6, so both
    // signs flip.
    EXPECT_FLOAT_EQ(v[8].x, -6.0f);
    EXPECT_FLOAT_EQ(v[8].z, -3.0f);
}

TEST_F(PointsSystemTest, CurvesPickStripsAndColoursAndAlphaIsPackedFromTheMultiplier) {
    SPointsSystemDesc desc = Desc(1, 2.0f);
    desc.frameCount = 4;
    // At t 0.5 this gives strip 2, whose left edge is 2 / 4 = 0.5 and right edge 3 / 4 = 0.75.
    desc.frameCurve = [](float t) { return t >= 0.5f ? 2 : 0; };
    desc.colourCurve = [](float) { return 0x80FF0000u; };
    // 1 + 0.5 = 1.5 replaces the default half size of 5, hence x -1.5 at vertex 0.
    desc.sizeCurve = [](float t) { return 1.0f + t; };
    ASSERT_EQ(system.Init(desc), 1);
    system.Emit(0, 0, 0, 0, 0, 0, 1.0f, 0);  // t 0.5
    system.SetAlpha(0.5f);
    system.BuildVertices();
    std::vector<SVertexDiffuseTexture> v = Vertices(system);
    // Third of four strips: u from 0.5 to 0.75.
    for (int j : {0, 1, 5}) EXPECT_FLOAT_EQ(v[j].u, 0.5f);
    for (int j : {2, 3, 4}) EXPECT_FLOAT_EQ(v[j].u, 0.75f);
    EXPECT_FLOAT_EQ(v[0].x, -1.5f);
    // 0x80 / 255 x 0.5 = 0.251 -> 64.
    EXPECT_EQ(v[0].color, 0x40FF0000u);

    // Alpha 0: transparent but still drawn.
    system.SetAlpha(0.0f);
    // Rebuilding without a Step keeps the age at 1, so only the alpha byte differs from the
    // previous quads.
    system.BuildVertices();
    EXPECT_EQ(Vertices(system)[0].color, 0x00FF0000u);
    const auto draws = DrawFrame(system);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].primitiveCount, 2);
    EXPECT_EQ(draws[0].renderSetingName, L"MT_PARTICLE");
}

TEST_F(PointsSystemTest, ABufferThatCannotBeLockedSkipsTheFrame) {
    ASSERT_EQ(system.Init(Desc(2, 0.0f)), 1);
    system.Emit(0, 0, 0, 0, 0, 0, 0, 0);
    system.Step(0.0f);
    const std::vector<SVertexDiffuseTexture> before = Vertices(system);
    qrncore::CVertexBuffer other = system.GetVertexBuffer();  // shares the memory
    void* memory = nullptr;
    ASSERT_GE(other.Lock(0, 0, &memory, 0), 0);
    system.Emit(50, 0, 0, 0, 0, 0, 0, 0);
    // The lock is still held through the other handle, so this Step can't write the new particle
    // at x 50 and must report it.
    system.Step(0.0f);
    EXPECT_TRUE(log.HasProblem(L"Lock vertex buffer particle."));
    other.Unlock();
    // The buffer still holds the whole earlier frame, with no part of the new one.
    EXPECT_EQ(std::memcmp(before.data(), Vertices(system).data(), before.size() * sizeof(SVertexDiffuseTexture)), 0);
}

TEST_F(PointsSystemTest, PackingRoundsAndSaturates) {
    // The first argument lands in the top byte and the last in the lowest. 1.5 saturates to 0xFF,
    // -1 to 0, and 0.5 x 255 = 127.5 rounds up to 0x80.
    EXPECT_EQ(PackColour(1.5f, 0.0f, -1.0f, 0.5f), 0xFF000080u);
    // 0.002 x 255 = 0.51, which rounds to 1 where cutting off the fraction would give 0.
    EXPECT_EQ(PackChannel(0.002f), 1u);
    EXPECT_EQ(PackChannel(std::nanf("")), 0u);
}

TEST_F(PointsSystemTest, ABadDescriptionIsRefusedWithItsReason) {
    struct Row {
        int capacity;
        const wchar_t* texture;
        const wchar_t* fault;
    } rows[] = {
        {0, L"particle.png", L"refused"},
        {PointsSystem::kMaxCapacity + 1, L"particle.png", L"refused"},
        {5, L"no_such.png", L"No find texture for PointsSystem"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.capacity);
        SPointsSystemDesc desc = Desc(row.capacity, 1.0f);
        desc.textureName = row.texture;
        EXPECT_EQ(system.Init(desc), 0);
        EXPECT_TRUE(log.HasProblem(row.fault));
        // A refused pool must still accept Emit, Step and a draw, and show nothing.
        system.Emit(0, 0, 0, 0, 0, 0, 0, 0);
        system.Step(0.1f);
        EXPECT_TRUE(DrawFrame(system).empty());
    }
    // A long texture name is kept whole.
    SPointsSystemDesc desc = Desc(1, 1.0f);
    // 124 characters with the extension; the logged message must contain them all.
    desc.textureName = std::wstring(120, L'a') + L".png";
    EXPECT_EQ(system.Init(desc), 0);
    EXPECT_TRUE(log.HasProblem(std::wstring(120, L'a') + L".png"));
}

}  // namespace
