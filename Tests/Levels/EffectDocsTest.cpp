// Every worked example of docs/formats.md's "Scene effects" section, read
// from the document itself, loads through its kind with the demo's data: an
// entry (in an Objects list, alone, or its Properties under the kind's
// heading) names a kind, and its effect loads. The examples name art (models,
// textures, animations) the demo need not have: a line about missing art is
// allowed, and a failed load only when such a line explains it; any other
// problem fails. The one frames file example reads as a frames file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Objects/EffectKinds.h"
#include "Objects/SceneEffect.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"
#include "Support/LogCatcher.h"
#include "Support/RealWindow.h"
#include "Support/SceneHarness.h"

namespace {

struct SExample {
    std::string heading;  // the kind's heading it stands under ("" before the first)
    std::string xml;
};

// The ```xml blocks of the section, each with the keyword of the "#### `KW`"
// heading above it.
std::vector<SExample> SectionExamples() {
    std::ifstream in(std::string(QRN_SOURCE_ROOT) + "/docs/formats.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const size_t begin = all.find("### Scene effects (`<scene>_anim.xml`)");
    if (begin == std::string::npos) return {};
    const size_t end = all.find("\n### ", begin + 1);
    std::istringstream section(all.substr(begin, end - begin));
    std::vector<SExample> examples;
    std::string line, heading;
    const std::regex kindHeading(R"(^#### `([A-Z_0-9]+)`.*)");
    bool inBlock = false;
    for (std::smatch m; std::getline(section, line);) {
        const std::string trimmed = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        if (inBlock) {
            if (trimmed == "```")
                inBlock = false;
            else
                examples.back().xml += line + "\n";
        } else if (trimmed == "```xml") {
            inBlock = true;
            examples.push_back({heading, {}});
        } else if (std::regex_match(line, m, kindHeading)) {
            heading = m[1];
        } else if (line.rfind("#### ", 0) == 0) {
            heading.clear();
        }
    }
    return examples;
}

// The demo's model file that holds `model` (scenes, then close-ups); the
// pier's when none does or no model is named.
std::wstring ModelFileOf(const std::wstring& model) {
    const std::filesystem::path demo = std::filesystem::path(QRN_SOURCE_ROOT) / "Demo" / "Data";
    for (const char* folder : {"Level", "Regions"}) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(demo / folder))
            if (entry.path().extension() == ".qrnm") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            const std::wstring name = L"Data\\" + qrncore::Utf8ToWide(folder) + L"\\" +
                                      qrncore::Utf8ToWide(file.filename().string());
            if (!model.empty()) {
                qrncore::CQuietMissingModels quiet;
                if (qrncore::ModelFilePtr parsed = qrncore::GetModelFile(name); parsed && parsed->FindModel(model) >= 0)
                    return name;
            }
        }
    }
    return L"Data\\Level\\Back_12.qrnm";
}

// The model an entry names first (the models it loads are of one file).
std::wstring FirstModel(const TiXmlElement* properties) {
    for (const TiXmlElement* e = properties; e;) {
        for (const char* name : {"NameModel", "Model", "M1"}) {
            std::wstring value;
            if (ReadAttribute(e, name, value) && !value.empty()) return value;
        }
        e = e == properties ? properties->FirstChildElement() : e->NextSiblingElement();
    }
    return {};
}

// A log line about art the demo does not have.
bool IsMissingArt(const std::wstring& line) {
    static const std::wregex art(
        LR"(could not be loaded|cannot be drawn|No find texture|No find model|no placement|is missing|)"
        LR"(no animation|no effect file|Load [a-z ]*model|Load mesh|Load koren transform|no usable|failed load model)");
    return std::regex_search(line, art);
}

class EffectDocs : public ::testing::Test {
protected:
    EffectDocs() { EXPECT_TRUE(testsupport::OpenWindow(core_, L"Docs")); }
    ~EffectDocs() override { qrncore::ClearModelCache(); }

    // Loads one entry; the problems it logged.
    void LoadEntry(const std::string& keyword, TiXmlElement* properties, const std::string& where) {
        SCOPED_TRACE(where + " " + keyword);
        const SEffectKind* kind = FindEffectKind(qrncore::Utf8ToWide(keyword));
        ASSERT_NE(kind, nullptr);
        ASSERT_NE(properties, nullptr);
        keywords_.insert(qrncore::ToUpperLatin(qrncore::Utf8ToWide(keyword)));
        if (!kind->Create) return;  // ROTATE: the scene reads its Speed
        log_.Clear();
        std::unique_ptr<qrngame::CBaseObject> object = CreateEffect(qrncore::Utf8ToWide(keyword), &core_);
        if (CSceneEffect* effect = AsSceneEffect(object.get()))
            effect->SetEntryNames(L"Data\\Level\\Docs_anim.xml", L"Docs");
        const std::wstring file = ModelFileOf(FirstModel(properties));
        if (kind->Flags & kEffectParticleEffect) {
            // The scene hands a particle effect its file before the load.
            std::wstring path;
            int infinity = 0;
            ReadAttribute(properties, "Infinity", infinity);
            if (ReadAttribute(properties, "Path", path))
                static_cast<ParticleEngine::CParticleEffect*>(object.get())->LoadEffect(path, infinity, nullptr, 11);
        }
        const int result = object->Load(properties, file.c_str(), 0);
        int art = 0;
        for (const std::wstring& line : log_.ProblemTexts()) {
            EXPECT_TRUE(IsMissingArt(line)) << testing::PrintToString(line);
            art += IsMissingArt(line) ? 1 : 0;
        }
        if (result < 0) {
            EXPECT_GT(art, 0) << "a failed load without a missing-art line";
        }
    }

    qrngame::CGameCore core_{qrncore::EPlatformBackend::Headless};
    testsupport::DemoData data_;
    testsupport::LogCatcher log_;
    std::set<std::wstring> keywords_;  // the kinds an example shows
};

TEST_F(EffectDocs, EveryWorkedExampleLoadsThroughItsKind) {
    ASSERT_GT(core_.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
    const std::vector<SExample> examples = SectionExamples();
    ASSERT_GE(examples.size(), 20u);
    int frames = 0;
    for (size_t i = 0; i < examples.size(); ++i) {
        const SExample& example = examples[i];
        const std::string where = "example " + std::to_string(i + 1) + " under " + example.heading;
        TiXmlDocument doc;
        ASSERT_TRUE(ParseXmlDocument(doc, example.xml, L"docs/formats.md")) << where << "\n" << example.xml;
        TiXmlElement* root = doc.RootElement();
        const std::string name = root->Value();
        if (name == "Objects") {
            for (TiXmlElement* entry = root->FirstChildElement("Object"); entry;
                 entry = entry->NextSiblingElement("Object"))
                LoadEntry(entry->Attribute("Type"), entry->FirstChildElement("Properties"), where);
        } else if (name == "Object") {
            LoadEntry(root->Attribute("Type"), root->FirstChildElement("Properties"), where);
        } else if (name == "Properties") {
            ASSERT_FALSE(example.heading.empty()) << where;
            LoadEntry(example.heading, root, where);
        } else {
            EXPECT_EQ(name, "Animation") << where;  // the frames file
            EXPECT_NE(root->FirstChildElement("Frames"), nullptr) << where;
            ++frames;
        }
    }
    EXPECT_EQ(frames, 1);
    // Every kind has an example here but the video object, whose section is
    // "Video objects in scenes".
    for (const wchar_t* keyword :
         {L"FIRE", L"DEREVO", L"MOLNII_ELEKTR", L"LUCHIPIL", L"PARTICLE", L"STRUYA", L"MOVE_TEXTURE", L"OBLAKA",
          L"ANIMATION3D", L"ANIMTEXTURE3D", L"LAMPA", L"BLESK", L"ROTATE", L"KACHANIE", L"MOVE_SPLINE",
          L"ANIM_TEXTURE_LOOP", L"ROBLIKI", L"MODEL_ANIMATOIN_LIST", L"LUCHI", L"ANIM_MODEL_LOOP", L"FRAME_ANIM",
          L"MOLNIA", L"RAIN", L"OTRAGENIE", L"FIRE_PART", L"PLAVAET", L"LISTOPAD", L"MAX_ANIM", L"PARTICLE_EFFECT",
          L"MORFING"})
        EXPECT_EQ(keywords_.count(keyword), 1u) << testing::PrintToString(std::wstring(keyword));
}

// The render settings the effects use by name, as the docs list them, are
// in the demo's "BaseSetings.xml"; the vertex layouts are the engine's own.
TEST_F(EffectDocs, TheRenderSettingsEffectsNameAreInTheDemosSettings) {
    ASSERT_GT(core_.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
    for (const wchar_t* name : {L"MT_PARTICLE", L"MT_PARTICLE_OVERLAY", L"MT_FIRE", L"MT_LUCHI_PIL", L"MT_STRUYA",
                                L"MT_TEXTURE_ALPHA_SMOOTH_OVERLAY", L"MT_TEXTURE_ALPHA_SMOOTH_SECONDTEX_MULTALPHA"})
        EXPECT_GE(core_.GetRender()->GetRenderSetingID(name), 0) << testing::PrintToString(std::wstring(name));
    for (const wchar_t* name : {L"XYZDiffuseTex1", L"XYZTex1"})
        EXPECT_GE(core_.GetRender()->GetDeclarationID(name), 0) << testing::PrintToString(std::wstring(name));
}

}  // namespace
