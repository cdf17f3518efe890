#include "Levels/HintStateKey.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "Levels/BaseBack.h"
#include "Levels/BaseLevel.h"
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
    // The length beside `with`, then the characters.
    void Add(std::wstring_view text, uint64_t with = 0) {
        Add(text.size(), with);
        const size_t whole = text.size() / 4 * 4;
        for (size_t i = 0; i < whole; i += 4) {
            uint64_t words[2];
            std::memcpy(words, text.data() + i, sizeof(words));
            Add(words[0], words[1]);
        }
        if (whole == text.size()) return;
        wchar_t rest[4] = {};
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(whole), text.end(), rest);
        uint64_t words[2];
        std::memcpy(words, rest, sizeof(words));
        Add(words[0], words[1]);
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

// A float by its bits, the two zeros as one (they compare equal).
uint32_t Bits(float value) { return value == 0.0f ? 0u : std::bit_cast<uint32_t>(value); }

void FoldSave(CKeyFold& fold, const SBaseSaveInfo& save) {
    fold.Add(save.Entries.size());
    for (const SSaveInfoEntry& entry : save.Entries) {
        fold.Add(entry.Name);
        fold.Add(Pack(entry.Present, entry.Bits), static_cast<uint32_t>(entry.Int));
        fold.Add(Pack(Bits(entry.Float), Bits(entry.Position.x)), Pack(Bits(entry.Position.y), Bits(entry.Position.z)));
    }
}

void FoldActions(CKeyFold& fold, const SActionMap& actions) {
    fold.Add(actions.size());
    for (const auto& [name, action] : actions) fold.Add(static_cast<uint32_t>(action.Ref));
}

void FoldPlayer(CKeyFold& fold, const SUserInfo& player) {
    const SEpisodState& state = player.EpisodState;
    fold.Add(state.Name);
    fold.Add(state.CurrentBack, static_cast<uint64_t>(state.End));
    fold.Add(state.Progress.size());
    for (const auto& [back, progress] : state.Progress) {
        fold.Add(back, Pack(progress.End, progress.Beg));
        for (const auto* counts : {&progress.RegionEnd, &progress.RegionBeg}) {
            fold.Add(counts->size());
            for (const auto& [region, value] : *counts) fold.Add(region, static_cast<uint32_t>(value));
        }
    }
    fold.Add(state.SimpleTasks.size());
    for (const auto& [kind, tasks] : state.SimpleTasks) {
        fold.Add(kind, tasks.size());
        for (const SSimpleTask& task : tasks) {
            fold.Add(task.Name, static_cast<uint64_t>(task.State));
            fold.Add(task.Text);
        }
    }
    fold.Add(state.ComplexTasks.size());
    for (const auto& [kind, tasks] : state.ComplexTasks) {
        fold.Add(kind, tasks.size());
        for (const SComplexTask& task : tasks) {
            fold.Add(task.Name, Pack(task.State, task.Active));
            fold.Add(task.Text, task.Pieces.size());
            for (const SComplexTaskPiece& piece : task.Pieces) {
                fold.Add(Pack(piece.Id, piece.Active), static_cast<uint32_t>(piece.HogLine));
                fold.Add(piece.Text);
            }
        }
    }
    FoldActions(fold, state.Actions.Actions);
    fold.Add(state.Actions.Backs.size());
    for (const auto& [back, table] : state.Actions.Backs) {
        FoldActions(fold, table.Actions);
        fold.Add(table.Regions.size());
        for (const auto& [region, actions] : table.Regions) FoldActions(fold, actions);
    }
    fold.Add(player.BackSaves.size());
    for (const auto& [back, save] : player.BackSaves) {
        fold.Add(back);
        FoldSave(fold, save.Own);
        fold.Add(save.Regions.size());
        for (const auto& [region, store] : save.Regions) {
            fold.Add(region);
            FoldSave(fold, store);
        }
    }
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
    if (auto* level = dynamic_cast<CBaseLevel*>(&scene)) {
        fold.Add(reinterpret_cast<uintptr_t>(level->ActiveRegion), level->SubScenes.size());
        for (auto& [name, child] : level->SubScenes)
            if (child) FoldScene(fold, *child);
    }
}

}  // namespace

uint64_t HintStateKey(const std::vector<CBaseBack*>& scenes) {
    CKeyFold fold;
    // Scenes of one run share one player and one panel: each is folded once.
    const SUserInfo* foldedPlayer = nullptr;
    const IPanelView* foldedPanel = nullptr;
    for (CBaseBack* scene : scenes) {
        if (!scene) continue;
        const SUserInfo* player = scene->Context().player;
        if (player && player != foldedPlayer) {
            FoldPlayer(fold, *player);
            foldedPlayer = player;
        }
        IPanelView* panel = scene->Panel();
        if (panel && panel != foldedPanel) {
            fold.Add(panel->GetCursorItemName(), reinterpret_cast<uintptr_t>(panel));
            foldedPanel = panel;
        }
        FoldScene(fold, *scene);
    }
    return fold.Key();
}
