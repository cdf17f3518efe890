#include "Replay/ReplayRun.h"

#include <cstdio>

#include "QRNCore/Environment.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/SystemFolders.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameCore.h"
#include "Replay/ReplayPlayer.h"
#include "Shell/AppGlobals.h"
#include "Shell/GameApp.h"

int RunFromEnvironment() {
    const std::string script = qrncore::GetEnvironmentValue("AMBERHARBOR_REPLAY");
    if (script.empty()) return RunGame(SRunOptions());
    const std::string shots = qrncore::GetEnvironmentValue("AMBERHARBOR_SHOTS");
    return RunReplay(qrncore::WidePath(script), shots.empty() ? std::wstring() : qrncore::WidePath(shots),
                     SRunOptions());
}

int RunReplay(const std::wstring& scriptPath, const std::wstring& shotsFolder, SRunOptions options) {
    // Relative names are the caller's: the game moves into its data folder.
    const std::wstring startFolder = qrncore::GetCurrentFolder();
    const auto absolute = [&startFolder](const std::wstring& path) {
        return path.empty() || path[0] == L'/' ? path : qrncore::JoinPath(startFolder, path);
    };
    SPlayScript script;
    std::wstring error;
    if (!LoadPlayScript(absolute(scriptPath), script, error)) {
        std::fprintf(stderr, "%s\n", qrncore::WideToUtf8(error).c_str());
        std::fflush(stderr);
        return kReplayRefused;
    }
    script.file = scriptPath;
    CReplayPlayer player(std::move(script), absolute(shotsFolder));
    // A play script meets the same random draws every run.
    if (!options.seed) options.seed = kReplaySeed;
    options.playsWhileInactive = true;

    auto onTurn = std::move(options.onTurn);
    options.onTurn = [&player, onTurn](GameApp& app) {
        player.Turn(app);
        if (onTurn) onTurn(app);
    };
    // The loading screen's steps run before the frame loop: a headless clock
    // moves a frame at each, as it would in play.
    auto onLoadStep = std::move(options.onLoadStep);
    options.onLoadStep = [&player, onLoadStep] {
        if (g_gameCore && g_gameCore->IsHeadless()) g_gameCore->AdvanceTime(player.FrameTime());
        if (onLoadStep) onLoadStep();
    };
    return player.ExitCode(RunGame(options));
}
