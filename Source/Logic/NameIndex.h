// Case-free look-ups of the story's registries by name: a hash on the name
// folded the way qrncore::EqualsNoCase compares (ToUpperLatin), so that
// finding one of thousands of scenes costs one hash instead of a scan.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "QRNCore/Utf.h"

namespace logicnames {

inline std::wstring Fold(const std::wstring& name) { return qrncore::ToUpperLatin(name); }

// Names already seen, without regard to case: the duplicate checks of the
// loaders.
class CFoldedNames {
public:
    // False when the name (in any case) was added before.
    bool Add(const std::wstring& name) { return names_.insert(Fold(name)).second; }
    bool Contains(const std::wstring& name) const { return names_.count(Fold(name)) != 0; }

private:
    std::unordered_set<std::wstring> names_;
};

// The index of a registry (a list of items with GetName()) that others fill
// as they please: a list that grew, shrank or moved is read again on the
// next look-up, a hit is checked against the list before it is given, and a
// miss against a scan (a list emptied and filled again in its own buffer to
// the same length looks unchanged; misses are the rare look-ups).
// Answers as a scan from the front would: the first item of a name wins.
template <class T>
class CNameIndex {
public:
    // `list` holds T* or std::unique_ptr<T>.
    template <class Ptr>
    T* Find(const std::vector<Ptr>& list, const std::wstring& name) {
        if (list.data() != data_ || list.size() != size_) Rebuild(list);
        const std::wstring key = Fold(name);
        for (int attempt = 0; attempt < 2; ++attempt) {
            const auto it = byName_.find(key);
            if (it == byName_.end()) {
                if (attempt > 0 || !Holds(list, name)) return nullptr;
            } else {
                T* item = it->second < list.size() ? Raw(list[it->second]) : nullptr;
                if (item && qrncore::EqualsNoCase(item->GetName(), name)) return item;
            }
            Rebuild(list);  // an item was replaced or renamed in place
        }
        return nullptr;
    }

private:
    static T* Raw(T* item) { return item; }
    static T* Raw(const std::unique_ptr<T>& item) { return item.get(); }

    template <class Ptr>
    static bool Holds(const std::vector<Ptr>& list, const std::wstring& name) {
        for (const auto& entry : list)
            if (const T* item = Raw(entry); item && qrncore::EqualsNoCase(item->GetName(), name)) return true;
        return false;
    }
    template <class Ptr>
    void Rebuild(const std::vector<Ptr>& list) {
        byName_.clear();
        byName_.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            if (T* item = Raw(list[i])) byName_.emplace(Fold(item->GetName()), i);
        data_ = list.data();
        size_ = list.size();
    }

    std::unordered_map<std::wstring, size_t> byName_;
    const void* data_ = nullptr;
    size_t size_ = static_cast<size_t>(-1);
};

}  // namespace logicnames
