// A pipe, or a folder, standing where a data file is expected: every way
// the game reads a data file by its path refuses it at once with a warning
// naming it, and never waits on it; so does every way it writes a file it
// also reads or keeps (settings, logs). A pipe with no writer blocks a plain
// open for reading for ever, one with no reader a plain open for writing:
// the work runs beside a watchdog that, should it stop getting on, opens the
// pipes' other ends, so a failing open ends the test instead of hanging it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "FileSystem/ZipWriter.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/ImageDecode.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/File.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ModelCache.h"
#include "Shell/AppGlobals.h"
#include "Shell/RunGame.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

using testsupport::LogCatcher;
using testsupport::TempFolder;

namespace {

// Runs `work`; true when it returned without waiting on any of the pipes.
// Should it make no progress for a while (`progress`, when given, is moved
// by the work as it gets on), each pipe's other ends are opened until it
// returns: for writing and closed again, so that a reader blocked in its
// open sees the end of the pipe, and for reading, kept open and drained, so
// that a writer blocked in its open gets a reader that takes what it writes.
bool ReturnsWithoutWaiting(const std::vector<std::string>& pipes, const std::function<void()>& work,
                           const std::atomic<int>* progress = nullptr) {
    std::atomic<bool> done{false};
    std::atomic<bool> waited{false};
    std::thread watchdog([&] {
        const auto stall = std::chrono::seconds(10);
        int seen = progress ? progress->load() : 0;
        auto deadline = std::chrono::steady_clock::now() + stall;
        while (!done && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (progress && progress->load() != seen) {
                seen = progress->load();
                deadline = std::chrono::steady_clock::now() + stall;
            }
        }
        if (done) return;
        waited = true;
        std::vector<int> readEnds;
        while (!done) {
            for (const std::string& pipe : pipes) {
                const int writeEnd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writeEnd >= 0) ::close(writeEnd);
                if (readEnds.size() < pipes.size()) {
                    const int readEnd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                    if (readEnd >= 0) readEnds.push_back(readEnd);
                }
            }
            char sink[4096];
            for (const int fd : readEnds)
                while (::read(fd, sink, sizeof sink) > 0) {
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (const int fd : readEnds) ::close(fd);
    });
    work();
    done = true;
    watchdog.join();
    return !waited;
}

// A model file in the JSON form whose one buffer lies in another file.
const char kModelWithOuterBuffer[] = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
"nodes":[{"name":"S_back","mesh":0}],
"meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],
"accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]}],
"bufferViews":[{"buffer":0,"byteLength":36}],
"buffers":[{"uri":"pipe.bin","byteLength":36}]})";

}  // namespace

TEST(NonRegularFile, EveryReadByPathRefusesAPipeAtOnceNamingIt) {
    TempFolder root;
    ASSERT_TRUE(root.Write("Data/Models/pipe.qrnm", kModelWithOuterBuffer));
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    qrncore::CRenderSystem& render = *core.GetRender();
    ASSERT_TRUE(core.GetWindow()->Init(L"Test", L"QRN Class name", 101, 640, 480, 0, nullptr, nullptr));
    qrncore::SDevInitParams params;
    params.Width = 640;
    params.Height = 480;
    ASSERT_EQ(render.Init(core.GetWindow()->GetHWND(), params), qrncore::QRN_OK);
    // The file system reads a folder's names once: the pipes are made first.
    std::optional<qrnfile::CFileSystem> fs;

    struct Case {
        const char* name;
        const char* pipe;  // made a pipe, below the data folder
        std::function<bool()> read;  // true when the read took the pipe
    };
    const Case cases[] = {
        {"the file system's whole-file read", "Data/Level/Back_01.xml",
         [&] {
             std::string bytes;
             return fs->ReadFile(L"Data\\Level\\Back_01.xml", bytes);
         }},
        {"a streamed file", "Data/Level/Back_02.xml",
         [&] {
             qrnfile::CFile file;
             return file.Open(L"data/level/back_02.xml");
         }},
        {"a settings or profile file on disk", "Users/Greta.dat",
         [&] {
             std::string bytes;
             return qrncore::ReadDiskFile(root.WideFile(L"Users/Greta.dat"), bytes);
         }},
        {"a pack", "Main.zip", [&] { return fs->InsertPack(L"Main.zip"); }},
        {"a texture", "Data/Textures/Back_01.png",
         [&] {
             qrncore::CTexture texture;
             return render.LoadTexture(L"Data\\Textures\\Back_01.png", texture);
         }},
        {"a model file's outer buffer", "Data/Models/pipe.bin",
         [&] { return qrngame::GetModelCount(L"Data\\Models\\pipe.qrnm") > 0; }},
    };
    for (const Case& c : cases) {
        const std::string pipe = root.NativeFile(c.pipe);
        std::filesystem::create_directories(std::filesystem::path(pipe).parent_path());
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << pipe;
    }
    fs.emplace(root.Wide());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pipe = root.NativeFile(c.pipe);
        LogCatcher log;
        bool took = true;
        EXPECT_TRUE(ReturnsWithoutWaiting({pipe}, [&] { took = c.read(); })) << "the read waited on the pipe";
        EXPECT_FALSE(took);
        EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, qrncore::WidePath(pipe) + L" is not a regular file (a pipe)"),
                  1)
            << testing::PrintToString(log.ProblemTexts());
    }
}

// The files written whole (profiles, settings, load timings, screenshots)
// go to a fresh temporary file renamed over the target: a pipe there is
// refused with a warning naming it, as the reads refuse it, and left as it
// is rather than replaced.
TEST(NonRegularFile, EveryWholeFileWriteRefusesAPipeNamingItAndLeavesIt) {
    TempFolder root;
    qrncore::SImage picture;
    picture.width = picture.height = 1;
    picture.pixels = {0xFF808080u};
    struct Case {
        const char* name;
        const char* pipe;
        std::function<bool(const std::wstring&)> write;  // true when written
    };
    const Case cases[] = {
        {"a profile, settings or timing file", "Users/Greta.dat",
         [](const std::wstring& path) { return qrncore::WriteDiskFileAtomic(path, "bytes"); }},
        {"a screenshot", "Shots/title.png",
         [&picture](const std::wstring& path) { return qrncore::WritePng(path, picture); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pipe = root.NativeFile(c.pipe);
        std::filesystem::create_directories(std::filesystem::path(pipe).parent_path());
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << pipe;
        LogCatcher log;
        bool wrote = true;
        EXPECT_TRUE(ReturnsWithoutWaiting({pipe}, [&] { wrote = c.write(qrncore::WidePath(pipe)); }))
            << "the write waited on the pipe";
        EXPECT_FALSE(wrote);
        EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, qrncore::WidePath(pipe) + L" is not a regular file (a pipe)"),
                  1)
            << testing::PrintToString(log.ProblemTexts());
        struct stat st{};
        EXPECT_TRUE(::stat(pipe.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) << "the pipe was replaced";
    }
}

// A save folder whose settings file and logs are pipes: the start neither
// waits on them nor writes into them nor replaces them. Each is refused at
// once and said where it can be seen (the settings file in the log, the
// logs on standard error), and the game starts and plays on.
TEST(NonRegularFile, AStartWithPipesForTheSettingsAndLogsRefusesThemAtOnceAndPlaysOn) {
    namespace fs = std::filesystem;
    TempFolder saveBase;
    const fs::path saveFolder = fs::path(saveBase.Native()) / "OrvaneEntertainment" / "AmberHarborTale";
    fs::create_directories(saveFolder);
    const char* const names[] = {"game.ini", "log.html", "soundlog.html", "videolog.html"};
    std::vector<std::string> pipes;
    for (const char* name : names) {
        pipes.push_back((saveFolder / name).string());
        ASSERT_EQ(::mkfifo(pipes.back().c_str(), 0600), 0) << pipes.back();
    }
    // The previous logs' names are taken by folders: a log cannot be got
    // out of the way by renaming it.
    for (const char* old : {"log.old.html", "soundlog.old.html", "videolog.old.html"})
        fs::create_directories(saveFolder / old / "kept");

    LogCatcher log;
    std::atomic<int> progress{0};
    const int listener = qrncore::AddLogListener([&progress](const qrncore::LogEntry&) { ++progress; });
    SRunOptions options;
    options.backend = qrncore::EPlatformBackend::Headless;
    options.dataFolder = qrncore::Utf8ToWide(QRN_SOURCE_ROOT "/Demo");
    options.saveBase = saveBase.Wide();
    options.waitFrameTimer = false;
    int turn = 0;
    options.onLoadStep = [&progress] { ++progress; };
    options.onTurn = [&turn, &progress](GameApp&) {
        ++progress;
        g_gameCore->AdvanceTime(1.0 / 60.0);
        if (++turn == 30) {
            qrncore::SPlatformEvent close;
            close.kind = qrncore::EPlatformEvent::CloseRequest;
            g_windowSys->InjectEvent(close);
        }
    };
    int status = -1;
    testing::internal::CaptureStderr();
    const bool returned = ReturnsWithoutWaiting(pipes, [&] { status = RunGame(options); }, &progress);
    const std::string told = testing::internal::GetCapturedStderr();
    qrncore::RemoveLogListener(listener);

    EXPECT_TRUE(returned) << "the start waited on a pipe";
    EXPECT_EQ(status, 0);
    EXPECT_GE(log.Find(L"Start game [OK]."), 0) << "the game did not start";
    EXPECT_GE(turn, 30) << "the game did not play on";
    const std::wstring ini = qrncore::Utf8ToWide(pipes[0]);
    EXPECT_GE(log.Count(qrncore::LogLevel::Warning, L"Can't create settings file " + ini +
                                                        L": not a regular file (a pipe)."),
              1)
        << testing::PrintToString(log.ProblemTexts());
    for (size_t i = 1; i < pipes.size(); ++i)
        EXPECT_NE(told.find("the log " + pipes[i] + " cannot be opened (not a regular file (a pipe))"),
                  std::string::npos)
            << pipes[i] << "\n" << told;
    for (const std::string& pipe : pipes) {
        struct stat st{};
        EXPECT_TRUE(::stat(pipe.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) << pipe << " was replaced";
    }
}
