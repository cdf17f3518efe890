// The guide's pages (see GuidePages.h).
#include "Interface/GuidePages.h"

#include <tinyxml.h>

#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"

// Page indexes counted from 0, in rising order: chapter 1 starts at index 3. The last start, 72,
// equals kGuidePagesBeforeCompletion, so the bonus chapter begins right after the pages that are
// open from the start.
const int kGuideChapterStarts[kGuideChapterCount] = {0, 3, 9, 14, 29, 40, 49, 60, 65, 69, 72};
// Runs parallel to kGuideChapterStarts; the two must keep the same order.
const wchar_t* const kGuideChapterButtons[kGuideChapterCount] = {
    L"B_obshiePodskazki", L"B_glava1", L"B_glava2", L"B_glava3", L"B_glava4", L"B_glava5",
    L"B_glava6",          L"B_glava7", L"B_glava8", L"B_glava9", L"B_bonusniyLevel"};

namespace {

// The leading decimal digits (after blanks) as a number; 0 for none.
// Absurdly long numbers stop growing instead of overflowing.
int LeadingNumber(const std::wstring& text, size_t& pos) {
    while (pos < text.size() && (text[pos] == L' ' || text[pos] == L'\t')) ++pos;
    long long value = 0;
    while (pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9') {
        // Growth stops at nine digits, so the largest result is 999999999, which fits an int.
        // Further digits are still skipped, leaving pos behind the whole number.
        if (value < 100000000) value = value * 10 + (text[pos] - L'0');
        ++pos;
    }
    return static_cast<int>(value);
}

// Text after the number is ignored and a piece without a number gives 0.
int NumberOf(const std::wstring& piece) {
    size_t pos = 0;
    return LeadingNumber(piece, pos);
}

}  // namespace

void ParseScreenshotList(const std::wstring& value, std::array<int, 3>& scr) {
    scr = {0, 0, 0};
    // A comma decides for the list form, so in "12,14-16" the second piece counts as 14 and not as
    // a range.
    if (value.find(L',') != std::wstring::npos) {
        size_t start = 0;
        // An empty piece keeps its slot: "12,,13" gives 12, 0, 13. Pieces after the third are
        // dropped without a message.
        for (int slot = 0; slot < 3 && start <= value.size(); ++slot) {
            size_t end = value.find(L',', start);
            if (end == std::wstring::npos) end = value.size();
            scr[slot] = NumberOf(value.substr(start, end - start));
            start = end + 1;
        }
        return;
    }
    size_t pos = 0;
    const int a = LeadingNumber(value, pos);
    // Tells a real number from mere blanks, which also advance pos. The hyphen has to follow the
    // digits directly: "14 -16" gives just 14.
    const bool digitsBefore = pos > 0 && value[pos - 1] >= L'0' && value[pos - 1] <= L'9';
    if (digitsBefore && pos < value.size() && value[pos] == L'-') {
        size_t bpos = pos + 1;
        const int b = LeadingNumber(value, bpos);
        if (bpos > pos + 1 && value[bpos - 1] >= L'0' && value[bpos - 1] <= L'9') {
            int slot = 0;
            // "14-16" fills 14, 15, 16; "14-18" keeps those three and logs the rest. When b is
            // below a the loop does not run and the slots stay 0.
            for (int n = a; n <= b; ++n, ++slot) {
                if (slot < 3) {
                    scr[slot] = n;
                } else {
                    QRN_LOG_ERROR(L"Glist.Scr ERROR: a=%i   b=%i", a, b);
                    // One entry per dropped number is enough for any sane
                    // range; a huge one says so once more and stops.
                    if (slot > 8) break;
                }
            }
            return;
        }
    }
    scr[0] = a;
}

std::vector<SGuidePage> ReadGuidePages(const TiXmlElement* root) {
    std::vector<SGuidePage> pages;
    if (!root) return pages;
    for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Page", nullptr); e;
         e = IterateChildrenElementUpper(root, "Page", e)) {
        SGuidePage page;
        if (const char* text = e->Attribute("Text")) {
            page.key = qrncore::Utf8ToWide(text).substr(0, kGuideKeyLength);
        } else {
            QRN_LOG_WARNING(L"Extras guide: page %i has no Text; it stays empty.", static_cast<int>(pages.size()) + 1);
        }
        // Scr wins: scr1 to scr3 are read only when it is absent.
        if (const char* scr = e->Attribute("Scr")) {
            ParseScreenshotList(qrncore::Utf8ToWide(scr), page.scr);
        } else {
            for (int slot = 0; slot < 3; ++slot) {
                const std::string name = "scr" + std::to_string(slot + 1);
                if (const char* v = e->Attribute(name.c_str())) page.scr[slot] = NumberOf(qrncore::Utf8ToWide(v));
            }
        }
        // A page without Text is added as well, because dropping it would shift the later pages
        // against kGuideChapterStarts.
        pages.push_back(std::move(page));
    }
    return pages;
}
