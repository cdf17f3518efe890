// A clip with a real (frame-counting) video and the real overlay.
#include "RolikTestSupport.h"

#include "Interface/RolikInterfaceMenu.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/VideoObject3D.h"

namespace roliktest {
namespace {

using qrnsound::SoundEventKind;

class BaseRolikTest : public RolikTest {
public:
    // A clip of the file, loaded and started.
    std::unique_ptr<CBaseRolik> Play(const std::string& file) {
        auto clip = std::make_unique<CBaseRolik>(&core, L"Clip", qrncore::Utf8ToWide(file));
        clip->SetContext(&context);
        EXPECT_EQ(clip->IsLoaded() ? clip->Load(3) : clip->Reload(3), 1);
        EXPECT_EQ(clip->Start(), 0);
        return clip;
    }
    std::wstring Subtitle() const { return g_rolikInterfaceMenu->GetTextLabel()->GetText(); }
    float SubtitleAlpha() const { return g_rolikInterfaceMenu->GetTextLabel()->GetAlpha(); }
};

TEST_F(BaseRolikTest, TheFileFillsTheFieldsAndWhatItLeavesOutKeepsItsDefault) {
    WriteClip("full.xml",
              "<video name='V' file='count.ogv' width='1024' height='576'/><Sound Name='Sound_a'/>"
              "<Music Name='Music_a'/><TimeEnd Value='2.5'/><TimeEnd2 Value='1.5'/><HideOnLevel Value='1'/>"
              "<TimeToHide Value='3'/><BlackEnd Value='0'/><Loop Value='1'/><VolumeAmbienBack Value='0.25'/>"
              "<Text Key='t_intro_01' Time1='0.5' Time2='1.5'/><Text Time1='2' Time2='3'/>"
              "<Text Key='t_intro_02' Time1='4'/>");
    WriteClip("bare.xml", "");
    WriteClip("flat.xml", "<Video File='count.ogv' Width='1024' Height='0'/>");
    auto full = Play("full.xml");
    EXPECT_EQ(full->VideoName, L"V");
    EXPECT_FLOAT_EQ(full->Aspect, 576.0f / 1024.0f);
    EXPECT_EQ(full->SoundName, L"Sound_a");
    EXPECT_EQ(full->MusicName, L"Music_a");
    EXPECT_FLOAT_EQ(full->TimeEnd, 2.5f);
    EXPECT_FLOAT_EQ(full->TimeEnd2, 1.5f);
    EXPECT_EQ(full->HideOnLevel, 1);
    EXPECT_FLOAT_EQ(full->TimeToHide, 3.0f);
    EXPECT_EQ(full->BlackEnd, 0);
    EXPECT_EQ(full->Loop, 1);
    EXPECT_FLOAT_EQ(full->VolumeAmbienBack, 0.25f);
    // A subtitle without its times is skipped with a warning; one without a
    // key is empty.
    ASSERT_EQ(full->Subtitles.size(), 2u);
    EXPECT_EQ(full->Subtitles[0].Text, L"Amber Harbor. The lighthouse has been dark for seven nights.");
    EXPECT_EQ(full->Subtitles[1].Text, L"");
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"t_intro_02 has no Time1 or Time2"), 1);
    ASSERT_NE(full->Video, nullptr);
    EXPECT_EQ(full->Video->GetQuadWidth(), 1024);
    EXPECT_EQ(full->Video->GetQuadHeight(), 576);
    EXPECT_EQ(full->Video->GetRender2D(), 0);
    EXPECT_FALSE(full->Video->GetLighting());
    // The letterbox fits the picture.
    EXPECT_FLOAT_EQ(g_rolikInterfaceMenu->GetBarOffset(), 32.0f);

    for (const char* file : {"bare.xml", "flat.xml"}) {
        auto clip = Play(file);
        EXPECT_FLOAT_EQ(clip->Aspect, 0.5f) << file;
        EXPECT_FLOAT_EQ(clip->TimeEnd, 1000.0f) << file;
        EXPECT_EQ(clip->BlackEnd, 1) << file;
        EXPECT_FLOAT_EQ(clip->TimeToHide, 2.0f) << file;
    }
    EXPECT_EQ(Play("flat.xml")->Video->GetQuadHeight(), 512);
}

TEST_F(BaseRolikTest, AMissingOrBrokenFileFailsTheLoadWithItsPathAndAMissingVideoFinishesAtOnce) {
    WriteClip("noroot.xml", "");
    ASSERT_TRUE(root.Write("Data/Roliki/other.xml", "<Other/>"));
    ASSERT_TRUE(root.Write("Data/Roliki/broken.xml", "<Rolik><Video"));
    Mount();
    for (const wchar_t* file : {L"absent.xml", L"other.xml", L"broken.xml"}) {
        CBaseRolik clip(&core, L"Clip", file);
        EXPECT_EQ(clip.Reload(3), 0) << file;
        EXPECT_FALSE(clip.IsLoaded());
        EXPECT_GE(log.Count(std::wstring(L"Data\\Roliki\\") + file), 1) << file;
    }
    // A video that is missing or cannot be decoded: the clip loads, plays
    // nothing and lets the story go on.
    WriteClip("novideo.xml", "<Video File='absent.ogv'/><Music Name='Music_a'/>");
    WriteClip("badvideo.xml", "<Video File='notvideo.ogv'/>");
    for (const char* file : {"novideo.xml", "badvideo.xml"}) {
        auto clip = Play(file);
        EXPECT_TRUE(clip->IsLoaded());
        EXPECT_EQ(clip->Video, nullptr);
        Frame(*clip);
        EXPECT_TRUE(clip->IsFinished()) << file;
    }
    EXPECT_GE(log.Count(L"absent.ogv"), 1);
    EXPECT_TRUE(SoundEvents(L"Music_a", SoundEventKind::Start).empty()) << "no video, no sound";
}

TEST_F(BaseRolikTest, SubtitlesShowStrictlyInsideTheirTimesTheLaterWinsAndTheyFadeByHalfSeconds) {
    WriteClip("subs.xml",
              "<Video File='count.ogv'/><Text Key='t_intro_01' Time1='1' Time2='3'/>"
              "<Text Key='t_intro_02' Time1='2' Time2='2.8'/>");
    auto clip = Play("subs.xml");
    Frame(*clip, 0.0f);  // the first update counts no time
    struct Case {
        float time;
        int shown;
        float alpha;
    };
    const Case cases[] = {
        {1.0f, -1, -1.0f},  // not at exactly Time1
        {1.25f, 0, 0.5f},   // fading in
        {1.75f, 0, 1.0f},
        {2.0f, 0, 1.0f},    // the second is not shown at its Time1 yet
        {2.1f, 1, 0.2f},    // the later one wins while both apply
        {2.6f, 1, 0.4f},    // fading out over its last half second
        {2.8f, 0, 0.4f},    // not at exactly Time2: the first again
        {3.0f, -1, -1.0f},
    };
    for (const Case& c : cases) {
        clip->Time = c.time;
        clip->Update(0.0f, nullptr);
        EXPECT_EQ(clip->CurrentSubtitle, c.shown) << c.time;
        if (c.shown < 0) {
            EXPECT_EQ(Subtitle(), L"") << c.time;
        } else {
            EXPECT_EQ(Subtitle(), clip->Subtitles[size_t(c.shown)].Text) << c.time;
            EXPECT_NEAR(SubtitleAlpha(), c.alpha, 1e-4f) << c.time;
        }
    }
}

TEST_F(BaseRolikTest, ThePictureFollowsTheClipsTimeAndTheVideoPlaysSilentBesideItsNamedSounds) {
    WriteClip("play.xml", "<Video File='count.ogv'/><Sound Name='Sound_a'/><Music Name='Music_a'/>");
    auto clip = Play("play.xml");
    for (int i = 0; i < 16; ++i) Frame(*clip, 0.05f);
    // 15 counted frames of 0.05 s after the first: 0.75 s, at 10 pictures a second.
    EXPECT_NEAR(clip->Time, 0.75f, 1e-4f);
    EXPECT_NEAR(clip->Video->GetFrameShown(), 7, 1);
    EXPECT_FLOAT_EQ(clip->Video->GetVolume(), 0.0f);
    EXPECT_EQ(SoundEvents(L"Sound_a", SoundEventKind::Start).size(), 1u);
    EXPECT_EQ(SoundEvents(L"Music_a", SoundEventKind::Start).size(), 1u);
    EXPECT_EQ(clip->PlayState, 1);
}

TEST_F(BaseRolikTest, TheClipEndsBeforeTimeEndByTheFadeOrAtTimeEndWithoutTheOverlay) {
    WriteClip("end.xml", "<Video File='count.ogv'/><TimeEnd Value='2'/>");
    {
        auto clip = Play("end.xml");
        const int frames = RunToEnd(*clip, 0.05f);
        ASSERT_GT(frames, 0);
        // The fade begins once Time passes 0.8 and takes one second.
        EXPECT_NEAR(clip->Time, 1.85f, 0.06f);
        clip->UnLoad(3);
        EXPECT_FALSE(clip->IsLoaded());
        EXPECT_EQ(clip->Video, nullptr);
    }
    DropOverlay();
    auto clip = Play("end.xml");
    EXPECT_GT(RunToEnd(*clip, 0.05f), 0) << "finished at TimeEnd, not never";
    EXPECT_NEAR(clip->Time, 2.0f, 0.06f);
}

TEST_F(BaseRolikTest, SkipStopsSoundAndMusicAtOnceWhileThePictureFadesToBlack) {
    // Looped, and without TimeEnd: only the skip button ends it.
    WriteClip("skip.xml", "<Video File='count.ogv'/><Sound Name='Sound_a'/><Music Name='Music_a'/><Loop Value='1'/>");
    auto clip = Play("skip.xml");
    for (int i = 0; i < 200; ++i) Frame(*clip, 0.05f);
    EXPECT_FALSE(clip->IsFinished()) << "looped past the video's own end";
    EXPECT_FALSE(clip->Video->IsFinished());
    EXPECT_EQ(core.GetSound()->GetState(L"Sound_a"), qrngame::SOUND_STATE_PLAYING);
    story.SetOverlayClip(clip.get());
    ClickSkip(*clip);
    EXPECT_EQ(story.OverlayClip(), nullptr);
    ASSERT_EQ(SoundEvents(L"Sound_a", SoundEventKind::FadeOut).size(), 1u);
    EXPECT_FLOAT_EQ(SoundEvents(L"Music_a", SoundEventKind::FadeOut).at(0).seconds, 1.0f);
    EXPECT_FALSE(clip->IsFinished());
    const float skippedAt = clip->Time;
    ASSERT_GT(RunToEnd(*clip), 0);
    EXPECT_NEAR(clip->Time - skippedAt, 1.0f, 0.11f);
}

TEST_F(BaseRolikTest, BlackEndAndTimeEnd2DecideTheCoverOverTheOverlaysOwnFade) {
    WriteClip("plain.xml", "<Video File='count.ogv'/>");
    WriteClip("noblack.xml", "<Video File='count.ogv'/><BlackEnd Value='0'/>");
    WriteClip("end2.xml", "<Video File='count.ogv'/><TimeEnd2 Value='1.5'/>");
    struct Case {
        const char* file;
        float time;
        float cover;  // alpha of the cover drawn; 0 none
    };
    const Case cases[] = {
        {"plain.xml", 0.0f, 1.0f}, {"noblack.xml", 0.0f, 0.0f}, {"end2.xml", 0.0f, 0.0f},
        {"end2.xml", 1.75f, 0.25f}, {"end2.xml", 3.0f, 1.0f},
    };
    for (const Case& c : cases) {
        auto clip = Play(c.file);
        Frame(*clip, 0.0f);
        clip->Time = c.time;
        Draw(*clip);
        const auto covers = Draws(kRolikCoverModel);
        if (c.cover == 0.0f) {
            EXPECT_TRUE(covers.empty()) << c.file << " " << c.time;
        } else {
            ASSERT_EQ(covers.size(), 1u) << c.file << " " << c.time;
            EXPECT_NEAR(covers[0].materialAlpha, c.cover, 1e-4f) << c.file << " " << c.time;
        }
        EXPECT_FLOAT_EQ(g_rolikInterfaceMenu->GetFade(), 1.0f) << "the overlay's own fade is put back";
    }
}

TEST_F(BaseRolikTest, PauseHoldsThePictureAndTheNamedSounds) {
    WriteClip("pause.xml", "<Video File='count.ogv'/><Sound Name='Sound_a'/>");
    auto clip = Play("pause.xml");
    for (int i = 0; i < 5; ++i) Frame(*clip);
    clip->Pause();
    EXPECT_EQ(core.GetSound()->GetState(L"Sound_a"), qrngame::SOUND_STATE_PAUSED);
    const int frame = clip->Video->GetFrameShown();
    for (int i = 0; i < 10; ++i) core.GetVideoPlayer()->Update(0.05f);
    EXPECT_EQ(clip->Video->GetFrameShown(), frame);
    clip->UnPause();
    EXPECT_EQ(core.GetSound()->GetState(L"Sound_a"), qrngame::SOUND_STATE_PLAYING);
    clip->StopClip(1);
    EXPECT_EQ(SoundEvents(L"Sound_a", SoundEventKind::FadeOut).size(), 1u);
}

}  // namespace
}  // namespace roliktest

namespace roliktest {
namespace {

// Values no author means are warned of with the file and the value: an end
// beyond a day keeps the default (as one that is no number does), a picture
// beyond the texture limit is only a proportion, and a subtitle that ends
// before it begins is left out.
TEST_F(BaseRolikTest, ImpossibleValuesAreWarnedOfWithTheFileAndTheValue) {
    WriteClip("odd.xml",
              "<Video File='count.ogv' Width='100000' Height='50000'/><TimeEnd Value='1e38'/>"
              "<TimeEnd2 Value='nan'/><Text Key='t_intro_01' Time1='3' Time2='1'/><Text Time1='1' Time2='2'/>");
    auto clip = Play("odd.xml");
    EXPECT_FLOAT_EQ(clip->TimeEnd, 1000.0f);
    EXPECT_FLOAT_EQ(clip->TimeEnd2, 0.0f);
    EXPECT_FLOAT_EQ(clip->Aspect, 0.5f);
    EXPECT_EQ(clip->Subtitles.size(), 1u);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"Data\\Roliki\\odd.xml: TimeEnd 1e+38 is beyond a day"), 1);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"Value=\"nan\" of <TimeEnd2>"), 1);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"odd.xml: the video's Width 100000"), 1);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"subtitle t_intro_01 ends (Time2 1) before it begins (Time1 3)"),
              1);
}

// A long clip (TimeEnd 90) is ended by one click on Skip while its cover
// still fades away: the fade to black starts at once.
TEST_F(BaseRolikTest, ALongClipIsSkippedByOneClickDuringItsFadeIn) {
    WriteClip("long.xml", "<Video File='count.ogv'/><Music Name='Music_a'/><TimeEnd Value='90'/>");
    auto clip = Play("long.xml");
    for (int i = 0; i < 5; ++i) Frame(*clip, 0.05f);
    ASSERT_GT(g_rolikInterfaceMenu->GetFade(), 0.0f) << "the cover has faded away already";
    ClickSkip(*clip);
    EXPECT_TRUE(g_rolikInterfaceMenu->IsFadingOut());
    ASSERT_GT(RunToEnd(*clip), 0);
    EXPECT_LT(clip->Time, 2.0f) << "the skip was lost: the clip ran on";
}

}  // namespace
}  // namespace roliktest
