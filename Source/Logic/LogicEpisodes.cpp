// CLogic: reading episode files into templates, and making a template the
// current player's live episode state.
#include <algorithm>

#include "Logic/Logic.h"
#include "Logic/ProfileNames.h"
#include "QRNCore/Log.h"
#include "QRNCore/XmlUtil.h"
#include "QRNFileSystem/DataPath.h"
#include "Save/UserInfo.h"

namespace {

const wchar_t* const kEpisodesFolder = L"DataLoc\\Episodes\\";

// A path as the file layer finds it: without case, either separator.
std::wstring FileKey(const std::wstring& path) { return qrnfile::FoldedKey(qrnfile::SplitDataPath(path).parts); }

// The Value of a child element; false when the child or its Value is absent.
bool ChildValue(const TiXmlElement* element, const char* child, int& value) {
    const TiXmlAttribute* attribute = FindUpper(FirstChildElementUpper(element, child), "Value");
    if (!attribute) return false;
    value = IntValue(attribute);
    return true;
}

// End counts the work left (below 1: none); Beg is a flag.
int EndValue(int value) { return value < 1 ? 0 : value; }
int BegValue(int value) { return value != 0 ? 1 : 0; }

// More work than any episode or scene holds: a slip of the pen, which
// would leave the counter never done (and the episode never over). Told, and
// kept as written.
constexpr int kMostEnd = 1000;

void WarnImpossibleEnd(int value, const std::wstring& path, const std::wstring& what) {
    if (value > kMostEnd)
        QRN_LOG_WARNING(L"Episode file %s: End Value %d of %s is more than %d steps and finds could count down; "
                        L"it would never be done.",
                        path.c_str(), value, what.c_str(), kMostEnd);
}

// The actions of a map that no earlier file defined came from `file`.
void NoteActionFiles(SEpisodeTemplate& episode, const std::wstring& back, const std::wstring& region,
                     const SActionMap& actions, const std::wstring& file) {
    for (const auto& [name, action] : actions) episode.ActionFiles.emplace(ActionFileKey(back, region, name), file);
}

// Keeps a file on the chain of files being read while it is read.
class CReadingFile {
public:
    CReadingFile(std::vector<CLogic::SReadingFile>& chain, CLogic::SReadingFile file) : chain_(chain) {
        chain_.push_back(std::move(file));
    }
    ~CReadingFile() { chain_.pop_back(); }
    CReadingFile(const CReadingFile&) = delete;
    CReadingFile& operator=(const CReadingFile&) = delete;

private:
    std::vector<CLogic::SReadingFile>& chain_;
};

}  // namespace

bool CLogic::IsBeingRead(const std::wstring& file) const {
    const std::wstring key = FileKey(kEpisodesFolder + file);
    return std::any_of(readingFiles_.begin(), readingFiles_.end(), [&](const SReadingFile& f) { return f.key == key; });
}

bool CLogic::LoadEpisodeFile(const std::wstring& file, SEpisodeTemplate& episode, int root) {
    const std::wstring path = kEpisodesFolder + file;
    const std::wstring key = FileKey(path);
    const auto reading = std::find_if(readingFiles_.begin(), readingFiles_.end(),
                                      [&](const SReadingFile& f) { return f.key == key; });
    if (reading != readingFiles_.end()) {
        QRN_LOG_ERROR(L"Episode file %s names %s, which is already being read; skipped",
                      readingFiles_.back().path.c_str(), path.c_str());
        return false;
    }
    TiXmlDocument doc;
    if (!LoadXmlDocument(doc, path)) {
        QRN_LOG_ERROR(L"Load episodes file %s", path.c_str());
        return false;
    }
    const TiXmlElement* top = doc.RootElement();
    if (!top) {
        QRN_LOG_ERROR(L"Load episodes file %s: no element", path.c_str());
        return false;
    }
    const CReadingFile onChain(readingFiles_, {key, path});

    SEpisodState& state = episode.State;
    if (root) {
        state.Clear();
        episode.ActionFiles.clear();
        std::wstring name;
        if (!FindAttributeUpper(top, "Name", name) || name.empty()) {
            QRN_LOG_ERROR(L"Load episodes file %s: the root has no Name", path.c_str());
            return false;
        }
        if (!CheckProfileName(name, L"episode", path)) return false;
        episode.Name = name;
        state.Name = name;
        state.End = 0;
    }
    int end = 0;
    if (ChildValue(top, "End", end)) {
        state.End = std::max(0, end);
        WarnImpossibleEnd(end, path, L"the episode " + episode.Name);
    }

    LoadActions(top, state.Actions.Actions, path, root);
    NoteActionFiles(episode, {}, {}, state.Actions.Actions, path);

    // Nested files first: a back they describe keeps their entries. A nested
    // file that is missing or malformed makes the whole episode unreadable
    // (half an episode would run with its story actions gone); one already
    // being read is only skipped.
    for (const TiXmlElement* level = IterateChildrenElementUpper(top, "Level", nullptr); level;
         level = IterateChildrenElementUpper(top, "Level", level)) {
        std::wstring nested;
        if (!FindAttributeUpper(level, "File", nested)) continue;
        if (!LoadEpisodeFile(nested, episode, 0) && !IsBeingRead(nested)) {
            QRN_LOG_ERROR(L"Load episodes file %s: its part %s%s could not be read", path.c_str(), kEpisodesFolder,
                          nested.c_str());
            return false;
        }
    }
    for (const TiXmlElement* back = IterateChildrenElementUpper(top, "Back", nullptr); back;
         back = IterateChildrenElementUpper(top, "Back", back)) {
        std::wstring name;
        if (FindAttributeUpper(back, "Name", name)) ReadBack(back, name, episode, path);
    }
    return true;
}

void CLogic::ReadBack(const TiXmlElement* element, const std::wstring& name, SEpisodeTemplate& episode,
                      const std::wstring& file) {
    if (!CheckProfileName(name, L"back", file)) return;
    SEpisodState& state = episode.State;
    SBackProgress progress;
    int value = 0;
    if (ChildValue(element, "End", value)) {
        progress.End = EndValue(value);
        WarnImpossibleEnd(value, file, L"the back " + name);
    }
    if (ChildValue(element, "Beg", value)) progress.Beg = BegValue(value);

    SBackActionTable table;
    LoadActions(element, table.Actions, file, 1);
    for (const TiXmlElement* region = IterateChildrenElementUpper(element, "Region", nullptr); region;
         region = IterateChildrenElementUpper(element, "Region", region)) {
        std::wstring regionName;
        if (!FindAttributeUpper(region, "Name", regionName) || regionName.empty()) continue;
        if (!CheckProfileName(regionName, L"region", file)) continue;
        int end = 0, beg = 0;
        if (ChildValue(region, "End", value)) {
            end = EndValue(value);
            WarnImpossibleEnd(value, file, L"the region " + regionName + L" of back " + name);
        }
        if (ChildValue(region, "Beg", value)) beg = BegValue(value);
        progress.RegionEnd.emplace(regionName, end);
        progress.RegionBeg.emplace(regionName, beg);
        SActionMap actions;
        LoadActions(region, actions, file, 1);
        if (!actions.empty()) table.Regions.emplace(regionName, std::move(actions));
    }
    // A back an earlier file described keeps that file's entries.
    const auto [kept, added] = state.Actions.Backs.emplace(name, std::move(table));
    if (added) {
        NoteActionFiles(episode, name, {}, kept->second.Actions, file);
        for (const auto& [region, actions] : kept->second.Regions) NoteActionFiles(episode, name, region, actions, file);
    }
    state.Progress.emplace(name, std::move(progress));
}

bool CLogic::InitEpisodState(const std::wstring& name, SUserInfo& player) const {
    const auto it = Episodes.find(name);
    if (it == Episodes.end()) return false;
    player.EpisodState = it->second.State;
    player.Counters.clear();
    return true;
}

bool CLogic::CalculateEpisodState(const std::wstring& name, SUserInfo& player) const {
    const auto it = Episodes.find(name);
    if (it == Episodes.end()) return false;
    SEpisodState rebuilt = it->second.State;
    rebuilt.RestoreFrom(player.EpisodState);
    player.EpisodState = std::move(rebuilt);
    return true;
}
