// CLogic: once the whole story is read, the names its files must agree on
// are checked, so that an author sees a mistake at load and not in play.
// A level step whose episode is missing, whose episode names or opens a back
// the story lacks, or opens a back it does not list, fails the loading (play
// would pass over it straight to the ending); the other mismatches are
// warnings and nothing is dropped.
#include <algorithm>
#include <set>

#include "Levels/BaseLevel.h"
#include "Logic/ActionKeywords.h"
#include "Logic/Logic.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "Regions/BaseRegion.h"
#include "Roliki/BaseRolik.h"

namespace {

// Calls `visit` with every step of the actions, their branches' too.
template <class TVisit>
void ForEachStep(const SActionMap& actions, TVisit&& visit) {
    for (const auto& [name, action] : actions) {
        for (const SActionStep& step : action.Steps) visit(name, step);
        for (const SActionIfBlock& block : action.IfBlocks)
            for (const SActionStep& step : block.Steps) visit(name, step);
    }
}

template <class TVisit>
void ForEachStep(const SActionTable& table, TVisit&& visit) {
    ForEachStep(table.Actions, visit);
    for (const auto& [back, backTable] : table.Backs) {
        ForEachStep(backTable.Actions, visit);
        for (const auto& [region, actions] : backTable.Regions) ForEachStep(actions, visit);
    }
}

// Whether the mini-game `name` is used: a story step or an action's
// Run/MiniGame step names it, or a scene's file name ends in "_" + name
// (the puzzle scene whose script hosts it, "Back_21_MG13.xml").
bool MiniGameUsed(const std::wstring& name, const std::vector<SLogicStep>& steps,
                  const TNameMap<SEpisodeTemplate>& episodes, const std::vector<std::unique_ptr<CBaseLevel>>& levels) {
    for (const SLogicStep& step : steps)
        if (step.Kind == kStepMiniGame && qrncore::EqualsNoCase(step.Value, name)) return true;
    bool named = false;
    for (const auto& [episodeName, episode] : episodes)
        ForEachStep(episode.State.Actions, [&](const std::wstring&, const SActionStep& step) {
            if (step.Command == kCommandRun && step.Type == kTypeMiniGame && qrncore::EqualsNoCase(step.par1, name))
                named = true;
        });
    if (named) return true;
    const std::wstring suffix = L"_" + name + L".xml";
    for (const auto& level : levels) {
        const std::wstring file = level ? level->GetName() : std::wstring();
        if (file.size() >= suffix.size() &&
            qrncore::EqualsNoCase(file.substr(file.size() - suffix.size()), suffix))
            return true;
    }
    return false;
}

}  // namespace

bool CLogic::CheckEpisodeBacks(const std::wstring& name, const SEpisodeTemplate& episode, bool needed) const {
    bool whole = true;
    auto report = [&](const std::wstring& what) {
        if (needed) {
            QRN_LOG_ERROR(L"Episode %s (%s): %s", name.c_str(), episode.File.c_str(), what.c_str());
            whole = false;
        } else {
            QRN_LOG_WARNING(L"Episode %s: %s", name.c_str(), what.c_str());
        }
    };
    for (const auto& [back, progress] : episode.State.Progress) {
        if (!FindLevelByName(back)) report(L"back " + back + L" is not in Levels.xml");
        for (const auto& [region, end] : progress.RegionEnd)
            if (!FindRegionByName(region))
                QRN_LOG_WARNING(L"Episode %s: region %s of back %s is not in Regions.xml", name.c_str(),
                                region.c_str(), back.c_str());
    }
    std::set<std::wstring> named;
    ForEachStep(episode.State.Actions, [&](const std::wstring& action, const SActionStep& step) {
        if (step.Command != kCommandOpen || step.Type != kTypeLevel || step.par1.empty()) return;
        if (!named.insert(step.par1).second) return;
        if (!FindLevelByName(step.par1)) {
            report(L"action " + action + L" opens back " + step.par1 + L", which is not in Levels.xml");
            return;
        }
        // The episode enters only its own backs: another episode's would end it.
        const bool own = std::any_of(episode.State.Progress.begin(), episode.State.Progress.end(),
                                     [&](const auto& entry) { return qrncore::EqualsNoCase(entry.first, step.par1); });
        if (own) return;
        // The episode's own action: the file that defined it may be a part file.
        const auto file = episode.ActionFiles.find(ActionFileKey({}, {}, action));
        const std::wstring in = file != episode.ActionFiles.end() ? L" (" + file->second + L")" : L"";
        report(L"action " + action + in + L" opens back " + step.par1 +
               L", which the episode does not list (a back of another episode: the episode would end there)");
    });
    return whole;
}

int CLogic::CheckStory() const {
    bool whole = true;
    std::set<std::wstring> neededEpisodes;
    std::set<std::wstring> stepNames;
    for (const SLogicStep& step : Steps) {
        if (!stepNames.insert(step.NameStep).second)
            QRN_LOG_WARNING(L"Steps.xml: two steps are named %s; a saved story resumes at the first",
                            step.NameStep.c_str());
        if (step.Kind == kStepLevel) {
            neededEpisodes.insert(step.Value);
            if (!Episodes.count(step.Value)) {
                std::wstring unread;
                for (const std::wstring& file : unreadEpisodeFiles_) unread += (unread.empty() ? L"" : L", ") + file;
                QRN_LOG_ERROR(L"Steps.xml: step %s names the episode \"%s\", which no episode file defines "
                              L"(episode files of logic.xml that could not be read: %s)",
                              step.NameStep.c_str(), step.Value.c_str(), unread.empty() ? L"none" : unread.c_str());
                whole = false;
            }
        }
        const wchar_t* missing = nullptr;
        if (step.Kind == kStepRolik && !FindRolik(step.Value)) missing = L"clip";
        if (step.Kind == kStepMiniGame && !FindMiniGameByName(step.Value)) missing = L"mini-game";
        if (missing)
            QRN_LOG_WARNING(L"Steps.xml: step %s names the %s \"%s\", which the story does not have",
                            step.NameStep.c_str(), missing, step.Value.c_str());
    }
    for (const auto& [name, episode] : Episodes) {
        whole = CheckEpisodeBacks(name, episode, neededEpisodes.count(name) != 0) && whole;
        CheckStepNames(name, episode);
    }
    for (const auto& game : MiniGames)
        if (game && !MiniGameUsed(game->GetName(), Steps, Episodes, Levels))
            QRN_LOG_WARNING(L"MiniGames.xml: the mini-game %s is used by no scene or step", game->GetName().c_str());
    for (const auto& [name, item] : PushPredmets)
        if (item.Model.IsEmpty()) QRN_LOG_WARNING(L"predmets.xml: push item %s has no model", name.c_str());
    return whole ? 1 : 0;
}
