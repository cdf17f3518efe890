// Model files as the usual glTF tools write them (fixtures/peer, README.md
// there says how each was made): pictures embedded in the file, quantized
// and interleaved vertex data, 16-bit indices, a node hierarchy; each loads
// to what our own generator wrote, by both readers. Then files that cannot
// be drawn as written, each with what the reader says of it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "QRNCore/DiskFile.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/Model/ModelFile.h"
#include "QRNCore/Utf.h"
#include "Support/Fixtures.h"
#include "Support/GlbEdit.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

namespace {

using qrncore::SModelEntry;
using qrncore::SModelFile;
using qrnmath::Vec3f;
using testsupport::SBothWays;

std::string Bytes(const char* name) {
    std::string bytes;
    EXPECT_TRUE(qrncore::ReadDiskFile(testsupport::Fixture(std::string("fixtures/peer/") + name), bytes)) << name;
    return bytes;
}

std::string Utf8(const std::wstring& text) { return qrncore::WideToUtf8(text); }

float Distance(const Vec3f& a, const Vec3f& b) { return (a - b).Length(); }

// Every model of `ours` is in `theirs` under its name, with the same parts:
// the same triangles over the same vertices once both are placed, the same
// texture coordinates and normals (within what the writer's rounding
// allows), the same material and the same pictures.
void ExpectSameModels(const SModelFile& ours, const SModelFile& theirs, float place, float uv, float normal) {
    ASSERT_EQ(theirs.models.size(), ours.models.size());
    for (const SModelEntry& a : ours.models) {
        SCOPED_TRACE(Utf8(a.name));
        const int found = theirs.FindModel(a.name);
        ASSERT_GE(found, 0);
        const SModelEntry& b = theirs.models[static_cast<size_t>(found)];
        ASSERT_EQ(b.subMeshes.size(), a.subMeshes.size());
        for (size_t s = 0; s < a.subMeshes.size(); ++s) {
            const auto& x = a.subMeshes[s];
            const auto& y = b.subMeshes[s];
            ASSERT_EQ(y.vertices.size(), x.vertices.size());
            EXPECT_EQ(y.indices, x.indices);
            for (size_t v = 0; v < x.vertices.size(); ++v) {
                EXPECT_LE(Distance(b.transform.TransformPoint(y.vertices[v].position),
                                   a.transform.TransformPoint(x.vertices[v].position)),
                          place)
                    << "vertex " << v;
                EXPECT_LE(std::abs(y.vertices[v].uv.x - x.vertices[v].uv.x), uv) << "vertex " << v;
                EXPECT_LE(std::abs(y.vertices[v].uv.y - x.vertices[v].uv.y), uv) << "vertex " << v;
                EXPECT_LE(Distance(y.vertices[v].normal, x.vertices[v].normal), normal) << "vertex " << v;
            }
            EXPECT_EQ(y.materialName, x.materialName);
            EXPECT_EQ(y.renderSetting, x.renderSetting);
            EXPECT_EQ(y.material.diffuse, x.material.diffuse);
            for (int t = 0; t < qrncore::kModelTextureStages; ++t) {
                EXPECT_EQ(y.textures[t], x.textures[t]);
                ASSERT_EQ(y.images[t].IsEmpty(), x.images[t].IsEmpty()) << "stage " << t;
                if (x.images[t].IsEmpty()) continue;
                EXPECT_EQ(y.images[t].GetWidth(), x.images[t].GetWidth());
                EXPECT_EQ(y.images[t].Data()->pixels, x.images[t].Data()->pixels);
            }
        }
    }
}

// Our generator's file, binary, its pictures in buffer views: read by the
// engine's own reader, the pictures decoded and given to the parts that
// show them.
TEST(PeerWrittenFiles, OurEmbeddedPicturesAreDecodedIntoTheModelFile) {
    const std::string source = Bytes("source.glb");
    ASSERT_TRUE(testsupport::SubsetReads(source));
    const SBothWays read(source);
    ASSERT_TRUE(read.engineLoaded) << Utf8(read.engineError);
    EXPECT_TRUE(read.Same());
    EXPECT_EQ(read.engineWarning, L"");
    const SModelFile& file = read.engine;
    const auto& board = file.models[static_cast<size_t>(file.FindModel(L"S_board"))].subMeshes[0];
    ASSERT_FALSE(board.images[0].IsEmpty());
    EXPECT_EQ(board.textures[0], L"");  // no file to look for by name
    EXPECT_EQ(board.images[0].GetWidth(), 8);
    EXPECT_EQ(board.images[0].GetHeight(), 4);
    // The stripes: x odd is red 255, the second row has green 64.
    EXPECT_EQ(board.images[0].Data()->pixels[8 + 1], 0xFFFF4080u);
    // Two parts of one picture share it; a part without one has none.
    const auto& lid = file.models[static_cast<size_t>(file.FindModel(L"Crate_lid"))];
    ASSERT_EQ(lid.subMeshes.size(), 2u);
    EXPECT_TRUE(lid.subMeshes[1].images[0].IsEmpty());
    EXPECT_EQ(lid.subMeshes[0].images[0].GetWidth(), 4);
}

// Each file another writer made of our source, and our own text form of it
// (data URIs, read by the library), loads to what the source holds.
TEST(PeerWrittenFiles, FilesOfOtherWritersLoadToWhatOurGeneratorWrote) {
    const SBothWays source(Bytes("source.glb"));
    ASSERT_TRUE(source.engineLoaded);
    struct SRow {
        const char* file;
        float place, uv, normal;  // what the writer's rounding allows
    };
    const SRow rows[] = {
        {"source.gltf", 0.0f, 0.0f, 0.0f},
        {"copy.glb", 1e-3f, 0.0f, 0.0f},
        // The writer's default precision: positions 14 bits, texture
        // coordinates 12, normals 10, each kept in 16.
        {"quantize.glb", 0.01f, 3e-4f, 2e-3f},
        {"quantize8.glb", 0.6f, 0.004f, 0.02f},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.file);
        const SBothWays read(Bytes(row.file), qrncore::Utf8ToWide(row.file));
        ASSERT_TRUE(read.engineLoaded) << Utf8(read.engineError);
        EXPECT_TRUE(read.Same());
        EXPECT_EQ(read.engineWarning, L"");
        ExpectSameModels(source.engine, read.engine, row.place, row.uv, row.normal);
        // The marker keeps its place.
        const qrnmath::Mat4f* marker = read.engine.FindPlacement(L"Object_place_T");
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->GetTranslation(), Vec3f(0, 0, -300));
    }
}

// A file the reader cannot draw as written says so in one warning naming
// what was left out, or, when not one of its models is left, is refused
// with the reason; the rest of a file loads. Each is read both ways, alike.
TEST(PeerWrittenFiles, WhatCannotBeDrawnAsWrittenIsSaid) {
    const std::string source = Bytes("source.glb");
    const std::string json = testsupport::JsonOf(source);
    using Edit = std::function<std::string(std::string)>;
    auto replace = [](std::string from, std::string to) -> Edit {
        return [from, to](std::string text) {
            const size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) text.replace(at, from.size(), to);
            return text;
        };
    };
    auto everywhere = [](const char* pattern, const char* to) -> Edit {
        return [pattern, to](const std::string& text) { return std::regex_replace(text, std::regex(pattern), to); };
    };
    struct SRow {
        const char* what;
        Edit edit;
        bool loads;
        const char* said;  // in the warning when it loads, else in the error
    };
    const SRow rows[] = {
        {"a picture that is no picture", replace(R"("bufferView": 12})", R"("bufferView": 0})"), true,
         R"(model "S_board": image 0: not a picture that can be read)"},
        {"a picture cut short", replace(R"("byteLength": 95})", R"("byteLength": 40})"), true,
         R"(model "S_board": image 0: not a picture that can be read)"},
        {"a picture's view past its buffer", replace(R"("byteOffset": 456)", R"("byteOffset": 660)"), true,
         R"(model "S_board": image 0: buffer view outside its buffer; drawn untextured)"},
        {"a required extension not taken",
         replace(R"("scene": 0,)", R"("extensionsRequired": ["KHR_draco_mesh_compression"], )"
                                   R"("extensionsUsed": ["KHR_draco_mesh_compression"], "scene": 0,)"),
         false, "needs the glTF extension KHR_draco_mesh_compression, which the engine does not read"},
        {"an extension used but not taken",
         replace(R"("scene": 0,)", R"("extensionsUsed": ["KHR_mesh_quantization", "KHR_texture_transform"], "scene": 0,)"),
         true, "extensions not taken: KHR_texture_transform; what they add is left out"},
        {"positions as unsigned int", replace(R"("componentType": 5126, "count": 4, "type": "VEC3", "min": [-100)",
                                              R"("componentType": 5125, "count": 4, "type": "VEC3", "min": [-100)"),
         true, R"(model "S_board": POSITION of unsigned int components is not taken; part skipped)"},
        {"normals as unsigned bytes",
         replace(R"({"bufferView": 1, "componentType": 5126)", R"({"bufferView": 1, "componentType": 5121)"), true,
         R"(model "S_board": NORMAL unusable (NORMAL of unsigned byte components is not taken), kept pointing up)"},
        {"a texture index past the textures", replace(R"("baseColorTexture": {"index": 0})", R"("baseColorTexture": {"index": 9})"),
         true, R"(model "S_board": texture index 9 out of range; drawn untextured)"},
        {"a texture's image index past the images", replace(R"("textures": [{"source": 0})", R"("textures": [{"source": 4})"),
         true, R"(model "S_board": texture 0: image index 4 out of range; drawn untextured)"},
        {"a material index past the materials", replace(R"("indices": 3, "mode": 4, "material": 0)", R"("indices": 3, "mode": 4, "material": 5)"),
         true, R"(model "S_board": material index 5 out of range; drawn untextured in the default material)"},
        {"an image named by an absolute path", replace(R"({"mimeType": "image/png", "bufferView": 12})", R"({"uri": "/etc/passwd"})"),
         true, R"(model "S_board": image 0 reference "/etc/passwd" leaves the data folders)"},
        {"an image named by a climb", replace(R"({"mimeType": "image/png", "bufferView": 12})", R"({"uri": "Textures/../../../x.png"})"),
         true, R"(model "S_board": image 0 reference "Textures/../../../x.png" leaves the data folders)"},
        {"a texture of the extras named by a drive", replace(R"("extras": {"renderSetting")", R"("extras": {"textures": ["C:/x.png"], "renderSetting")"),
         true, R"(model "S_board": texture reference "C:/x.png" leaves the data folders)"},
        {"a node its own ancestor", replace(R"("mesh": 1, "translation": [10, 0, 5])",
                                            R"("mesh": 1, "translation": [10, 0, 5], "children": [1])"),
         true, R"(node 1 ("Crate") is its own ancestor)"},
        // Not one model left: refused like a file that is not there.
        {"every node's mesh out of range", everywhere(R"("mesh": \d+)", R"("mesh": 7)"), false,
         R"(not one of its 2 models can be read: model "S_board": mesh index out of range; skipped)"},
        {"every accessor's count 2^31-1", everywhere(R"("count": \d+)", R"("count": 2147483647)"), false,
         R"(not one of its 2 models can be read: model "S_board": accessor outside its buffer view; part skipped)"},
        {"every buffer view past its buffer", everywhere(R"("byteOffset": \d+)", R"("byteOffset": 4000)"), false,
         R"(not one of its 2 models can be read: model "S_board": buffer view outside its buffer; part skipped)"},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.what);
        const SBothWays read(testsupport::WithJson(source, row.edit(json)));
        EXPECT_TRUE(read.Same()) << Utf8(read.engineWarning) << " / " << Utf8(read.libraryWarning);
        ASSERT_EQ(read.engineLoaded, row.loads) << Utf8(read.engineError);
        const std::string said = Utf8(row.loads ? read.engineWarning : read.engineError);
        EXPECT_NE(said.find(row.said), std::string::npos) << said;
        if (row.loads) {
            EXPECT_EQ(read.engine.models.size(), 2u);
        }
    }
}

// An image named by a file is a URI, as a buffer is: its escapes are
// decoded into the file name the texture is looked up by, and the name is
// confined to the data folders once decoded. What is no escape stays.
TEST(PeerWrittenFiles, ImageReferencesAreDecodedThenConfined) {
    const std::string source = Bytes("source.glb");
    const std::string json = testsupport::JsonOf(source);
    const std::string embedded = R"({"mimeType": "image/png", "bufferView": 12})";
    ASSERT_NE(json.find(embedded), std::string::npos);
    struct SRow {
        const char* uri;
        const wchar_t* texture;  // null: refused
    };
    const SRow rows[] = {
        {"Textures/my%20tex.png", L"Textures/my tex.png"},
        {"Textures/caf%C3%A9%2Bbis.png", L"Textures/caf\u00e9+bis.png"},
        {"Textures/a+b.png", L"Textures/a+b.png"},
        {"Textures/100%.png", L"Textures/100%.png"},
        {"Textures/100%2.png", L"Textures/100%2.png"},
        {"Textures/%zz.png", L"Textures/%zz.png"},
        {"Textures/a%00b.png", L"Textures/a%00b.png"},
        {"%2e%2e/%2E%2E/x.png", nullptr},
        {"Textures%2F..%2F..%2Fx.png", nullptr},
        {"%2Fetc/passwd", nullptr},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.uri);
        std::string edited = json;
        edited.replace(edited.find(embedded), embedded.size(), std::string(R"({"uri": ")") + row.uri + "\"}");
        const SBothWays read(testsupport::WithJson(source, edited));
        ASSERT_TRUE(read.engineLoaded) << Utf8(read.engineError);
        EXPECT_TRUE(read.Same());
        const SModelFile& file = read.engine;
        const auto& board = file.models[static_cast<size_t>(file.FindModel(L"S_board"))].subMeshes[0];
        if (row.texture) {
            EXPECT_EQ(board.textures[0], row.texture);
            EXPECT_EQ(read.engineWarning, L"");
        } else {
            EXPECT_EQ(board.textures[0], L"");
            EXPECT_NE(Utf8(read.engineWarning).find(std::string("image 0 reference \"") + row.uri +
                                                    "\" leaves the data folders"),
                      std::string::npos)
                << Utf8(read.engineWarning);
        }
    }
}

// RapidJSON's full-precision reading of a number whose digits are all zero
// is undefined behaviour in the library whenever its fast path does not take
// the number (found twice by the fuzz target): the readers give every such
// number its value 0 before the library sees it. The fuzz target's inputs
// are refused by both readers, in either form, their zeros left as they
// stand; a file with such zeros in it reads as with plain zeros, and a name
// that looks like one is left as it is.
TEST(PeerWrittenFiles, ZerosWithHugeExponentsReadAsZero) {
    const std::string source = Bytes("source.glb");
    for (const std::string& found : std::vector<std::string>{"{ \"asset\": 0E111qceneibutes",
                                    "{ \"asset\": 0E0E222qceneibute222qceneibute0s",
                                    "{ \"asset\": 0.0E0e-400}", "{ \"asset\": -0E1E40}"}) {
        SCOPED_TRACE(found);
        const SBothWays text(found);
        EXPECT_FALSE(text.engineLoaded);
        EXPECT_TRUE(text.Same());
        const SBothWays inBinary(testsupport::WithJson(source, found));
        EXPECT_FALSE(inBinary.engineLoaded);
        EXPECT_TRUE(inBinary.Same());
    }

    // Each as the first coordinate of a placement: the exponents past the
    // fast path on either side, a fraction of more zeros than it takes, an
    // exponent too big for the library, and those just inside.
    const std::string zeros23(23, '0'), zeros22(22, '0');
    for (const std::string& zero : std::vector<std::string>{"0E111", "0E38", "0E37", "0E-23", "0E-22", "-0.00e-400", "0E-325", "0E-326",
                                   "0.0E+999", "0.0E309", "-0E400", "0.0E-22", "0." + zeros23, "0." + zeros22,
                                   "-0." + zeros23 + "E+0", "0." + zeros23 + "E60"}) {
        SCOPED_TRACE(zero);
        std::string json = testsupport::JsonOf(source);
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"[-200, 0, 100]", "[-200, 0E111, 100]"},
                                       {"[0, 0, -300]", "[" + zero + ", 0.0E+999, -300]"},
                                       {R"("name": "Crate")", R"("name": "0E111")"}}) {
            const size_t at = json.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            json.replace(at, from.size(), to);
        }
        const SBothWays zeros(testsupport::WithJson(source, json));
        ASSERT_TRUE(zeros.engineLoaded) << Utf8(zeros.engineError);
        EXPECT_TRUE(zeros.Same());
        const SBothWays plain(source);
        const int board = zeros.engine.FindModel(L"S_board");
        ASSERT_GE(board, 0);
        EXPECT_EQ(zeros.engine.models[static_cast<size_t>(board)].transform,
                  plain.engine.models[static_cast<size_t>(plain.engine.FindModel(L"S_board"))].transform);
        ASSERT_NE(zeros.engine.FindPlacement(L"Object_place_T"), nullptr);
        EXPECT_EQ(zeros.engine.FindPlacement(L"Object_place_T")->GetTranslation(), Vec3f(0, 0, -300));
        EXPECT_NE(zeros.engine.FindPlacement(L"0E111"), nullptr);
    }
}

// What the reader reads though the file bends the format is said once per
// file, naming the first model it was met in; the models read as before.
TEST(PeerWrittenFiles, WhatTheReaderBendsIsSaidOncePerFile) {
    const std::string quantized = Bytes("quantize.glb");
    const std::string source = Bytes("source.glb");
    struct SRow {
        const char* what;
        const std::string& file;
        std::string from, to;
        const char* said;
    };
    const SRow rows[] = {
        {"quantized data, the extension not declared", quantized,
         R"(,"extensionsUsed":["KHR_mesh_quantization"],"extensionsRequired":["KHR_mesh_quantization"])", "",
         R"(quantized vertex data in a file that does not declare KHR_mesh_quantization (first in model "S_board", )"
         R"(POSITION); read as quantized)"},
        {"float components said to be normalised", source, R"("componentType": 5126, "count": 4, "type": "VEC3")",
         R"("componentType": 5126, "normalized": true, "count": 4, "type": "VEC3")",
         R"("normalized" set on float components, which it does not apply to (first in model "S_board", POSITION); )"
         R"(ignored)"},
        {"2-byte indices at an odd offset", quantized, R"("count":6,"bufferView":2,"byteOffset":12)",
         R"("count":6,"bufferView":2,"byteOffset":11)",
         R"(components at an offset that is not a multiple of their size (first in model "Crate_lid", indices); read )"
         R"(where they lie)"},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string json = testsupport::JsonOf(row.file);
        // Every match: the source's float accessors are several.
        std::string edited = json;
        for (size_t at = edited.find(row.from); at != std::string::npos; at = edited.find(row.from, at + row.to.size()))
            edited.replace(at, row.from.size(), row.to);
        ASSERT_NE(edited, json);
        const SBothWays read(testsupport::WithJson(row.file, edited));
        ASSERT_TRUE(read.engineLoaded) << Utf8(read.engineError);
        EXPECT_TRUE(read.Same());
        const std::string said = Utf8(read.engineWarning);
        const size_t at = said.find(row.said);
        EXPECT_NE(at, std::string::npos) << said;
        EXPECT_EQ(said.find(row.said, at + 1), std::string::npos) << "said once: " << said;
        EXPECT_EQ(read.engine.models.size(), 2u);
    }
}

// A file that needs an extension the engine does not read is refused for
// that, naming it, before anything in it is read: the files the glTF tools
// write with compressed vertex data, and any other extension required.
TEST(PeerWrittenFiles, RequiredExtensionsNotReadAreNamedInTheRefusal) {
    const std::string source = Bytes("source.glb");
    const std::string json = testsupport::JsonOf(source);
    const auto requiring = [&json, &source](const std::string& names) {
        std::string edited = json;
        edited.replace(edited.find(R"("scene": 0,)"), 11,
                       R"("extensionsUsed": [)" + names + R"(], "extensionsRequired": [)" + names + R"(], "scene": 0,)");
        return testsupport::WithJson(source, edited);
    };
    struct SRow {
        const char* file;
        std::string bytes;
        const char* said;
    };
    const SRow rows[] = {
        {"draco.glb", Bytes("draco.glb"), "needs the glTF extension KHR_draco_mesh_compression"},
        {"meshopt.glb", Bytes("meshopt.glb"), "needs the glTF extension EXT_meshopt_compression"},
        {"basisu.glb", requiring(R"("KHR_texture_basisu")"), "needs the glTF extension KHR_texture_basisu"},
        {"two.glb", requiring(R"("KHR_mesh_quantization", "EXT_meshopt_compression", "KHR_draco_mesh_compression")"),
         "needs the glTF extensions EXT_meshopt_compression, KHR_draco_mesh_compression"},
        {"text.gltf",
         [] {
             std::string text = Bytes("source.gltf");
             text.replace(text.find('{'), 1, R"({"extensionsRequired": ["KHR_draco_mesh_compression"], )");
             return text;
         }(),
         "needs the glTF extension KHR_draco_mesh_compression"},
    };
    testsupport::TempFolder folder;
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.file);
        const SBothWays read(row.bytes);
        EXPECT_FALSE(read.engineLoaded);
        EXPECT_TRUE(read.Same()) << Utf8(read.libraryError);
        ASSERT_TRUE(folder.Write(row.file, row.bytes));
        testsupport::LogCatcher log;
        qrncore::ClearModelCache();
        EXPECT_EQ(qrncore::GetModelFile(folder.WideFile(qrncore::Utf8ToWide(row.file))), nullptr);
        const std::wstring line = L"Invalid model file " + folder.WideFile(qrncore::Utf8ToWide(row.file)) + L": " +
                                  qrncore::Utf8ToWide(row.said) + L", which the engine does not read";
        EXPECT_EQ(log.Find(line), 0) << testing::PrintToString(log.ProblemTexts());
        EXPECT_EQ(log.CountProblems(), 1);
    }
    qrncore::ClearModelCache();
}

// A JSON-form model's buffer named by an absolute path or a climb out of
// the model's folder is refused, naming the reference, and never read; a
// buffer beside the model is read.
TEST(PeerWrittenFiles, BufferReferencesStayInsideTheDataFolders) {
    const std::string text = Bytes("source.gltf");
    const size_t uriAt = text.find(R"("uri": "data:application/octet-stream;base64,)");
    ASSERT_NE(uriAt, std::string::npos);
    const size_t uriEnd = text.find('"', text.find(',', uriAt) + 1);
    struct SRow {
        const char* uri;
        bool loads;
    };
    for (const SRow& row : {SRow{"/etc/passwd", false}, SRow{"../../etc/passwd", false}, SRow{"Parts/../../x.bin", false},
                            SRow{"C:/x.bin", false}, SRow{"Parts/x.bin", true}}) {
        SCOPED_TRACE(row.uri);
        std::string edited = text;
        edited.replace(uriAt, uriEnd + 1 - uriAt, std::string(R"("uri": ")") + row.uri + "\"");
        std::vector<std::wstring> asked;
        const qrncore::ModelByteReader reader = [&asked](const std::wstring& name, std::string& bytes) {
            asked.push_back(name);
            bytes.assign(1024, '\0');
            return true;
        };
        for (const auto how : {qrncore::EGltfReader::SubsetFirst, qrncore::EGltfReader::Library}) {
            SModelFile file;
            std::wstring error, warning;
            asked.clear();
            const bool loaded = qrncore::ParseModelFile(edited, L"Data/Level/model.qrnm", reader, file, error, warning, how);
            EXPECT_EQ(asked.empty(), !row.loads);
            if (row.loads) continue;  // the zeros read are whatever they are
            EXPECT_FALSE(loaded);
            EXPECT_EQ(Utf8(error), std::string("buffer reference \"") + row.uri +
                                       R"(" leaves the data folders (an absolute path or a climb with ".."); refused)");
        }
    }
}

}  // namespace
