// Compiles the header-only glTF reader once for the engine, over RapidJSON:
// its parse costs a fraction of the default JSON layer's on model files.
// The parse is iterative, so no nesting in a file can exhaust the stack
// there, and reads numbers to the nearest double, as strtod does. The text
// is checked to be UTF-8 before it gets here (GltfRead.cpp), once over the
// whole text rather than character by character in the parse.
#define RAPIDJSON_PARSE_DEFAULT_FLAGS (kParseIterativeFlag | kParseFullPrecisionFlag)
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/rapidjson.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#define TINYGLTF_USE_RAPIDJSON
#define TINYGLTF_NO_INCLUDE_RAPIDJSON
#define TINYGLTF_IMPLEMENTATION
#include "QRNCore/Model/GltfLoader.h"
