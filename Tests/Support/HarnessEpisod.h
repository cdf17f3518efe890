// A stand-in episode and panel for the scene harness while the episode and
// the in-game panel classes do not exist: the episode keeps the current
// player's live state as the story's episode does (tasks opened, deleted and
// collected, every scene of the harness told), and runs an episode action in
// the scene whose actions hold it; the panel carries an item on the cursor,
// shows the cursor kinds by the cursor list's shapes, accepts the pieces of
// the hidden-object list it shows and logs that list. Both record every
// call as their recording doubles do. They live in Tests only.
#pragma once

#include <string>
#include <vector>

#include "Levels/BaseBack.h"
#include "QRNCore/Log.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/MouseCursor.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Support/SceneDoubles.h"

namespace testsupport {

// Runs the episode's own actions (those of the episode file, outside any
// back) with the scene's action runner; their steps reach the scenes
// through the episode.
class CEpisodeActionRunner : public CBaseBack {
public:
    CEpisodeActionRunner() : CBaseBack(nullptr) { SetName(L"episode"); }
    // Looks the name up in the current player's episode state instead of in a scene's own actions,
    // so the runner follows whatever that state holds at the time of the call.
    bool FindAction(const std::wstring& name, SActionInfo*& action) override {
        return g_currentUser.EpisodState.Actions.FindAction(name, action);
    }
};

// Most overrides first call the recording base, then change the player's episode state, and last
// tell the scenes in `backs`, so a scene that reads the state while being told already sees the
// new one. The scenes are borrowed: a test fills the list and must keep them alive while the
// episode is used.
class CHarnessEpisod : public CRecordingEpisod {
public:
    CHarnessEpisod() {
        // The runner's steps come back through this pointer, so an episode action can reach the
        // scenes and the state just as a scene's action does.
        runner_.Episod = this;
        SetContext(&HarnessContext());
        runner_.SetContext(&HarnessContext());
    }
    // A copy's runner would still point at the original episode, so copying is ruled out.
    CHarnessEpisod(const CHarnessEpisod&) = delete;
    CHarnessEpisod& operator=(const CHarnessEpisod&) = delete;

    // The scenes it drives, a level before its regions.
    std::vector<CBaseBack*> backs;

    CBaseBack* Find(const std::wstring& back, const std::wstring& region) const {
        // A region's name wins over the back's: ("hall", "desk") looks only for a scene named
        // "desk", and ("hall", "") for "hall". With equal names the earlier entry of `backs` is
        // found.
        const std::wstring& name = region.empty() ? back : region;
        for (CBaseBack* scene : backs)
            if (scene->GetName() == name) return scene;
        return nullptr;
    }

    // The first scene whose actions hold it runs it; no scene: it goes on.
    int RunAction(const std::wstring& action, ERunType type, const SActionStep* pattern, int mask) override {
        CRecordingEpisod::RunAction(action, type, pattern, mask);
        for (CBaseBack* scene : backs)
            if (scene->HasAction(action)) return scene->RunAction(action, type, pattern, mask);
        // The episode's own actions come after the scenes', so a scene action of the same name
        // hides the episode's.
        if (runner_.HasAction(action)) return runner_.RunAction(action, type, pattern, mask);
        return 1;
    }
    int RunActionE(const std::wstring& action, ERunType type, const SActionStep* pattern, int mask) override {
        // Goes through RunAction, so the call is recorded as a RunAction and searches the scenes
        // in the same order.
        return RunAction(action, type, pattern, mask);
    }
    int RunActionInBack(const std::wstring& back, const std::wstring& region, const std::wstring& action, ERunType type,
                        const SActionStep* pattern, int mask) override {
        CBaseBack* scene = Find(back, region);
        // A named scene runs the action itself, without the search; when that scene is not in
        // `backs`, the action is looked for everywhere through RunAction, which also records it.
        return scene ? scene->RunAction(action, type, pattern, mask) : RunAction(action, type, pattern, mask);
    }
    int RunBackActionInBack(const std::wstring& back, const std::wstring& region, const std::wstring& action,
                            ERunType type, const SActionStep* pattern, int mask) override {
        CBaseBack* scene = Find(back, region);
        // Unlike RunActionInBack there is no search elsewhere: without the scene the answer is 1,
        // the same value RunAction gives when nobody holds the action.
        return scene ? scene->RunBackAction(action, type, pattern, mask) : 1;
    }

    void OpenSimpleTask(const std::wstring& kind, const std::wstring& name, const std::wstring& tip,
                        const std::wstring& transition, int mark) override {
        CRecordingEpisod::OpenSimpleTask(kind, name, tip, transition, mark);
        // The earlier entry goes first, so a task opened again starts over as open with the new
        // tip, even if it had been deleted.
        State().RemoveSimpleTask(kind, name);
        State().PutSimpleTask(kind, {name, kTaskStateOpen, tip});
        for (CBaseBack* scene : backs) scene->OpenSimpleObject(kind, name, transition, mark);
    }
    void OpenComplexTask(const std::wstring& kind, const std::wstring& name, const std::wstring& tip,
                         const std::wstring& transition, int mark) override {
        CRecordingEpisod::OpenComplexTask(kind, name, tip, transition, mark);
        State().RemoveComplexTask(kind, name);
        SComplexTask task;
        task.Name = name;
        task.State = kTaskStateOpen;
        task.Active = 1;
        task.Text = tip;
        // The pieces live in the scenes, so each scene adds its own to the task before it is
        // stored; a task may be spread over a level and its regions.
        for (CBaseBack* scene : backs) scene->CollectComplexPieces(kind, task);
        // A task without pieces could never be collected, so it is logged and not stored, and the
        // scenes are not told to open it. The earlier entry of that name is already gone by then.
        if (task.Pieces.empty()) {
            QRN_LOG_ERROR(L"AddComplexObject. No find kuski sadanie %s %s", kind.c_str(), name.c_str());
            return;
        }
        State().PutComplexTask(kind, task);
        for (CBaseBack* scene : backs) scene->OpenComplexObject(kind, name, transition, mark);
    }
    void DeleteSimpleTask(const std::wstring& kind, const std::wstring& name) override {
        CRecordingEpisod::DeleteSimpleTask(kind, name);
        // The entry stays in the state, marked as deleted, so the state still tells that the task
        // once existed.
        State().SetSimpleTaskState(kind, name, kTaskStateDeleted);
        for (CBaseBack* scene : backs) scene->CloseSimpleObject(kind, name);
    }
    void DeleteComplexTask(const std::wstring& kind, const std::wstring& name) override {
        CRecordingEpisod::DeleteComplexTask(kind, name);
        State().RemoveComplexTask(kind, name);
        // The full entry is swapped for a bare one with only the name and the deleted state, so no
        // leftover pieces stay behind.
        SComplexTask done;
        done.Name = name;
        done.State = kTaskStateDeleted;
        State().PutComplexTask(kind, done);
        for (CBaseBack* scene : backs) scene->CloseComplexObject(kind, name);
    }
    bool DeleteSimpleTaskQuiet(const std::wstring& kind, const std::wstring& name,
                               qrngame::CBaseObject* object) override {
        CRecordingEpisod::DeleteSimpleTaskQuiet(kind, name, object);
        // Only the state changes: the scenes are not told, and `object` is just recorded. The
        // result is the state's own answer to the change.
        return State().SetSimpleTaskState(kind, name, kTaskStateDeleted);
    }
    bool CollectComplexPiece(const std::wstring& kind, const std::wstring& name, int piece,
                             qrngame::CBaseObject* object) override {
        CRecordingEpisod::CollectComplexPiece(kind, name, piece, object);
        // A hidden-object piece counts only if the panel accepts it, which needs its task to be
        // the list on show. Without a panel, or when it refuses, the state stays untouched. Other
        // kinds never ask the panel.
        if (kind == L"hog" && (!Panel() || !Panel()->MarkHogObjectFound(name, piece, object))) return false;
        State().RemoveComplexPiece(kind, name, piece);
        // Asked after the piece is removed, so the last piece closes the task: with pieces 3 and
        // 5, taking 3 leaves it open and taking 5 marks it deleted.
        if (State().IsComplexTaskCollected(kind, name)) State().SetComplexTaskState(kind, name, kTaskStateDeleted);
        // The panel is known to exist here, since the check above returns without one. Setting the
        // same list again lets the panel show what is left.
        if (kind == L"hog") Panel()->SetHogList(name);
        return true;
    }
    bool AddPredmet(const std::wstring& item, const std::wstring& source) override {
        CRecordingEpisod::AddPredmet(item, source);
        // The item goes to the panel alone, not into the state; without a panel the answer is
        // false. `source` is only recorded.
        return Panel() && Panel()->AddItem(item);
    }
    void DecEndInBack(const std::wstring& back, const std::wstring& region) override {
        CRecordingEpisod::DecEndInBack(back, region);
        // A scene that is not in `backs` is passed over without an error; the call is still
        // recorded.
        if (CBaseBack* scene = Find(back, region)) scene->DecEnd();
    }
    void MarkVisitedInBack(const std::wstring& back, const std::wstring& region) override {
        CRecordingEpisod::MarkVisitedInBack(back, region);
        if (CBaseBack* scene = Find(back, region)) scene->MarkVisited();
    }
    void ApplyVisibleInBack(const std::wstring& back, const std::wstring& region, const std::wstring& object,
                            int visible, const std::wstring& transition, int reload) override {
        CRecordingEpisod::ApplyVisibleInBack(back, region, object, visible, transition, reload);
        if (CBaseBack* scene = Find(back, region)) scene->ApplyVisible(object, visible, transition, reload);
    }

private:
    // The same player that HarnessContext gives the scenes, so the episode and its scenes work on
    // one state.
    static SEpisodState& State() { return g_currentUser.EpisodState; }
    CEpisodeActionRunner runner_;
};

// Each override calls its recording base first, even the plain getters, and then answers from the
// fields below. The pointers are borrowed, so a test must keep the cursor, the particles and the
// carried model alive while the panel may use them.
class CHarnessPanel : public CRecordingGamePanel {
public:
    explicit CHarnessPanel(qrngame::CGameCore* core = nullptr) : CRecordingGamePanel(core) {}

    // The mouse cursor whose shape follows the cursor kind; may be null.
    qrngame::CMouseCursor* cursor = nullptr;
    std::wstring carried;                        // the carried item's name
    qrngame::CBaseObject* carriedModel = nullptr;  // borrowed from its scene
    std::wstring hogList;                        // the hidden-object task shown
    std::vector<int> found;                      // its pieces accepted, in order
    int cursorKind = 0;
    qrngame::CParticleSystem* particles = nullptr;  // lent to levels and regions

    qrngame::CParticleSystem* GetSceneParticles2() override {
        CRecordingGamePanel::GetSceneParticles2();
        return particles;
    }
    qrngame::CParticleSystem* GetRegionParticles2() override {
        CRecordingGamePanel::GetRegionParticles2();
        return particles;
    }

    void SetCursorKind(int kind, qrngame::CBaseObject* model, qrngame::CBaseObject* target) override {
        CRecordingGamePanel::SetCursorKind(kind, model, target);
        cursorKind = kind;
        // Indexed by the cursor kind; kinds 0, 4 and 6 share the default shape.
        static const wchar_t* const kShapes[] = {L"cur_def", L"cur_shesternya", L"cur_vzat", L"cur_click",
                                                 L"cur_def", L"cur_lupa", L"cur_def"};
        // The range must match the seven shapes above. Kind 5 shows cur_lupa, while 7 leaves the
        // shape as it was, though cursorKind still becomes 7.
        if (cursor && kind >= 0 && kind <= 6) cursor->SetCursor(kShapes[kind], 0);
    }
    std::wstring GetCursorItemName() override {
        CRecordingGamePanel::GetCursorItemName();
        return carried;
    }
    bool IsHandEmpty() override {
        CRecordingGamePanel::IsHandEmpty();
        // The name decides, not the model: an item taken with a null model still fills the hand,
        // it is just not drawn.
        return carried.empty();
    }
    void TakeItemToCursor(const std::wstring& item, qrngame::CBaseObject* model) override {
        CRecordingGamePanel::TakeItemToCursor(item, model);
        carried = item;
        // The model still belongs to its scene; drop the item before that scene goes, or
        // RenderCursorItem would use a dead pointer.
        carriedModel = model;
    }
    void DropCursorItem(int mode) override {
        CRecordingGamePanel::DropCursorItem(mode);
        carried.clear();
        carriedModel = nullptr;
    }
    // The carried item at the cursor, as the panel draws it.
    void RenderCursorItem() override {
        CRecordingGamePanel::RenderCursorItem();
        // The cast gives null both for an empty hand and for an object without geometry, so either
        // way nothing is drawn.
        auto* model = dynamic_cast<qrngame::CBaseGeometryObject*>(carriedModel);
        if (!model || !cursor) return;
        // The scene owns this model and may draw it too, so its position and 2D flag are kept here
        // and put back after the draw.
        const qrnmath::Vec3f kept = model->GetPosition3D();
        const qrnmath::Vec2f at = cursor->GetPosition();
        const int render2D = model->GetRender2D();
        model->SetRender2D(1);
        // Turns the cursor's position, counted from the top left, into one counted from the centre
        // (512, 384) with z growing upwards, plus a fixed shift. A cursor at (600, 300) gives x =
        // 600 - 512 + 47 = 135 and z = 384 - 300 - 30 = 54.
        model->SetPosition3D(at.x - 512.0f + 47.0f, 249.0f, 384.0f - at.y - 30.0f);
        model->Render();
        model->SetPosition3D(kept.x, kept.y, kept.z);
        model->SetRender2D(render2D);
    }
    void SetHogList(const std::wstring& task) override {
        CRecordingGamePanel::SetHogList(task);
        // Only the name changes; `found` keeps the pieces accepted under earlier lists.
        hogList = task;
        QRN_LOG_INFO(L"Hidden-object list %s.", task.c_str());
    }
    bool CanMarkHogObjectFound(const std::wstring& task, int piece) override {
        CRecordingGamePanel::CanMarkHogObjectFound(task, piece);
        // hogList starts empty, so without the first test an empty task name would match before
        // any list is shown. The piece itself is not looked at.
        return !task.empty() && task == hogList;
    }
    bool MarkHogObjectFound(const std::wstring& task, int piece, qrngame::CBaseObject* object) override {
        CRecordingGamePanel::MarkHogObjectFound(task, piece, object);
        if (task.empty() || task != hogList) return false;
        // Reached only for the list on show. Repeats are not filtered, so a piece accepted twice
        // appears twice.
        found.push_back(piece);
        return true;
    }
    bool AddItem(const std::wstring& item) override {
        CRecordingGamePanel::AddItem(item);
        // Every item is accepted and none is kept here; a test finds it among the recorded calls.
        return true;
    }
    bool AddItem(const std::wstring& item, const std::wstring& source) override {
        CRecordingGamePanel::AddItem(item, source);
        return true;
    }
};

}  // namespace testsupport
