// A check of JPEG data before it reaches the picture decoder. The decoder of
// the distribution (stb_image as Debian 12 ships it) does not bound the
// number of codes of a Huffman table: a table that claims more than 256
// writes past its arrays. Such a file is refused here instead.
#pragma once

#include <string_view>

namespace qrncore {

// False when the bytes are a JPEG stream (they start with its SOI marker,
// after any fill bytes)
// with a Huffman table of more than 256 codes; true for anything else.
bool JpegHuffmanTablesFit(std::string_view bytes);

}  // namespace qrncore
