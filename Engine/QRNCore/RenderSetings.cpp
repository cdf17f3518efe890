// Reading and look-up of the named render settings.
#include "QRNCore/RenderSetings.h"

#include "QRNCore/Log.h"
#include "QRNCore/RenderTypes.h"
#include "QRNCore/ResourceFile.h"
#include "QRNCore/Utf.h"

#include <tinyxml.h>

#include <cstdlib>

namespace qrncore {

namespace {

bool NameIs(const char* name, const wchar_t* wanted) {
    return name && EqualsNoCase(Utf8ToWide(name), wanted);
}

// Attribute by name, compared without regard to case; null when absent.
const char* Attribute(const TiXmlElement& element, const wchar_t* name) {
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
        if (NameIs(a->Name(), name)) return a->Value();
    }
    return nullptr;
}

bool ReadStage(const TiXmlElement& element, const std::wstring& source, int& stage) {
    const char* text = Attribute(element, L"Stage");
    if (!text) {
        stage = 0;
        return true;
    }
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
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
    if (kind != EStateKind::Render && !ReadStage(element, source, entry.stage)) return false;
    const char* name = Attribute(element, L"Name");
    const char* value = Attribute(element, L"Value");
    if (!name || !value) {
        QRN_LOG_WARNING(L"Render setings %s, %s: a state without Name or Value.", source.c_str(),
                        seting.c_str());
        return false;
    }
    const std::wstring wideName = Utf8ToWide(name);
    if (!LookUpStateName(kind, wideName, entry.state)) {
        QRN_LOG_WARNING(L"Render setings %s, %s: unknown state %s.", source.c_str(), seting.c_str(),
                        wideName.c_str());
        return false;
    }
    const std::wstring wideValue = Utf8ToWide(value);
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

long CRenderSetingsManager::LoadSetingsFromText(std::string_view xml, const std::wstring& source,
                                                int replace) {
    TiXmlDocument document;
    const std::string text(xml);
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = document.RootElement();
    if (document.Error() || !root) {
        QRN_LOG_ERROR(L"Render setings %s are not XML: %S (line %i).", source.c_str(),
                      document.ErrorDesc(), document.ErrorRow());
        return E_FAIL;
    }
    long count = 0;
    for (const TiXmlElement* element = root->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        if (!NameIs(element->Value(), L"Seting")) continue;
        const char* name = Attribute(*element, L"Name");
        if (!name || !*name) {
            QRN_LOG_WARNING(L"Render setings %s: a Seting without Name is skipped.", source.c_str());
            continue;
        }
        SRenderSeting seting;
        seting.name = Utf8ToWide(name);
        if (const char* base = Attribute(*element, L"Base")) {
            const SRenderSeting* parent = Get(GetRenderSetingID(Utf8ToWide(base)));
            if (parent) {
                seting.entries = parent->entries;
            } else {
                QRN_LOG_WARNING(L"Render setings %s, %s: no base setting %S.", source.c_str(),
                                seting.name.c_str(), base);
            }
        }
        for (const TiXmlElement* child = element->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            EStateKind kind;
            if (NameIs(child->Value(), L"RenderState")) {
                kind = EStateKind::Render;
            } else if (NameIs(child->Value(), L"StageState")) {
                kind = EStateKind::Stage;
            } else if (NameIs(child->Value(), L"SamplerState")) {
                kind = EStateKind::Sampler;
            } else {
                QRN_LOG_WARNING(L"Render setings %s, %s: unknown element %S.", source.c_str(),
                                seting.name.c_str(), child->Value());
                continue;
            }
            SStateEntry entry;
            if (ReadEntry(*child, kind, source, seting.name, entry)) seting.entries.push_back(entry);
        }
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

int CRenderSetingsManager::GetRenderSetingID(const std::wstring& name) const {
    for (size_t i = 0; i < setings_.size(); ++i) {
        if (EqualsNoCase(setings_[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

const SRenderSeting* CRenderSetingsManager::Get(int id) const {
    if (id < 0 || id >= static_cast<int>(setings_.size())) return nullptr;
    return &setings_[static_cast<size_t>(id)];
}

int CRenderSetingsManager::Add(SRenderSeting seting, bool replace) {
    const int existing = GetRenderSetingID(seting.name);
    if (existing >= 0) {
        if (replace) setings_[static_cast<size_t>(existing)] = std::move(seting);
        return existing;
    }
    setings_.push_back(std::move(seting));
    return static_cast<int>(setings_.size()) - 1;
}

}  // namespace qrncore
