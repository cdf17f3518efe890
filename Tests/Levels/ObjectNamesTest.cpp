// Objects addressed by name: which map each operation looks in, duplicate
// and case-differing names, numbered objects, the step targets and what
// they save, the camera-reveal list and the typed getters.
#include <gtest/gtest.h>

#include <functional>

#include "Levels/BackObjectAs.h"
#include "Objects/MaxAnim.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "SceneFixture.h"
#include "Support/LogCatcher.h"
#include "Support/SceneDoubles.h"

using testsupport::AddRecord;
using testsupport::CRecordingBack;

namespace {

// A key-frame animation that only has to be one.
class CTestMaxAnim : public CMaxAnim {
public:
    CTestMaxAnim() : CMaxAnim(nullptr) {}
    int LoadProperties(TiXmlElement*, const wchar_t*, unsigned long) override { return 0; }
    void SetObject(qrngame::CBaseObject*) override {}
    void PlayByType(int) override {}
    void StopAnim() override {}
    void RenderTruncateTexture() override {}
};

}  // namespace

// Record 0 carries only a NameModel, record 1 only a TriangleModel; each
// operation is applied to either name and must reach exactly the records its
// lookup rule allows.
TEST(ObjectNames, EachOperationLooksInItsOwnMap) {
    struct Case {
        const char* op;
        std::function<void(CBaseBack&, const std::wstring&)> apply;
        std::function<int(const SBackObject&)> field;
        // The value must differ from what a new record starts with. Otherwise an untouched record
        // would pass for one that was reached.
        int changed;
        bool byNameModel;
        bool byTriangleModel;
    };
    const auto visible = [](const SBackObject& r) { return r.Visible; };
    const auto update = [](const SBackObject& r) { return r.Update; };
    const auto open = [](const SBackObject& r) { return r.Open; };
    const Case cases[] = {
        {"SetObjectVisible", [](CBaseBack& b, const std::wstring& n) { b.SetObjectVisible(n, 0); }, visible, 0, true,
         false},
        {"SetObjectUpdate", [](CBaseBack& b, const std::wstring& n) { b.SetObjectUpdate(n, 0); }, update, 0, true,
         false},
        {"SetObjectOpen", [](CBaseBack& b, const std::wstring& n) { b.SetObjectOpen(n, 1); }, open, 1, false, true},
        {"SetCustomRender", [](CBaseBack& b, const std::wstring& n) { b.SetCustomRender(n, 1); },
         [](const SBackObject& r) { return r.CustomRender; }, 1, true, false},
        {"SetZTest", [](CBaseBack& b, const std::wstring& n) { b.SetZTest(n, 1); },
         [](const SBackObject& r) { return r.ZTest; }, 1, true, false},
        {"ApplyUpdate", [](CBaseBack& b, const std::wstring& n) { b.ApplyUpdate(n, 0); }, update, 0, true, false},
        {"ApplyUpdateAll", [](CBaseBack& b, const std::wstring& n) { b.ApplyUpdateAll(n, 0); }, update, 0, true,
         false},
        {"ApplyRender2D", [](CBaseBack& b, const std::wstring& n) { b.ApplyRender2D(n, 1); },
         [](const SBackObject& r) { return r.Render2D; }, 1, true, false},
        {"ApplyVisible", [](CBaseBack& b, const std::wstring& n) { b.ApplyVisible(n, 0, L"", 0); }, visible, 0, true,
         true},
        {"ApplyOpen", [](CBaseBack& b, const std::wstring& n) { b.ApplyOpen(n, 1); }, open, 1, false, true},
    };
    for (const Case& c : cases) {
        // The ten operations run once by each name, twenty runs in all, and each run gets its own
        // scene so that no change carries over to the next.
        for (const bool useTriangle : {false, true}) {
            SCOPED_TRACE(std::string(c.op) + (useTriangle ? " by TriangleModel" : " by NameModel"));
            CRecordingBack back;
            AddRecord(back, L"Vase", L"");
            AddRecord(back, L"", L"T_Vase");
            // This is a copy, so it keeps the starting values after the operation. It also serves
            // as the reference for record 1, since both records start with the same flags.
            const SBackObject before = back.Objects[0];
            c.apply(back, useTriangle ? L"T_Vase" : L"Vase");
            const int target = useTriangle ? 1 : 0;
            const bool reaches = useTriangle ? c.byTriangleModel : c.byNameModel;
            // SetObjectOpen by Vase aims at record 0 with byNameModel false, so its Open must not
            // become 1. By T_Vase it aims at record 1 with byTriangleModel true, so there it must.
            EXPECT_EQ(c.field(back.Objects[target]) == c.changed, reaches);
            // Index 1 - target is the other record. It has to keep its starting value whether or
            // not the operation reached its target.
            EXPECT_EQ(c.field(back.Objects[1 - target]), c.field(before));
        }
    }
}

TEST(ObjectNames, QueriesFollowTheirLookupRule) {
    CRecordingBack back;
    qrngame::CStaticObject3D* model = new qrngame::CStaticObject3D(nullptr);
    AddRecord(back, L"Vase", L"", model);
    AddRecord(back, L"", L"T_Vase");
    // Each index getter sees its own map only and gives -1 for a name held by the other.
    EXPECT_EQ(back.GetObjectIndex(L"Vase"), 0);
    EXPECT_EQ(back.GetObjectIndex(L"T_Vase"), -1);
    EXPECT_EQ(back.GetTriangleIndex(L"T_Vase"), 1);
    EXPECT_EQ(back.GetTriangleIndex(L"Vase"), -1);
    EXPECT_EQ(back.GetObjectByName(L"Vase"), model);
    // A record reached only through its hit mesh has no drawable by name.
    EXPECT_EQ(back.GetObjectByName(L"T_Vase"), nullptr);
    // Unlike the index getters, the visible and update queries also accept a name that is known
    // only as a hit mesh.
    EXPECT_TRUE(back.IsObjectVisible(L"T_Vase"));
    EXPECT_TRUE(back.IsObjectUpdated(L"T_Vase"));
    EXPECT_TRUE(back.IsObjectUpdatedAny(L"Vase"));
    EXPECT_FALSE(back.IsObjectVisible(L"Nothing"));
    EXPECT_FALSE(back.IsObjectUpdated(L"Nothing"));
    EXPECT_FALSE(back.IsObjectOpen(L"Nothing"));
    EXPECT_EQ(back.GetObjectByName(L"Nothing"), nullptr);
}

TEST(ObjectNames, RepeatedNamesKeepTheFirstAndCaseMatters) {
    CRecordingBack back;
    AddRecord(back, L"Key", L"T_Key");
    AddRecord(back, L"Key", L"T_Key");
    AddRecord(back, L"key", L"");
    ASSERT_EQ(back.Objects.size(), 3u);
    EXPECT_EQ(back.GetObjectIndex(L"Key"), 0);
    EXPECT_EQ(back.GetTriangleIndex(L"T_Key"), 0);
    EXPECT_EQ(back.GetObjectIndex(L"key"), 2);
    // KEY matches neither Key nor key, as names are compared exactly and there is no fallback that
    // ignores case.
    EXPECT_EQ(back.GetObjectIndex(L"KEY"), -1);
    // A step by a repeated name changes the first record alone, so the second Key can be reached
    // by index but not by this name.
    back.ApplyVisible(L"Key", 0, L"", 0);
    EXPECT_EQ(back.Objects[0].Visible, 0);
    EXPECT_EQ(back.Objects[1].Visible, 1);
    EXPECT_EQ(back.Objects[2].Visible, 1);
}

TEST(ObjectNames, OpenAsksTheHitMeshFirst) {
    CRecordingBack back;
    AddRecord(back, L"Gate", L"");
    AddRecord(back, L"", L"Gate");
    back.Objects[0].Open = 1;
    back.Objects[1].Open = 0;
    // The hit mesh of that name answers, although the model of that name is open.
    EXPECT_FALSE(back.IsObjectOpen(L"Gate"));
    back.Objects[1].Open = 2;
    EXPECT_TRUE(back.IsObjectOpen(L"Gate"));  // a hit mesh counts from 1 up

    // No hit mesh is called Door, so the question falls through to the model of that name, which
    // has a stricter rule.
    CRecordingBack byModel;
    AddRecord(byModel, L"Door", L"");
    byModel.Objects[0].Open = 2;
    EXPECT_FALSE(byModel.IsObjectOpen(L"Door"));  // a model counts only at exactly 1
    byModel.Objects[0].Open = 1;
    EXPECT_TRUE(byModel.IsObjectOpen(L"Door"));
}

TEST(ObjectNames, NumberedObjectsFollowTheRangeRules) {
    CRecordingBack back;
    // S_01 must not turn up for number 1, because numbers are matched without leading zeros.
    // S_1001 lies just past the limit of an open range and S_1000 just inside it.
    for (const wchar_t* name : {L"S_0", L"S_1", L"S_2", L"S_3", L"S_5", L"S_01", L"S_1000", L"S_1001"})
        AddRecord(back, name, L"");
    // This record has no model name, so only a search that also looks at hit mesh names can find
    // number 4.
    const int s4 = AddRecord(back, L"", L"S_4");
    // Expected indices are looked up by name, so the table does not depend on the order in which
    // the records were added.
    const auto at = [&](const wchar_t* name) { return back.GetObjectIndex(name); };
    struct Case {
        int first, last;
        std::vector<int> found;
    };
    const Case cases[] = {
        {1, 3, {at(L"S_1"), at(L"S_2"), at(L"S_3")}},
        {5, 5, {at(L"S_5"), at(L"S_1000")}},  // last not above first: up to 1000
        {5, 0, {at(L"S_5"), at(L"S_1000")}},
        {-2, 3, {at(L"S_1"), at(L"S_2"), at(L"S_3")}},  // negative first: from 1
        {0, 2, {at(L"S_0"), at(L"S_1"), at(L"S_2")}},   // 0 stays 0
        {3, 4, {at(L"S_3"), s4}},                       // the hit mesh name counts too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        // The 99 is there to be thrown away: the search has to replace the contents of the vector,
        // and appending to it would fail every case.
        std::vector<int> found = {99};
        back.FindObjectsByPattern(L"S_", c.first, c.last, found);
        EXPECT_EQ(found, c.found);
    }
}

TEST(ObjectNames, VisibleStepSavesAndRunsItsTransition) {
    struct Case {
        const wchar_t* transition;
        const wchar_t* call;  // the transition's call, or null for none
    };
    const Case cases[] = {
        {L"camera", L"AddRevealObject(object,,Vase)"},
        {L"CaMeRa", L"AddRevealObject(object,,Vase)"},
        {L"alpha+_0.5", L"StartAlphaAction(1,alpha+_0.5)"},
        {L"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "transition '" << c.transition << "'");
        CRecordingBack back;
        // Putting another record in front gives Vase the index 1, so an index wrongly left at 0
        // would show in the saved call.
        AddRecord(back, L"Other", L"");
        AddRecord(back, L"Vase", L"");
        back.Objects[1].Visible = 0;
        back.ApplyVisible(L"Vase", 1, c.transition, 0);
        EXPECT_EQ(back.Objects[1].Visible, 1);
        // The saved value comes first in the list, then the transition if there is one. An empty
        // transition still saves, and CaMeRa works like camera because the word is compared
        // without regard to case.
        std::vector<std::wstring> expected = {L"SetSavedVisibleAt(1,1)"};
        if (c.call) expected.push_back(c.call);
        EXPECT_EQ(back.calls, expected);
    }
    // An unknown name stops the step before anything is saved, and no reveal is added for it even
    // though the transition asks for one.
    CRecordingBack back;
    back.ApplyVisible(L"Nothing", 1, L"camera", 0);
    EXPECT_TRUE(back.calls.empty());
}

TEST(ObjectNames, StepTargetsSaveWhatTheyChange) {
    CRecordingBack back;
    qrngame::CStaticObject3D* model = new qrngame::CStaticObject3D(nullptr);
    // One record carries both names, so the steps below arrive at index 0 through different maps:
    // update and Render2D by the model name, open by the hit mesh name.
    AddRecord(back, L"Vase", L"T_Vase", model);
    back.ApplyUpdate(L"Vase", 0);
    back.ApplyOpen(L"T_Vase", 1);
    back.ApplyRender2D(L"Vase", 0);
    EXPECT_EQ(back.calls, (std::vector<std::wstring>{L"SetSavedUpdateAt(0,0)", L"SetSavedOpenAt(0,1)",
                                                     L"SetSavedRender2DAt(0,0)"}));
    // The step writes both the drawable and the record, and saves the value as well.
    EXPECT_EQ(model->GetRender2D(), 0);
    EXPECT_EQ(back.Objects[0].Render2D, 0);
    // The plain setter reaches the drawable only; the record keeps its value.
    back.SetObjectRender2D(L"Vase", 1);
    EXPECT_EQ(model->GetRender2D(), 1);
    EXPECT_EQ(back.Objects[0].Render2D, 0);
}

TEST(ObjectNames, MaskStepsUseTheNameOfTheirOwnMap) {
    CRecordingBack back;
    AddRecord(back, L"L_1", L"TL_1");
    AddRecord(back, L"L_2", L"");
    AddRecord(back, L"", L"L_3");
    // Numbers 1 to 3 find all three records, which are then passed on as L_1, L_2 and an empty
    // name. ApplyVisible would have accepted L_3 as a hit mesh name, so it is the empty name that
    // leaves the third record visible.
    back.ApplyVisibleMask(L"L_", 0, L"camera", 0, 1, 3);
    // Found through its hit mesh, L_3 is handed on by its (empty) NameModel.
    EXPECT_EQ(back.Objects[0].Visible, 0);
    EXPECT_EQ(back.Objects[1].Visible, 0);
    EXPECT_EQ(back.Objects[2].Visible, 1);
    back.calls.clear();
    // This is the mirror case: the range finds the same three records but passes on their hit mesh
    // names TL_1, empty and L_3. The first and third are opened and the second is left out.
    back.ApplyVisibleMaskTri(L"L_", 1, 1, 3);
    // Found as L_1 and handed on as its hit mesh TL_1; L_2 has no hit mesh.
    EXPECT_EQ(back.Objects[0].Open, 1);
    EXPECT_EQ(back.Objects[1].Open, 0);
    EXPECT_EQ(back.Objects[2].Open, 1);
    // The steps above have recorded calls of their own, and the comparison that follows expects
    // the two reveals and nothing else.
    back.calls.clear();
    back.AddRevealObjectsByPattern(L"L_", 1, 2);
    EXPECT_EQ(back.calls, (std::vector<std::wstring>{L"AddRevealObject(object,,L_1)", L"AddRevealObject(object,,L_2)"}));
}

TEST(ObjectNames, FoundFadesReportComplexEntriesStillInPlay) {
    CRecordingBack back;
    testsupport::CRecordingEpisod episode;
    back.Episod = &episode;
    AddRecord(back, L"Piece_1", L"");
    AddRecord(back, L"Piece_2", L"");
    // Only the first piece is put in play. The entries for Vase and Cup differ just in the middle
    // number of their piece, 0 against 1, which points them at the first and second object.
    back.Objects[0].State = 1;
    back.ComplexInfo[L"find"] = {{L"Vase", {}, {{1, 0, -1}}}, {L"Cup", {}, {{1, 1, -1}}}, {L"Jar", {}, {}}};
    back.RevealObjects = {{L"complex", L"find", L"Vase"},
                          {L"complex", L"find", L"Cup"},  // its piece is not in play
                          {L"complex", L"find", L"Jar"},  // no active piece
                          {L"Complex", L"find", L"Vase"},  // category compared with case
                          {L"object", L"", L"Piece_1"}};
    // Of the five entries only the first leads to an event, but all five are removed from the
    // list, including those that were passed over.
    back.FinishFoundFades();
    EXPECT_EQ(episode.calls, (std::vector<std::wstring>{L"OnBackEvent(Vase)"}));
    EXPECT_TRUE(back.RevealObjects.empty());
}

TEST(ObjectNames, TypedGetterChecksTheClass) {
    // The catcher has to exist before the getters run, as it counts what they log.
    testsupport::LogCatcher log;
    CRecordingBack back;
    auto* model = new qrngame::CStaticObject3D(nullptr);
    auto* anim = new CTestMaxAnim();
    AddRecord(back, L"Vase", L"", model);
    AddRecord(back, L"Door", L"", anim);
    AddRecord(back, L"Empty", L"");
    EXPECT_EQ(back.GetBackObjectAs<qrngame::CStaticObject3D>(L"Vase"), model);
    EXPECT_EQ(back.GetBackObjectAs<CMaxAnim>(L"Door"), anim);
    // Asking for a base class succeeds too, since the check is whether the object can be cast to
    // the wanted type and not whether the types are the same.
    EXPECT_EQ(back.GetBackObjectAs<qrngame::CBaseGeometryObject>(L"Door"), anim);
    EXPECT_EQ(back.GetBackObjectAs<CMaxAnim>(L"Nothing"), nullptr);
    EXPECT_EQ(back.GetBackObjectAs<CMaxAnim>(L"Empty"), nullptr);
    // An unknown name and a record without a drawable both give null quietly. Neither counts as a
    // mistake worth logging.
    EXPECT_EQ(log.CountProblems(), 0);
    // Here there is a drawable, but of another class. The caller gets null as before, and this
    // time one error naming the scene and the object is logged.
    EXPECT_EQ(back.GetBackObjectAs<CMaxAnim>(L"Vase"), nullptr);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error,
                        L"Invalid dynamic cast.!!! BackName = Back_1.xml ObjectName = Vase"),
              1);
}

// The drawable and the hit mesh take their model placement back and the
// scene's view as world matrix; a drawable of the form is the form's to place.
TEST(ObjectNames, TransformResetsGiveTheViewToWhatTheSceneOwns) {
    const qrnmath::Mat4f view = qrnmath::Mat4f::Translation(5.0f, 0.0f, -2.0f);
    const auto moved = [](qrngame::CBaseGeometryObject* o) { o->SetPosition3D(7.0f, 8.0f, 9.0f); };
    // With the model placement back at the origin, the world matrix is the view alone, a shift by
    // 5, 0, -2. An object still at 7, 8, 9 fails on both parts of the check.
    const auto placed = [&](const qrngame::CBaseGeometryObject* o) {
        return o->GetPosition3D().x == 0.0f && o->GetWorldMatrix3D() == view;
    };
    CRecordingBack back;
    back.ViewMatrix = view;
    auto* model = new qrngame::CStaticObject3D(nullptr);
    auto* mesh = new qrngame::CTriangleObject3D(nullptr);
    const int index = AddRecord(back, L"Vase", L"T_Vase", model);
    // The mesh is attached by hand, because AddRecord is given only the drawable. Without it there
    // would be nothing for the hit mesh checks to look at.
    back.Objects[static_cast<size_t>(index)].HitMesh = mesh;

    moved(model);
    back.ApplyVisible(L"Vase", 1, L"", 0);  // no reload: the view only
    EXPECT_FLOAT_EQ(model->GetPosition3D().x, 7.0f);
    // The last argument is what asks for the placement to be reset: with 0 the model stayed at 7,
    // with 1 it returns to the origin.
    back.ApplyVisible(L"Vase", 1, L"", 1);
    EXPECT_TRUE(placed(model));

    moved(mesh);
    // Opening takes no such argument and resets the hit mesh each time, so a mesh that was moved
    // is back in place once the step has run.
    back.ApplyOpen(L"T_Vase", 1);
    EXPECT_TRUE(placed(mesh));

    moved(model);
    moved(mesh);
    back.Objects[0].FormOwned = 1;
    // The record is reached by its hit mesh name here and by its model name below, and either one
    // resets both objects. FormOwned holds back the drawable alone, so the mesh is placed while
    // the model stays at 7.
    back.ResetObjectTransform(L"T_Vase");
    EXPECT_FLOAT_EQ(model->GetPosition3D().x, 7.0f);
    EXPECT_TRUE(placed(mesh));
    back.Objects[0].FormOwned = 0;
    // With the flag cleared, the same call now moves the model that it skipped before, so the flag
    // is read on each reset and nothing is remembered from the earlier one.
    back.ResetObjectTransform(L"Vase");
    EXPECT_TRUE(placed(model));
}
