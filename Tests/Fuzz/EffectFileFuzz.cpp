// Seeds: Demo/Data/Level/*_anim.xml Demo/Data/Regions/*_anim.xml Tests/Fuzz/Seeds/EffectFile/*.xml
// Fuzz target of a scene's effect file through the effect kinds on a
// headless core: the input is served as "Data\Level\Fuzz_anim.xml" and as
// the key-frame file "Fuzz.xml" its entries may name; every other file is
// the demo's, found by its file name as the search folders find it. The
// scene's model file is the demo model file that holds most of the input's
// NameObj names (so a demo scene's effect file, a seed, gets its own models;
// the test fixture's "scene.qrnm" when none does), and the scene has a plain
// record for every model of that file and every NameObj. Every effect made is
// played and drawn for a few frames, reset as the scene resets it, and the
// scene unloaded.
//
// What it accepted must hold together:
//  - every drawable has finite matrices and alpha after the frames;
//  - every particle emitter keeps its pool and rate within their limits;
//  - with one entry per object, every record whose static model the scene
//    gave up (for an effect that draws it) is a model an effect says it
//    draws, and a model of a file the input could load it from.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Levels/BaseBack.h"
#include "Objects/EffectKinds.h"
#include "Objects/MaxAnim.h"
#include "Objects/SceneEffect.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/EmiterDesc.h"
#include "QRNGame/ParticleEmitter.h"
#include "QRNGame/ParticleObject.h"

namespace {

namespace fs = std::filesystem;

const wchar_t* const kAnimFile = L"Data\\Level\\Fuzz_anim.xml";
const wchar_t* const kKeyFrameFile = L"Fuzz.xml";
const wchar_t* const kFixtureModels = L"Data\\Level\\Fuzz.qrnm";

std::wstring FileName(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return qrncore::ToUpperLatin(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

// The demo's data files by file name (without case), and the model files
// with the models each holds, read once.
struct SDemoFiles {
    std::map<std::wstring, fs::path> byName;
    std::map<fs::path, std::string> bytes;  // read on first use
    std::vector<std::pair<std::wstring, std::set<std::wstring>>> modelFiles;  // data path, model names

    bool Read(const std::wstring& name, std::string& out) {
        const auto found = byName.find(FileName(name));
        if (found == byName.end()) return false;
        auto cached = bytes.find(found->second);
        if (cached == bytes.end()) {
            std::string read;
            if (!qrncore::ReadDiskFile(qrncore::WidePath(found->second.string()), read)) return false;
            cached = bytes.emplace(found->second, std::move(read)).first;
        }
        out = cached->second;
        return true;
    }
};

SDemoFiles& DemoFiles() {
    static SDemoFiles files = [] {
        SDemoFiles made;
        const fs::path data = fs::path(QRN_SOURCE_ROOT) / "Demo";
        for (const auto& entry : fs::recursive_directory_iterator(data / "Data")) {
            if (!entry.is_regular_file()) continue;
            made.byName.emplace(FileName(qrncore::Utf8ToWide(entry.path().filename().string())), entry.path());
        }
        return made;
    }();
    return files;
}

std::string& Input() {
    static std::string input;
    return input;
}

void InstallReader() {
    static const bool ready = [] {
        fuzz::QuietLog();
        static std::string fixture;
        qrncore::ReadDiskFile(qrncore::WidePath(QRN_SOURCE_ROOT "/Tests/Models/fixtures/scene.qrnm"), fixture);
        const auto key = [](const std::wstring& path) {
            return qrnfile::FoldedKey(qrnfile::SplitDataPath(path).parts);
        };
        qrncore::SetResourceReader([key](const std::wstring& name, std::string& bytes) {
            const std::wstring k = key(name);
            if (k == key(kAnimFile) || k == key(kKeyFrameFile)) {
                bytes = Input();
                return true;
            }
            if (k == key(kFixtureModels)) {
                bytes = fixture;
                return true;
            }
            return DemoFiles().Read(name, bytes);
        });
        // The model names of every demo model file, through the reader.
        SDemoFiles& files = DemoFiles();
        for (const auto& [name, path] : files.byName) {
            if (name.size() < 5 || name.substr(name.size() - 5) != L".QRNM") continue;
            const std::wstring dataPath = L"Data\\" + qrncore::Utf8ToWide(path.filename().string());
            qrncore::ModelFilePtr file = qrncore::GetModelFile(dataPath);
            if (!file) continue;
            std::set<std::wstring> models;
            for (const auto& [model, index] : file->modelIndex) models.insert(model);
            files.modelFiles.emplace_back(dataPath, std::move(models));
        }
        return true;
    }();
    (void)ready;
}

// What the input's entries name: their NameObj values in order, whether one
// is named twice, and every model file an attribute names.
struct SEntries {
    std::vector<std::wstring> objects;
    bool repeated = false;
    std::vector<std::wstring> modelFiles;
};

void CollectModelFiles(const TiXmlElement* element, std::vector<std::wstring>& files) {
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        const std::wstring value = ValueUtf8(a);
        if (value.size() > 5 && qrncore::EqualsNoCase(value.substr(value.size() - 5), L".qrnm")) files.push_back(value);
    }
    for (const TiXmlElement* child = IterateChildrenElement(element, nullptr); child;
         child = IterateChildrenElement(element, child))
        CollectModelFiles(child, files);
}

SEntries ReadEntries(const std::string& input) {
    SEntries entries;
    TiXmlDocument doc;
    if (!ParseXmlDocument(doc, input, kAnimFile)) return entries;
    const TiXmlElement* root = FirstChildElementUpper(&doc, "Objects");
    if (!root) return entries;
    std::set<std::wstring> seen;
    for (const TiXmlElement* entry = IterateChildrenElementUpper(root, "Object", nullptr); entry;
         entry = IterateChildrenElementUpper(root, "Object", entry)) {
        std::wstring type, name;
        if (!ReadAttribute(entry, "Type", type) || !ReadAttribute(entry, "NameObj", name)) continue;
        if (!seen.insert(name).second) entries.repeated = true;
        if (entries.objects.size() < 64) entries.objects.push_back(name);
    }
    CollectModelFiles(root, entries.modelFiles);
    return entries;
}

// The demo model file holding most of the objects; the fixture's when none.
std::wstring ChooseModelFile(const SEntries& entries) {
    const SDemoFiles& files = DemoFiles();
    size_t best = 0;
    std::wstring chosen = kFixtureModels;
    for (const auto& [path, models] : files.modelFiles) {
        size_t held = 0;
        for (const std::wstring& name : entries.objects) held += models.count(name);
        if (held > best) {
            best = held;
            chosen = path;
        }
    }
    return chosen;
}

bool Finite(const qrnmath::Mat4f& m) {
    for (const auto& row : m.m)
        for (float value : row)
            if (!std::isfinite(value)) return false;
    return true;
}

bool HasModel(const std::wstring& file, const std::wstring& name) {
    const qrncore::ModelFilePtr models = qrncore::GetModelFile(file);
    return models && models->FindModel(name) >= 0;
}

void CheckDrawables(CBaseBack& back) {
    for (SBackObject& record : back.Objects) {
        if (auto* geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(record.Object)) {
            fuzz::Check(Finite(geometry->GetWorldMatrix3D()) && Finite(geometry->GetTempMatrix3D()),
                        "an effect's matrix is not finite");
            fuzz::Check(std::isfinite(geometry->GetAlpha()), "an effect's alpha is not finite");
        }
        if (auto* particles = dynamic_cast<qrngame::CParticleObject*>(record.Object)) {
            for (int i = 0; i < particles->GetEmitterCount(); ++i) {
                const qrngame::CParticleEmitter* emitter = particles->GetEmitter(i);
                if (!emitter) continue;
                const qrngame::SEmiterDesc& desc = emitter->GetDesc();
                fuzz::Check(emitter->GetCount() <= emitter->GetCapacity() &&
                                emitter->GetCapacity() <= qrngame::kMaxParticleCapacity &&
                                desc.capacity <= qrngame::kMaxParticleCapacity,
                            "a particle pool is beyond its limit");
                fuzz::Check(desc.rate <= static_cast<float>(desc.capacity) * qrngame::kMaxParticleRatePerCapacity,
                            "a particle rate is beyond its limit");
            }
        }
    }
}

// Every record the scene gave up for an effect is drawn by one.
void CheckGivenUp(CBaseBack& back, const std::vector<qrngame::CBaseObject*>& before, const SEntries& entries,
                  const std::wstring& modelFile) {
    std::set<std::wstring> drawn;
    for (SBackObject& record : back.Objects)
        if (CSceneEffect* effect = AsSceneEffect(record.Object)) {
            std::vector<std::wstring> names;
            effect->GetModelNames(names);
            drawn.insert(names.begin(), names.end());
        }
    const std::set<std::wstring> named(entries.objects.begin(), entries.objects.end());
    for (size_t i = 0; i < back.Objects.size(); ++i) {
        const SBackObject& record = back.Objects[i];
        if (!before[i] || record.Object || named.count(record.NameModel)) continue;
        fuzz::Check(drawn.count(record.NameModel) != 0, "a model the scene gave up is drawn by no effect");
        bool exists = HasModel(modelFile, record.NameModel);
        for (const std::wstring& file : entries.modelFiles) exists = exists || HasModel(file, record.NameModel);
        fuzz::Check(exists, "a model the scene gave up is in no model file the effects read");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The core first: its file system installs a reader of its own.
    qrngame::CGameCore& core = fuzz::HeadlessCore();
    InstallReader();
    Input() = fuzz::Bytes(data, size);
    const SEntries entries = ReadEntries(Input());
    const std::wstring modelFile = ChooseModelFile(entries);

    CBaseBack back(&core);
    if (const qrncore::ModelFilePtr models = qrncore::GetModelFile(modelFile))
        for (const auto& [name, index] : models->modelIndex)
            if (back.Objects.size() < 256) fuzz::AddPlainObjects(back, {name.c_str()});
    for (const std::wstring& name : entries.objects)
        if (!back.NameModelIndex.count(name)) fuzz::AddPlainObjects(back, {name.c_str()});
    std::vector<qrngame::CBaseObject*> before;
    for (const SBackObject& record : back.Objects) before.push_back(record.Object);

    back.LoadAnimObjects(kAnimFile, modelFile);
    if (!entries.repeated) CheckGivenUp(back, before, entries, modelFile);
    int play = 0;
    for (SBackObject& record : back.Objects)
        if (auto* anim = dynamic_cast<CMaxAnim*>(record.Object)) anim->PlayByType(play++ % 4);
    core.GetRender()->Begin();
    for (int frame = 0; frame < 6; ++frame) {
        back.UpdateObjects(0.25f);
        for (SBackObject& record : back.Objects)
            if (record.Object) record.Object->Render();
    }
    core.GetRender()->End();
    CheckDrawables(back);
    back.ResetObjects();
    back.UnLoad(3);
    return 0;
}
