// The profile file: sizes, round trips, the golden file and every way a file
// can be unreadable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "QRNCore/Utf.h"
#include "Save/FieldSizes.h"
#include "Save/ProfileFile.h"
#include "Save/UserList.h"
#include "SaveTestSupport.h"

namespace {

// Shared by the golden comparison and the truncation test, so a golden file written again changes
// the input of both.
const std::string kGoldenPath = testsupport::FixtureNative("fixtures/populated_profile.dat");

// Uses EXPECT and not ASSERT because gtest's fatal checks need a void function. A refused profile
// therefore records a failure here and the test goes on with whatever bytes were left.
std::string Encode(const SUserInfo& profile) {
    std::string bytes;
    EXPECT_TRUE(CUserList::WriteUser(profile, bytes));
    return bytes;
}

bool Decode(const std::string& bytes, SUserInfo& profile, std::wstring* why = nullptr) {
    return CUserList::ReadUser(profile, bytes, why);
}

// Writes the low byte first whatever the machine's own order, as the file stores it: -5 becomes FB
// FF FF FF. The caller must keep offset + 3 inside the string.
void PutInt32(std::string& bytes, size_t offset, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Offsets in a fresh profile file.
constexpr size_t kNameOffset = 4;
// Adds up the fixed-size fields in front of the episode state: 4 + 520 + 200 + 36 + 60 = 820. A
// change to any of those field sizes must be repeated here, or the patches below land in the wrong
// field.
constexpr size_t kEpisodeStateOffset = 4 + 520 + 100 + 100 + 9 * 4 + 60;
// 820 + 236 = 1056 in a fresh file. This holds only while the lists inside the episode state are
// empty, since their records would push the count further on.
constexpr size_t kBackSavesCountOffset = kEpisodeStateOffset + 100 + 100 + 16 + 4 + 4 + 4 + 8;

}  // namespace

// The size is checked against both the constant and the literal, so a changed constant cannot
// silently change the file format. Encoding the decoded profile again also catches a difference in
// bytes that comparing the profiles would not show.
TEST(ProfileFile, FreshProfileIs1352BytesAndRoundTrips) {
    const SUserInfo fresh = MakeNamedProfile(L"Zoe");
    const std::string bytes = Encode(fresh);
    EXPECT_EQ(bytes.size(), kFreshProfileFileBytes);
    EXPECT_EQ(bytes.size(), 1352u);
    SUserInfo back;
    ASSERT_TRUE(Decode(bytes, back));
    EXPECT_EQ(back, fresh);
    EXPECT_EQ(Encode(back), bytes);
}

// An empty name counts as success with no bytes, so a true result does not promise there is
// something to store. The "x" put in first proves that the output is cleared and not just left
// alone.
TEST(ProfileFile, ProfileWithoutNameWritesNothing) {
    std::string bytes = "x";
    EXPECT_TRUE(CUserList::WriteUser(SUserInfo{}, bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(ProfileFile, PopulatedProfileRoundTripsEqual) {
    const SUserInfo populated = MakePopulatedProfile();
    const std::string bytes = Encode(populated);
    SUserInfo back;
    std::wstring why;
    ASSERT_TRUE(Decode(bytes, back, &why)) << qrncore::WideToUtf8(why);
    EXPECT_EQ(back, populated);
    // The non-BMP characters came back whole.
    EXPECT_EQ(back.Name, populated.Name);
    // Names the character outright, so the check does not lean on the populated profile agreeing
    // with itself.
    EXPECT_EQ(back.Counters[2].Name, L"Gem \U0001F48E");
}

// The golden file was generated once by this code from MakePopulatedProfile
// and checked against the layout independently (fixtures/check_profile.py).
// Set QRN_UPDATE_GOLDEN=1 to write it again after a deliberate change.
TEST(ProfileFile, PopulatedProfileMatchesGoldenFileByteForByte) {
    const std::string bytes = Encode(MakePopulatedProfile());
    if (const char* update = std::getenv("QRN_UPDATE_GOLDEN");
        update && std::strcmp(update, "1") == 0) {
        // Skipping ends the test here; otherwise the run would compare the file with the bytes it
        // had just written and pass whatever they were.
        WriteBytes(kGoldenPath, bytes);
        GTEST_SKIP() << "golden file written";
    }
    const std::string golden = ReadBytes(kGoldenPath);
    ASSERT_FALSE(golden.empty()) << kGoldenPath;
    // Must come before the loop, which indexes both strings by the size of the first.
    ASSERT_EQ(bytes.size(), golden.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], golden[i]) << "first difference at byte " << i;
}

// The populated file is used so that cuts also fall inside list records, not only in the fixed
// fields. Length 0 is included, so an empty file is unreadable too, and each cut gets a new
// profile so that nothing carries over from the one before.
TEST(ProfileFile, TruncationAtEveryOffsetIsUnreadable) {
    const std::string golden = ReadBytes(kGoldenPath);
    ASSERT_FALSE(golden.empty());
    testsupport::LogCatcher log;  // the reader logs nothing itself, but keep stderr quiet anyway
    for (size_t length = 0; length < golden.size(); ++length) {
        SUserInfo profile;
        ASSERT_FALSE(Decode(golden.substr(0, length), profile)) << "cut at " << length;
    }
    SUserInfo whole;
    // Shows that the failures above come from the cut alone: the same bytes at full length are
    // readable.
    EXPECT_TRUE(Decode(golden, whole));
}

TEST(ProfileFile, MalformedFilesAreUnreadable) {
    const std::string fresh = Encode(MakeNamedProfile(L"Zoe"));
    struct Case {
        const char* what;
        std::string bytes;
        // Part of the reader's explanation that must appear, so that a case cannot pass by being
        // refused for some other reason.
        const wchar_t* reason;
    };
    std::vector<Case> cases;
    {
        std::string b = fresh;
        PutInt32(b, 0, 3);
        cases.push_back({"version 3", b, L"version"});
    }
    {
        std::string b = fresh;
        PutInt32(b, 0, 0x02000000);  // the 2 in the wrong byte order
        cases.push_back({"big-endian version", b, L"version"});
    }
    {
        std::string b = fresh;
        // Two bytes are one UTF-16 unit. Zeroing the "Z" puts the terminator first, so the name is
        // empty although "oe" still follows it.
        std::memset(&b[kNameOffset], 0, 2);
        cases.push_back({"empty name", b, L"name is empty"});
    }
    {
        std::string b = fresh;
        std::memset(&b[kNameOffset], 'A', 520);  // no 0 unit anywhere in the field
        cases.push_back({"name without terminator", b, L"terminator"});
    }
    {
        std::string b = fresh;
        // An empty back save already takes 68 bytes, so a million of them could never fit in 1352
        // bytes. The count has to be refused before records are read for it.
        PutInt32(b, kBackSavesCountOffset, 1000000);
        cases.push_back({"back save count beyond the file", b, L"count"});
    }
    {
        std::string b = fresh;
        // The largest int32: multiplied by a record size it no longer fits in 32 bits, so a check
        // done in that width could wrap and let it through.
        PutInt32(b, kBackSavesCountOffset, 0x7FFFFFFF);
        cases.push_back({"huge count", b, L"count"});
    }
    for (const Case& c : cases) {
        SUserInfo profile;
        std::wstring why;
        EXPECT_FALSE(Decode(c.bytes, profile, &why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::wstring::npos)
            << c.what << ": " << qrncore::WideToUtf8(why);
    }
}

// Unlike a count that is too large, a negative one is not an error: it reads as an empty list and
// the rest of the file is still read.
TEST(ProfileFile, NegativeCountReadsNoRecords) {
    std::string b = Encode(MakeNamedProfile(L"Zoe"));
    PutInt32(b, kBackSavesCountOffset, -5);
    SUserInfo profile;
    ASSERT_TRUE(Decode(b, profile));
    EXPECT_TRUE(profile.BackSaves.empty());
}

TEST(ProfileFile, TextFieldLimits) {
    // Exactly (size / 2) - 1 units: written, terminator in the last two bytes, read back.
    SUserInfo p = MakeNamedProfile(std::wstring(259, L'n'));
    // Limits count UTF-16 units, not wchar_t: where wchar_t holds a whole character this string
    // has length 49 but needs 50 units, which leaves no room for the terminator in the 100-byte
    // field.
    p.StepName = std::wstring(48, L's') + L"\U0001F600";  // 48 + a pair = 50 units: too long
    testsupport::LogCatcher log;
    std::string bytes;
    EXPECT_FALSE(CUserList::WriteUser(p, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(log.HasProblem(L"refused"));

    p.StepName = std::wstring(47, L's') + L"\U0001F600";  // 49 units: fits
    bytes = Encode(p);
    EXPECT_EQ(bytes.size(), 1352u);
    // 259 units fill bytes 0 to 517 of the 520-byte name field, so the terminator is bytes 518 and
    // 519, and 516 is the low byte of the last "n".
    EXPECT_EQ(bytes[kNameOffset + 518], 0);
    EXPECT_EQ(bytes[kNameOffset + 519], 0);
    EXPECT_EQ(bytes[kNameOffset + 516], 'n');
    SUserInfo back;
    ASSERT_TRUE(Decode(bytes, back));
    EXPECT_EQ(back.Name, p.Name);
    EXPECT_EQ(back.StepName, p.StepName);

    // One unit too many in every kind of field is refused, never cut.
    SUserInfo longName = MakeNamedProfile(std::wstring(260, L'n'));
    EXPECT_FALSE(CUserList::WriteUser(longName, bytes));
    SUserInfo longCounter = MakeNamedProfile(L"Zoe");
    longCounter.SetCounter(std::wstring(40, L'c'), 1);
    EXPECT_FALSE(CUserList::WriteUser(longCounter, bytes));
    SUserInfo zeroInside = MakeNamedProfile(L"Zoe");
    // The explicit length 6 keeps the zero in the string. Written out, it would end the text early
    // and read back as "Ro", so it is refused like a text that is too long.
    zeroInside.CurrentRolik = std::wstring(L"Ro\0lik", 6);
    EXPECT_FALSE(CUserList::WriteUser(zeroInside, bytes));
}

TEST(ProfileFile, BytesAfterATerminatorMeanNothing) {
    std::string bytes = Encode(MakeNamedProfile(L"Zoe"));
    std::memset(&bytes[kNameOffset + 8], 0xFF, 520 - 8);  // "Zoe", terminator, then noise
    SUserInfo back;
    ASSERT_TRUE(Decode(bytes, back));
    EXPECT_EQ(back.Name, L"Zoe");
}

TEST(ProfileFile, DuplicateMapKeysKeepTheFirstPair) {
    // ExtraValues with two pairs: rewrite the second key to equal the first.
    SUserInfo p = MakeNamedProfile(L"Zoe");
    p.ExtraValues[L"a"] = 1;
    p.ExtraValues[L"b"] = 2;
    std::string bytes = Encode(p);
    // 1056 + 8 = 1064. Each pair takes 64 bytes after the 4-byte count, so the second key starts
    // at 1064 + 4 + 64 = 1132. The asserts on the count and on "b" stop the test if the layout has
    // moved, before a wrong byte is patched.
    const size_t extraOffset = kBackSavesCountOffset + 4 + 4;  // after two empty lists
    ASSERT_EQ(bytes[extraOffset], 2);
    const size_t secondKey = extraOffset + 4 + 64;
    ASSERT_EQ(bytes[secondKey], 'b');
    bytes[secondKey] = 'a';
    SUserInfo back;
    ASSERT_TRUE(Decode(bytes, back));
    // Checked before the lookup below, because operator[] would insert a missing key.
    ASSERT_EQ(back.ExtraValues.size(), 1u);
    EXPECT_EQ(back.ExtraValues[L"a"], 1);
}

// The 68 extra bytes are a 60-byte name and two 4-byte counts. A back save without values is still
// written, so having visited it is not lost.
TEST(ProfileFile, EmptyBackSaveIsTwoZeroCountsAndStaysPresent) {
    SUserInfo p = MakeNamedProfile(L"Zoe");
    p.GetOrCreateBackSave(L"Back_01");
    const std::string bytes = Encode(p);
    EXPECT_EQ(bytes.size(), 1352u + 60 + 8);
    SUserInfo back;
    ASSERT_TRUE(Decode(bytes, back));
    EXPECT_TRUE(back.HasBackSave(L"Back_01"));
}

// An action does not round trip equal: the name and Ref survive, while the two steps and the if
// block are dropped and Ret comes back as 1 although 0 was put in.
TEST(ProfileFile, ActionsReadBackAsCountCarriers) {
    SUserInfo p = MakeNamedProfile(L"Zoe");
    SActionInfo action;
    action.Name = L"a_Run";
    action.Ref = 4;
    action.Ret = 0;
    action.Steps.resize(2);
    action.IfBlocks.resize(1);
    action.IfBlocks[0].Conditions.resize(1);
    p.EpisodState.Actions.Actions[L"a_Run"] = action;
    SUserInfo back;
    ASSERT_TRUE(Decode(Encode(p), back));
    const SActionInfo& read = back.EpisodState.Actions.Actions.at(L"a_Run");
    EXPECT_EQ(read.Name, L"a_Run");
    EXPECT_EQ(read.Ref, 4);
    EXPECT_EQ(read.Ret, 1);
    EXPECT_TRUE(read.Steps.empty());
    EXPECT_TRUE(read.IfBlocks.empty());
}

// U+1F600 is the units D83D DE00, and D83D is below FF21, so it goes first. Plain wstring order
// would reverse the two where wchar_t is 32 bits wide.
TEST(ProfileFile, MapsAreWrittenInUtf16KeyOrder) {
    // U+FF21 (a BMP character above the surrogates) sorts after U+1F600 in
    // UTF-16 order, although its code point is smaller.
    SUserInfo p = MakeNamedProfile(L"Zoe");
    p.ExtraValues[L"\uFF21"] = 1;
    p.ExtraValues[L"\U0001F600"] = 2;
    EXPECT_EQ(p.ExtraValues.begin()->first, L"\U0001F600");
    const std::string bytes = Encode(p);
    const size_t firstKey = kBackSavesCountOffset + 4 + 4 + 4;
    // The high byte of the first unit, at 1068 + 1; the other key would give FF here. The cast
    // matters because a signed char would turn D8 into a negative number.
    EXPECT_EQ(static_cast<unsigned char>(bytes[firstKey + 1]), 0xD8);  // lead surrogate D83D
}
