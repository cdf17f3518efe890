// CLogic, the story controller. For now it holds the story's actions: the
// keyword tables, the reader of the Actions element, the reader of episode
// files into one template per episode (Episodes), and the two ways a
// template becomes the current player's live episode state. The game flow
// reaches the story logic through g_logic (StoryLogicLink.h).
//
// Episode files live under "DataLoc\Episodes\". A root file names the
// episode (root attribute Name) and may pull in nested files with
// <Level File="..."/>; the format is described in docs/formats.md.
//
// Two things the files could do are refused, each with a logged error:
//  - a nested file that is already being read (a file naming itself or one
//    of the files that led to it) would recurse without end; it is skipped
//    and the file naming it goes on;
//  - an episode, action, back or region name longer than the profile's name
//    field (49 UTF-16 units) could never be saved, and one such name would
//    make every later save of the player fail; that episode, action, back
//    or region is skipped.
// A condition whose name no table holds is kept (it tests true when run)
// but logged as a warning, so that a misspelt condition is found.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Logic/EpisodeTemplate.h"
#include "Save/ActionRecords.h"
#include "Save/Utf16Order.h"

class TiXmlElement;
struct SUserInfo;

namespace qrngame {
class CDialogManager;
}

class CLogic {
public:
    CLogic() = default;
    CLogic(const CLogic&) = delete;
    CLogic& operator=(const CLogic&) = delete;

    // Keyword to code, without regard to case; kUnknownActionCode when the
    // table does not hold it.
    static uint32_t ParseActionCommand(const std::wstring& keyword);
    static uint32_t ParseActionType(const std::wstring& keyword);
    static uint32_t ParseCondition(const std::wstring& keyword);
    static uint32_t ParseConditionType(const std::wstring& keyword);

    // Reads the Actions child of `element` into `actions` (emptied first
    // when `clear` is not 0). A name already in the map keeps its first
    // action. `file` names the file in messages.
    void LoadActions(const TiXmlElement* element, SActionMap& actions, const std::wstring& file, int clear);

    // Reads "DataLoc\Episodes\" + `file` into `episode`: a root file (`root`
    // not 0) starts the template afresh and must name the episode; a nested
    // one adds to it. False when the file could not be read.
    bool LoadEpisodeFile(const std::wstring& file, SEpisodeTemplate& episode, int root);

    // The live state of a fresh episode: the template's whole state with
    // its file run counts; the player's inventory is emptied. False (and
    // nothing changed) when there is no template of that name.
    bool InitEpisodState(const std::wstring& name, SUserInfo& player) const;
    // The live state rebuilt after the profile was read back: the
    // template's actions with the saved run counts by name, and everything
    // else from the saved state. False (nothing changed) without a template.
    bool CalculateEpisodState(const std::wstring& name, SUserInfo& player) const;

    // One template per episode, by its exact name.
    TNameMap<SEpisodeTemplate> Episodes;

private:
    bool ReadAction(const TiXmlElement* element, SActionInfo& action, const std::wstring& file);
    void ReadIfBlock(const TiXmlElement* element, SActionInfo& action, const std::wstring& file);
    bool ReadStep(const TiXmlElement* element, uint32_t command, SActionStep& step, const std::wstring& file);
    void ReadBack(const TiXmlElement* element, const std::wstring& name, SEpisodState& state,
                  const std::wstring& file);

public:
    // A file being read: its path folded as the file layer resolves it (no
    // case, either separator), and as it was named.
    struct SReadingFile {
        std::wstring key;
        std::wstring path;
    };

private:
    // The chain of files being read; guards nested files against cycles.
    std::vector<SReadingFile> readingFiles_;
};

// The game panel's character dialogs; null until the story logic loads them.
extern qrngame::CDialogManager* g_panelDialogManager;
