/*
 * Keeps parsed model files in one process-wide cache. GetModelFile tries the last name asked for,
 * then the map under a normalised key, and only then reads and parses; the result, or null for a
 * failure, goes into the map. The count, placement and box look-ups go through GetModelFile and
 * then search the shared record.
 */
#include "QRNCore/Model/ModelCache.h"

#include <map>
#include <mutex>

#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNCore/ResourceFile.h"

namespace qrncore {
namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::wstring, ModelFilePtr> files;  // null entry = failed before
    // The last name asked for, as spelled, and its entry: a scene asks for
    // its model file once per object, hundreds of times in a row.
    std::wstring lastName;
    ModelFilePtr lastFile;
    // Needed because a null lastFile can be a remembered failure, and a fresh lastName equals an
    // empty file name.
    bool haveLast = false;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}


// "Models\Back.qrnm" and "models/back.qrnm" get the same key.
std::wstring CacheKey(const std::wstring& fileName) {
    std::wstring key = ToUpperLatin(fileName);
    for (wchar_t& c : key)
        if (c == L'\\') c = L'/';
    return key;
}

thread_local bool t_quietMissing = false;

}  // namespace

// The former value is kept, so the end of a nested guard leaves the outer one in force.
CQuietMissingModels::CQuietMissingModels() : was_(t_quietMissing) { t_quietMissing = true; }
CQuietMissingModels::~CQuietMissingModels() { t_quietMissing = was_; }
bool CQuietMissingModels::Active() { return t_quietMissing; }

ModelFilePtr GetModelFile(const std::wstring& fileName) {
    Cache& cache = TheCache();
    // Held through reading and parsing, so two threads asking for one file parse it once.
    // std::mutex is not recursive, so the reader must not call back into GetModelFile.
    std::lock_guard lock(cache.mutex);
    if (cache.haveLast && cache.lastName == fileName) return cache.lastFile;
    std::wstring key = CacheKey(fileName);
    auto it = cache.files.find(key);
    if (it != cache.files.end()) {
        cache.lastName = fileName;
        cache.lastFile = it->second;
        cache.haveLast = true;
        return it->second;
    }

    // Through the file system (packs, search folders, names without case)
    // when one is mounted, else from the disk.
    ModelByteReader reader(&ReadResourceFile);
    std::string bytes;
    ModelFilePtr result;
    if (fileName.empty() || !reader(fileName, bytes)) {
        // Returns before the emplace, so that a later request outside the quiet scope looks again
        // and logs.
        if (t_quietMissing) return nullptr;
        QRN_LOG_ERROR(L"No find model file %s.", fileName.c_str());
    } else {
        auto file = std::make_shared<SModelFile>();
        std::wstring error, warning;
        if (!ParseModelFile(bytes, fileName, reader, *file, error, warning)) {
            QRN_LOG_ERROR(L"Invalid model file %s: %s", fileName.c_str(), error.c_str());
        } else {
            if (!warning.empty())
                QRN_LOG_WARNING(L"Model file %s: %s", fileName.c_str(), warning.c_str());
            result = std::move(file);
        }
    }
    // A null result is stored too, which keeps a bad file from being parsed and logged again.
    cache.files.emplace(key, result);
    return result;
}

void ClearModelCache() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    // Meshes that hold a ModelFilePtr keep their file; only later requests parse anew.
    cache.files.clear();
    cache.haveLast = false;
    cache.lastFile.reset();
}

std::wstring PointFileName(const std::wstring& modelFileName) {
    if (modelFileName.empty()) return modelFileName;
    std::wstring name = modelFileName;
    if (name.back() != L'P' && name.back() != L'p') name.back() = L'P';
    return name;
}

int GetModelCount(const std::wstring& fileName) {
    ModelFilePtr file = GetModelFile(fileName);
    return file ? static_cast<int>(file->models.size()) : 0;
}

int GetModelMatrixTransform(qrnmath::Mat4f& matrix, const std::wstring& fileName,
                            const std::wstring& modelName) {
    matrix = qrnmath::Mat4f::Identity();
    ModelFilePtr file = GetModelFile(fileName);
    if (!file) return -1;
    const qrnmath::Mat4f* found = file->FindPlacement(modelName);
    if (!found) return -1;
    matrix = *found;
    return 1;
}

// Searches the models alone, so a marker without geometry gives -1 here though
// GetModelMatrixTransform finds it.
int GetModelAABBox(SModelBox& box, const std::wstring& fileName, const std::wstring& modelName) {
    box = SModelBox{};
    ModelFilePtr file = GetModelFile(fileName);
    if (!file) return -1;
    int index = file->FindModel(modelName);
    if (index < 0) return -1;
    box = file->models[static_cast<size_t>(index)].box;
    return 1;
}

}  // namespace qrncore
