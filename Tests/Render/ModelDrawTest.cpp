// Models drawn through the render system, seen in the headless draw record:
// what was drawn with which texture, setting, transform, alpha and blending,
// in each pass; and the state left as it was.
#include "RenderTestSupport.h"

#include "QRNGame/Camera.h"
#include "QRNGame/GameLight.h"
#include "QRNGame/StaticObject3D.h"

using qrncore::SDrawRecord;
using qrngame::CStaticObject3D;
using qrnmath::Mat4f;
using qrnmath::Vec3f;

namespace {

class ModelDraw : public rendertest::HeadlessRender {
protected:
    // Draws in one frame what `draw` draws and returns the frame's record.
    template <typename F>
    std::vector<SDrawRecord> DrawFrame(F draw) {
        EXPECT_EQ(render().Begin(), qrncore::QRN_OK);
        draw();
        EXPECT_EQ(render().End(), qrncore::QRN_OK);
        return Frame();
    }
};

bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST_F(ModelDraw, TexturedModelIsRecordedWithTextureSettingTransformAndAlpha) {
    CStaticObject3D card(&core);
    ASSERT_EQ(card.LoadModel(L"models.qrnm", L"Card", 15, 0), 1);
    card.SetAlpha(0.5f);
    const uint32_t lightingBefore = render().GetRenderState(qrncore::D3DRS_LIGHTING);

    auto frame = DrawFrame([&] { card.Render(); });
    ASSERT_EQ(frame.size(), 1u);
    const SDrawRecord& r = frame[0];
    EXPECT_EQ(r.what, L"Card");
    EXPECT_EQ(r.subMesh, 0);
    EXPECT_TRUE(EndsWith(r.texture, L"card.png")) << std::string(r.texture.begin(), r.texture.end());
    EXPECT_EQ(r.renderSetingName, L"MT_CARD");
    EXPECT_FALSE(r.lighting);  // the setting's state
    EXPECT_EQ(r.world, card.GetTempMatrix3D());
    EXPECT_EQ(r.world.GetTranslation(), Vec3f(-200, 10, 100));
    EXPECT_FLOAT_EQ(r.materialAlpha, 0.5f);
    EXPECT_TRUE(r.alphaBlend) << "a fading model is blended whatever its setting says";
    EXPECT_EQ(r.primitive, qrncore::D3DPT_TRIANGLELIST);
    EXPECT_EQ(r.primitiveCount, 2);
    // Interface objects go through the interface camera.
    EXPECT_EQ(r.view, render().GetInterfaceView());
    EXPECT_EQ(r.projection, render().GetInterfaceProjection());

    // The draw leaves the state as it found it.
    EXPECT_EQ(render().GetBoundRenderSeting(), -1);
    EXPECT_EQ(render().GetRenderState(qrncore::D3DRS_LIGHTING), lightingBefore);
    EXPECT_EQ(render().GetState().textures[0], nullptr);

    // A scene object goes through the camera that was set.
    qrngame::CCamera camera(&core);
    camera.SetWideKoef(1.25f, 1.0f);
    camera.ApplyTransforms();
    card.SetRender2D(0);
    card.SetAlpha(1.0f);
    frame = DrawFrame([&] { card.Render(); });
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].view, camera.GetViewMatrix());
    EXPECT_EQ(frame[0].projection, camera.GetProjectionMatrix(1));
    EXPECT_FLOAT_EQ(frame[0].materialAlpha, 1.0f);
    EXPECT_FALSE(frame[0].alphaBlend);
}

// A draw puts back just what it changed: after every pass, over parts with
// their own settings and textures, the whole state is the caller's again.
TEST_F(ModelDraw, EveryPassLeavesTheWholeStateAsItFoundIt) {
    CStaticObject3D card(&core), parts(&core);
    ASSERT_EQ(card.LoadModel(L"models.qrnm", L"Card", 15, 0), 1);
    ASSERT_EQ(parts.LoadModel(L"models.qrnm", L"Two_parts", 15, 0), 1);
    qrncore::CTexture given;
    ASSERT_TRUE(render().LoadTexture(L"arrow.png", given));
    ASSERT_EQ(render().Begin(), qrncore::QRN_OK);
    render().BindTexture(0, given);
    render().SetRenderState(qrncore::D3DRS_ALPHABLENDENABLE, 0);
    render().SetSamplerState(1, qrncore::D3DSAMP_MINFILTER, qrncore::D3DTEXF_LINEAR);
    const qrncore::SPipelineState before = render().GetState();
    const int boundBefore = render().GetBoundRenderSeting();
    card.SetAlpha(0.5f);
    card.Render();
    card.RenderAsOverlay(0.4f);
    card.RenderShadow(5.0f, -7.0f, 0.5f, {1.0f, 0.0f, 0.0f, 1.0f});
    card.RenderTruncateTexture();
    parts.RenderEx(1, 1, 1, 1);
    parts.Render();
    rendertest::ExpectStateAsBefore(before, render().GetState());
    EXPECT_EQ(render().GetBoundRenderSeting(), boundBefore);
    EXPECT_EQ(render().End(), qrncore::QRN_OK);
    EXPECT_EQ(Frame().size(), 8u) << "four passes of one part, two draws of two parts";
}

TEST_F(ModelDraw, OverlayShadowAndMaskPasses) {
    CStaticObject3D card(&core);
    ASSERT_EQ(card.LoadModel(L"models.qrnm", L"Card", 15, 0), 1);
    auto frame = DrawFrame([&] {
        card.RenderAsOverlay(0.4f);
        card.RenderShadow(5.0f, -7.0f, 0.5f, {1.0f, 0.0f, 0.0f, 1.0f});
        card.RenderTruncateTexture();
        card.RenderAsOverlay(0.0f);  // nothing to add
    });
    ASSERT_EQ(frame.size(), 3u);

    const SDrawRecord& overlay = frame[0];
    EXPECT_TRUE(overlay.alphaBlend);
    EXPECT_EQ(overlay.srcBlend, static_cast<uint32_t>(qrncore::D3DBLEND_SRCALPHA));
    EXPECT_EQ(overlay.destBlend, static_cast<uint32_t>(qrncore::D3DBLEND_ONE));
    EXPECT_FLOAT_EQ(overlay.materialAlpha, 0.4f);

    const SDrawRecord& shadow = frame[1];
    EXPECT_EQ(shadow.textureFactor, 0x80FF0000u) << "red at half the alpha";
    EXPECT_FALSE(shadow.lighting);
    EXPECT_EQ(shadow.world.GetTranslation(), Vec3f(-195, 10, 93));
    EXPECT_TRUE(EndsWith(shadow.texture, L"card.png")) << "the texture's alpha shapes the shadow";

    const SDrawRecord& mask = frame[2];
    EXPECT_EQ(mask.colorWrite, 0u);
    EXPECT_TRUE(mask.zEnable);
}

TEST_F(ModelDraw, EverySubMeshIsDrawnAndAMissingTextureIsLoggedOnce) {
    testsupport::LogCatcher log;
    CStaticObject3D parts(&core);
    ASSERT_EQ(parts.LoadModel(L"models.qrnm", L"Two_parts", 15, 0), 1);
    for (int i = 0; i < 3; ++i) {
        auto frame = DrawFrame([&] { parts.Render(); });
        ASSERT_EQ(frame.size(), 2u);
        EXPECT_EQ(frame[1].subMesh, 1);
        EXPECT_EQ(frame[1].texture, L"") << "drawn untextured";
        // The second part's vertices lie 20..30 along x in model space.
        EXPECT_EQ(frame[1].boundsMin.x, 20.0f);
        EXPECT_EQ(frame[1].boundsMax.x, 30.0f);
    }
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error), 1);

    // Outside a frame and without a model nothing is drawn, quietly.
    CStaticObject3D empty(&core);
    EXPECT_EQ(empty.LoadModel(L"models.qrnm", L"No_such_model", 15, 0), 0);
    auto frame = DrawFrame([&] { empty.Render(); });
    EXPECT_TRUE(frame.empty());
    parts.Render();
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error), 1);
}

// A texture a model file names that cannot be found is told once for the
// file and the name, naming a model, however many objects draw it; a
// picture the file embeds is drawn from the file, one texture for every
// object.
TEST_F(ModelDraw, APictureOfTheFileIsSharedAndAMissingOneToldOncePerFile) {
    testsupport::LogCatcher log;
    CStaticObject3D a(&core), b(&core);
    ASSERT_EQ(a.LoadModel(L"models.qrnm", L"Two_parts", 15, 0), 1);
    ASSERT_EQ(b.LoadModel(L"models.qrnm", L"Two_parts", 15, 0), 1);
    for (int i = 0; i < 2; ++i) DrawFrame([&] { a.Render(); b.Render(); });
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"missing.png"), 1);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"models.qrnm: model \"Two_parts\": texture missing.png is "
                                                    L"found neither by name nor in the file; drawn untextured."),
              1);

    const std::wstring peer =
        qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Tests/Models/fixtures/peer/source.glb");
    CStaticObject3D c(&core), d(&core);
    ASSERT_EQ(c.LoadModel(peer, L"S_board", 15, 0), 1);
    ASSERT_EQ(d.LoadModel(peer, L"S_board", 15, 0), 1);
    auto frame = DrawFrame([&] { c.Render(); d.Render(); });
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_TRUE(EndsWith(frame[0].texture, L"source.glb#0")) << std::string(frame[0].texture.begin(), frame[0].texture.end());
    EXPECT_EQ(c.GetMesh()->GetFileImage(0, 0)->Data(), d.GetMesh()->GetFileImage(0, 0)->Data());
    EXPECT_EQ(log.CountProblems(L"source.glb"), 0);
}

// A model made ahead of its first draw (a piece waiting in a pool) reads
// its pictures when it is readied, outside any frame: a missing one is told
// then, and its draws in play read and tell nothing more.
TEST_F(ModelDraw, AReadiedModelReadsItsPicturesBeforeItsFirstDraw) {
    testsupport::LogCatcher log;
    CStaticObject3D card(&core), parts(&core);
    ASSERT_EQ(card.LoadModel(L"models.qrnm", L"Card", 15, 0), 1);
    ASSERT_EQ(parts.LoadModel(L"models.qrnm", L"Two_parts", 15, 0), 1);
    card.PrepareDraw();
    parts.PrepareDraw();
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"missing.png"), 1) << "told when readied";
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"missing.png"), 1);
    parts.PrepareDraw();
    auto frame = DrawFrame([&] { card.Render(); parts.Render(); });
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_TRUE(EndsWith(frame[0].texture, L"card.png")) << std::string(frame[0].texture.begin(), frame[0].texture.end());
    EXPECT_EQ(frame[2].texture, L"") << "drawn untextured";
    EXPECT_EQ(log.Count(L"missing.png"), 2) << "nothing more told by readying again or drawing";
}

TEST_F(ModelDraw, RenderSystemModelLookUps) {
    testsupport::LogCatcher log;
    EXPECT_EQ(render().GetCountModel(L"models.qrnm"), 2);
    EXPECT_EQ(render().GetCountModel(L"nothing.qrnm"), 0);
    qrncore::CMesh mesh;
    EXPECT_EQ(render().LoadMesh(L"models.qrnm", mesh, L"card", 3), 1);  // names without regard to case
    EXPECT_EQ(mesh.GetNameModel(), L"Card");
    EXPECT_EQ(render().LoadMesh(L"models.qrnm", mesh, 1, 3), 1);
    EXPECT_EQ(mesh.GetNameModel(), L"Two_parts");
    EXPECT_LT(render().LoadMesh(L"models.qrnm", mesh, L"F_Nothing", 3), 0);
    EXPECT_TRUE(mesh.IsEmpty());
    Mat4f placement;
    EXPECT_EQ(render().GetMatrixTransform(placement, L"models.qrnm", L"Card"), 1);
    EXPECT_EQ(placement.GetTranslation(), Vec3f(-200, 10, 100));
    EXPECT_LT(render().GetMatrixTransform(placement, L"models.qrnm", L"Nothing"), 0);
    qrncore::SModelBox box;
    EXPECT_EQ(render().GetAABBox(box, L"models.qrnm", L"Card"), 1);
    EXPECT_EQ(box.min, Vec3f(-100, 0, -75));
    EXPECT_EQ(box.max, Vec3f(100, 0, 75));

    // RenderMesh with the caller's texture kept and its setting bound.
    qrncore::CTexture own;
    ASSERT_TRUE(render().LoadTexture(L"arrow.png", own));
    ASSERT_EQ(render().LoadMesh(L"models.qrnm", mesh, L"Card", 3), 1);
    ASSERT_EQ(render().Begin(), qrncore::QRN_OK);
    render().BindTexture(0, own);
    render().RenderMeshEx(mesh, 1, 0, 1, 1);
    render().End();
    ASSERT_EQ(Frame().size(), 1u);
    EXPECT_TRUE(EndsWith(Frame()[0].texture, L"arrow.png"));
    EXPECT_EQ(Frame()[0].renderSetingName, L"MT_CARD");
}

TEST_F(ModelDraw, CameraAndLightReachTheRenderSystem) {
    qrngame::CCamera camera(&core);
    camera.SetPosition({0, 500, 0});
    camera.ApplyTransforms();
    EXPECT_EQ(render().GetTransform(qrncore::D3DTS_VIEW), camera.GetViewMatrix());
    EXPECT_EQ(render().GetTransform(qrncore::D3DTS_PROJECTION), camera.GetProjectionMatrix(1));

    qrngame::CGameLight light(&core);
    light.Init(L"Light");
    light.SetType(qrngame::kLightDirectional);
    light.SetDiffuse(1, 0.5f, 0.25f, 1);
    light.SetDirection({0, -2, 0});
    EXPECT_FALSE(render().GetState().lightEnabled[0]);
    light.SetEnable(1);
    const qrncore::SLight& set = render().GetState().lights[0];
    EXPECT_TRUE(render().GetState().lightEnabled[0]);
    EXPECT_EQ(set.Type, qrncore::D3DLIGHT_DIRECTIONAL);
    EXPECT_FLOAT_EQ(set.Diffuse.g, 0.5f);
    EXPECT_FLOAT_EQ(set.Direction[1], -1.0f);
}

TEST_F(ModelDraw, RenderExKeepsTheMaterialSetBeforeWhenAskedNotToBindItsOwn) {
    CStaticObject3D card(&core);
    ASSERT_EQ(card.LoadModel(L"models.qrnm", L"Card", 15, 0), 1);
    qrncore::SMaterial red{};
    red.Diffuse = {1.0f, 0.0f, 0.0f, 0.1f};
    red.Ambient = {1.0f, 0.0f, 0.0f, 0.1f};
    auto frame = DrawFrame([&] {
        render().SetMaterial(red);
        card.RenderEx(1, 1, 0, 1);
        card.RenderEx(1, 1, 1, 1);
    });
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].materialDiffuse, qrnmath::Vec4f(1.0f, 0.0f, 0.0f, 0.1f));
    EXPECT_EQ(frame[0].materialAmbient, qrnmath::Vec4f(1.0f, 0.0f, 0.0f, 0.1f));
    EXPECT_TRUE(EndsWith(frame[0].texture, L"card.png"));
    EXPECT_NE(frame[1].materialDiffuse, qrnmath::Vec4f(1.0f, 0.0f, 0.0f, 0.1f));
}
