/*
 * Holds how far an episode has come: the current back, the End and Beg counters of backs and
 * regions, the tasks by kind, and the action table. Queries note the unit they depend on before
 * they look, so that a miss is recorded as well as a hit. Counter changes touch only backs and
 * regions that already exist, while tasks are added by the Put methods and SetSimpleTaskState.
 * Write and Read pass the whole state through a profile and must keep the same field order.
 */
#include "Save/EpisodState.h"

#include <algorithm>

#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "Save/BinaryReader.h"
#include "Save/BinaryWriter.h"
#include "Save/ReadNotes.h"
#include "Save/FieldSizes.h"
#include "Save/LookupMemo.h"
#include "Save/NameHash.h"
#include "Save/NamedMapIO.h"

namespace {

// Finds the first task of that name. Read takes lists as they stand in the file, so a name may
// occur twice, and the later one is then out of reach by name.
template <typename Task>
auto FindTask(std::vector<Task>& tasks, const std::wstring& name) {
    return std::find_if(tasks.begin(), tasks.end(),
                        [&](const Task& task) { return task.Name == name; });
}

// A task by kind and name, noted as read by `unit`: through the open lookup
// memo's indexes, else by a scan.
template <typename TaskMap>
auto LookUpTask(const SEpisodState& state, TaskMap& tasks, EReadUnit unit, const std::wstring& kind,
                const std::wstring& name) -> decltype(tasks.begin()->second.data()) {
    if (CLookupMemo* memo = CLookupMemo::Open()) {
        // The note and the look-ups share the two hashes.
        const uint64_t kindHash = HashName(kind);
        // Hashed once here and used for both the note and the memo's indexes, which saves hashing
        // the strings again.
        const uint64_t nameHash = HashName(name);
        CReadNotes::NoteUnitOfHashes(&state, unit, kindHash, nameHash);
        auto* list = memo->FindKey(tasks, kind, kindHash);
        return list ? memo->FirstNamed(*list, name, nameHash) : nullptr;
    }
    // Noted before the search, because "no such task" is an answer too and changes once the task
    // is added.
    CReadNotes::NoteUnit(&state, unit, kind, name);
    auto list = tasks.find(kind);
    if (list == tasks.end()) return nullptr;
    auto it = FindTask(list->second, name);
    // The pointer leads into the kind's vector, so adding or removing a task of that kind can
    // leave it dangling. Use it at once and don't keep it.
    return it == list->second.end() ? nullptr : &*it;
}

// A known task is replaced where it stands and a new one goes to the end, which keeps the order of
// addition that GetLastOpenSimpleTaskText relies on.
template <typename Task>
void PutTask(std::vector<Task>& tasks, const Task& task) {
    auto it = FindTask(tasks, task.Name);
    if (it != tasks.end())
        *it = task;
    else
        tasks.push_back(task);
}

// Erasing keeps the order of the remaining tasks. A list that becomes empty stays in the map under
// its kind and is written with a count of 0.
template <typename Task>
bool RemoveTask(TNameMap<std::vector<Task>>& map, const std::wstring& kind,
                const std::wstring& name) {
    auto list = map.find(kind);
    if (list == map.end()) return false;
    auto it = FindTask(list->second, name);
    if (it == list->second.end()) return false;
    list->second.erase(it);
    return true;
}

// Layout: the number of kinds, then for each kind its name, its number of tasks and the tasks
// themselves. ReadTaskMap depends on this order.
template <typename Task>
bool WriteTaskMap(CBinaryWriter& writer, const TNameMap<std::vector<Task>>& map) {
    writer.WriteCount(map.size());
    for (const auto& [kind, tasks] : map) {
        writer.WriteText(kind, kNameBytes);
        writer.WriteCount(tasks.size());
        for (const auto& task : tasks) task.Write(writer);
    }
    return writer.Ok();
}

template <typename Task>
bool ReadTaskMap(CBinaryReader& reader, TNameMap<std::vector<Task>>& map, size_t minTaskBytes) {
    map.clear();
    int32_t kinds = 0;
    // The smallest kind is a name and a count of 0, hence kNameBytes + 4.
    if (!reader.ReadCount(kinds, kNameBytes + 4)) return false;
    for (int32_t k = 0; k < kinds; ++k) {
        std::wstring kind;
        int32_t count = 0;
        if (!reader.ReadText(kind, kNameBytes) || !reader.ReadCount(count, minTaskBytes))
            return false;
        std::vector<Task> tasks;
        tasks.reserve(static_cast<size_t>(count));  // bounded by the file's size
        for (int32_t i = 0; i < count; ++i) {
            Task task;
            if (!task.Read(reader)) return false;
            tasks.push_back(std::move(task));
        }
        map.emplace(std::move(kind), std::move(tasks));  // the first list of a kind wins
    }
    return true;
}

// Name, state and text: 204 bytes with a 100-byte name field. It is the lower bound by which
// ReadTaskMap has the task count checked, so it has to follow SSimpleTask::Write.
constexpr size_t kSimpleTaskBytes = kNameBytes + 4 + kNameBytes;
// A complex task without pieces: name, state, active, piece count, text.
constexpr size_t kMinComplexTaskBytes = kNameBytes + 4 + 4 + 4 + kNameBytes;

}  // namespace

// Name, Reserved1 and Reserved2 keep their values. End goes to 1, not 0.
void SEpisodState::Clear() {
    CurrentBack.clear();
    CurrentBackArg = 0;
    Actions = SActionTable{};
    Progress.clear();
    SimpleTasks.clear();
    ComplexTasks.clear();
    End = 1;
}

// Copied member by member because the action table goes through CopyRefsFrom; a plain assignment
// of the whole state would bypass that. A new member of the state has to be added here by hand.
void SEpisodState::RestoreFrom(const SEpisodState& saved) {
    Name = saved.Name;
    CurrentBack = saved.CurrentBack;
    CurrentBackArg = saved.CurrentBackArg;
    End = saved.End;
    Reserved1 = saved.Reserved1;
    Reserved2 = saved.Reserved2;
    Progress = saved.Progress;
    SimpleTasks = saved.SimpleTasks;
    ComplexTasks = saved.ComplexTasks;
    Actions.CopyRefsFrom(saved.Actions);
}

// Hands out a copy, region maps included, so changes to it don't reach the state. When the back is
// unknown, `progress` is left as it was.
bool SEpisodState::FindBackProgress(const std::wstring& back, SBackProgress& progress) const {
    CReadNotes::NoteUnit(this, EReadUnit::Progress, back);
    auto it = Progress.find(back);
    if (it == Progress.end()) return false;
    progress = it->second;
    return true;
}

// There is no floor: a further call at 0 gives -1. IsBackEndDone tests for less than 1, so the
// back stays done.
void SEpisodState::DecBackEnd(const std::wstring& back) {
    auto it = Progress.find(back);
    if (it != Progress.end()) --it->second.End;
}

void SEpisodState::DecBackBeg(const std::wstring& back) {
    auto it = Progress.find(back);
    if (it != Progress.end()) --it->second.Beg;
}

// A back without a progress record has nothing left to do and counts as done.
bool SEpisodState::IsBackEndDone(const std::wstring& back) const {
    CReadNotes::NoteUnit(this, EReadUnit::Progress, back);
    auto it = Progress.find(back);
    return it == Progress.end() || it->second.End < 1;
}

// A back without a record counts as not yet started, so for an unknown back both this and
// IsBackEndDone are true.
bool SEpisodState::IsBackBegPending(const std::wstring& back) const {
    CReadNotes::NoteUnit(this, EReadUnit::Progress, back);
    auto it = Progress.find(back);
    return it == Progress.end() || it->second.Beg > 0;
}

// Uses find and not operator[], since the keys of RegionEnd are also the back's list of regions
// and a mistyped name would add one. Negative values become 0: -5 is stored as 0.
void SEpisodState::SetRegionEnd(const std::wstring& back, const std::wstring& region,
                                int32_t value) {
    auto it = Progress.find(back);
    if (it == Progress.end()) return;
    auto regionIt = it->second.RegionEnd.find(region);
    if (regionIt != it->second.RegionEnd.end()) regionIt->second = std::max(value, 0);
}

// Unlike SetRegionEnd this doesn't clamp, so the count may fall below 0; IsRegionEndDone takes
// that as done.
void SEpisodState::DecRegionEnd(const std::wstring& back, const std::wstring& region) {
    auto it = Progress.find(back);
    if (it == Progress.end()) return;
    auto regionIt = it->second.RegionEnd.find(region);
    if (regionIt != it->second.RegionEnd.end()) --regionIt->second;
}

void SEpisodState::DecRegionBeg(const std::wstring& back, const std::wstring& region) {
    auto it = Progress.find(back);
    if (it == Progress.end()) return;
    auto regionIt = it->second.RegionBeg.find(region);
    if (regionIt != it->second.RegionBeg.end()) --regionIt->second;
}

// Pending unless a counter is there and has come down to 0 or less. An unknown back or region
// therefore still has its start ahead.
bool SEpisodState::IsRegionBegPending(const std::wstring& back, const std::wstring& region) const {
    CReadNotes::NoteUnit(this, EReadUnit::Progress, back);
    auto it = Progress.find(back);
    if (it == Progress.end()) return true;
    auto regionIt = it->second.RegionBeg.find(region);
    return regionIt == it->second.RegionBeg.end() || regionIt->second > 0;
}

// The opposite default of IsRegionBegPending: an unknown back or region has no work left. The note
// covers the whole back, as a back's unit includes its regions.
bool SEpisodState::IsRegionEndDone(const std::wstring& back, const std::wstring& region) const {
    CReadNotes::NoteUnit(this, EReadUnit::Progress, back);
    auto it = Progress.find(back);
    if (it == Progress.end()) return true;
    auto regionIt = it->second.RegionEnd.find(region);
    return regionIt == it->second.RegionEnd.end() || regionIt->second <= 0;
}

// Notes a read even when the caller goes on to change the task, as SetSimpleTaskText does.
SSimpleTask* SEpisodState::SimpleTask(const std::wstring& kind, const std::wstring& name) {
    return LookUpTask(*this, SimpleTasks, EReadUnit::SimpleTask, kind, name);
}

const SSimpleTask* SEpisodState::SimpleTask(const std::wstring& kind,
                                            const std::wstring& name) const {
    // The cast picks the non-const overload; without it this method would call itself without end.
    // The look-up changes no task, and the result is const again on return.
    return const_cast<SEpisodState*>(this)->SimpleTask(kind, name);
}

SComplexTask* SEpisodState::ComplexTask(const std::wstring& kind, const std::wstring& name) {
    return LookUpTask(*this, ComplexTasks, EReadUnit::ComplexTask, kind, name);
}

const SComplexTask* SEpisodState::ComplexTask(const std::wstring& kind,
                                              const std::wstring& name) const {
    return const_cast<SEpisodState*>(this)->ComplexTask(kind, name);
}

bool SEpisodState::FindSimpleTask(const std::wstring& kind, const std::wstring& name,
                                  SSimpleTask& task) const {
    const SSimpleTask* found = SimpleTask(kind, name);
    if (!found) return false;
    task = *found;
    return true;
}

// A missing task and one stored with state 0 look the same here; FindSimpleTask tells them apart.
int SEpisodState::GetSimpleTaskState(const std::wstring& kind, const std::wstring& name) const {
    const SSimpleTask* task = SimpleTask(kind, name);
    return task ? task->State : kTaskStateAbsent;
}

// The result says whether the task was there before, not whether the call worked: on false the
// task has just been added with an empty text.
bool SEpisodState::SetSimpleTaskState(const std::wstring& kind, const std::wstring& name,
                                      int state) {
    auto& tasks = SimpleTasks[kind];
    auto it = FindTask(tasks, name);
    if (it != tasks.end()) {
        it->State = state;
        return true;
    }
    tasks.push_back(SSimpleTask{name, state, {}});
    return false;
}

void SEpisodState::SetSimpleTaskText(const std::wstring& kind, const std::wstring& name,
                                     const std::wstring& text) {
    if (SSimpleTask* task = SimpleTask(kind, name)) task->Text = text;
}

bool SEpisodState::GetLastOpenSimpleTaskText(const std::wstring& kind, std::wstring& text) const {
    // The answer may change with any task of the kind, so the whole kind is noted and not the one
    // task found.
    CReadNotes::NoteUnit(this, EReadUnit::SimpleKind, kind);
    auto list = SimpleTasks.find(kind);
    if (list == SimpleTasks.end()) return false;
    // Runs from the newest task back. With A open with a text, B open without one and C deleted, C
    // and B are passed over and A's text is returned.
    for (auto it = list->second.rbegin(); it != list->second.rend(); ++it) {
        if (it->State == kTaskStateOpen && !it->Text.empty()) {
            text = it->Text;
            return true;
        }
    }
    return false;
}

void SEpisodState::PutSimpleTask(const std::wstring& kind, const SSimpleTask& task) {
    PutTask(SimpleTasks[kind], task);
}

bool SEpisodState::RemoveSimpleTask(const std::wstring& kind, const std::wstring& name) {
    return RemoveTask(SimpleTasks, kind, name);
}

bool SEpisodState::FindComplexTask(const std::wstring& kind, const std::wstring& name,
                                   SComplexTask& task) const {
    const SComplexTask* found = ComplexTask(kind, name);
    if (!found) return false;
    task = *found;
    return true;
}

int SEpisodState::GetComplexTaskState(const std::wstring& kind, const std::wstring& name) const {
    const SComplexTask* task = ComplexTask(kind, name);
    return task ? task->State : kTaskStateAbsent;
}

// Never adds a task, unlike SetSimpleTaskState: a complex task needs its pieces, which come with
// PutComplexTask. False means there was no such task.
bool SEpisodState::SetComplexTaskState(const std::wstring& kind, const std::wstring& name,
                                       int state) {
    auto& tasks = ComplexTasks[kind];
    auto it = FindTask(tasks, name);
    if (it == tasks.end()) return false;
    it->State = state;
    return true;
}

void SEpisodState::SetComplexTaskText(const std::wstring& kind, const std::wstring& name,
                                      const std::wstring& text) {
    if (SComplexTask* task = ComplexTask(kind, name)) task->Text = text;
}

bool SEpisodState::GetComplexPieceText(const std::wstring& kind, const std::wstring& name, int id,
                                       std::wstring& text) const {
    const SComplexTask* task = ComplexTask(kind, name);
    if (!task) return false;
    // Looks at collected pieces too, so the text can still be read after RemoveComplexPiece.
    for (const auto& piece : task->Pieces) {
        if (piece.Id == id) {
            text = piece.Text;
            return true;
        }
    }
    return false;
}

// False stands for an unknown task or piece as well as for a text that is too long; in each case
// the stored text stays as it was.
bool SEpisodState::SetComplexPieceText(const std::wstring& kind, const std::wstring& name, int id,
                                       const std::wstring& text) {
    SComplexTask* task = ComplexTask(kind, name);
    if (!task) return false;
    for (auto& piece : task->Pieces) {
        if (piece.Id != id) continue;
        // The piece's text field is fixed in the profile file; a longer text
        // would make every later save fail, so it is refused here.
        if (qrncore::WideToUtf16(text).size() > TextFieldCapacity(kNameBytes)) {
            QRN_LOG_ERROR(
                L"The tip text \"%s\" of piece %d of task %s is longer than %d "
                L"characters; refused.",
                text.c_str(), id, name.c_str(), static_cast<int>(TextFieldCapacity(kNameBytes)));
            return false;
        }
        piece.Text = text;
        return true;
    }
    return false;
}

bool SEpisodState::RemoveComplexPiece(const std::wstring& kind, const std::wstring& name, int id) {
    SComplexTask* task = ComplexTask(kind, name);
    if (!task) return false;
    for (auto& piece : task->Pieces) {
        if (piece.Id == id) {
            // The piece is only marked as collected and stays in Pieces, so its id and text remain
            // and the saved record keeps its length. A second call for the same id returns true
            // again.
            piece.Active = 0;
            return true;
        }
    }
    return false;
}

// Counts over all pieces before answering. With pieces 1, 2 and 3 of which only 3 is active, the
// answer for 3 is true, and for 9, which the task lacks, false.
bool SEpisodState::IsLastComplexPiece(const std::wstring& kind, const std::wstring& name,
                                      int id) const {
    const SComplexTask* task = ComplexTask(kind, name);
    if (!task) return false;
    bool hasId = false;
    int active = 0;
    for (const auto& piece : task->Pieces) {
        hasId |= piece.Id == id;
        active += piece.Active != 0 ? 1 : 0;
    }
    return hasId && active == 1;
}

bool SEpisodState::IsComplexTaskCollected(const std::wstring& kind,
                                          const std::wstring& name) const {
    const SComplexTask* task = ComplexTask(kind, name);
    // The test of `task` is needed because CountComplexPieces gives 0 for a missing task as well,
    // which would make it look collected. A task without pieces does count as collected.
    return task && CountComplexPieces(kind, name) == 0;
}

int SEpisodState::CountComplexPieces(const std::wstring& kind, const std::wstring& name) const {
    const SComplexTask* task = ComplexTask(kind, name);
    if (!task) return 0;
    return static_cast<int>(
        std::count_if(task->Pieces.begin(), task->Pieces.end(),
                      [](const SComplexTaskPiece& p) { return p.Active != 0; }));
}

void SEpisodState::PutComplexTask(const std::wstring& kind, const SComplexTask& task) {
    PutTask(ComplexTasks[kind], task);
}

bool SEpisodState::RemoveComplexTask(const std::wstring& kind, const std::wstring& name) {
    return RemoveTask(ComplexTasks, kind, name);
}

// The order is the file format and Read mirrors it. The results of the single writes can be
// ignored, since a refusal in any nested record shows in the final Ok().
bool SEpisodState::Write(CBinaryWriter& writer) const {
    writer.WriteText(Name, kNameBytes);
    writer.WriteText(CurrentBack, kNameBytes);
    writer.WriteInt32(CurrentBackArg);
    writer.WriteInt32(Reserved1);
    writer.WriteInt32(Reserved2);
    writer.WriteInt32(End);
    WriteNamedMap(writer, Progress, kNameBytes,
                  [&](const SBackProgress& progress) { progress.Write(writer); });
    WriteTaskMap(writer, SimpleTasks);
    WriteTaskMap(writer, ComplexTasks);
    Actions.Write(writer);
    return writer.Ok();
}

bool SEpisodState::Read(CBinaryReader& reader) {
    // Empties the maps first, so that a read that fails early leaves no progress or tasks of the
    // former state. What was read before the failure stays, so a false result means the state is
    // incomplete.
    Clear();
    if (!reader.ReadText(Name, kNameBytes) || !reader.ReadText(CurrentBack, kNameBytes) ||
        !reader.ReadInt32(CurrentBackArg) || !reader.ReadInt32(Reserved1) ||
        !reader.ReadInt32(Reserved2) || !reader.ReadInt32(End))
        return false;
    // Per back at least: name, End, Beg and two empty region lists.
    return ReadNamedMap(reader, Progress, kNameBytes, kNameBytes + 4 * 4,
                        [&](SBackProgress& progress) { return progress.Read(reader); }) &&
           ReadTaskMap(reader, SimpleTasks, kSimpleTaskBytes) &&
           ReadTaskMap(reader, ComplexTasks, kMinComplexTaskBytes) && Actions.Read(reader);
}
