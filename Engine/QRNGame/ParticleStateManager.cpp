/*
 * Reads emitter descriptions out of an XML file and keeps them by name for later lookup. Load
 * fetches the bytes and hands them to Parse, which checks the elements one at a time and stores
 * the usable ones. Storing, finding and reporting all turn the name to upper case first, so the
 * keys match whatever case a caller uses.
 */
#include "QRNGame/ParticleStateManager.h"

#include "QRNCore/Log.h"
#include "QRNCore/ResourceFile.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"

#include <set>

namespace qrngame {

bool CParticleStateManager::Load(const std::wstring& fileName) {
    std::string bytes;
    if (!qrncore::ReadResourceFile(fileName, bytes)) {
        QRN_LOG_ERROR(L"Emitter states %s: file missing or not XML.", fileName.c_str());
        return false;
    }
    return Parse(bytes, fileName);
}

bool CParticleStateManager::Parse(const std::string& bytes, const std::wstring& fileName) {
    TiXmlDocument doc;
    if (!ParseXmlDocument(doc, bytes, fileName)) {
        QRN_LOG_ERROR(L"Emitter states %s: file missing or not XML.", fileName.c_str());
        return false;
    }
    const TiXmlElement* root = doc.RootElement();
    int added = 0;
    int index = 0;
    // Holds the names met in this call only. It tells a repeat inside one file, which is warned
    // about, from a state known from an earlier load, which passes silently.
    std::set<std::wstring> seenHere;
    for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Emiter", nullptr); e;
         e = IterateChildrenElementUpper(root, "Emiter", e), ++index) {
        auto desc = std::make_shared<SEmiterDesc>();
        std::wstring error, cut;
        if (!ReadEmiterDesc(e, *desc, error, cut)) {
            QRN_LOG_ERROR(L"Emitter states %s: state %i (%s) skipped: %s.", fileName.c_str(), index + 1,
                          desc->name.c_str(), error.c_str());
            continue;
        }
        if (!cut.empty())
            QRN_LOG_WARNING(L"Emitter states %s: state %i (%s): %s.", fileName.c_str(), index + 1, desc->name.c_str(),
                            cut.c_str());
        // ReadEmiterDesc can succeed without a name, but here the name is the lookup key, so it is
        // required.
        if (desc->name.empty()) {
            QRN_LOG_ERROR(L"Emitter states %s: state %i has no Name; skipped.", fileName.c_str(), index + 1);
            continue;
        }
        const std::wstring key = qrncore::ToUpperLatin(desc->name);
        if (!seenHere.insert(key).second) {
            QRN_LOG_WARNING(L"Emitter states %s: state %s defined again; the first is kept.", fileName.c_str(),
                            desc->name.c_str());
            continue;
        }
        // A state known from an earlier load (the same file read again)
        // keeps its first description.
        states_.emplace(key, std::move(desc));
        // Counts usable states, not new ones, since emplace may have kept an older entry. Reading
        // the same file twice therefore still returns true.
        ++added;
    }
    if (added == 0) {
        QRN_LOG_ERROR(L"Emitter states %s: no usable Emiter element.", fileName.c_str());
        return false;
    }
    return true;
}

std::shared_ptr<const SEmiterDesc> CParticleStateManager::Find(const std::wstring& name) const {
    auto it = states_.find(qrncore::ToUpperLatin(name));
    return it == states_.end() ? nullptr : it->second;
}

bool CParticleStateManager::ReportUnknown(const std::wstring& name) {
    // insert tells whether the name is new; a repeat, even in other case, returns false without
    // logging.
    if (!reported_.insert(qrncore::ToUpperLatin(name)).second) return false;
    QRN_LOG_ERROR(L"No find particle emiter state %s.", name.c_str());
    return true;
}

}  // namespace qrngame
