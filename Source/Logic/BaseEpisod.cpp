// CBaseEpisod: construction, detaching on destruction, the small members
// and the episode factory.
#include "Logic/BaseEpisod.h"

#include <algorithm>

#include "Levels/BaseLevel.h"
#include "Logic/Logic.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GManagerAmbientSound.h"
#include "QRNGame/GManagerSound.h"
#include "Regions/BaseRegion.h"
#include "Save/ReadNotes.h"

CBaseEpisod::CBaseEpisod() = default;

CBaseEpisod::~CBaseEpisod() {
    // Inside the destructor a virtual call reaches this class's own StopAll, not an override in a
    // derived class. It comes first, while the scenes and the panel are still attached.
    StopAll();
    // Scenes and the panel outlive the episode: none may keep pointing at it.
    auto detach = [this](CBaseBack* back) {
        // A scene that already points at another episode is left alone. A scene found both in
        // Backs and in the story's lists is cleared the first time and skipped the second.
        if (back && back->Episod == this) back->Episod = nullptr;
    };
    for (CBaseBack* back : Backs) detach(back);
    if (const CLogic* logic = Logic()) {
        for (const auto& level : logic->Levels) detach(level.get());
        for (const auto& region : logic->Regions) detach(region.get());
    }
    if (panelAttached_ && Panel()) Panel()->SetEpisode(nullptr);
}

CLogic* CBaseEpisod::Logic() const { return StoryLogic(Context()); }

CBaseRolik* CBaseEpisod::OverlayClip() const { return OverlayClipOf(Context().story); }

// Without a story the clip is dropped silently.
void CBaseEpisod::SetOverlayClip(CBaseRolik* clip) const {
    if (IStoryView* story = Context().story) story->SetOverlayClip(clip);
}

void CBaseEpisod::CreateManagers() {
    DeleteManagers();
    SoundManager = new qrngame::CGManagerSound(Core());
    AmbientManager = new qrngame::CGManagerAmbientSound(Core());
    MusikManager = new qrngame::CGManagerAmbientSound(Core());
}

// The pointers are cleared because deleting null does nothing: a repeated call, or the one
// CreateManagers makes on a new episode, is harmless.
void CBaseEpisod::DeleteManagers() {
    delete SoundManager;
    delete AmbientManager;
    delete MusikManager;
    SoundManager = nullptr;
    AmbientManager = nullptr;
    MusikManager = nullptr;
}

// The first back whose name matches without regard to case wins. A miss is noted too, against the
// scene list, since the answer then rests on the whole list.
CBaseBack* CBaseEpisod::FindBack(const std::wstring& name) {
    for (CBaseBack* back : Backs)
        if (back && qrncore::EqualsNoCase(back->GetName(), name)) {
            CReadNotes::NoteScene(back);
            return back;
        }
    CReadNotes::NoteUnit(nullptr, EReadUnit::SceneList);
    return nullptr;
}

CBaseBack* CBaseEpisod::FindBackOrWarn(const std::wstring& back) {
    if (back.empty()) return nullptr;
    if (CBaseBack* found = FindBack(back)) return found;
    // Outside a running action the name is empty, and that counts as a key of its own.
    const std::wstring action = RunningActions.empty() ? std::wstring() : RunningActions.back();
    const auto key = std::make_pair(action, back);
    if (std::find(warnedBacks_.begin(), warnedBacks_.end(), key) == warnedBacks_.end()) {
        warnedBacks_.push_back(key);
        QRN_LOG_WARNING(L"Episode %s: action %s names the back %s, which the episode does not hold",
                        Name.c_str(), action.c_str(), back.c_str());
    }
    return nullptr;
}

bool CBaseEpisod::AlwaysFalse(int /*value*/) { return false; }

// A pause request is not a back mode, though an extras request is; a new mode answers false until
// it is listed here.
bool CBaseEpisod::IsBackMode() {
    switch (Mode) {
    case kEpisodBack:
    case kEpisodEnterBack:
    case kEpisodLeaveBack:
    case kEpisodDiaryOpening:
    case kEpisodDiary:
    case kEpisodDiaryClosing:
    case kEpisodExtrasRequest:
    case kEpisodMapOpening:
    case kEpisodMap:
    case kEpisodMapClosing:
        return true;
    default:
        return false;
    }
}

int CBaseEpisod::GetMode() { return Mode; }
// Looks at the requested mode, not at Mode, so it answers true as soon as leaving is asked for.
bool CBaseEpisod::IsLeaving() { return RequestedMode == kEpisodLeaveBack; }
void CBaseEpisod::OnBackEvent(const std::wstring& /*back*/) {}
void CBaseEpisod::RequestAfterFirstUpdate() { AfterUpdatePending = 1; }
CBaseBack* CBaseEpisod::GetTargetBack() { return TargetBack; }
CBaseBack* CBaseEpisod::GetCurrentBack() { return Back; }
// Replaces what the caller's list held. The pointers stay borrowed.
void CBaseEpisod::GetBacks(std::vector<CBaseBack*>& backs) { backs = Backs; }

// Answers null when memory runs out instead of throwing, so the caller must test the result. The
// caller owns the episode.
CBaseEpisod* CreateEpisod() { return new (std::nothrow) CBaseEpisod(); }
