// qrn_animcache DATA_FOLDER FILE_ANIM NODE [MODEL_FILE MODEL_NAME]
//
// Bakes node NODE of the key-frame file FILE_ANIM (a data path, resolved in
// DATA_FOLDER as the game resolves it, its animation folders included) and
// writes the node's ".anim" cache beside the file. Vertex tracks need the
// animated model: MODEL_FILE and MODEL_NAME name it (its first sub-mesh's
// rest positions choose the vertices that move). Exit code 0 on success.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Objects/KeyFrame.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNFileSystem/PathTypes.h"
#include "QRNGame/StaticObject3D.h"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER FILE_ANIM NODE [MODEL_FILE MODEL_NAME]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const std::wstring fileAnim = qrncore::Utf8ToWide(argv[2]);
    const std::wstring node = qrncore::Utf8ToWide(argv[3]);
    qrnfile::CFileSystem files(qrncore::WidePath(folder));
    files.InsertPath(L"Data\\Animation", qrnfile::PATH_ANIMATIONS);

    std::vector<qrnmath::Vec3f> rest;
    qrngame::CStaticObject3D model(nullptr);
    if (argc == 6) {
        if (model.LoadModel(qrncore::Utf8ToWide(argv[4]), qrncore::Utf8ToWide(argv[5]), 0, 0) <= 0 ||
            model.GetMesh()->GetSubMeshCount() == 0) {
            std::fprintf(stderr, "model %s of %s could not be loaded\n", argv[5], argv[4]);
            return 1;
        }
        for (const auto& vertex : model.GetMesh()->GetVertices(0)) rest.push_back(vertex.position);
    }
    // Always from the XML: an old cache must not bake itself again.
    std::string bytes;
    if (!files.ReadFile(fileAnim, bytes, qrnfile::PATH_ALL_TYPES)) {
        std::fprintf(stderr, "%s could not be read\n", argv[2]);
        return 1;
    }
    TiXmlDocument doc;
    SKeyFrameTable table;
    if (!ParseXmlDocument(doc, bytes, fileAnim) ||
        !ReadKeyFrameNode(doc, fileAnim, node, argc == 6 ? &rest : nullptr, table)) {
        std::fprintf(stderr, "node %s of %s could not be read\n", argv[3], argv[2]);
        return 1;
    }
    // The cache goes beside the key-frame file as the data folder holds it.
    std::wstring cache = KeyFrameCacheName(fileAnim, node);
    if (cache.find_first_of(L"\\/") == std::wstring::npos) cache = L"Data\\Animation\\" + cache;
    const std::filesystem::path out = std::filesystem::path(folder) / qrncore::NativePath(cache);
    std::ofstream file(out, std::ios::binary);
    const std::string cacheBytes = WriteKeyFrameCache(table);
    file.write(cacheBytes.data(), static_cast<std::streamsize>(cacheBytes.size()));
    if (!file) {
        std::fprintf(stderr, "%s could not be written\n", out.string().c_str());
        return 1;
    }
    std::printf("%s: %d frames, %d vertices a frame\n", out.string().c_str(), table.FrameCount(), table.vertexCount);
    return 0;
}
