#include "Levels/HintStateKey.h"

#include <functional>
#include <string_view>

#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Levels/BaseLevel.h"
#include "Save/UserInfo.h"

namespace {

class CKeyFold {
public:
    void Add(uint64_t value) {
        // splitmix64 over the running value: every bit of every input moves
        // the result.
        uint64_t z = (key_ ^ value) + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        key_ = z ^ (z >> 31);
    }
    void Add(std::wstring_view text) {
        Add(text.size());
        Add(std::hash<std::wstring_view>{}(text));
    }
    void Add(float value) { Add(static_cast<uint64_t>(std::hash<float>{}(value))); }
    uint64_t Key() const { return key_; }

private:
    uint64_t key_ = 0;
};

void FoldSave(CKeyFold& fold, const SBaseSaveInfo& save) {
    fold.Add(save.Entries.size());
    for (const SSaveInfoEntry& entry : save.Entries) {
        fold.Add(entry.Name);
        fold.Add((uint64_t{entry.Present} << 32) | entry.Bits);
        fold.Add(static_cast<uint64_t>(static_cast<uint32_t>(entry.Int)));
        fold.Add(entry.Float);
        fold.Add(entry.Position.x);
        fold.Add(entry.Position.y);
        fold.Add(entry.Position.z);
    }
}

void FoldActions(CKeyFold& fold, const SActionMap& actions) {
    fold.Add(actions.size());
    for (const auto& [name, action] : actions) fold.Add(static_cast<uint64_t>(static_cast<uint32_t>(action.Ref)));
}

void FoldPlayer(CKeyFold& fold, const SUserInfo& player) {
    const SEpisodState& state = player.EpisodState;
    fold.Add(state.Name);
    fold.Add(state.CurrentBack);
    fold.Add(static_cast<uint64_t>(state.End));
    fold.Add(state.Progress.size());
    for (const auto& [back, progress] : state.Progress) {
        fold.Add(back);
        fold.Add((uint64_t{static_cast<uint32_t>(progress.End)} << 32) | static_cast<uint32_t>(progress.Beg));
        for (const auto* counts : {&progress.RegionEnd, &progress.RegionBeg}) {
            fold.Add(counts->size());
            for (const auto& [region, value] : *counts) {
                fold.Add(region);
                fold.Add(static_cast<uint64_t>(static_cast<uint32_t>(value)));
            }
        }
    }
    fold.Add(state.SimpleTasks.size());
    for (const auto& [kind, tasks] : state.SimpleTasks) {
        fold.Add(kind);
        fold.Add(tasks.size());
        for (const SSimpleTask& task : tasks) {
            fold.Add(task.Name);
            fold.Add(static_cast<uint64_t>(task.State));
            fold.Add(task.Text);
        }
    }
    fold.Add(state.ComplexTasks.size());
    for (const auto& [kind, tasks] : state.ComplexTasks) {
        fold.Add(kind);
        fold.Add(tasks.size());
        for (const SComplexTask& task : tasks) {
            fold.Add(task.Name);
            fold.Add((uint64_t{static_cast<uint32_t>(task.State)} << 32) | static_cast<uint32_t>(task.Active));
            fold.Add(task.Text);
            fold.Add(task.Pieces.size());
            for (const SComplexTaskPiece& piece : task.Pieces) {
                fold.Add((uint64_t{static_cast<uint32_t>(piece.Id)} << 32) | static_cast<uint32_t>(piece.Active));
                fold.Add(static_cast<uint64_t>(static_cast<uint32_t>(piece.HogLine)));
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
    fold.Add(reinterpret_cast<uintptr_t>(&scene));
    fold.Add(scene.Objects.size());
    for (const SBackObject& record : scene.Objects) {
        fold.Add((uint64_t{static_cast<uint32_t>(record.Visible)} << 32) | static_cast<uint32_t>(record.Open));
        fold.Add((uint64_t{static_cast<uint32_t>(record.State)} << 32) | static_cast<uint32_t>(record.Update));
        fold.Add((uint64_t{static_cast<uint32_t>(record.Mark)} << 32) | static_cast<uint32_t>(record.Render2D));
        fold.Add(reinterpret_cast<uintptr_t>(record.HitMesh));
    }
    for (const auto& [kind, entries] : scene.SimpleInfo) {
        fold.Add(kind);
        fold.Add(entries.size());
        for (const SSimpleObjectInfo& entry : entries) fold.Add(static_cast<uint64_t>(static_cast<uint32_t>(entry.ind)));
    }
    for (const auto& [kind, entries] : scene.ComplexInfo) {
        fold.Add(kind);
        fold.Add(entries.size());
        for (const SComplexObjectInfo& entry : entries) {
            fold.Add(entry.ActivePieces.size());
            for (const SComplexPieceInfo& piece : entry.ActivePieces)
                fold.Add((uint64_t{static_cast<uint32_t>(piece.num)} << 32) | static_cast<uint32_t>(piece.ind));
        }
    }
    fold.Add(scene.ModeQueue.size());
    for (const int32_t mode : scene.ModeQueue) fold.Add(static_cast<uint64_t>(static_cast<uint32_t>(mode)));
    fold.Add(scene.RunningActions.size());
    if (auto* level = dynamic_cast<CBaseLevel*>(&scene)) {
        fold.Add(reinterpret_cast<uintptr_t>(level->ActiveRegion));
        fold.Add(level->SubScenes.size());
        for (auto& [name, child] : level->SubScenes)
            if (child) FoldScene(fold, *child);
    }
}

}  // namespace

uint64_t HintStateKey(const std::vector<CBaseBack*>& scenes) {
    CKeyFold fold;
    // Scenes of one run share one player and one panel: each is folded once.
    const SUserInfo* foldedPlayer = nullptr;
    const CGamePanel* foldedPanel = nullptr;
    for (CBaseBack* scene : scenes) {
        if (!scene) continue;
        const SUserInfo* player = scene->Context().player;
        if (player && player != foldedPlayer) {
            FoldPlayer(fold, *player);
            foldedPlayer = player;
        }
        CGamePanel* panel = scene->Panel();
        if (panel && panel != foldedPanel) {
            fold.Add(reinterpret_cast<uintptr_t>(panel));
            fold.Add(panel->GetCursorItemName());
            foldedPanel = panel;
        }
        FoldScene(fold, *scene);
    }
    return fold.Key();
}
