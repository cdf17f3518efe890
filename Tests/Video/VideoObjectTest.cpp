// The video object in a scene: its draw (a record of the clip and frame
// shown, a flat quad of the size asked for, blended over what is there),
// the lighting option, and its VIDEO_OBJ entry.
#include <tinyxml.h>

#include "Video/VideoTestSupport.h"

namespace videotest {
namespace {

// Gives the first record whose name starts with the prefix, or null. The pointer leads into the
// caller's vector, so it holds only as long as that vector is left unchanged.
const qrncore::SDrawRecord* DrawOf(const std::vector<qrncore::SDrawRecord>& frame, const std::wstring& prefix) {
    for (const auto& record : frame)
        if (record.what.rfind(prefix, 0) == 0) return &record;
    return nullptr;
}

TEST_F(VideoTest, ADrawRecordsTheClipAndFrameOnABlendedQuadWithoutDepth) {
    auto video = Open(L"count.ogv", 1024, 576);
    video->SetPosition3D(10.0f, 0.0f, 20.0f);
    video->SetAlpha(0.5f);
    video->Play(0.0f);
    // Both passes run on the same playback: three steps reach frame 3 with lighting, three more
    // reach frame 6 without.
    for (bool lit : {true, false}) {
        video->SetLighting(lit);
        Run(3, 0.1f);
        core.GetRender()->SetRecordDraws(true);
        core.GetRender()->Begin();
        video->Render();
        core.GetRender()->End();
        const qrncore::SDrawRecord* draw = DrawOf(core.GetRender()->GetDrawRecord(), L"video:");
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(draw->what, lit ? L"video:clip:3" : L"video:clip:6");
        EXPECT_EQ(draw->texture, L"<created>");
        EXPECT_TRUE(draw->alphaBlend);
        EXPECT_FALSE(draw->zEnable);
        EXPECT_EQ(draw->lighting, lit);
        // The alpha travels in the material when the quad is lit and in the vertex colour when it
        // is not. One step of an 8-bit colour is allowed for rounding.
        EXPECT_NEAR(lit ? draw->materialAlpha : draw->vertexAlpha, 0.5f, 1.0f / 255);
        // The bounds are in the quad's own space, centred on its origin: 1024 / 2 = 512 and 576 /
        // 2 = 288. The position shows up in the world matrix alone.
        EXPECT_FLOAT_EQ(draw->boundsMin.x, -512.0f);
        EXPECT_FLOAT_EQ(draw->boundsMax.z, 288.0f);
        EXPECT_FLOAT_EQ(draw->world.m[3][0], 10.0f);
    }
}

TEST_F(VideoTest, FramesALongStepPassesOverAreNotConverted) {
    auto video = Open(L"count.ogv");
    video->Play(0.0f);
    // Brings the first picture in before the serial is read, so that the step below starts from a
    // settled count.
    ASSERT_TRUE(video->RefreshTexture());
    const uint64_t before = video->GetClip()->GetPictureSerial();
    Run(1, 1.05f);  // ten frames decoded
    // Ten frames went by, yet the serial rises by one: just the frame that is due gets converted.
    EXPECT_EQ(video->GetClip()->GetPictureSerial(), before + 1);
    EXPECT_EQ(PictureNumber(*video), 10);
}

TEST_F(VideoTest, AVideoEntryCreatesPlacesAndStartsTheClip) {
    TiXmlDocument doc;
    // "file" is written in lower case here and "File" further down; the entry accepts both.
    doc.Parse(R"(<Properties file="count.ogv" Name="Wall" Width="200" Height="100" Loop="1" Play="1"/>)");
    qrngame::CVideoObject3D video(&core);
    // Load answers with a positive number on success and a negative one on failure.
    ASSERT_GT(video.Load(doc.RootElement(), L"scene.qrnm", 0), 0);
    EXPECT_EQ(video.GetClipName(), L"Wall");
    EXPECT_EQ(video.GetQuadWidth(), 200);
    EXPECT_EQ(video.GetState(), qrnvideo::EVideoState::Playing);
    EXPECT_TRUE(video.GetClip()->IsLooping());

    TiXmlDocument missing;
    missing.Parse(R"(<Properties File="nothere.ogv"/>)");
    qrngame::CVideoObject3D broken(&core);
    EXPECT_LT(broken.Load(missing.RootElement(), L"scene.qrnm", 0), 0);
    TiXmlDocument noFile;
    // An entry that names no file at all fails just like one whose file is absent.
    noFile.Parse(R"(<Properties Width="10"/>)");
    EXPECT_LT(broken.Load(noFile.RootElement(), L"scene.qrnm", 0), 0);
}

}  // namespace
}  // namespace videotest
