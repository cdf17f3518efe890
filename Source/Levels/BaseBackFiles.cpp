// CBaseBack: the scene file. It names the two model files, lists the
// objects (one record per object with a name), and groups some of them into
// hidden-object tables under its Info element; then one static model per
// visible object and one hit mesh per pickable object are loaded.
//
// Every index of the tables is checked against the records here, once, so
// that the by-index operations of play can trust them: an entry or piece
// that names no record is dropped, a glow index that names none becomes -1.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "Levels/BaseBack.h"
#include "QRNCore/Log.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"

namespace {

// The model flags and options every scene model is loaded with.
constexpr unsigned long kSceneModelFlags = 8;
constexpr int kSceneModelOptions = 0;

}  // namespace

int CBaseBack::LoadFromXml(const std::wstring& path) {
    FileLoaded = 1;
    NameModelIndex.clear();
    TriangleModelIndex.clear();

    TiXmlDocument doc;
    if (!LoadXmlDocument(doc, path)) {
        // A file that was read but did not parse is malformed, not missing.
        if (doc.Error()) QRN_LOG_ERROR(L"Malformed xml file %s.", path.c_str());
        else QRN_LOG_ERROR(L"No find xml file %s.", path.c_str());
        return 0;
    }
    TiXmlElement* level = FirstChildElementUpper(&doc, "Level");
    if (!level) {
        QRN_LOG_ERROR(L"No find teg <Level> file xml %s", path.c_str());
        return 0;
    }
    if (!FindAttributeUpper(level, "FileRender", FileRender)) {
        QRN_LOG_ERROR(L"No find attribute FileRender. File = %s", path.c_str());
        return 0;
    }
    if (!FindAttributeUpper(level, "FileTriangle", FileTriangle)) {
        QRN_LOG_ERROR(L"No find attribute FileTriangle. File = %s", path.c_str());
        return 0;
    }
    const TiXmlElement* objects = FirstChildElementUpper(level, "RenderObject");
    if (!objects) return 1;

    int count = static_cast<int>(Objects.size());
    // The records and both name indexes sized once: growing them object by
    // object moved every record and rehashed the indexes again and again.
    size_t listed = 0;
    for (const TiXmlElement* element = IterateChildrenElementUpper(objects, "Object", nullptr); element;
         element = IterateChildrenElementUpper(objects, "Object", element))
        ++listed;
    Objects.reserve(Objects.size() + listed);
    NameModelIndex.reserve(NameModelIndex.size() + listed);
    TriangleModelIndex.reserve(TriangleModelIndex.size() + listed);
    for (const TiXmlElement* element = IterateChildrenElementUpper(objects, "Object", nullptr); element;
         element = IterateChildrenElementUpper(objects, "Object", element)) {
        SBackObject record;
        FindAttributeUpper(element, "NameModel", record.NameModel);
        FindAttributeUpper(element, "TriangleModel", record.TriangleModel);
        if (record.NameModel.empty() && record.TriangleModel.empty()) continue;
        if (!record.NameModel.empty()) NameModelIndex.emplace(record.NameModel, count);
        if (!record.TriangleModel.empty()) TriangleModelIndex.emplace(record.TriangleModel, count);
        record.NeedsModel = 1;
        Objects.push_back(std::move(record));
        ++count;
    }

    if (!LoadLogicInfo(level)) {
        QRN_LOG_ERROR(L"Load logic info from xml = %s.", path.c_str());
        return 0;
    }
    if (!LoadStaticObjects(FileRender)) {
        QRN_LOG_ERROR(L"Load static objects from xml = %s.", path.c_str());
        return 0;
    }
    if (!LoadTriangleObjects(FileTriangle)) {
        QRN_LOG_ERROR(L"Load triangle objects from xml = %s.", path.c_str());
        return 0;
    }
    if (!TaskRecordsWhole()) return 0;
    return 1;
}

// The records the Info tables point at are what the player clicks to go on:
// the portals, the close-ups, the finds and the pieces. One of them without
// its model or its hit mesh strands the player in the scene, so the scene
// is refused. Other records without a model cost only that object (logged
// where it was loaded); a glow is decoration.
bool CBaseBack::TaskRecordsWhole() const {
    std::vector<bool> told(Objects.size(), false);
    bool whole = true;
    const auto check = [&](const std::wstring& kind, const std::wstring& task, int32_t index) {
        if (index < 0 || static_cast<size_t>(index) >= Objects.size() || told[static_cast<size_t>(index)]) return;
        const SBackObject& record = Objects[static_cast<size_t>(index)];
        const auto refuse = [&](const wchar_t* what, const std::wstring& name, const std::wstring& file) {
            QRN_LOG_ERROR(L"Scene %s: the %s task %s needs the %s %s of %s, which that file lacks or cannot read; "
                          L"the scene cannot be played without it.",
                          ScenePath.c_str(), kind.c_str(), task.c_str(), what, name.c_str(), file.c_str());
            told[static_cast<size_t>(index)] = true;
            whole = false;
        };
        if (!record.NameModel.empty() && record.NeedsModel == 1 && !record.Object)
            refuse(L"model", record.NameModel, FileRender);
        else if (!record.TriangleModel.empty() && !record.HitMesh)
            refuse(L"hit mesh", record.TriangleModel, FileTriangle);
    };
    for (const auto& [kind, entries] : SimpleInfo)
        for (const SSimpleObjectInfo& entry : entries) check(kind, entry.Name, entry.ind);
    for (const auto& [kind, entries] : ComplexInfo)
        for (const SComplexObjectInfo& entry : entries)
            for (const SComplexPieceInfo& piece : entry.Pieces) check(kind, entry.Name, piece.ind);
    return whole;
}

namespace {

// The kinds of task an Info group can hold; another name is kept as a
// group of its own that nothing plays.
constexpr const char* kTaskKinds[] = {"find", "sfind", "free", "push", "spush", "mouse",
                                      "hog",  "click", "morph", "lupa", "region", "portal"};

bool IsTaskKind(const char* name) {
    return std::any_of(std::begin(kTaskKinds), std::end(kTaskKinds),
                       [&](const char* kind) { return std::strcmp(kind, name) == 0; });
}

// An optional sign, then digits only (spaces around are allowed).
bool IsWholeNumber(const char* text) {
    while (*text == ' ') ++text;
    if (*text == '-' || *text == '+') ++text;
    if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
    while (std::isdigit(static_cast<unsigned char>(*text))) ++text;
    while (*text == ' ') ++text;
    return *text == '\0';
}

// Reads an index attribute; false when absent. A value that is no number
// is read as 0, as before, with a warning naming the file and the value.
bool ReadIndex(const TiXmlElement* element, const char* name, int32_t& value, const std::wstring& file) {
    const TiXmlAttribute* attribute = FindUpper(element, name);
    if (!attribute) return false;
    value = IntValue(attribute);
    if (!IsWholeNumber(attribute->Value()))
        QRN_LOG_WARNING(L"%s: %s=\"%s\" is not a whole number; read as %d", file.c_str(),
                        qrncore::Utf8ToWide(name).c_str(), ValueUtf8(attribute).c_str(), value);
    return true;
}

}  // namespace

int CBaseBack::LoadLogicInfo(TiXmlElement* level) {
    const TiXmlElement* info = level ? FirstChildElementUpper(level, "Info") : nullptr;
    if (!info) return 1;
    const int recordCount = static_cast<int>(Objects.size());
    const auto isRecord = [&](int32_t index) { return index >= 0 && index < recordCount; };
    // A glow index that names no record is logged and read as none.
    const auto checkGlow = [&](int32_t& glow, const std::wstring& prefix, const std::wstring& name) {
        if (glow == -1 || isRecord(glow)) return;
        QRN_LOG_ERROR(L"Invalid ind_sel = %d. File = %s prefix = %s object = %s", glow, ScenePath.c_str(),
                      prefix.c_str(), name.c_str());
        glow = -1;
    };

    for (const TiXmlElement* group = IterateChildrenElement(info, nullptr); group;
         group = IterateChildrenElement(info, group)) {
        const std::wstring prefix = qrncore::Utf8ToWide(group->Value() ? group->Value() : "");
        if (prefix.empty()) continue;
        if (!IsTaskKind(group->Value()))
            QRN_LOG_WARNING(L"%s: Info group <%s> is no kind of task; its entries do nothing in play",
                            ScenePath.c_str(), prefix.c_str());
        // The group's lists, found once per group rather than per entry, and
        // made only when an entry goes in.
        std::vector<SSimpleObjectInfo>* simples = nullptr;
        std::vector<SComplexObjectInfo>* complexes = nullptr;
        for (const TiXmlElement* entry = IterateChildrenElementUpper(group, "Object", nullptr); entry;
             entry = IterateChildrenElementUpper(group, "Object", entry)) {
            std::wstring name;
            if (!FindAttributeUpper(entry, "Name", name)) continue;
            if (name.empty()) {
                QRN_LOG_ERROR(L"Empty name object. teg = %s File = %s", prefix.c_str(), ScenePath.c_str());
                continue;
            }
            SSimpleObjectInfo simple;
            if (ReadIndex(entry, "ind", simple.ind, ScenePath)) {
                if (!isRecord(simple.ind)) {
                    QRN_LOG_ERROR(L"Invalid ind = %d. File = %s prefix = %s object = %s", simple.ind,
                                  ScenePath.c_str(), prefix.c_str(), name.c_str());
                    continue;
                }
                ReadIndex(entry, "ind_sel", simple.ind_sel, ScenePath);
                checkGlow(simple.ind_sel, prefix, name);
                simple.Name = std::move(name);
                if (!simples) simples = &SimpleInfo[prefix];
                simples->push_back(std::move(simple));
                continue;
            }
            SComplexObjectInfo complex;
            complex.Name = std::move(name);
            for (const TiXmlElement* kusok = IterateChildrenElementUpper(entry, "Kusok", nullptr); kusok;
                 kusok = IterateChildrenElementUpper(entry, "Kusok", kusok)) {
                SComplexPieceInfo piece;
                if (!ReadIndex(kusok, "ind", piece.ind, ScenePath)) {
                    QRN_LOG_ERROR(L"No find attr <ind> prefix = %s object = %s", prefix.c_str(), complex.Name.c_str());
                    continue;
                }
                ReadIndex(kusok, "ind_sel", piece.ind_sel, ScenePath);
                if (!ReadIndex(kusok, "num", piece.num, ScenePath)) {
                    QRN_LOG_ERROR(L"No find attr <num> prefix = %s object = %s", prefix.c_str(), complex.Name.c_str());
                    continue;
                }
                if (!isRecord(piece.ind)) {
                    QRN_LOG_ERROR(L"Invalid ind = %d of Kusok num = %d. File = %s prefix = %s object = %s",
                                  piece.ind, piece.num, ScenePath.c_str(), prefix.c_str(), complex.Name.c_str());
                    continue;
                }
                checkGlow(piece.ind_sel, prefix, complex.Name);
                complex.Pieces.push_back(piece);
            }
            if (complex.Pieces.empty()) continue;
            if (!complexes) complexes = &ComplexInfo[prefix];
            complexes->push_back(std::move(complex));
        }
    }
    return 1;
}

namespace {

// A model file that some record needs must be readable: without it the
// scene would show up empty and its story could not go on. A name the
// readable file lacks only costs that object. On success `found` holds the
// file when a record needs it, so that the records bind to it without
// asking the model cache for it one by one.
template <class TNeeds>
bool ModelFileReadable(const std::vector<SBackObject>& objects, const std::wstring& file, const wchar_t* what,
                       const std::wstring& scene, TNeeds&& needs, qrncore::ModelFilePtr& found) {
    if (std::none_of(objects.begin(), objects.end(), needs)) return true;
    found = qrncore::GetModelFile(file);
    if (found) return true;
    QRN_LOG_ERROR(L"The %s file %s of the scene %s is missing or unreadable.", what, file.c_str(), scene.c_str());
    return false;
}

}  // namespace

int CBaseBack::LoadStaticObjects(const std::wstring& renderFile) {
    qrncore::ModelFilePtr file;
    if (!ModelFileReadable(
            Objects, renderFile, L"model", ScenePath,
            [](const SBackObject& record) { return !record.NameModel.empty() && record.NeedsModel == 1; }, file))
        return 0;
    for (SBackObject& record : Objects) {
        if (record.NameModel.empty() || record.NeedsModel != 1) continue;
        auto model = std::make_unique<qrngame::CStaticObject3D>(GetCore());
        long loaded = 0;
        {
            // The file is readable (above): a missing name is this one line.
            qrncore::CQuietMissingModels quiet;
            loaded = model->LoadModel(file, renderFile, record.NameModel, kSceneModelFlags, kSceneModelOptions);
        }
        if (loaded > 0) {
            model->SetRender2D(1);
            record.Render2D = 1;
            record.Object = model.release();
        } else {
            QRN_LOG_ERROR(L"Invalid name model. File = %s Model = %s Back = %s", renderFile.c_str(),
                          record.NameModel.c_str(), ScenePath.c_str());
        }
    }
    return 1;
}

int CBaseBack::LoadTriangleObjects(const std::wstring& triangleFile) {
    qrncore::ModelFilePtr file;
    if (!ModelFileReadable(
            Objects, triangleFile, L"hit-mesh", ScenePath,
            [](const SBackObject& record) { return !record.TriangleModel.empty(); }, file))
        return 0;
    for (SBackObject& record : Objects) {
        if (record.TriangleModel.empty()) continue;
        auto mesh = std::make_unique<qrngame::CTriangleObject3D>(GetCore());
        if (mesh->LoadModel(file, triangleFile, record.TriangleModel, kSceneModelFlags, kSceneModelOptions) > 0) {
            record.HitMesh = mesh.release();
        } else {
            QRN_LOG_ERROR(L"Invalid triangle model name. File = %s Model = %s Back = %s", triangleFile.c_str(),
                          record.TriangleModel.c_str(), ScenePath.c_str());
        }
    }
    return 1;
}
