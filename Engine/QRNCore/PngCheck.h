// A check of PNG data before it reaches the picture decoder. The decoder of
// the distribution (stb_image as Debian 12 ships it) grows its buffer for
// image data to whatever length a data chunk claims before it reads the
// chunk: a few bytes claiming a 2 GB chunk make it allocate 2 GB. Such a
// file is refused here instead.
#pragma once

#include <string_view>

namespace qrncore {

// False when the bytes are a PNG stream (they start with its signature) with
// a chunk that claims more bytes than the stream holds; true for anything
// else. The walk stops at the end chunk.
bool PngChunksFit(std::string_view bytes);

}  // namespace qrncore
