// While a search that only tests and asks runs (the hint button's search, over
// every scene a press asks), the player's task lists and action tables keep
// their shape, so what a look-up resolved serves the rest of the search. A
// CLookupMemo on the stack opens such a stretch; nested ones share the
// outermost. While one is open, a task look-up answers through an index of
// its list built on first use, and a scene keeps the action map it resolved
// (Epoch tells one stretch from the next). With none open, look-ups scan as
// they always did. A list whose storage or count changed is indexed again,
// and every entry found is checked by name against the list.
//
// A list's index outlives the stretch: a press asks the same task lists as
// the one before, and hashing every name of every kind again at each press
// cost more than the look-ups themselves. Between stretches anything may
// have changed the list (its members are open to everyone), so the first
// use in a stretch compares the list's names with the ones indexed, in
// order, and indexes it again only when one differs; a list that only grew
// at its end indexes only the entries that came. A stretch may be told the
// names of a list by a fingerprint (Vouch): code that walks the list anyway
// at the stretch's start (the hint state's take) spares the comparison of
// every name when the fingerprint is the one the index was last checked
// against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Save/NameHash.h"

// The positions of a list's entries in an open-addressed table by the hash
// of their names; the names stay in the list, so the table holds no string.
class CNameSlots {
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // Indexes the list again unless it is the one indexed: within one
    // stretch the same storage and count, else the same names in the same
    // order (or, with `vouch()` not 0, the fingerprint of the names it was
    // last checked against). nameAt(i) gives the name of entry i; vouch() is
    // asked once a stretch.
    template <class NameAt, class Vouch>
    void Fit(const void* storage, size_t count, NameAt nameAt, uint64_t stretch, Vouch vouch) {
        if (stretch == stretch_ && storage == storage_ && count == count_) return;
        const uint64_t vouched = stretch == stretch_ ? 0 : vouch();
        stretch_ = stretch;
        if (count == count_ && ((vouched != 0 && vouched == vouched_) || HoldsNames(nameAt, count))) {
            storage_ = storage;
            vouched_ = vouched;
            return;
        }
        vouched_ = vouched;
        storage_ = storage;
        // Entries that came after the ones indexed: only they are indexed.
        const bool grown = count_ != kNone && count > count_ && count * 2 <= slots_.size() && HoldsNames(nameAt, count_);
        const size_t from = grown ? count_ : 0;
        count_ = count;
        if (!grown) {
            size_t size = 8;
            while (size < count * 2) size *= 2;
            slots_.assign(size, 0);
            chars_.clear();
            ends_.clear();
        }
        const size_t mask = slots_.size() - 1;
        // In list order: an earlier entry of a name lies earlier on the
        // probe path than a later one, so a look-up meets the first one first.
        for (size_t i = from; i < count; ++i) {
            const std::wstring_view name = nameAt(i);
            const uint64_t hash = HashName(name);
            size_t at = hash & mask;
            while (slots_[at] != 0) at = (at + 1) & mask;
            slots_[at] = Slot(hash, i);
            chars_.insert(chars_.end(), name.begin(), name.end());
            ends_.push_back(chars_.size());
        }
    }
    template <class NameAt>
    void Fit(const void* storage, size_t count, NameAt nameAt, uint64_t stretch) {
        Fit(storage, count, nameAt, stretch, [] { return uint64_t{0}; });
    }
    // The first position whose name is `name`, or kNone.
    template <class NameAt>
    size_t Find(std::wstring_view name, NameAt nameAt) const {
        return Find(name, HashName(name), nameAt);
    }
    // The same with the name's HashName.
    template <class NameAt>
    size_t Find(std::wstring_view name, uint64_t hash, NameAt nameAt) const {
        if (slots_.empty()) return kNone;
        const size_t mask = slots_.size() - 1;
        for (size_t at = hash & mask; slots_[at] != 0; at = (at + 1) & mask) {
            const uint64_t slot = slots_[at];
            if ((slot >> 32) != (hash >> 32)) continue;
            const size_t position = static_cast<size_t>(slot & 0xFFFFFFFFu) - 1;
            if (position < count_ && nameAt(position) == name) return position;
        }
        return kNone;
    }

private:
    // The hash's high half beside position + 1 (0 marks a free slot).
    static uint64_t Slot(uint64_t hash, size_t position) {
        return (hash & 0xFFFFFFFF00000000ull) | static_cast<uint64_t>(position + 1);
    }
    // Whether entry i is named as indexed, for every i below `count`
    // (at most count_).
    template <class NameAt>
    bool HoldsNames(NameAt nameAt, size_t count) const {
        size_t begin = 0;
        for (size_t i = 0; i < count; ++i) {
            if (nameAt(i) != std::wstring_view(chars_.data() + begin, ends_[i] - begin)) return false;
            begin = ends_[i];
        }
        return true;
    }

    std::vector<uint64_t> slots_;
    std::vector<wchar_t> chars_;  // the names indexed, one after another
    std::vector<size_t> ends_;    // where each name ends in chars_
    const void* storage_ = nullptr;
    size_t count_ = kNone;
    uint64_t stretch_ = 0;
    uint64_t vouched_ = 0;  // the fingerprint of the names last checked, 0 none
};

class CLookupMemo {
public:
    CLookupMemo();
    ~CLookupMemo();
    CLookupMemo(const CLookupMemo&) = delete;
    CLookupMemo& operator=(const CLookupMemo&) = delete;

    // The open stretch's memo, or nullptr.
    static CLookupMemo* Open();
    // Never 0, and different for each stretch.
    uint64_t Epoch() const { return epoch_; }
    // From here on the stretch counts as a new one: what was memoized by
    // epoch is worked out again (the indexes stay, as they answer by
    // the lists as they are).
    void StartNewEpoch();

    // The first entry of a vector `entries` whose Name is `name` (exactly),
    // or nullptr.
    template <class List>
    auto FirstNamed(List& entries, std::wstring_view name) -> decltype(entries.data()) {
        return FirstNamed(entries, name, HashName(name));
    }
    // The same with the name's HashName.
    template <class List>
    auto FirstNamed(List& entries, std::wstring_view name, uint64_t hash) -> decltype(entries.data()) {
        const auto nameAt = [&](size_t i) -> std::wstring_view { return entries[i].Name; };
        CNameSlots& slots = Remembered(*lists_, &entries, lastList_);
        slots.Fit(entries.data(), entries.size(), nameAt, stretch_, [&] { return Vouched(&entries); });
        const size_t at = slots.Find(name, hash, nameAt);
        return at == CNameSlots::kNone ? nullptr : &entries[at];
    }

    // For the rest of the stretch, `names` (not 0) is the fingerprint of the
    // names of the vector at `list`, in order: equal fingerprints, equal
    // names. Only code that has just walked the list's names may say so.
    void Vouch(const void* list, uint64_t names);

    // The value under `key` of a map keyed by wide names, or nullptr.
    template <class Map>
    auto FindKey(Map& map, std::wstring_view key) -> decltype(&map.begin()->second) {
        return FindKey(map, key, HashName(key));
    }
    // The same with the key's HashName.
    template <class Map>
    auto FindKey(Map& map, std::wstring_view key, uint64_t hash) -> decltype(&map.begin()->second) {
        using Entry = std::remove_reference_t<decltype(*map.begin())>;
        const auto entryAt = [](const void* entry) { return static_cast<Entry*>(const_cast<void*>(entry)); };
        SKeyedIndex& index = Remembered(maps_, &map, lastMap_);
        if (index.entries.size() != map.size()) {
            index.entries.clear();
            for (auto& entry : map) index.entries.push_back(&entry);
        }
        const auto keyAt = [&](size_t i) -> std::wstring_view { return entryAt(index.entries[i])->first; };
        index.slots.Fit(&map, map.size(), keyAt, stretch_);
        const size_t at = index.slots.Find(key, hash, keyAt);
        return at == CNameSlots::kNone ? nullptr : &entryAt(index.entries[at])->second;
    }

private:
    struct SKeyedIndex {
        std::vector<const void*> entries;  // the map's entries in its order
        CNameSlots slots;
    };

    // The index of a list or map; the last one asked is kept at hand, as a
    // search asks the same one many times in a row.
    template <class Index>
    static Index& Remembered(std::unordered_map<const void*, Index>& indexes, const void* of,
                             std::pair<const void*, void*>& last) {
        if (last.first != of) last = {of, &indexes[of]};
        return *static_cast<Index*>(last.second);
    }

    // The lists' indexes, kept from one stretch to the next.
    static std::unordered_map<const void*, CNameSlots>& KeptLists();
    // The fingerprint the stretch was told for the list, or 0.
    uint64_t Vouched(const void* list) const;

    bool outermost_ = false;
    uint64_t epoch_ = 0;
    uint64_t stretch_ = 0;  // the outermost memo's, never 0
    std::unordered_map<const void*, CNameSlots>* lists_;  // KeptLists()
    std::unordered_map<const void*, SKeyedIndex> maps_;
    std::pair<const void*, void*> lastList_{nullptr, nullptr};
    std::pair<const void*, void*> lastMap_{nullptr, nullptr};
    std::vector<std::pair<const void*, uint64_t>> vouched_;  // the outermost memo's
};
