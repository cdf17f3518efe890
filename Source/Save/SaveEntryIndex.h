// The positions of a store's entries by name, so that writing one object's
// value does not compare its name with every entry before it (a scene of 300
// objects paid some 2 us a write). The store's own members tell it of what
// they change; a list whose count changed otherwise is read again, and a
// position found is checked against the list before it is given. It takes no
// part in a store's comparison, and a copy starts empty.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Save/SaveInfoEntry.h"

class CSaveEntryIndex {
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    CSaveEntryIndex() = default;
    CSaveEntryIndex(const CSaveEntryIndex&) {}
    CSaveEntryIndex& operator=(const CSaveEntryIndex&) {
        Forget();
        return *this;
    }
    bool operator==(const CSaveEntryIndex&) const { return true; }

    // The position of the first entry named `name`; kNone when there is none.
    size_t Find(const std::vector<SSaveInfoEntry>& entries, std::wstring_view name) {
        if (entries.size() != size_) Rebuild(entries);
        auto it = positions_.find(name);
        if (it != positions_.end() && (it->second >= entries.size() || entries[it->second].Name != name)) {
            Rebuild(entries);  // changed in place behind the store's back
            it = positions_.find(name);
        }
        return it == positions_.end() ? kNone : it->second;
    }
    // The store appended one entry.
    void Appended(const std::vector<SSaveInfoEntry>& entries) {
        if (size_ + 1 != entries.size()) return Forget();
        positions_.emplace(entries.back().Name, size_);
        ++size_;
    }
    // The store changed its entries otherwise: read them again when next asked.
    void Forget() {
        positions_.clear();
        size_ = kNone;
    }

private:
    struct SHash {
        using is_transparent = void;
        size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view>{}(text); }
    };

    void Rebuild(const std::vector<SSaveInfoEntry>& entries) {
        positions_.clear();
        positions_.reserve(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) positions_.emplace(entries[i].Name, i);  // first one wins
        size_ = entries.size();
    }

    std::unordered_map<std::wstring, size_t, SHash, std::equal_to<>> positions_;
    size_t size_ = kNone;
};
