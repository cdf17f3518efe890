// Compiles the header-only glTF reader once for the engine.
#define TINYGLTF_IMPLEMENTATION
#include "QRNCore/Model/GltfLoader.h"
