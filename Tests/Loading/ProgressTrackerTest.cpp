// The load-timing tracker: the built-in curve, pacing by a previous run's
// file, the files it does not trust, and the file it writes.
#include "LoadingTestSupport.h"
#include "Shell/ProgressTracker.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cmath>
#include <limits>

using loadingtest::FloatBytes;
using loadingtest::LogCatcher;
using loadingtest::ReadFloats;
using loadingtest::TempFolder;
using loadingtest::WriteBytes;

namespace {

// Each test puts timing files into a save and a work folder, starts a CProgressTracker on a
// hand-moved clock and asks it for percentages. A usable file becomes the reference, whose last
// value is the total; without one a built-in curve over elapsed time gives the answer. Every
// GetProgress call also records a time, and Save writes those times as the next run's reference.
// The tracker is handed the clock's address, so it must not be used after the fixture is gone.
struct TrackerFixture : ::testing::Test {
    TempFolder save;
    TempFolder work;
    qrncore::CManualClock clock;

    // Files must be in place before this is called. The clock is set before Start so that the
    // start time comes from it; it is not reset between trackers, and each one measures from its
    // own start.
    std::unique_ptr<CProgressTracker> Started() {
        auto tracker = std::make_unique<CProgressTracker>(save.Wide(), work.Wide());
        tracker->SetClock(&clock);
        tracker->Start();
        return tracker;
    }
};

}  // namespace

TEST_F(TrackerFixture, WithoutAFileTheCurvePacesTheBarAndTheRunIsWritten) {
    auto tracker = Started();
    EXPECT_FALSE(tracker->HasReference());
    EXPECT_NEAR(tracker->GetProgress(), 0.0f, 1e-4f);
    clock.Advance(5.0);
    // This point and the later one at 15 s both fit 100 * t / (t + 5): 5 / 10 is 50 % and 15 / 20
    // is 75 %.
    EXPECT_NEAR(tracker->GetProgress(), 50.0f, 1e-3f);
    // Asked again within 0.01 s: no value.
    clock.Advance(0.005);
    EXPECT_EQ(tracker->GetProgress(), -100.0f);
    clock.Advance(9.995);
    EXPECT_NEAR(tracker->GetProgress(), 75.0f, 1e-3f);

    ASSERT_TRUE(tracker->Save());
    // One time per step asked for, the turned-away one included.
    const std::vector<float> written = ReadFloats(save.NativeFile("progressInfo"));
    // Four calls, at 0, 5, 5.005 and 15 seconds.
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written, tracker->GetRecorded());
    EXPECT_NEAR(written[3], 15.0f, 1e-4f);
}

TEST_F(TrackerFixture, APreviousRunPacesTheBarUntilItsStepsRunOut) {
    WriteBytes(save.NativeFile("progressInfo"), FloatBytes({1.0f, 2.0f, 4.0f}));
    LogCatcher log;
    auto tracker = Started();
    ASSERT_TRUE(tracker->HasReference());
    EXPECT_FLOAT_EQ(tracker->GetTotal(), 4.0f);
    // Each call takes the next reference time over the total: 1 / 4, 2 / 4, 4 / 4. The calls after
    // that have no step left and get 99. The clock, at 0, 1 and 2 seconds for the first three,
    // does not enter the values; it only moves past the 0.01 s limit.
    const float expected[] = {25.0f, 50.0f, 100.0f, 99.0f, 99.0f};
    for (float value : expected) {
        EXPECT_FLOAT_EQ(tracker->GetProgress(), value);
        clock.Advance(1.0);
    }
    EXPECT_EQ(log.Count(L"more load progress points detected!"), 1);
}

TEST_F(TrackerFixture, TheSaveFolderFileWinsOverTheProgramFolderOne) {
    WriteBytes(work.NativeFile("Data/progressInfo"), FloatBytes({2.0f, 8.0f}));
    EXPECT_FLOAT_EQ(Started()->GetTotal(), 8.0f);
    WriteBytes(save.NativeFile("progressInfo"), FloatBytes({3.0f}));
    EXPECT_FLOAT_EQ(Started()->GetTotal(), 3.0f);
}

TEST_F(TrackerFixture, FilesThatCannotBeTrustedLeaveTheBarToTheCurve) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The total is the last value, so 1, 0 would lead to a division by zero. The three-byte text
    // is given its length, and the last case is one float over the size limit.
    const Case cases[] = {
        {"empty", ""},
        {"no whole value", std::string("\x01\x02\x03", 3)},
        {"zero total", FloatBytes({1.0f, 0.0f})},
        {"all zero", FloatBytes({0.0f, 0.0f})},
        {"not a number", FloatBytes({1.0f, nan, 3.0f})},
        {"infinite total", FloatBytes({1.0f, inf})},
        {"negative time", FloatBytes({-1.0f, 2.0f})},
        {"too large", FloatBytes(std::vector<float>(CProgressTracker::kMaxFileBytes / 4 + 1, 1.0f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(save.NativeFile("progressInfo"), c.bytes);
        LogCatcher log;
        auto tracker = Started();
        EXPECT_FALSE(tracker->HasReference());
        EXPECT_GE(log.Count(qrncore::LogLevel::Warning), 1);
        tracker->GetProgress();
        clock.Advance(5.0);
        EXPECT_NEAR(tracker->GetProgress(), 50.0f, 1e-3f);
    }
    // With a file shipped in the program folder, a save folder file that is
    // refused passes on to it, as a missing one does.
    WriteBytes(work.NativeFile("Data/progressInfo"), FloatBytes({2.0f, 8.0f}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(save.NativeFile("progressInfo"), c.bytes);
        auto tracker = Started();
        EXPECT_TRUE(tracker->HasReference());
        // None of the refused files has a total of 8, so the value can only come from the program
        // folder.
        EXPECT_FLOAT_EQ(tracker->GetTotal(), 8.0f);
    }
}

TEST_F(TrackerFixture, AShortTailIsDropped) {
    // Ten bytes hold two whole floats; the last two bytes are no value.
    WriteBytes(save.NativeFile("progressInfo"), FloatBytes({2.0f, 6.0f}) + std::string("\x01\x02", 2));
    auto tracker = Started();
    ASSERT_TRUE(tracker->HasReference());
    EXPECT_EQ(tracker->GetReference().size(), 2u);
    EXPECT_FLOAT_EQ(tracker->GetTotal(), 6.0f);
}

TEST_F(TrackerFixture, AFailedWriteKeepsTheOldFile) {
    const std::vector<float> old = {1.0f, 2.0f};
    WriteBytes(save.NativeFile("progressInfo"), FloatBytes(old));
    auto tracker = Started();
    // One recorded time gives Save something to write; without it no write would be tried.
    tracker->GetProgress();
    // The disk takes no byte more (a file-size limit stands for a full disk).
    LogCatcher log;
    ::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, so it can be raised again. With SIGXFSZ ignored, a write
    // past it returns an error instead of ending the process.
    rlimit limit{1, RLIM_INFINITY};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The result is kept and checked only after the limit is lifted, as the limit holds for every
    // file the process writes, test output included.
    const bool saved = tracker->Save();
    limit.rlim_cur = RLIM_INFINITY;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_FALSE(saved);
    EXPECT_EQ(log.Count(L"for save load progress"), 1);
    EXPECT_EQ(ReadFloats(save.NativeFile("progressInfo")), old);
}

TEST_F(TrackerFixture, NothingIsWrittenWhenNoValueWasAskedFor) {
    auto tracker = Started();
    EXPECT_TRUE(tracker->Save());
    EXPECT_FALSE(std::filesystem::exists(save.NativeFile("progressInfo")));
}
