// The wide printf-style formatter: "%s" takes a wide string.
#include <gtest/gtest.h>

#include <string>

#include "QRNCore/WideFormat.h"

namespace {

using qrncore::FormatWide;

TEST(WideFormat, Conversions) {
    EXPECT_EQ(FormatWide(L"No find object %s.", L"Kusok_01"), L"No find object Kusok_01.");
    EXPECT_EQ(FormatWide(L"%s|%ls|%S|%hs", L"\u00E9t\u00E9", L"\u0436", "na\xC3\xAFve", "x"),
              L"\u00E9t\u00E9|\u0436|na\u00EFve|x");  // narrow text is UTF-8
    EXPECT_EQ(FormatWide(L"Back_%.2d", 7), L"Back_07");
    EXPECT_EQ(FormatWide(L"Back_%.2d", 123), L"Back_123");
    EXPECT_EQ(FormatWide(L"%d %i %u %x %5d|%-3d|", -4, 5, 6u, 255, 42, 1), L"-4 5 6 ff    42|1  |");
    EXPECT_EQ(FormatWide(L"%f %.2f %g", 0.5, 1.0 / 3.0, 2.5), L"0.500000 0.33 2.5");
    EXPECT_EQ(FormatWide(L"%c%c%C", L'\u00C5', L'b', 'c'), L"\u00C5bc");
    EXPECT_EQ(FormatWide(L"100%% %I64d %lld", static_cast<long long>(1) << 40, -1LL),
              L"100% 1099511627776 -1");
    EXPECT_EQ(FormatWide(L"plain"), L"plain");
    EXPECT_EQ(FormatWide(nullptr), L"");
}

TEST(WideFormat, LongOutputsAndBadFormats) {
    const std::wstring longText(100000, L'\u0416');
    EXPECT_EQ(FormatWide(L"[%s]", longText.c_str()), L"[" + longText + L"]");
    EXPECT_EQ(FormatWide(L"%5000d", 1).size(), 5000u);
    // A format the library rejects comes back as it stands rather than lost.
    EXPECT_EQ(FormatWide(L"broken %"), L"broken %");
}

}  // namespace
