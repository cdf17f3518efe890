// Splitting of texts and paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/StringHelpers.h"

namespace {

using Pieces = std::vector<std::wstring>;

// Checks how texts are split at delimiters, how paths are cut into drive, folder, name and
// extension, and how wide strings are compared. The two splitting tests run through tables and
// fill the outputs with old contents before each call, so a result that is appended or left unset
// shows up as a failure.
TEST(StringHelpers, SplitStringTable) {
    struct Case {
        const wchar_t* text;
        const wchar_t* delimiters;
        Pieces expected;
    };
    const Case cases[] = {
        {L"", L",", {}},
        {L",", L",", {L""}},             // only delimiters: one empty piece
        {L",,,", L",", {L""}},
        {L"a,b,", L",", {L"a", L"b", L""}},  // a trailing delimiter gives an empty last piece
        {L",a,b", L",", {L"a", L"b"}},       // a leading one gives nothing
        {L"a,,,b", L",", {L"a", L"b"}},      // runs between pieces give nothing
        {L"a,b,,", L",", {L"a", L"b", L""}},
        {L"one", L",", {L"one"}},
        {L"a; b;c", L"; ", {L"a", L"b", L"c"}},  // any of several delimiters
        {L"\u00E9t\u00E9|\u0436", L"|", {L"\u00E9t\u00E9", L"\u0436"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // The old entry must be gone even for the empty text, whose expected result is no pieces
        // at all.
        Pieces pieces = {L"stale"};
        SplitString(c.text, c.delimiters, pieces);
        EXPECT_EQ(pieces, c.expected);
    }
}

TEST(StringHelpers, SplitPathTable) {
    struct Case {
        std::wstring path, drive, folder, name, extension;
    };
    // Longer than the 260 characters of the classic Windows path limit.
    const std::wstring longName(300, L'n');
    // The folder keeps its last separator and the extension its dot, so the four parts joined give
    // the path back. Only the last dot of the file name counts: "archive.tar.gz" gives
    // "archive.tar" and ".gz".
    const Case cases[] = {
        {L"C:\\Games\\Amber\\game.ini", L"C:", L"\\Games\\Amber\\", L"game", L".ini"},
        {L"Data/Level/Back_01.xml", L"", L"Data/Level/", L"Back_01", L".xml"},
        {L"Data\\Level/mixed.x", L"", L"Data\\Level/", L"mixed", L".x"},
        {L"C:file.txt", L"C:", L"", L"file", L".txt"},
        {L"archive.tar.gz", L"", L"", L"archive.tar", L".gz"},
        {L"dir.v2\\file", L"", L"dir.v2\\", L"file", L""},  // a dot in the folder is no extension
        {L".hidden", L"", L"", L"", L".hidden"},
        {L"folder\\", L"", L"folder\\", L"", L""},
        {L"/home/u/save", L"", L"/home/u/", L"save", L""},
        {L"", L"", L"", L"", L""},
        {L"d/" + longName + L".dat", L"", L"d/", longName, L".dat"},  // no length cap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // Prefilled so that a part the path lacks has to be emptied, not just left alone.
        std::wstring drive = L"x", folder = L"x", name = L"x", extension = L"x";
        SplitPath(c.path, &drive, &folder, &name, &extension);
        EXPECT_EQ(drive, c.drive);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(extension, c.extension);

        // The same cut in two halves: "C:\Games\Amber\game.ini" gives "C:\Games\Amber\" and
        // "game.ini".
        std::wstring driveDir, fileName;
        SplitDriveDir(c.path, driveDir, fileName);
        EXPECT_EQ(driveDir, c.drive + c.folder);
        EXPECT_EQ(fileName, c.name + c.extension);
    }
    // Null outputs are skipped.
    std::wstring name;
    SplitPath(L"C:\\a\\b.c", nullptr, nullptr, &name, nullptr);
    EXPECT_EQ(name, L"b");
}

TEST(StringHelpers, WStringDiffers) {
    EXPECT_EQ(WStringDiffers(L"abc", L"abc"), 0);
    EXPECT_EQ(WStringDiffers(L"abc", L"abd"), 1);
    EXPECT_EQ(WStringDiffers(L"abc", L"ABC"), 1);
    EXPECT_EQ(WStringDiffers(L"ab", L"abc"), 1);
    // The explicit length keeps the embedded null and the "b" after it; a comparison that stopped
    // at the null would call the two equal.
    EXPECT_EQ(WStringDiffers(std::wstring(L"a\0b", 3), L"a"), 1);
    EXPECT_EQ(WStringDiffers(L"", L""), 0);
    // A null pointer counts as an empty text, so it equals "" and differs from "a".
    EXPECT_EQ(WStringDiffers(L"", nullptr), 0);
    EXPECT_EQ(WStringDiffers(L"a", nullptr), 1);
}

}  // namespace
