// The XML layer's cost over TinyXML's own parse, on a generated scene-like
// document of about 5 MB. "ParseAndWalk" parses, then walks every object
// with the layer's case-blind look-ups, decoding every attribute from UTF-8;
// its counter "walk_over_parse" is the walk's time as a fraction of the parse
// measured in the same iterations. "WalkNative" and "WalkLayer" walk a parsed
// document the same way through TinyXML's own calls and through the layer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "QRNCore/XmlUtil.h"

namespace {

// The text is built on the first call and kept in a function-local static, so every benchmark
// reads the same bytes. Callers take the reference before their timed loop, which keeps the
// generation out of the measured time.
const std::string& SceneDocument() {
    static const std::string text = [] {
        std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Back Name=\"Back_01\">\n<Objects>\n";
        char line[512];
        // The size is tested before an object is appended, so the text ends slightly above 5 MB,
        // never below. At under 300 bytes an object this gives some 18,000 objects, and each fits
        // the 512-byte buffer; a longer template must still fit, because snprintf cuts off what
        // does not and the XML would break.
        for (int i = 0; out.size() < 5 * 1024 * 1024; ++i) {
            // Values follow from the index alone, so every run gets the same document: object 1
            // has PosX 1.25, PosY -1.5, PosZ 1.125, Color 0xFF3779B1 and Visible 1. In the Hint
            // text the letter d is written as \x64, since a plain d right after \xA9 would be
            // taken as another hex digit of that escape.
            std::snprintf(line, sizeof line,
                          "  <Object Name=\"obj_%05d_Kusok\" Type=\"Model\" NameModel=\"Back_01_%05d\" "
                          "PosX=\"%d.25\" PosY=\"-%d.5\" PosZ=\"%d.125\" Alpha=\"0.75\" "
                          "Color=\"0xFF%06X\" Visible=\"%d\">\n"
                          "    <Anim File=\"Data\\Anim\\Obj_%05d.xml\" Speed=\"1.5\" Loop=\"1\"/>\n"
                          "    <Hint Text=\"Pr\xC3\xA9\x64met \xE2\x84\x96%d \xD0\xBA\xD1\x83\xD1\x81\xD0\xBE\xD0\xBA\"/>\n"
                          "  </Object>\n",
                          i, i, i % 1024, i % 768, i % 100, (i * 2654435761u) & 0xFFFFFF, i & 1, i, i);
            out += line;
        }
        out += "</Objects>\n</Back>\n";
        return out;
    }();
    return text;
}

// Counts the element children of Objects whatever their name. The document must have parsed:
// neither the root nor Objects is checked for null.
int CountObjects(const TiXmlDocument& doc) {
    int n = 0;
    const TiXmlElement* objects = doc.RootElement()->FirstChildElement("Objects");
    for (const TiXmlElement* e = objects->FirstChildElement(); e; e = e->NextSiblingElement()) ++n;
    return n;
}

// What a scene loader does with each object.
size_t WalkScene(const TiXmlDocument& doc) {
    // Gathers something from every value read and is returned to the caller, so that the compiler
    // cannot drop the look-ups as unused work.
    size_t checksum = 0;
    const TiXmlElement* objects = FirstChildElementUpper(doc.RootElement(), "OBJECTS");
    for (const TiXmlElement* obj = FirstChildElementUpper(objects, "object"); obj;
         obj = IterateChildrenElementUpper(objects, "object", obj)) {
        std::wstring name, model;
        FindAttributeUpper(obj, "name", name);
        FindAttributeUpper(obj, "namemodel", model);
        float x = FloatValue(FindUpper(obj, "posx"));
        float y = FloatValue(FindUpper(obj, "POSY"));
        float z = FloatValue(FindUpper(obj, "PosZ"));
        float alpha = FloatValue(FindUpper(obj, "alpha"));
        uint32_t color = DwordValue(FindUpper(obj, "color"));
        int visible = IntValue(FindUpper(obj, "visible"));
        // Every attribute decoded, as loaders that keep unknown keys do.
        for (const TiXmlAttribute* a = obj->FirstAttribute(); a; a = a->Next())
            checksum += ValueUtf8(a).size();
        // Null asks for the first child; after that the element just visited is passed back to get
        // the next one.
        for (const TiXmlElement* child = IterateChildrenElement(obj, nullptr); child;
             child = IterateChildrenElement(obj, child))
            for (const TiXmlAttribute* a = child->FirstAttribute(); a; a = a->Next())
                checksum += ValueUtf8(a).size();
        std::wstring anim, hint;
        FindAttributeUpper(FirstChildElementUpper(obj, "ANIM"), "file", anim);
        FindAttributeUpper(FirstChildElementUpper(obj, "hint"), "TEXT", hint);
        checksum += name.size() + model.size() + anim.size() + hint.size() + color + visible +
                    static_cast<size_t>(x + y + z + alpha);
    }
    return checksum;
}

// The same walk through TinyXML's own calls: names matched exactly, values
// left as UTF-8. The layer's own cost is the difference to WalkScene.
size_t WalkSceneNative(const TiXmlDocument& doc) {
    // Sizes here are UTF-8 bytes, while WalkScene adds the lengths of decoded wide strings, so the
    // two sums are not expected to agree: the hint of object 0 is 24 bytes but 16 characters.
    size_t checksum = 0;
    const TiXmlElement* objects = doc.RootElement()->FirstChildElement("Objects");
    for (const TiXmlElement* obj = objects->FirstChildElement("Object"); obj;
         obj = obj->NextSiblingElement("Object")) {
        // Attribute returns null for a missing name, and a std::string must not be built from
        // null, hence the test. An attribute that is present is therefore looked up twice.
        std::string name = obj->Attribute("Name") ? obj->Attribute("Name") : "";
        std::string model = obj->Attribute("NameModel") ? obj->Attribute("NameModel") : "";
        // The Query calls leave their target untouched when the attribute is missing, so these
        // zeros are the defaults.
        double x = 0, y = 0, z = 0, alpha = 0;
        obj->QueryDoubleAttribute("PosX", &x);
        obj->QueryDoubleAttribute("PosY", &y);
        obj->QueryDoubleAttribute("PosZ", &z);
        obj->QueryDoubleAttribute("Alpha", &alpha);
        const char* colorText = obj->Attribute("Color");
        // Base 0 lets strtoul accept the 0x prefix: "0xFF000000" gives 4278190080, which needs all
        // 32 bits of the unsigned type.
        uint32_t color = colorText ? static_cast<uint32_t>(std::strtoul(colorText, nullptr, 0)) : 0;
        int visible = 0;
        obj->QueryIntAttribute("Visible", &visible);
        for (const TiXmlAttribute* a = obj->FirstAttribute(); a; a = a->Next())
            checksum += std::string(a->Value()).size();
        for (const TiXmlElement* child = obj->FirstChildElement(); child;
             child = child->NextSiblingElement())
            for (const TiXmlAttribute* a = child->FirstAttribute(); a; a = a->Next())
                checksum += std::string(a->Value()).size();
        const TiXmlElement* animElement = obj->FirstChildElement("Anim");
        const TiXmlElement* hintElement = obj->FirstChildElement("Hint");
        std::string anim = animElement && animElement->Attribute("File") ? animElement->Attribute("File") : "";
        std::string hint = hintElement && hintElement->Attribute("Text") ? hintElement->Attribute("Text") : "";
        checksum += name.size() + model.size() + anim.size() + hint.size() + color + visible +
                    static_cast<size_t>(x + y + z + alpha);
    }
    return checksum;
}

// The walk is a template argument, so both variants share this body. Parsing happens before the
// loop and is not timed; the walks only read the document, so one parse serves all iterations.
template <size_t (*Walk)(const TiXmlDocument&)>
void BM_Walk(benchmark::State& state) {
    TiXmlDocument doc;
    ParseXmlDocument(doc, SceneDocument(), L"scene");
    for (auto _ : state) benchmark::DoNotOptimize(Walk(doc));
}
BENCHMARK(BM_Walk<WalkSceneNative>)->Name("BM_WalkNative")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk<WalkScene>)->Name("BM_WalkLayer")->Unit(benchmark::kMillisecond);

void BM_TinyXmlParse(benchmark::State& state) {
    const std::string& text = SceneDocument();
    for (auto _ : state) {
        // Built inside the loop, so each iteration starts from an empty document and its time
        // includes freeing the whole tree.
        TiXmlDocument doc;
        doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        benchmark::DoNotOptimize(doc.RootElement());
    }
    // The documents of the loop are gone by now, so the text is parsed once more, untimed, to
    // count its objects.
    TiXmlDocument doc;
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    state.counters["objects"] = CountObjects(doc);
    state.counters["MB"] = static_cast<double>(text.size()) / (1024 * 1024);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TinyXmlParse)->Unit(benchmark::kMillisecond);

void BM_LayerParse(benchmark::State& state) {
    const std::string& text = SceneDocument();
    for (auto _ : state) {
        TiXmlDocument doc;
        // Same text and same document lifetime as in BM_TinyXmlParse, so the difference between
        // the two times is what ParseXmlDocument adds.
        benchmark::DoNotOptimize(ParseXmlDocument(doc, text, L"scene"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LayerParse)->Unit(benchmark::kMillisecond);

void BM_LayerParseAndWalk(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string& text = SceneDocument();
    double parseSeconds = 0, walkSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        TiXmlDocument doc;
        ParseXmlDocument(doc, text, L"scene");
        auto parsed = Clock::now();
        // The walk must stay between the two clock readings. The document is destroyed after the
        // second one, so freeing it counts in the benchmark's own time but in neither sum.
        benchmark::DoNotOptimize(WalkScene(doc));
        auto walked = Clock::now();
        parseSeconds += std::chrono::duration<double>(parsed - start).count();
        walkSeconds += std::chrono::duration<double>(walked - parsed).count();
    }
    // A ratio of sums, so longer iterations weigh more: parses of 40 and 60 ms with walks of 10
    // and 15 ms give 25 / 100 = 0.25.
    state.counters["walk_over_parse"] = walkSeconds / parseSeconds;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LayerParseAndWalk)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs the benchmarks registered above; it has to stand outside the unnamed
// namespace to be the program's entry point.
BENCHMARK_MAIN();
