// UTF-8 decoding of malformed text: each bad sequence becomes one U+FFFD and
// the bytes after it are decoded on their own.
#include <gtest/gtest.h>

#include "QRNCore/Utf.h"

namespace {

TEST(Utf, MalformedUtf8IsReplacedWithoutLosingWhatFollows) {
    struct Case {
        const char* utf8;
        const wchar_t* wide;
    };
    const Case cases[] = {
        {"\xC3\xA9t\xC3\xA9", L"\u00E9t\u00E9"},
        {"\xF0\x9F\x98\x80", L"\U0001F600"},
        {"a\xE2" "A", L"a\uFFFDA"},      // sequence cut short near the end
        {"a\xE2\x82", L"a\uFFFD\uFFFD"}, // ...and by the end itself
        {"\xFFx", L"\uFFFDx"},
        {"\xC0\xAF", L"\uFFFD\uFFFD"},   // overlong
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},  // a surrogate is no character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(qrncore::Utf8ToWide(c.utf8), c.wide);
    }
    EXPECT_EQ(qrncore::WideToUtf8(L"\u00E9\U0001F600"), "\xC3\xA9\xF0\x9F\x98\x80");
}

}  // namespace
