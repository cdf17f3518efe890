// What the fuzz targets share: the input as bytes, a quiet log, a resource
// reader that serves the input for any file name or for named data files
// only, and a headless game core with its window and render system started
// once per process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "QRNCore/DiskFile.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/ResourceFile.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/DataPath.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/GameCore.h"

namespace fuzz {

// What must hold for every input a reader accepted: the run stops here,
// and libFuzzer keeps the input, when it does not.
inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

inline std::string Bytes(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Errors of bad input are the expected outcome: no echo on standard error.
inline void QuietLog() {
    static const bool quiet = [] {
        qrncore::SetLogEcho(false);
        return true;
    }();
    (void)quiet;
}

// While it lives, every file read through the resource reader (XML files,
// textures, models, fonts) gets `bytes`.
class ServeBytes {
public:
    explicit ServeBytes(std::string bytes) : bytes_(std::move(bytes)) {
        qrncore::SetResourceReader([this](const std::wstring&, std::string& out) {
            out = bytes_;
            return true;
        });
    }
    ~ServeBytes() { qrncore::SetResourceReader(nullptr); }
    ServeBytes(const ServeBytes&) = delete;
    ServeBytes& operator=(const ServeBytes&) = delete;

private:
    std::string bytes_;
};

// A file of the source tree served under a data path, so that a target
// finds it wherever it runs: `source` is relative to the project root.
struct SFixedFile {
    const wchar_t* path;
    const char* source;
};

// Serves the input as the named data files only (any case, either
// separator), and each fixed file as its bytes (read once); every other file
// is missing. The reader is installed by the first call, for the whole
// process; the answer is the input buffer, which the target fills with each
// input. A target that uses the headless core makes it first: the core's
// file system installs a reader of its own over any other.
inline std::string& ServeInputAs(std::initializer_list<const wchar_t*> paths,
                                 std::initializer_list<SFixedFile> fixed = {}) {
    static std::string input;
    static const bool ready = [paths, fixed] {
        QuietLog();
        auto key = [](const std::wstring& path) { return qrnfile::FoldedKey(qrnfile::SplitDataPath(path).parts); };
        std::set<std::wstring> files;
        for (const wchar_t* path : paths) files.insert(key(path));
        std::map<std::wstring, std::string> fixedBytes;
        for (const SFixedFile& file : fixed) {
            std::string bytes;
            if (!qrncore::ReadDiskFile(qrncore::WidePath(std::string(QRN_SOURCE_ROOT "/") + file.source), bytes)) {
                std::fprintf(stderr, "fuzz fixture missing: %s\n", file.source);
                std::abort();
            }
            fixedBytes[key(file.path)] = std::move(bytes);
        }
        qrncore::SetResourceReader([files, fixedBytes, key](const std::wstring& name, std::string& bytes) {
            const std::wstring k = key(name);
            if (files.count(k)) {
                bytes = input;
                return true;
            }
            const auto found = fixedBytes.find(k);
            if (found == fixedBytes.end()) return false;
            bytes = found->second;
            return true;
        });
        return true;
    }();
    (void)ready;
    return input;
}

inline qrngame::CGameCore& HeadlessCore() {
    static qrngame::CGameCore* core = [] {
        QuietLog();
        auto* made = new qrngame::CGameCore(qrncore::EPlatformBackend::Headless);
        made->GetWindow()->Init(L"Fuzz", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr);
        qrncore::SDevInitParams params;
        params.Width = 1024;
        params.Height = 768;
        made->GetRender()->Init(made->GetWindow()->GetHWND(), params);
        return made;
    }();
    return *core;
}

// Plain objects named `names` in `back`, as a scene file would give them,
// for the readers that act on a scene's objects.
template <class Back>
void AddPlainObjects(Back& back, std::initializer_list<const wchar_t*> names) {
    for (const wchar_t* name : names) {
        typename decltype(back.Objects)::value_type record;
        record.NameModel = name;
        record.Object = new qrngame::CBaseGeometryObject(nullptr);
        back.NameModelIndex.emplace(name, static_cast<int>(back.Objects.size()));
        back.Objects.push_back(record);
    }
}

}  // namespace fuzz
