// The "mm_" action names of the objects the cursor rests on. The hover runs
// them every frame; each object's names are built once, and again only when
// its hit mesh, category, kind or name changed, so that a steady hover
// builds no string.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

class CHoverNames {
public:
    struct SNames {
        // Copies of the parts: they outlive a change of the entry they came
        // from while the actions run.
        std::wstring category, kind, name;
        std::wstring mesh;      // "mm_" + hit mesh
        std::wstring kindName;  // "mm_" + kind + "_" + name
        std::wstring ofKind;    // "mm_" + kind
        std::wstring ofCategory;  // "mm_" + category
    };

    // The names of the object at `index` with these parts. The reference
    // stays valid as long as this object lives (entries are never erased).
    const SNames& Of(int index, std::wstring_view hitMesh, std::wstring_view category, std::wstring_view kind,
                     std::wstring_view name);

private:
    struct SEntry {
        std::wstring hitMesh;
        SNames names;
    };
    std::unordered_map<int, SEntry> entries_;
};
