// The diary's spreads, page turns, encyclopedia and closing, the entry
// window's flight, and how the episode hands the map and the diary over to
// each other when one closes to open the other.
#include "Interface/DataWindow.h"
#include "Interface/Dnevnik.h"
#include "Interface/Map.h"
#include "Interface/PlayWindows.h"
#include "Map/MapFixture.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/StaticObject3D.h"
#include "Shell/AppGlobals.h"

using maptest::MapFixture;

namespace {

// A child that is absent or is not a label yields "?", because dynamic_cast gives null in both
// cases. A wrong name then fails the comparison instead of crashing, and cannot be mistaken for an
// empty label.
std::wstring LabelText(const qrngame::CGUIBaseObject& form, const wchar_t* name) {
    const auto* label = dynamic_cast<const qrngame::CGUILabel*>(form.GetChild(name));
    return label ? label->GetText() : L"?";
}

// A null page gives an empty string, so an empty title expected in a test means that no note form
// lies on that side.
std::wstring NoteTitle(const qrngame::CGUIForm* page) {
    return page ? LabelText(*page, L"Title") : L"";
}

class DiaryTest : public MapFixture {
public:
    std::unique_ptr<CDnevnik> diary;
    std::unique_ptr<CDataWindow> window;
    testsupport::CRecordingEpisod episode;

    void SetUp() override {
        MapFixture::SetUp();
        diary = std::make_unique<CDnevnik>(&core);
        ASSERT_GE(diary->Load(L"Data\\Interface\\Dnevnik.xml", 9), 0);
        window = std::make_unique<CDataWindow>(&core);
        ASSERT_GE(window->Load(L"Data\\Interface\\DataWindow.xml", 9), 0);
        // The diary is not handed this window directly, yet the encyclopedia test expects a click
        // in the diary to open it; the global is how the two meet.
        g_dataWindow = window.get();
    }
    void TearDown() override {
        // The fixture's members are destroyed only after TearDown, so the global is cleared while
        // the window it points to still exists.
        g_dataWindow = nullptr;
        MapFixture::TearDown();
    }
    // Leaves the diary fully open. The cap of 100 steps of 0.02 s allows 2 s for an opening of
    // about one second, so a stuck animation fails the assertion instead of hanging. A failed
    // ASSERT here ends only this helper, not the calling test.
    void OpenShown() {
        diary->OpenDiary(&episode);
        for (int i = 0; i < 100 && !diary->StepOpenClose(0.02f); ++i) {}
        ASSERT_EQ(diary->GetAnimState(), 0);
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) {
            Input();
            diary->Update(dt, &cursor);
        }
    }
    bool Enabled(const wchar_t* name) { return diary->GetChild(name)->GetEnable() != 0; }
};

}  // namespace

TEST_F(DiaryTest, SpreadsFollowTheNotesAndTheRememberedPage) {
    // The remembered index counts from 0, while left is the printed page number and counts from 1.
    struct Case {
        const char* what;
        std::vector<std::wstring> notes;
        int remembered;
        int left;
        std::wstring leftTitle, rightTitle;
        bool leftArrow, rightArrow;
    };
    // A spread starts on an even index. With five notes, index 5 drops to 4, so page 5 lies on the
    // left with nothing beside it. With two notes, index 6 has no note at all and the diary falls
    // back to page 1.
    const Case cases[] = {
        {"no notes", {}, 0, 1, L"", L"", false, false},
        {"five notes at page index 5", {L"page_01", L"page_02", L"page_03", L"page_02", L"page_01"}, 5, 5,
         L"Tobin's errand", L"", true, false},
        {"a note just added", {L"page_01", L"page_02", L"page_03"}, 3, 3, L"The fleet", L"", true, false},
        {"the first spread", {L"page_01", L"page_02", L"page_03"}, 0, 1, L"Tobin's errand", L"Greta's note",
         false, true},
        {"an even index past the notes", {L"page_01", L"page_02"}, 6, 1, L"Tobin's errand", L"Greta's note",
         false, false},
    };
    // The same diary is reopened for each case without being closed, so opening must replace the
    // pages and arrows left by the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_currentUser.DiaryPages = c.notes;
        g_currentUser.DiaryPage = c.remembered;
        diary->OpenDiary(&episode);
        EXPECT_EQ(diary->GetLeftPage(), c.left);
        EXPECT_EQ(LabelText(*diary, L"LPageLeft"), std::to_wstring(c.left));
        EXPECT_EQ(LabelText(*diary, L"LPageRight"), std::to_wstring(c.left + 1));
        EXPECT_EQ(NoteTitle(diary->GetLeftPageForm()), c.leftTitle);
        EXPECT_EQ(NoteTitle(diary->GetRightPageForm()), c.rightTitle);
        EXPECT_EQ(Enabled(L"BLeft"), c.leftArrow);
        EXPECT_EQ(Enabled(L"BRight"), c.rightArrow);
        // Opening also writes back the index of the spread actually shown: a remembered 5 becomes
        // 4, and 6 past the notes becomes 0.
        EXPECT_EQ(g_currentUser.DiaryPage, c.left - 1);
    }
}

TEST_F(DiaryTest, TheRightPageLiesBesideTheLeftAndAMissingNoteStaysEmpty) {
    g_currentUser.DiaryPages = {L"page_01", L"page_02", L"page_99"};
    // Installed before the diary opens, so the count of one below covers both the opening and the
    // page turn.
    testsupport::LogCatcher log;
    OpenShown();
    ASSERT_TRUE(diary->GetLeftPageForm() && diary->GetRightPageForm());
    const float left = diary->GetLeftPageForm()->GetChild(L"Title")->GetRect2D().left;
    EXPECT_FLOAT_EQ(diary->GetRightPageForm()->GetChild(L"Title")->GetRect2D().left, left + 445.0f);

    // Turning to the next spread: the page fades out, turns, fades back in.
    ClickChild(*diary, L"BRight", [&] { diary->Update(0.02f, &cursor); });
    EXPECT_EQ(diary->GetFlip(), 2);
    // Ten frames of 0.02 s give the turn 0.2 s, enough for the spread to have changed.
    Frames(10);
    EXPECT_EQ(diary->GetLeftPage(), 3);
    // The page number moves on to 3 even though its note has no form; the missing note leaves the
    // side empty and does not block the turn.
    EXPECT_EQ(diary->GetLeftPageForm(), nullptr);
    EXPECT_EQ(log.Count(L"note form Data\\Interface\\Note\\page_99.xml did not load"), 1);
    EXPECT_TRUE(Enabled(L"BLeft"));
    EXPECT_FALSE(Enabled(L"BRight"));
}

TEST_F(DiaryTest, OpensAndClosesInASecondEach) {
    diary->OpenDiary(&episode);
    // The step that finishes the animation is not added to t. The tolerance of 0.02 covers that
    // step and the rounding from summing 0.01f.
    float t = 0.0f;
    while (!diary->StepOpenClose(0.01f)) t += 0.01f;
    EXPECT_NEAR(t, 1.0f, 0.02f);
    int answer = 0;
    // The maximum keeps an answer of 1 from whichever frame of the click returns it, even if a
    // later frame answers 0. The closing itself is then driven by StepOpenClose, just like the
    // opening.
    ClickChild(*diary, L"BClose", [&] { answer = std::max(answer, diary->Update(0.02f, &cursor)); });
    EXPECT_EQ(answer, 1);
    t = 0.0f;
    while (!diary->StepOpenClose(0.01f)) t += 0.01f;
    EXPECT_NEAR(t, 1.0f, 0.02f);
    EXPECT_LT(diary->GetWindowAlpha(), 0.01f);
}

TEST_F(DiaryTest, EncyclopediaNeedsAFoundEntryAndFillsInTheOrderFound) {
    OpenShown();
    auto frame = Drawn([&] { diary->Render(); });
    ClickChild(*diary, L"BZozuvaredu", [&] { diary->Update(0.02f, &cursor); });
    EXPECT_EQ(diary->GetEncyclopediaMode(), 0);

    // The numbers are deliberately out of order: with 7 found first, the second cell must hold 3,
    // whereas sorting would put 7 there.
    g_currentUser.Collectibles = {7, 3};
    OpenShown();
    ClickChild(*diary, L"BZozuvaredu", [&] { diary->Update(0.02f, &cursor); });
    EXPECT_EQ(diary->GetEncyclopediaMode(), 1);
    EXPECT_TRUE(Playing(L"I_Ambropediya"));
    Frames(20);
    EXPECT_FLOAT_EQ(diary->GetEncyclopediaFade(), 1.0f);
    frame = Drawn([&] { diary->Render(); });
    EXPECT_EQ(Count(frame, L"S_imageFound_07"), 1);
    EXPECT_EQ(Count(frame, L"S_imageFound_03"), 1);
    EXPECT_EQ(Count(frame, L"S_yacheyka"), 2);

    // The second cell (x -210, z 170) opens entry 3 from there.
    PointAt({-210.0f, 0.0f, 170.0f});
    // The press and the release go to the diary in separate frames, each with its own update.
    Input(1);
    diary->Update(0.02f, &cursor);
    Input(0);
    diary->Update(0.02f, &cursor);
    EXPECT_EQ(window->GetEntry(), 3);
    // The entry window starts from the clicked cell and keeps it as the place to return to.
    EXPECT_FLOAT_EQ(window->GetStartPoint().x, -210.0f);
    EXPECT_FLOAT_EQ(window->GetEndPoint().z, 170.0f);
}

TEST_F(DiaryTest, EntriesOutsideTheGridAreLeftOutWithOneWarning) {
    g_currentUser.Collectibles = {1, 25, 0, 3, -4};
    for (int i = 4; i <= 18; ++i) g_currentUser.Collectibles.push_back(i);
    g_currentUser.Collectibles.push_back(18);  // a nineteenth in range
    testsupport::LogCatcher log;
    OpenShown();
    const std::vector<int> shown = diary->ShownEntries();
    // Of the 21 entries, 25, 0 and -4 are dropped. What remains is 1, 3, the fifteen from 4 to 18
    // and the repeated 18, which makes 18 with the duplicate kept.
    ASSERT_EQ(shown.size(), 18u);
    EXPECT_EQ(shown[0], 1);
    EXPECT_EQ(shown[1], 3);
    // Three entries were rejected, but they share a single log line.
    EXPECT_EQ(log.Count(L"found entries"), 1);
    ClickChild(*diary, L"BZozuvaredu", [&] { diary->Update(0.02f, &cursor); });
    Frames(20);
    const auto frame = Drawn([&] { diary->Render(); });
    EXPECT_EQ(Count(frame, L"S_yacheyka"), 18);
}

TEST_F(DiaryTest, EntryWindowFliesFromAFoundObjectAndOutTowardTheDiary) {
    qrngame::CStaticObject3D shell(&core);
    shell.SetPosition3D({100.0f, 0.0f, 50.0f});
    // Passing an object makes the window take it along in flight; the third argument is the entry
    // whose title is checked below.
    EXPECT_EQ(window->OpenWindow(shell.GetPosition3D(), &shell, 1), 1);
    EXPECT_TRUE(window->GetVisible());
    EXPECT_TRUE(Playing(L"Otkrytie_okna"));
    EXPECT_TRUE(Playing(L"I_Vzyatie_fleshki"));
    EXPECT_EQ(LabelText(*window, L"Title"), L"Amber shell");
    EXPECT_FLOAT_EQ(window->GetCentre().x, 100.0f);
    // The shell flies with the frame and is let go as the frame appears.
    window->Update(0.1f, nullptr);
    EXPECT_FLOAT_EQ(shell.GetPosition3D().y, 810.0f);
    window->Update(0.1f, nullptr);
    EXPECT_EQ(window->GetFlyingObject(), nullptr);
    // State 0 means the window has arrived, here with its centre at x 0. The cap keeps a stalled
    // flight from looping forever.
    for (int i = 0; i < 100 && window->GetState() != 0; ++i) window->Update(0.02f, nullptr);
    EXPECT_FLOAT_EQ(window->GetCentre().x, 0.0f);

    window->CloseWindow();
    EXPECT_TRUE(Playing(L"I_Zakrytie_fleshki"));
    for (int i = 0; i < 200 && window->GetVisible(); ++i) window->Update(0.01f, nullptr);
    EXPECT_FALSE(window->GetVisible());
    // A window opened from an object does not go back to where that object lay (100, 50) but
    // leaves for a fixed point.
    EXPECT_FLOAT_EQ(window->GetCentre().x, -400.0f);
    EXPECT_FLOAT_EQ(window->GetCentre().z, -300.0f);
}

TEST_F(DiaryTest, EntryWindowFromACellReturnsToIt) {
    // With no object, the start point is taken as a cell, and the closing flight ends there
    // instead of at the point used for found objects.
    window->OpenWindow({-350.0f, 0.0f, 170.0f}, nullptr, 1);
    for (int i = 0; i < 100 && window->GetState() != 0; ++i) window->Update(0.02f, nullptr);
    ClickChild(*window, L"BClose", [&] { window->Update(0.02f, nullptr); });
    EXPECT_EQ(window->GetState(), -2);
    for (int i = 0; i < 200 && window->GetVisible(); ++i) window->Update(0.01f, nullptr);
    EXPECT_FALSE(window->GetVisible());
    EXPECT_FLOAT_EQ(window->GetCentre().x, -350.0f);
    EXPECT_FLOAT_EQ(window->GetCentre().z, 170.0f);
}

namespace {

// An episode that switches its display mode as the real one does: a
// request to open the map or the diary becomes the mode of the next frame,
// entered only when its window exists.
class CModeEpisod : public testsupport::CRecordingEpisod {
public:
    int mode = kJournalNone;
    // Zero means nothing is pending. Keeping the request apart from mode matters when it is made
    // inside UpdateJournal: that call's return value overwrites mode, but the request survives
    // until the next frame.
    int requested = 0;
    // The windows' view; none: no window exists.
    IPlayWindows* windows = nullptr;
    void OpenDnevnik() override {
        // The base class call keeps the request in the recording as well.
        testsupport::CRecordingEpisod::OpenDnevnik();
        requested = kDiaryOpening;
    }
    void OpenMap() override {
        testsupport::CRecordingEpisod::OpenMap();
        requested = kMapOpening;
    }
    // Runs one frame: a pending request is settled first and uses up the whole frame, so a newly
    // opened window gets its first update in the next one.
    void Frame(float dt, qrngame::CMouseCursor* cursor) {
        if (requested) {
            if (windows && windows->CanOpenJournal(requested)) {
                mode = requested;
                windows->OpenJournal(mode, this);
            }
            // Cleared whether or not the window could open, so a refused request is dropped, not
            // retried, and the mode stays as it was.
            requested = 0;
            return;
        }
        if (windows) mode = windows->UpdateJournal(mode, dt, cursor, this);
    }
    // Stops at the first frame that reaches the wanted mode, or after 1000 frames (10 s) without
    // reporting failure, so callers check the mode or its effects themselves.
    void RunUntil(int wanted, qrngame::CMouseCursor* cursor) {
        for (int i = 0; i < 1000 && mode != wanted; ++i) Frame(0.01f, cursor);
    }
};

}  // namespace

TEST_F(DiaryTest, MapAndDiaryHandOverWhenOneClosesForTheOther) {
    CModeEpisod modes;
    // Without the windows the episode stays with its scene.
    modes.OpenMap();
    // With no windows set, the request is discarded in this frame.
    modes.Frame(0.01f, &cursor);
    EXPECT_EQ(modes.mode, kJournalNone);

    CMap map(&core);
    ASSERT_GE(map.Load(L"Data\\Interface\\Map.xml", 9), 0);
    g_map = &map;
    g_dnevnik = diary.get();
    CPlayWindows windows(&map, diary.get(), nullptr, nullptr);
    modes.windows = &windows;

    // The diary button over the map: the map closes (mode 14), then the
    // diary opens with its sound.
    modes.OpenMap();
    modes.RunUntil(kMapShown, &cursor);
    map.OpenDiaryAfterClose = 1;  // as the panel's diary button sets it
    map.Close();
    // The test closes the map directly, not through UpdateJournal, so it has to set the closing
    // mode itself.
    modes.mode = kMapClosing;
    modes.RunUntil(kDiaryOpening, &cursor);
    EXPECT_EQ(modes.mode, kDiaryOpening);
    EXPECT_TRUE(Playing(L"Otkrytie_dnevnika"));
    // Handing over to the diary must not resume the scene's sounds, since the scene is still
    // covered.
    EXPECT_EQ(modes.Count(L"ResumeSounds"), 0);
    modes.RunUntil(kDiaryShown, &cursor);
    EXPECT_EQ(diary->OpenMapAfterClose, 0);

    // The map button over the diary: the diary closes (mode 9), the map opens.
    diary->OpenMapAfterClose = 1;
    // Unlike the map above, the diary is only asked to close; UpdateJournal then moves the mode to
    // closing by itself.
    diary->RequestClose();
    modes.RunUntil(kDiaryClosing, &cursor);
    modes.RunUntil(kMapOpening, &cursor);
    EXPECT_EQ(modes.mode, kMapOpening);
    // The flag set for the first hand-over must be gone by now, or the plain close below would
    // open the diary again.
    EXPECT_EQ(map.OpenDiaryAfterClose, 0);
    EXPECT_EQ(map.GetAnimState(), 1);

    // A plain close gives the scene its sounds back.
    modes.RunUntil(kMapShown, &cursor);
    map.Close();
    modes.mode = kMapClosing;
    modes.RunUntil(kJournalNone, &cursor);
    // The count runs from the start of the test, so one means that neither hand-over resumed the
    // sounds.
    EXPECT_EQ(modes.Count(L"ResumeSounds"), 1);
    // The map is local to this test, so the global must be cleared before it goes out of scope.
    g_map = nullptr;
    g_dnevnik = nullptr;
}
