// Numbered textures (ANIMTEXTURE3D), texture loops (ANIM_TEXTURE_LOOP) and
// scrolling textures (MOVE_TEXTURE).
#include "EffectAnimFixture.h"
#include "Objects/AnimTexture3D.h"
#include "Objects/EffectKinds.h"
#include "Objects/ROAnimTextureLoop.h"
#include "Objects/ROMoveTexture.h"

namespace {

using effecttest::EffectAnimTest;

// Loads each kind of texture effect from a properties string, advances it with Update and reads
// the outcome from the draw records: which texture was bound, the material's tint, or the texture
// transform. Stepped kinds are checked by index and file name, scrolling ones by their offsets.
// DrawFrame records a frame without advancing the effect, so time passes through Update alone. The
// helper here returns a marker text for an empty record, so a comparison fails with a readable
// message instead of indexing an empty vector.
std::wstring DrawnTexture(const std::vector<qrncore::SDrawRecord>& drawn) {
    return drawn.empty() ? L"<nothing>" : drawn[0].texture.str();
}

TEST_F(EffectAnimTest, NumberedTexturesEndAtTheFirstMissingOneAndStepAtTheirInterval) {
    CAnimTexture3D anim(&core);
    ASSERT_EQ(LoadEffect(anim, R"(<Properties NameModel="Cursor" BaseTexture="Data\Textures\cursor"
                                              ExtTexture=".png" DeltaTime="0.5"/>)"),
              0);
    // Files 01 to 07 load and the search ends at 08. That miss is the normal end of the series, so
    // it must not be logged as a problem.
    EXPECT_EQ(anim.GetTextureCount(), 7);
    EXPECT_FALSE(log.HasProblem(L"cursor08"));
    EXPECT_EQ(DrawnTexture(DrawFrame(anim)), L"Data\\Textures\\cursor01.png");
    anim.Update(0.5f, nullptr);
    EXPECT_EQ(DrawnTexture(DrawFrame(anim)), L"Data\\Textures\\cursor02.png");
    // 3.1 s holds six whole intervals of 0.5 s, and index 1 + 6 wraps at 7 to 0.
    anim.Update(3.1f, nullptr);  // six steps: round to 01
    EXPECT_EQ(anim.GetIndex(), 0);

    // DeltaTime 0 stays on the first; a vanishing one takes no time.
    for (const char* delta : {"0", "1e-30"}) {
        SCOPED_TRACE(delta);
        CAnimTexture3D other(&core);
        ASSERT_EQ(LoadEffect(other, std::string(R"(<Properties NameModel="Cursor" BaseTexture="Data\Textures\cursor"
                                   ExtTexture=".png" DeltaTime=")") + delta + "\"/>"),
                  0);
        // With 1e-30 this step spans about 5e28 intervals, far beyond an int, and subtracting them
        // one by one would never finish. The index reached is not meaningful, so for that value
        // just its range is checked.
        other.Update(0.05f, nullptr);
        EXPECT_GE(other.GetIndex(), 0);
        EXPECT_LT(other.GetIndex(), 7);
        if (std::string(delta) == "0") {
            EXPECT_EQ(other.GetIndex(), 0);
        }
    }
}

// A scene's 2D object: drawn through the interface camera where the model
// file places it, also after the scene puts its objects back.
TEST_F(EffectAnimTest, NumberedTexturesDrawAtTheirPlacementThroughTheInterfaceCamera) {
    CAnimTexture3D anim(&core);
    ASSERT_EQ(LoadEffect(anim, R"(<Properties NameModel="Cursor" BaseTexture="Data\Textures\cursor"
                                              ExtTexture=".png"/>)"),
              0);
    anim.SetRender2D(1);
    // The scene's reset is imitated in this order: the location is cleared to identity, then
    // LoadTransformForMesh brings back the model file's placement, (10, 0, 20), which the draw
    // must show as its world matrix.
    anim.SetLocationMatrix3D(qrnmath::Mat4f::Identity());
    anim.LoadTransformForMesh();
    const std::vector<qrncore::SDrawRecord> drawn = DrawFrame(anim);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].world, qrnmath::Mat4f::Translation(10, 0, 20));
    EXPECT_EQ(drawn[0].projection, render().GetInterfaceProjection());
    EXPECT_EQ(drawn[0].view, render().GetInterfaceView());
    EXPECT_EQ(drawn[0].texture.str(), L"Data\\Textures\\cursor01.png");
}

TEST_F(EffectAnimTest, NumberedTexturesFailuresAreLoggedAndAMissingMeshStaysEmpty) {
    CAnimTexture3D anim(&core);
    // A mesh that cannot be found is logged yet the load returns 0, while a missing NameModel or
    // BaseTexture below gives a negative result.
    EXPECT_EQ(LoadEffect(anim, R"(<Properties NameModel="NoSuchMesh" BaseTexture="Data\Textures\cursor"/>)"), 0);
    EXPECT_TRUE(log.HasProblem(L"Load animation texture mesh model."));
    EXPECT_TRUE(DrawFrame(anim).empty());
    EXPECT_LT(LoadEffect(anim, R"(<Properties BaseTexture="x"/>)"), 0);
    EXPECT_TRUE(log.HasProblem(L"No find attribute NameModel"));
    EXPECT_LT(LoadEffect(anim, R"(<Properties NameModel="Cursor"/>)"), 0);
    EXPECT_TRUE(log.HasProblem(L"No find attribute BaseTexture"));
}

TEST_F(EffectAnimTest, TextureLoopCyclesCapsAndKeepsATintedMaterial) {
    std::unique_ptr<qrngame::CBaseObject> object = CreateEffect(L"ANIM_TEXTURE_LOOP", &core);
    // The cast checks that the kind name creates this class; the unique_ptr keeps ownership, so
    // the raw pointer is valid while it lives.
    auto* loop = dynamic_cast<CROAnimTextureLoop*>(object.get());
    ASSERT_NE(loop, nullptr);
    // Textures 08 and up are missing: their steps keep the texture before.
    ASSERT_EQ(LoadEffect(*loop, R"(<Properties NameModel="Foam" CountKadr="40" CountKadrSek="32"
                                      TextreName="Data\Textures\foam" TextreName2=".png" Color="0x80FF0000"/>)"),
              0);
    // The count is capped at 32 and includes the steps whose files are missing, so the cycle keeps
    // its length with seven textures loaded.
    EXPECT_EQ(loop->GetTextureCount(), 32);
    EXPECT_TRUE(log.HasProblem(L"CountKadr 40 is above 32"));
    EXPECT_TRUE(log.HasProblem(L"foam08.png"));
    loop->Update(3.0f / 32.0f, nullptr);
    // Three intervals of 1/32 s give index 2, and as file numbers start at 01, index 2 shows
    // foam03.
    EXPECT_EQ(loop->GetIndex(), 2);
    std::vector<qrncore::SDrawRecord> drawn = DrawFrame(*loop);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].texture, L"Data\\Textures\\foam03.png");
    EXPECT_FLOAT_EQ(drawn[0].materialDiffuse.x, 1.0f);
    EXPECT_FLOAT_EQ(drawn[0].materialDiffuse.y, 0.0f);
    // The colour is read as alpha, red, green, blue: 0x80 gives alpha 128/255, about 0.502, and FF
    // gives full red.
    EXPECT_NEAR(drawn[0].materialAlpha, 128.0f / 255.0f, 1e-3f);
    // One jump goes from index 2 to 12, passing the steps of foam04 to foam07 without taking their
    // textures.
    loop->Update(10.0f / 32.0f, nullptr);  // step 12: no texture, foam03 stays
    EXPECT_EQ(DrawFrame(*loop)[0].texture, L"Data\\Textures\\foam03.png");
    // A step far past the cycle stays inside it.
    loop->Update(1000.3f, nullptr);
    EXPECT_GE(loop->GetIndex(), 0);
    EXPECT_LT(loop->GetIndex(), 32);

    // A model that does not load leaves the effect in place, drawing nothing.
    CROAnimTextureLoop empty(&core);
    EXPECT_EQ(LoadEffect(empty, R"(<Properties NameModel="NoSuch" CountKadr="2" CountKadrSek="2"/>)"), 0);
    empty.Update(0.3f, nullptr);
    EXPECT_TRUE(DrawFrame(empty).empty());
}

struct SScrollRow {
    const char* what;
    const char* properties;
    float dt;
    float u;
    float v;
};

TEST_F(EffectAnimTest, ScrollingTextureOffsetsWrapAndReachTheDrawRecord) {
    // Each row loads a fresh effect and makes one Update of dt; u and v are the expected offsets.
    // Whole turns are dropped: 0.5 x 3 = 1.5 leaves 0.5, and 1000.25 leaves 0.25. In the second
    // row Vu replaces Vx, so 2 x 0.25 = 0.5.
    const SScrollRow rows[] = {
        {"0.5 a second for 3 s wraps to 0.5", R"(Vu="0.5")", 3.0f, 0.5f, 0.0f},
        {"Vu read after Vx wins", R"(Vx="1" Vu="2" Vy="0.1")", 0.25f, 0.5f, 0.025f},
        {"a fast scroll stays inside one cycle", R"(Vu="1000.25")", 1.0f, 0.25f, 0.0f},
        {"the start offset", R"(Dx="0.2" Dy="0.3")", 1.0f, 0.2f, 0.3f},
        {"Infinity 0 holds it", R"(Vu="1" Infinity="0")", 0.5f, 0.0f, 0.0f},
    };
    for (const SScrollRow& row : rows) {
        SCOPED_TRACE(row.what);
        CROMoveTexture scroll(&core);
        ASSERT_EQ(LoadEffect(scroll, std::string(R"(<Properties NameModel="Water" )") + row.properties + "/>"), 0);
        scroll.Update(row.dt, nullptr);
        EXPECT_NEAR(scroll.GetU(), row.u, 1e-3f);
        EXPECT_NEAR(scroll.GetV(), row.v, 1e-3f);
        const std::vector<qrncore::SDrawRecord> drawn = DrawFrame(scroll);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].what, L"Water");
        // For two-component coordinates the third row of the matrix holds the shift, u in column 0
        // and v in column 1.
        EXPECT_NEAR(drawn[0].textureTransform0.m[2][0], row.u, 1e-3f);
        EXPECT_NEAR(drawn[0].textureTransform0.m[2][1], row.v, 1e-3f);
        EXPECT_EQ(drawn[0].textureTransformFlags0, uint32_t{qrncore::D3DTTFF_COUNT2});
        // The transform is undone after the draw.
        EXPECT_EQ(render().GetTextureStageState(0, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS),
                  uint32_t{qrncore::D3DTTFF_DISABLE});
    }

    // Play restarts from 0 (not from Dx), backwards with 1; Stop keeps it.
    CROMoveTexture scroll(&core);
    ASSERT_EQ(LoadEffect(scroll, R"(<Properties NameModel="Water" Vu="0.25" Dx="0.5" AsOverlay="2"/>)"), 0);
    scroll.Play(1);
    scroll.Update(1.0f, nullptr);
    // One second at 0.25 backwards from 0 gives -0.25; starting from Dx would have given 0.25. A
    // negative offset keeps its sign and is not wrapped to 0.75.
    EXPECT_FLOAT_EQ(scroll.GetU(), -0.25f);
    scroll.Stop(1);
    scroll.Update(1.0f, nullptr);
    EXPECT_FLOAT_EQ(scroll.GetU(), -0.25f);
    EXPECT_EQ(DrawFrame(scroll).size(), 2u);  // two overlay passes
}

}  // namespace
