/*
 * Collects named animation descriptions from XML and turns them into shared clip data on request.
 * Parse fills a table keyed by upper-cased name, Find looks in it, and GetClip takes the clip from
 * the model file that the description names, parsing each such file once until Clear. Descriptions
 * that differ only in time range or blend share one clip, since those values are not part of the
 * clip's key.
 */
#include "QRNGame/AnimModelManager.h"

#include <cmath>

#include "QRNCore/Log.h"
#include "QRNCore/ResourceFile.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/AnimClip.h"

namespace qrngame {

CAnimModelManager::CAnimModelManager() = default;
CAnimModelManager::~CAnimModelManager() = default;

bool CAnimModelManager::Load(const std::wstring& fileName) {
    std::string bytes;
    if (!qrncore::ReadResourceFile(fileName, bytes)) {
        QRN_LOG_ERROR(L"Animation description %s: file missing or not XML.", fileName.c_str());
        return false;
    }
    return Parse(bytes, fileName);
}

bool CAnimModelManager::Parse(const std::string& bytes, const std::wstring& fileName) {
    TiXmlDocument doc;
    if (!ParseXmlDocument(doc, bytes, fileName)) {
        QRN_LOG_ERROR(L"Animation description %s: file missing or not XML.", fileName.c_str());
        return false;
    }
    const TiXmlElement* root = doc.RootElement();
    int added = 0, index = 0;
    // The index advances in the loop header, so skipped entries still count and the log gives an
    // entry's 1-based place in the file.
    for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Animation", nullptr); e;
         e = IterateChildrenElementUpper(root, "Animation", e), ++index) {
        SAnimDesc desc;
        ReadAttribute(e, "Name", desc.name);
        ReadAttribute(e, "File", desc.file);
        ReadAttribute(e, "Node", desc.node);
        ReadAttribute(e, "Clip", desc.clip);
        ReadAttribute(e, "Start", desc.start);
        ReadAttribute(e, "End", desc.end);
        ReadAttribute(e, "Blend", desc.blend);
        if (desc.name.empty() || desc.file.empty() || desc.node.empty()) {
            QRN_LOG_ERROR(L"Animation description %s: entry %i needs Name, File and Node; skipped.",
                          fileName.c_str(), index + 1);
            continue;
        }
        // This check must come before the clamps below: std::max(NaN, 0.0f) returns its first
        // argument, so a NaN would pass through them.
        if (!std::isfinite(desc.start) || !std::isfinite(desc.end) || !std::isfinite(desc.blend)) {
            QRN_LOG_ERROR(L"Animation description %s: entry %s has times that are not numbers; skipped.",
                          fileName.c_str(), desc.name.c_str());
            continue;
        }
        // The end time is not clamped, because a value below 0 stands for the animation's end.
        desc.start = std::max(desc.start, 0.0f);
        desc.blend = std::max(desc.blend, 0.0f);
        const std::wstring key = qrncore::ToUpperLatin(desc.name);
        // A name seen before keeps its first description.
        if (!descs_.count(key)) descs_.emplace(key, std::move(desc));
        // A repeated name counts too, so a file whose valid entries are all known already still
        // loads successfully.
        ++added;
    }
    if (added == 0) {
        QRN_LOG_ERROR(L"Animation description %s: no usable Animation element.", fileName.c_str());
        return false;
    }
    return true;
}

const SAnimDesc* CAnimModelManager::Find(const std::wstring& name) const {
    auto it = descs_.find(qrncore::ToUpperLatin(name));
    return it == descs_.end() ? nullptr : &it->second;
}

std::shared_ptr<const SAnimClip> CAnimModelManager::GetClip(const SAnimDesc& desc) {
    const std::wstring key = qrncore::ToUpperLatin(desc.file + L"|" + desc.node + L"|" + desc.clip);
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second;
    std::wstring error;
    const std::wstring fileKey = qrncore::ToUpperLatin(desc.file);
    auto file = files_.find(fileKey);
    // A null result is stored as well, so a model file that failed is not read again until Clear.
    if (file == files_.end()) file = files_.emplace(fileKey, ReadAnimFile(desc.file, error)).first;
    // On later calls the stored null brings no reason with it, so the log gets a general one.
    if (!file->second && error.empty()) error = L"model file unreadable";
    auto clip = file->second ? ClipOfAnimFile(*file->second, desc.node, desc.clip, error) : nullptr;
    if (!clip) {
        QRN_LOG_ERROR(L"Animation %s: %s (%s).", desc.name.c_str(), error.c_str(), desc.file.c_str());
        return nullptr;
    }
    if (!clip->warnings.empty())
        QRN_LOG_WARNING(L"Animation %s (%s): %s", desc.name.c_str(), desc.file.c_str(), clip->warnings.c_str());
    // Only usable clips are stored; a wrong node or animation name is looked up and logged again
    // on each call.
    clips_.emplace(key, clip);
    return clip;
}

// Pointers returned by Find dangle after this, while clips already handed out live on through
// their shared pointers.
void CAnimModelManager::Clear() {
    descs_.clear();
    clips_.clear();
    files_.clear();
}

}  // namespace qrngame
