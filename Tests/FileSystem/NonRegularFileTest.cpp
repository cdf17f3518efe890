// A pipe, or a folder, standing where a data file is expected: every way
// the game reads a data file by its path refuses it at once with a warning
// naming it, and never waits on it. A pipe with no writer blocks a plain
// open for ever: the reads run beside a watchdog that, should one wait,
// opens the pipe's other end, so a failing read ends the test instead of
// hanging it.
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

#include "FileSystem/ZipWriter.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/File.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ModelCache.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

using testsupport::LogCatcher;
using testsupport::TempFolder;

namespace {

// Runs `read`; true when it returned without waiting on the pipe. Should it
// still run after a while, the pipe is opened for writing (and closed) until
// it returns: a reader blocked in its open then sees the end of the pipe.
bool ReturnsWithoutWaiting(const std::string& pipe, const std::function<void()>& read) {
    std::atomic<bool> done{false};
    std::thread reader([&] {
        read();
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool waited = !done;
    while (!done) {
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    reader.join();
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
        EXPECT_TRUE(ReturnsWithoutWaiting(pipe, [&] { took = c.read(); })) << "the read waited on the pipe";
        EXPECT_FALSE(took);
        EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, qrncore::WidePath(pipe) + L" is not a regular file (a pipe)"),
                  1)
            << testing::PrintToString(log.ProblemTexts());
    }
}
