// Reading and look-up of the named render settings.
#include "QRNCore/RenderSetings.h"

#include "QRNCore/Log.h"
#include "QRNCore/RenderTypes.h"
#include "QRNCore/ResourceFile.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"

#include <cstdlib>
#include <unordered_map>

namespace qrncore {

namespace {

// A missing Stage attribute means stage 0, but a malformed one fails the entry, so a typing error
// does not quietly change stage 0.
bool ReadStage(const TiXmlElement& element, const std::wstring& source, int& stage) {
    const TiXmlAttribute* attribute = FindUpper(&element, "Stage");
    const char* text = attribute ? attribute->Value() : nullptr;
    if (!text) {
        stage = 0;
        return true;
    }
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // `end == text` catches text without digits and `*end` catches leftovers such as "1x". The
    // range is tested on the long, before the cast to int could cut a large number into a valid
    // stage.
    if (!end || *end != '\0' || end == text || value < 0 || value >= kMaxTextureStages) {
        QRN_LOG_WARNING(L"Render setings %s: stage \"%S\" is not 0 to %i.", source.c_str(), text,
                        kMaxTextureStages - 1);
        return false;
    }
    stage = static_cast<int>(value);
    return true;
}

// One <RenderState>, <StageState> or <SamplerState> element.
bool ReadEntry(const TiXmlElement& element, EStateKind kind, const std::wstring& source,
               const std::wstring& seting, SStateEntry& entry) {
    entry.kind = kind;
    // Render states belong to no stage, so a Stage attribute on them is not even read.
    if (kind != EStateKind::Render && !ReadStage(element, source, entry.stage)) return false;
    std::wstring wideName, wideValue;
    if (!FindAttributeUpper(&element, "Name", wideName) ||
        !FindAttributeUpper(&element, "Value", wideValue)) {
        QRN_LOG_WARNING(L"Render setings %s, %s: a state without Name or Value.", source.c_str(),
                        seting.c_str());
        return false;
    }
    // The state must be resolved before the value, because its number selects the words
    // ParseStateValue accepts.
    if (!LookUpStateName(kind, wideName, entry.state)) {
        QRN_LOG_WARNING(L"Render setings %s, %s: unknown state %s.", source.c_str(), seting.c_str(),
                        wideName.c_str());
        return false;
    }
    if (!ParseStateValue(kind, entry.state, wideValue, entry.value)) {
        QRN_LOG_WARNING(L"Render setings %s, %s: bad value %s for %s.", source.c_str(),
                        seting.c_str(), wideValue.c_str(), wideName.c_str());
        return false;
    }
    return true;
}

}  // namespace

long CRenderSetingsManager::LoadSetingsFromXml(const std::wstring& fileName, int replace) {
    std::string bytes;
    if (!ReadResourceFile(fileName, bytes)) {
        QRN_LOG_ERROR(L"No find render setings file %s.", fileName.c_str());
        return E_FAIL;
    }
    return LoadSetingsFromText(bytes, fileName, replace);
}

// Takes the settings in document order and returns how many were stored, or E_FAIL when the XML
// cannot be parsed. A bad state is dropped with a warning while the rest of its setting is kept.
long CRenderSetingsManager::LoadSetingsFromText(std::string_view xml, const std::wstring& source,
                                                int replace) {
    TiXmlDocument document;
    if (!ParseXmlDocument(document, std::string(xml), source)) return E_FAIL;
    const TiXmlElement* root = document.RootElement();
    long count = 0;
    for (const TiXmlElement* element = FirstChildElementUpper(root, "Seting"); element;
         element = IterateChildrenElementUpper(root, "Seting", element)) {
        SRenderSeting seting;
        if (!FindAttributeUpper(element, "Name", seting.name) || seting.name.empty()) {
            QRN_LOG_WARNING(L"Render setings %s: a Seting without Name is skipped.", source.c_str());
            continue;
        }
        std::wstring base;
        if (FindAttributeUpper(element, "Base", base)) {
            // The base must already be stored, from an earlier load or from further up in this
            // document. An unknown name gives id -1, for which Get returns null, and the setting
            // goes on without inherited entries.
            const SRenderSeting* parent = Get(GetRenderSetingID(base));
            if (parent) {
                // The entries are copied, so replacing the base later does not change settings
                // already built on it.
                seting.entries = parent->entries;
            } else {
                QRN_LOG_WARNING(L"Render setings %s, %s: no base setting %s.", source.c_str(),
                                seting.name.c_str(), base.c_str());
            }
        }
        for (const TiXmlElement* child = IterateChildrenElement(element, nullptr); child;
             child = IterateChildrenElement(element, child)) {
            EStateKind kind;
            const std::wstring childName = ValueUtf8(child);
            if (EqualsNoCase(childName, L"RenderState")) {
                kind = EStateKind::Render;
            } else if (EqualsNoCase(childName, L"StageState")) {
                kind = EStateKind::Stage;
            } else if (EqualsNoCase(childName, L"SamplerState")) {
                kind = EStateKind::Sampler;
            } else {
                QRN_LOG_WARNING(L"Render setings %s, %s: unknown element %S.", source.c_str(),
                                seting.name.c_str(), child->Value());
                continue;
            }
            SStateEntry entry;
            // Own entries go after the inherited ones without merging: a state that overrides the
            // base is in the list twice, with the setting's own value last.
            if (ReadEntry(*child, kind, source, seting.name, entry)) seting.entries.push_back(entry);
        }
        // This also catches a name repeated within one document, since the first was stored by
        // Add. With `replace` 0 the earlier one stays and the later is not counted.
        if (GetRenderSetingID(seting.name) >= 0 && replace == 0) {
            QRN_LOG_WARNING(L"Render setings %s: %s is already known and kept.", source.c_str(),
                            seting.name.c_str());
            continue;
        }
        Add(std::move(seting), true);
        ++count;
    }
    return count;
}

// Returns the index of the setting whose name matches without regard to case, or -1.
int CRenderSetingsManager::GetRenderSetingID(const std::wstring& name) const {
    // Models name their setting at every draw. The id last found for a name
    // is tried first: names are unique (Add replaces or keeps a setting of
    // the same name), so a setting of that name at that id is the one.
    thread_local std::unordered_map<std::wstring, size_t> lastFound;
    // The cache is shared by all managers used on a thread, so a remembered id may be out of range
    // or name another setting here. The bounds and name checks reject such an id and the scan
    // below takes over.
    const auto last = lastFound.find(name);
    if (last != lastFound.end() && last->second < setings_.size() && EqualsNoCase(setings_[last->second].name, name))
        return static_cast<int>(last->second);
    for (size_t i = 0; i < setings_.size(); ++i) {
        if (!EqualsNoCase(setings_[i].name, name)) continue;
        // Only hits are remembered, under the spelling asked for; an unknown name costs a full
        // scan each time.
        lastFound[name] = i;
        return static_cast<int>(i);
    }
    return -1;
}

// Returns null for any id out of range, so a failed look-up can be passed straight in. The pointer
// refers into the vector and must not be kept across an Add, which may move the elements.
const SRenderSeting* CRenderSetingsManager::Get(int id) const {
    if (id < 0 || id >= static_cast<int>(setings_.size())) return nullptr;
    return &setings_[static_cast<size_t>(id)];
}

// Returns the setting's id in every case. When the name is known and `replace` is false, the new
// setting is discarded.
int CRenderSetingsManager::Add(SRenderSeting seting, bool replace) {
    const int existing = GetRenderSetingID(seting.name);
    if (existing >= 0) {
        // Replacing in place keeps the index, so ids handed out earlier now lead to the new
        // content.
        if (replace) setings_[static_cast<size_t>(existing)] = std::move(seting);
        return existing;
    }
    setings_.push_back(std::move(seting));
    return static_cast<int>(setings_.size()) - 1;
}

}  // namespace qrncore
