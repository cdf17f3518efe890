// Model files: named models with their placements, boxes and materials,
// look-up by name and number, point models, and what missing or broken
// files give.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QRNCore/ResourceFile.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/Model/GltfRead.h"
#include "QRNCore/Model/GltfSubset.h"
#include "QRNCore/Utf.h"
#include "QRNGame/ModelCache.h"
#include "QRNGame/ModelFile.h"
#include "QRNGame/PointObject3D.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Support/Fixtures.h"
#include "Support/GlbEdit.h"
#include "Support/LogCatcher.h"
#include "Support/SameModelFile.h"

namespace {

using qrngame::CPointObject3D;
using testsupport::GetU32;
using testsupport::PutU32;
using testsupport::SBothWays;
using testsupport::SubsetReads;
using testsupport::WithJson;
using qrngame::CStaticObject3D;
using qrnmath::Vec3f;

// Adds the folder and turns the narrow name into the wide path that the loaders take. The inner
// call must stay qualified, because this helper has the same name.
std::wstring Fixture(const char* name) { return testsupport::Fixture(std::string("fixtures/") + name); }

// Compares each component within an absolute 1e-4, since placements go through matrix products and
// a rotation that need not give exact values. A failure is reported at the lines in here, not at
// the caller's, and the test goes on after it.
void ExpectNear(const Vec3f& actual, const Vec3f& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Gives each test the plain disk reader and an empty model cache. Both are global state: without
// the reset, a model cached by one test would spare the next one its read, and the tests that
// count reads or logged errors would depend on the order they run in.
class ModelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        qrncore::SetResourceReader({});
        qrngame::ClearModelCache();
    }
    void TearDown() override {
        // The reader has to be removed here because a test may install a lambda that captures its
        // own locals by reference. Left in place, it would be called after those locals are gone.
        qrncore::SetResourceReader({});
        qrngame::ClearModelCache();
    }
};

// Follows one model from the file to the object: its placement, its box, its geometry, and then
// the material state of its single sub mesh.
TEST_F(ModelFileTest, ModelByNameHasPlacementBoxAndMaterial) {
    CStaticObject3D key(nullptr);
    ASSERT_EQ(key.LoadModel(Fixture("scene.qrnm"), L"F_Key", 8, 0), 1);
    ExpectNear(key.GetPosition3D(), {100, 5, -50});
    // F_Key's placement is a plain shift, so the model's corner (20, 0, 10) lands at (100 + 20, 5
    // + 0, -50 + 10) = (120, 5, -40).
    ExpectNear(key.GetTempMatrix3D().TransformPoint({20, 0, 10}), {120, 5, -40});
    // The box stays in the model's own space: its corners lie around the origin and don't include
    // the shift by (100, 5, -50).
    ExpectNear(key.GetAABBox().min, {-20, 0, -10});
    ExpectNear(key.GetAABBox().max, {20, 0, 10});

    const qrngame::CMesh* mesh = key.GetMesh();
    EXPECT_EQ(mesh->GetNameModel(), L"F_Key");
    ASSERT_EQ(mesh->GetSubMeshCount(), 1);
    // Four shared corners and six indices: a quad drawn as two triangles of three indices each.
    EXPECT_EQ(mesh->GetSubMeshData(0)->vertices.size(), 4u);
    EXPECT_EQ(mesh->GetSubMeshData(0)->indices.size(), 6u);
    qrngame::SSubMeshState state;
    ASSERT_TRUE(mesh->GetSubMesh(0, state));
    EXPECT_EQ(state.material.diffuse, qrnmath::Vec4f(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(state.material.ambient, qrnmath::Vec4f(0.2f, 0.3f, 0.4f, 1.0f));
    EXPECT_EQ(state.material.specular, qrnmath::Vec4f(0.5f, 0.5f, 0.5f, 1.0f));
    // The fourth component of the emissive colour comes out as 0, unlike the other three colours,
    // where it is 1.
    EXPECT_EQ(state.material.emissive, qrnmath::Vec4f(0.1f, 0.2f, 0.3f, 0.0f));
    EXPECT_FLOAT_EQ(state.material.power, 12.0f);
    EXPECT_EQ(state.renderSetting, L"MT_TEXTURE_ALPHA_SMOOTH_OVERLAY");
    EXPECT_EQ(mesh->GetTextureName(0, 0), L"Key.tga");
    EXPECT_EQ(mesh->GetTextureName(0, 1), L"Key_glow.tga");
    // The first argument is the sub mesh and the second the texture stage. A stage without a
    // texture gives an empty name, not a failure.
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
    // The group stands at (10, 0, 20) and the child is offset by (1, 0, 0) within it. The quarter
    // turn makes that offset (0, 0, -1), so the child ends at (10, 0, 19). Adding the two offsets
    // without the turn would give (11, 0, 20).
    ExpectNear(child.GetPosition3D(), {10, 0, 19});

    CStaticObject3D parts(nullptr);
    ASSERT_EQ(parts.LoadModel(Fixture("scene.qrnm"), L"Two_parts", 8, 0), 1);
    // Stops the test here if a part was lost, since the checks below read sub mesh 1.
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
    // A second object loaded straight from the file supplies the expected states, so the test
    // needn't repeat the fixture's values and still holds if they change.
    CStaticObject3D fresh(nullptr);
    ASSERT_EQ(fresh.LoadModel(file, L"S_back", 8, 0), 1);
    qrngame::SSubMeshState expected;
    ASSERT_TRUE(fresh.GetMesh()->GetSubMesh(0, expected));

    CStaticObject3D object(nullptr);
    ASSERT_EQ(object.LoadModel(file, L"Two_parts", 8, 0), 1);
    // This reference is kept across the second LoadModel below, so the test relies on the object
    // binding the same mesh again in place rather than replacing it.
    auto& mesh = *object.GetMesh();
    // Each of these calls moves a state away from what binding gives, so that any state carried
    // over shows up in the checks after the second load.
    mesh.SetAlphaAll(0.25f);
    mesh.SetAllSmooth(0);
    mesh.SetRenderSeting(0, 7);
    // A local texture declared after the object, so it is destroyed before the object is. The
    // second load must therefore drop the pointer to it, which the null check on stage 1 confirms.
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
    // Two_parts had two sub meshes and S_back has one, so index 1 must now be refused instead of
    // giving the old second part.
    EXPECT_FALSE(mesh.GetSubMesh(1, state));
}

TEST_F(ModelFileTest, LookUpByNumberNameCaseAndMarkers) {
    const std::wstring file = Fixture("scene.qrnm");
    EXPECT_EQ(qrngame::GetModelCount(file), 5);  // groups and markers are no models

    struct Case {
        int index;
        const wchar_t* name;  // null: no such model
    };
    // The five models have the numbers 0 to 4, in file order. 5 is the first number past the end
    // and -1 the last before the start, so both limits of the range check are tried.
    for (Case c : {Case{0, L"S_back"}, Case{1, L"F_Key"}, Case{4, L"Two_parts"}, Case{5, nullptr},
                   Case{-1, nullptr}}) {
        CStaticObject3D object(nullptr);
        int result = object.LoadModel(file, c.index, 15, 0);
        if (c.name) {
            EXPECT_EQ(result, 1) << c.index;
            EXPECT_EQ(object.GetMesh()->GetNameModel(), c.name);
        } else {
            // Any result of zero or less counts as a failure here, so the exact value isn't
            // pinned. The object must also stay unloaded.
            EXPECT_LE(result, 0) << c.index;
            EXPECT_FALSE(object.IsLoaded());
        }
    }

    CStaticObject3D lower(nullptr);
    // No model is spelled this way, so the look-up has to fall back to a comparison that ignores
    // case.
    EXPECT_EQ(lower.LoadModel(file, L"f_key", 8, 0), 1);

    qrnmath::Mat4f matrix;
    // A transform look-up takes in nodes without a mesh, which the model look-up leaves out. The
    // same matrix is reused below, so each successful call has to overwrite it completely.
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
    // Has to exist before the first load, because the error counts at the end include what the
    // very first look-up logs.
    testsupport::LogCatcher log;
    const std::wstring missing = Fixture("no_such_file.qrnm");
    // Starts as something other than identity, so that the identity found after the failed look-up
    // proves the function reset it.
    qrnmath::Mat4f matrix = qrnmath::Mat4f::Translation(1, 2, 3);
    qrngame::SModelBox box;

    CStaticObject3D object(nullptr);
    // The failure values differ by function: loading a model gives 0, while the look-ups of a
    // transform or a box give -1.
    EXPECT_EQ(object.LoadModel(Fixture("scene.qrnm"), L"F_Nothing", 8, 0), 0);
    EXPECT_EQ(qrngame::GetModelMatrixTransform(matrix, Fixture("scene.qrnm"), L"F_Nothing"), -1);
    EXPECT_EQ(matrix, qrnmath::Mat4f::Identity());

    // Five look-ups of the same absent file follow: by name, by number, the model count, the
    // transform and the box. Together they may log one error, so the failure has to be remembered
    // along with the file name.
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
    // The damaged part is left out and the other one kept, so the model still loads with a result
    // of 1. A count of 0 or 2 would mean that the whole model was lost or that the bad part was
    // let through.
    EXPECT_EQ(broken.GetMesh()->GetSubMeshCount(), 1);
    EXPECT_EQ(whole.LoadModel(file, L"Whole", 8, 0), 1);
}

TEST_F(ModelFileTest, FileIsReadOnceThroughTheHookWhateverTheNameCase) {
    int reads = 0;
    // The hook only counts and then passes the request on to the disk, so loading works as usual
    // while each real read is seen.
    qrncore::SetResourceReader([&](const std::wstring& name, std::string& bytes) {
        ++reads;
        return qrncore::ReadDiskFile(name, bytes);
    });
    CStaticObject3D a(nullptr), b(nullptr);
    EXPECT_EQ(a.LoadModel(Fixture("scene.qrnm"), L"F_Key", 8, 0), 1);
    // Spells the same file in upper case and with backslashes. Where file names are
    // case-sensitive, this spelling names no file on disk, so the second load can succeed only if
    // the cache brings both spellings to one key before reading.
    std::wstring other = qrncore::ToUpperLatin(Fixture("scene.qrnm"));
    for (wchar_t& c : other)
        if (c == L'/') c = L'\\';
    // Asks for a different model than the first load did, which shows that the cache holds the
    // whole file and not just the model first asked for.
    EXPECT_EQ(b.LoadModel(other, L"S_back", 8, 0), 1);
    EXPECT_EQ(reads, 1);
}

TEST_F(ModelFileTest, PointModelsComeFromThePointFile) {
    // The point file's name is the model file's with the ending .qrnP in place of .qrnm. A name
    // that already has that ending, or an empty one, comes back unchanged, so the function can be
    // applied to either kind of name.
    EXPECT_EQ(qrngame::PointFileName(L"Data\\Level\\Back_01.qrnm"), L"Data\\Level\\Back_01.qrnP");
    EXPECT_EQ(qrngame::PointFileName(L"Back_01.qrnP"), L"Back_01.qrnP");
    EXPECT_EQ(qrngame::PointFileName(L""), L"");

    // Named by the model file or by the point file itself.
    for (const char* file : {"scene.qrnm", "scene.qrnP"}) {
        CPointObject3D path(nullptr);
        ASSERT_EQ(path.LoadModel(Fixture(file), L"PSpline", 9, 0), 1) << file;
        ASSERT_EQ(path.GetCountPoint(), 5);
        // The flag decides which form of the point is returned: point 0 is (0, 0, 0) without it
        // and (10, 0, 0) with it.
        ExpectNear(path.GetPoint(0, false), {0, 0, 0});
        ExpectNear(path.GetPoint(0, true), {10, 0, 0});
        ExpectNear(path.GetPoint(3, true), {10, 10, 100});
        ExpectNear(path.GetMesh()->GetPoint(4, true), {-40, 0, 0});
        // Five points have the indices 0 to 4, so 5 is one past the end. It gives zeros instead of
        // reading outside the list.
        ExpectNear(path.GetPoint(5, true), {0, 0, 0});
    }
    CPointObject3D other(nullptr);
    EXPECT_EQ(other.LoadModel(Fixture("scene.qrnm"), 1, 9, 0), 1);
    EXPECT_EQ(other.GetMesh()->GetNameModel(), L"PBliki");
    EXPECT_EQ(other.LoadModel(Fixture("scene.qrnm"), L"PNothing", 9, 0), 0);
    // The object held PBliki before this failed load. The count of 0 shows that a failed load
    // empties it rather than leaving the old points in place.
    EXPECT_EQ(other.GetCountPoint(), 0);
}

TEST_F(ModelFileTest, MeshInstancesKeepTheirOwnState) {
    CStaticObject3D a(nullptr), b(nullptr);
    ASSERT_EQ(a.LoadModel(Fixture("scene.qrnm"), L"F_Key", 8, 0), 1);
    // The second object has loaded nothing, so its mesh must exist beforehand to be the target of
    // the copy.
    ASSERT_EQ(b.GetMesh()->Clone(*a.GetMesh(), 2), 1);
    a.GetMesh()->SetAlphaAll(0.25f);
    int count = 0;
    // The lock gives direct access to the first mesh's own vertices and reports their number
    // through the second argument. That number is checked before anything is written.
    qrngame::SModelVertex* vertices = a.GetMesh()->LockVertices(0, count);
    ASSERT_EQ(count, 4);
    vertices[0].position = {1000, 0, 0};
    a.GetMesh()->UnlockVertices(0);

    qrngame::SSubMeshState state;
    b.GetMesh()->GetSubMesh(0, state);
    EXPECT_FLOAT_EQ(state.material.diffuse.w, 1.0f);
    EXPECT_NE(b.GetMesh()->GetVertices(0)[0].position.x, 1000.0f);
    // Confirms that the write really reached the first mesh. Without this, the check on the clone
    // would also pass if the write had been lost.
    EXPECT_EQ(a.GetMesh()->GetVertices(0)[0].position.x, 1000.0f);
}

}  // namespace

namespace {

// Parses the bytes directly, past the model cache and without a reader for further files, and
// treats any warning as a failure. It uses EXPECT because the ASSERT macros can't be used in a
// function that returns a value. After a failed parse the caller therefore gets a file that may be
// empty, and should check its size.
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
    // Fixes the number of models first, since two files that both came out empty would compare
    // equal in everything below.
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
        // The sizes are asserted, not just expected, because the loops below index both files by
        // the counts of the JSON one.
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

// Lengths in a binary file are checked against the bytes there: a file whose
// chunks run past its end, or whose JSON asks for more than its BIN chunk
// holds, is one unreadable file, never a read past the end.
TEST(ModelFileParse, BinaryFilesWithLyingLengthsAreRejected) {
    std::string whole;
    ASSERT_TRUE(qrncore::ReadDiskFile(Fixture("scene_binary.qrnm"), whole));
    // A binary glTF file begins with a 12-byte header that holds the total length at offset 8. The
    // JSON chunk follows, with its length at 12, its type at 16 and its text from 20. With 1000
    // bytes of JSON, the BIN chunk's length would be at 1020 and its data at 1028.
    const size_t jsonLength = GetU32(whole, 12);
    const size_t binAt = 20 + jsonLength;
    ASSERT_LT(binAt + 8, whole.size());
    const uint32_t binLength = GetU32(whole, binAt);
    struct SCase {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    // Each case falsifies one thing and keeps the rest consistent. The cases that shorten the file
    // also write the new total length at offset 8; otherwise the check of that length would refuse
    // them and the chunk checks would go untried.
    const std::vector<SCase> cases = {
        {"file length past the end", [](std::string& b) { PutU32(b, 8, static_cast<uint32_t>(b.size() + 4)); }},
        {"JSON chunk past the end", [](std::string& b) { PutU32(b, 12, static_cast<uint32_t>(b.size())); }},
        // The glTF library itself would take this one and read 8 bytes past
        // the end: the chunk's length counted from its header, and the
        // buffer asking for all of it.
        {"BIN chunk past the end by its header",
         [&](std::string& b) {
             // The chunk's size counted with its 8-byte header: for 912 bytes of data this is 920.
             const std::string chunk = std::to_string(b.size() - binAt);
             const std::string real = std::to_string(binLength);
             // The closing brace and bracket tie the match to the last entry of a list, so that a
             // buffer view of the same length inside its own list isn't taken for the buffer.
             const size_t at = b.find("\"byteLength\": " + real + "}]");
             ASSERT_NE(at, std::string::npos);
             // Both numbers need the same count of digits. A longer one would shift the BIN chunk,
             // and the length written at binAt below would land in the wrong place. A failed
             // ASSERT leaves only this lambda; the loop then parses the file as it is and reports
             // it again.
             ASSERT_EQ(chunk.size(), real.size());
             b.replace(at + 14, real.size(), chunk);
             PutU32(b, binAt, static_cast<uint32_t>(b.size() - binAt));
         }},
        {"BIN chunk cut short", [&](std::string& b) { b.resize(binAt + 8 + binLength / 2); PutU32(b, 8, static_cast<uint32_t>(b.size())); }},
        {"BIN chunk header cut", [&](std::string& b) { b.resize(binAt + 4); PutU32(b, 8, static_cast<uint32_t>(b.size())); }},
        {"JSON asks for more than the BIN chunk holds",
         [&](std::string& b) {
             // Searches from the buffers section on, because the buffer views have byteLength
             // members too.
             const size_t at = b.find("\"byteLength\": ", b.find("\"buffers\""));
             ASSERT_NE(at, std::string::npos);
             // The 9 takes the place of the space, so 14 characters replace 14 and the chunk
             // lengths stay true. A length of 912 becomes 9912.
             b.replace(at, 14, "\"byteLength\":9");  // 9 followed by the real digits: larger
         }},
    };
    for (const SCase& c : cases) {
        // Damages a fresh copy each time, as the offsets captured above hold only for the whole
        // file.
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
    // Enough open brackets to exhaust the stack of a parser that recurses once per level without a
    // limit.
    const std::string deep(100000, '[');
    struct SCase {
        const char* what;
        std::string text;
        bool loads;
    };
    // The cases with broken UTF-8 use ordinary literals, since a raw string would keep the byte
    // escapes as text. C3 opens a two-byte character, which 28 can't complete but A9 can; E2 82
    // are the first two bytes of a three-byte one. The cases with brackets inside a name check
    // that a nesting count ignores what stands within strings, including after an escaped quote.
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
        // The error text must be set exactly when the parse fails: a refusal without a reason is
        // as wrong as a reason given for a file that loaded.
        EXPECT_EQ(error.empty(), c.loads) << c.what;
        if (c.loads) {
            EXPECT_EQ(file.placements.size(), 1u) << c.what;
        }
    }
}

TEST(ModelFileParse, TruncatedOrDamagedFilesNeverCrash) {
    std::string whole;
    ASSERT_TRUE(qrncore::ReadDiskFile(Fixture("scene.qrnt"), whole));
    // Refuses every request for a further file, so each result depends on the damaged bytes alone.
    qrngame::ModelByteReader noFiles = [](const std::wstring&, std::string&) { return false; };
    qrngame::SModelFile file;
    std::wstring error, warning;
    // The undamaged file has to load first; if it didn't, the loops below would only exercise the
    // earliest refusal.
    ASSERT_TRUE(qrngame::ParseModelFile(whole, L"scene.qrnt", noFiles, file, error, warning));

    // Every cut and some flipped bytes: a failure or fewer parts, never a crash.
    for (size_t length = 0; length < whole.size(); length += 7)
        qrngame::ParseModelFile(whole.substr(0, length), L"cut.qrnt", noFiles, file, error, warning);
    // Starts after the 12-byte file header, so that the damage reaches the chunks instead of being
    // turned away at the header. As 13 is one more than a multiple of 4, the flips move through
    // all four byte positions of the aligned values: 12, 25, 38, 51.
    for (size_t at = 12; at < whole.size(); at += 13) {
        std::string damaged = whole;
        // An exclusive or with a non-zero value changes the byte whatever it held, so no round
        // tests the undamaged file.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        if (!qrngame::ParseModelFile(damaged, L"damaged.qrnt", noFiles, file, error, warning)) continue;
        for (const auto& model : file.models) {
            for (const auto& sub : model.subMeshes) {
                // A file may still load after damage, but then no index may point past its part's
                // vertices, because code that follows the indices would read outside the list.
                for (uint32_t index : sub.indices) ASSERT_LT(index, sub.vertices.size());
            }
        }
    }
}

// A name given to two nodes stands for the first of them, in the models and
// in the placements alike; a name not found exactly is found without regard
// to case, among the models in file order and among the placements in name
// order.
TEST(ModelFileParse, NamesGivenTwiceStandForTheirFirstNode) {
    std::string text;
    ASSERT_TRUE(qrncore::ReadDiskFile(Fixture("scene.qrnm"), text));
    // Gives a later model the name of F_Key, a group the name of the model Two_parts, and the
    // marker F_Key's name in lower case. The names may change in length because a text file stores
    // no chunk lengths. The first pair spells out its type, as the list's type can't be deduced
    // from braces alone.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"name\": \"K_Key_01\"", "\"name\": \"F_Key\""},
                                   {"\"name\": \"Group\"", "\"name\": \"Two_parts\""},
                                   {"\"name\": \"Marker\"", "\"name\": \"f_key\""}}) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    qrngame::SModelFile file;
    std::wstring error, warning;
    ASSERT_TRUE(qrngame::ParseModelFile(text, L"twice.qrnm", {}, file, error, warning));
    ASSERT_EQ(file.models.size(), 5u);  // S_back, F_Key, F_Key, Child_part, Two_parts
    struct SCase {
        const wchar_t* name;
        int model;
        Vec3f placedAt;
    };
    // Models and placements are searched separately, so one name may lead to different nodes. The
    // name f_key matches a placement exactly but a model only by case. F_KEY matches neither
    // exactly, and among the placements F_Key sorts before f_key because capitals come first.
    const SCase cases[] = {
        {L"F_Key", 1, {100, 5, -50}},     // the first of two models
        {L"Two_parts", 4, {10, 0, 20}},   // a group node first, then the model
        {L"f_key", 1, {7, 8, 9}},         // the marker's own name; the model by case
        {L"F_KEY", 1, {100, 5, -50}},     // by case: the first model, the first name in order
        {L"two_PARTS", 4, {10, 0, 20}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(qrncore::WideToUtf8(c.name));
        EXPECT_EQ(file.FindModel(c.name), c.model);
        const qrnmath::Mat4f* placement = file.FindPlacement(c.name);
        ASSERT_NE(placement, nullptr);
        ExpectNear(placement->GetTranslation(), c.placedAt);
    }
    // The old names are gone after the renaming. A model not found gives -1, a placement not found
    // a null pointer.
    EXPECT_EQ(file.FindModel(L"Group"), -1);
    EXPECT_EQ(file.FindPlacement(L"Marker"), nullptr);
}

// Every model file of the demo and the tests, binary or text: the engine's
// reader gives what the library gives, and takes the demo's files itself,
// all but the animated ones, which the model animations read with the
// library.
TEST(ModelFileParse, ModelFilesReadTheSameByTheEngineAndByTheLibrary) {
    namespace fs = std::filesystem;
    const fs::path root(QRN_SOURCE_ROOT);
    int files = 0, textFiles = 0, demoFiles = 0;
    for (const char* folder : {"Demo/Data", "Tests"}) {
        for (const auto& item : fs::recursive_directory_iterator(root / folder)) {
            std::string bytes;
            const std::string extension = item.path().extension().string();
            const bool text = extension == ".qrnm" || extension == ".qrnt" || extension == ".qrnP";
            // The read happens inside this condition and fills the bytes that the rest of it looks
            // at, so the order of the tests matters. Binary files are recognised by their first
            // four bytes whatever their ending, text files by ending alone.
            if (!item.is_regular_file() || !qrncore::ReadDiskFile(qrncore::WidePath(item.path().string()), bytes) ||
                (bytes.compare(0, 4, "glTF") != 0 && !text))
                continue;
            SCOPED_TRACE(item.path().string());
            ++files;
            textFiles += bytes.compare(0, 4, "glTF") != 0;
            const SBothWays read(bytes);
            EXPECT_TRUE(read.Same());
            // Only the demo's files must be taken by the engine's own reader; for the test files
            // it is enough that both ways agree.
            if (std::string(folder) != "Demo/Data") continue;
            tinygltf::Model model;
            std::string error, warning;
            ASSERT_TRUE(qrncore::ReadGltf(bytes, L"demo.qrnm", {}, model, error, warning));
            // Whether a file is animated can be told only from its content, so it is read in full
            // first. Files with animations or skins are left out of the count and of the check.
            if (!model.animations.empty() || !model.skins.empty()) continue;
            ++demoFiles;
            EXPECT_TRUE(SubsetReads(bytes));
        }
    }
    // These lower limits keep the test from passing when the folders or the filter yield few files
    // or none.
    EXPECT_GT(files, 100);
    EXPECT_GT(textFiles, 3);
    EXPECT_GT(demoFiles, 40);
}

// Files at the edges of what the engine's reader takes: it reads each as
// the library does (names cut at a NUL, the first of two members, extras
// without their nulls), or leaves it to the library; either way the result,
// errors and warnings are the library's.
TEST(ModelFileParse, BinaryFilesAtTheEdgesOfTheEnginesReaderReadAsTheLibraryReadsThem) {
    std::string glb;
    ASSERT_TRUE(qrncore::ReadDiskFile(Fixture("scene_binary.qrnm"), glb));
    // Cuts the JSON text out of the binary file: it starts at byte 20, and its length is stored at
    // byte 12.
    const std::string json = glb.substr(20, GetU32(glb, 12));
    const std::string deep(300, '[');
    struct SCase {
        const char* what;
        std::string from, to;
        bool engineReads;  // the engine's reader takes it itself
    };
    // The text to be replaced must match the fixture letter for letter, spaces included. The
    // buffer cases build on its length of 912 bytes, so 913 asks for one byte more than the chunk
    // has.
    const std::vector<SCase> cases = {
        {"the file as it stands", "", "", true},
        {"a name with a NUL in it", R"("name": "F_Key")", R"("name": "F_K\u0000ey")", true},
        {"extras with nulls, an empty object and a name twice",
         R"("extras": {"renderSetting": "MT_TEXTURE"})",
         R"("extras": {"renderSetting": "MT_TEXTURE", "textures": [null, "A.tga"], "power": {}, "renderSetting": "X"})", true},
        {"a matrix beside a translation", R"("name": "Child_part", "mesh": 3, "translation": [1, 0, 0])",
         R"("name": "Child_part", "mesh": 3, "translation": "none", "matrix": [2,0,0,0, 0,2,0,0, 0,0,2,0, 1,2,3,1])", true},
        {"an attribute named twice", R"("NORMAL": 1, "TEXCOORD_0": 2})", R"("NORMAL": 1, "TEXCOORD_0": 2, "NORMAL": 5})", true},
        {"a node's member twice", R"("name": "S_back", "mesh": 0})", R"("name": "S_back", "mesh": 0, "mesh": 1})", false},
        {"a mesh index written as a fraction", R"("name": "S_back", "mesh": 0})", R"("name": "S_back", "mesh": 0.0})", false},
        {"a base colour of three", "[0.0, 1.0, 0.0, 0.5]", "[0.0, 1.0, 0.0]", false},
        {"an emissive colour of four", "[0.1, 0.2, 0.3]", "[0.1, 0.2, 0.3, 0.4]", false},
        {"a sparse accessor", R"("count": 6, "type": "SCALAR"}])",
         R"("count": 6, "type": "SCALAR", "sparse": {"count": 1}}])", false},
        {"a buffer from a data URI", R"({"byteLength": 912})",
         R"({"byteLength": 4, "uri": "data:application/octet-stream;base64,AAAAAA=="})", true},
        {"a buffer longer than the BIN chunk", R"({"byteLength": 912})", R"({"byteLength": 913})", false},
        {"an animation section", R"("scene": 0,)", R"("animations": [], "scene": 0,)", false},
        {"a part without attributes", R"({"attributes": {"POSITION": 8, "NORMAL": 9, "TEXCOORD_0": 10}, )", "{", false},
        {"an index list past the accessors", R"("indices": 3,)", R"("indices": 99,)", false},
        {"a stride that is no multiple of 4", R"("byteOffset": 0, "byteLength": 48,)",
         R"("byteOffset": 0, "byteLength": 48, "byteStride": 6,)", false},
        {"an accessor of an unknown type", R"("count": 4, "type": "VEC2"})", R"("count": 4, "type": "VEC5"})", false},
        {"extras nested deeper than the library reads", R"("extras": {"renderSetting": "MT_TEXTURE"})",
         R"("extras": )" + deep + std::string(300, ']'), false},
        {"no asset", R"({"asset": {"version": "2.0", "generator": "make_models.py"}, )", "{", false},
        {"text after the document", "", "", false},
    };
    for (const SCase& c : cases) {
        std::string edited = json;
        // An empty text to replace means no replacement. Such a case stays untouched if the engine
        // is to read it, and otherwise gets a second document after the first, so a new case
        // without a replacement has to set its flag with that in mind.
        if (!c.from.empty()) {
            const size_t at = edited.find(c.from);
            ASSERT_NE(at, std::string::npos) << c.what;
            edited.replace(at, c.from.size(), c.to);
        } else if (!c.engineReads) {
            edited += " {}";
        }
        // The edits change the text's length, so the edited JSON has to be packed into a binary
        // file again rather than written over the old text.
        const std::string file = WithJson(glb, edited);
        const SBothWays read(file);
        EXPECT_TRUE(read.Same()) << c.what << ": " << qrncore::WideToUtf8(read.engineError) << " / "
                                 << qrncore::WideToUtf8(read.libraryError);
        // Equal results don't tell which reader produced them, as a file left to the library
        // agrees too. This check shows whether the engine's reader took the file itself.
        EXPECT_EQ(SubsetReads(file), c.engineReads) << c.what;
    }
}

// A text model file holds its buffer as a base64 data URI, which the
// engine's reader decodes itself when it is plain base64 of one of the two
// buffer media types and exactly the buffer's length; any other URI goes to
// the library. Either way the file reads as the library reads it.
TEST(ModelFileParse, TextFilesBuffersReadAsTheLibraryReadsThem) {
    std::string text;
    ASSERT_TRUE(qrncore::ReadDiskFile(Fixture("scene.qrnm"), text));
    const size_t uriAt = text.find("\"data:application/octet-stream;base64,");
    ASSERT_NE(uriAt, std::string::npos);
    // The search started at the opening quote, so uriAt is the quote itself. The digits run from
    // behind the first comma to the closing quote.
    const size_t digitsAt = text.find(',', uriAt) + 1, uriEnd = text.find('"', digitsAt);
    const std::string digits = text.substr(digitsAt, uriEnd - digitsAt);
    ASSERT_FALSE(digits.empty());
    const std::string header = "data:application/octet-stream;base64,";
    struct SCase {
        const char* what;
        std::string uri;  // the buffer's uri, empty for the file as it stands
        bool loads, engineReads;
    };
    // The URI with a NUL carries it as a JSON escape, which turns into the character only when the
    // text is parsed; the digits behind it must then be ignored. The picture type is the one case
    // that loads although the engine's reader leaves it to the library.
    const std::vector<SCase> cases = {
        {"the file as it stands", "", true, true},
        {"the buffer media type of glTF", "data:application/gltf-buffer;base64," + digits, true, true},
        {"a URI cut by a NUL", header + digits + "\\u0000AAAA", true, true},
        {"a picture's media type", "data:image/png;base64," + digits, true, false},
        {"a stray character among the digits", header + digits.substr(0, 8) + "*" + digits.substr(8), false, false},
        {"padding amid the digits", header + digits.substr(0, 6) + "==" + digits.substr(8), false, false},
        {"a digit too few", header + digits.substr(0, digits.size() - 1), false, false},
        {"a digit group too many", header + digits + "AAAA", false, false},
        {"no digits", header, false, false},
        {"an external file", "scene.bin", false, false},
    };
    for (const SCase& c : cases) {
        std::string file = text;
        // Replaces what stands between the quotes and keeps both of them. With the quotes at 100
        // and 200, that is the 99 characters from 101 to 199.
        if (!c.uri.empty()) file.replace(uriAt + 1, uriEnd - uriAt - 1, c.uri);
        const SBothWays read(file, L"edge.qrnm");
        EXPECT_TRUE(read.Same()) << c.what << ": " << qrncore::WideToUtf8(read.engineError) << " / "
                                 << qrncore::WideToUtf8(read.libraryError);
        // Pins the outcome itself, since both ways could agree and still be wrong together about
        // whether the file should load.
        EXPECT_EQ(read.engineLoaded, c.loads) << c.what;
        EXPECT_EQ(SubsetReads(file), c.engineReads) << c.what;
    }
}

}  // namespace
