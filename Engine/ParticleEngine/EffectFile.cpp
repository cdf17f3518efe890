/*
 * Turns effect files into shared, read-only descriptions and keeps them in one process-wide map.
 * GetEffectFile makes a key from the name and looks it up; on a miss it reads the bytes, has
 * ParseEffectFile build the description and stores it only on success. ParseEffectFile leaves the
 * map alone and reports through its two output strings, which GetEffectFile logs.
 */
#include "ParticleEngine/EffectFile.h"

#include <cmath>
#include <map>

#include "QRNCore/Log.h"
#include "QRNCore/ResourceFile.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"

namespace ParticleEngine {
namespace {

// The files read so far, for the mounts they were read through: another
// reader or file system (a new run of the game in the same process) reads
// them again.
std::map<std::wstring, std::shared_ptr<const SEffectDesc>>& Cache() {
    static std::map<std::wstring, std::shared_ptr<const SEffectDesc>> cache;
    static uint64_t generation = qrncore::ResourceGeneration();
    // Lookups and inserts both come through here, so entries of an older generation are gone
    // before either can see them.
    if (generation != qrncore::ResourceGeneration()) {
        cache.clear();
        generation = qrncore::ResourceGeneration();
    }
    return cache;
}

// Data/Fire and Data\Fire give the same key. The key only serves the map: the file is still opened
// under the caller's spelling.
std::wstring CacheKey(const std::wstring& name) {
    std::wstring key = qrncore::ToUpperLatin(name);
    for (wchar_t& c : key)
        if (c == L'/') c = L'\\';
    return key;
}

}  // namespace

std::shared_ptr<const SEffectDesc> ParseEffectFile(const std::string& bytes, const std::wstring& fileName,
                                                   std::wstring& error, std::wstring& warnings) {
    error.clear();
    // Must start empty, because the emitter loop appends to it.
    warnings.clear();
    TiXmlDocument doc;
    if (!ParseXmlDocument(doc, bytes, fileName)) {
        error = L"not XML";
        return nullptr;
    }
    const TiXmlElement* root = doc.RootElement();
    if (!root || !qrncore::EqualsNoCaseUtf8(root->Value(), "Effect")) {
        error = L"no Effect root element";
        return nullptr;
    }
    auto desc = std::make_shared<SEffectDesc>();
    desc->fileName = fileName;
    ReadAttribute(root, "X", desc->x);
    ReadAttribute(root, "Y", desc->y);
    ReadAttribute(root, "Z", desc->z);
    // A NaN or infinity would otherwise end up in the translation matrix LoadEffect builds from
    // these.
    if (!std::isfinite(desc->x) || !std::isfinite(desc->y) || !std::isfinite(desc->z)) {
        error = L"position is not finite";
        return nullptr;
    }
    int repeat = 0;
    ReadAttribute(root, "Repeat", repeat);
    desc->repeat = repeat != 0;
    int index = 0;
    // The index advances on skipped emitters too, so warnings give the position in the file: with
    // the second of three bad, the text says "emitter 2" and the third lands at emitters[1].
    for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Emiter", nullptr); e;
         e = IterateChildrenElementUpper(root, "Emiter", e), ++index) {
        auto emitter = std::make_shared<qrngame::SEmiterDesc>();
        std::wstring why, cut;
        if (!qrngame::ReadEmiterDesc(e, *emitter, why, cut)) {
            warnings += L"emitter " + std::to_wstring(index + 1) + L" skipped: " + why + L"\n";
            continue;
        }
        if (!cut.empty()) warnings += L"emitter " + std::to_wstring(index + 1) + L": " + cut + L"\n";
        desc->emitters.push_back(std::move(emitter));
    }
    if (desc->emitters.empty()) {
        error = L"no usable Emiter element";
        return nullptr;
    }
    return desc;
}

std::shared_ptr<const SEffectDesc> GetEffectFile(const std::wstring& fileName) {
    const std::wstring key = CacheKey(fileName);
    auto found = Cache().find(key);
    if (found != Cache().end()) return found->second;
    std::string bytes;
    if (!qrncore::ReadResourceFile(fileName, bytes)) {
        QRN_LOG_ERROR(L"Particle effect %s: file missing.", fileName.c_str());
        return nullptr;
    }
    std::wstring error, warnings;
    auto desc = ParseEffectFile(bytes, fileName, error, warnings);
    // Logged before the null check, so the reason for each skipped emitter is reported even when
    // none was usable.
    if (!warnings.empty()) QRN_LOG_WARNING(L"Particle effect %s: %s", fileName.c_str(), warnings.c_str());
    if (!desc) {
        QRN_LOG_ERROR(L"Particle effect %s: %s.", fileName.c_str(), error.c_str());
        return nullptr;
    }
    Cache().emplace(key, desc);
    return desc;
}

// Drops only the map's references; effects that hold a description keep it.
void ClearEffectCache() { Cache().clear(); }

}  // namespace ParticleEngine
