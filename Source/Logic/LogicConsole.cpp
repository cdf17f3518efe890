// CLogic: the developer console (see Logic.h). It exists only for the
// developers: the box comes from logic.xml's EditBox element, and nothing
// here runs unless the debug switch is on.
//
// "reload" stops the running episode through StopCurrent, which unloads
// what it shows before deleting it: no scene stays loaded behind it and
// nothing reaches a deleted episode.
#include <cctype>

#include "Common/CoreServices.h"
#include "Common/GameFlowView.h"
#include "Common/StringHelpers.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/KeyCodes.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GUIEditBox.h"
#include "Roliki/BaseRolik.h"
#include "Save/UserInfo.h"

namespace {

constexpr const wchar_t* kLogicReloadPath = L"Data\\Logic\\Logic.xml";

// With no input system the key counts as not pressed, so callers need no check of their own.
bool Pressed(qrngame::CGameCore* core, int key) {
    const qrncore::CInputSystem* input = CoreInput(core);
    return input && input->IsVKey(key, 1);
}
bool Held(qrngame::CGameCore* core, int key) {
    const qrncore::CInputSystem* input = CoreInput(core);
    return input && input->IsVKey(key, 2);
}

// The name is compared without case. No console jump lands on such a step: JumpToStep and
// ReloadCurrentEpisode pass over it, and the searches by name ask for another kind of step.
bool IsCalculateStep(const SLogicStep& step) {
    return step.Kind == kStepLevel && qrncore::EqualsNoCase(step.NameState, L"CalculateEpisod");
}
// The jumps treat this step as the beginning of an episode: JumpToStep uses it to recognise the
// episode being left, and JumpToEpisodeStep lands on nothing else.
bool IsInitStep(const SLogicStep& step) {
    return step.Kind == kStepLevel && qrncore::EqualsNoCase(step.NameState, L"InitEpisod");
}

}  // namespace

// CLogic owns the box and deletes the old one before making the next. A null element keeps the
// present box; a failed load leaves Console null, which is why its users test the pointer.
void CLogic::LoadConsole(const TiXmlElement* element) {
    if (!element) return;
    delete Console;
    Console = new qrngame::CGUIEditBox(Core());
    if (Console->Load(const_cast<TiXmlElement*>(element), 3) < 0) {
        QRN_LOG_ERROR(L"Load info code.");
        delete Console;
        Console = nullptr;
        return;
    }
    Console->SetVisible(0);
}

// F1 and the letters E and R need only be held, while the last key of a chord must be pressed. The
// result is true exactly when `command` was filled.
bool CLogic::PollConsoleHotKeys(std::wstring& command) const {
    command.clear();
    if (!Held(Core(), qrncore::VK_F1)) return false;
    const bool e = Held(Core(), 'E');
    const bool r = Held(Core(), 'R');
    const bool plus = Pressed(Core(), qrncore::VK_ADD);
    const bool minus = Pressed(Core(), qrncore::VK_SUBTRACT);
    // The chords with a letter come before plus and minus alone; the other way round, F1+E+plus
    // would give "next" and never reach "next episod". With E and R both held, E wins.
    if (e && plus) {
        command = L"next episod";
    } else if (r && plus) {
        command = L"next rolik";
    } else if (e && minus) {
        command = L"prew episod";
    } else if (r && minus) {
        command = L"prew rolik";
    } else if (plus) {
        command = L"next";
    } else if (minus) {
        command = L"prew";
    } else if (Pressed(Core(), qrncore::VK_NUMPAD0)) {
        command = L"beg";
    } else if (Pressed(Core(), 'L')) {
        command = L"reload";
    }
    return !command.empty();
}

// Returns 1 only when a hot key ran a command, and Update then ends its frame. A typed line
// returns 0, so the frame goes on with whatever mode the command left.
int CLogic::UpdateConsole(float dt, qrngame::CMouseCursor* cursor) {
    if (!Context().flow || !Context().flow->IsInGame() || !Context().flow->IsDebug()) return 0;
    // A scene being played keeps its own F1 chords (its "win" is F1 and
    // numeric-pad 0, as the console's "beg" is).
    const bool scenePlayed = Mode == kLogicEpisode && Episode && Episode->GetMode() == kEpisodBack && Episode->Back;
    std::wstring command;
    if (!scenePlayed && PollConsoleHotKeys(command)) return ExecuteConsoleCommand(command, 0);
    if (Console) {
        Console->Update(dt, cursor);
        if (Console->GetVisible()) {
            if (Pressed(Core(), qrncore::VK_ESCAPE)) {
                Console->SetText(L"");
                Console->SetVisible(0);
            } else if (Pressed(Core(), qrncore::VK_RETURN)) {
                // The line is copied because ExecuteConsoleCommand empties the box and still uses
                // the text afterwards, for the log.
                const std::wstring line = Console->GetText();
                ExecuteConsoleCommand(line, 1);
            }
            // Console is read afresh after the command, not through a pointer kept from before it:
            // LoadConsole deletes the box and can leave null.
            if (Console) Console->SetFocus(1);
        }
        // Closing with F1 leaves the text in the box until the next opening clears it; Escape
        // clears it at once.
        if (Console && Pressed(Core(), qrncore::VK_F1)) {
            if (Console->GetVisible()) {
                Console->SetVisible(0);
            } else {
                Console->SetVisible(1);
                Console->SetText(L"");
                Console->SetFocus(1);
            }
        }
    }
    return 0;
}

// Returns 0 only for a line without words; an unknown command still returns 1. Empty words are
// dropped, so extra spaces between "next" and "episod" change nothing.
int CLogic::ExecuteConsoleCommand(const std::wstring& text, int fromEditBox) {
    std::vector<std::wstring> words;
    SplitString(text, L" ", words);
    std::erase_if(words, [](const std::wstring& word) { return word.empty(); });
    if (words.empty()) return 0;
    if (Console) Console->SetText(L"");
    // A typed line is offered to the running episode first, and the story commands below see it
    // only if the episode declines. Hot keys pass 0 and skip this.
    if (Mode == kLogicEpisode && fromEditBox && Episode && Episode->RunDebugCommand(words)) return 1;
    QRN_LOG_INFO(L"Console: %s", text.c_str());
    const std::wstring& first = words[0];
    // Turns the optional second word into a step kind: "next" alone takes any kind, "next mini"
    // only mini-games. An unknown word gives false, and the caller then makes no jump.
    auto kindOf = [&](int& kind) {
        if (words.size() < 2) {
            kind = kAnyStepKind;
            return true;
        }
        if (qrncore::EqualsNoCase(words[1], L"episod")) kind = kStepLevel;
        else if (qrncore::EqualsNoCase(words[1], L"rolik")) kind = kStepRolik;
        else if (qrncore::EqualsNoCase(words[1], L"mini")) kind = kStepMiniGame;
        else return false;
        return true;
    };
    int kind = kAnyStepKind;
    if (qrncore::EqualsNoCase(first, L"next")) {
        overlayClip_ = nullptr;
        if (kindOf(kind)) JumpToStep(kind, 1);
    } else if (qrncore::EqualsNoCase(first, L"prew")) {
        overlayClip_ = nullptr;
        if (kindOf(kind)) JumpToStep(kind, -1);
    } else if (qrncore::EqualsNoCase(first, L"beg")) {
        overlayClip_ = nullptr;
        Player().CollectibleCount = 0;
        // Direction 0 restarts the current step, or the nearest earlier one that is not a
        // CalculateEpisod step.
        JumpToStep(kAnyStepKind, 0);
    } else if (qrncore::EqualsNoCase(first, L"episod")) {
        overlayClip_ = nullptr;
        if (words.size() == 2) JumpToNamedStep(kStepLevel, words[1]);
    } else if (qrncore::EqualsNoCase(first, L"rolik")) {
        overlayClip_ = nullptr;
        if (words.size() >= 2) JumpToNamedStep(kStepRolik, words[1]);
    } else if (qrncore::EqualsNoCase(first, L"mini")) {
        overlayClip_ = nullptr;
    } else if (qrncore::EqualsNoCase(first, L"reload")) {
        overlayClip_ = nullptr;
        // The episode is not deleted here: ReloadCurrentEpisode stops it
        // (unloaded, then deleted) when it restarts it, and leaves it playing
        // when there is nothing to restart.
        Player().CollectibleCount = 0;
        ReloadCurrentEpisode();
    }
    return 1;
}

// Ends what the current mode shows but leaves Mode and StepIndex to the caller, which picks a step
// and calls RunStep. The episode is deleted, the clip pointer is only cleared, and the mini-game
// pointer is kept.
void CLogic::StopCurrent() {
    switch (Mode) {
    case kLogicClip:
        if (Clip) {
            Clip->StopClip(true);
            Clip->UnLoad(3);
        }
        if (auto* render = CoreRender(Core())) render->SetZEnable(0);
        Clip = nullptr;
        break;
    case kLogicEpisode:
    case kLogicPaused:
        if (Episode) Episode->UnloadCurrent();
        DeleteEpisode();
        break;
    case kLogicMiniGame:
        if (MiniGame) {
            MiniGame->Finish();
            MiniGame->UnLoad(3);
        }
        if (auto* render = CoreRender(Core())) render->SetZEnable(0);
        break;
    default:
        break;
    }
}

// A negative direction searches back, a positive one ahead, and zero starts at the current step
// itself. Example: the steps are 0 InitEpisod A, 1 clip, 2 InitEpisod B, 3 CalculateEpisod B. From
// 3, "prew" passes over 2 as the own beginning and lands on 1; "prew episod" goes on to 0.
void CLogic::JumpToStep(int kind, int direction) {
    StopCurrent();
    const int count = static_cast<int>(Steps.size());
    auto matches = [&](const SLogicStep& step) { return kind == kAnyStepKind || step.Kind == kind; };
    int target = -1;
    if (direction <= 0) {
        // Step 0 has nothing before it, so going back needs at least 1, while a restart accepts 0.
        if (direction < 0 && (StepIndex <= 0 || StepIndex >= count)) return;
        if (direction == 0 && (StepIndex < 0 || StepIndex >= count)) return;
        // A restart may land on the episode's own InitEpisod, so there the skip counts as already
        // used.
        bool passedOwnInit = direction == 0;
        for (int i = direction < 0 ? StepIndex - 1 : StepIndex; i >= 0; --i) {
            const SLogicStep& step = Steps[static_cast<size_t>(i)];
            if (!matches(step) || IsCalculateStep(step)) continue;
            // Going back, the episode being left begins with its own InitEpisod.
            if (!passedOwnInit && IsInitStep(step)) {
                passedOwnInit = true;
                continue;
            }
            target = i;
            break;
        }
        if (target < 0) return;
        // Going back erases the target's saves too, so that it starts anew: from 5 to 3 clears 5,
        // 4 and 3.
        for (int i = StepIndex; i >= target; --i) EraseEpisodeSaves(i);
    } else {
        if (StepIndex < 0 || StepIndex >= count - 1) return;
        for (int i = StepIndex + 1; i < count; ++i) {
            const SLogicStep& step = Steps[static_cast<size_t>(i)];
            if (matches(step) && !IsCalculateStep(step)) {
                target = i;
                break;
            }
        }
        if (target < 0) return;
        // Going ahead clears the steps left behind but not the target: from 5 to 8 clears 5, 6 and
        // 7.
        for (int i = StepIndex; i < target; ++i) EraseEpisodeSaves(i);
    }
    Player().Counters.clear();
    StepIndex = target;
    RunStep();
}

void CLogic::JumpToNamedStep(int kind, const std::wstring& name) {
    if (kind == kStepLevel) JumpToEpisodeStep(name);
    if (kind == kStepRolik) JumpToClipStep(name);
}

namespace {

// The first match wins when several steps fit; -1 means none does.
template <class Match>
int FindStep(const std::vector<SLogicStep>& steps, Match match) {
    for (size_t i = 0; i < steps.size(); ++i)
        if (match(steps[i])) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Unlike JumpToStep, which clears only the steps it crosses, this resets the progress and erases
// the saves of every step before the target, wherever the story stood.
void CLogic::JumpToClipStep(const std::wstring& name) {
    StopCurrent();
    const int target = FindStep(Steps, [&](const SLogicStep& step) {
        return step.Kind == kStepRolik && qrncore::EqualsNoCase(step.Value, name);
    });
    if (target < 0) return;
    ResetProgress();
    for (int i = 0; i < target; ++i) EraseEpisodeSaves(i);
    StepIndex = target;
    Player().Counters.clear();
    RunStep();
}

// Only an InitEpisod step is accepted, so a CalculateEpisod step naming the same episode is never
// taken for its beginning.
void CLogic::JumpToEpisodeStep(const std::wstring& name) {
    StopCurrent();
    const int target = FindStep(Steps, [&](const SLogicStep& step) {
        return IsInitStep(step) && qrncore::EqualsNoCase(step.Value, name);
    });
    if (target < 0) return;
    ResetProgress();
    for (int i = 0; i < target; ++i) EraseEpisodeSaves(i);
    StepIndex = target;
    Player().Counters.clear();
    RunStep();
}

void CLogic::ReloadCurrentEpisode() {
    if (StepIndex < 1 || StepIndex >= static_cast<int>(Steps.size())) return;
    // A clip or mini-game step is simply restarted; the story files are read again only for a
    // level step.
    if (Steps[static_cast<size_t>(StepIndex)].Kind != kStepLevel) {
        JumpToStep(kAnyStepKind, 0);
        return;
    }
    StopCurrent();
    int target = -1;
    // Finds the level step to restart from. With InitEpisod at 4, a clip at 5 and CalculateEpisod
    // at 6, a reload at 6 goes back to 4 and erases the saves of 6, 5 and 4.
    for (int i = StepIndex; i >= 0; --i) {
        const SLogicStep& step = Steps[static_cast<size_t>(i)];
        if (step.Kind == kStepLevel && !IsCalculateStep(step)) {
            target = i;
            break;
        }
    }
    if (target < 0) return;
    for (int i = StepIndex; i >= target; --i) EraseEpisodeSaves(i);
    Player().Counters.clear();
    StepIndex = target;
    // Start-up reads "logic.xml"; the file layer finds either spelling.
    if (!ReloadLogic(kLogicReloadPath)) QRN_LOG_ERROR(L"Console: %s did not load again", kLogicReloadPath);
    // The step runs even when the reload failed, which is only logged.
    RunStep();
}
