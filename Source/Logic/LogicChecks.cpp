// CLogic: once the whole story is read, the names its files must agree on
// are checked, so that an author sees a mistake at load and not in play.
// Everything here is a warning; nothing is dropped.
#include "Levels/BaseLevel.h"
#include "Logic/Logic.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/Log.h"
#include "Regions/BaseRegion.h"
#include "Roliki/BaseRolik.h"

void CLogic::CheckStory() const {
    for (const SLogicStep& step : Steps) {
        const wchar_t* missing = nullptr;
        if (step.Kind == kStepLevel && !Episodes.count(step.Value)) missing = L"episode";
        if (step.Kind == kStepRolik && !g_rolikMap.count(step.Value)) missing = L"clip";
        if (step.Kind == kStepMiniGame && !FindMiniGameByName(step.Value)) missing = L"mini-game";
        if (missing)
            QRN_LOG_WARNING(L"Steps.xml: step %s names the %s \"%s\", which the story does not have",
                            step.NameStep.c_str(), missing, step.Value.c_str());
    }
    for (const auto& [name, episode] : Episodes) {
        for (const auto& [back, progress] : episode.State.Progress) {
            if (!FindLevelByName(back))
                QRN_LOG_WARNING(L"Episode %s: back %s is not in Levels.xml", name.c_str(), back.c_str());
            for (const auto& [region, end] : progress.RegionEnd)
                if (!FindRegionByName(region))
                    QRN_LOG_WARNING(L"Episode %s: region %s of back %s is not in Regions.xml", name.c_str(),
                                    region.c_str(), back.c_str());
        }
    }
    for (const auto& [name, item] : PushPredmets)
        if (item.Model.IsEmpty()) QRN_LOG_WARNING(L"predmets.xml: push item %s has no model", name.c_str());
}
