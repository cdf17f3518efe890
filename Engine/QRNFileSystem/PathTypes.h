// The kinds of search folder, as bits of a type mask: a search folder is
// inserted with one kind, and a look-up by bare file name searches the
// folders whose kind is in its mask.
#pragma once

#include <cstdint>

namespace qrnfile {

enum EPathType : uint32_t {
    PATH_TEXTURES = 2,
    PATH_MODELS = 4,
    PATH_SOUNDS = 8,
    PATH_VIDEOS = 16,
    PATH_XML = 32,
    PATH_ANIMATIONS = 64,
};

// Every kind at once.
constexpr uint32_t PATH_ALL_TYPES = 0x0FFFFFFF;

}  // namespace qrnfile
