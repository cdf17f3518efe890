// Reading the story's actions: a generated episode (5,000 actions, each with
// two branches of two conditions and four delayed steps; 50 backs with a
// region each; one nested file) read by CLogic::LoadEpisodeFile, against
// TinyXML's own parse of the same two files from memory. "LoadEpisodeFile"
// reports the counter "load_over_parse": the load's time over the parse's,
// both measured in the same iterations.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "../Tests/Support/TempFolder.h"
#include "Logic/Logic.h"
#include "QRNCore/Log.h"
#include "QRNFileSystem/FileSystem.h"

namespace {

// Builds the XML of one action. The first %d is n, the second the Ref, which cycles through 1, 2
// and 3 (n = 5 gives 3), and the remaining nine all take n, so the arguments must keep the order
// of the placeholders. snprintf cuts anything past 2,047 characters, which would lose the closing
// tag, so a longer template needs a larger buffer.
std::string Action(const char* prefix, int n) {
    char text[2048];
    std::snprintf(text, sizeof text,
                  "  <Action Name=\"%s_%d\" Ref=\"%d\">\n"
                  "   <if Ret=\"1\"><Visible Type=\"Obj\" par1=\"S_Vase_%d\"/><Exist Type=\"Predmet\" par1=\"key\"/>\n"
                  "    <Actions><Delete Type=\"Obj\" par1=\"S_Vase_%d\"/></Actions></if>\n"
                  "   <if><NoOpen Type=\"ObjTri\" par1=\"T_Door_%d\"/><RefQual Type=\"BeginAction\" par_i1=\"2\"/>\n"
                  "    <Actions><Run Type=\"Action\" par1=\"a_next_%d\"/></Actions></if>\n"
                  "   <Visible Type=\"Obj\" par1=\"S_Lamp_%d\" par_i1=\"1\" par2=\"alpha+_0.5\" time=\"0.5\"/>\n"
                  "   <Run Type=\"Sound\" par1=\"Zvuk_%d\" par_i1=\"80\" time=\"1\" time2=\"2\"/>\n"
                  "   <Add Type=\"Predmet\" par1=\"item_%d\" key_tips=\"k_tip_%d\" time=\"1.5\"/>\n"
                  "   <Open Type=\"Sadanie_simple\" par1=\"find\" par2=\"task_%d\" par_f1=\"0.25\" time=\"3\" time2=\"4\"/>\n"
                  "  </Action>\n",
                  prefix, n, 1 + n % 3, n, n, n, n, n, n, n, n, n);
    return text;
}

// An episode file: `actions` episode actions, then `backs` backs of
// `perBack` actions and one region each, and the nested file when named.
std::string EpisodeFile(const char* prefix, int actions, int backFrom, int backs, int perBack,
                        const char* nested) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Episode Name=\"Bench\">\n <End Value=\"1\"/>\n";
    // A null `nested` leaves the Level element out. The second file is written that way, so the
    // nesting ends after one step.
    if (nested) out += std::string(" <Level File=\"") + nested + "\"/>\n";
    out += " <Actions>\n";
    for (int i = 0; i < actions; ++i) out += Action(prefix, i);
    out += " </Actions>\n";
    // Backs are numbered from `backFrom`: 0 to 24 in the first file and 25 to 49 in the second, so
    // no back's name occurs in both.
    for (int b = backFrom; b < backFrom + backs; ++b) {
        char head[256];
        std::snprintf(head, sizeof head, " <Back Name=\"Back_%d.xml\"><End Value=\"2\"/><Beg Value=\"1\"/>\n <Actions>\n", b);
        out += head;
        // The back's number goes into the thousands, so back 3's action 7 is mc_3007. The names
        // stay unique while `perBack` is at most 1,000.
        for (int i = 0; i < perBack; ++i) out += Action("mc", b * 1000 + i);
        std::snprintf(head, sizeof head,
                      " </Actions>\n <Region Name=\"Back_%d_reg_1.xml\"><End Value=\"1\"/>"
                      "<Actions><Action Name=\"r_%d\" Ret=\"0\"/></Actions></Region></Back>\n",
                      b, b);
        out += head;
    }
    return out + "</Episode>\n";
}

// Keeps the same two texts in memory, for the bare parse, and on disk, for the loader, so that
// both sides of the comparison read the same bytes.
struct SEpisodeFiles {
    testsupport::TempFolder folder;
    std::string root, nested;
    SEpisodeFiles() {
        // 1,000 + 25 x 60 actions in each file: 5,000 in all.
        root = EpisodeFile("ep", 1000, 0, 25, 60, "Part.xml");
        // The prefix "part" and the backs from 25 on keep these names apart from those of the root
        // file.
        nested = EpisodeFile("part", 1000, 25, 25, 60, nullptr);
        folder.Write("DataLoc/Episodes/Ep.xml", root);
        folder.Write("DataLoc/Episodes/Part.xml", nested);
    }
};

// The files are generated at the first call and then shared by both benchmarks.
const SEpisodeFiles& Files() {
    static const SEpisodeFiles files;
    return files;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The two documents are locals, so a call's time covers freeing the trees as well as building
// them. DoNotOptimize keeps the compiler from dropping parses whose result nobody reads.
void ParseBoth() {
    TiXmlDocument a, b;
    a.Parse(Files().root.c_str());
    b.Parse(Files().nested.c_str());
    benchmark::DoNotOptimize(a.RootElement());
    benchmark::DoNotOptimize(b.RootElement());
}

void BM_TinyXmlParse(benchmark::State& state) {
    for (auto _ : state) ParseBoth();
    state.counters["bytes"] = static_cast<double>(Files().root.size() + Files().nested.size());
}
BENCHMARK(BM_TinyXmlParse)->Unit(benchmark::kMillisecond);

// Each iteration parses and then loads, so the time the library reports for this benchmark is the
// sum of both. The comparison is in the counter "load_over_parse", taken from the function's own
// clock readings.
void BM_LoadEpisodeFile(benchmark::State& state) {
    qrncore::SetLogEcho(false);
    qrnfile::CFileSystem fileSystem(Files().folder.Wide());
    double parse = 0.0, load = 0.0;
    size_t actions = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ParseBoth();
        const auto t1 = std::chrono::steady_clock::now();
        // A new CLogic and an empty template in each iteration, so no load starts from what an
        // earlier one left. Both are destroyed after t2, outside the time added to `load`.
        CLogic logic;
        SEpisodeTemplate episode;
        logic.LoadEpisodeFile(L"Ep.xml", episode, 1);
        const auto t2 = std::chrono::steady_clock::now();
        parse += Seconds(t1 - t0);
        load += Seconds(t2 - t1);
        // Set anew in each iteration, so the counter shows the last load and not a sum: the
        // episode's own actions first, then those of its backs.
        actions = episode.State.Actions.Actions.size();
        for (const auto& [name, back] : episode.State.Actions.Backs) actions += back.Actions.size();
    }
    // A ratio of the summed times, so that long iterations weigh more: 60 ms of loading over 40 ms
    // of parsing gives 1.5. With no parse time measured it is 0 instead of a division by zero.
    state.counters["load_over_parse"] = parse > 0.0 ? load / parse : 0.0;
    state.counters["actions"] = static_cast<double>(actions);
}
BENCHMARK(BM_LoadEpisodeFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
