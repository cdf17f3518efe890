// A replayed point goes through the inverse of the cursor's mapping to a
// whole window pixel and back through the cursor's own mapping, and lands
// within a pixel's share of the interface of where it was meant, whatever
// the window's size and wide mode.
#include <gtest/gtest.h>

#include "QRNCore/RenderTypes.h"
#include "QRNGame/MouseCursor.h"
#include "Shell/VideoSettings.h"

namespace {

struct SCase {
    const char* name;
    int width, height;          // the window's drawing area
    int modeWidth, modeHeight;  // the interface's mode
    bool fullScreen;
};

}  // namespace

TEST(PointerMapping, RoundTrip) {
    const SCase cases[] = {
        {"1024 x 768 full screen", 1024, 768, 1024, 768, true},
        {"1280 x 800 wide", 1280, 800, 1024, 768, true},
        {"800 x 600 windowed", 800, 600, 800, 600, false},
    };
    for (const SCase& c : cases) {
        qrncore::SDevInitParams params;
        params.Width = c.modeWidth;
        params.Height = c.modeHeight;
        params.FullScreen = c.fullScreen ? 1 : 0;
        qrngame::SPointerFrame frame{static_cast<float>(c.width), static_cast<float>(c.height)};
        ComputeWideKoef(c.width, c.height, params, frame.wideX, frame.wideY);
        // One window pixel's width in the interface: the most rounding costs.
        const float tolerance = 0.5f * 1024.0f * frame.wideX / static_cast<float>(c.width) + 1e-3f;
        for (float x : {0.0f, 1.0f, 300.5f, 512.0f, 1023.0f, 1024.0f})
            for (float y : {0.0f, 200.25f, 384.0f, 767.0f, 768.0f}) {
                const qrnmath::Vec2f pixel = qrngame::InterfaceToPointer({x, y}, frame);
                const qrnmath::Vec2f back = qrngame::PointerToInterface(std::round(pixel.x), std::round(pixel.y), frame);
                EXPECT_NEAR(back.x, x, tolerance) << c.name << " at " << x << ", " << y;
                EXPECT_NEAR(back.y, y, tolerance) << c.name << " at " << x << ", " << y;
            }
    }
}

TEST(PointerMapping, WideModeKeepsTheInterfaceInTheMiddle) {
    qrncore::SDevInitParams params;
    params.Width = 1024;
    params.Height = 768;
    params.FullScreen = 1;
    qrngame::SPointerFrame frame{1280.0f, 800.0f};
    ComputeWideKoef(1280, 800, params, frame.wideX, frame.wideY);
    ASSERT_GT(frame.wideX, 1.0f);
    // The interface's left edge is right of the window's: 4:3 on 16:10.
    const qrnmath::Vec2f left = qrngame::InterfaceToPointer({0.0f, 384.0f}, frame);
    EXPECT_GT(left.x, 100.0f);
    EXPECT_FLOAT_EQ(left.y, 400.0f);
    const qrnmath::Vec2f centre = qrngame::InterfaceToPointer({512.0f, 384.0f}, frame);
    EXPECT_FLOAT_EQ(centre.x, 640.0f);
    EXPECT_FLOAT_EQ(centre.y, 400.0f);
}
