#include "Replay/ReplayPlayer.h"

#include <cmath>
#include <cstdio>

#include "Common/CoreServices.h"
#include "Common/GameFolders.h"
#include "Interface/BaseWindow.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/KeyCodes.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/PlatformEvent.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/SystemFolders.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WideFormat.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/MouseCursor.h"
#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Shell/GameApp.h"
#include "Shell/StoryLogic.h"

namespace {


CBaseEpisod* RunningEpisode() {
    CLogic* logic = GetLogic();
    return logic ? logic->Episode : nullptr;
}

std::wstring CurrentBackName() {
    CBaseEpisod* episode = RunningEpisode();
    CBaseBack* back = episode ? episode->GetCurrentBack() : nullptr;
    return back ? back->GetName() : std::wstring();
}

std::wstring CurrentStepName() {
    const CLogic* logic = GetLogic();
    if (!logic || logic->StepIndex < 0 || logic->StepIndex >= static_cast<int>(logic->Steps.size())) return {};
    return logic->Steps[static_cast<size_t>(logic->StepIndex)].NameStep;
}

// A form file's name without folder and extension ("UserNameMenu").
std::wstring FormName(const std::wstring& fileName) {
    size_t start = fileName.find_last_of(L"\\/");
    start = start == std::wstring::npos ? 0 : start + 1;
    size_t end = fileName.rfind(L'.');
    if (end == std::wstring::npos || end < start) end = fileName.size();
    return fileName.substr(start, end - start);
}

bool IsWindowReady(const std::wstring& form) {
    for (const CBaseWindow* window : CBaseWindow::LiveWindows())
        if (qrncore::EqualsNoCase(FormName(window->GetFileName()), form) && window->IsOpened() && window->GetVisible() != 0 &&
            window->GetAnimState() == 0)
            return true;
    return false;
}

}  // namespace

CReplayPlayer::CReplayPlayer(SPlayScript script, std::wstring shotsFolder)
    : script_(std::move(script)), shotsFolder_(std::move(shotsFolder)), logWatch_(std::make_shared<SLogWatch>()) {
    logListener_ = qrncore::AddLogListener([watch = logWatch_](const qrncore::LogEntry& entry) {
        std::lock_guard lock(watch->mutex);
        if (!watch->needle.empty() && entry.text.find(watch->needle) != std::wstring::npos) watch->seen = true;
    });
}

CReplayPlayer::~CReplayPlayer() { qrncore::RemoveLogListener(logListener_); }

int CReplayPlayer::ExitCode(int runStatus) const {
    if (runStatus != 0) return runStatus;
    if (!failure_.empty()) return kReplayWaitFailed;
    return finished_ ? kReplayFinished : kReplayGameEnded;
}

void CReplayPlayer::Turn(GameApp& app) {
    if (!started_) {
        started_ = true;
        headless_ = g_gameCore && g_gameCore->IsHeadless();
        app.waitFrameTimer = headless_ ? 0 : 1;
        // The player's own mouse and keyboard would disturb the play.
        if (auto* window = CoreWindow(g_gameCore)) window->SetPlatformInputIgnored(true);
        // The replayed pointer is in the window for the whole play.
        qrncore::SPlatformEvent inside;
        inside.kind = qrncore::EPlatformEvent::MouseInside;
        inside.down = true;
        Inject(inside);
        QRN_LOG_INFO(L"Replay: %s, %i commands.", script_.file.c_str(), static_cast<int>(script_.commands.size()));
    }
    app.fixedFrameTime = static_cast<float>(frameTime_);
    if (app.RunsFrames()) {
        // A headless clock stands still unless moved.
        if (headless_ && g_gameCore) g_gameCore->AdvanceTime(frameTime_);
        gameTime_ += frameTime_;
    }
    if (quitting_) return;
    injected_ = false;
    while (next_ < script_.commands.size()) {
        if (!Step(app, script_.commands[next_])) {
            if (MayEndNextTurn(script_.commands[next_])) KeepFrameForShot(next_ + 1);
            return;
        }
        ++next_;
        stage_ = 0;
        waitStart_ = -1.0;
        if (quitting_) return;
        // The frame about to run is this input's own: the next command's
        // input goes into the next one (a release and the next move in one
        // frame would release where the cursor went next).
        if (injected_) {
            KeepFrameForShot(next_);
            return;
        }
    }
    finished_ = true;
    QRN_LOG_INFO(L"Replay: the script played to its end.");
    QuitInOrder();
}

bool CReplayPlayer::Step(GameApp& app, const SPlayCommand& command) {
    using qrncore::EPlatformEvent;
    switch (command.kind) {
    case EPlayCommand::Frame:
        frameTime_ = command.seconds;
        app.fixedFrameTime = static_cast<float>(frameTime_);
        return true;
    case EPlayCommand::Speed:
        app.waitFrameTimer = command.fast ? 0 : 1;
        return true;
    case EPlayCommand::Move:
        Mouse(command, -1);
        return true;
    case EPlayCommand::Click:
        // Move, press and release, each in a frame of its own.
        Mouse(command, stage_ == 0 ? -1 : stage_ == 1 ? 1 : 0);
        return ++stage_ == 3;
    case EPlayCommand::Press:
    case EPlayCommand::Release:
        Mouse(command, command.kind == EPlayCommand::Press ? 1 : 0);
        return true;
    case EPlayCommand::Key:
        Inject({EPlatformEvent::Key, command.key, command.scanCode, stage_ == 0});
        // Enter also reaches text boxes as a typed character, as from a
        // real keyboard.
        if (stage_ == 0 && command.key == qrncore::VK_RETURN) Inject({EPlatformEvent::Text, 0, 0, false, "\r"});
        return ++stage_ == 2;
    case EPlayCommand::Text:
        Inject({EPlatformEvent::Text, 0, 0, false, command.text});
        return true;
    case EPlayCommand::WaitTime:
        if (waitStart_ < 0.0) waitStart_ = gameTime_;
        // The frame about to run is counted already.
        return gameTime_ - waitStart_ + 1e-9 >= command.seconds;
    case EPlayCommand::WaitFor:
        return Wait(command);
    case EPlayCommand::If:
        // Not met: the command it guards is passed over.
        if (!IsMet(command)) ++next_;
        return true;
    case EPlayCommand::Shot:
        Shot(command);
        return true;
    case EPlayCommand::Quit:
        finished_ = true;
        QRN_LOG_INFO(L"Replay: quit at %s:%i.", script_.file.c_str(), command.line);
        QuitInOrder();
        return true;
    }
    return true;
}

bool CReplayPlayer::MayEndNextTurn(const SPlayCommand& command) const {
    switch (command.kind) {
    case EPlayCommand::Click: return stage_ == 2;
    case EPlayCommand::Key: return stage_ == 1;
    // The frame about to run is counted already; the next turn counts one more.
    case EPlayCommand::WaitTime: return gameTime_ + frameTime_ - waitStart_ + 1e-9 >= command.seconds;
    default: return true;
    }
}

void CReplayPlayer::KeepFrameForShot(size_t from) {
    if (headless_) return;
    // The commands the next turn may run before it needs a frame: a shot
    // among them takes the frame about to run.
    for (size_t i = from; i < script_.commands.size(); ++i) {
        const SPlayCommand& command = script_.commands[i];
        if (command.kind == EPlayCommand::Shot) {
            if (CoreRender(g_gameCore)) CoreRender(g_gameCore)->KeepNextFrame();
            return;
        }
        const bool needsNoFrame = command.kind == EPlayCommand::Frame || command.kind == EPlayCommand::Speed ||
                                  command.kind == EPlayCommand::WaitFor || command.kind == EPlayCommand::If ||
                                  (command.kind == EPlayCommand::WaitTime && command.seconds <= 0.0);
        if (!needsNoFrame) return;
    }
}

void CReplayPlayer::Inject(const qrncore::SPlatformEvent& event) {
    injected_ = true;
    if (auto* window = CoreWindow(g_gameCore)) window->InjectEvent(event);
}

void CReplayPlayer::Mouse(const SPlayCommand& command, int edge) {
    using qrncore::EPlatformEvent;
    if (edge < 0) {
        // The interface point to the picture's pixel (the inverse of the
        // cursor's mapping), then to the window's pixel (the inverse of the
        // stretch a full-screen window gives a mode of another size).
        qrnmath::Vec2f pixel{command.x, command.y};
        if (g_mouseCursor) pixel = g_mouseCursor->WindowPointFor({command.x, command.y});
        int x = static_cast<int>(std::lround(pixel.x));
        int y = static_cast<int>(std::lround(pixel.y));
        if (auto* window = CoreWindow(g_gameCore)) window->ClientPointFor(x, y, x, y);
        Inject({EPlatformEvent::MouseMove, x, y, false});
        return;
    }
    Inject({EPlatformEvent::Button, command.right ? qrncore::MOUSE_RIGHT : qrncore::MOUSE_LEFT, 0, edge == 1});
}

bool CReplayPlayer::Wait(const SPlayCommand& command) {
    if (waitStart_ < 0.0) {
        waitStart_ = gameTime_;
        std::lock_guard lock(logWatch_->mutex);
        logWatch_->needle = command.condition == EPlayCondition::Log ? command.name : std::wstring();
        logWatch_->seen = false;
    }
    if (IsMet(command)) {
        std::lock_guard lock(logWatch_->mutex);
        logWatch_->needle.clear();
        return true;
    }
    // The frame about to run is counted already: the wait has had its time
    // once the frames before this one filled it.
    if (gameTime_ - frameTime_ - waitStart_ + 1e-9 < command.seconds) return false;
    failure_ = qrncore::FormatWide(L"%s:%i: %s not reached in %g s (%s)", script_.file.c_str(), command.line,
                                   DescribeCondition(command).c_str(), command.seconds, Situation().c_str());
    std::fprintf(stderr, "%s\n", qrncore::WideToUtf8(failure_).c_str());
    std::fflush(stderr);
    QRN_LOG_ERROR(L"Replay: %s", failure_.c_str());
    QuitInOrder();
    return false;
}

bool CReplayPlayer::IsMet(const SPlayCommand& command) {
    CBaseEpisod* episode = RunningEpisode();
    switch (command.condition) {
    case EPlayCondition::State: return static_cast<int>(g_gameState) == command.number;
    case EPlayCondition::Step: return CurrentStepName() == command.name;
    case EPlayCondition::Back: return CurrentBackName() == command.name;
    case EPlayCondition::Mode: return episode && episode->GetMode() == command.number;
    case EPlayCondition::Window: return IsWindowReady(command.name);
    case EPlayCondition::Log: {
        std::lock_guard lock(logWatch_->mutex);
        return logWatch_->seen;
    }
    }
    return false;
}

std::wstring CReplayPlayer::Situation() const {
    CBaseEpisod* episode = RunningEpisode();
    const std::wstring back = CurrentBackName();
    const std::wstring step = CurrentStepName();
    std::wstring text = qrncore::FormatWide(L"state %d", static_cast<int>(g_gameState));
    if (!step.empty()) text += L", step " + step;
    text += L", back " + (back.empty() ? std::wstring(L"none") : back);
    text += episode ? qrncore::FormatWide(L", mode %d", episode->GetMode()) : std::wstring(L", no episode");
    return text;
}

void CReplayPlayer::Shot(const SPlayCommand& command) {
    if (headless_ || !CoreRender(g_gameCore)) {
        QRN_LOG_INFO(L"Replay: shot %s not taken: there is no picture headless.", command.name.c_str());
        return;
    }
    // Without a folder of its own a shot goes to the save folder, never into
    // the game's data.
    const std::wstring folder = shotsFolder_.empty() ? qrncore::JoinPath(g_saveDir, L"Shots") : shotsFolder_;
    if (!qrncore::CreateFolders(folder)) {
        QRN_LOG_ERROR(L"Replay: shot %s not taken: the folder %s cannot be made.", command.name.c_str(), folder.c_str());
        return;
    }
    const std::wstring path = qrncore::JoinPath(folder, command.name + L".png");
    // A shot that cannot be written is logged by the render system; the run
    // goes on.
    if (CoreRender(g_gameCore)->SaveScreenshot(path)) QRN_LOG_INFO(L"Replay: shot %s.", path.c_str());
}

void CReplayPlayer::QuitInOrder() {
    quitting_ = true;
    qrncore::SPlatformEvent event;
    event.kind = qrncore::EPlatformEvent::CloseRequest;
    Inject(event);
}
