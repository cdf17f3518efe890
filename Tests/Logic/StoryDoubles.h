// Doubles for the step machine and the episode: a level that runs a scene's
// own actions, start of play and closing (its loading and frame are stand-
// ins), a clip, and a fixture that installs them in the story's
// registries (levels, clips, mini-games), empties the current player and
// takes everything away again.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "Logic/ActionKeywords.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "MiniGame/BaseMiniGame.h"
#include "Roliki/BaseRolik.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Shell/GameFlowLink.h"
#include "Shell/StoryLogic.h"
#include "Support/LogCatcher.h"
#include "Support/NoGameState.h"
#include "Support/SceneDoubles.h"

namespace testsupport {

class CFakeLevel : public CBaseLevel, public CCallLog {
public:
    explicit CFakeLevel(const std::wstring& name) : CBaseLevel(nullptr) { SetName(name); }
    using CBaseLevel::Load;

    int Load(unsigned long flags) override {
        Record(L"Load", std::to_wstring(flags));
        loaded = true;
        return 1;
    }
    int UnLoad(unsigned long flags) override {
        Record(L"UnLoad", std::to_wstring(flags));
        loaded = false;
        return 1;
    }
    // A scene's own start of play (a fresh one forgets the named values and
    // sounds, one from the save keeps them); the level's regions are left
    // out.
    bool InitBack(CBaseEpisod* episode, CBaseBack* parent) override {
        CBaseBack::InitBack(episode, parent);
        return Answer(L"InitBackFails") == 0;
    }
    bool InitBackFromSave(CBaseEpisod* episode, CBaseBack* parent) override {
        return CBaseBack::InitBackFromSave(episode, parent);
    }
    int StartBack(int flags) override {
        Record(L"StartBack", std::to_wstring(flags));
        return Answer(L"StartBackFails") ? 0 : 1;
    }
    int Update(float, qrngame::CMouseCursor*) override {
        Record(L"Update", L"");
        return 0;
    }
    int Render() override {
        Record(L"Render", L"");
        return 0;
    }
    int UpdateObjects3D(float, qrngame::CMouseCursor*) override {
        Record(L"UpdateObjects3D", L"");
        return 0;
    }
    int UpdateNoPicking(float, qrngame::CMouseCursor*) override {
        Record(L"UpdateNoPicking", L"");
        return 0;
    }
    int RenderObjectsAndPanel() override {
        Record(L"RenderObjectsAndPanel", L"");
        return 0;
    }
    void AfterFirstUpdate() override { Record(L"AfterFirstUpdate", L""); }
    void EraseBackSave(const std::wstring& name) override { Record(L"EraseBackSave", name); }
    void StopSounds() override { Record(L"StopSounds", L""); }
    void HaltAmbientSounds() override { Record(L"HaltAmbientSounds", L""); }
    void HaltMusic() override { Record(L"HaltMusic", L""); }

    bool loaded = false;
};

class CFakeRolik : public CBaseRolik, public CCallLog {
public:
    explicit CFakeRolik(const std::wstring& name) : CBaseRolik(nullptr, name, name + L".xml") {}
    using CBaseRolik::Load;

    int Reload(unsigned long flags) override {
        Record(L"Reload", std::to_wstring(flags));
        Loaded = 1;
        return Answer(L"ReloadFails") ? -1 : 1;
    }
    int Load(unsigned long flags) override {
        Record(L"Load", std::to_wstring(flags));
        return CBaseRolik::Load(flags);
    }
    int UnLoad(unsigned long flags) override {
        Record(L"UnLoad", std::to_wstring(flags));
        return CBaseRolik::UnLoad(flags);
    }
    int Start() override {
        Record(L"Start", L"");
        return 0;
    }
    int Update(float, qrngame::CMouseCursor*) override {
        Record(L"Update", L"");
        return 0;
    }
    int Render() override {
        Record(L"Render", L"");
        return 0;
    }
    bool IsFinished() override { return finished; }
    void StopClip(bool) override { Record(L"StopClip", L""); }
    void SetAlpha(float alpha) override { alphas.push_back(alpha); }

    // Every alpha it was drawn with, in order.
    std::vector<float> alphas;

    bool finished = false;
};

// A step of Steps.xml.
inline SLogicStep LogicStep(int kind, const std::wstring& nameStep, const std::wstring& value,
                            const std::wstring& nameState = {}) {
    SLogicStep step;
    step.Kind = kind;
    step.NameStep = nameStep;
    step.Value = value;
    step.NameState = nameState;
    return step;
}

inline SActionStep OpenLevel(const std::wstring& back) {
    SActionStep step;
    step.Command = kCommandOpen;
    step.Type = kTypeLevel;
    step.par1 = back;
    return step;
}

inline SActionStep RunCommand(uint32_t type, const std::wstring& par1 = {}, const std::wstring& par2 = {}) {
    SActionStep step;
    step.Command = kCommandRun;
    step.Type = type;
    step.par1 = par1;
    step.par2 = par2;
    return step;
}

// A back's step that sets its named value `name` to `value` (a loop's level,
// as the scene files set them): what a test reads to see that the step ran
// in that back.
inline SActionStep SetValueStep(const std::wstring& name, float value) {
    SActionStep step = RunCommand(kTypeGlobalAmbientSound, name);
    step.par_f1 = value;
    return step;
}

// A back's action `action` whose one step sets the named value `name`.
inline SActionInfo SetValueAction(const std::wstring& action, const std::wstring& name, float value) {
    SActionInfo info;
    info.Name = action;
    info.Steps.push_back(SetValueStep(name, value));
    return info;
}

// A step five seconds off that sets the named value "Bell": a scene closed
// on request runs it at once.
inline SActionStep DelayedBell() {
    SActionStep step = SetValueStep(L"Bell", 1.0f);
    step.Delay = 5.0f;
    return step;
}

// The registries filled with two levels, two clips and a mini-game, and an
// episode template "Ep1" with both levels (End 1 each), whose "a_init"
// enters the quay.
class StoryFixture : public ::testing::Test {
protected:
    StoryFixture() : miniGame(AddMiniGame()) {
        g_currentUser = SUserInfo();
        g_currentUser.Name = L"Ann";
        g_requestedGameState = kNoGameState;
        context.player = &g_currentUser;
        context.flow = &flow;
        // The running story, as the game's start makes it.
        context.story = &logic;
        g_logic = &logic;
        for (const wchar_t* name : {L"Quay.xml", L"Pier.xml"}) {
            logic.Levels.push_back(std::make_unique<CFakeLevel>(name));
            levels.push_back(static_cast<CFakeLevel*>(logic.Levels.back().get()));
            levels.back()->SetContext(&context);
        }
        for (const wchar_t* name : {L"Intro", L"FinalLoop"}) {
            auto clip = std::make_unique<CFakeRolik>(name);
            clips.push_back(clip.get());
            clip->SetContext(&context);
            logic.Roliki[name] = std::move(clip);
        }

        SEpisodeTemplate& ep1 = logic.Episodes[L"Ep1"];
        ep1.Name = L"Ep1";
        ep1.State.Name = L"Ep1";
        ep1.State.Progress[L"Quay.xml"].End = 1;
        ep1.State.Progress[L"Pier.xml"].End = 1;
        SActionInfo init;
        init.Name = L"a_init";
        init.Steps.push_back(OpenLevel(L"quay.xml"));
        ep1.State.Actions.Actions[L"a_init"] = init;
        // Each back's loop, so that a back's entry shows in its named value.
        auto& backs = ep1.State.Actions.Backs;
        backs[L"Quay.xml"].Actions[L"a_global_ambient"] = SetValueAction(L"a_global_ambient", L"Sea", 0.7f);
        backs[L"Pier.xml"].Actions[L"a_global_ambient"] = SetValueAction(L"a_global_ambient", L"Sea", 0.4f);
    }
    ~StoryFixture() override {
        logic.Release();
        g_logic = nullptr;
        g_currentUser = SUserInfo();
        g_requestedGameState = kNoGameState;
    }

    CFakeLevel& quay() { return *levels[0]; }
    CFakeLevel& pier() { return *levels[1]; }
    CFakeRolik& intro() { return *clips[0]; }
    CFakeRolik& finalClip() { return *clips[1]; }

    // One frame of play as the game flow runs it.
    void Frame(float dt = 0.1f) {
        logic.Update(dt, nullptr);
        logic.Render();
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    QuietLog quiet;
    // The game's context (the current player and the shell's game flow),
    // handed to the story controller and by it to what it makes.
    CGameFlowLink flow;
    SGameContext context;
    CLogic logic{&context};
    // Owned by the story controller, in its registries.
    std::vector<CFakeLevel*> levels;
    std::vector<CFakeRolik*> clips;
    CRecordingMiniGame& miniGame;

private:
    CRecordingMiniGame& AddMiniGame() {
        logic.MiniGames.push_back(std::make_unique<CRecordingMiniGame>());
        auto& game = static_cast<CRecordingMiniGame&>(*logic.MiniGames.back());
        game.SetName(L"Puzzle");
        game.SetContext(&context);
        return game;
    }
};

}  // namespace testsupport
