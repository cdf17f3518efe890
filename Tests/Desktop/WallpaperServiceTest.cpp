// The wallpaper service: where the copy goes (user-dirs.dirs forms, the
// ~/Pictures fallback), which tool each desktop gets and with which
// argument vectors, what is reported when there is no tool or it fails,
// that awkward file names stay one argument, and that a hanging tool is
// killed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "QRNCore/Desktop/DesktopWallpaper.h"
#include "QRNCore/Desktop/PicturesFolder.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/NativePath.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

using namespace qrncore;
using Argv = std::vector<std::string>;

namespace {

// Records every command; answers by program name (exit code and output).
struct FakeRunner : ICommandRunner {
    std::vector<Argv> calls;
    // Keyed by the bare program name, so one answer serves every call of that program, whatever
    // its arguments.
    std::map<std::string, SCommandResult> answers;
    SCommandResult Run(const Argv& argv) override {
        calls.push_back(argv);
        if (auto it = answers.find(argv[0]); it != answers.end()) return it->second;
        // A program without an answer counts as started and successful, which is why the GNOME and
        // KDE cases below are applied without setting one.
        SCommandResult ok;
        ok.started = true;
        ok.exitCode = 0;
        return ok;
    }
};

// The result is always marked as started, so a failure made here comes from the exit code or the
// output, not from a missing program.
SCommandResult Answer(int exitCode, std::string output = {}) {
    SCommandResult r;
    r.started = true;
    r.exitCode = exitCode;
    r.output = std::move(output);
    return r;
}

// A made-up user for one test: a home to save into, a data folder with the game's picture and a
// folder of tools. They are kept apart so that the saved copy cannot be confused with its source.
struct Home {
    testsupport::TempFolder home;
    testsupport::TempFolder data;
    testsupport::TempFolder bin;
    std::wstring picture;

    explicit Home(const std::string& pictureName = "AMBR_wallpaper1_1024x768.jpg") {
        data.Write(pictureName, "JPEGDATA");
        picture = data.WideFile(WidePath(pictureName));
    }
    // Puts an executable of this name where the service searches. With FakeRunner it is never run;
    // it only has to be found.
    void Tool(const std::string& name) const {
        bin.Write(name, "#!/bin/sh\n");
        std::filesystem::permissions(bin.NativeFile(name), std::filesystem::perms::owner_all);
    }
    SDesktopEnvironment Env(const std::string& desktop) const {
        // The search path starts with a folder that does not exist, so the lookup has to go on to
        // the next one.
        return {desktop, "/nonexistent:" + bin.Native(), home.Native(), ""};
    }
};

}  // namespace

TEST(PicturesFolder, UserDirsFormsAndFallback) {
    struct Case {
        const char* text;
        const char* expected;  // "" = not named
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/h/Bilder"},
        {"# comment\nXDG_MUSIC_DIR=\"$HOME/Music\"\nXDG_PICTURES_DIR=\"/srv/pics/\"\n", "/srv/pics"},
        {"XDG_PICTURES_DIR = \"$HOME/My \\\"Pics\\\"\"\n", "/h/My \"Pics\""},
        {"XDG_PICTURES_DIR=\"relative/pics\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOMEX/pics\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/unquoted\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/h/b"},
        {"", ""},
    };
    // With "/h" as home, $HOME/Bilder gives /h/Bilder. A trailing slash is dropped, an escaped
    // quote becomes a plain one and the last of two settings wins. A value that is unquoted,
    // relative or starts with $HOMEX counts as not named.
    for (const Case& c : cases) EXPECT_EQ(ParsePicturesDir(c.text, "/h"), c.expected) << c.text;

    testsupport::TempFolder home;
    // Asked before any user-dirs.dirs is written, so this is the fallback.
    EXPECT_EQ(FindPicturesFolder(home.Native(), ""), home.Native() + "/Pictures");
    home.Write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    EXPECT_EQ(FindPicturesFolder(home.Native(), ""), home.Native() + "/Fotos");
    // XDG_CONFIG_HOME is where the file is looked for when set.
    home.Write("cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"/abs/Pics\"\n");
    // Both files exist now, and the one in the given config folder wins over the one in .config.
    EXPECT_EQ(FindPicturesFolder(home.Native(), home.NativeFile("cfg")), "/abs/Pics");
    // With no home the answer is empty, not "/Pictures".
    EXPECT_EQ(FindPicturesFolder("", ""), "");
}

TEST(DesktopWallpaper, DesktopsToolsAndArgumentVectors) {
    struct Case {
        // Matched within a colon-separated list and without regard to case: "ubuntu:GNOME" and
        // "gnome" both lead to gsettings.
        const char* desktop;
        const char* tool;  // put on PATH ("" none)
        // The table fixes how styles are passed on: for GNOME 1 gives 'wallpaper' and 7 gives
        // 'stretched', for XFCE 2 gives image-style 1, and the KDE command carries no style.
        int style;
        EWallpaperResult result;
        std::vector<Argv> calls;  // "FILE" and "URI" stand for the saved copy
    } cases[] = {
        {"ubuntu:GNOME", "gsettings", 1, EWallpaperResult::Applied,
         {{"gsettings", "set", "org.gnome.desktop.background", "picture-uri", "'URI'"},
          {"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark", "'URI'"},
          {"gsettings", "set", "org.gnome.desktop.background", "picture-options", "'wallpaper'"}}},
        {"gnome", "gsettings", 7, EWallpaperResult::Applied,
         {{"gsettings", "set", "org.gnome.desktop.background", "picture-uri", "'URI'"},
          {"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark", "'URI'"},
          {"gsettings", "set", "org.gnome.desktop.background", "picture-options", "'stretched'"}}},
        {"KDE", "plasma-apply-wallpaperimage", 0, EWallpaperResult::Applied,
         {{"plasma-apply-wallpaperimage", "FILE"}}},
        {"XFCE", "xfconf-query", 2, EWallpaperResult::Applied,
         {{"xfconf-query", "-c", "xfce4-desktop", "-l"},
          {"xfconf-query", "-c", "xfce4-desktop", "-p", "/backdrop/screen0/monitor0/workspace0/last-image", "-s",
           "FILE"},
          {"xfconf-query", "-c", "xfce4-desktop", "-p", "/backdrop/screen0/monitor0/workspace0/image-style", "-n",
           "-t", "int", "-s", "1"},
          {"xfconf-query", "-c", "xfce4-desktop", "-p", "/backdrop/screen0/monitorHDMI/workspace1/last-image", "-s",
           "FILE"},
          {"xfconf-query", "-c", "xfce4-desktop", "-p", "/backdrop/screen0/monitorHDMI/workspace1/image-style", "-n",
           "-t", "int", "-s", "1"}}},
        // The desktop's tool is missing, or the desktop has none.
        {"GNOME", "", 0, EWallpaperResult::SavedOnly, {}},
        {"KDE", "gsettings", 0, EWallpaperResult::SavedOnly, {}},
        {"LXQt", "gsettings", 0, EWallpaperResult::SavedOnly, {}},
        {"", "", 0, EWallpaperResult::SavedOnly, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        testsupport::QuietLog quiet;
        Home h;
        if (*c.tool) h.Tool(c.tool);
        auto runner = std::make_shared<FakeRunner>();
        // The listing that the first xfconf-query call gets. Two of its three lines end in
        // last-image, and each of those leads to two set commands, so with the listing itself five
        // calls are expected; the color-style line leads to none.
        runner->answers["xfconf-query"] = Answer(0,
                                                 "/backdrop/screen0/monitor0/workspace0/color-style\n"
                                                 "/backdrop/screen0/monitor0/workspace0/last-image\n"
                                                 "/backdrop/screen0/monitorHDMI/workspace1/last-image\n");
        CDesktopWallpaper service(L"Amber Harbor", h.Env(c.desktop), runner);
        std::wstring saved;
        EXPECT_EQ(service.Apply(h.picture, c.style, saved), c.result);
        // The game's name becomes a folder inside Pictures, and the picture keeps its own file
        // name. This holds for the SavedOnly cases too, so the copy does not depend on a tool.
        const std::string file = h.home.Native() + "/Pictures/Amber Harbor/AMBR_wallpaper1_1024x768.jpg";
        EXPECT_EQ(NativePath(saved), file);
        std::string bytes;
        EXPECT_TRUE(ReadDiskFile(saved, bytes));
        EXPECT_EQ(bytes, "JPEGDATA");
        std::vector<Argv> expected = c.calls;
        // The real paths are known only once the temporary home exists, so the placeholders are
        // filled in here. Only a whole argument is replaced, and the URI keeps its single quotes.
        for (Argv& argv : expected)
            for (std::string& a : argv) {
                if (a == "FILE") a = file;
                if (a == "'URI'") a = "'" + FileUri(file) + "'";
            }
        // Compares number, order and arguments of the commands; where the tool is missing, nothing
        // at all may be run.
        EXPECT_EQ(runner->calls, expected);
    }
}

TEST(DesktopWallpaper, AFailingToolLeavesTheCopySaved) {
    testsupport::QuietLog quiet;
    struct Case {
        const char* desktop;
        const char* tool;
        SCommandResult answer;
    } cases[] = {
        {"GNOME", "gsettings", Answer(1)},
        {"KDE", "plasma-apply-wallpaperimage", Answer(2)},
        {"XFCE", "xfconf-query", Answer(0, "/backdrop/single-workspace-mode\n")},  // no last-image
        {"XFCE", "xfconf-query", Answer(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        Home h;
        h.Tool(c.tool);
        auto runner = std::make_shared<FakeRunner>();
        // Given to every call of the tool. In the first XFCE case the listing succeeds but names
        // no property to set, in the second the listing itself fails; both must end as SavedOnly.
        runner->answers[c.tool] = c.answer;
        CDesktopWallpaper service(L"Game", h.Env(c.desktop), runner);
        std::wstring saved;
        EXPECT_EQ(service.Apply(h.picture, 0, saved), EWallpaperResult::SavedOnly);
        EXPECT_TRUE(DiskFileExists(saved));
    }
}

TEST(DesktopWallpaper, MissingPictureOrHomeFails) {
    testsupport::LogCatcher log;
    Home h;
    CDesktopWallpaper service(L"Game", h.Env("GNOME"), std::make_shared<FakeRunner>());
    // Starts non-empty so that the check below proves Apply cleared it.
    std::wstring saved = L"x";
    EXPECT_EQ(service.Apply(h.data.WideFile(L"missing.jpg"), 0, saved), EWallpaperResult::Failed);
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(log.Count(LogLevel::Error, L"missing.jpg"), 1);

    // The picture is a good one here, so the empty home is the only reason left for Save to fail.
    CDesktopWallpaper homeless(L"Game", {"GNOME", "", "", ""}, std::make_shared<FakeRunner>());
    EXPECT_FALSE(homeless.Save(h.picture, saved));
}

TEST(DesktopWallpaper, AwkwardFileNamesStayOneArgument) {
    testsupport::QuietLog quiet;
    // Holds what a shell or a quoted string could trip over: both kinds of quotes, a command
    // substitution, backticks, a semicolon, spaces and a newline. There is no slash in it, so it
    // is still a valid file name.
    const std::string name = "it's \"$(touch pwned)\"\nnew line;`x`.jpg";
    Home h(name);
    // Both tools are present in both rounds, so the desktop's name alone decides which is used.
    h.Tool("gsettings");
    h.Tool("plasma-apply-wallpaperimage");
    for (const char* desktop : {"GNOME", "KDE"}) {
        auto runner = std::make_shared<FakeRunner>();
        CDesktopWallpaper service(L"Game", h.Env(desktop), runner);
        std::wstring saved;
        ASSERT_EQ(service.Apply(h.picture, 0, saved), EWallpaperResult::Applied) << desktop;
        const std::string file = NativePath(saved);
        ASSERT_FALSE(runner->calls.empty());
        // The last argument of the first command: the path itself for KDE, the quoted URI for
        // GNOME.
        const std::string& arg = runner->calls.front().back();
        if (std::string(desktop) == "KDE") {
            EXPECT_EQ(arg, file);
            // An absolute path cannot be taken for an option, whatever the file is called.
            EXPECT_EQ(arg.front(), '/');
        } else {
            // One GVariant string: nothing inside it can end the quotes.
            EXPECT_EQ(arg.front(), '\'');
            // The next quote after the opening one must be the last character, so the apostrophe
            // in "it's" has to be escaped within the URI.
            EXPECT_EQ(arg.find('\'', 1), arg.size() - 1);
            EXPECT_EQ(arg.find_first_of("\"\n$`; "), std::string::npos);
        }
    }
    // The real runner hands it over as one argument too.
    testsupport::TempFolder bin;
    // Prints how many arguments came in and writes the first to a file beside the script. printf
    // adds no newline of its own, so the name can be compared byte for byte.
    bin.Write("count-args", "#!/bin/sh\necho $#\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/got\"\n");
    std::filesystem::permissions(bin.NativeFile("count-args"), std::filesystem::perms::owner_all);
    CSpawnRunner runner;
    const SCommandResult r = runner.Run({bin.NativeFile("count-args"), h.data.NativeFile(name)});
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ(r.output, "1\n");
    std::string got;
    ReadDiskFile(bin.WideFile(L"got"), got);
    EXPECT_EQ(got, h.data.NativeFile(name));
}

TEST(CommandRunner, HangingToolIsKilledAndFailuresReported) {
    testsupport::LogCatcher log;
    testsupport::TempFolder bin;
    // Sleeps far longer than both the 0.3 second limit and the 10 second bound checked below, so
    // passing means the runner cut it short. The wide bound leaves room for a slow machine.
    bin.Write("hang", "#!/bin/sh\nsleep 30\n");
    // Writes to standard error only, so finding "broken" in the output shows that this stream is
    // collected too.
    bin.Write("fail", "#!/bin/sh\necho broken >&2\nexit 3\n");
    bin.Write("reads", "#!/bin/sh\ncat\necho done\n");
    for (const char* tool : {"hang", "fail", "reads"})
        std::filesystem::permissions(bin.NativeFile(tool), std::filesystem::perms::owner_all);

    // The limit is in seconds. The tool that reads its input gets a runner with 5 seconds instead,
    // so that a slow start is not taken for a hang.
    CSpawnRunner runner(0.3);
    const auto start = std::chrono::steady_clock::now();
    const SCommandResult hung = runner.Run({bin.NativeFile("hang")});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(hung.timedOut);
    EXPECT_FALSE(hung.Succeeded());
    EXPECT_EQ(log.Count(LogLevel::Error, L"killed"), 1);

    const SCommandResult failed = runner.Run({bin.NativeFile("fail")});
    EXPECT_EQ(failed.exitCode, 3);
    EXPECT_FALSE(failed.Succeeded());
    EXPECT_EQ(failed.output, "broken\n");

    // Standard input is /dev/null: a tool that reads it does not wait.
    EXPECT_TRUE(CSpawnRunner(5.0).Run({bin.NativeFile("reads")}).Succeeded());

    // A program that is not found is told apart by started being false, while one that ran and
    // failed has its exit code, like the 3 above.
    const SCommandResult absent = runner.Run({"no-such-tool-anywhere"});
    EXPECT_FALSE(absent.started);
}
