// The sliding glint line: the model drawn twice with the line texture on
// stage 1 under its texture transform and the glint setting, and every
// state and the model's own look put back afterwards.
#include "RenderTestSupport.h"

#include "Objects/TextureGlint.h"
#include "QRNGame/StaticObject3D.h"

using qrncore::SDrawRecord;
using qrngame::CStaticObject3D;
using qrnmath::Mat4f;

namespace {

class GlintDraw : public rendertest::HeadlessRender {
protected:
    // The base is set up first, since loading the model and the texture needs its render system.
    void SetUp() override {
        HeadlessRender::SetUp();
        ASSERT_EQ(card.LoadModel(L"models.qrnm", L"Card", 15, 0), 1);
        ASSERT_TRUE(render().LoadTexture(L"hand.png", line));
    }
    template <typename F>
    std::vector<SDrawRecord> DrawFrame(F draw) {
        // EXPECT is used because a gtest ASSERT returns without a value and would not compile in a
        // function that returns one.
        EXPECT_EQ(render().Begin(), qrncore::QRN_OK);
        draw();
        EXPECT_EQ(render().End(), qrncore::QRN_OK);
        return Frame();
    }

    // Holds a pointer to the base class's core. Members of the derived class are destroyed before
    // the base, so the core outlives the card.
    CStaticObject3D card{&core};
    qrncore::CTexture line;
};

// The size test must come first: with a shorter text the unsigned subtraction would wrap and
// compare would throw.
bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST_F(GlintDraw, LineSlidesOnStageOneAndEverythingIsPutBack) {
    const Mat4f stage1Before = render().GetTransform(qrncore::D3DTS_TEXTURE1);
    auto frame = DrawFrame([&] {
        // The plain draw that follows in the same frame is the control: it shows any state the
        // glint left behind.
        qrngame::RenderTextureGlint(card, line, 0.25f);
        card.Render();
    });
    ASSERT_EQ(frame.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        const SDrawRecord& r = frame[static_cast<size_t>(i)];
        EXPECT_EQ(r.what, L"Card");
        EXPECT_EQ(r.renderSetingName, qrngame::kGlintSeting);
        EXPECT_TRUE(EndsWith(r.texture, L"card.png")) << "the model keeps its own texture on stage 0";
        EXPECT_TRUE(EndsWith(r.texture1, L"hand.png"));
        EXPECT_EQ(r.textureTransformFlags1, static_cast<uint32_t>(qrncore::D3DTTFF_COUNT2));
        // u' = 0.5 u + 0.25
        EXPECT_FLOAT_EQ(r.textureTransform1.m[0][0], 0.5f);
        // With two-component coordinates Direct3D 9 takes the offset from the third row of the
        // matrix. A u of 0.4 becomes 0.45, and v keeps its scale of 1.
        EXPECT_FLOAT_EQ(r.textureTransform1.m[2][0], 0.25f);
        EXPECT_FLOAT_EQ(r.textureTransform1.m[1][1], 1.0f);
    }
    const SDrawRecord& after = frame[2];
    EXPECT_EQ(after.renderSetingName, L"MT_CARD");
    EXPECT_TRUE(after.texture1.empty());
    EXPECT_EQ(after.textureTransformFlags1, static_cast<uint32_t>(qrncore::D3DTTFF_DISABLE));
    EXPECT_EQ(render().GetTransform(qrncore::D3DTS_TEXTURE1), stage1Before);
    EXPECT_EQ(render().GetTextureStageState(0, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS),
              static_cast<uint32_t>(qrncore::D3DTTFF_DISABLE));
    // Stage 1 reading coordinate set 1 is the Direct3D default.
    EXPECT_EQ(render().GetTextureStageState(1, qrncore::D3DTSS_TEXCOORDINDEX), 1u);
}

TEST_F(GlintDraw, NothingIsDrawnWithoutTheLineOrTheModel) {
    qrncore::CTexture none;
    CStaticObject3D empty(&core);
    auto frame = DrawFrame([&] {
        // Each call lacks one thing, first a loaded texture, then a loaded model, and neither may
        // leave a draw in the record.
        qrngame::RenderTextureGlint(card, none, 0.5f);
        qrngame::RenderTextureGlint(empty, line, 0.5f);
    });
    EXPECT_TRUE(frame.empty());
}
