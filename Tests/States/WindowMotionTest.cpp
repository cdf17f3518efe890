// The poses of the window motions at the start and end of opening and
// closing, and the notice window's own cycle.
#include <gtest/gtest.h>

#include "Interface/BadWindowModeMenu.h"
#include "Interface/WindowMotion.h"
#include "QRNGame/GameCore.h"

TEST(WindowMotion, StartAndEndPoses) {
    struct SCase {
        EWindowMotion motion;
        bool opening;
        float e;
        float x, y, scale, alpha;
    };
    // Rows with e strictly between 0 and 1 check the blend as well as the ends. Pause opens from
    // (100, 600) at scale 0.2 and alpha 0 to (516, 380) at 1 and 1, so e = 0.5 gives x = 100 + 416
    // / 2 = 308, y = 600 - 220 / 2 = 490, scale 0.6 and alpha 0.5.
    const SCase cases[] = {
        {EWindowMotion::Dialog, true, 0.0f, 636, 420, 0.2f, 0.0f},
        {EWindowMotion::Dialog, true, 1.0f, 516, 380, 1.0f, 1.0f},
        {EWindowMotion::Dialog, false, 1.0f, 150, 320, 0.2f, 0.0f},
        {EWindowMotion::Drop, true, 0.0f, 516, -200, 0.2f, 0.0f},
        {EWindowMotion::Drop, false, 0.0f, 516, 380, 1.0f, 1.0f},
        {EWindowMotion::Drop, false, 1.0f, 0, 380, 0.2f, 0.0f},
        {EWindowMotion::Pause, true, 0.0f, 100, 600, 0.2f, 0.0f},
        {EWindowMotion::Pause, false, 1.0f, 0, 380, 0.5f, 0.0f},
        {EWindowMotion::Pause, true, 0.5f, 308, 490, 0.6f, 0.5f},
    };
    for (const SCase& c : cases) {
        // The checks below are not fatal, so one run can report several rows; the trace tells
        // which row a failure belongs to.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.motion) << (c.opening ? " open " : " close ") << c.e);
        const SWindowPose pose = WindowMotionPose(c.motion, c.opening, c.e);
        EXPECT_TRUE(pose.moves);
        EXPECT_FLOAT_EQ(pose.x, c.x);
        EXPECT_FLOAT_EQ(pose.y, c.y);
        EXPECT_FLOAT_EQ(pose.scale, c.scale);
        EXPECT_FLOAT_EQ(pose.alpha, c.alpha);
    }
    // Fade only fades; in place scales where it stands.
    const SWindowPose fade = WindowMotionPose(EWindowMotion::Fade, false, 1.0f);
    EXPECT_FALSE(fade.moves);
    EXPECT_FALSE(fade.scales);
    EXPECT_FLOAT_EQ(fade.alpha, 0.0f);
    const SWindowPose inPlace = WindowMotionPose(EWindowMotion::InPlace, false, 1.0f);
    EXPECT_FALSE(inPlace.moves);
    EXPECT_FLOAT_EQ(inPlace.scale, 0.2f);
    // The ease: 0 at the start, a half at pi/2, 1 from pi on.
    EXPECT_FLOAT_EQ(WindowEase(0.0f), 0.0f);
    EXPECT_NEAR(WindowEase(kPhaseEnd / 2.0f), 0.5f, 1e-6f);
    // 10 lies well past pi, so this pins the ease at its end value for a late phase.
    EXPECT_FLOAT_EQ(WindowEase(10.0f), 1.0f);
}

TEST(WindowMotion, ANoticeIsShownInItsStartPoseAtOnceAndHidesWhenClosed) {
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    // Declared after the core whose address it takes, so it is destroyed first.
    CBadWindowModeMenu notice(&core);
    // Hidden first, so that the visible state checked below can only come from Open.
    notice.SetVisible(0);
    notice.Open();
    EXPECT_EQ(notice.GetVisible(), 1);
    EXPECT_EQ(notice.GetAnimState(), 1);
    EXPECT_FLOAT_EQ(notice.GetPosition2D().x, 636.0f);
    EXPECT_FLOAT_EQ(notice.GetPosition2D().y, 420.0f);
    // One step of 1.0 must be enough to finish the opening and bring the state back to 0.
    notice.Update(1.0f, nullptr);
    EXPECT_EQ(notice.GetAnimState(), 0);
    notice.Close();
    notice.Update(1.0f, nullptr);
    EXPECT_EQ(notice.GetVisible(), 0);
}
