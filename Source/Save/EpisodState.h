// The progress of one episode: where the player is, the End and Beg counters
// of its backs and regions, its simple and complex tasks, and its action
// table with the remaining run counts. The live one is part of the current
// player's profile; the story logic keeps one template per episode.
//
// Progress operations take the back name first, task operations the
// hidden-object kind. A missing back or kind makes readers answer false, 0
// or "done", and makes writers that do not create do nothing. All names are
// compared exactly (case-sensitive).
#pragma once

#include <cstdint>
#include <string>

#include "Save/ActionTable.h"
#include "Save/EpisodRecords.h"

struct SEpisodState {
    std::wstring Name;
    std::wstring CurrentBack;
    int32_t CurrentBackArg = 0;  // 1 when CurrentBack is entered as a hidden-object back
    int32_t Reserved1 = 0;       // kept with the profile; nothing else uses it
    int32_t Reserved2 = 0;
    SActionTable Actions;
    TNameMap<SBackProgress> Progress;
    SSimpleTaskMap SimpleTasks;
    SComplexTaskMap ComplexTasks;
    int32_t End = 0;  // the episode's own End counter

    void Assign(const SEpisodState& other) { *this = other; }
    // Keeps Name, Reserved1 and Reserved2; empties the rest, CurrentBackArg
    // 0 and End 1.
    void Clear();
    // Takes the names, numbers, progress and tasks of a saved state; the
    // actions stay as they are and only take the saved run counts by name.
    void RestoreFrom(const SEpisodState& saved);

    // Progress.
    bool FindBackProgress(const std::wstring& back, SBackProgress& progress) const;
    void DecBackEnd(const std::wstring& back);
    void DecBackBeg(const std::wstring& back);
    bool IsBackEndDone(const std::wstring& back) const;
    bool IsBackBegPending(const std::wstring& back) const;
    // A negative value is stored as 0.
    void SetRegionEnd(const std::wstring& back, const std::wstring& region, int32_t value);
    void DecRegionEnd(const std::wstring& back, const std::wstring& region);
    void DecRegionBeg(const std::wstring& back, const std::wstring& region);
    // True for a missing back or region, or a Beg above 0, as for backs.
    bool IsRegionBegPending(const std::wstring& back, const std::wstring& region) const;
    bool IsRegionEndDone(const std::wstring& back, const std::wstring& region) const;

    // Simple tasks (the first task of a name counts).
    bool FindSimpleTask(const std::wstring& kind, const std::wstring& name,
                        SSimpleTask& task) const;
    int GetSimpleTaskState(const std::wstring& kind, const std::wstring& name) const;
    // The task itself, without a copy: valid until its list changes.
    const SSimpleTask* SimpleTaskRecord(const std::wstring& kind, const std::wstring& name) const {
        return SimpleTask(kind, name);
    }
    // True when the task existed; else it is appended with an empty text and
    // the result is false.
    bool SetSimpleTaskState(const std::wstring& kind, const std::wstring& name, int state);
    void SetSimpleTaskText(const std::wstring& kind, const std::wstring& name,
                           const std::wstring& text);
    // From the last task back: the text of the first open task with a text.
    bool GetLastOpenSimpleTaskText(const std::wstring& kind, std::wstring& text) const;
    void PutSimpleTask(const std::wstring& kind, const SSimpleTask& task);
    bool RemoveSimpleTask(const std::wstring& kind, const std::wstring& name);

    // Complex tasks.
    bool FindComplexTask(const std::wstring& kind, const std::wstring& name,
                         SComplexTask& task) const;
    int GetComplexTaskState(const std::wstring& kind, const std::wstring& name) const;
    // Sets the state of an existing task (true); an absent task is not added.
    bool SetComplexTaskState(const std::wstring& kind, const std::wstring& name, int state);
    void SetComplexTaskText(const std::wstring& kind, const std::wstring& name,
                            const std::wstring& text);
    bool GetComplexPieceText(const std::wstring& kind, const std::wstring& name, int id,
                             std::wstring& text) const;
    // A text longer than a piece holds (49 UTF-16 units) is refused and logged.
    bool SetComplexPieceText(const std::wstring& kind, const std::wstring& name, int id,
                             const std::wstring& text);
    // The piece stays in the list, inactive.
    bool RemoveComplexPiece(const std::wstring& kind, const std::wstring& name, int id);
    // Some piece has that id and exactly one piece of the task is active.
    bool IsLastComplexPiece(const std::wstring& kind, const std::wstring& name, int id) const;
    bool IsComplexTaskCollected(const std::wstring& kind, const std::wstring& name) const;
    int CountComplexPieces(const std::wstring& kind, const std::wstring& name) const;
    void PutComplexTask(const std::wstring& kind, const SComplexTask& task);
    bool RemoveComplexTask(const std::wstring& kind, const std::wstring& name);

    bool Write(CBinaryWriter& writer) const;
    // Starts with Clear.
    bool Read(CBinaryReader& reader);

    bool operator==(const SEpisodState&) const = default;

private:
    SSimpleTask* SimpleTask(const std::wstring& kind, const std::wstring& name);
    const SSimpleTask* SimpleTask(const std::wstring& kind, const std::wstring& name) const;
    SComplexTask* ComplexTask(const std::wstring& kind, const std::wstring& name);
    const SComplexTask* ComplexTask(const std::wstring& kind, const std::wstring& name) const;
};
