// CClassRegistry: the list of names and the classes they make, for one kind
// of object (scene scripts by scene file, mini-game frames by entry name; effects
// keep a table of their own, Objects/EffectKinds.h, whose rows say more than
// a class). Each kind fills its list in one function in one file, one line a
// name:
//
//   levels.Add<CLevel_1>(L"Back_1.xml");               // built
//   levels.AddPending(L"Back_70.xml", L"CLevel_70");   // a scene new data names,
//                                                      // its script not written yet
//
// Names are compared whole and without regard to case (Latin letters); a
// later line with the same name replaces the earlier one. A pending name
// keeps the class name the data expects, so that CreateOrPlain can say once
// that the plain class stands in for it; the lists hold no pending line
// today, and data that runs ahead of its scripts still plays.
#pragma once

#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"

template <class Base, class... Args>
class CClassRegistry {
public:
    // A new object of the registered class; null only when memory runs out.
    using TMaker = std::unique_ptr<Base> (*)(Args...);

    // `kind` names the kind in the information line ("script", "puzzle"),
    // `plainName` the plain class that stands in (Base itself).
    CClassRegistry(const wchar_t* kind, const wchar_t* plainName) : kind_(kind), plainName_(plainName) {}

    template <class T>
    void Add(const std::wstring& name) {
        Add(name, &Make<T>);
    }
    void Add(const std::wstring& name, TMaker make) { entries_[Key(name)] = {name, make, {}}; }
    void AddPending(const std::wstring& name, const std::wstring& className) {
        entries_[Key(name)] = {name, nullptr, className};
    }

    // Whether the name is in the list, built or pending.
    bool Has(const std::wstring& name) const { return entries_.count(Key(name)) != 0; }
    // How many names the list holds, built or pending.
    size_t Size() const { return entries_.size(); }
    // The class a pending name waits for; empty for a built or unknown name.
    std::wstring PendingClassName(const std::wstring& name) const {
        const auto it = entries_.find(Key(name));
        return it == entries_.end() || it->second.make ? std::wstring() : it->second.className;
    }
    // The names with a built class, as the list spells them.
    std::vector<std::wstring> BuiltNames() const {
        std::vector<std::wstring> names;
        for (const auto& [key, entry] : entries_)
            if (entry.make) names.push_back(entry.name);
        return names;
    }

    // The registered class for `name`; null when the name has no built class
    // (or memory runs out).
    std::unique_ptr<Base> Create(const std::wstring& name, Args... args) const {
        const auto it = entries_.find(Key(name));
        if (it == entries_.end() || !it->second.make) return nullptr;
        return it->second.make(std::forward<Args>(args)...);
    }

    // The registered class for `name`, else the plain class. A pending name
    // says once (information) that the plain class stands in; a name the
    // list does not hold stays silent. Null only when memory runs out.
    std::unique_ptr<Base> CreateOrPlain(const std::wstring& name, Args... args) {
        const auto it = entries_.find(Key(name));
        if (it != entries_.end() && it->second.make) return it->second.make(std::forward<Args>(args)...);
        if (it != entries_.end() && noted_.insert(it->first).second)
            QRN_LOG_INFO(L"%s: its %s class %s is not built yet; a plain %s stands in", it->second.name.c_str(),
                         kind_, it->second.className.c_str(), plainName_);
        return std::unique_ptr<Base>(new (std::nothrow) Base(std::forward<Args>(args)...));
    }

    template <class T>
    static std::unique_ptr<Base> Make(Args... args) {
        return std::unique_ptr<Base>(new (std::nothrow) T(std::forward<Args>(args)...));
    }

private:
    struct SEntry {
        std::wstring name;  // as the list spells it
        TMaker make;        // null while the class is pending
        std::wstring className;
    };

    static std::wstring Key(const std::wstring& name) { return qrncore::ToUpperLatin(name); }

    const wchar_t* kind_;
    const wchar_t* plainName_;
    std::map<std::wstring, SEntry> entries_;  // by the name folded to capitals
    std::set<std::wstring> noted_;            // pending names already said
};
