// Seeds: Tests/Objects/fixtures/Data/Animation/*.xml
// Fuzz target of the frames file reader: the input is served as
// "Data\Animation\Fuzz_frames.xml", and the model and hit-mesh files its
// seeds name ("Data\Level\anims.qrnm", ".qrnt") are the test fixtures', so
// that frames load wherever the target runs; the frame animation read from
// it is played every way, hit-tested and drawn, its frame always one it has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "Objects/SimpleFrameAnim.h"
#include "QRNCore/RenderSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The core first: its file system installs a reader of its own.
    qrngame::CGameCore& core = fuzz::HeadlessCore();
    static std::string& input =
        fuzz::ServeInputAs({L"Data\\Animation\\Fuzz_frames.xml"},
                           {{L"Data\\Level\\anims.qrnm", "Tests/Objects/fixtures/Data/Level/anims.qrnm"},
                            {L"Data\\Level\\anims.qrnt", "Tests/Objects/fixtures/Data/Level/anims.qrnt"}});
    input = fuzz::Bytes(data, size);
    CSimpleFrameAnim anim(&core);
    anim.LoadAnimationFile(L"Data\\Animation\\Fuzz_frames.xml");
    anim.SetFactorSpeed(0.7f);
    qrncore::CRenderSystem* render = core.GetRender();
    for (int step = 0; step < 12; ++step) {
        switch (step % 4) {
            case 0: anim.Play(); break;
            case 1: anim.PlayLoopUpDown(); break;
            case 2: anim.PlayBack(); break;
            default: anim.PlayLoop(); break;
        }
        anim.Update(0.4f, nullptr);
        if (anim.GetFrameCount() > 0 && (anim.GetFrameIndex() < 0 || anim.GetFrameIndex() >= anim.GetFrameCount()))
            std::abort();
        anim.HitTest({0.0f, 0.0f, 0.0f});
        render->Begin();
        anim.Render();
        render->End();
    }
    anim.SetScale({2.0f, 1.0f, 2.0f});
    anim.Stop(0);
    return 0;
}
