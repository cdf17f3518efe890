// Broken copies of the demo's files, each played headless from a new
// player's start to the quay: a data author's slip is said once, in a line
// naming the file, what holds the value and the value, and the start goes on
// (none of these leaves a scene that cannot be drawn).
#include <gtest/gtest.h>

#include <string>

#include "EndToEnd/BrokenCopy.h"
#include "EndToEnd/InProcessRun.h"
#include "EndToEnd/ProgramRun.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"
#include "Replay/ReplayRun.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

namespace {

using endtoend::SBrokenCopy;

// Each find text has to occur exactly once in its file, so an entry carries as much context as it
// needs: the episode's End is matched together with the Episode line above it, the scene's by its
// value 15 alone. Editing the demo's files can therefore break an entry here. The expected lines
// quote values the file still holds: the Rate case relies on the untouched Capacity of 40, as 2400
// births a second over a pool of 40 is 60 frames a second.
const SBrokenCopy kCases[] = {
    {"an action step that runs an action nobody defines", "DataLoc/Episodes/Workshop.xml",
     "<Action Name=\"mc_portal_B45Back14\">\n        <Run Type=\"Action\" par1=\"a_go_Back_14\"/>",
     "<Action Name=\"mc_portal_B45Back14\">\n        <Run Type=\"Action\" par1=\"a_no_such_action\"/>",
     L"Episode Workshop (DataLoc\\Episodes\\Workshop.xml): action mc_portal_B45Back14 of Back_45.xml runs the "
     L"action \"a_no_such_action\", which no episode, back or region action defines; the step does nothing."},
    {"a particle pool beyond its limit", "Data/Particles/AMBR_B1_Dym", "Capacity=\"40\"", "Capacity=\"2000000000\"",
     L"Particle effect Data\\Particles\\AMBR_B1_Dym: emitter 1: Capacity 2000000000 is above the limit of 20000; "
     L"20000 is used\n"},
    {"a particle rate no pool can take", "Data/Particles/AMBR_B1_Dym", "Rate=\"12\"", "Rate=\"1e30\"",
     L"Particle effect Data\\Particles\\AMBR_B1_Dym: emitter 1: Rate 1e+30 is above 2400 births a second (a pool "
     L"of 40 each frame); 2400 is used\n"},
    {"an episode that can never end", "DataLoc/Episodes/Workshop.xml", "<Episode Name=\"Workshop\">\n  <End Value=\"1\"/>",
     "<Episode Name=\"Workshop\">\n  <End Value=\"2147483647\"/>",
     L"Episode file DataLoc\\Episodes\\Workshop.xml: End Value 2147483647 of the episode Workshop is more than 1000 "
     L"steps and finds could count down; it would never be done."},
    {"a scene that can never be done", "DataLoc/Episodes/Workshop.xml", "<End Value=\"15\"/>",
     "<End Value=\"2147483647\"/>",
     L"Episode file DataLoc\\Episodes\\Workshop.xml: End Value 2147483647 of the back Back_45.xml is more than "
     L"1000 steps and finds could count down; it would never be done."},
    {"a turn too fast to be seen", "Data/Level/Back_1_anim.xml", "<Properties Speed=\"1.2\"/>",
     "<Properties Speed=\"1e38\"/>",
     L"ROTATE of object S_B1Flyuger in Data\\Level\\Back_1_anim.xml: Speed 1e+38 is beyond 188 radians a second; "
     L"the object does not turn."},
};

}  // namespace

TEST(BrokenStoryData, EachSlipIsSaidOnceAndTheStartGoesOnToTheQuay) {
    for (const SBrokenCopy& broken : kCases) {
        SCOPED_TRACE(broken.what);
        // A new folder for each case keeps the slips apart and leaves no saved profile, so each
        // run begins as a new player's.
        testsupport::TempFolder home;
        // A failed copy ends the whole test here, leaving the later cases unplayed; the checks
        // below only record a failure and let the loop go on.
        ASSERT_TRUE(endtoend::BreakCopy(home, broken)) << broken.file << " no longer holds " << broken.find;
        // Made before the run so that lines logged while the data loads are caught too, and anew
        // for each case so that counts start from zero.
        testsupport::LogCatcher log("log");
        // 1 means the start was refused, -1 that the play script could not be written. The log is
        // checked either way.
        EXPECT_EQ(endtoend::PlayStartToTheQuay(home), 0) << "the start was refused or the quay not reached";
        // Exactly one: 0 means the slip went unreported at warning level, 2 or more that it was
        // repeated.
        EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, broken.line), 1)
            << qrncore::WideToUtf8(broken.line) << "\n" << testing::PrintToString(log.ProblemTexts());
    }
}
