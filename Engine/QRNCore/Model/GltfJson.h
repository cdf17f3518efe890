// RapidJSON as the engine's glTF readers include it, with the library's parse
// flags defined once for every file that includes it: the library's parse is
// iterative, so no nesting in a file can exhaust the stack, and reads numbers
// to the nearest double, as strtod does. The engine's own binary-file reader
// (GltfSubset.cpp) reads numbers the same way. The text is checked to be
// UTF-8 before either parse (GltfRead.cpp), once over the whole text rather
// than character by character in the parse.
#pragma once

#define RAPIDJSON_PARSE_DEFAULT_FLAGS (kParseIterativeFlag | kParseFullPrecisionFlag)
#include <rapidjson/document.h>
