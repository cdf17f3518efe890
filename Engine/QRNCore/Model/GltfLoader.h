// The one way the engine includes the glTF reader: embedded images are
// decoded by the engine's own picture decoder (ModelFile.cpp), textures by
// name are loaded elsewhere, and files are read through the engine's own
// hook, so the image codecs of the library are left out.
#pragma once

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
