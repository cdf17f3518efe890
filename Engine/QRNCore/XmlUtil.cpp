#include "QRNCore/XmlUtil.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "QRNCore/Log.h"
#include "QRNCore/ResourceFile.h"
#include "QRNCore/Utf.h"

namespace {

// TinyXML's white-space switch is one process-wide flag read while parsing,
// so every parse through this layer holds this lock.
std::mutex g_parseMutex;

// Zero bytes behind a text handed to TinyXML: more than its longest step
// over a UTF-8 sequence (four bytes).
constexpr size_t kXmlPadding = 8;

bool NameMatches(const char* a, const char* b) {
    if (!a || !b) return false;
    // Most names asked about differ from the one at hand in their first
    // letter: two ASCII bytes that differ beyond the case bit differ in any
    // case.
    const unsigned char a0 = static_cast<unsigned char>(a[0]), b0 = static_cast<unsigned char>(b[0]);
    if (a0 < 0x80 && b0 < 0x80 && (a0 | 0x20) != (b0 | 0x20)) return false;
    // The data mostly spells names as the code does: the library's compare
    // finds those at once, and equal bytes need no folding.
    if (std::strcmp(a, b) == 0) return true;
    for (size_t i = 0;; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x == y && x < 0x80) {
            if (x == 0) return true;
            continue;
        }
        if (x >= 0x80 || y >= 0x80) return qrncore::EqualsNoCaseUtf8(a + i, b + i);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
        if (x == 0) return true;
    }
}

const char* SkipSpace(const char* p) {
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    return p;
}

// Parses `text`, which has zero bytes behind it (see ParseXmlDocument).
bool ParsePadded(TiXmlDocument& doc, const char* text, const std::wstring& nameForLog, XmlSpace space) {
    doc.Clear();
    doc.ClearError();
    {
        std::lock_guard lock(g_parseMutex);
        TiXmlBase::SetCondenseWhiteSpace(space == XmlSpace::Condense);
        doc.Parse(text, nullptr, TIXML_ENCODING_UTF8);
        TiXmlBase::SetCondenseWhiteSpace(true);
    }
    if (doc.Error() || !doc.RootElement()) {
        std::wstring what = qrncore::Utf8ToWide(doc.Error() ? doc.ErrorDesc() : "no root element");
        QRN_LOG_ERROR(L"Malformed XML %s (line %d, column %d): %s.", nameForLog.c_str(), doc.ErrorRow(),
                      doc.ErrorCol(), what.c_str());
        return false;
    }
    doc.SetValue(qrncore::WideToUtf8(nameForLog));
    return true;
}

// TinyXML steps over a whole UTF-8 sequence by its lead byte, also past the
// terminating zero of a text that ends inside one. It reads the text up to
// the first zero byte; that part is handed over with zero bytes behind it,
// so every such step still lands inside the buffer.
void PadForTinyXml(std::string& text) {
    text.resize(std::min(text.size(), text.find('\0')));
    text.append(kXmlPadding, '\0');
}

}  // namespace

bool ParseXmlDocument(TiXmlDocument& doc, const std::string& bytes, const std::wstring& nameForLog,
                      XmlSpace space) {
    std::string padded = bytes;
    PadForTinyXml(padded);
    return ParsePadded(doc, padded.c_str(), nameForLog, space);
}

std::wstring XmlFileOf(const TiXmlNode* node) {
    const TiXmlDocument* doc = node ? node->GetDocument() : nullptr;
    return doc ? qrncore::Utf8ToWide(doc->Value()) : std::wstring();
}

bool LoadXmlDocument(TiXmlDocument& doc, const std::wstring& path, XmlSpace space) {
    // One buffer per thread, kept between files: a scene's files are tens
    // of kilobytes, and a fresh buffer for each (then grown again for the
    // padding) cost two large allocations, a copy, and the allocator's
    // sweep of every small block freed since. The readers fill it without
    // giving its room back; a very large file's room is given back after.
    constexpr size_t kKeptRoom = 1 << 20;
    thread_local std::string bytes;
    struct SGiveBackLarge {
        ~SGiveBackLarge() {
            if (bytes.capacity() > kKeptRoom) std::string().swap(bytes);
        }
    } giveBack;
    if (!qrncore::ReadResourceFile(path, bytes)) {
        doc.Clear();
        return false;
    }
    // Padded where the bytes lie rather than copied.
    bytes.reserve(bytes.size() + kXmlPadding);
    PadForTinyXml(bytes);
    return ParsePadded(doc, bytes.c_str(), path, space);
}

std::wstring ValueUtf8(const TiXmlNode* node) {
    return node ? qrncore::Utf8ToWide(node->Value()) : std::wstring();
}

std::wstring ValueUtf8(const TiXmlAttribute* attribute) {
    return attribute ? qrncore::Utf8ToWide(attribute->Value()) : std::wstring();
}

std::wstring TextUtf8(const TiXmlElement* element) {
    const char* text = element ? element->GetText() : nullptr;
    return text ? qrncore::Utf8ToWide(text) : std::wstring();
}

TiXmlElement* IterateChildrenElement(const TiXmlNode* parent, const TiXmlElement* previous) {
    if (!parent) return nullptr;
    const TiXmlElement* next =
        previous ? previous->NextSiblingElement() : parent->FirstChildElement();
    return const_cast<TiXmlElement*>(next);
}

TiXmlElement* IterateChildrenElementUpper(const TiXmlNode* parent, const char* name,
                                          const TiXmlElement* previous) {
    for (TiXmlElement* e = IterateChildrenElement(parent, previous); e;
         e = IterateChildrenElement(parent, e))
        if (NameMatches(e->Value(), name)) return e;
    return nullptr;
}

TiXmlElement* FirstChildElementUpper(const TiXmlNode* parent, const char* name) {
    return IterateChildrenElementUpper(parent, name, nullptr);
}

const TiXmlAttribute* FindUpper(const TiXmlElement* element, const char* name) {
    if (!element) return nullptr;
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
        if (NameMatches(a->Name(), name)) return a;
    return nullptr;
}

bool FindAttributeUpper(const TiXmlElement* element, const char* name, std::wstring& value) {
    const TiXmlAttribute* a = FindUpper(element, name);
    if (!a) return false;
    value = ValueUtf8(a);
    return true;
}

int ParseIntText(const char* text) {
    if (!text) return 0;
    const char* p = SkipSpace(text);
    errno = 0;
    // Indices and counts of the data are short plain numbers: those are
    // read here without the library's locale-aware scan, to the same value.
    {
        const bool negative = *p == '-';
        const char* digit = negative || *p == '+' ? p + 1 : p;
        int value = 0, count = 0;
        for (; count < 9 && *digit >= '0' && *digit <= '9'; ++digit, ++count) value = value * 10 + (*digit - '0');
        if (count > 0 && *digit == '\0') return negative ? -value : value;
    }
    long long v = std::strtoll(p, nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}

bool ParseFiniteFloat(const char* text, float& out) {
    if (!text) return false;
    const char* p = SkipSpace(text);
    if (*p == '+') ++p;
    // Only the plain decimal forms: "nan", "inf" and hexadecimal floats are
    // not numbers of the data.
    const char* digits = *p == '-' ? p + 1 : p;
    if (!((*digits >= '0' && *digits <= '9') || *digits == '.')) return false;
    float value = 0.0f;
    const auto result = std::from_chars(p, p + std::strlen(p), value, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

float ParseFloatText(const char* text) {
    float value = 0.0f;
    return ParseFiniteFloat(text, value) ? value : 0.0f;
}

uint32_t ParseDwordText(const char* text) {
    if (!text) return 0;
    const char* p = SkipSpace(text);
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        return static_cast<uint32_t>(std::strtoull(p + 2, nullptr, 16));
    if (*p == '#') return static_cast<uint32_t>(std::strtoull(p + 1, nullptr, 16));
    return static_cast<uint32_t>(std::strtoll(p, nullptr, 10));
}

int IntValue(const TiXmlAttribute* attribute) {
    return attribute ? ParseIntText(attribute->Value()) : 0;
}

float FloatValue(const TiXmlAttribute* attribute) {
    return attribute ? ParseFloatText(attribute->Value()) : 0.0f;
}

uint32_t DwordValue(const TiXmlAttribute* attribute) {
    return attribute ? ParseDwordText(attribute->Value()) : 0u;
}

bool ReadAttribute(const TiXmlElement* element, const char* name, std::wstring& out) {
    return FindAttributeUpper(element, name, out);
}

namespace {

// Sets `out` from the attribute through `convert`; an absent attribute leaves
// `out` as it was.
template <typename T, typename Convert>
bool ReadConverted(const TiXmlElement* element, const char* name, T& out, Convert convert) {
    const TiXmlAttribute* a = FindUpper(element, name);
    if (!a) return false;
    out = convert(a);
    return true;
}

}  // namespace

bool ReadAttribute(const TiXmlElement* element, const char* name, int& out) {
    return ReadConverted(element, name, out, IntValue);
}

bool ReadAttribute(const TiXmlElement* element, const char* name, float& out) {
    const TiXmlAttribute* a = FindUpper(element, name);
    if (!a) return false;
    float value = 0.0f;
    if (!ParseFiniteFloat(a->Value(), value)) {
        // Text, nan, inf or beyond the float range: the caller's value stays.
        const std::wstring text = ValueUtf8(a);
        const std::wstring file = XmlFileOf(element);
        QRN_LOG_WARNING(L"XML %s%sline %d: %S=\"%s\" of <%S> is not a finite number; it is ignored.", file.c_str(),
                        file.empty() ? L"" : L" ", a->Row(), a->Name(), text.c_str(), element->Value());
        return false;
    }
    out = value;
    return true;
}

bool ReadAttribute(const TiXmlElement* element, const char* name, uint32_t& out) {
    return ReadConverted(element, name, out, DwordValue);
}

bool ReadAttribute(const TiXmlElement* element, const char* name, bool& out) {
    return ReadConverted(element, name, out, [](const TiXmlAttribute* a) { return IntValue(a) != 0; });
}
