// The file layer: data paths resolved whatever their case and separators, in
// the root folder, in zip and folder packs and in typed search folders;
// streamed reads; the case-duplicate report; XML documents read from packs.
#include <gtest/gtest.h>

#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"
#include "FileSystem/ZipWriter.h"
#include "QRNFileSystem/DataFile.h"
#include "QRNFileSystem/File.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNCore/XmlUtil.h"

using namespace qrnfile;
using testsupport::LogCatcher;
using testsupport::TempFolder;

namespace {

// Turns a failed read into the text "<missing>", so found and not found can be compared with one
// EXPECT_EQ. An empty file still gives "", which keeps it apart from a missing one. Unless a test
// narrows `mask`, folders of all types are searched for bare names.
std::string Read(const CFileSystem& fs, const std::wstring& name, uint32_t mask = PATH_ALL_TYPES) {
    std::string bytes;
    return fs.ReadFile(name, bytes, mask) ? bytes : std::string("<missing>");
}

}  // namespace

TEST(FileSystem, ResolvesDataPathsInAnyCaseAndWithEitherSeparator) {
    TempFolder root;
    root.Write("Data/Level/Back_01.xml", "level");
    root.Write("Data/Textures/Stone.DDS", "stone");
    CFileSystem fs(root.Wide());

    struct Case {
        const wchar_t* path;
        const char* expected;
    } cases[] = {
        {L"Data\\Level\\Back_01.xml", "level"},
        {L"data/level/back_01.XML", "level"},
        {L"DATA\\LEVEL//Back_01.xml", "level"},
        {L"./Data/Textures/../Level\\Back_01.xml", "level"},
        {L"data\\textures\\stone.dds", "stone"},
        {L"Data\\Level\\Back_02.xml", "<missing>"},  // no such file
        {L"Data\\Level", "<missing>"},               // a folder is not a file
        {L"Back_01.xml", "<missing>"},               // bare name, no search folder
        {L"", "<missing>"},
    };
    // Each row is checked twice from the one expected text: ReadFile must give it, and FileExist
    // must answer true exactly when it is not "<missing>". The two lookups therefore cannot drift
    // apart, for instance over the folder row.
    for (const auto& c : cases) {
        SCOPED_TRACE(qrncore::NativePath(c.path));
        EXPECT_EQ(Read(fs, c.path), c.expected);
        EXPECT_EQ(fs.FileExist(c.path), std::string(c.expected) != "<missing>");
    }
}

TEST(FileSystem, BareNamesAreSearchedInTheFoldersOfTheRequestedTypes) {
    TempFolder root;
    root.Write("Data/Textures/Stone.dds", "texture folder");
    root.Write("Data/Models/stone.dds", "model folder");
    root.Write("Data/Level/Back_01_form.xml", "form");
    CFileSystem fs(root.Wide());
    ASSERT_TRUE(fs.InsertPath(L"data\\models", PATH_MODELS));
    ASSERT_TRUE(fs.InsertPath(L"Data/Textures", PATH_TEXTURES));
    ASSERT_TRUE(fs.InsertPath(L"Data\\Level", PATH_XML));
    // A mask of 0 names no type, so no search could ever reach the folder; the insertion is
    // refused.
    EXPECT_FALSE(fs.InsertPath(L"Data", 0));

    EXPECT_EQ(Read(fs, L"STONE.DDS"), "model folder");  // first inserted of the mask
    // Narrowing the mask skips Data/Models, although it was inserted earlier and also holds a
    // stone.dds.
    EXPECT_EQ(Read(fs, L"stone.dds", PATH_TEXTURES), "texture folder");
    // No folder was inserted for sounds, and the search does not fall back to folders of other
    // types.
    EXPECT_EQ(Read(fs, L"stone.dds", PATH_SOUNDS), "<missing>");

    // As the scene loader asks for its form file.
    EXPECT_TRUE(fs.FileExist(L"back_01_form.xml", L"", 1, 0x0FFFFFFF, 0));
    // With 0 as the third argument the typed folders are not searched, so the bare name fails
    // where the call above, with 1, finds it. The next call also passes 0 but names the folder in
    // the second argument, and that is enough. A name carrying its own folder, as in the last
    // call, is found with an empty second argument.
    EXPECT_FALSE(fs.FileExist(L"back_01_form.xml", L"", 0, 0x0FFFFFFF, 0));
    EXPECT_TRUE(fs.FileExist(L"back_01_form.xml", L"DATA\\LEVEL", 0, 0x0FFFFFFF, 0));
    EXPECT_TRUE(fs.FileExist(L"Data\\Level\\Back_01_form.xml", L"", 1, 0x0FFFFFFF, 0));
}

TEST(FileSystem, PacksAreSearchedAfterLooseFilesInTheOrderInserted) {
    TempFolder root;
    root.Write("Data/Level/Back_01.xml", "loose");
    ASSERT_TRUE(testfiles::WriteZip(root.NativeFile("Main.zip"), {{"Data/Level/Back_01.xml", "main pack"},
                                                       {"Data/Level/Back_02.xml", "main pack"},
                                                       {"Data/Sounds/Rain.ogg", "rain"}}));
    // BACK_02.XML is spelled unlike the entry in Main.zip, so the lookup below shows that the
    // order of the packs decides and not the spelling.
    ASSERT_TRUE(testfiles::WriteZip(root.NativeFile("Patch.zip"), {{"data/level/BACK_02.XML", "patch"},
                                                        {"Data/Level/Back_03.xml", "patch"}}));
    root.Write("Extra/Data/Level/Back_04.xml", "folder pack");
    CFileSystem fs(root.Wide());
    // The pack's own file name is matched without regard to case too: the disk has Main.zip.
    ASSERT_TRUE(fs.InsertPack(L"main.ZIP"));
    ASSERT_TRUE(fs.InsertPack(L"Patch.zip"));
    // A folder pack stands in for the root: Extra/Data/Level/Back_04.xml is asked for as
    // Data\Level\Back_04.xml.
    ASSERT_TRUE(fs.InsertPack(L"extra"));
    // The disk has no Data/Sounds folder of its own; the path exists only inside Main.zip. It must
    // still be accepted, and the bare name rain.OGG below must reach into the pack through it.
    ASSERT_TRUE(fs.InsertPath(L"Data\\Sounds", PATH_SOUNDS));

    EXPECT_EQ(Read(fs, L"Data\\Level\\Back_01.xml"), "loose");
    EXPECT_EQ(Read(fs, L"Data\\Level\\Back_02.xml"), "main pack");
    EXPECT_EQ(Read(fs, L"DATA\\level\\back_03.xml"), "patch");
    EXPECT_EQ(Read(fs, L"Data\\Level\\Back_04.xml"), "folder pack");
    EXPECT_EQ(Read(fs, L"rain.OGG", PATH_SOUNDS), "rain");
    EXPECT_EQ(Read(fs, L"Data\\Level\\Back_05.xml"), "<missing>");
}

TEST(FileSystem, BadPacksAreLoggedAndRefused) {
    TempFolder root;
    root.Write("Broken.zip", "this is not an archive");
    // Caught from before the file system exists, so nothing it logs is missed. Each refused pack
    // must leave exactly one problem that names it.
    LogCatcher log;
    CFileSystem fs(root.Wide());
    EXPECT_FALSE(fs.InsertPack(L"Missing.zip"));
    EXPECT_FALSE(fs.InsertPack(L"Broken.zip"));
    EXPECT_EQ(log.CountProblems(L"Missing.zip"), 1);
    EXPECT_EQ(log.CountProblems(L"Broken.zip"), 1);
}

TEST(FileSystem, NamesDifferingOnlyInCaseAreReportedOnceAndTheFirstWins) {
    TempFolder root;
    root.Write("Data/Item.xml", "upper");
    // Needs a disk that tells case apart; elsewhere this write would replace Item.xml and there
    // would be no clash to report.
    root.Write("Data/item.xml", "lower");
    root.Write("data/Extra.xml", "merged folder");
    ASSERT_TRUE(testfiles::WriteZip(root.NativeFile("Pack.zip"), {{"Data/Note.txt", "first"},
                                                       {"Data/NOTE.txt", "second"},
                                                       {"data/Other.txt", "merged folder"}}));
    LogCatcher log;
    CFileSystem fs(root.Wide());
    ASSERT_TRUE(fs.InsertPack(L"Pack.zip"));
    // Repeated lookups must neither change the winner nor log the clash again. In the pack,
    // Note.txt is stored first and still loses, so the sorted order of the names counts, not the
    // order of the entries.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Read(fs, L"data\\ITEM.xml"), "upper");  // 'I' sorts before 'i'
        EXPECT_EQ(Read(fs, L"data\\note.TXT"), "second");  // "NOTE" sorts before "Note"
    }
    // Folders differing only in case are one folder, and no clash.
    EXPECT_EQ(Read(fs, L"DATA\\extra.xml"), "merged folder");
    EXPECT_EQ(Read(fs, L"Data\\other.txt"), "merged folder");
    // Two in all: one pair on disk and one in the pack. Data and data, which occur in both places,
    // add nothing.
    EXPECT_EQ(log.CountProblems(L"differ only in case"), 2);
    EXPECT_EQ(log.CountProblems(L"Item.xml and"), 1);
    EXPECT_EQ(log.CountProblems(L"NOTE.txt and"), 1);
}

TEST(FileSystem, FilesAreStreamedFromPacksAndFromDisk) {
    TempFolder root;
    const std::string content = "0123456789";
    root.Write("Data/Anim/Loose.anim", content);
    ASSERT_TRUE(testfiles::WriteZip(root.NativeFile("Pack.zip"), {{"Data/Anim/Packed.anim", content}}));
    CFileSystem fs(root.Wide());
    ASSERT_TRUE(fs.InsertPack(L"Pack.zip"));
    ASSERT_TRUE(fs.InsertPath(L"Data\\Anim", PATH_ANIMATIONS));

    // The same checks run on a file on disk and on one in a pack, so both kinds of stream must
    // behave alike. Both names differ in case from the stored ones.
    for (const wchar_t* name : {L"loose.anim", L"PACKED.anim"}) {
        SCOPED_TRACE(qrncore::NativePath(name));
        CFile file;
        ASSERT_TRUE(file.Open(fs, name, PATH_ANIMATIONS));
        EXPECT_EQ(file.Size(), 10);
        char buffer[4] = {};
        ASSERT_TRUE(file.ReadExact(buffer, 4));
        EXPECT_EQ(std::string(buffer, 4), "0123");
        // Four bytes are read already, so two more lead to 6. Seeking to -3 from the end then
        // gives 10 - 3 = 7, where "789" is left.
        EXPECT_TRUE(file.Seek(2, ESeekOrigin::Current));
        EXPECT_EQ(file.Tell(), 6);
        EXPECT_TRUE(file.Seek(-3, ESeekOrigin::End));
        EXPECT_EQ(file.Read(buffer, 4), 3u);  // only three left
        EXPECT_EQ(std::string(buffer, 3), "789");
        // The position is now 10, the end, and ReadExact fails when it cannot deliver the full
        // count, while Read above returned the shorter one.
        EXPECT_FALSE(file.ReadExact(buffer, 1));
        // 11 lies past the ten bytes and -1 before them. A refused seek leaves the position alone,
        // which the Tell below checks.
        EXPECT_FALSE(file.Seek(11));
        EXPECT_FALSE(file.Seek(-1));
        EXPECT_EQ(file.Tell(), 10);
        file.Close();
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.Read(buffer, 1), 0u);
    }
    CFile missing;
    EXPECT_FALSE(missing.Open(fs, L"Nothing.anim", PATH_ANIMATIONS));
    // The file exists, but its folder was inserted for animations only.
    EXPECT_FALSE(missing.Open(fs, L"loose.anim", PATH_SOUNDS));
}

TEST(FileSystem, PacksStayReadableWhileAnyUserHoldsThem) {
    TempFolder root;
    ASSERT_TRUE(testfiles::WriteZip(root.NativeFile("Pack.zip"), {{"Data/A.txt", "a"}}));
    // Declared outside both blocks so that it outlives the two file systems.
    CFile file;
    {
        CFileSystem first(root.Wide());
        ASSERT_TRUE(first.InsertPack(L"Pack.zip"));
        {
            // Opens the same archive a second time under another spelling. When this block ends,
            // `first` must still be able to read from it.
            CFileSystem second(root.Wide());
            ASSERT_TRUE(second.InsertPack(L"pack.zip"));
            EXPECT_EQ(Read(second, L"data\\a.txt"), "a");
        }
        EXPECT_EQ(Read(first, L"data\\a.txt"), "a");
        ASSERT_TRUE(file.Open(first, L"Data\\A.txt"));
    }
    char c = 0;
    EXPECT_EQ(file.Read(&c, 1), 1u);  // the open file outlives its file system
    EXPECT_EQ(c, 'a');
    // The pack can be inserted anew after both earlier file systems are gone, even while `file` is
    // still open on it.
    CFileSystem again(root.Wide());
    ASSERT_TRUE(again.InsertPack(L"Pack.zip"));
    EXPECT_EQ(Read(again, L"Data\\A.txt"), "a");
}

TEST(FileSystem, XmlDocumentsOpenFromPacksThroughTheActiveFileSystem) {
    TempFolder root;
    ASSERT_TRUE(testfiles::WriteZip(
        root.NativeFile("Data.zip"), {{"Data/Interface/Menu.xml", "<Form><Button Name=\"Play\"/></Form>"}}));
    TiXmlDocument doc;
    {
        CFileSystem fs(root.Wide());
        ASSERT_TRUE(fs.InsertPack(L"Data.zip"));
        // Constructing a file system makes it the active one, which LoadXmlDocument and
        // ReadDataFile use without being handed it. Its destruction clears that again, as checked
        // after the block.
        EXPECT_EQ(ActiveFileSystem(), &fs);
        ASSERT_TRUE(LoadXmlDocument(doc, L"data\\interface\\MENU.xml"));
        // The lower-case "button" and "name" must find the document's Button and Name.
        EXPECT_EQ(ValueUtf8(FindUpper(FirstChildElementUpper(doc.RootElement(), "button"), "name")),
                  L"Play");
        std::string bytes;
        EXPECT_TRUE(ReadDataFile(L"Data/Interface/menu.xml", bytes));
    }
    EXPECT_EQ(ActiveFileSystem(), nullptr);
    // The only copy lies in the pack, so without an active file system the load has to fail.
    EXPECT_FALSE(LoadXmlDocument(doc, L"data\\interface\\MENU.xml"));
}

TEST(FileSystem, WithoutAFileSystemDataFilesAreMatchedOnDiskWithoutCase) {
    TempFolder root;
    root.Write("Data/Level/Back_01.xml", "level");
    // A precondition: a file system left active by another test would make the reads below take
    // the other route.
    ASSERT_EQ(ActiveFileSystem(), nullptr);
    std::string bytes;
    // Only the part below the temporary root is respelled, with both separators mixed.
    EXPECT_TRUE(ReadDataFile(root.Wide() + L"/DATA\\level\\BACK_01.xml", bytes));
    EXPECT_EQ(bytes, "level");
    EXPECT_TRUE(DataFileExists(root.Wide() + L"/Data/Level/Back_01.xml"));
    EXPECT_FALSE(DataFileExists(root.Wide() + L"/Data/Level/Back_09.xml"));
    CFile file;
    EXPECT_TRUE(file.Open(root.Wide() + L"/data/level/back_01.xml"));
}
