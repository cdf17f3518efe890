// CBaseEpisod: the list of a hidden-object ("hog") task that the game panel
// shows, eight lines at a time. Pieces of the same text share one line; an
// item beyond the eighth waits, its pieces inactive and its objects not
// updated, until a line is freed by collecting the last piece of another.
// Each piece keeps its line in HogLine, saved with the profile, so a line
// stays where it was when a saved game is continued.
#include <algorithm>

#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Save/ReadNotes.h"
#include "Save/UserInfo.h"

namespace {

constexpr int32_t kHogLines = 8;

SComplexTask* FindLiveHogTask(SUserInfo& player, const std::wstring& hog) {
    CReadNotes::NoteUnit(&player.EpisodState, EReadUnit::ComplexTask, L"hog", hog);
    auto list = player.EpisodState.ComplexTasks.find(L"hog");
    if (list == player.EpisodState.ComplexTasks.end()) return nullptr;
    for (SComplexTask& task : list->second)
        if (task.Name == hog) return &task;
    return nullptr;
}

SComplexTaskPiece* FindPiece(SComplexTask& task, int32_t id) {
    for (SComplexTaskPiece& piece : task.Pieces)
        if (piece.Id == id) return &piece;
    return nullptr;
}

// The object, and the key of the item's text: "HK_" + task + "_" + the
// piece number in at least two digits.
std::wstring HogKey(const std::wstring& hog, int32_t id) {
    std::wstring number = std::to_wstring(id);
    if (number.size() < 2) number.insert(0, 1, L'0');
    return L"HK_" + hog + L"_" + number;
}

}  // namespace

void CBaseEpisod::GetHogItems(std::vector<SHogItem>& items, const std::wstring& hog) {
    SComplexTask* task = FindLiveHogTask(Player(), hog);
    const CLogic* logic = Logic();
    if (task) {
        const int32_t count = static_cast<int32_t>(task->Pieces.size());
        for (int32_t id = 1; id <= count; ++id) {
            SComplexTaskPiece* piece = FindPiece(*task, id);
            if (!piece) break;
            if (!logic) continue;
            const std::wstring key = HogKey(hog, id);
            const auto named = logic->HogPredmetNames.find(key);
            const std::wstring text =
                named != logic->HogPredmetNames.end() && !named->second.empty() ? named->second : key;
            auto same = std::find_if(items.begin(), items.end(), [&](const SHogItem& i) { return i.Name == text; });
            if (same != items.end()) {
                (piece->Active ? same->ActiveIds : same->InactiveIds).push_back(id);
                continue;
            }
            SHogItem entry;
            entry.Name = text;
            entry.LineMark = 1.0f;
            (piece->Active ? entry.ActiveIds : entry.InactiveIds).push_back(id);
            if (piece->HogLine == 0) {
                piece->HogLine = static_cast<int32_t>(items.size()) + 1;
                if (piece->HogLine > kHogLines) {
                    piece->HogLine = 0;
                    if (Back) Back->ApplyUpdateAll(key, 0);
                }
            }
            entry.Line = piece->HogLine;
            items.push_back(std::move(entry));
        }
    }

    for (int32_t line = 1; line <= kHogLines; ++line) {
        const bool taken = std::any_of(items.begin(), items.end(), [line](const SHogItem& i) {
            return i.Line == line && !i.ActiveIds.empty();
        });
        if (taken) continue;
        auto waiting = std::find_if(items.begin(), items.end(), [](const SHogItem& i) { return i.Line == 0; });
        if (waiting == items.end()) continue;
        waiting->Line = line;
        waiting->LineMark = -1.0f;
        for (const int32_t id : waiting->InactiveIds) {
            if (SComplexTaskPiece* piece = task ? FindPiece(*task, id) : nullptr) {
                piece->Active = 1;
                piece->HogLine = line;
            }
            waiting->ActiveIds.push_back(id);
            if (Back) Back->ApplyUpdateAll(HogKey(hog, id), 1);
        }
        waiting->InactiveIds.clear();
    }
    UpdateHogItems(hog, items);
}

void CBaseEpisod::UpdateHogItems(const std::wstring& hog, std::vector<SHogItem> items) {
    if (items.size() <= static_cast<size_t>(kHogLines)) return;
    SComplexTask* task = FindLiveHogTask(Player(), hog);
    if (!task) return;
    for (const SHogItem& item : items) {
        if (item.Line != 0) continue;
        for (const int32_t id : item.ActiveIds)
            for (SComplexTaskPiece& piece : task->Pieces)
                if (piece.Id == id && piece.Active) {
                    piece.Active = 0;
                    break;
                }
    }
}
