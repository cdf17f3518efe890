// The debug log: entries in the HTML file, written through at once, escaped,
// and seen by listeners.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "QRNCore/DiskFile.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "Support/TempFolder.h"

namespace {

// The debug log is shared by the whole process, so each test starts with the echo to standard
// error off and ends with the log released and the echo on again. Without that, an open log or a
// silent echo would carry over into the next test.
class LogFile : public ::testing::Test {
protected:
    void SetUp() override { qrncore::SetLogEcho(false); }
    void TearDown() override {
        qrncore::ReleaseDebugSystem();
        qrncore::SetLogEcho(true);
    }
    // The text starts empty and the result of ReadDiskFile is not checked. Pair a check that a
    // phrase is absent with one that finds something in the same file, or an unreadable file would
    // pass it.
    std::string Read(const std::string& name) const {
        std::string text;
        qrncore::ReadDiskFile(qrncore::WidePath(dir_ + "/" + name), text);
        return text;
    }
    testsupport::TempFolder folder_;
    // Built from folder_, so it must stay declared after it: members are initialised in the order
    // of declaration.
    const std::string dir_ = folder_.Native();
};

TEST_F(LogFile, EntriesCarryLevelTextFileAndLineAndAreOnDiskAtOnce) {
    ASSERT_TRUE(qrncore::InitDebugSystem(qrncore::WidePath(dir_), L"log.html"));

    // An entry is made in three steps: the text, then its file and line, then the call that files
    // it under a level. The text mixes a non-ASCII letter with angle brackets, an ampersand and
    // quotes, so UTF-8 and escaping are tested together: U+00C5 must come out as the bytes C3 85.
    qrncore::InitError(L"No find object %s <%d> & \"q\".", L"\u00C5ke", 3);
    qrncore::ErrorAddFileAndLine("/src/Levels/BaseBack.cpp", 77);
    qrncore::AddDebugError();
    // Read back while the log is still open: nothing waits in a buffer.
    std::string html = Read("log.html");
    EXPECT_NE(html.find("<td>error</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("No find object \xC3\x85ke &lt;3&gt; &amp; &quot;q&quot;."),
              std::string::npos) << html;
    EXPECT_NE(html.find("BaseBack.cpp:77"), std::string::npos) << html;
    EXPECT_EQ(html.find("/src/Levels"), std::string::npos);  // the file name alone

    QRN_LOG_WARNING(L"Careful %d", 1);
    // Must stay directly below the warning: the macro records its own line, which is __LINE__ here
    // minus one.
    const int warningLine = __LINE__ - 1;
    QRN_LOG_INFO(L"Init render [OK].");
    html = Read("log.html");
    EXPECT_NE(html.find("<td>warning</td><td>Careful 1</td><td>LogTest.cpp:" +
                        std::to_string(warningLine) + "</td>"),
              std::string::npos) << html;
    EXPECT_NE(html.find("<td>info</td><td>Init render [OK].</td>"), std::string::npos) << html;
    EXPECT_LT(html.find("Careful 1"), html.find("Init render"));  // in the order made

    // Errors and warnings are echoed to standard error, information is not.
    qrncore::SetLogEcho(true);
    testing::internal::CaptureStderr();
    QRN_LOG_ERROR(L"Load main menu.");
    QRN_LOG_INFO(L"quiet");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Load main menu."), std::string::npos);
    EXPECT_EQ(err.find("quiet"), std::string::npos);

    qrncore::ReleaseDebugSystem();
    EXPECT_NE(Read("log.html").find("</html>"), std::string::npos);
}

TEST_F(LogFile, ListenersSeeEveryEntryAndChannelsKeepTheirOwnFiles) {
    std::vector<qrncore::LogEntry> seen;
    // The listener holds the vector by reference, so it has to be removed before the vector goes
    // out of scope.
    int id = qrncore::AddLogListener([&](const qrncore::LogEntry& e) { seen.push_back(e); });

    QRN_LOG_ERROR(L"before the file %s", L"opens");  // still reaches listeners
    qrncore::CDebugChannel sound("sound");
    ASSERT_TRUE(sound.Open(qrncore::WidePath(dir_), L"soundlog.html"));
    sound.Write(qrncore::LogLevel::Warning, L"No sound Zakrytie_okna", "GameSoundSystem.cpp", 12);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].level, qrncore::LogLevel::Error);
    EXPECT_EQ(seen[0].text, L"before the file opens");
    EXPECT_EQ(seen[0].file, "LogTest.cpp");
    EXPECT_EQ(seen[0].channel, "log");
    EXPECT_EQ(seen[1].channel, "sound");
    EXPECT_EQ(seen[1].line, 12);
    EXPECT_NE(Read("soundlog.html").find("No sound Zakrytie_okna"), std::string::npos);

    qrncore::RemoveLogListener(id);
    QRN_LOG_INFO(L"unheard");
    // Still the two entries from above: the one logged after the removal must not arrive.
    EXPECT_EQ(seen.size(), 2u);

    // A log that cannot be created reports it and entries go on to listeners.
    EXPECT_FALSE(qrncore::InitDebugSystem(qrncore::WidePath(dir_ + "/missing"), L"log.html"));
}

TEST_F(LogFile, TheNextStartKeepsThePreviousLogAndTheTitleSaysWhichLog) {
    ASSERT_TRUE(qrncore::InitDebugSystem(qrncore::WidePath(dir_), L"log.html"));
    QRN_LOG_ERROR(L"the crash of the first run");
    qrncore::ReleaseDebugSystem();
    // After this start log.old.html should hold the first run. The third start replaces that with
    // the second run and logs nothing itself, so "second run" must be in the old file and absent
    // from the new one.
    ASSERT_TRUE(qrncore::InitDebugSystem(qrncore::WidePath(dir_), L"log.html"));
    QRN_LOG_INFO(L"second run");
    qrncore::ReleaseDebugSystem();
    ASSERT_TRUE(qrncore::InitDebugSystem(qrncore::WidePath(dir_), L"log.html"));
    qrncore::ReleaseDebugSystem();
    // Only the run before is kept: the third start keeps the second's log.
    EXPECT_NE(Read("log.old.html").find("second run"), std::string::npos);
    EXPECT_EQ(Read("log.old.html").find("the crash"), std::string::npos);
    EXPECT_EQ(Read("log.html").find("second run"), std::string::npos);
    EXPECT_NE(Read("log.html").find("<title>Log</title>"), std::string::npos) << Read("log.html");

    qrncore::CDebugChannel sound("sound");
    ASSERT_TRUE(sound.Open(qrncore::WidePath(dir_), L"soundlog.html"));
    sound.Close();
    EXPECT_NE(Read("soundlog.html").find("<title>Sound log</title>"), std::string::npos);
}

// Each entry is built over several calls, so the text waiting for its file and line must belong to
// the calling thread. If it were shared, a text from one thread could be filed with the other's
// file name, which the loop at the end would catch.
TEST_F(LogFile, ThreadsLoggingAtOnceNeverMixTheirEntries) {
    std::vector<qrncore::LogEntry> seen;
    std::mutex seenMutex;
    const int id = qrncore::AddLogListener([&](const qrncore::LogEntry& e) {
        // Both writer threads can call the listener, and push_back on a shared vector needs a
        // lock.
        std::lock_guard lock(seenMutex);
        seen.push_back(e);
    });
    constexpr int kEntries = 2000;
    // Holds the writers back until both threads exist, so that their loops overlap instead of
    // running one after the other.
    std::atomic_bool go{false};
    auto writer = [&](const wchar_t* who, int line) {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < kEntries; ++i) {
            qrncore::InitError(L"%s %i", who, i);
            // Gives the other thread a chance to log between the text and its file and line, the
            // point where a mix-up would happen.
            std::this_thread::yield();
            qrncore::ErrorAddFileAndLine(who[0] == L'm' ? "Main.cpp" : "Decoder.cpp", line);
            qrncore::AddDebugInfo();
        }
    };
    std::thread decoder(writer, L"decoder", 2);
    std::thread mainThread(writer, L"main", 1);
    go = true;
    decoder.join();
    mainThread.join();
    qrncore::RemoveLogListener(id);

    // Both threads are joined by now, so the vector is read without the lock. 2000 entries from
    // each make 4000.
    ASSERT_EQ(seen.size(), 2u * kEntries);
    for (const auto& e : seen) {
        const bool fromMain = e.text.starts_with(L"main ");
        EXPECT_TRUE(fromMain || e.text.starts_with(L"decoder "));
        EXPECT_EQ(e.file, fromMain ? "Main.cpp" : "Decoder.cpp");
        EXPECT_EQ(e.line, fromMain ? 1 : 2);
    }
}

}  // namespace

// A disk that fills up: every entry in the file is whole (none is cut where
// the space ran out), and the first failure is told on standard error once.
TEST(LogOnAFullDisk, EachEntryIsWholeOrLeftOutAndTheFirstFailureIsTold) {
    testsupport::TempFolder folder;
    // There is no fixture here, so the echo is switched by hand. With it off, the hundred errors
    // stay out of the captured text, yet the failure itself must still be told.
    qrncore::SetLogEcho(false);
    ASSERT_TRUE(qrncore::InitDebugSystem(folder.Wide(), L"log.html"));
    // A file-size limit stands for the full disk, as the writer sees it.
    ::signal(SIGXFSZ, SIG_IGN);
    // Writing past this limit raises SIGXFSZ, which ends the process unless ignored; once ignored,
    // the write just fails. Only the soft limit is low, so it can be lifted again below.
    rlimit limit{5000, RLIM_INFINITY};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    testing::internal::CaptureStderr();
    // The x's alone come to 100 * 70 = 7000 bytes, so the 5000 byte limit is sure to be hit.
    for (int i = 0; i < 100; ++i) QRN_LOG_ERROR(L"Entry %d: %s", i, std::wstring(70, L'x').c_str());
    const std::string told = testing::internal::GetCapturedStderr();
    // The limit holds for the whole process, so it is lifted before anything else writes a file.
    limit.rlim_cur = RLIM_INFINITY;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    qrncore::SetLogEcho(true);

    std::string html;
    ASSERT_TRUE(qrncore::ReadDiskFile(folder.WideFile(L"log.html"), html));
    EXPECT_LE(html.size(), 5000u);
    EXPECT_NE(html.find("Entry 0:"), std::string::npos);
    EXPECT_EQ(html.back(), '\n') << "an entry was cut";
    size_t rows = 0;
    for (size_t at = html.find("<tr class="); at != std::string::npos; at = html.find("<tr class=", at + 1)) {
        ++rows;
        const size_t end = html.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        // A whole row has its closing tag in the five characters just before the newline.
        EXPECT_EQ(html.compare(end - 5, 5, "</tr>"), 0) << html.substr(at, end - at);
    }
    EXPECT_GT(rows, 10u);
    // At most 5000 / 70 = 71 rows can fit, so at least 29 entries were left out, and still the
    // message counted below may come only once.
    EXPECT_LT(rows, 100u);
    size_t tellings = 0;
    for (size_t at = told.find("cannot be written"); at != std::string::npos; at = told.find("cannot be written", at + 1))
        ++tellings;
    EXPECT_EQ(tellings, 1u) << told;
    EXPECT_NE(told.find("log.html"), std::string::npos);
    qrncore::ReleaseDebugSystem();
}

// A save folder the log cannot be made in (read-only, or a file where the
// folder should be): standard error says so once, naming the file and where
// the entries go, and errors keep reaching it.
TEST(LogThatCannotBeOpened, IsToldOnceWithWhereTheEntriesGo) {
    testsupport::TempFolder folder;
    // A plain file used as a folder makes the open fail for every user, while a read-only folder
    // would not stop root.
    ASSERT_TRUE(folder.Write("save", "a file, not a folder"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(qrncore::InitDebugSystem(folder.WideFile(L"save"), L"log.html"));
    // Relies on the echo being on, which is why the tests that turn it off turn it on again.
    QRN_LOG_ERROR(L"Load main menu.");
    const std::string told = testing::internal::GetCapturedStderr();
    qrncore::ReleaseDebugSystem();

    const size_t at = told.find("cannot be opened");
    ASSERT_NE(at, std::string::npos) << told;
    EXPECT_EQ(told.find("cannot be opened", at + 1), std::string::npos) << told;
    EXPECT_NE(told.find(folder.Native() + "/save/log.html"), std::string::npos) << told;
    EXPECT_NE(told.find("go to standard error only"), std::string::npos) << told;
    EXPECT_NE(told.find("Load main menu."), std::string::npos) << told;
}
