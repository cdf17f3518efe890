/*
 * Reads XML text files into tables by group and key, then answers look-ups from them. Load
 * upper-cases group names and keys as it stores them, and each look-up folds its arguments with
 * the same function, so the two sides have to stay in step. Texts outside any group live under the
 * empty group name, which a key alone tries before the group roots. Only the set of warnings is
 * behind a mutex; loading, adding roots and Release must not overlap with look-ups from another
 * thread.
 */
#include "QRNGame/TextManager.h"

#include <algorithm>

#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"

namespace qrngame {

namespace {

// The line break is not listed because lines are split before trimming; the carriage return is, so
// files with CRLF endings leave none in the text.
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r'; }

// Every line trimmed, blank lines at either end dropped, lines joined with
// '\n': the file's indentation is layout, not text.
std::wstring NormaliseText(const std::wstring& raw) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    // The bound includes raw.size(), so the piece after a final line break counts as a line too;
    // start then becomes size + 1 and the loop ends. An empty text gives one empty line, dropped
    // below.
    while (start <= raw.size()) {
        size_t end = raw.find(L'\n', start);
        if (end == std::wstring::npos) end = raw.size();
        size_t first = start, last = end;
        while (first < last && IsBlank(raw[first])) ++first;
        while (last > first && IsBlank(raw[last - 1])) --last;
        lines.emplace_back(raw, first, last - first);
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    size_t skip = 0;
    while (skip < lines.size() && lines[skip].empty()) ++skip;
    // Blank lines inside the text survive: "\n  Hello\r\n\n  World\n" splits into five lines,
    // loses the first and the last, and comes out as "Hello\n\nWorld".
    std::wstring out;
    for (size_t i = skip; i < lines.size(); ++i) {
        if (i > skip) out += L'\n';
        out += lines[i];
    }
    return out;
}

// The element's text, comments and other markup between its pieces left out.
std::wstring ElementText(const TiXmlElement* element) {
    std::string utf8;
    // Only direct text children are joined; text inside a nested element is not picked up.
    for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling())
        if (const TiXmlText* text = child->ToText()) utf8 += text->Value();
    return NormaliseText(qrncore::Utf8ToWide(utf8));
}

}  // namespace

CTextManager::CTextManager() = default;
CTextManager::~CTextManager() = default;

bool CTextManager::Load(const std::wstring& fileName) {
    TiXmlDocument doc;
    // Whitespace is kept because NormaliseText needs the line breaks to find the lines.
    if (!LoadXmlDocument(doc, fileName, XmlSpace::Keep)) return false;
    const TiXmlElement* root = doc.RootElement();
    if (!qrncore::EqualsNoCaseUtf8(root->Value(), "Texts")) {
        QRN_LOG_ERROR(L"Text file %s: the root element is not Texts.", fileName.c_str());
        return false;
    }
    auto readTexts = [&](const TiXmlElement* parent, TextTable& table) {
        for (const TiXmlElement* e = FirstChildElementUpper(parent, "Text"); e;
             e = IterateChildrenElementUpper(parent, "Text", e)) {
            std::wstring key;
            if (!FindAttributeUpper(e, "Key", key) || key.empty()) {
                QRN_LOG_WARNING(L"Text file %s, line %d: a text without a Key is skipped.",
                                fileName.c_str(), e->Row());
                continue;
            }
            // Assignment through the index means that the last text of a repeated key wins, within
            // one file as well as across files.
            table[qrncore::ToUpperLatin(key)] = ElementText(e);
        }
    };
    // Indexing creates the empty-name table even when the file has no texts outside groups, so
    // IsEmpty is false after any load that gets this far.
    readTexts(root, groups_[std::wstring()]);
    for (const TiXmlElement* g = FirstChildElementUpper(root, "Group"); g;
         g = IterateChildrenElementUpper(root, "Group", g)) {
        std::wstring name;
        if (!FindAttributeUpper(g, "Name", name) || name.empty()) {
            QRN_LOG_WARNING(L"Text file %s, line %d: a group without a Name is skipped.",
                            fileName.c_str(), g->Row());
            continue;
        }
        // A group that appears twice, or in several files, goes on filling the same table.
        readTexts(g, groups_[qrncore::ToUpperLatin(name)]);
    }
    return true;
}

void CTextManager::AddGroupRoot(const std::wstring& groupName) {
    if (groupName.empty()) return;
    std::wstring folded = qrncore::ToUpperLatin(groupName);
    if (std::find(roots_.begin(), roots_.end(), folded) == roots_.end()) roots_.push_back(folded);
}

// Expects both names already folded. The pointer refers into the table and holds only until Load
// replaces that text or Release clears it, which is why the public methods return copies.
const std::wstring* CTextManager::Find(const std::wstring& foldedGroup,
                                       const std::wstring& foldedKey) const {
    auto group = groups_.find(foldedGroup);
    if (group == groups_.end()) return nullptr;
    auto text = group->second.find(foldedKey);
    return text == group->second.end() ? nullptr : &text->second;
}

std::wstring CTextManager::GetText(const std::wstring& key) const {
    std::wstring foldedKey = qrncore::ToUpperLatin(key);
    if (const std::wstring* text = Find(std::wstring(), foldedKey)) return *text;
    for (const auto& root : roots_)
        if (const std::wstring* text = Find(root, foldedKey)) return *text;
    WarnMissing(std::wstring(), key);
    return std::wstring();
}

std::wstring CTextManager::GetText(const std::wstring& group, const std::wstring& key) const {
    if (const std::wstring* text = Find(qrncore::ToUpperLatin(group), qrncore::ToUpperLatin(key)))
        return *text;
    WarnMissing(group, key);
    return std::wstring();
}

bool CTextManager::HasText(const std::wstring& group, const std::wstring& key) const {
    return Find(qrncore::ToUpperLatin(group), qrncore::ToUpperLatin(key)) != nullptr;
}

void CTextManager::WarnMissing(const std::wstring& group, const std::wstring& key) const {
    {
        // Guards the insertion alone and is let go before logging. The insertion fails for a pair
        // seen before, in whatever letter case, and that ends the call without a second warning.
        std::lock_guard lock(warnedMutex_);
        // A group name holds no line break, so the pair makes one unique entry.
        if (!warned_.insert(qrncore::ToUpperLatin(group) + L'\n' + qrncore::ToUpperLatin(key)).second)
            return;
    }
    if (group.empty())
        QRN_LOG_WARNING(L"No text for key %s.", key.c_str());
    else
        QRN_LOG_WARNING(L"No text for key %s in group %s.", key.c_str(), group.c_str());
}

void CTextManager::Release() {
    groups_.clear();
    roots_.clear();
    std::lock_guard lock(warnedMutex_);
    warned_.clear();
}

}  // namespace qrngame
