// Every effect keyword at work in the demo: each scene and close-up with an
// effect companion loads headless without an error or a warning, holds an
// object of each keyword's class where its companion puts one, and plays ten
// seconds of frames (updated and drawn) without a single log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Objects/AnimObject3D.h"
#include "Objects/AnimTexture3D.h"
#include "Objects/Blesk.h"
#include "Objects/Derevo.h"
#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "Objects/Lampa.h"
#include "Objects/LuchiPil.h"
#include "Objects/MaxAnim.h"
#include "Objects/MolniiElektr.h"
#include "Objects/Morfing.h"
#include "Objects/Oblaka.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROAnimTextureLoop.h"
#include "Objects/ROBliki.h"
#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMolnia.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/ROOtragenie.h"
#include "Objects/ROPlavaet.h"
#include "Objects/RORain.h"
#include "Objects/ROSimpleDerevo.h"
#include "Objects/SimpleFrameAnim.h"
#include "Objects/Struya.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ParticleSystem.h"
#include "QRNGame/VideoObject3D.h"
#include "Shell/AppGlobals.h"
#include "Support/DemoWindow.h"
#include "Support/LogCatcher.h"
#include "Support/RealWindow.h"
#include "Support/SceneHarness.h"

namespace {

// One step of the clock for all the tests here; kFrames of them make 600 / 60 = 10 seconds.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 600;

template <class T>
bool Is(const SBackObject& record) {
    // False for a record without an object as well, since casting a null pointer gives null. A
    // class derived from T would also pass.
    return dynamic_cast<T*>(record.Object) != nullptr;
}
// ROTATE makes no object: it leaves its speed on the record.
bool Turns(const SBackObject& record) { return record.RotationSpeed != 0.0f; }

// One expectation: in this scene, the record of this name satisfies this check. Is<T> and Turns
// share one signature, so either can stand in the last field.
struct SKeywordRow {
    const wchar_t* scene;  // the scene or close-up file
    // Used for failure messages and for the count of distinct keywords. It is not compared with
    // the companion file, so it has to be kept in step with it by hand.
    const char* keyword;
    const wchar_t* nameObj;
    bool (*holds)(const SBackObject& record);
};

const wchar_t kQuay[] = L"Data\\Level\\Back_1.xml";
const wchar_t kStreet[] = L"Data\\Level\\Back_3.xml";
const wchar_t kLoft[] = L"Data\\Level\\Back_3_Hog.xml";
const wchar_t kStrongbox[] = L"Data\\Regions\\Back_21_reg_3.xml";
const wchar_t kGallery[] = L"Data\\Level\\Back_4.xml";
const wchar_t kBoard[] = L"Data\\Level\\Back_21_MG13.xml";
const wchar_t kPier[] = L"Data\\Level\\Back_12.xml";
const wchar_t kLocker[] = L"Data\\Regions\\Back_12_reg_1.xml";

// Rows of one scene must stay next to each other: the scene list is built by comparing each row
// with the last scene added, so a split group would load its scene twice. A keyword or an object
// may appear more than once; S_B4Luch has two rows because ROTATE sets a speed on the record while
// LUCHI makes its object.
const SKeywordRow kRows[] = {
    {kQuay, "MOVE_TEXTURE", L"S_B1Voda", Is<CROMoveTexture>},
    {kQuay, "ANIM_TEXTURE_LOOP", L"S_B1Pena", Is<CROAnimTextureLoop>},
    {kQuay, "OBLAKA", L"S_B1Oblaka", Is<COblaka>},
    {kQuay, "MOVE_SPLINE", L"S_B1Chaika_krug", Is<CROMoveSpline>},
    {kQuay, "KACHANIE", L"S_B1Vympel_1_12", Is<CROSimpleDerevo>},
    {kQuay, "ANIMATION3D", L"S_B1Flazhok", Is<CAnimObject3D>},
    {kQuay, "PLAVAET", L"B1Buy", Is<CROPlavaet>},
    {kQuay, "OTRAGENIE", L"B1Buy_otr", Is<CROOtragenie>},
    {kQuay, "ROBLIKI", L"S_B1Bliki", Is<CROBliki>},
    {kQuay, "PARTICLE_EFFECT", L"S_B1Dym", Is<ParticleEngine::CParticleEffect>},
    {kQuay, "PARTICLE", L"S_B1Bryzgi", Is<qrngame::CParticleSystem>},
    {kQuay, "ROTATE", L"S_B1Flyuger", Turns},
    {kStreet, "MAX_ANIM", L"B3Vorota", Is<CMaxAnim>},
    {kStreet, "FRAME_ANIM", L"S_B3Vyveska", Is<CSimpleFrameAnim>},
    {kStreet, "MODEL_ANIMATOIN_LIST", L"S_B3Tobin", Is<CROModelAnimatoinList>},
    {kStreet, "FIRE_PART", L"S_B3Zharovnya_ogon", Is<CFirePart>},
    {kStreet, "LAMPA", L"S_B3Lampa_1", Is<CLampa>},
    {kStreet, "LAMPA", L"S_B3Lampa_2", Is<CLampa>},
    {kStreet, "LISTOPAD", L"S_B3Listopad", Is<CROListopad>},
    {kStreet, "DEREVO", L"S_B3Derevo", Is<CDerevo>},
    {kLoft, "FIRE", L"S_HKPechka_ogon", Is<CFire>},
    {kLoft, "LUCHIPIL", L"S_HKLuchi", Is<CLuchiPil>},
    {kStrongbox, "ANIMTEXTURE3D", L"S_R213Cursor", Is<CAnimTexture3D>},
    {kGallery, "MORFING", L"B4Yantar", Is<CMorfing>},
    {kGallery, "BLESK", L"S_B4Blesk", Is<CBlesk>},
    {kGallery, "ROTATE", L"S_B4Luch", Turns},
    {kGallery, "LUCHI", L"S_B4Luch", Is<CROLuchi>},
    {kGallery, "MAX_ANIM", L"B4Flag", Is<CMaxAnim>},
    {kGallery, "VIDEO_OBJ", L"S_B4Ogni", Is<qrngame::CVideoObject3D>},
    {kBoard, "MOLNII_ELEKTR", L"S_B21Dugi", Is<CMolniiElektr>},
    {kPier, "RAIN", L"S_B12Dozhd", Is<CRORain>},
    {kPier, "MOLNIA", L"S_B12Groza", Is<CROMolnia>},
    {kPier, "STRUYA", L"S_B12Struya", Is<CStruya>},
    {kLocker, "ANIM_MODEL_LOOP", L"S_R121Kaplya", Is<CROAnimModelLoop>},
};

class DemoSceneEffects : public ::testing::Test {
protected:
    // Setup uses EXPECT because gtest's ASSERT macros return from the function, which a
    // constructor does not allow. A failure here is recorded and the test body still runs.
    DemoSceneEffects() : saved_(g_currentUser.EpisodState) {
        qrncore::ClearModelCache();
        EXPECT_TRUE(testsupport::OpenWindow(core_, L"Scene effects"));
        testsupport::FindDemoVideos(&core_);
        EXPECT_TRUE(data_.StartEpisode1());
        EXPECT_GT(core_.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
        EXPECT_TRUE(testsupport::LoadDemoSounds(&core_));
    }
    // This body runs before the members are destroyed, so the cached models are dropped while
    // core_ is still alive.
    ~DemoSceneEffects() override {
        g_currentUser.EpisodState = saved_;
        qrncore::ClearModelCache();
    }

    // Plays one frame of a scene that has been entered: both updates first, then the draw, all
    // between Begin and End, so what is drawn already shows this step.
    void Frame(testsupport::CHarnessBack& back) {
        qrncore::CRenderSystem& render = *core_.GetRender();
        render.Begin();
        back.Update(kFrame, nullptr);
        back.UpdateObjects(kFrame);
        back.RenderScene();
        render.End();
    }

    // Declared first so that the copy is taken before the core and the demo data are constructed.
    SEpisodState saved_;
    qrngame::CGameCore core_{qrncore::EPlatformBackend::Headless};
    testsupport::DemoData data_;
};

TEST_F(DemoSceneEffects, EveryKeywordHasItsObjectAndEveryEffectScenePlaysTenSecondsWithoutALogLine) {
    std::vector<std::wstring> scenes;
    // Collects each scene once, in table order, by comparing neighbours.
    for (const SKeywordRow& row : kRows)
        if (scenes.empty() || scenes.back() != row.scene) scenes.push_back(row.scene);
    std::vector<std::string> keywords;
    for (const std::wstring& scene : scenes) {
        SCOPED_TRACE(testing::PrintToString(scene));
        // A new catcher for each scene, made before the scene, so the problem count includes its
        // loading.
        testsupport::LogCatcher log;
        // The harness takes the bare file name: "Data\Level\Back_4.xml" gives "Back_4.xml".
        // CreateBack below gets the whole path.
        testsupport::CHarnessBack back(&core_, scene.substr(scene.rfind(L'\\') + 1));
        ASSERT_TRUE(back.CreateBack(scene));
        back.InitBack(nullptr, nullptr);
        ASSERT_TRUE(back.Enter());
        EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
        for (const SKeywordRow& row : kRows) {
            if (row.scene != scene) continue;
            const auto found = back.NameModelIndex.find(row.nameObj);
            // An ASSERT, because the next line reads through the iterator.
            ASSERT_NE(found, back.NameModelIndex.end()) << row.keyword;
            EXPECT_TRUE(row.holds(back.Objects[static_cast<size_t>(found->second)])) << row.keyword;
            keywords.push_back(row.keyword);
        }
        // Loading may log harmless lines, and only its problems were counted above. From here on
        // the rule is stricter: a line of any level fails.
        log.Clear();
        for (int frame = 0; frame < kFrames; ++frame) Frame(back);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.Entries().empty()) << testing::PrintToString(log.Entries().front().text);
        back.Leave();
    }
    // std::unique drops equal neighbours only, so the list has to be sorted first.
    std::sort(keywords.begin(), keywords.end());
    keywords.erase(std::unique(keywords.begin(), keywords.end()), keywords.end());
    // The table's 34 rows name LAMPA, ROTATE and MAX_ANIM twice each, which leaves 31. A new
    // keyword needs both a row and a higher number here.
    EXPECT_EQ(keywords.size(), 31u);  // every keyword the effect factory knows
}

// The pier's lightning draws the sky's flash, a scene object of its own:
// the scene gives that record's model up, on every visit, and between
// flashes nothing draws it.
TEST_F(DemoSceneEffects, TheLightningTakesTheSkysFlashOverFromTheScene) {
    testsupport::CHarnessBack pier(&core_, L"Back_12.xml");
    ASSERT_TRUE(pier.CreateBack(kPier));
    pier.InitBack(nullptr, nullptr);
    // The same scene object is entered twice, so a second Enter that gave the flash its model back
    // would be caught.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_TRUE(pier.Enter());
        const int index = pier.GetObjectIndex(L"S_B12Vspyshka");
        ASSERT_GE(index, 0);
        EXPECT_EQ(pier.Objects[static_cast<size_t>(index)].Object, nullptr);
        EXPECT_EQ(pier.Objects[static_cast<size_t>(index)].NeedsModel, 0);
        auto* lightning = dynamic_cast<CROMolnia*>(pier.GetObjectByName(L"S_B12Groza"));
        ASSERT_NE(lightning, nullptr);
        std::vector<std::wstring> names;
        lightning->GetModelNames(names);
        // The model the scene gave up must be among those the lightning asks for, or nobody would
        // load it.
        EXPECT_NE(std::find(names.begin(), names.end(), L"S_B12Vspyshka"), names.end());
        lightning->SetClock(0.9f);  // past the pulse: the lightning draws nothing
        Frame(pier);
        int flashes = 0;
        // Counts the draws of the flash in the frame just played, whoever issued them.
        for (const qrncore::SDrawRecord& draw : core_.GetRender()->GetDrawRecord())
            flashes += draw.what == L"S_B12Vspyshka" ? 1 : 0;
        EXPECT_EQ(flashes, 0);
        pier.Leave();
    }
}

// In a real window: the gallery's beam once the lamp is lit (shown as the
// gallery's start action shows it when the board is set) sweeping round the
// lamp, and the signal board's arcs. The pictures go to
// $QRN_EFFECT_SCREENSHOTS (a folder) when it is set.
TEST(DemoSceneEffectsSeen, TheBeamSweepsAndTheArcsStrikeInARealWindow) {
    // Asked before anything is built, so a machine without a usable display skips the test instead
    // of failing it.
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    testsupport::LogCatcher log;
    const SEpisodState saved = g_currentUser.EpisodState;
    // Drops models cached by earlier headless tests, so this core loads its own.
    qrncore::ClearModelCache();
    qrngame::CGameCore core;
    testsupport::DemoData data;
    ASSERT_TRUE(testsupport::OpenDemoWindow(core, data, L"Scene effects"));
    testsupport::CWindowShots shots(core, "QRN_EFFECT_SCREENSHOTS");
    testsupport::CDemoCamera camera(core);
    // Draws the scene as it stands, without advancing it, so two pictures differ only by what
    // run() did between them.
    const auto picture = [&](testsupport::CHarnessBack& back, const std::string& name) {
        return shots.Take(name.c_str(), [&] {
            camera.SetView();
            back.RenderScene();
        });
    };
    // Advances the effects without drawing; 0.25 s is about 15 steps of kFrame.
    const auto run = [](testsupport::CHarnessBack& back, float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) back.UpdateObjects(kFrame);
    };
    {
        testsupport::CHarnessBack gallery(&core, L"Back_4.xml");
        ASSERT_TRUE(gallery.CreateBack(kGallery));
        gallery.InitBack(nullptr, nullptr);
        ASSERT_TRUE(gallery.Enter());
        gallery.ApplyVisible(L"S_B4Luch", 1, L"", 0);
        run(gallery, 1.0f);
        const auto first = picture(gallery, "gallery_beam_1.png");
        run(gallery, 1.0f);
        // One more second of turning must change the picture; the same image twice would mean the
        // beam stands still.
        EXPECT_NE(picture(gallery, "gallery_beam_2.png"), first);
        gallery.Leave();
    }
    {
        testsupport::CHarnessBack board(&core, L"Back_21_MG13.xml");
        ASSERT_TRUE(board.CreateBack(kBoard));
        board.InitBack(nullptr, nullptr);
        ASSERT_TRUE(board.Enter());
        // Four pictures a quarter of a second apart, for looking at; they are not compared with
        // each other.
        for (int k = 0; k < 4; ++k) {
            run(board, 0.25f);
            picture(board, "board_arcs_" + std::to_string(k) + ".png");
        }
        board.Leave();
    }
    // There is no fixture here, so the state copied at the top is put back by hand.
    g_currentUser.EpisodState = saved;
    EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
    qrncore::ClearModelCache();
}

}  // namespace
