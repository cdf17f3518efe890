// The demonstration form of Demo/: its button runs its command in a
// headless run, and under an X server (Xvfb) it is drawn into a real window
// and its screenshot checked (written to $QRN_GUI_SCREENSHOT when set).
#include "Support/RealWindow.h"
#include "GuiTestSupport.h"

#include "QRNCore/Utf.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/GUIListBox.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

using namespace qrngame;

namespace guitest {

namespace {
// Loads the demonstration form from the source tree and checks it in two ways. One test clicks its
// button with injected mouse events and counts the command. The other renders a single frame in a
// real window and compares chosen pixels; it builds its own core, as the fixture's is headless.
std::wstring DemoForm() {
    return qrncore::Utf8ToWide(std::string(QRN_SOURCE_ROOT) + "/Demo/Data/Interface/DemoForm.xml");
}
}  // namespace

class DemoFormHeadless : public GuiTest {};

TEST_F(DemoFormHeadless, TheButtonRunsItsCommand) {
    CGUIForm form(&core);
    ASSERT_EQ(form.Load(DemoForm(), 9), 0);
    for (const wchar_t* name : {L"BOk", L"LTitle", L"EditName", L"ListName"}) {
        EXPECT_NE(form.GetChild(name), nullptr) << qrncore::WideToUtf8(name);
    }
    int* ok = Counter(L"DemoBCOk");
    // The click point comes from the button's own rectangle, so the button may move in the form
    // file.
    const SGUIRect r = form.GetChild(L"BOk")->GetRect2D();
    Click(form, r.CenterX(), r.CenterY());
    EXPECT_EQ(*ok, 1);
}

TEST(DemoFormScreen, IsDrawnInARealWindow) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    CGameCore core;
    ASSERT_TRUE(testsupport::OpenRealWindow(core, L"Demo form"));

    CGUIForm form(&core);
    ASSERT_EQ(form.Load(DemoForm(), 9), 0);
    qrncore::CRenderSystem& render = *core.GetRender();
    // Asked for before drawing, as the pixels are read back only after End.
    render.SetKeepLastFrame(true);
    render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f);
    ASSERT_EQ(render.Begin(), qrncore::QRN_OK);
    form.Render();
    render.End();

    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(render.ReadScreenshot(pixels, width, height));
    ASSERT_EQ(width, 1024);
    // Rows follow one another, so (440, 550) is index 550 * 1024 + 440 = 563640; the mask drops
    // the top byte and leaves the colour.
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * width + x)] & 0x00FFFFFFu; };
    EXPECT_EQ(at(440, 550), 0x2F6B3Au) << "the button";
    EXPECT_EQ(at(300, 400), 0x4A6A90u) << "the selected list item";
    EXPECT_EQ(at(100, 100), 0x000000u) << "outside the form";
    if (const char* out = std::getenv("QRN_GUI_SCREENSHOT")) {
        EXPECT_TRUE(render.SaveScreenshot(qrncore::Utf8ToWide(out)));
    }
}

}  // namespace guitest
