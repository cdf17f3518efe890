// What every built effect kind keeps with its scene, one row per keyword:
// made by the kinds' list, a minimal load, device resources, frames,
// opacity, the scene's reset, a second load (releasing the first: the
// sanitizer build sees any leak), unload and delete. Then the reset order
// as the scene gives it, through a recording effect.
#include <gtest/gtest.h>

#include "EffectContract.h"
#include "KeyFrameFiles.h"
#include "Levels/SceneFiles.h"
#include "Objects/EffectKinds.h"
#include "Objects/SceneEffect.h"
#include "QRNCore/XmlUtil.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"
#include "Support/RealWindow.h"

namespace keyframetest {
namespace {

TEST_F(KeyFrameFolder, EveryBuiltKindKeepsTheEffectContract) {
    Write("Data/Anim/door.xml", AnimFile(Node("Door", Samples(4) + Controller("Door U Offset", "Key", {{0, "0"}, {3, "1"}}))));
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    ASSERT_TRUE(testsupport::OpenWindow(core, L"Contract"));
    Files();  // after the core's own, so that this one is active
    const SEffectContractRow rows[] = {
        {L"max_anim",
         "<Properties NameModel=\"F_Key\"><Anim FileAnim=\"Data\\Anim\\door.xml\" NameAnim=\"Door\" "
         "AlwaysVisible=\"1\"/></Properties>",
         {L"F_Key"},
         true},
        {L"Morfing", "<Properties NameModel=\"F_Key\" NameModel2=\"K_Key_01\" T1=\"0.5\" T2=\"1\"/>",
         {L"F_Key", L"K_Key_01"},
         false},
    };
    const auto load = [](CSceneEffect& effect, const std::string& properties) {
        effect.SetEntryNames(L"Data\\Level\\scene_anim.xml", L"F_Key");
        TiXmlDocument doc;
        if (!ParseXmlDocument(doc, properties, L"entry")) {
            ADD_FAILURE() << "the entry does not parse";
            return -1;
        }
        return effect.Load(doc.RootElement(), L"Data\\Level\\scene.qrnm", 0);
    };
    const auto playOn = [](CSceneEffect& effect) {
        effect.Update(0.05f, nullptr);
        effect.Render();
    };
    for (const SEffectContractRow& row : rows) ASSERT_NO_FATAL_FAILURE(CheckEffectContract(core, row, load, playOn));
}

// An effect that records the scene's calls.
class CRecordingEffect : public CSceneEffect {
public:
    explicit CRecordingEffect(std::vector<std::string>& calls) : CSceneEffect(nullptr), calls_(calls) {}
    void LoadTransformForMesh() override { calls_.push_back("LoadTransformForMesh"); }
    void SetWorldMatrix3D(const qrnmath::Mat4f&) override { calls_.push_back("SetWorldMatrix3D"); }
    int Stop(int flags) override {
        calls_.push_back("Stop" + std::to_string(flags));
        return 0;
    }
    void SetAlpha(float alpha) override { calls_.push_back("SetAlpha" + std::to_string(alpha).substr(0, 3)); }
    void SetRender2D(int render2D) override { calls_.push_back("SetRender2D" + std::to_string(render2D)); }

protected:
    int LoadProperties(TiXmlElement*, const wchar_t*, unsigned long) override { return 0; }

private:
    std::vector<std::string>& calls_;
};

class EffectReset : public scenetest::SceneFolder {};

TEST_F(EffectReset, TheSceneResetsAnEffectInItsOrder) {
    Write("Data/Level/Back_1.xml", scenetest::SceneXml("<Object NameModel=\"F_Key\"/>"));
    qrnfile::CFileSystem files(folder_.Wide());
    scenetest::CCountingBack back;
    ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
    ASSERT_EQ(back.Load(1), 1);
    std::vector<std::string> calls;
    delete back.Objects[0].Object;
    back.Objects[0].Object = new CRecordingEffect(calls);
    back.ResetObjects();
    EXPECT_EQ(calls, (std::vector<std::string>{"LoadTransformForMesh", "SetWorldMatrix3D", "Stop0", "SetAlpha1.0",
                                               "SetRender2D1"}));
    back.UnLoad(3);
}

}  // namespace
}  // namespace keyframetest
