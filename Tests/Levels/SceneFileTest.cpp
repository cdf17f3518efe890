// Reading a scene file: the records and their models, the failures of the
// file, the hidden-object tables and the checks of their indexes, the
// companion names.
#include "Levels/SceneFileNames.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "SceneFiles.h"

namespace scenetest {
namespace {

// Scenes are written before the first look-up, so the fixture's own file system finds them. Only
// the test that rewrites its file needs a new one for each case.
class SceneFile : public SceneFolder {};

// Seven elements give five records, and an index counts records, not elements: the sixth element
// is r[3], the seventh r[4]. The second element and the path given to CreateBack are in another
// letter case than the names they must match.
TEST_F(SceneFile, ObjectsBecomeRecordsWithTheirModelsAndHitMeshes) {
    Write("Data/Level/Back_1.xml", SceneXml(R"(
        <Object NameModel="S_back" TriangleModel="Trigger_T"/>
        <object namemodel="F_Key"/>
        <Object TriangleModel="Stair_T"/>
        <Object NameModel="" TriangleModel=""/>
        <Object/>
        <Object NameModel="Nowhere" TriangleModel="Nothing_T"/>
        <Object NameModel="F_Key" TriangleModel="Trigger_T"/>
    )"));
    CBaseBack back(nullptr);
    ASSERT_EQ(back.CreateBack(L"data\\level\\back_1.xml"), 1);
    ASSERT_EQ(back.Objects.size(), 5u);  // the two empty objects make none
    EXPECT_EQ(back.FileRender, L"Data\\Level\\scene.qrnm");
    EXPECT_EQ(back.FileTriangle, L"Data\\Level\\scene.qrnt");
    EXPECT_EQ(back.FileLoaded, 1);

    const auto& r = back.Objects;
    // A drawable from the render file is a CStaticObject3D, and its record is marked for 2D
    // drawing; the record with only a hit mesh is not.
    EXPECT_NE(dynamic_cast<qrngame::CStaticObject3D*>(r[0].Object), nullptr);
    EXPECT_NE(r[0].HitMesh, nullptr);
    EXPECT_EQ(r[0].Render2D, 1);
    EXPECT_NE(r[1].Object, nullptr);
    EXPECT_EQ(r[1].HitMesh, nullptr);
    // Only a hit mesh: no drawable.
    EXPECT_EQ(r[2].Object, nullptr);
    EXPECT_NE(r[2].HitMesh, nullptr);
    EXPECT_EQ(r[2].Render2D, 0);
    // Models the files lack leave the record empty; the scene still loads.
    EXPECT_EQ(r[3].Object, nullptr);
    EXPECT_EQ(r[3].HitMesh, nullptr);
    // One message each, both from the element with Nowhere and Nothing_T. A record that simply
    // gives no model name, such as r[1] or r[2], is not reported.
    EXPECT_EQ(log_.CountProblems(L"Invalid name model."), 1);
    EXPECT_EQ(log_.CountProblems(L"Invalid triangle model name."), 1);
    // A repeated name makes a second record; the name finds the first.
    EXPECT_NE(r[4].Object, nullptr);
    // F_Key stands at 1 and 4, Trigger_T at 0 and 4; the look-ups answer the lower index.
    EXPECT_EQ(back.GetObjectIndex(L"F_Key"), 1);
    EXPECT_EQ(back.GetTriangleIndex(L"Trigger_T"), 0);
    EXPECT_EQ(back.GetTriangleIndex(L"Stair_T"), 2);

    // Created again: the first objects are released, not kept beside.
    ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
    // Still 5; keeping the first load would give 10.
    EXPECT_EQ(back.Objects.size(), 5u);
}

// One row of the failure table: the text to write as the scene file, and what CreateBack must log
// and answer.
struct FailureCase {
    // Names the row in the output of a failed check.
    const char* what;
    const char* text;  // null: no file at all
    // Null means that no problem at all may be logged.
    const wchar_t* message;
    int result;
};

TEST_F(SceneFile, EachFailureOfTheFileIsLoggedAndAnswered) {
    // The last row is the odd one out: without RenderObject the load answers 1 and logs nothing,
    // though neither "a" nor "b" exists, so model files matter only when there are objects to
    // build. Its Info part is not read either: SimpleInfo stays empty and ind="0", which has no
    // record to name, is not reported.
    const FailureCase cases[] = {
        {"missing file", nullptr, L"No find xml file", 0},
        {"not well-formed", "<Level FileRender=\"a\"", L"Malformed xml file Data\\Level\\Case.xml", 0},
        // A model file the objects need is missing or unreadable: the scene
        // would be empty, so it fails (a name the file lacks does not).
        {"missing model file",
         "<Level FileRender=\"Data\\Level\\none.qrnm\" FileTriangle=\"Data\\Level\\scene.qrnt\">"
         "<RenderObject><Object NameModel=\"S_back\"/></RenderObject></Level>",
         L"The model file Data\\Level\\none.qrnm of the scene", 0},
        {"unreadable hit-mesh file",
         "<Level FileRender=\"Data\\Level\\scene.qrnm\" FileTriangle=\"Data\\Level\\junk.qrnt\">"
         "<RenderObject><Object NameModel=\"S_back\" TriangleModel=\"Trigger_T\"/></RenderObject></Level>",
         L"The hit-mesh file Data\\Level\\junk.qrnt of the scene", 0},
        {"no Level", "<Scene FileRender=\"a\" FileTriangle=\"b\"/>", L"No find teg <Level>", 0},
        {"no FileRender", "<Level FileTriangle=\"b\"><RenderObject/></Level>", L"No find attribute FileRender", 0},
        {"no FileTriangle", "<Level FileRender=\"a\"><RenderObject/></Level>", L"No find attribute FileTriangle", 0},
        {"no RenderObject", "<Level FileRender=\"a\" FileTriangle=\"b\"><Info><find><Object Name=\"K\" ind=\"0\"/>"
                            "</find></Info></Level>",
         nullptr, 1},
    };
    // This file has to exist, so that its row tests an unreadable file and not a missing one.
    Write("Data/Level/junk.qrnt", "not a model file");
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The row before may have left its file, and a row with null text needs none. Removing a
        // file that is not there is no error.
        Remove("Data/Level/Case.xml");
        if (c.text) Write("Data/Level/Case.xml", c.text);
        // The counts below are exact, so messages of the row before must go.
        log_.Clear();
        qrnfile::CFileSystem files(folder_.Wide());  // the folders are read afresh
        CBaseBack back(nullptr);
        EXPECT_EQ(back.CreateBack(L"Data\\Level\\Case.xml"), c.result);
        if (c.message) {
            EXPECT_EQ(log_.CountProblems(c.message), 1);
            // Each failure is logged twice: once with its own cause and once as a failed load of
            // the scene.
            EXPECT_EQ(log_.CountProblems(L"Load object for back"), 1);
        } else {
            EXPECT_EQ(log_.CountProblems(), 0);
        }
        // Holds for every row, the failed ones too: a scene that fails keeps no half-read records
        // or entries.
        EXPECT_TRUE(back.Objects.empty());
        EXPECT_TRUE(back.SimpleInfo.empty());
    }
}

// Faults that read as something are warned of with the file and the value:
// an index that is no number (read as 0) and a group that is no kind of task.
TEST_F(SceneFile, AnIndexThatIsNoNumberAndAnUnknownTaskKindAreWarnedOf) {
    Write("Data/Level/Back_1.xml", SceneXml(R"(<Object NameModel="S_back"/> <Object NameModel="F_Key"/>)",
                                            R"(<Info><find><Object Name="Key" ind="abc"/><Object Name="Back" ind=" 1 "/></find>
        <hogg><Object Name="Chart" ind="1"/></hogg></Info>)"));
    CBaseBack back(nullptr);
    ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
    // at() throws when the group is missing, where operator[] would add an empty one.
    ASSERT_EQ(back.SimpleInfo.at(L"find").size(), 2u);
    EXPECT_EQ(back.SimpleInfo.at(L"find")[0].ind, 0);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"Data\\Level\\Back_1.xml: ind=\"abc\" is not a whole number"), 1);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"Data\\Level\\Back_1.xml: Info group <hogg> is no kind of task"), 1);
    // Just the two warnings above, so " 1 " with spaces around it is read without complaint.
    EXPECT_EQ(log_.CountProblems(), 2) << testing::PrintToString(log_.ProblemTexts());
    // An action showing an object the scene lacks: warned of once.
    back.ApplyVisible(L"Nobody", 0, L"", 0);
    back.ApplyVisible(L"Nobody", 1, L"", 0);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"Back_1.xml: Visible Type=\"Obj\" names the object Nobody"), 1);
}

// An element with Kusok children goes to ComplexInfo, one without to SimpleInfo, each under the
// name of its group. Four records stand behind the indexes, so 0 to 3 are valid here.
TEST_F(SceneFile, InfoGroupsGiveSimpleAndComplexEntries) {
    Write("Data/Level/Back_1.xml", SceneXml(R"(
        <Object NameModel="S_back"/> <Object NameModel="F_Key"/> <Object NameModel="K_Key_01"/>
        <Object NameModel="Two_parts"/>
    )", R"(<Info>
        <find>
            <Object Name="Key" ind="1"/>
            <Object Name="Back" ind="0" ind_sel="0"/>
            <Object Name="Glow" ind="2" IND_SEL="3"/>
            <Object ind="1"/>
            <Object Name="" ind="1"/>
        </find>
        <hog>
            <Object Name="Chart">
                <Kusok num="1" ind="2"/>
                <Kusok num="2" ind="3" ind_sel="1"/>
                <Kusok ind="3"/>
                <Kusok num="4"/>
            </Object>
            <Object Name="Torn"><Kusok ind="1"/><Kusok ind="2"/></Object>
        </hog>
        <HOG><Object Name="Upper" ind="3"/></HOG>
        <find><Object Name="Later" ind="3"/></find>
    </Info>)"));
    CBaseBack back(nullptr);
    ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);

    // Entries keep the order of the file, and the second find group adds to the first. An absent
    // ind_sel gives -1, while the 0 of Back is a real index. IND_SEL shows that the letter case of
    // an attribute does not matter.
    const std::vector<SSimpleObjectInfo> find = {{L"Key", 1, -1}, {L"Back", 0, 0}, {L"Glow", 2, 3}, {L"Later", 3, -1}};
    EXPECT_EQ(back.SimpleInfo[L"find"], find);
    // The letter case of a group is kept: HOG has its own key and does not join hog.
    EXPECT_EQ(back.SimpleInfo[L"HOG"], (std::vector<SSimpleObjectInfo>{{L"Upper", 3, -1}}));
    // Checked before operator[] is used, which would itself create the key.
    ASSERT_EQ(back.ComplexInfo.count(L"hog"), 1u);
    const std::vector<SComplexObjectInfo>& hog = back.ComplexInfo[L"hog"];
    ASSERT_EQ(hog.size(), 1u);  // "Torn" has no piece with a num
    EXPECT_EQ(hog[0].Name, L"Chart");
    // Of four pieces two remain. The third has no num and the fourth no ind; each is dropped with
    // a message, and the entry lives on with the rest.
    EXPECT_EQ(hog[0].Pieces, (std::vector<SComplexPieceInfo>{{1, 2, -1}, {2, 3, 1}}));
    // Two find objects have no usable name, one without the attribute and one with it empty.
    // Neither becomes an entry, and this message is logged once.
    EXPECT_EQ(log_.CountProblems(L"Empty name object. teg = find"), 1);
    EXPECT_EQ(log_.CountProblems(L"No find attr <num> prefix = hog object = Chart"), 1);
    EXPECT_EQ(log_.CountProblems(L"No find attr <ind> prefix = hog object = Chart"), 1);
    EXPECT_EQ(log_.CountProblems(L"No find attr <num> prefix = hog object = Torn"), 2);
}

// With two records the valid indexes are 0 and 1, so ind="2" is the first one past the end. A bad
// ind costs the whole entry or piece, since it would name nothing; a bad ind_sel is only set to -1
// and the entry stays.
TEST_F(SceneFile, IndexesThatNameNoRecordAreDroppedOrCleared) {
    Write("Data/Level/Back_1.xml", SceneXml(R"(<Object NameModel="S_back"/> <Object NameModel="F_Key"/>)", R"(<Info>
        <find>
            <Object Name="Past" ind="2"/>
            <Object Name="Negative" ind="-1"/>
            <Object Name="Text" ind="x"/>
            <Object Name="BadGlow" ind="1" ind_sel="7"/>
        </find>
        <push><Object Name="Pieces">
            <Kusok num="1" ind="5"/>
            <Kusok num="2" ind="1" ind_sel="-3"/>
        </Object></push>
    </Info>)"));
    CBaseBack back(nullptr);
    ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
    // "x" reads as 0, a record: kept.
    EXPECT_EQ(back.SimpleInfo[L"find"],
              (std::vector<SSimpleObjectInfo>{{L"Text", 0, -1}, {L"BadGlow", 1, -1}}));
    EXPECT_EQ(back.ComplexInfo[L"push"][0].Pieces, (std::vector<SComplexPieceInfo>{{2, 1, -1}}));
    // Past with 2, Negative with -1, and the first piece with 5.
    EXPECT_EQ(log_.CountProblems(L"Invalid ind = "), 3);
    // The 7 of BadGlow and the -3 of the second piece. A negative number written in the file is
    // reported, unlike an ind_sel that is left out.
    EXPECT_EQ(log_.CountProblems(L"Invalid ind_sel = "), 2);
    // The message names the file, the group and the object, which is enough to find the entry in
    // the scene file.
    EXPECT_EQ(log_.CountProblems(L"Back_1.xml prefix = find object = Past"), 1);
}

// The dot must be looked for in the file name alone: in "Level.v2\\Back_1" the only dot belongs to
// the folder, so the suffix goes to the end. With two dots, as in "Back.old.xml", only the last
// one starts the extension. Both kinds of slash separate folders.
TEST(SceneFileNames, CompanionSuffixGoesBeforeTheLastDotOfTheName) {
    const struct {
        const wchar_t* path;
        const wchar_t* form;
    } cases[] = {
        {L"Data\\Level\\Back_1.xml", L"Data\\Level\\Back_1_form.xml"},
        {L"Data/Regions/Back_1_reg_1.xml", L"Data/Regions/Back_1_reg_1_form.xml"},
        {L"Data\\Level.v2\\Back_1", L"Data\\Level.v2\\Back_1_form"},
        {L"Back.old.xml", L"Back.old_form.xml"},
        {L"C:\\Game\\Back.xml", L"C:\\Game\\Back_form.xml"},
    };
    for (const auto& c : cases) EXPECT_EQ(CompanionFileName(c.path, kFormSuffix), c.form) << c.path;
}

}  // namespace
}  // namespace scenetest
