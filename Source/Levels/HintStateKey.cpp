#include "Levels/HintStateKey.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "Levels/BaseBack.h"
#include "Levels/BaseLevel.h"
#include "Save/LookupMemo.h"
#include "Save/ReadNotes.h"
#include "Save/NameHash.h"
#include "Save/UserInfo.h"

namespace {

// Inputs go in two 64-bit words at a time, multiplied into the running
// value (a 64 by 64 to 128-bit product, its halves folded, as fast string
// hashes do): one multiplication for two words, about a third of what a
// splitmix round for each word costs. Each word is offset by a seed first,
// so a change in one moves the product unless the other equals its seed
// exactly; the running value goes into the next step, so order counts. The
// number of steps and a splitmix round finish the key. Texts go in four
// characters a step after their length.
class CKeyFold {
public:
    void Add(uint64_t a, uint64_t b = 0) {
        running_ ^= Mix(running_ ^ a ^ kSeed0, b ^ kSeed1);
        ++steps_;
    }
    // The length beside `with` (and `beside` above the length), then the
    // characters.
    void Add(std::wstring_view text, uint64_t with = 0, uint32_t beside = 0) {
        Add(text.size() ^ (static_cast<uint64_t>(beside) << 32), with);
        AddChars(text);
    }
    // The characters alone, for a text whose length went in before.
    void AddChars(std::wstring_view text) {
        const size_t whole = text.size() / 4 * 4;
        for (size_t i = 0; i < whole; i += 4) {
            uint64_t words[2];
            std::memcpy(words, text.data() + i, sizeof(words));
            Add(words[0], words[1]);
        }
        if (whole == text.size()) return;
        // The one to three characters left, laid out as the whole steps lay
        // theirs (a copy of a length known only here is a library call).
        const wchar_t* rest = text.data() + whole;
        const size_t left = text.size() - whole;
        const auto bits = [](wchar_t c) { return static_cast<uint64_t>(static_cast<uint32_t>(c)); };
        Add(bits(rest[0]) | (left > 1 ? bits(rest[1]) << 32 : 0), left > 2 ? bits(rest[2]) : 0);
    }
    uint64_t Key() const {
        // splitmix64's finish.
        uint64_t z = running_ ^ steps_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    static_assert(sizeof(wchar_t) == 4, "four characters fill two words");
    static constexpr uint64_t kSeed0 = 0xA0761D6478BD642Full;
    static constexpr uint64_t kSeed1 = 0xE7037ED1A0B428DBull;
    static uint64_t Mix(uint64_t a, uint64_t b) {
        __extension__ using TWide = unsigned __int128;
        const TWide product = static_cast<TWide>(a) * b;
        return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
    }

    uint64_t running_ = 0;
    uint64_t steps_ = 0;
};

uint64_t Pack(int64_t high, int64_t low) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | static_cast<uint32_t>(low);
}

// A float by its bits, the two zeros as one (they compare equal): the sign
// bit cleared when it is the only one set, without a branch.
uint32_t Bits(float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    return (bits << 1) == 0 ? 0u : bits;
}

void FoldSave(CKeyFold& fold, const SBaseSaveInfo& save) {
    fold.Add(save.Entries.size());
    for (const SSaveInfoEntry& entry : save.Entries) {
        fold.Add(entry.Name, Pack(entry.Present, entry.Bits), static_cast<uint32_t>(entry.Int));
        fold.Add(Pack(Bits(entry.Float), Bits(entry.Position.x)), Pack(Bits(entry.Position.y), Bits(entry.Position.z)));
    }
}

void FoldActions(CKeyFold& fold, const SActionMap& actions) {
    fold.Add(actions.size());
    // Two run counts a step.
    auto it = actions.begin();
    while (it != actions.end()) {
        const uint32_t first = static_cast<uint32_t>(it->second.Ref);
        if (++it == actions.end()) {
            fold.Add(first);
            break;
        }
        fold.Add(Pack(first, it->second.Ref));
        ++it;
    }
}

// A task's name and content.
void FoldSimpleTask(CKeyFold& fold, const SSimpleTask& task) {
    fold.Add(task.Name, static_cast<uint32_t>(task.State), static_cast<uint32_t>(task.Text.size()));
    fold.AddChars(task.Text);
}

void FoldComplexTask(CKeyFold& fold, const SComplexTask& task) {
    fold.Add(task.Name);
    fold.Add(Pack(task.State, task.Active));
    fold.Add(task.Text, task.Pieces.size());
    for (const SComplexTaskPiece& piece : task.Pieces) {
        fold.Add(Pack(piece.Id, piece.Active), static_cast<uint32_t>(piece.HogLine));
        fold.Add(piece.Text);
    }
}

using TUnits = std::vector<std::pair<uint64_t, uint64_t>>;  // unit, value

// Appends units to a take. A named unit's value folds its kind of unit and
// its name before its content, so a unit whose value equals the value at
// the same place of the take before is that same unit: its number is taken
// from there, and only a unit that changed, came or moved hashes its name
// again (a hash of every task's name at every press cost as much as the
// fold of the whole state).
class CUnits {
public:
    CUnits(TUnits& out, const TUnits& before) : out_(out), before_(before) {}
    void AddKnown(uint64_t unit, uint64_t value) { out_.emplace_back(unit, value); }
    template <class UnitOf>
    void Add(uint64_t value, UnitOf unitOf) {
        const size_t at = out_.size();
        out_.emplace_back(at < before_.size() && before_[at].second == value ? before_[at].first : unitOf(), value);
    }
    void Add(EReadUnit unit, const std::wstring& name, uint64_t value) {
        Add(value, [&] { return ReadUnitId(unit, name); });
    }
    // When the unit after the next `count` is `value` at the same place in
    // the take before, those units and it are taken from there as they are
    // (true): a value folds all that its units fold, so they stand as they
    // stood.
    bool KeepBlock(size_t count, uint64_t value) {
        const size_t at = out_.size();
        if (at + count >= before_.size() || before_[at + count].second != value) return false;
        const auto from = before_.begin() + static_cast<std::ptrdiff_t>(at);
        out_.insert(out_.end(), from, from + static_cast<std::ptrdiff_t>(count + 1));
        return true;
    }
    // A fold of the numbers of the last `count` units.
    uint64_t LastNumbers(size_t count) const {
        CKeyFold numbers;
        for (size_t i = out_.size() - count; i < out_.size(); ++i) numbers.Add(out_[i].first);
        return numbers.Key();
    }

private:
    TUnits& out_;
    const TUnits& before_;
};

// A fold that starts with its kind of unit and the unit's name.
CKeyFold NamedFold(EReadUnit unit, std::wstring_view name) {
    CKeyFold fold;
    fold.Add(name, static_cast<uint64_t>(unit));
    return fold;
}

// Each task a unit by kind and name; each kind a unit of all its tasks,
// for the reads that walk a kind. The kind's value folds its tasks' names
// and contents in one pass; a kind that stands as it stood takes its
// tasks' units from the take before, and only a kind that changed folds
// each task on its own. The open lookup memo is told the names of each
// list by the numbers of its tasks' units (a task's number is its kind and
// name), so that it need not compare them again.
template <class TaskMap, class FoldTask>
void TaskUnits(CUnits& units, const TaskMap& tasks, EReadUnit taskUnit, EReadUnit kindUnit, FoldTask foldTask) {
    CLookupMemo* memo = CLookupMemo::Open();
    for (const auto& entry : tasks) {
        // Named, not a structured binding: clang 14 cannot capture one in the
        // lambda below.
        const auto& kind = entry.first;
        const auto& list = entry.second;
        // The kind's hash only when a task's number must be made again.
        uint64_t kindHash = 0;
        bool hashed = false;
        const auto kindHashed = [&] {
            if (!hashed) {
                kindHash = HashName(kind);
                hashed = true;
            }
            return kindHash;
        };
        CKeyFold all = NamedFold(kindUnit, kind);
        all.Add(list.size());
        for (const auto& task : list) foldTask(all, task);
        const uint64_t kindValue = all.Key();
        // The memo is told the names by the kind's value when the kind stood
        // as it stood (nothing more to fold), else by its tasks' numbers.
        uint64_t names = kindValue;
        if (!units.KeepBlock(list.size(), kindValue)) {
            // A task's value folds its kind too: a task of another kind and
            // the same name may come to stand where it stood.
            const CKeyFold ofKind = NamedFold(taskUnit, kind);
            for (const auto& task : list) {
                CKeyFold fold = ofKind;
                foldTask(fold, task);
                units.Add(fold.Key(), [&] { return ReadUnitIdOfHashes(taskUnit, kindHashed(), HashName(task.Name)); });
            }
            units.Add(kindValue, [&] { return ReadUnitIdOfHashes(kindUnit, kindHashed(), HashName({})); });
            // The kind's own unit is last; its tasks' stand before it.
            names = units.LastNumbers(list.size() + 1);
        }
        if (memo && !list.empty()) memo->Vouch(&list, names);
    }
}

// A unit without a name: its number made once.
template <EReadUnit unit>
uint64_t FixedUnit() {
    static const uint64_t id = ReadUnitId(unit);
    return id;
}

void PlayerUnits(CUnits& units, const SUserInfo& player) {
    const SEpisodState& state = player.EpisodState;
    {
        CKeyFold episode;
        episode.Add(reinterpret_cast<uintptr_t>(&player), static_cast<uint64_t>(state.End));
        episode.Add(state.Name);
        episode.Add(state.CurrentBack);
        units.AddKnown(FixedUnit<EReadUnit::Episode>(), episode.Key());
    }
    for (const auto& [back, progress] : state.Progress) {
        CKeyFold fold = NamedFold(EReadUnit::Progress, back);
        fold.Add(Pack(progress.End, progress.Beg));
        for (const auto* counts : {&progress.RegionEnd, &progress.RegionBeg}) {
            fold.Add(counts->size());
            for (const auto& [region, value] : *counts) fold.Add(region, static_cast<uint32_t>(value));
        }
        units.Add(EReadUnit::Progress, back, fold.Key());
    }
    TaskUnits(units, state.SimpleTasks, EReadUnit::SimpleTask, EReadUnit::SimpleKind, FoldSimpleTask);
    TaskUnits(units, state.ComplexTasks, EReadUnit::ComplexTask, EReadUnit::ComplexKind, FoldComplexTask);
    // The actions' keys, names, results and branches come with the episode's
    // files and never change in play: their run counts and the tables'
    // sizes are folded.
    CKeyFold all;
    for (const auto& [name, action] : state.Actions.Actions) {
        CKeyFold fold = NamedFold(EReadUnit::Action, name);
        fold.Add(static_cast<uint32_t>(action.Ref));
        units.Add(EReadUnit::Action, name, fold.Key());
    }
    FoldActions(all, state.Actions.Actions);
    all.Add(state.Actions.Backs.size());
    for (const auto& [back, table] : state.Actions.Backs) {
        CKeyFold fold = NamedFold(EReadUnit::BackActions, back);
        FoldActions(fold, table.Actions);
        fold.Add(table.Regions.size());
        for (const auto& [region, actions] : table.Regions) FoldActions(fold, actions);
        const uint64_t value = fold.Key();
        units.Add(EReadUnit::BackActions, back, value);
        all.Add(value);
    }
    units.AddKnown(FixedUnit<EReadUnit::AllActions>(), all.Key());
    for (const auto& [back, save] : player.BackSaves) {
        CKeyFold fold = NamedFold(EReadUnit::Saves, back);
        FoldSave(fold, save.Own);
        fold.Add(save.Regions.size());
        for (const auto& [region, store] : save.Regions) {
            fold.Add(region);
            FoldSave(fold, store);
        }
        units.Add(EReadUnit::Saves, back, fold.Key());
    }
}

// The scene as a level, or null. A fold asks it of every scene and region
// at every press, and a dynamic_cast climbs the class tree comparing type
// names each time: the answer, which only the scene's class decides, is
// kept per class.
CBaseLevel* AsLevel(CBaseBack& scene) {
    thread_local std::unordered_map<const std::type_info*, bool> levelClasses;
    const std::type_info* type = &typeid(scene);
    auto known = levelClasses.find(type);
    if (known == levelClasses.end())
        known = levelClasses.emplace(type, dynamic_cast<CBaseLevel*>(&scene) != nullptr).first;
    return known->second ? static_cast<CBaseLevel*>(&scene) : nullptr;
}

void FoldScene(CKeyFold& fold, CBaseBack& scene) {
    fold.Add(reinterpret_cast<uintptr_t>(&scene), scene.Objects.size());
    for (const SBackObject& record : scene.Objects) {
        fold.Add(Pack(record.Visible, record.Open), Pack(record.State, record.Update));
        fold.Add(Pack(record.Mark, record.Render2D), reinterpret_cast<uintptr_t>(record.HitMesh));
    }
    fold.Add(scene.SimpleInfo.size(), scene.ComplexInfo.size());
    for (const auto& [kind, entries] : scene.SimpleInfo) {
        fold.Add(kind, entries.size());
        for (const SSimpleObjectInfo& entry : entries) fold.Add(static_cast<uint32_t>(entry.ind));
    }
    for (const auto& [kind, entries] : scene.ComplexInfo) {
        fold.Add(kind, entries.size());
        for (const SComplexObjectInfo& entry : entries) {
            fold.Add(entry.ActivePieces.size());
            for (const SComplexPieceInfo& piece : entry.ActivePieces) fold.Add(Pack(piece.num, piece.ind));
        }
    }
    fold.Add(scene.ModeQueue.size(), scene.RunningActions.size());
    for (const int32_t mode : scene.ModeQueue) fold.Add(static_cast<uint32_t>(mode));
    if (auto* level = AsLevel(scene)) {
        fold.Add(reinterpret_cast<uintptr_t>(level->ActiveRegion), level->SubScenes.size());
        for (auto& [name, child] : level->SubScenes)
            if (child) FoldScene(fold, *child);
    }
}

// Generations whose changes are kept: a level not asked for longer searches
// again when next asked.
constexpr size_t kKeptGenerations = 64;
// More changes than this between two takes count as everything changed.
constexpr size_t kMostChanges = 4096;

uint64_t g_nextSerial = 1;

}  // namespace

uint64_t HintSceneValue(CBaseBack& scene) {
    CKeyFold fold;
    FoldScene(fold, scene);
    return fold.Key();
}

CHintStateLog::CHintStateLog() : serial_(g_nextSerial++) {}

void CHintStateLog::Take(const std::vector<CBaseBack*>& scenes) {
    // The take is made beside the last one, whose storage the one before
    // left; most presses follow no change at all, and then the last take
    // stays the last one (no new generation).
    TUnits& next = previous_;
    next.clear();
    scenesNext_.clear();
    CUnits units(next, units_);
    CKeyFold list;
    list.Add(scenes.size());
    // Scenes of one run share one player and one panel: each is taken once.
    const SUserInfo* takenPlayer = nullptr;
    const IPanelView* takenPanel = nullptr;
    for (CBaseBack* scene : scenes) {
        if (!scene) continue;
        list.Add(reinterpret_cast<uintptr_t>(scene));
        const SUserInfo* player = scene->Context().player;
        if (player && player != takenPlayer) {
            PlayerUnits(units, *player);
            takenPlayer = player;
        }
        IPanelView* panel = scene->Panel();
        if (panel && panel != takenPanel) {
            CKeyFold carried;
            carried.Add(panel->GetCursorItemName(), reinterpret_cast<uintptr_t>(panel));
            units.AddKnown(FixedUnit<EReadUnit::Carried>(), carried.Key());
            takenPanel = panel;
        }
        const uint64_t value = HintSceneValue(*scene);
        units.AddKnown(SceneUnitId(scene), value);
        scenesNext_.emplace_back(scene, value);
    }
    units.AddKnown(FixedUnit<EReadUnit::SceneList>(), list.Key());
    if (generation_ > 0 && pending_.empty() && next == units_) return;
    std::swap(previous_, units_);
    std::swap(scenes_, scenesNext_);

    SChanges changes;
    changes.generation = ++generation_;
    changes.everything = generation_ == 1 || !Diff(previous_, units_, changes.units);
    changes.units.insert(changes.units.end(), pending_.begin(), pending_.end());
    pending_.clear();
    std::sort(changes.units.begin(), changes.units.end());
    changes.units.erase(std::unique(changes.units.begin(), changes.units.end()), changes.units.end());
    history_.push_back(std::move(changes));
    while (history_.size() > kKeptGenerations) history_.pop_front();
}

bool CHintStateLog::Diff(TUnits& before, TUnits& now, std::vector<uint64_t>& changed) {
    changed.clear();
    // Most takes walk the same units in the same order as the one before.
    const bool sameUnits = before.size() == now.size() &&
                           std::equal(before.begin(), before.end(), now.begin(),
                                      [](const auto& a, const auto& b) { return a.first == b.first; });
    if (sameUnits) {
        for (size_t i = 0; i < now.size(); ++i)
            if (before[i].second != now[i].second) changed.push_back(now[i].first);
    } else {
        // Units came or went: each unit's values (a name may repeat) compared
        // after sorting both takes.
        std::sort(before.begin(), before.end());
        TUnits sorted = now;
        std::sort(sorted.begin(), sorted.end());
        size_t i = 0, j = 0;
        while (i < before.size() || j < sorted.size()) {
            const uint64_t unit = j == sorted.size() || (i < before.size() && before[i].first < sorted[j].first)
                                      ? before[i].first
                                      : sorted[j].first;
            size_t endI = i, endJ = j;
            while (endI < before.size() && before[endI].first == unit) ++endI;
            while (endJ < sorted.size() && sorted[endJ].first == unit) ++endJ;
            if (endI - i != endJ - j || !std::equal(before.begin() + static_cast<std::ptrdiff_t>(i),
                                                    before.begin() + static_cast<std::ptrdiff_t>(endI),
                                                    sorted.begin() + static_cast<std::ptrdiff_t>(j)))
                changed.push_back(unit);
            i = endI;
            j = endJ;
        }
    }
    return changed.size() <= kMostChanges;
}

bool CHintStateLog::ChangedSince(uint64_t since, const std::vector<uint64_t>& units) const {
    if (since >= generation_) return false;
    if (history_.empty() || history_.front().generation > since + 1) return true;
    for (const SChanges& changes : history_) {
        if (changes.generation <= since) continue;
        if (changes.everything) return true;
        for (const uint64_t unit : changes.units)
            if (std::binary_search(units.begin(), units.end(), unit)) return true;
    }
    return false;
}

void CHintStateLog::SceneChanged(const CBaseBack& scene) {
    pending_.push_back(SceneUnitId(&scene));
}

bool CHintStateLog::SceneAsTaken(CBaseBack& scene) const {
    for (const auto& [taken, value] : scenes_)
        if (taken == &scene) return value == HintSceneValue(scene);
    return false;
}
