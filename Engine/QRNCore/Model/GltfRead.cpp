#include "QRNCore/Model/GltfRead.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <mutex>
#include <string_view>

#include "QRNCore/Model/GltfJson.h"
#include <rapidjson/encodings.h>
#include <rapidjson/memorystream.h>

#include "QRNCore/Model/GltfSubset.h"
#include "QRNCore/Utf.h"

namespace qrncore {
namespace {

constexpr uint32_t kChunkJson = 0x4E4F534A;  // "JSON"
constexpr uint32_t kChunkBin = 0x004E4942;   // "BIN\0"

uint32_t ReadU32(const std::string& bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

struct FsContext {
    const ModelByteReader* reader = nullptr;
    std::string baseDir;
    std::map<std::string, std::string> found;
    std::string refused;  // the first reference that leaves the data folders
};

bool FsFileExists(const std::string& path, void* user) {
    auto* ctx = static_cast<FsContext*>(user);
    if (ctx->found.count(path)) return true;
    // The library joins the reference to the model file's folder, then to
    // the current one.
    std::string_view reference = path;
    for (const std::string& folder : {ctx->baseDir, std::string(".")}) {
        if (folder.empty() || path.compare(0, folder.size() + 1, folder + "/") != 0) continue;
        reference.remove_prefix(folder.size() + 1);
        break;
    }
    if (!IsDataFolderReference(reference)) {
        if (ctx->refused.empty()) ctx->refused = std::string(reference);
        return false;
    }
    std::string bytes;
    if (!ctx->reader || !*ctx->reader || !(*ctx->reader)(Utf8ToWide(path), bytes)) return false;
    ctx->found[path] = std::move(bytes);
    return true;
}

std::string FsExpand(const std::string& path, void*) { return path; }

bool FsRead(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    if (!FsFileExists(path, user)) {
        if (err) *err += "cannot read " + path;
        return false;
    }
    const std::string& bytes = static_cast<FsContext*>(user)->found[path];
    out->assign(bytes.begin(), bytes.end());
    return true;
}

bool FsWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "model files are read only";
    return false;
}

// True when the text is UTF-8, as JSON must be; nearly every model file is
// plain ASCII, which one pass over the bytes shows.
bool IsUtf8(std::string_view text) {
    uint64_t high = 0;
    size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        high |= word;
    }
    for (; at < text.size(); ++at) high |= static_cast<unsigned char>(text[at]);
    if ((high & 0x8080808080808080ull) == 0) return true;
    rapidjson::MemoryStream in(text.data(), text.size());
    struct {
        void Put(char) {}
    } ignored;
    while (in.Tell() < text.size())
        if (!rapidjson::UTF8<>::Validate(in, ignored)) return false;
    return true;
}

// The place just past the string whose text starts at `at` (after its
// opening quote): past the first quote that no backslash escapes, or the
// end of the text.
size_t SkipJsonString(std::string_view text, size_t at) {
    for (;;) {
        const void* quote = std::memchr(text.data() + at, '"', text.size() - at);
        if (!quote) return text.size();
        const size_t q = static_cast<size_t>(static_cast<const char*>(quote) - text.data());
        size_t backslashes = 0;
        while (q - backslashes > at && text[q - backslashes - 1] == '\\') ++backslashes;
        at = q + 1;
        if (backslashes % 2 == 0) return at;
    }
}

// The deepest nesting of arrays and objects in JSON text, brackets inside
// strings not counted.
size_t JsonDepth(std::string_view text) {
    size_t depth = 0, deepest = 0;
    const size_t size = text.size();
    for (size_t i = 0; i < size;) {
        const char c = text[i++];
        if (c == '"') {
            i = SkipJsonString(text, i);
        } else if ((c | 0x20) == '{') {  // '[' or '{'
            deepest = std::max(deepest, ++depth);
        } else if ((c | 0x20) == '}' && depth > 0) {  // ']' or '}'
            --depth;
        }
    }
    return deepest;
}

// Embedded pictures are decoded by the model reader (ModelFile.cpp): the
// bytes of a data URI, which only the library decodes, are kept in the image
// for it. Those of a buffer view are left alone here: the library hands them
// over without checking the view against its buffer, and the model reader
// takes them from the buffer itself, checked.
bool KeepDataUriBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                      const unsigned char* bytes, int size, void*) {
    if (image->bufferView < 0 && bytes && size > 0) image->image.assign(bytes, bytes + size);
    return true;
}

// A number as RapidJSON's reader reads it from `at` (a '-' or a digit
// there): where it ends, and whether the reader would hand it to its
// full-precision conversion with a zero significand. That conversion
// normalises the significand, counting the leading zeros of 0 (undefined
// behaviour), whenever its fast path does not take the number: every digit
// zero, read as a double (a fraction or an exponent), and a power of ten
// outside -22..37, counting each digit of the fraction ("0E38", "0E-23",
// "0." and 23 zeros). A zero whose positive exponent the reader finds too
// big ("0E999") is counted too: its value is 0 all the same.
struct SJsonNumber {
    size_t end = 0;
    bool zeroOffFastPath = false;
};

SJsonNumber ReadJsonNumber(std::string_view text, size_t at) {
    SJsonNumber number;
    const size_t size = text.size();
    auto digit = [&](size_t i) { return i < size && text[i] >= '0' && text[i] <= '9'; };
    size_t i = at;
    if (i < size && text[i] == '-') ++i;
    bool zero = true;
    if (i < size && text[i] == '0') {
        ++i;  // a leading zero is the whole integer part
    } else if (digit(i)) {
        zero = false;
        while (digit(i)) ++i;
    } else {
        number.end = i;
        return number;  // not a number: the reader stops here
    }
    int64_t fractionDigits = 0;
    if (i < size && text[i] == '.') {
        ++i;
        for (; digit(i); ++i, ++fractionDigits) zero &= text[i] == '0';
        if (fractionDigits == 0) {
            number.end = i;
            return number;
        }
    }
    int64_t exponent = 0;
    bool tooBig = false;
    const bool hasExponent = i < size && (text[i] | 0x20) == 'e';
    if (hasExponent) {
        ++i;
        const bool negative = i < size && text[i] == '-';
        if (i < size && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digit(i)) {
            number.end = i;
            return number;
        }
        // Summed as the reader sums it: a negative exponent stops growing
        // past 214748364, a positive one is too big past 308 less the
        // fraction's (negative) power.
        for (; digit(i); ++i) {
            if (tooBig || (negative && exponent >= 214748364)) continue;
            exponent = exponent * 10 + (text[i] - '0');
            tooBig = !negative && exponent > 308 + fractionDigits;
        }
        if (negative) exponent = -exponent;
    }
    number.end = i;
    const int64_t power = exponent - fractionDigits;
    number.zeroOffFastPath = zero && (fractionDigits > 0 || hasExponent) && (tooBig || power < -22 || power > 37);
    return number;
}

// Every number of the text that RapidJSON's full-precision conversion would
// see with a zero significand (ReadJsonNumber) is written over with "0.0",
// or "-0.0", and spaces, before either parse sees the text: a double zero,
// as the reader reads any other zero with a fraction, of the same length so
// that no offset moves, and ended by a space so that no character after it
// joins it. Such a number is at least 4 characters long ("0E38"), 5 with
// its sign. The text is walked as the reader walks it up to its first
// error: strings skipped whole, each number read whole from its first
// character; what follows an error the reader never reads. With `text`
// null the text is only looked at; the result is the count of such numbers.
size_t MendZeroSignificands(std::string_view view, char* text) {
    size_t found = 0;
    const size_t size = view.size();
    for (size_t i = 0; i < size;) {
        const char c = view[i];
        if (c == '"') {
            i = SkipJsonString(view, i + 1);
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) {
            ++i;
            continue;
        }
        const SJsonNumber number = ReadJsonNumber(view, i);
        const std::string_view zero = c == '-' ? "-0.0" : "0.0";
        if (number.zeroOffFastPath && number.end - i > zero.size()) {
            ++found;
            if (text) {
                std::memcpy(text + i, zero.data(), zero.size());
                std::memset(text + i + zero.size(), ' ', number.end - i - zero.size());
            }
        }
        i = std::max(number.end, i + 1);
    }
    return found;
}

// False when the text holds no number that MendZeroSignificands mends: such
// a number has an 'e' or 'E' right after a '0', or a fraction of at least
// 23 zeros, which fills one of the text's aligned 8-byte words with '0'.
// Nearly no file has either. One pass without branches (the compiler
// vectorises it; a bool accumulator keeps it from doing so), where the
// closer look costs several times as much on every file.
bool MayHoldZeroSignificand(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    unsigned char pair = 0;
    for (size_t i = 1; i < text.size(); ++i)
        pair |= static_cast<unsigned char>(((bytes[i] | 0x20) == 'e') & (bytes[i - 1] == '0'));
    uint64_t zeros = 0;
    for (size_t at = 0; at + 8 <= text.size(); at += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        zeros |= static_cast<uint64_t>(word == 0x3030303030303030ull);
    }
    return (pair | zeros) != 0;
}

// The JSON text of the file: all of a text file, the JSON chunk of a
// binary one (its layout checked first).
std::string_view JsonText(const std::string& bytes, bool binary) {
    if (!binary) return bytes;
    return std::string_view(bytes).substr(20, ReadU32(bytes, 12));
}

// The BIN chunk of a binary file whose layout was checked, as the library
// takes it: absent when the JSON chunk ends the file, and refused by it when
// shorter than 4 bytes or not a multiple of 4 long.
struct SBinChunk {
    const unsigned char* data = nullptr;
    size_t size = 0;
    bool usable = true;
};

SBinChunk BinChunk(const std::string& bytes) {
    SBinChunk bin;
    const size_t binAt = 20 + ReadU32(bytes, 12);
    if (binAt == ReadU32(bytes, 8)) return bin;
    bin.size = ReadU32(bytes, binAt);
    bin.data = reinterpret_cast<const unsigned char*>(bytes.data()) + binAt + 8;
    bin.usable = bin.size >= 4 && bin.size % 4 == 0;
    return bin;
}

// The extensions that the file's top-level "extensionsRequired" names and the
// engine does not read, or none. Only a text that names the member is
// parsed for it, at the layer's plain precision (the text may still hold
// anything): a file that needs what the engine cannot read is refused for
// that before the library's read trips over what it cannot decode.
std::vector<std::string> RequiredButNotRead(std::string_view json) {
    constexpr std::string_view kMember = "\"extensionsRequired\"";
    if (json.find(kMember) == std::string_view::npos) return {};
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) return {};
    const rapidjson::Value& root = doc;
    const auto member = root.FindMember("extensionsRequired");
    if (member == root.MemberEnd() || !member->value.IsArray()) return {};
    std::vector<std::string> names;
    for (const auto& name : member->value.GetArray())
        if (name.IsString()) names.emplace_back(name.GetString(), name.GetStringLength());
    return ExtensionsNotRead(names);
}

// The reader's JSON layer keeps one document at a time.
std::mutex& ReaderMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

bool IsDataFolderReference(std::string_view reference) {
    if (reference.empty()) return true;
    if (reference[0] == '/' || reference[0] == '\\' || (reference.size() > 1 && reference[1] == ':')) return false;
    size_t start = 0;
    for (;;) {
        const size_t end = reference.find_first_of("/\\", start);
        if (reference.substr(start, end - start) == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

std::string DecodeUriReference(std::string_view reference) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string name;
    name.reserve(reference.size());
    for (size_t i = 0; i < reference.size(); ++i) {
        if (reference[i] == '%' && i + 2 < reference.size()) {
            const int high = hex(reference[i + 1]), low = hex(reference[i + 2]);
            if (high >= 0 && low >= 0 && (high | low) != 0) {
                name += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        name += reference[i];
    }
    return name;
}

std::vector<std::string> ExtensionsNotRead(const std::vector<std::string>& required) {
    std::vector<std::string> notRead;
    for (const std::string& name : required)
        if (name != kGltfQuantizationExtension && std::find(notRead.begin(), notRead.end(), name) == notRead.end())
            notRead.push_back(name);
    return notRead;
}

std::string RequiredExtensionsError(const std::vector<std::string>& notRead) {
    std::string names;
    for (const std::string& name : notRead) names += (names.empty() ? "" : ", ") + name;
    return std::string(notRead.size() > 1 ? "needs the glTF extensions " : "needs the glTF extension ") + names +
           ", which the engine does not read";
}

std::string OutsideDataFoldersWhy(const std::string& reference) {
    return "reference \"" + reference + "\" leaves the data folders (an absolute path or a climb with \"..\"); refused";
}

bool CheckBinaryGltfLayout(const std::string& bytes, std::string& why) {
    // Header: magic, version, length; then chunks of (length, type, data).
    if (bytes.size() < 20) {
        why = "binary glTF shorter than its header";
        return false;
    }
    if (ReadU32(bytes, 4) != 2) {
        why = "binary glTF of another version than 2";
        return false;
    }
    const uint64_t total = ReadU32(bytes, 8);
    if (total > bytes.size()) {
        why = "binary glTF length past the end of the file";
        return false;
    }
    const uint64_t jsonLength = ReadU32(bytes, 12);
    if (ReadU32(bytes, 16) != kChunkJson || jsonLength == 0 || jsonLength % 4 != 0 || 20 + jsonLength > total) {
        why = "binary glTF without a whole JSON chunk";
        return false;
    }
    const uint64_t binAt = 20 + jsonLength;
    if (binAt >= total) return true;  // no binary chunk
    if (binAt + 8 > total) {
        why = "binary glTF chunk header cut short";
        return false;
    }
    const uint64_t binLength = ReadU32(bytes, static_cast<size_t>(binAt));
    if (ReadU32(bytes, static_cast<size_t>(binAt) + 4) != kChunkBin || binAt + 8 + binLength > total) {
        why = "binary glTF BIN chunk past the end of the file";
        return false;
    }
    return true;
}

bool ReadGltf(const std::string& fileBytes, const std::wstring& fileName, const ModelByteReader& reader,
              tinygltf::Model& model, std::string& error, std::string& warning, EGltfReader how) {
    error.clear();
    warning.clear();
    if (fileBytes.size() > std::numeric_limits<uint32_t>::max()) {
        error = "file too large";
        return false;
    }
    const bool binary = fileBytes.size() >= 4 && std::memcmp(fileBytes.data(), "glTF", 4) == 0;
    // The reader's own check of the chunks trusts the BIN chunk's length
    // 8 bytes too far: ours comes first.
    if (binary && !CheckBinaryGltfLayout(fileBytes, error)) return false;
    std::string_view json = JsonText(fileBytes, binary);
    if (!IsUtf8(json)) {
        error = "JSON text not in UTF-8";
        return false;
    }
    // A copy only for the rare text that holds a zero the JSON layer cannot read.
    std::string mended;
    if (MayHoldZeroSignificand(json) && MendZeroSignificands(json, nullptr) > 0) {
        mended = fileBytes;
        MendZeroSignificands(json, mended.data() + (binary ? 20 : 0));
        json = JsonText(mended, binary);
    }
    const std::string& bytes = mended.empty() ? fileBytes : mended;
    if (const std::vector<std::string> notRead = RequiredButNotRead(json); !notRead.empty()) {
        error = RequiredExtensionsError(notRead);
        return false;
    }
    // The subset reader limits the nesting as it parses. A text file has
    // no BIN chunk: its buffers are data URIs, which the subset decodes.
    if (how == EGltfReader::SubsetFirst) {
        const SBinChunk bin = binary ? BinChunk(bytes) : SBinChunk{};
        if (bin.usable && ReadGltfSubset(json, bin.data, bin.size, model)) return true;
        model = tinygltf::Model{};
    }
    if (JsonDepth(json) > kMaxGltfJsonDepth) {
        error = "JSON nested deeper than " + std::to_string(kMaxGltfJsonDepth);
        return false;
    }

    std::string native = WideToUtf8(fileName);
    std::replace(native.begin(), native.end(), '\\', '/');
    const size_t slash = native.find_last_of('/');
    const std::string baseDir = slash == std::string::npos ? std::string() : native.substr(0, slash);

    FsContext ctx;
    ctx.reader = &reader;
    ctx.baseDir = baseDir;
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&KeepDataUriBytes, nullptr);
    loader.SetFsCallbacks({&FsFileExists, &FsExpand, &FsRead, &FsWrite, &ctx});
    const auto size = static_cast<unsigned int>(bytes.size());
    bool ok = false;
    std::lock_guard lock(ReaderMutex());
    try {
        // The reader reports through its results, but its JSON layer may
        // still throw on hostile input: that is one more unreadable file.
        if (binary)
            ok = loader.LoadBinaryFromMemory(&model, &error, &warning,
                                             reinterpret_cast<const unsigned char*>(bytes.data()), size, baseDir);
        else
            ok = loader.LoadASCIIFromString(&model, &error, &warning, bytes.data(), size, baseDir);
    } catch (const std::exception& e) {
        ok = false;
        error = e.what();
    }
    if (!ok && !ctx.refused.empty()) error = "buffer " + OutsideDataFoldersWhy(ctx.refused);
    if (!ok && error.empty()) error = "not a glTF file";
    return ok;
}

}  // namespace qrncore
