// The text manager: texts by key and by group and key, group roots,
// multi-line texts, and one warning per missing key.
#include <gtest/gtest.h>

#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"
#include "QRNGame/TextManager.h"

using qrngame::CTextManager;
using testsupport::LogCatcher;
using testsupport::TempFolder;

namespace {

// The fixture packs the awkward cases into one file: the key t_find in two groups, a group whose
// element and attribute names are lower case, an indented text with an entity and a blank line,
// and a text that ends in a space.
const char* kTexts = R"(<?xml version="1.0" encoding="utf-8"?>
<Texts>
  <Text Key="window_app_name_CE">Amber Harbor Tale</Text>
  <Group Name="k_game_text">
    <Text Key="t_find">Find the items</Text>
    <Text Key="t_guide">
        First line
        Second &amp; last

        After a blank line
    </Text>
  </Group>
  <Group Name="k_map">
    <Text Key="t_find">Map text</Text>
    <Text Key="Harbor">Caf&#xE9; in the harbour, </Text>
  </Group>
  <group name="Video">
    <text key="intro_01">Long ago...</text>
  </group>
</Texts>
)";

}  // namespace

TEST(TextManager, TextsAreFoundByKeyAndByGroupAndKey) {
    TempFolder folder;
    folder.Write("Text.xml", kTexts);
    CTextManager texts;
    ASSERT_TRUE(texts.Load(folder.Wide() + L"/Text.xml"));

    EXPECT_EQ(texts.GetText(L"window_app_name_CE"), L"Amber Harbor Tale");
    // Keys match without regard to case, so the file's spelling does not matter to the caller.
    EXPECT_EQ(texts.GetText(L"WINDOW_APP_NAME_ce"), L"Amber Harbor Tale");
    EXPECT_EQ(texts.GetText(L"k_game_text", L"t_find"), L"Find the items");
    EXPECT_EQ(texts.GetText(L"K_MAP", L"T_Find"), L"Map text");
    // Three things at once: the key differs in case from the file's Harbor, the reference &#xE9;
    // arrives as one letter, and the space after the comma is trimmed off.
    EXPECT_EQ(texts.GetText(L"k_map", L"harbor"), L"Caf\u00E9 in the harbour,");
    EXPECT_EQ(texts.GetText(L"video", L"Intro_01"), L"Long ago...");
    // Each line loses its indentation and the line breaks next to the tags go, but the blank line
    // inside stays, which gives two line breaks in a row after "last".
    EXPECT_EQ(texts.GetText(L"k_game_text", L"t_guide"),
              L"First line\nSecond & last\n\nAfter a blank line");

    // A key alone reaches a group only once it is a root; roots are tried in
    // the order added, after the texts outside any group.
    EXPECT_EQ(texts.GetText(L"t_find"), L"");
    texts.AddGroupRoot(L"k_map");
    texts.AddGroupRoot(L"k_game_text");
    // This names a root that is already in the list, in other case. It must not disturb the order:
    // k_map is still asked first, so t_find gives "Map text".
    texts.AddGroupRoot(L"K_MAP");
    EXPECT_EQ(texts.GetText(L"t_find"), L"Map text");
    // k_map has no t_guide, so the search has to go on to the second root.
    EXPECT_EQ(texts.GetText(L"t_guide").substr(0, 10), L"First line");

    texts.Release();
    EXPECT_EQ(texts.GetText(L"window_app_name_CE"), L"");
}

TEST(TextManager, LaterFilesReplaceKeysAndBadFilesAreRefused) {
    TempFolder folder;
    folder.Write("Text.xml", kTexts);
    // The second file spells the group and key in capitals, so replacing works only if both files'
    // names meet without regard to case. Its keyless text must cost one warning and not the whole
    // file.
    folder.Write("TextCE.xml",
                 "<Texts><Group Name='K_GAME_TEXT'><Text Key='T_FIND'>Find them all</Text>"
                 "<Text>no key</Text></Group></Texts>");
    folder.Write("Wrong.xml", "<Config/>");
    folder.Write("Broken.xml", "<Texts><Text Key='a'>");
    LogCatcher log;
    CTextManager texts;
    ASSERT_TRUE(texts.Load(folder.Wide() + L"/Text.xml"));
    ASSERT_TRUE(texts.Load(folder.Wide() + L"/TextCE.xml"));
    EXPECT_EQ(log.CountProblems(L"without a Key"), 1);
    EXPECT_EQ(texts.GetText(L"k_game_text", L"t_find"), L"Find them all");
    // The replacement stays inside its group: the same key in k_map keeps the text of the first
    // file.
    EXPECT_EQ(texts.GetText(L"k_map", L"t_find"), L"Map text");

    // Three ways to fail: no such file, a root element other than Texts, and an element left open.
    EXPECT_FALSE(texts.Load(folder.Wide() + L"/Missing.xml"));
    EXPECT_FALSE(texts.Load(folder.Wide() + L"/Wrong.xml"));
    EXPECT_FALSE(texts.Load(folder.Wide() + L"/Broken.xml"));
    EXPECT_EQ(log.CountProblems(L"Wrong.xml"), 1);
    EXPECT_EQ(log.CountProblems(L"Broken.xml"), 1);
    EXPECT_EQ(texts.GetText(L"window_app_name_CE"), L"Amber Harbor Tale");  // kept
}

TEST(TextManager, AMissingKeyGivesEmptyTextAndWarnsOnce) {
    TempFolder folder;
    folder.Write("Text.xml", kTexts);
    LogCatcher log;
    CTextManager texts;
    ASSERT_TRUE(texts.Load(folder.Wide() + L"/Text.xml"));
    // Nine look-ups ask for two distinct missing keys, since the last two lines differ only in
    // case. With t_missing below that makes three warnings, not ten.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(texts.GetText(L"window_app_name"), L"");
        EXPECT_EQ(texts.GetText(L"k_minigame", L"t_mg_01"), L"");
        EXPECT_EQ(texts.GetText(L"K_MINIGAME", L"T_MG_01"), L"");  // the same key
    }
    EXPECT_EQ(texts.GetText(L"k_map", L"t_missing"), L"");
    EXPECT_EQ(log.ProblemTexts().size(), 3u);
    EXPECT_EQ(log.CountProblems(L"window_app_name"), 1);
    EXPECT_EQ(log.CountProblems(L"t_mg_01"), 1);
    EXPECT_EQ(log.CountProblems(L"t_missing"), 1);
}
