// The script harness: plays a scene script headless by clicks and drags.
//
// The script comes from the real factory (Logic/Factories.h) for its scene
// file, over a real scene written from an in-code description
// (HarnessSceneFiles.h) into a temporary folder and loaded by CreateBack. A
// region is opened through a plain parent level, as play opens it. The
// player's action table is empty, so every action the script runs comes
// back to its hook and into the action log (kinds 0, 2 and 8). Frames run
// at a fixed 1/60 s with the cursor, presses, holds and releases the test
// injects; Drag moves along a line or an arc. Each frame is drawn from the
// render state the game has when it draws a scene (the depth test off).
// Sounds named in the description are in the sound list, so their plays are
// logged; every draw is recorded; the player (profile, episode state) is the
// test's to set.
// The effects the scripts use (CMaxAnim, CSimpleFrameAnim, CROPlavaet,
// CRandomWalkValue) are the game's own.
//
// A demo scene (LoadDemo) is loaded read-only from the Demo folder instead,
// with its real files, its sounds and, for a region, its real parent level.
// While a recorder is on (Record), the input goes into play-script lines
// (PlayRecorder.h) and each frame carries at most one input.
//
// Free of GoogleTest, so that the fuzz target and the benchmark use it too.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "Logic/Factories.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/ParticleSystem.h"
#include "Regions/BaseRegion.h"
#include "Save/UserInfo.h"
#include "HarnessSceneFiles.h"
#include "PlayRecorder.h"
#include "Scripts/ScriptFrame.h"
#include "../Support/SceneDoubles.h"
#include "../Support/TempFolder.h"

namespace scripttest {

// A particle layer that counts its updates: the base per-frame hooks of
// levels and regions are what update it.
class CCountingLayer : public qrngame::CParticleSystem {
public:
    explicit CCountingLayer(qrngame::CGameCore* core) : qrngame::CParticleSystem(core) {}
    int updates = 0;
    int Update(float dt, qrngame::CMouseCursor* cursor) override {
        ++updates;
        return qrngame::CParticleSystem::Update(dt, cursor);
    }
};

// The panel double, lending the counting layers to levels and regions.
class CHarnessPanel : public testsupport::CRecordingGamePanel {
public:
    explicit CHarnessPanel(qrngame::CGameCore* core) : CRecordingGamePanel(nullptr), sceneLayer(core), regionLayer(core) {}
    qrngame::CParticleSystem* GetSceneParticles2() override { return &sceneLayer; }
    qrngame::CParticleSystem* GetRegionParticles2() override { return &regionLayer; }
    CCountingLayer sceneLayer;
    CCountingLayer regionLayer;
};

struct SActionRun {
    std::wstring name;
    ERunType type = ERunType::Plain;
};

class CScriptHarness {
public:
    static constexpr float kDt = 1.0f / 60.0f;
    // The plain level a region is opened from.
    static constexpr const wchar_t* kParentFile = L"Back_Harness.xml";

    // Headless unless a test asks for a real window (`backend`), whose
    // frames it then reads back as pictures.
    explicit CScriptHarness(qrncore::EPlatformBackend backend = qrncore::EPlatformBackend::Headless) : core(backend) {
        if (qrncore::CWindowSystem* window = core.GetWindow())
            window->Init(L"Script harness", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr);
        if (qrncore::CRenderSystem* render = core.GetRender()) {
            qrncore::SDevInitParams params;
            params.Width = 1024;
            params.Height = 768;
            if (core.GetWindow()) render->Init(core.GetWindow()->GetHWND(), params);
            render->SetRecordDraws(true);
        }
        context.player = &player;
        context.panel = &panel;
        context.sceneHints = &sceneHints;
        context.panelHints = &panelHints;
        context.miniGameHints = &miniGameHints;
        context.cursor = &cursor;
        episode.SetContext(&context);
    }
    ~CScriptHarness() {
        if (level_) level_->SubScenes.clear();
    }
    CScriptHarness(const CScriptHarness&) = delete;
    CScriptHarness& operator=(const CScriptHarness&) = delete;

    // Writes the scene's files, makes its script by the factory, loads it
    // and starts it ("a_back_start" runs): a level entered, a region opened
    // from the parent level and grown to full size. False when the scene
    // did not load.
    bool Load(const SSceneSpec& spec) {
        if (spec.region) return Load(spec, CreateRegionByFile(spec.file, &core));
        return Load(spec, CreateLevelByFile(spec.file, &core));
    }
    // The same with a script made by the test (a level for a level's scene).
    bool Load(const SSceneSpec& spec, std::unique_ptr<CBaseLevel> level) {
        if (spec.region || !level) return false;
        parent_ = std::move(level);
        return LoadMade(spec);
    }
    bool Load(const SSceneSpec& spec, std::unique_ptr<CBaseRegion> region) {
        if (!spec.region || !region) return false;
        region_ = std::move(region);
        parent_ = CreateLevelByFile(kParentFile, &core);
        return parent_ && LoadMade(spec);
    }

    // A demo scene by its file name: a level from "Data\\Level", or a region
    // from "Data\\Regions" opened from its parent level, as the player who
    // clicked `clickedRegion` there opens it. Nothing is written.
    bool LoadDemo(const std::wstring& file, const std::wstring& parentLevel = L"",
                  const std::wstring& clickedRegion = L"") {
        spec_ = SSceneSpec{};
        spec_.file = file;
        spec_.region = !parentLevel.empty();
        files_ = std::make_unique<qrnfile::CFileSystem>(qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Demo"));
        files_->InsertPath(L"Data\\Textures", qrnfile::PATH_TEXTURES);
        files_->InsertPath(L"Data\\Models", qrnfile::PATH_MODELS);
        files_->InsertPath(L"Data\\Interface", qrnfile::PATH_XML);
        files_->InsertPath(L"Data\\Animation", qrnfile::PATH_ANIMATIONS);
        qrngame::CGameSoundSystem* sound = core.GetSound();
        if (sound && !sound->HasSound(L"Quay_sea") &&
            !(sound->LoadSounds(L"DataLoc\\Sounds\\Sounds.xml") && sound->LoadSounds(L"DataLoc\\SoundsCE\\Sounds.xml")))
            return false;
        if (spec_.region) {
            region_ = CreateRegionByFile(file, &core);
            parent_ = CreateLevelByFile(parentLevel, &core);
        } else {
            parent_ = CreateLevelByFile(file, &core);
        }
        if (!parent_ || (spec_.region && !region_)) return false;
        return Start(parentLevel.empty() ? file : parentLevel, clickedRegion.empty() ? L"Harness" : clickedRegion);
    }

    // The loaded scene entered once more, as play enters it on a later
    // visit: the level started afresh ("a_back_start" runs) and a region
    // opened from it again. False when it did not start.
    bool Reenter() {
        if (!level_ || !level_->StartBack(1)) return false;
        return !spec_.region || OpenFromLevel();
    }

    CBaseBack* Scene() const { return scene_; }
    CBaseLevel* Level() const { return level_; }
    CBaseRegion* Region() const { return region_.get(); }
    const SSceneSpec& Spec() const { return spec_; }

    // ---- Input -------------------------------------------------------------
    // The cursor's scene point (x, z); frames after NoCursor() run without one.
    void MoveTo(float x, float z) {
        cursorShown_ = true;
        qrnmath::Vec2f point{x + 512.0f, 384.0f - z};
        // A recorded move goes to a whole point, as the replay's does.
        if (recorder_) {
            point = {std::round(point.x), std::round(point.y)};
            // A move that leaves the cursor where it is (a script may have
            // put it there) is no input.
            movePending_ = movePending_ || point != cursor.GetPosition();
        }
        cursor.SetPosition(point);
    }
    void MoveTo(const qrnmath::Vec3f& point) { MoveTo(point.x, point.z); }
    void NoCursor() { cursorShown_ = false; }
    void Press(int button = 0) { Button(button, true); }
    void Release(int button = 0) { Button(button, false); }

    // A press at the point, then its release the next frame (two frames;
    // three while recording: the move has its own).
    void Click(float x, float z, int button = 0) {
        MoveTo(x, z);
        Press(button);
        Frame();
        Release(button);
        Frame();
    }
    // Pressed at `from`, moved in `frames` even steps to `to`, released there.
    void Drag(const qrnmath::Vec3f& from, const qrnmath::Vec3f& to, int frames) {
        MoveTo(from);
        Press();
        Frame();
        for (int step = 1; step <= frames; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(frames);
            MoveTo(from.x + (to.x - from.x) * t, from.z + (to.z - from.z) * t);
            Frame();
        }
        Release();
        Frame();
    }
    // The same along an arc about `centre` with `radius`, from angle `from`
    // to angle `to` (radians, atan2(z, x) sense).
    void DragArc(const qrnmath::Vec3f& centre, float radius, float from, float to, int frames) {
        const auto at = [&](float angle) {
            return qrnmath::Vec3f{centre.x + radius * std::cos(angle), 0.0f, centre.z + radius * std::sin(angle)};
        };
        MoveTo(at(from));
        Press();
        Frame();
        for (int step = 1; step <= frames; ++step) {
            MoveTo(at(from + (to - from) * static_cast<float>(step) / static_cast<float>(frames)));
            Frame();
        }
        Release();
        Frame();
    }

    // ---- Frames ------------------------------------------------------------
    // One frame: input, the level's update (which drives an open region), the
    // sounds and the level's drawing. While recording, a move and a button,
    // or two buttons, given for one frame get a frame each, in that order.
    void Frame() {
        if (!recorder_) {
            RunFrame();
            return;
        }
        const std::vector<std::pair<int, bool>> buttons = std::move(pendingButtons_);
        pendingButtons_.clear();
        if (movePending_) {
            movePending_ = false;
            const qrnmath::Vec2f at = cursor.GetPosition();
            recorder_->Move(static_cast<int>(at.x), static_cast<int>(at.y));
            RunFrame();
        } else if (buttons.empty()) {
            recorder_->Idle();
            RunFrame();
        }
        for (const auto& [button, down] : buttons) {
            core.GetInput()->OnButton(button, down);
            recorder_->Button(down, button == 1);
            RunFrame();
        }
    }

    // Input from now on goes into play-script lines too (Recorder()).
    void Record() { recorder_ = std::make_unique<CPlayRecorder>(kDt); }
    const CPlayRecorder* Recorder() const { return recorder_.get(); }

private:
    void Button(int button, bool down) {
        if (recorder_) {
            pendingButtons_.emplace_back(button, down);
        } else {
            core.GetInput()->OnButton(button, down);
        }
    }
    void RunFrame() {
        core.GetInput()->Update();
        if (qrncore::CRenderSystem* render = core.GetRender()) {
            // As the game's frame: cleared, then a scene drawn with the depth
            // test off (CGame::Render); a script that needs it turns it on.
            render->Clear();
            render->Begin();
            render->SetZEnable(0);
        }
        if (level_) level_->Update(kDt, cursorShown_ ? &cursor : nullptr);
        if (qrngame::CGameSoundSystem* sound = core.GetSound()) sound->Update(kDt);
        if (level_) level_->Render();
        if (qrncore::CRenderSystem* render = core.GetRender()) render->End();
        ++frames_;
        if (afterFrame) afterFrame();
    }

public:
    // The level drawn as it stands, with no input and no update: what a
    // frame drawn before the next update shows (Draws() reads it).
    void DrawOnly() {
        qrncore::CRenderSystem* render = core.GetRender();
        if (!render || !level_) return;
        render->Clear();
        render->Begin();
        render->SetZEnable(0);
        level_->Render();
        render->End();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    int FrameCount() const { return frames_; }

    // A named action through the scene's runner, as the scene data or the
    // panel runs one ("a_skip", a start action).
    int Act(const std::wstring& name, ERunType type = ERunType::Plain) {
        return scene_ ? scene_->RunAction(name, type, nullptr, -1) : 0;
    }

    // ---- What came out -----------------------------------------------------
    // How often the action of that name came to the script.
    int Runs(const std::wstring& name) const {
        int runs = 0;
        for (const SActionRun& run : actions) runs += run.name == name ? 1 : 0;
        return runs;
    }
    // Names of the sounds started, in order, since the last ClearSounds.
    std::vector<std::wstring> Sounds() const {
        std::vector<std::wstring> names;
        if (const qrngame::CGameSoundSystem* sound = core.GetSound())
            for (const qrngame::SoundEvent& event : sound->GetEvents())
                if (event.kind == qrngame::SoundEventKind::Start) names.push_back(event.name);
        return names;
    }
    void ClearSounds() {
        if (qrngame::CGameSoundSystem* sound = core.GetSound()) sound->ClearEvents();
    }
    // The names drawn in the last frame, in order.
    std::vector<std::wstring> Draws() const {
        std::vector<std::wstring> names;
        if (const qrncore::CRenderSystem* render = core.GetRender())
            for (const qrncore::SDrawRecord& record : render->GetDrawRecord()) names.push_back(record.what.str());
        return names;
    }
    // How often the base per-frame hook of the script's scene ran.
    int BaseHookRuns() const { return spec_.region ? panel.regionLayer.updates : panel.sceneLayer.updates; }

    // The sound list gets the name (a one-second sound), so its plays are logged.
    void AddSound(const std::wstring& name) {
        qrngame::CGameSoundSystem* sound = core.GetSound();
        if (!sound || sound->HasSound(name)) return;
        qrnsound::SoundListEntry entry;
        entry.name = name;
        entry.file = name;
        qrnsound::SoundFileInfo info;
        info.durationSeconds = 1.0;
        sound->GetMixer().AddSound(entry, info);
    }

    qrngame::CGameCore core;
    qrngame::CMouseCursor cursor{&core};
    SUserInfo player;
    CHarnessPanel panel{&core};
    testsupport::CRecordingHintMenu sceneHints, panelHints, miniGameHints;
    testsupport::CRecordingEpisod episode;
    SGameContext context;
    std::vector<SActionRun> actions;
    // Called after every frame the harness runs (the play-script writer
    // notes there where in the recorded input a puzzle was completed).
    std::function<void()> afterFrame;

private:
    bool LoadMade(const SSceneSpec& spec) {
        spec_ = spec;
        const std::wstring path = SceneFolder(spec) + L"\\" + spec.file;
        const std::wstring base = SceneFolder(spec) + L"\\" + SceneStem(spec);
        SSceneSpec parentSpec;
        parentSpec.file = kParentFile;
        if (!folder_.Write(path, SceneXml(spec)) || !folder_.Write(base + L".qrnm", SceneModels(spec)) ||
            !folder_.Write(base + L".qrnt", SceneHitMeshes(spec)) ||
            !folder_.Write(std::wstring(L"Data\\Level\\") + kParentFile, SceneXml(parentSpec)))
            return false;
        if (const std::string effects = SceneEffects(spec); !effects.empty() && !folder_.Write(base + L"_anim.xml", effects))
            return false;
        for (const auto& [file, bytes] : spec.files)
            if (!folder_.Write(file, bytes)) return false;
        files_ = std::make_unique<qrnfile::CFileSystem>(folder_.Wide());
        for (const std::wstring& sound : spec.sounds) AddSound(sound);
        return Start(spec.region ? kParentFile : spec.file, L"Harness");
    }

    // Makes, loads and starts the scene of spec_ over the files mounted:
    // the level `levelFile`, and spec_'s region opened from it.
    bool Start(const std::wstring& levelFile, const std::wstring& clickedRegion) {
        const SSceneSpec& spec = spec_;
        const std::wstring path = SceneFolder(spec) + L"\\" + spec.file;
        level_ = parent_.get();
        scene_ = spec.region ? static_cast<CBaseBack*>(region_.get()) : level_;
        for (CBaseBack* back : {static_cast<CBaseBack*>(level_), scene_}) back->SetContext(&context);
        level_->SetName(levelFile);
        if (!level_->CreateBack(std::wstring(L"Data\\Level\\") + level_->GetName())) return false;
        level_->InitBack(&episode, nullptr);  // no story controller: the regions are attached below
        level_->Episod = &episode;
        if (spec.region) {
            region_->SetName(spec.file);
            if (!region_->CreateBack(path)) return false;
            region_->InitBack(&episode, level_);
            level_->SubScenes.emplace(spec.file, region_.get());
            player.EpisodState.Progress[level_->GetName()].RegionEnd[spec.file] = 1;
        }
        for (const SSceneObject& object : spec.objects)
            if (!object.visible) scene_->SetSavedVisible(object.name.empty() ? object.hitMesh : object.name, 0);
        if (level_->Load(1) != 1 || !level_->StartBack(1)) return false;
        if (spec.region) {
            if (region_->Load(1) != 1) return false;
            clickedRegion_ = clickedRegion;
            return OpenFromLevel();
        }
        return true;
    }
    // spec_'s region opened from the started level and grown to full size.
    bool OpenFromLevel() {
        level_->ClickedRegionName = clickedRegion_;
        if (!level_->OpenRegion(spec_.file, 1, 1, 0, 0)) return false;
        level_->QueueMode(kBackModeRegionOpening, 0);
        for (int frame = 0; frame < 120 && region_->AnimState != 0; ++frame) Frame();
        return true;
    }

    CScriptRunWatch watch_{[this](CBaseBack& scene, const std::wstring& name, ERunType type) {
        if (&scene == scene_) actions.push_back({name, type});
    }};
    testsupport::TempFolder folder_;
    std::unique_ptr<qrnfile::CFileSystem> files_;
    SSceneSpec spec_;
    std::unique_ptr<CBaseLevel> parent_;
    std::unique_ptr<CBaseRegion> region_;
    CBaseLevel* level_ = nullptr;
    CBaseBack* scene_ = nullptr;
    std::wstring clickedRegion_;
    bool cursorShown_ = true;
    int frames_ = 0;
    std::unique_ptr<CPlayRecorder> recorder_;
    bool movePending_ = false;
    std::vector<std::pair<int, bool>> pendingButtons_;
};

}  // namespace scripttest
