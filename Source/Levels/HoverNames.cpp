#include "Levels/HoverNames.h"

namespace {

// Reuses the string's room: a rebuilt name allocates only when it grows.
void Join(std::wstring& out, std::wstring_view a, std::wstring_view b = {}, std::wstring_view c = {}) {
    out.assign(L"mm_");
    out.append(a).append(b).append(c);
}

}  // namespace

const CHoverNames::SNames& CHoverNames::Of(int index, std::wstring_view hitMesh, std::wstring_view category,
                                           std::wstring_view kind, std::wstring_view name) {
    SEntry& entry = entries_[index];
    SNames& names = entry.names;
    const bool built = !names.mesh.empty();
    if (built && entry.hitMesh == hitMesh && names.category == category && names.kind == kind && names.name == name)
        return names;
    // The parts may be views of this entry's own copies: each is compared
    // before it is assigned, and one that is equal is left alone.
    if (entry.hitMesh != hitMesh) entry.hitMesh.assign(hitMesh);
    if (names.category != category) names.category.assign(category);
    if (names.kind != kind) names.kind.assign(kind);
    if (names.name != name) names.name.assign(name);
    Join(names.mesh, entry.hitMesh);
    Join(names.kindName, names.kind, L"_", names.name);
    Join(names.ofKind, names.kind);
    Join(names.ofCategory, names.category);
    return names;
}
