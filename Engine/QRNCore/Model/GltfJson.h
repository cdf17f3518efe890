// RapidJSON as the engine's glTF readers use it: one set of parse flags for
// every file that includes it, so that the library's reader and the engine's
// own read of a binary file's JSON chunk parse the same text to the same
// values. The parse is iterative, so no nesting in a file can exhaust the
// stack, and reads numbers to the nearest double, as strtod does. The text is
// checked to be UTF-8 before it gets here (GltfRead.cpp), once over the whole
// text rather than character by character in the parse.
#pragma once

#define RAPIDJSON_PARSE_DEFAULT_FLAGS (kParseIterativeFlag | kParseFullPrecisionFlag)
#include <rapidjson/document.h>
