// CBaseBack: path objects. The scene's path file binds scene objects to
// copies of its path groups; an action starts a path object freely or as
// the path-group mode, which holds the scene until the movement ends, and
// the movement's end runs its action and applies its items' end settings.
//
// The entries point at the scene's drawables, which UnLoad deletes (effect
// objects) and a new form replaces (form children): UnLoad therefore drops
// every path object and running path, the next Load reads the file again,
// and the form's reload reads it at once.
#include <algorithm>
#include <map>
#include <memory>

#include "Levels/BaseBack.h"
#include "QRNCore/Log.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/GroupPathObject.h"

namespace {

// An empty queue reads as mode 0.
int FrontMode(const CBaseBack& back) { return back.ModeQueue.empty() ? 0 : back.ModeQueue.front(); }

// The value starts at -1, so a setting the element does not give stays -1. The code that applies
// settings acts on 0 or 1 alone, which makes -1 mean "leave the object as it is".
int ReadSetting(const TiXmlElement* element, const char* name) {
    int value = -1;
    ReadAttribute(element, name, value);
    return value;
}

}  // namespace

// Each entry owns its Group through a raw pointer, and this is where it is deleted. The two
// running lists hold indexes into PathObjects, so they have to be emptied along with it. No end
// settings are applied and no end actions run.
void CBaseBack::ClearPathObjects() {
    for (SPathObjectEntry& entry : PathObjects) delete entry.Group;
    PathObjects.clear();
    RunningPaths.clear();
    RunningPathGroups.clear();
}

// The old path objects are dropped before the file is opened, so a file that fails to load leaves
// the scene with none. The answer is 1 in that case too and says nothing about success.
int CBaseBack::LoadPathObjects(const std::wstring& pathFile) {
    ClearPathObjects();
    TiXmlDocument doc;
    if (!LoadXmlDocument(doc, pathFile)) return 1;
    const TiXmlElement* level = FirstChildElementUpper(&doc, "Level");
    if (!level) return 1;

    // These groups serve as templates for this call and are freed on return; the path objects keep
    // copies.
    std::map<std::wstring, std::unique_ptr<qrngame::CGroupPathObject>> groups;
    for (const TiXmlElement* pathes = IterateChildrenElementUpper(level, "Pathes", nullptr); pathes;
         pathes = IterateChildrenElementUpper(level, "Pathes", pathes)) {
        for (const TiXmlElement* element = IterateChildrenElementUpper(pathes, "GroupPath", nullptr); element;
             element = IterateChildrenElementUpper(pathes, "GroupPath", element)) {
            std::wstring name;
            if (!ReadAttribute(element, "Name", name) || name.empty()) continue;
            auto group = std::make_unique<qrngame::CGroupPathObject>();
            if (!group->Load(element)) {
                QRN_LOG_ERROR(L"LoadPathObjects: Load path %s", name.c_str());
                continue;
            }
            // With two groups of one name the later replaces the earlier, the reverse of path
            // objects below, where the first kept entry wins.
            groups[name] = std::move(group);
        }
    }

    for (const TiXmlElement* element = IterateChildrenElementUpper(level, "PathObject", nullptr); element;
         element = IterateChildrenElementUpper(level, "PathObject", element)) {
        std::wstring name;
        // An element without a Name attribute is accepted under the empty name, while one whose
        // Name is present but empty is skipped.
        const bool named = ReadAttribute(element, "Name", name);
        if (named && name.empty()) continue;
        if (std::any_of(PathObjects.begin(), PathObjects.end(),
                        [&](const SPathObjectEntry& entry) { return entry.Name == name; }))
            continue;
        std::wstring groupName;
        if (!ReadAttribute(element, "PathGroup", groupName) || groupName.empty()) continue;
        const auto found = groups.find(groupName);
        if (found == groups.end()) {
            QRN_LOG_ERROR(L"LoadPathObjects: No find group path %s for pathobject %s", groupName.c_str(),
                          name.c_str());
            continue;
        }
        // Copied so that two path objects naming the same group each have their own to run; the
        // copy then starts with no objects attached.
        auto group = std::make_unique<qrngame::CGroupPathObject>(*found->second);
        group->ClearObjects();
        SPathObjectEntry entry;
        entry.Name = name;
        for (const TiXmlElement* child = IterateChildrenElement(element, nullptr); child;
             child = IterateChildrenElement(element, child)) {
            std::wstring objectName;
            if (!ReadAttribute(child, "Obj", objectName) || objectName.empty()) continue;
            const int index = IndexByName(objectName);
            SBackObject* record = RecordAt(index);
            if (!record) {
                QRN_LOG_WARNING(L"%s: path object %s names the object %s, which the scene lacks; skipped",
                                pathFile.c_str(), name.c_str(), objectName.c_str());
                continue;
            }
            if (!record->Object) continue;
            if (std::any_of(entry.Items.begin(), entry.Items.end(),
                            [&](const SPathObjectItem& item) { return item.Index == index; }))
                continue;
            auto* geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(record->Object);
            if (!geometry) continue;
            SPathObjectItem item;
            item.Index = index;
            item.StartVisible = ReadSetting(child, "StartVisible");
            item.EndVisible = ReadSetting(child, "EndVisible");
            item.LoadTransf = ReadSetting(child, "LoadTransf");
            item.SaveEndPos = ReadSetting(child, "SaveEndPos");
            item.StartSmooth = ReadSetting(child, "StartSmooth");
            item.EndSmooth = ReadSetting(child, "EndSmooth");
            entry.Items.push_back(item);
            // The child's tag, not its Obj attribute, is the name under which the group receives
            // the object.
            group->AddObject(ValueUtf8(child), geometry);
        }
        // The copy is still held by the unique_ptr here and is freed on skipping. The name is not
        // taken either, so a later element may use it.
        if (entry.Items.empty()) continue;
        // From here the entry owns the group, until ClearPathObjects deletes it.
        entry.Group = group.release();
        PathObjects.push_back(std::move(entry));
    }
    return 1;
}

// Called before the group's Start, so visibility, smoothing and a reloaded transform are in place
// when the movement begins. Visibility goes both to the record and to the saved state, keeping the
// two in step.
void CBaseBack::ApplyPathStart(const SPathObjectEntry& entry) {
    for (const SPathObjectItem& item : entry.Items) {
        SBackObject* record = RecordAt(item.Index);
        if (!record) continue;
        if (item.StartVisible == 0 || item.StartVisible == 1) {
            record->Visible = item.StartVisible;
            SetSavedVisibleAt(item.Index, item.StartVisible);
        }
        if (item.StartSmooth == 0 || item.StartSmooth == 1) SetRender2DAt(item.Index, item.StartSmooth);
        // Objects owned by a form keep their current transform even when LoadTransf is 1.
        if (item.LoadTransf == 1 && record->Object && !record->FormOwned) {
            record->Object->LoadTransformForMesh();
            if (auto* geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(record->Object))
                geometry->SetWorldMatrix3D(ViewMatrix);
        }
    }
}

// SaveEndPos stores wherever the object is at this moment, so a caller that wants the path's final
// position must bring the group to its end first.
void CBaseBack::ApplyPathEnd(const SPathObjectEntry& entry) {
    for (const SPathObjectItem& item : entry.Items) {
        SBackObject* record = RecordAt(item.Index);
        if (!record) continue;
        if (item.EndVisible == 0 || item.EndVisible == 1) {
            record->Visible = item.EndVisible;
            SetSavedVisibleAt(item.Index, item.EndVisible);
        }
        if (item.EndSmooth == 0 || item.EndSmooth == 1) SetRender2DAt(item.Index, item.EndSmooth);
        if (item.SaveEndPos == 1) SaveCurrentPositionAt(item.Index);
    }
}

// Answers 1 when the path was started, restarted or queued, and 0 for an unknown name.
int CBaseBack::StartPathObject(const std::wstring& name, const std::wstring& action, int asMode) {
    const auto found = std::find_if(PathObjects.begin(), PathObjects.end(),
                                    [&](const SPathObjectEntry& entry) { return entry.Name == name; });
    if (found == PathObjects.end()) {
        QRN_LOG_ERROR(L"StartPathObject: No find path object %s", name.c_str());
        return 0;
    }
    const int entryIndex = static_cast<int>(found - PathObjects.begin());
    if (asMode) {
        // The request goes in ahead of the mode, so StartPathGroupMode finds it even if the mode
        // starts at once. Requests and queued modes pair up in order, one each.
        RunningPathGroups.push_back({entryIndex, action});
        QueueMode(kBackModePathGroup, 0);
        return 1;
    }
    SPathObjectEntry& entry = PathObjects[static_cast<size_t>(entryIndex)];
    // A path already running is restarted in its existing entry, so no path is listed twice. It
    // keeps its InMode value, and the interrupted run's end settings are not applied.
    for (SRunningPath& running : RunningPaths) {
        if (running.Entry != entryIndex) continue;
        const std::wstring previous = running.Action;
        running.Action = action;
        ApplyPathStart(entry);
        entry.Group->Start();
        // The replaced action still runs, but last: it may start other paths and reallocate
        // RunningPaths, which would invalidate `running`.
        if (!previous.empty()) RunAction(previous, ERunType::Plain, nullptr, -1);
        return 1;
    }
    ApplyPathStart(entry);
    entry.Group->Start();
    RunningPaths.push_back({entryIndex, action, 0});
    return 1;
}

// Takes the oldest request. Whenever no movement can start, the mode is finished at once, since
// nothing would be left to end it and the queue would stay held. A request for a path already
// running is dropped along with its action.
void CBaseBack::StartPathGroupMode() {
    if (RunningPathGroups.empty()) {
        FinishMode(0);
        return;
    }
    const SPathGroupRequest request = RunningPathGroups.front();
    RunningPathGroups.erase(RunningPathGroups.begin());
    const bool running = std::any_of(RunningPaths.begin(), RunningPaths.end(),
                                     [&](const SRunningPath& path) { return path.Entry == request.Entry; });
    if (running || request.Entry < 0 || request.Entry >= static_cast<int>(PathObjects.size())) {
        FinishMode(0);
        return;
    }
    SPathObjectEntry& entry = PathObjects[static_cast<size_t>(request.Entry)];
    ApplyPathStart(entry);
    entry.Group->Start();
    RunningPaths.push_back({request.Entry, request.Action, 1});
}

// Free paths advance on every call, a mode path only while the path-group mode is at the front,
// and at most one of those per call. Finishing the mode and running actions wait until the loop is
// over, because both may change RunningPaths while it is being walked.
void CBaseBack::UpdatePathObjects(float dt) {
    std::vector<std::wstring> actions;
    bool modeAdvanced = false;
    bool finishMode = false;
    for (size_t i = 0; i < RunningPaths.size();) {
        const SRunningPath running = RunningPaths[i];
        if (running.InMode && (modeAdvanced || FrontMode(*this) != kBackModePathGroup)) {
            ++i;
            continue;
        }
        if (running.InMode) modeAdvanced = true;
        SPathObjectEntry& entry = PathObjects[static_cast<size_t>(running.Entry)];
        entry.Group->Update(dt);
        if (entry.Group->IsRun()) {
            ++i;
            continue;
        }
        if (!running.Action.empty()) actions.push_back(running.Action);
        ApplyPathEnd(entry);
        // The index stays put after an erase: if entry 1 of 3 ends, the former entry 2 moves to 1
        // and is handled next.
        RunningPaths.erase(RunningPaths.begin() + static_cast<std::ptrdiff_t>(i));
        if (running.InMode) finishMode = true;
    }
    if (finishMode) FinishMode(0);
    for (const std::wstring& action : actions) RunAction(action, ERunType::Plain, nullptr, -1);
}

// Ends a free run where it stands, without moving it to the path's end, so SaveEndPos records the
// place reached so far. Paths run by the mode are passed over. Answers 1 if a run was stopped.
int CBaseBack::StopPathObjects(const std::wstring& name, int runAction) {
    for (size_t i = 0; i < RunningPaths.size(); ++i) {
        const SRunningPath running = RunningPaths[i];
        SPathObjectEntry& entry = PathObjects[static_cast<size_t>(running.Entry)];
        if (running.InMode || entry.Name != name) continue;
        ApplyPathEnd(entry);
        entry.Group->Stop();
        // Removed before its action runs. Were it still listed, an action starting this same path
        // would be taken for a restart and run the old action again.
        RunningPaths.erase(RunningPaths.begin() + static_cast<std::ptrdiff_t>(i));
        if (runAction && !running.Action.empty()) RunAction(running.Action, ERunType::Plain, nullptr, -1);
        return 1;
    }
    return 0;
}

// Finishes the first qualifying path only, so several need repeated calls. The answer is the
// action's result, and 0 can mean either no path or no action. The mode queue is not advanced
// here.
int CBaseBack::FinishPathObjects(int all) {
    for (size_t i = 0; i < RunningPaths.size(); ++i) {
        const SRunningPath running = RunningPaths[i];
        SPathObjectEntry& entry = PathObjects[static_cast<size_t>(running.Entry)];
        // With `all` 0 only a mode path qualifies, and only while its mode is in front. With `all`
        // set every mode path does, and free ones too unless they are endless, having no end to
        // jump to.
        const bool qualifies = running.InMode ? (all || FrontMode(*this) == kBackModePathGroup)
                                              : (all && !entry.Group->IsInfinity());
        if (!qualifies) continue;
        // Moved to the end first, so that SaveEndPos stores the final position.
        if (entry.Group->IsRun()) entry.Group->GoToEnd();
        ApplyPathEnd(entry);
        RunningPaths.erase(RunningPaths.begin() + static_cast<std::ptrdiff_t>(i));
        return running.Action.empty() ? 0 : RunAction(running.Action, ERunType::Plain, nullptr, -1);
    }
    return 0;
}
