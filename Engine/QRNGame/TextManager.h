// The game's texts: every text the player reads (window titles, menus,
// subtitles, hints) looked up by key, alone or within a named group. Texts
// come from our own XML text files (see the text file format in the docs);
// group names and keys are compared without regard to case.
//
// A key alone is looked for among the texts outside any group, then in the
// group roots in the order they were added: AddGroupRoot makes a group's
// keys reachable without naming the group. A key that is not found gives an
// empty text and one warning in the log (per key, not per look-up).
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qrngame {

class CTextManager {
public:
    CTextManager();
    virtual ~CTextManager();
    CTextManager(const CTextManager&) = delete;
    CTextManager& operator=(const CTextManager&) = delete;

    // Adds the texts of one file; a key already known takes the new text.
    // False when the file is missing, malformed or has no "Texts" root (a
    // malformed file or a wrong root is logged; a missing one is left to
    // the caller to report).
    bool Load(const std::wstring& fileName);
    // Lets a key alone find the texts of that group. An empty name is
    // ignored; adding a group twice keeps its first place.
    void AddGroupRoot(const std::wstring& groupName);

    std::wstring GetText(const std::wstring& key) const;
    std::wstring GetText(const std::wstring& group, const std::wstring& key) const;
    // Whether the group has the key (no warning); whether any text is loaded.
    bool HasText(const std::wstring& group, const std::wstring& key) const;
    bool IsEmpty() const { return groups_.empty(); }

    // Forgets every text, group root and warning given.
    void Release();

private:
    using TextTable = std::unordered_map<std::wstring, std::wstring>;  // folded key -> text

    const std::wstring* Find(const std::wstring& foldedGroup, const std::wstring& foldedKey) const;
    void WarnMissing(const std::wstring& group, const std::wstring& key) const;

    std::unordered_map<std::wstring, TextTable> groups_;  // folded group ("" outside groups)
    std::vector<std::wstring> roots_;                      // folded group names
    mutable std::mutex warnedMutex_;
    mutable std::unordered_set<std::wstring> warned_;
};

}  // namespace qrngame
