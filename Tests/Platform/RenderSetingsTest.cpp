// Reading of render-settings files and the look-up of settings by name.
#include "PlatformTestSupport.h"
#include "QRNCore/Utf.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"

#include <gtest/gtest.h>

using platformtest::Fixture;
using testsupport::LogCatcher;
using qrncore::CRenderSetingsManager;
using qrncore::EStateKind;

namespace {

// The value a setting gives a state, or -1 when it does not set it.
long long ValueOf(const qrncore::SRenderSeting& seting, EStateKind kind, int stage, int state) {
    // The scan does not stop at a hit, so if two entries name the same state the later one counts.
    // The wide signed type keeps -1 apart from real values: 0xFEFEFEFE stays positive here, while
    // a signed 32-bit result would turn negative.
    long long value = -1;
    for (const auto& e : seting.entries) {
        if (e.kind == kind && e.stage == stage && e.state == state) value = e.value;
    }
    return value;
}

}  // namespace

// The catcher stands before the load, so its counts at the end cover the whole test: the warnings
// of the load, and proof that looking up unknown names adds no warning or error of its own.
TEST(RenderSetings, LoadsTheBaseFileAndLooksNamesUpWithoutCase) {
    LogCatcher log;
    CRenderSetingsManager setings;
    // Three settings with names; the one without a name is skipped.
    EXPECT_EQ(setings.LoadSetingsFromXml(Fixture("BaseSetings.xml"), 1), 3);
    const int particle = setings.GetRenderSetingID(L"MT_PARTICLE");
    const int overlay = setings.GetRenderSetingID(L"MT_Particle_Overlay");
    // These are ASSERTs because both ids are used below to dereference what Get returns; going on
    // with -1 would have no setting to read.
    ASSERT_GE(particle, 0);
    ASSERT_GE(overlay, 0);
    EXPECT_NE(particle, overlay);
    // Three spellings lead to one id, and a name that is unknown or empty gives -1, never a usable
    // id.
    EXPECT_EQ(setings.GetRenderSetingID(L"mt_particle"), particle);
    EXPECT_EQ(setings.GetRenderSetingID(L"MT_FIRE"), -1);
    EXPECT_EQ(setings.GetRenderSetingID(L""), -1);

    const auto& p = *setings.Get(particle);
    // A result of 0 means the state is set to 0; a state the setting leaves out would show up as
    // -1.
    EXPECT_EQ(ValueOf(p, EStateKind::Render, 0, qrncore::D3DRS_LIGHTING), 0);
    EXPECT_EQ(ValueOf(p, EStateKind::Render, 0, qrncore::D3DRS_SRCBLEND), qrncore::D3DBLEND_SRCALPHA);
    EXPECT_EQ(ValueOf(p, EStateKind::Stage, 0, qrncore::D3DTSS_ALPHAARG2), qrncore::D3DTA_DIFFUSE);

    // The overlay copies its base, then overrides and adds.
    const auto& o = *setings.Get(overlay);
    EXPECT_EQ(ValueOf(o, EStateKind::Render, 0, qrncore::D3DRS_LIGHTING), 0);
    EXPECT_EQ(ValueOf(o, EStateKind::Render, 0, qrncore::D3DRS_DESTBLEND), qrncore::D3DBLEND_INVSRCALPHA);
    // The expected value is two flags joined bit by bit. With Direct3D's numbers, 2 for the
    // texture and 0x10 for the complement, that is 0x12, so a parser that took just one of the
    // names would fail here.
    EXPECT_EQ(ValueOf(o, EStateKind::Stage, 1, qrncore::D3DTSS_COLORARG1),
              qrncore::D3DTA_TEXTURE | qrncore::D3DTA_COMPLEMENT);
    EXPECT_EQ(ValueOf(o, EStateKind::Sampler, 0, qrncore::D3DSAMP_ADDRESSU), qrncore::D3DTADDRESS_CLAMP);
    EXPECT_EQ(ValueOf(o, EStateKind::Render, 0, qrncore::D3DRS_AMBIENT), 0xFEFEFEFEll);

    // The broken setting keeps its one good state; each bad one is a warning.
    const auto& b = *setings.Get(setings.GetRenderSetingID(L"MT_BROKEN"));
    // Exactly one entry shows that the bad states were dropped, not stored with some default
    // value.
    ASSERT_EQ(b.entries.size(), 1u);
    EXPECT_EQ(ValueOf(b, EStateKind::Render, 0, qrncore::D3DRS_CULLMODE), qrncore::D3DCULL_NONE);
    // Four is the total for the file, and no error goes with it: a bad state costs itself, not its
    // setting or the load.
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning), 4);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error), 0);
}

// "A" and "a" count as one name. The last argument decides: the value goes 0, then still 0 after
// the load with flag 0, then 1 after the load with flag 1, while the number of settings stays at
// 1.
TEST(RenderSetings, ReplaceFlagDecidesWhichOfTwoEqualNamesStays) {
    LogCatcher log;
    CRenderSetingsManager setings;
    const char* first = R"(<R><Seting Name="A"><RenderState Name="LIGHTING" Value="0"/></Seting></R>)";
    const char* second = R"(<R><Seting Name="a"><RenderState Name="LIGHTING" Value="1"/></Seting></R>)";
    ASSERT_EQ(setings.LoadSetingsFromText(first, L"first", 1), 1);
    const int id = setings.GetRenderSetingID(L"A");
    // The 0 is the number of settings taken from the text, not a failure; failed loads return a
    // negative number.
    EXPECT_EQ(setings.LoadSetingsFromText(second, L"second", 0), 0);
    EXPECT_EQ(setings.Get(id)->entries[0].value, 0u);
    EXPECT_EQ(setings.LoadSetingsFromText(second, L"second", 1), 1);
    // Replacing keeps the id, so an id looked up before a reload goes on naming the same setting.
    EXPECT_EQ(setings.GetRenderSetingID(L"A"), id);
    EXPECT_EQ(setings.Get(id)->entries[0].value, 1u);
    EXPECT_EQ(setings.GetCount(), 1);
}

// Each failing load returns a negative number, which callers can tell from 0, the answer when no
// setting was taken. The three failures give three errors in total.
TEST(RenderSetings, MissingOrMalformedFilesFailWithALoggedError) {
    LogCatcher log;
    CRenderSetingsManager setings;
    EXPECT_LT(setings.LoadSetingsFromXml(Fixture("NoSuchSetings.xml"), 1), 0);
    // The text breaks off after a complete opening tag, yet the count below is still 0: a setting
    // from a cut text is not left behind.
    EXPECT_LT(setings.LoadSetingsFromText("<R><Seting Name=\"A\">", L"cut", 1), 0);
    EXPECT_LT(setings.LoadSetingsFromText("", L"empty", 1), 0);
    EXPECT_EQ(setings.GetCount(), 0);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error), 3);
}

TEST(RenderSetings, ValueTextsOfTheFormat) {
    struct Case {
        EStateKind kind;
        int state;
        const wchar_t* text;
        bool ok;
        // Compared just for rows that are expected to parse; the failing rows carry 0 as filler.
        uint32_t value;
    };
    // Names match without regard to case, with or without their prefix, and only for the state
    // they belong to. Numbers may be decimal or hexadecimal but must use up the whole text and fit
    // 32 bits: 0x100000000 is one too large. A bar joins parts, so index 1 with the camera-space
    // flag 0x20000 gives 0x20001, and a bar with nothing after it fails.
    const Case cases[] = {
        {EStateKind::Render, qrncore::D3DRS_SRCBLEND, L"srcalpha", true, qrncore::D3DBLEND_SRCALPHA},
        {EStateKind::Render, qrncore::D3DRS_SRCBLEND, L"D3DBLEND_ONE", true, qrncore::D3DBLEND_ONE},
        {EStateKind::Render, qrncore::D3DRS_ZFUNC, L"LESSEQUAL", true, qrncore::D3DCMP_LESSEQUAL},
        {EStateKind::Render, qrncore::D3DRS_ALPHAREF, L"0x80", true, 0x80},
        {EStateKind::Render, qrncore::D3DRS_ALPHAREF, L"128", true, 128},
        {EStateKind::Render, qrncore::D3DRS_ZENABLE, L"true", true, 1},
        {EStateKind::Render, qrncore::D3DRS_ALPHAREF, L"12x", false, 0},
        {EStateKind::Render, qrncore::D3DRS_ALPHAREF, L"", false, 0},
        {EStateKind::Render, qrncore::D3DRS_ALPHAREF, L"0x100000000", false, 0},
        {EStateKind::Render, qrncore::D3DRS_CULLMODE, L"SRCALPHA", false, 0},  // a name of another state
        {EStateKind::Stage, qrncore::D3DTSS_TEXCOORDINDEX, L"1 | CAMERASPACEPOSITION", true,
         1 | qrncore::D3DTSS_TCI_CAMERASPACEPOSITION},
        {EStateKind::Stage, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS, L"COUNT2", true, 2},
        {EStateKind::Stage, qrncore::D3DTSS_COLOROP, L"BLENDTEXTUREALPHA|", false, 0},
        {EStateKind::Sampler, qrncore::D3DSAMP_MINFILTER, L"Point", true, qrncore::D3DTEXF_POINT},
    };
    for (const Case& c : cases) {
        uint32_t value = 0;
        const bool ok = qrncore::ParseStateValue(c.kind, c.state, c.text, value);
        EXPECT_EQ(ok, c.ok) << qrncore::WideToUtf8(c.text);
        // When the two flags differ, the check above has already reported it, and comparing values
        // would only add a second, misleading failure.
        if (ok && c.ok) {
            EXPECT_EQ(value, c.value) << qrncore::WideToUtf8(c.text);
        }
    }
    int state = 0;
    // The full name with its prefix is accepted, and 139 is Direct3D's own number for this state.
    // Each kind has its own names, so the same state is unknown among the stage states.
    EXPECT_TRUE(qrncore::LookUpStateName(EStateKind::Render, L"D3DRS_AMBIENT", state));
    EXPECT_EQ(state, 139);
    EXPECT_FALSE(qrncore::LookUpStateName(EStateKind::Stage, L"AMBIENT", state));
}

TEST(RenderSetings, BindingAppliesTheStatesToTheRenderSystem) {
    LogCatcher log;
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    qrncore::CRenderSystem& render = *core.GetRender();
    ASSERT_GE(render.LoadSetingsFromXml(Fixture("BaseSetings.xml"), 1), 0);
    // Set before the bind on purpose: finding this value again afterwards shows that binding
    // writes only the states a setting names and does not reset the rest.
    render.SetRenderState(qrncore::D3DRS_AMBIENT, 0x11223344u);
    const int id = render.GetRenderSetingID(L"MT_PARTICLE");
    ASSERT_TRUE(render.BindRenderSeting(id, 1, 0));
    EXPECT_EQ(render.GetBoundRenderSeting(), id);
    EXPECT_EQ(render.GetRenderState(qrncore::D3DRS_LIGHTING), 0u);
    EXPECT_EQ(render.GetRenderState(qrncore::D3DRS_DESTBLEND), uint32_t{qrncore::D3DBLEND_ONE});
    EXPECT_EQ(render.GetTextureStageState(0, qrncore::D3DTSS_ALPHAOP), uint32_t{qrncore::D3DTOP_MODULATE});
    // States the setting does not name are left as they were.
    EXPECT_EQ(render.GetRenderState(qrncore::D3DRS_AMBIENT), 0x11223344u);
    // With a stage offset the stage states land one stage later.
    ASSERT_TRUE(render.BindRenderSeting(render.GetRenderSetingID(L"MT_PARTICLE_OVERLAY"), 1, 1));
    // The overlay gives this state for stage 1, as the first test checks, and the offset of 1
    // moves it to stage 2.
    EXPECT_EQ(render.GetTextureStageState(2, qrncore::D3DTSS_COLORARG1),
              uint32_t{qrncore::D3DTA_TEXTURE | qrncore::D3DTA_COMPLEMENT});
    // -1 is what a failed look-up returns, so an unchecked look-up result comes back here as
    // false. 99 lies beyond the few settings loaded.
    EXPECT_FALSE(render.BindRenderSeting(-1, 1, 0));
    EXPECT_FALSE(render.BindRenderSeting(99, 1, 0));
}
