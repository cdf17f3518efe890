// The file layer's look-up rate on a tree of 10,000 names, loose on disk and
// inside a zip pack, with paths written in another case and with
// backslashes, as the data writes them; and the cost of mounting the pack.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../Tests/FileSystem/ZipWriter.h"
#include "../Tests/Support/TempFolder.h"
#include "QRNFileSystem/FileSystem.h"

namespace {

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;

std::string RealName(int folder, int file) {
    return "Data/Level_" + std::to_string(folder) + "/Object_" + std::to_string(file) + ".Xml";
}

std::wstring DataPath(int folder, int file) {
    return L"DATA\\level_" + std::to_wstring(folder) + L"\\OBJECT_" + std::to_wstring(file) + L".xml";
}

// Two trees of the same 10,000 names: Loose/ on disk and Pack.zip.
const testsupport::TempFolder& Trees() {
    static const testsupport::TempFolder folder;
    static const bool made = [] {
        std::vector<std::pair<std::string, std::string>> entries;
        for (int d = 0; d < kFolders; ++d)
            for (int f = 0; f < kFilesPerFolder; ++f) {
                folder.Write("Loose/" + RealName(d, f), "x");
                entries.emplace_back(RealName(d, f), "x");
            }
        return testfiles::WriteZip(folder.NativeFile("Pack.zip"), entries);
    }();
    (void)made;
    return folder;
}

std::vector<std::wstring> Queries() {
    std::vector<std::wstring> out;
    for (int i = 0; i < 4096; ++i) out.push_back(DataPath((i * 37) % kFolders, (i * 91) % kFilesPerFolder));
    return out;
}

void RunLookups(benchmark::State& state, const qrnfile::CFileSystem& fs,
                const std::vector<std::wstring>& queries) {
    size_t i = 0, found = 0;
    for (auto _ : state) {
        found += fs.FileExist(queries[i]);
        i = (i + 1) % queries.size();
    }
    if (found != static_cast<size_t>(state.iterations())) state.SkipWithError("a name was not found");
    state.SetItemsProcessed(state.iterations());
}

void BM_LookupLooseFolder(benchmark::State& state) {
    qrnfile::CFileSystem fs(Trees().Wide() + L"/Loose");
    auto queries = Queries();
    for (const auto& q : queries) fs.FileExist(q);  // every folder read once
    RunLookups(state, fs, queries);
}
BENCHMARK(BM_LookupLooseFolder);

void BM_LookupZipPack(benchmark::State& state) {
    qrnfile::CFileSystem fs(Trees().Wide() + L"/Empty");
    fs.InsertPack(Trees().Wide() + L"/Pack.zip");
    RunLookups(state, fs, Queries());
}
BENCHMARK(BM_LookupZipPack);

void BM_LookupMissing(benchmark::State& state) {
    qrnfile::CFileSystem fs(Trees().Wide() + L"/Loose");
    fs.InsertPack(Trees().Wide() + L"/Pack.zip");
    std::wstring missing = L"Data\\Level_7\\Back_01_form.xml";
    for (auto _ : state) benchmark::DoNotOptimize(fs.FileExist(missing));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookupMissing);

void BM_MountZipPack(benchmark::State& state) {
    Trees();
    for (auto _ : state) {
        qrnfile::CFileSystem fs(Trees().Wide() + L"/Empty");
        benchmark::DoNotOptimize(fs.InsertPack(Trees().Wide() + L"/Pack.zip"));
    }
}
BENCHMARK(BM_MountZipPack)->Unit(benchmark::kMillisecond);

void BM_ColdLooseFolder(benchmark::State& state) {
    // A fresh file system each time: every folder read on first use.
    auto queries = Queries();
    for (auto _ : state) {
        qrnfile::CFileSystem fs(Trees().Wide() + L"/Loose");
        for (const auto& q : queries) benchmark::DoNotOptimize(fs.FileExist(q));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(queries.size()));
}
BENCHMARK(BM_ColdLooseFolder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
