// Building forms from form files: every control kind, texts from the text
// manager, pictures from a model file, the window's own elements, and the
// files that cannot be read.
#include "GuiTestSupport.h"

#include "QRNCore/XmlUtil.h"
#include "QRNGame/GUIButton.h"
#include "QRNGame/GUICheckBox.h"
#include "QRNGame/GUIEditBox.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GUIListBox.h"
#include "QRNGame/GUIPicture.h"
#include "QRNGame/GUISlider.h"

using namespace qrngame;

namespace guitest {

// Builds forms from fixture files on a headless core and checks what Load leaves behind: children
// found by name, their settings, the model names and the result code. Success is 0 and failure is
// negative. A small subclass of the form records how LoadProperty is called and can make it refuse
// the load. The fixture loads the texts before a test builds its form, since a label may take its
// text from the text manager.
class FormLoad : public GuiTest {};

TEST_F(FormLoad, EveryControlKindIsBuiltWithItsSettings) {
    CGUIForm form(&core);
    ASSERT_EQ(form.Load(Fixture("AllControls.xml"), Fixture("gui.qrnm"), L"triggers.qrnt", L"", 3), 0);
    EXPECT_EQ(form.GetName(), L"TestForm");
    EXPECT_EQ(form.GetDefaultFileTriangle(), L"triggers.qrnt");

    // dynamic_cast gives null for a missing child and for one of another kind, so one check covers
    // both; the ASSERTs further down stop the test before such a null is used.
    EXPECT_NE(dynamic_cast<CGUIPicture*>(form.GetChild(L"Shade")), nullptr);
    EXPECT_NE(dynamic_cast<CGUIButton*>(form.GetChild(L"bok")), nullptr) << "names match without regard to case";
    EXPECT_EQ(form.GetChild(L"NoSuchChild"), nullptr);

    // A picture takes its place and size from its model: 100 x 40 around (250, 100).
    auto* picture = dynamic_cast<CGUIPicture*>(form.GetChild(L"Pic"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetFirstNameModel(), L"Panel");
    const SGUIRect pr = picture->GetRect2D();
    EXPECT_FLOAT_EQ(pr.left, 200.0f);
    EXPECT_FLOAT_EQ(pr.top, 80.0f);
    EXPECT_FLOAT_EQ(pr.right, 300.0f);
    EXPECT_FLOAT_EQ(pr.bottom, 120.0f);
    // In 3D, y is the depth and does not show in the rectangle above: ControlInputTests.cpp puts
    // 3D (-100, 900, 50) at 2D (412, 334), which is 512 + x and 384 - z.
    EXPECT_FLOAT_EQ(picture->GetPosition3D().y, 850.0f);

    auto* title = dynamic_cast<CGUILabel*>(form.GetChild(L"LTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), L"  Two spaces") << "leading spaces are kept";
    EXPECT_EQ(title->GetColorText(), 0xFFFFCC00u);
    EXPECT_GT(title->GetTextLenght(), 0.0f) << "an unknown font falls back to the default one";
    auto* keyed = dynamic_cast<CGUILabel*>(form.GetChild(L"LKey"));
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(keyed->GetText(), L"Hello from the text manager");

    auto* edit = dynamic_cast<CGUIEditBox*>(form.GetChild(L"EditName"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetMaxLength(), 5);
    EXPECT_FALSE(edit->AcceptsChar(L'"'));
    EXPECT_TRUE(edit->AcceptsChar(L'a'));

    auto* list = dynamic_cast<CGUIListBox*>(form.GetChild(L"ListName"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetItemText(1), L"Boris");
    EXPECT_EQ(list->GetSelect(), -1);

    auto* check = dynamic_cast<CGUICheckBox*>(form.GetChild(L"CheckFull"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->GetCheck(), 1);
    auto* slider = dynamic_cast<CGUISlider*>(form.GetChild(L"SlayderMusik"));
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);

    EXPECT_EQ(form.GetChild(L"BHidden")->GetVisible(), 0);
    EXPECT_EQ(form.GetChild(L"BOff")->GetEnable(), 0);
    EXPECT_NE(form.GetChild(L"BInner"), nullptr) << "children of a group are found from the form";

    const std::vector<std::wstring>* models = form.GetListModelName();
    ASSERT_NE(models, nullptr);
    EXPECT_EQ(*models, (std::vector<std::wstring>{L"Panel", L"Mark"}));
    // Elements that are not controls (Pages, ModelList) make no child.
    int count = 0;
    // Null starts the walk, and null ends it.
    for (CGUIBaseObject* child = form.IterateChild(nullptr); child; child = form.IterateChild(child)) ++count;
    EXPECT_EQ(count, 12);
}

TEST_F(FormLoad, UnreadableFormsFailWithALogEntryAndLeaveAnEmptyForm) {
    struct SCase {
        const char* file;
        long result;
    };
    // -1 is for a file that is not there, -2 for one that gives no usable root.
    const SCase cases[] = {{"NoSuchForm.xml", -1}, {"Malformed.xml", -2}, {"NoRoot.xml", -2}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.file);
        LogCatcher log;
        CGUIForm form(&core);
        // Filled first, so that the failed load has children to remove; on a new form the count of
        // 0 below would prove nothing.
        ASSERT_EQ(form.Load(Fixture("AllControls.xml"), 0), 0);
        EXPECT_EQ(form.Load(Fixture(c.file), 9), c.result);
        EXPECT_GE(log.Count(qrncore::LogLevel::Error), 1);
        EXPECT_EQ(form.GetChildCount(), 0) << "the earlier children are gone";
        form.Update(0.1f, nullptr);  // an empty form is still usable
        form.Render();
    }
}

// A window that reads its own elements of the form file.
class CPagesWindow : public CGUIForm {
public:
    using CGUIForm::CGUIForm;
    // The base runs first and its result is kept. The fields outlive the call, so a test can read
    // after Load how often it came here and with which flags.
    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override {
        const int result = CGUIForm::LoadProperty(element, index, flags);
        ++calls;
        seenFlags = flags;
        TiXmlElement* pages = FirstChildElementUpper(element, "PAGES");
        if (pages) ReadAttribute(pages, "dy_text", dyText);
        childFound = GetChild(L"BOk") != nullptr;  // the children exist by then
        // -5 differs from the -1 and -2 of unreadable files, so getting it back from Load shows
        // that the refusal passed through unchanged.
        return refuse ? -5 : result;
    }
    int calls = 0;
    unsigned long seenFlags = 0;
    float dyText = 0.0f;
    bool childFound = false;
    bool refuse = false;
};

TEST_F(FormLoad, LoadPropertySeesTheRootsOwnElementsOnceAndCanFailTheLoad) {
    CPagesWindow window(&core);
    ASSERT_EQ(window.Load(Fixture("AllControls.xml"), 9), 0);
    EXPECT_EQ(window.calls, 1);
    EXPECT_EQ(window.seenFlags, 9u);
    EXPECT_FLOAT_EQ(window.dyText, -7.0f);
    EXPECT_TRUE(window.childFound);

    CPagesWindow refusing(&core);
    refusing.refuse = true;
    EXPECT_EQ(refusing.Load(Fixture("AllControls.xml"), 9), -5);

    CPagesWindow missing(&core);
    LogCatcher log;
    EXPECT_LT(missing.Load(Fixture("NoSuchForm.xml"), 9), 0);
    // Load gives up on the missing file before it reaches LoadProperty, so the override is not
    // called without a root to read.
    EXPECT_EQ(missing.calls, 0);
}

TEST_F(FormLoad, AMissingModelLeavesTheElementWithoutAPicture) {
    LogCatcher log;
    CGUIForm form(&core);
    // Only the model file is missing, which does not fail the load: the result is 0 and Pic
    // exists, but its layout rectangle is empty and the log holds a warning.
    ASSERT_EQ(form.Load(Fixture("AllControls.xml"), Fixture("nothing.qrnm"), L"", L"", 0), 0);
    ASSERT_NE(form.GetChild(L"Pic"), nullptr);
    EXPECT_TRUE(form.GetChild(L"Pic")->GetLayoutRect().IsEmpty());
    EXPECT_GE(log.Count(qrncore::LogLevel::Warning), 1);
}

}  // namespace guitest
