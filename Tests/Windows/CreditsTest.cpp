// The credits: the layout of a page against its rules, pages that hold a
// logo, reading the pages with their faults, turning the pages round, the
// lines drawn, and the way back.
#include "WindowTestSupport.h"

#include <tinyxml.h>

#include "QRNCore/Font/FontManager.h"
#include "Support/Fixtures.h"

using windowtest::WindowTest;

namespace {

// Makes a line with just its kind set; the other fields keep their defaults.
SCreditsLine Line(ECreditsLine kind) {
    SCreditsLine line;
    line.kind = kind;
    return line;
}

// Compares the edges one by one, so that a failure names the edge that is off.
void ExpectRect(const qrncore::STextRect& r, float left, float top, float right, float bottom) {
    EXPECT_FLOAT_EQ(r.left, left);
    EXPECT_FLOAT_EQ(r.top, top);
    EXPECT_FLOAT_EQ(r.right, right);
    EXPECT_FLOAT_EQ(r.bottom, bottom);
}

}  // namespace

TEST(CreditsLayout, ColumnsAreCentredInTheirRectangles) {
    using K = ECreditsLine;
    SCreditsBook book;  // dy_text -5, dy_empty_line 20
    // The lines are looked up by index below: 0 to 2 and 6 are title, text, empty line and
    // designers block, 3 and 5 are on the left, 4 is on the right.
    book.pages = {{Line(K::Title), Line(K::Text), Line(K::EmptyLine), Line(K::TextLeft), Line(K::TextRight),
                   Line(K::TextLeft), Line(K::Disiners)}};
    SCreditsFrame frame;
    // The three columns share the middle height 300 but differ in extent, so a line placed in the
    // wrong column shows at once.
    frame.centre = {100, 100, 500, 500};
    frame.left = {0, 200, 200, 400};
    frame.right = {600, 200, 800, 400};
    frame.disiners = {100, 500, 500, 540};
    // The title font is 30 high and the text font 20, and both scales are 1, so the results can be
    // worked out by hand.
    LayoutCreditsBook(book, frame, 30.0f, 20.0f, 1.0f, 1.0f);
    const TCreditsPage& page = book.pages[0];
    // Centre: title 30 - 7, text 20 - 5, the empty line and the designers
    // block 20 each: 78 high, from 300 - 39 - 70 = 191.
    ExpectRect(page[0].rect, 100, 191, 500, 221);
    // The title moves the next line down by 23 and not by its full 30: 191 + 23 = 214. The
    // rectangles therefore overlap by 7.
    ExpectRect(page[1].rect, 100, 214, 500, 234);
    EXPECT_FLOAT_EQ(page[1].width, 400.0f);
    // The line keeps the full height of the font, although it moves the next one down by only 15.
    EXPECT_FLOAT_EQ(page[1].height, 20.0f);
    // Left: two lines of 15 around 300; right: one line, its start rounded.
    ExpectRect(page[3].rect, 0, 285, 200, 305);
    // The second line on the left follows the first by 15. The line on the right, though it stands
    // between them in the file, takes no room here.
    ExpectRect(page[5].rect, 0, 300, 200, 320);
    // One line of 15 around 300 starts at 292.5, which is rounded to 293.
    ExpectRect(page[4].rect, 600, 293, 800, 313);
    // The designers block takes its own rectangle and moves nothing.
    ExpectRect(page[6].rect, 100, 500, 500, 540);
}

TEST(CreditsLayout, PagesWithALogoKeepTheirFilePlaces) {
    SCreditsBook book;
    // A single logo line switches the whole page from computed columns to the places given in the
    // file.
    SCreditsLine logo = Line(ECreditsLine::Logo);
    SCreditsLine text = Line(ECreditsLine::Text);
    text.fileRect = {10, 20, 110, 40};
    book.pages = {{logo, text}};
    LayoutCreditsBook(book, SCreditsFrame{{0, 0, 1024, 768}, {}, {}, {}}, 30.0f, 20.0f, 2.0f, 1.5f);
    // The file's places are scaled by 2 across and 1.5 down: 10, 20, 110, 40 become 20, 30, 220,
    // 60. The font heights and the empty column rectangles have no say.
    ExpectRect(book.pages[0][1].rect, 20, 30, 220, 60);
}

TEST(CreditsReading, FaultyLinesAreLeftOutWithTheirPlaceNamed) {
    TiXmlDocument doc;
    // The first page has five lines and keeps two: the text lacks NameText, the logo lacks Name,
    // and one element is of no known kind. Names in lower and upper case are mixed to show that
    // case does not count.
    doc.Parse(R"(<Form><pages DY_TEXT="-3">
        <Page><title NameText="a"/><Text/><Logo NameText="b"/><Unknown/><TextLogo NameText="c" Name="L"/></Page>
        <Page><EmptyLine/></Page><Page/></pages></Form>)");
    testsupport::LogCatcher log;
    SCreditsBook book;
    // The look-up wraps each key in angle brackets, so "<a>" in the result proves that the text
    // came through it and is not the bare key.
    ReadCreditsBook(doc.RootElement(), [](const std::wstring& key) { return L"<" + key + L">"; }, L"test.xml", book);
    EXPECT_FLOAT_EQ(book.dyText, -3.0f);
    // The file gives no value for empty lines, so the default of 20 stays.
    EXPECT_FLOAT_EQ(book.dyEmptyLine, 20.0f);
    // Of three pages two remain; a lone empty line is enough to keep the second.
    ASSERT_EQ(book.pages.size(), 2u) << "an empty page is dropped";
    ASSERT_EQ(book.pages[0].size(), 2u);
    EXPECT_EQ(book.pages[0][0].text, L"<a>");
    EXPECT_EQ(book.pages[0][1].kind, ECreditsLine::TextLogo);
    EXPECT_EQ(book.pages[0][1].name, L"L");
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"page 1: Text without NameText"), 1);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"page 1: Logo without Name"), 1);

    TiXmlDocument none;
    none.Parse("<Form/>");
    // The book still holds the two pages read above, and a form without pages must clear them. The
    // look-up may be null because there is no line to ask it for.
    ReadCreditsBook(none.RootElement(), nullptr, L"none.xml", book);
    EXPECT_TRUE(book.pages.empty());
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"none.xml has no Pages"), 1);
}

namespace {

// Adds to the window fixture the two fonts that the credits use, and helpers that read back the
// drawn texts and click buttons by name.
class Credits : public WindowTest {
public:
    void SetUp() override {
        // The base comes first, since it prepares the core whose font manager is used next; the
        // fonts must be there before a test loads the window.
        WindowTest::SetUp();
        core.GetFontManager()->AddResourceFont(L"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                               windowtest::Demo("Data/Fonts/DejaVuSans_Metrik.xml"));
        core.GetFontManager()->AddResourceFont(L"DejaVu Sans Bold",
                                               L"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                               windowtest::Demo("Data/Fonts/DejaVuSans_Metrik.xml"));
    }
    // The texts drawn by the window in one frame.
    std::vector<std::wstring> DrawnLines() {
        // The records come back in drawing order, so the first and last entries are the top and
        // bottom texts of a page. They stay in the render system afterwards, where a test can look
        // at them again.
        core.GetRender()->Begin();
        g_creditsMenu->Render();
        core.GetRender()->End();
        std::vector<std::wstring> lines;
        for (const qrncore::SDrawRecord& record : core.GetRender()->GetDrawRecord())
            if (!record.text.empty()) lines.push_back(record.text);
        return lines;
    }
    // A click needs the press and the release in separate frames, so that the window sees the
    // button go down and then up. The pointer is moved to the button's middle first.
    void Press(const wchar_t* button) {
        const qrngame::SGUIRect r = g_creditsMenu->GetChild(button)->GetRect2D();
        Inject({qrncore::EPlatformEvent::MouseMove, static_cast<int>(r.CenterX()), static_cast<int>(r.CenterY()),
                false});
        Inject({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, true});
        Frame(*g_creditsMenu);
        Inject({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, false});
        Frame(*g_creditsMenu);
    }
    // Takes the expected wording from the loaded texts, so the tests hold when the wording
    // changes.
    std::wstring Text(const wchar_t* key) { return core.GetTextManager()->GetText(L"k_credits", key); }
};

}  // namespace

TEST_F(Credits, DemoPagesTurnRoundAndDrawTheirLines) {
    Make(g_creditsMenu, "CreditsMenu.xml");
    CCreditsMenu& credits = *g_creditsMenu;
    ASSERT_EQ(credits.GetBook().pages.size(), 3u);
    EXPECT_TRUE(credits.GetTitleFont().IsUsable());
    EXPECT_GT(credits.GetTitleFont().GetMaxHChar(), credits.GetTextFont().GetMaxHChar());
    credits.OpenWindow();
    Settle(credits);

    const std::vector<std::wstring> first = DrawnLines();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), Text(L"c_demo_title"));
    EXPECT_EQ(first.size(), 11u) << "every line of the first page but the empty ones";
    // Titles in white, centred; text in the credits' gold.
    const qrncore::SDrawRecord* title = nullptr;
    // Reads the records that DrawnLines left behind, so nothing else may be drawn in between.
    for (const auto& record : core.GetRender()->GetDrawRecord())
        if (record.text == Text(L"c_demo_title")) title = &record;
    ASSERT_NE(title, nullptr);
    const float middle = (title->boundsMin.x + title->boundsMax.x) / 2.0f;
    const qrngame::SGUIRect frame = credits.GetChild(L"TextRect")->GetRect2D();
    // The middle of the drawn letters is compared with the middle of the text frame; a few pixels
    // are allowed because glyphs rarely fill their cells evenly.
    EXPECT_NEAR(middle, frame.CenterX(), 3.0f);

    Press(L"BPlus");
    EXPECT_EQ(credits.GetPage(), 1);
    Press(L"BPlus");
    Press(L"BPlus");
    EXPECT_EQ(credits.GetPage(), 0) << "after the last page comes the first";
    // Going back from the first page must wrap to the last one, index 2, and not to -1.
    Press(L"BMinus");
    EXPECT_EQ(credits.GetPage(), 2);
    EXPECT_EQ(DrawnLines().back(), Text(L"c_thanks"));
    // Opening again starts at the first page.
    credits.OpenWindow();
    EXPECT_EQ(credits.GetPage(), 0);
}

TEST_F(Credits, OnePageStaysAndAnUnknownFontTakesTheDefault) {
    testsupport::LogCatcher log;
    g_creditsMenu = nullptr;
    // The window is built by hand because its file is a test fixture; the test therefore deletes
    // it itself at the end.
    g_creditsMenu = new CCreditsMenu(&core);
    ASSERT_GE(g_creditsMenu->Load(testsupport::Fixture("Fixtures/CreditsOnePage.xml"), 9), 0);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"No Such Font"), 1);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"Text without NameText"), 1);
    ASSERT_EQ(g_creditsMenu->GetBook().pages.size(), 1u) << "a logo line without Name leaves its page empty";
    g_creditsMenu->OpenWindow();
    Settle(*g_creditsMenu);
    // With one page, forward and back both wrap onto the page already shown, so the index has to
    // stay 0.
    Press(L"BPlus");
    EXPECT_EQ(g_creditsMenu->GetPage(), 0);
    Press(L"BMinus");
    EXPECT_EQ(g_creditsMenu->GetPage(), 0);
    // The whole list is compared, which also proves that the faulty lines draw nothing.
    EXPECT_EQ(DrawnLines(), (std::vector<std::wstring>{Text(L"c_demo_title"), Text(L"c_demo_subtitle")}));
    delete g_creditsMenu;
    // The pointer is global, so it is cleared to keep later code from reaching the deleted window.
    g_creditsMenu = nullptr;
}

TEST_F(Credits, LeaveForThePauseMenuWhenTheOptionsCameFromTheGame) {
    Make(g_creditsMenu, "CreditsMenu.xml");
    Make(g_optionsMenu, "OptionsMenu.xml");
    // Options from the pause menu, then its Credits button.
    g_returnGameState = kGameStatePauseMenu;
    g_optionsMenu->OpenWindow(1);
    Settle(*g_optionsMenu);
    Run(L"OptionsBCCredits");
    Settle(*g_optionsMenu);
    // Opening the credits from the options must not change the return state set above, as the
    // check after Escape relies on it.
    EXPECT_EQ(g_requestedGameState, kGameStateCredits);
    g_creditsMenu->OpenWindow();
    Settle(*g_creditsMenu);
    Key(qrncore::VK_ESCAPE);
    // One frame takes in the key; settling then lets the window finish closing before the
    // requested state is read.
    Frame(*g_creditsMenu);
    Settle(*g_creditsMenu);
    EXPECT_EQ(g_requestedGameState, kGameStatePauseMenu);

    // The other return state with the other way out, the BOk button. The request still holds the
    // pause menu from before, so the last check cannot pass on an old value.
    g_returnGameState = kGameStateMainMenu;
    g_creditsMenu->OpenWindow();
    Settle(*g_creditsMenu);
    ClickOn(*g_creditsMenu, L"BOk");
    Settle(*g_creditsMenu);
    EXPECT_EQ(g_requestedGameState, kGameStateMainMenu);
}
