// The strategy guide's pages, read from the "Page" elements of the extras
// form: a text key (group "k_guide") and up to three screenshot numbers.
//
//   <Page Text="t_guide_05" Scr="12,13"/>    list: up to three numbers
//   <Page Text="t_guide_06" Scr="14-16"/>    range: a, a + 1, ..., b
//   <Page Text="t_guide_07" scr1="17"/>      one by one (without Scr)
//
// The key is only a key: it never sets a screenshot.
#pragma once

#include <array>
#include <string>
#include <vector>

class TiXmlElement;

struct SGuidePage {
    std::wstring key;                // empty: an empty page
    std::array<int, 3> scr{0, 0, 0};  // screenshot numbers; 0 none
};

// Keys keep at most this many characters.
constexpr size_t kGuideKeyLength = 49;
// Where the guide's chapters start (contents, chapters 1 to 9, bonus).
constexpr int kGuideChapterCount = 11;
extern const int kGuideChapterStarts[kGuideChapterCount];
extern const wchar_t* const kGuideChapterButtons[kGuideChapterCount];
// Pages open before the main game is completed.
constexpr int kGuidePagesBeforeCompletion = 72;

// A screenshot list "a,b,c" or range "a-b" (see above) into `scr`; numbers
// of a range beyond the third are logged and dropped.
void ParseScreenshotList(const std::wstring& value, std::array<int, 3>& scr);
// The pages of the root's "Page" children (names without case), in order.
// A page without Text is kept empty, with a warning.
std::vector<SGuidePage> ReadGuidePages(const TiXmlElement* root);
