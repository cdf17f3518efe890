// Model files: named models with their placements, boxes and materials,
// look-up by name and number, point models, and what missing or broken
// files give.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QRNCore/ResourceFile.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/Utf.h"
#include "QRNGame/ModelCache.h"
#include "QRNGame/ModelFile.h"
#include "QRNGame/PointObject3D.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Support/Fixtures.h"
#include "Support/LogCatcher.h"

namespace {

using qrngame::CPointObject3D;
using qrngame::CStaticObject3D;
using qrnmath::Vec3f;

std::wstring Fixture(const char* name) { return testsupport::Fixture(std::string("fixtures/") + name); }

void ExpectNear(const Vec3f& actual, const Vec3f& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ModelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        qrncore::SetResourceReader({});
        qrngame::ClearModelCache();
    }
    void TearDown() override {
        qrncore::SetResourceReader({});
        qrngame::ClearModelCache();
    }
};

TEST_F(ModelFileTest, ModelByNameHasPlacementBoxAndMaterial) {
    CStaticObject3D key(nullptr);
    ASSERT_EQ(key.LoadModel(Fixture("scene.qrnm"), L"F_Key", 8, 0), 1);
    ExpectNear(key.GetPosition3D(), {100, 5, -50});
    ExpectNear(key.GetTempMatrix3D().TransformPoint({20, 0, 10}), {120, 5, -40});
    ExpectNear(key.GetAABBox().min, {-20, 0, -10});
    ExpectNear(key.GetAABBox().max, {20, 0, 10});

    const qrngame::CMesh* mesh = key.GetMesh();
    EXPECT_EQ(mesh->GetNameModel(), L"F_Key");
    ASSERT_EQ(mesh->GetSubMeshCount(), 1);
    EXPECT_EQ(mesh->GetSubMeshData(0)->vertices.size(), 4u);
    EXPECT_EQ(mesh->GetSubMeshData(0)->indices.size(), 6u);
    qrngame::SSubMeshState state;
    ASSERT_TRUE(mesh->GetSubMesh(0, state));
    EXPECT_EQ(state.material.diffuse, qrnmath::Vec4f(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(state.material.ambient, qrnmath::Vec4f(0.2f, 0.3f, 0.4f, 1.0f));
    EXPECT_EQ(state.material.specular, qrnmath::Vec4f(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(state.material.emissive, qrnmath::Vec4f(0.1f, 0.2f, 0.3f, 0.0f));
    EXPECT_FLOAT_EQ(state.material.power, 12.0f);
    EXPECT_EQ(state.renderSetting, L"MT_TEXTURE_ALPHA_SMOOTH_OVERLAY");
    EXPECT_EQ(mesh->GetTextureName(0, 0), L"Key.tga");
    EXPECT_EQ(mesh->GetTextureName(0, 1), L"Key_glow.tga");
    EXPECT_EQ(mesh->GetTextureName(0, 2), L"");

    // The base texture of a plain glTF material, and ambient defaulting to diffuse.
    CStaticObject3D back(nullptr);
    ASSERT_EQ(back.LoadModel(Fixture("scene.qrnm"), L"S_back", 8, 0), 1);
    EXPECT_EQ(back.GetMesh()->GetTextureName(0, 0), L"Back_01.jpg");
    ASSERT_TRUE(back.GetMesh()->GetSubMesh(0, state));
    EXPECT_EQ(state.renderSetting, L"MT_TEXTURE");
    EXPECT_EQ(state.material.ambient, state.material.diffuse);
}

TEST_F(ModelFileTest, ChildPlacementsAndSeveralParts) {
    // A child of a group turned by 90 degrees: its offset +x turns to -z.
    CStaticObject3D child(nullptr);
    ASSERT_EQ(child.LoadModel(Fixture("scene.qrnm"), L"Child_part", 8, 0), 1);
    ExpectNear(child.GetPosition3D(), {10, 0, 19});

    CStaticObject3D parts(nullptr);
    ASSERT_EQ(parts.LoadModel(Fixture("scene.qrnm"), L"Two_parts", 8, 0), 1);
    ASSERT_EQ(parts.GetMesh()->GetSubMeshCount(), 2);
    qrngame::SSubMeshState second;
    ASSERT_TRUE(parts.GetMesh()->GetSubMesh(1, second));
    EXPECT_FLOAT_EQ(second.material.diffuse.w, 0.5f);
    ExpectNear(parts.GetAABBox().min, {0, 0, 0});
    ExpectNear(parts.GetAABBox().max, {30, 2, 10});
}

// A mesh bound again starts from the new model's states: what was set on
// the old binding (alpha, smoothing, render setting, texture) is gone.
TEST_F(ModelFileTest, AMeshBoundAgainStartsFromTheNewModelsStates) {
    const std::wstring file = Fixture("scene.qrnm");
    CStaticObject3D fresh(nullptr);
    ASSERT_EQ(fresh.LoadModel(file, L"S_back", 8, 0), 1);
    qrngame::SSubMeshState expected;
    ASSERT_TRUE(fresh.GetMesh()->GetSubMesh(0, expected));

    CStaticObject3D object(nullptr);
    ASSERT_EQ(object.LoadModel(file, L"Two_parts", 8, 0), 1);
    auto& mesh = *object.GetMesh();
    mesh.SetAlphaAll(0.25f);
    mesh.SetAllSmooth(0);
    mesh.SetRenderSeting(0, 7);
    qrncore::CTexture texture;
    mesh.SetTexture(0, 1, &texture);

    ASSERT_EQ(object.LoadModel(file, L"S_back", 8, 0), 1);
    ASSERT_EQ(mesh.GetSubMeshCount(), 1);
    qrngame::SSubMeshState state;
    ASSERT_TRUE(mesh.GetSubMesh(0, state));
    EXPECT_EQ(state.material.diffuse.w, expected.material.diffuse.w);
    EXPECT_EQ(state.smooth, 1);
    EXPECT_EQ(state.renderSettingId, -1);
    EXPECT_EQ(state.renderSetting, expected.renderSetting);
    EXPECT_EQ(mesh.GetTexture(0, 1), nullptr);
    EXPECT_FALSE(mesh.GetSubMesh(1, state));
}

TEST_F(ModelFileTest, LookUpByNumberNameCaseAndMarkers) {
    const std::wstring file = Fixture("scene.qrnm");
    EXPECT_EQ(qrngame::GetModelCount(file), 5);  // groups and markers are no models

    struct Case {
        int index;
        const wchar_t* name;  // null: no such model
    };
    for (Case c : {Case{0, L"S_back"}, Case{1, L"F_Key"}, Case{4, L"Two_parts"}, Case{5, nullptr},
                   Case{-1, nullptr}}) {
        CStaticObject3D object(nullptr);
        int result = object.LoadModel(file, c.index, 15, 0);
        if (c.name) {
            EXPECT_EQ(result, 1) << c.index;
            EXPECT_EQ(object.GetMesh()->GetNameModel(), c.name);
        } else {
            EXPECT_LE(result, 0) << c.index;
            EXPECT_FALSE(object.IsLoaded());
        }
    }

    CStaticObject3D lower(nullptr);
    EXPECT_EQ(lower.LoadModel(file, L"f_key", 8, 0), 1);

    qrnmath::Mat4f matrix;
    EXPECT_EQ(qrngame::GetModelMatrixTransform(matrix, file, L"Marker"), 1);
    ExpectNear(matrix.GetTranslation(), {7, 8, 9});
    EXPECT_EQ(qrngame::GetModelMatrixTransform(matrix, file, L"F_Key"), 1);
    ExpectNear(matrix.GetTranslation(), {100, 5, -50});
    qrngame::SModelBox box;
    EXPECT_EQ(qrngame::GetModelAABBox(box, file, L"F_Key"), 1);
    ExpectNear(box.max, {20, 0, 10});

    // A placement without geometry is found as a transform, not as a model.
    CStaticObject3D marker(nullptr);
    EXPECT_LE(marker.LoadModel(file, L"Marker", 8, 0), 0);
    // Hit meshes come from binary glTF under the same rules.
    EXPECT_EQ(qrngame::GetModelMatrixTransform(matrix, Fixture("scene.qrnt"), L"Object_place_T"), 1);
    ExpectNear(matrix.GetTranslation(), {300, 0, -200});
}

TEST_F(ModelFileTest, MissingNamesAndFilesFailSafely) {
    testsupport::LogCatcher log;
    const std::wstring missing = Fixture("no_such_file.qrnm");
    qrnmath::Mat4f matrix = qrnmath::Mat4f::Translation(1, 2, 3);
    qrngame::SModelBox box;

    CStaticObject3D object(nullptr);
    EXPECT_EQ(object.LoadModel(Fixture("scene.qrnm"), L"F_Nothing", 8, 0), 0);
    EXPECT_EQ(qrngame::GetModelMatrixTransform(matrix, Fixture("scene.qrnm"), L"F_Nothing"), -1);
    EXPECT_EQ(matrix, qrnmath::Mat4f::Identity());

    EXPECT_EQ(object.LoadModel(missing, L"F_Key", 8, 0), 0);
    EXPECT_EQ(object.LoadModel(missing, 0, 8, 0), 0);
    EXPECT_EQ(qrngame::GetModelCount(missing), 0);
    EXPECT_EQ(qrngame::GetModelMatrixTransform(matrix, missing, L"F_Key"), -1);
    EXPECT_EQ(qrngame::GetModelAABBox(box, missing, L"F_Key"), -1);
    EXPECT_EQ(object.LoadModel(Fixture("broken.qrnm"), L"F_Key", 8, 0), 0);
    EXPECT_FALSE(object.IsLoaded());
    EXPECT_EQ(object.Render(), 0);  // an empty object draws nothing, safely

    // Each bad file is reported once, not on every look-up.
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"no_such_file.qrnm"), 1);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"broken.qrnm"), 1);
}

TEST_F(ModelFileTest, BrokenPartIsSkippedAndTheRestLoads) {
    const std::wstring file = Fixture("bad_part.qrnm");
    CStaticObject3D broken(nullptr), whole(nullptr);
    ASSERT_EQ(broken.LoadModel(file, L"Broken_part", 8, 0), 1);
    EXPECT_EQ(broken.GetMesh()->GetSubMeshCount(), 1);
    EXPECT_EQ(whole.LoadModel(file, L"Whole", 8, 0), 1);
}

TEST_F(ModelFileTest, FileIsReadOnceThroughTheHookWhateverTheNameCase) {
    int reads = 0;
    qrncore::SetResourceReader([&](const std::wstring& name, std::string& bytes) {
        ++reads;
        return qrncore::ReadDiskFile(name, bytes);
    });
    CStaticObject3D a(nullptr), b(nullptr);
    EXPECT_EQ(a.LoadModel(Fixture("scene.qrnm"), L"F_Key", 8, 0), 1);
    std::wstring other = qrncore::ToUpperLatin(Fixture("scene.qrnm"));
    for (wchar_t& c : other)
        if (c == L'/') c = L'\\';
    EXPECT_EQ(b.LoadModel(other, L"S_back", 8, 0), 1);
    EXPECT_EQ(reads, 1);
}

TEST_F(ModelFileTest, PointModelsComeFromThePointFile) {
    EXPECT_EQ(qrngame::PointFileName(L"Data\\Level\\Back_01.qrnm"), L"Data\\Level\\Back_01.qrnP");
    EXPECT_EQ(qrngame::PointFileName(L"Back_01.qrnP"), L"Back_01.qrnP");
    EXPECT_EQ(qrngame::PointFileName(L""), L"");

    // Named by the model file or by the point file itself.
    for (const char* file : {"scene.qrnm", "scene.qrnP"}) {
        CPointObject3D path(nullptr);
        ASSERT_EQ(path.LoadModel(Fixture(file), L"PSpline", 9, 0), 1) << file;
        ASSERT_EQ(path.GetCountPoint(), 5);
        ExpectNear(path.GetPoint(0, false), {0, 0, 0});
        ExpectNear(path.GetPoint(0, true), {10, 0, 0});
        ExpectNear(path.GetPoint(3, true), {10, 10, 100});
        ExpectNear(path.GetMesh()->GetPoint(4, true), {-40, 0, 0});
        ExpectNear(path.GetPoint(5, true), {0, 0, 0});
    }
    CPointObject3D other(nullptr);
    EXPECT_EQ(other.LoadModel(Fixture("scene.qrnm"), 1, 9, 0), 1);
    EXPECT_EQ(other.GetMesh()->GetNameModel(), L"PBliki");
    EXPECT_EQ(other.LoadModel(Fixture("scene.qrnm"), L"PNothing", 9, 0), 0);
    EXPECT_EQ(other.GetCountPoint(), 0);
}

TEST_F(ModelFileTest, MeshInstancesKeepTheirOwnState) {
    CStaticObject3D a(nullptr), b(nullptr);
    ASSERT_EQ(a.LoadModel(Fixture("scene.qrnm"), L"F_Key", 8, 0), 1);
    ASSERT_EQ(b.GetMesh()->Clone(*a.GetMesh(), 2), 1);
    a.GetMesh()->SetAlphaAll(0.25f);
    int count = 0;
    qrngame::SModelVertex* vertices = a.GetMesh()->LockVertices(0, count);
    ASSERT_EQ(count, 4);
    vertices[0].position = {1000, 0, 0};
    a.GetMesh()->UnlockVertices(0);

    qrngame::SSubMeshState state;
    b.GetMesh()->GetSubMesh(0, state);
    EXPECT_FLOAT_EQ(state.material.diffuse.w, 1.0f);
    EXPECT_NE(b.GetMesh()->GetVertices(0)[0].position.x, 1000.0f);
    EXPECT_EQ(a.GetMesh()->GetVertices(0)[0].position.x, 1000.0f);
}

}  // namespace

namespace {

qrngame::SModelFile ParseFixture(const char* name) {
    std::string bytes;
    EXPECT_TRUE(qrncore::ReadDiskFile(Fixture(name), bytes)) << name;
    qrngame::SModelFile file;
    std::wstring error, warning;
    EXPECT_TRUE(qrngame::ParseModelFile(bytes, Fixture(name), {}, file, error, warning)) << name;
    EXPECT_EQ(warning, L"") << name;
    return file;
}

// The demo's files are binary, hand-made ones JSON: one content, one result.
TEST(ModelFileParse, BinaryAndJsonFormsLoadToIdenticalMeshes) {
    const qrngame::SModelFile json = ParseFixture("scene.qrnm");
    const qrngame::SModelFile binary = ParseFixture("scene_binary.qrnm");
    ASSERT_EQ(json.models.size(), 5u);
    ASSERT_EQ(binary.models.size(), json.models.size());
    EXPECT_EQ(binary.modelIndex, json.modelIndex);
    EXPECT_EQ(binary.placements, json.placements);
    for (size_t m = 0; m < json.models.size(); ++m) {
        const auto& a = json.models[m];
        const auto& b = binary.models[m];
        SCOPED_TRACE(testing::Message() << "model " << m);
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.transform, a.transform);
        EXPECT_EQ(b.box.min, a.box.min);
        EXPECT_EQ(b.box.max, a.box.max);
        EXPECT_EQ(b.points, a.points);
        ASSERT_EQ(b.subMeshes.size(), a.subMeshes.size());
        for (size_t i = 0; i < a.subMeshes.size(); ++i) {
            const auto& x = a.subMeshes[i];
            const auto& y = b.subMeshes[i];
            ASSERT_EQ(y.vertices.size(), x.vertices.size());
            for (size_t v = 0; v < x.vertices.size(); ++v) {
                EXPECT_EQ(y.vertices[v].position, x.vertices[v].position);
                EXPECT_EQ(y.vertices[v].normal, x.vertices[v].normal);
                EXPECT_EQ(y.vertices[v].uv, x.vertices[v].uv);
            }
            EXPECT_EQ(y.indices, x.indices);
            EXPECT_EQ(y.material.diffuse, x.material.diffuse);
            EXPECT_EQ(y.material.ambient, x.material.ambient);
            EXPECT_EQ(y.material.specular, x.material.specular);
            EXPECT_EQ(y.material.emissive, x.material.emissive);
            EXPECT_EQ(y.material.power, x.material.power);
            EXPECT_EQ(y.materialName, x.materialName);
            EXPECT_EQ(y.renderSetting, x.renderSetting);
            for (int t = 0; t < qrngame::kModelTextureStages; ++t) EXPECT_EQ(y.textures[t], x.textures[t]);
        }
    }
}

void PutU32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
}

uint32_t GetU32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// Lengths in a binary file are checked against the bytes there: a file whose
// chunks run past its end, or whose JSON asks for more than its BIN chunk
// holds, is one unreadable file, never a read past the end.
TEST(ModelFileParse, BinaryFilesWithLyingLengthsAreRejected) {
    std::string whole;
    ASSERT_TRUE(qrncore::ReadDiskFile(Fixture("scene_binary.qrnm"), whole));
    const size_t jsonLength = GetU32(whole, 12);
    const size_t binAt = 20 + jsonLength;
    ASSERT_LT(binAt + 8, whole.size());
    const uint32_t binLength = GetU32(whole, binAt);
    struct SCase {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    const std::vector<SCase> cases = {
        {"file length past the end", [](std::string& b) { PutU32(b, 8, static_cast<uint32_t>(b.size() + 4)); }},
        {"JSON chunk past the end", [](std::string& b) { PutU32(b, 12, static_cast<uint32_t>(b.size())); }},
        // The glTF library itself would take this one and read 8 bytes past
        // the end: the chunk's length counted from its header, and the
        // buffer asking for all of it.
        {"BIN chunk past the end by its header",
         [&](std::string& b) {
             const std::string chunk = std::to_string(b.size() - binAt);
             const std::string real = std::to_string(binLength);
             const size_t at = b.find("\"byteLength\": " + real + "}]");
             ASSERT_NE(at, std::string::npos);
             ASSERT_EQ(chunk.size(), real.size());
             b.replace(at + 14, real.size(), chunk);
             PutU32(b, binAt, static_cast<uint32_t>(b.size() - binAt));
         }},
        {"BIN chunk cut short", [&](std::string& b) { b.resize(binAt + 8 + binLength / 2); PutU32(b, 8, static_cast<uint32_t>(b.size())); }},
        {"BIN chunk header cut", [&](std::string& b) { b.resize(binAt + 4); PutU32(b, 8, static_cast<uint32_t>(b.size())); }},
        {"JSON asks for more than the BIN chunk holds",
         [&](std::string& b) {
             const size_t at = b.find("\"byteLength\": ", b.find("\"buffers\""));
             ASSERT_NE(at, std::string::npos);
             b.replace(at, 14, "\"byteLength\":9");  // 9 followed by the real digits: larger
         }},
    };
    for (const SCase& c : cases) {
        std::string damaged = whole;
        c.damage(damaged);
        qrngame::SModelFile file;
        std::wstring error, warning;
        EXPECT_FALSE(qrngame::ParseModelFile(damaged, L"damaged.qrnm", {}, file, error, warning)) << c.what;
        EXPECT_NE(error, L"") << c.what;
    }
}

// JSON text that is not UTF-8 is no model file; nesting however deep in a
// part the reader keeps as it stands (extras) is refused or read, never a
// crash.
TEST(ModelFileParse, JsonTextOutsideTheFormatIsRefused) {
    const std::string deep(100000, '[');
    struct SCase {
        const char* what;
        std::string text;
        bool loads;
    };
    const std::vector<SCase> cases = {
        {"plain file", R"({"asset":{"version":"2.0"},"nodes":[{"name":"Marker"}]})", true},
        {"a name not in UTF-8", "{\"asset\":{\"version\":\"2.0\"},\"nodes\":[{\"name\":\"M\xC3\x28\"}]}", false},
        {"a name cut inside a character", "{\"asset\":{\"version\":\"2.0\"},\"nodes\":[{\"name\":\"M\xE2\x82\"}]}", false},
        {"brackets and escaped quotes in a name", R"({"asset":{"version":"2.0"},"nodes":[{"name":"[\"{\\\"[\\"}]})", true},
        {"more brackets in a name than arrays may nest",
         R"({"asset":{"version":"2.0"},"nodes":[{"name":"\")" + deep.substr(0, 1000) + R"("}]})", true},
        {"a name in UTF-8", "{\"asset\":{\"version\":\"2.0\"},\"nodes\":[{\"name\":\"M\xC3\xA9\"}]}", true},
        {"extras nested past any stack",
         R"({"asset":{"version":"2.0"},"nodes":[{"name":"Marker","extras":)" + deep + std::string(100000, ']') + "}]}",
         false},
    };
    for (const SCase& c : cases) {
        qrngame::SModelFile file;
        std::wstring error, warning;
        const bool loaded = qrngame::ParseModelFile(c.text, L"text.qrnm", {}, file, error, warning);
        EXPECT_EQ(loaded, c.loads) << c.what;
        EXPECT_EQ(error.empty(), c.loads) << c.what;
        if (c.loads) {
            EXPECT_EQ(file.placements.size(), 1u) << c.what;
        }
    }
}

TEST(ModelFileParse, TruncatedOrDamagedFilesNeverCrash) {
    std::string whole;
    ASSERT_TRUE(qrncore::ReadDiskFile(Fixture("scene.qrnt"), whole));
    qrngame::ModelByteReader noFiles = [](const std::wstring&, std::string&) { return false; };
    qrngame::SModelFile file;
    std::wstring error, warning;
    ASSERT_TRUE(qrngame::ParseModelFile(whole, L"scene.qrnt", noFiles, file, error, warning));

    // Every cut and some flipped bytes: a failure or fewer parts, never a crash.
    for (size_t length = 0; length < whole.size(); length += 7)
        qrngame::ParseModelFile(whole.substr(0, length), L"cut.qrnt", noFiles, file, error, warning);
    for (size_t at = 12; at < whole.size(); at += 13) {
        std::string damaged = whole;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        if (!qrngame::ParseModelFile(damaged, L"damaged.qrnt", noFiles, file, error, warning)) continue;
        for (const auto& model : file.models) {
            for (const auto& sub : model.subMeshes) {
                for (uint32_t index : sub.indices) ASSERT_LT(index, sub.vertices.size());
            }
        }
    }
}

}  // namespace
