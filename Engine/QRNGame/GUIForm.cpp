/*
 * Builds a tree of GUI controls from an XML element, taken from a form file or handed over already
 * parsed. Both ways first release the old content and then meet in LoadRoot, which reads the
 * form's own attributes, builds the children, collects the model names and calls the LoadProperty
 * hook last. Groups are filled by recursion, and a control that fails to load is dropped without
 * failing the form.
 */
#include "QRNGame/GUIForm.h"

#include "QRNCore/Log.h"
#include "QRNCore/ResourceFile.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GUIButton.h"
#include "QRNGame/GUICheckBox.h"
#include "QRNGame/GUIEditBox.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GUIListBox.h"
#include "QRNGame/GUIPicture.h"
#include "QRNGame/GUISlider.h"

#include <cstring>

namespace qrngame {

// Names are compared without regard to case. A null name is treated as empty and so matches no
// control.
std::unique_ptr<CGUIBaseObject> CreateGuiControl(CGameCore* core, const char* elementName) {
    const std::string_view name = elementName ? elementName : "";
    const auto is = [&](const char* kind) { return qrncore::EqualsNoCaseUtf8(name, kind); };
    if (is("Button")) return std::make_unique<CGUIButton>(core);
    if (is("Label")) return std::make_unique<CGUILabel>(core);
    if (is("EditBox")) return std::make_unique<CGUIEditBox>(core);
    if (is("ListBox")) return std::make_unique<CGUIListBox>(core);
    if (is("CheckBox")) return std::make_unique<CGUICheckBox>(core);
    if (is("Slider")) return std::make_unique<CGUISlider>(core);
    if (is("Picture") || is("Rect")) return std::make_unique<CGUIPicture>(core);
    if (is("Group")) return std::make_unique<CGUIBaseObject>(core);
    return nullptr;
}

CGUIForm::CGUIForm(CGameCore* core, CGUIBaseObject* parent) : CGUIBaseObject(core, parent) {
    SetLayoutRect({0.0f, 0.0f, kInterfaceWidth, kInterfaceHeight});
}

// The call is qualified because an override in a derived window can no longer run once that part
// is destroyed.
CGUIForm::~CGUIForm() { CGUIForm::Release(0); }

long CGUIForm::Load(const std::wstring& fileName, unsigned long flags) {
    // The empty names also replace a model or hit-mesh file remembered from an earlier load.
    return Load(fileName, std::wstring(), std::wstring(), std::wstring(), flags);
}

long CGUIForm::Load(const std::wstring& fileName, const std::wstring& fileModel, const std::wstring& fileTriangle,
                    const std::wstring&, unsigned long flags) {
    Release(0);
    fileName_ = fileName;
    // Stored before LoadRoot, because GetDefaultFileModel answers from it while the children are
    // being loaded.
    fileModel_ = fileModel;
    fileTriangle_ = fileTriangle;
    TiXmlDocument doc;
    if (!LoadXmlDocument(doc, fileName)) {
        // A malformed file was logged with its line by the XML layer.
        QRN_LOG_ERROR(L"Load form %s.", fileName.c_str());
        std::string bytes;
        // Reads the file a second time just to choose the result: readable but not parsed gives
        // -2, unreadable gives -1.
        return qrncore::ReadResourceFile(fileName, bytes) ? -2 : -1;
    }
    TiXmlElement* root = doc.RootElement();
    if (!root) {
        QRN_LOG_ERROR(L"No root element in form %s.", fileName.c_str());
        return -2;
    }
    return LoadRoot(root, flags);
}

long CGUIForm::Load(TiXmlElement* element, unsigned long flags) {
    Release(0);
    if (!element) {
        QRN_LOG_ERROR(L"%s", L"Null xml element for form.");
        return -1;
    }
    return LoadRoot(element, flags);
}

long CGUIForm::LoadRoot(TiXmlElement* root, unsigned long flags) {
    const long result = CGUIBaseObject::Load(root, flags);
    if (result < 0) return result;
    BuildChildren(*this, root, flags);
    if (TiXmlElement* list = FirstChildElementUpper(root, "ModelList")) {
        // Set even if no model in the list has a name, so GetListModelName then returns an empty
        // list and not null.
        hasModelList_ = true;
        for (TiXmlElement* model = IterateChildrenElementUpper(list, "Model", nullptr); model;
             model = IterateChildrenElementUpper(list, "Model", model)) {
            std::wstring name;
            if (ReadAttribute(model, "Name", name) && !name.empty()) modelList_.push_back(name);
        }
    }
    // Last, so an override finds the child controls and the model list in place. Results of zero
    // or more all become 0: 3 gives 0, while -5 is returned as it is.
    const int property = LoadProperty(root, 0, flags);
    return property < 0 ? property : 0;
}

void CGUIForm::BuildChildren(CGUIBaseObject& into, TiXmlElement* element, unsigned long flags) {
    for (TiXmlElement* child = IterateChildrenElement(element, nullptr); child;
         child = IterateChildrenElement(element, child)) {
        std::unique_ptr<CGUIBaseObject> control = CreateGuiControl(into.GetCore(), child->Value());
        if (!control) continue;  // an element of the window's own
        // Ownership passes to the parent before the control loads; the raw pointer serves for the
        // rest of this pass and is not used again after RemoveChild.
        CGUIBaseObject* added = into.AddChild(std::move(control));
        if (added->Load(child, flags) < 0) {
            QRN_LOG_WARNING(L"Form element %S skipped.", child->Value());
            into.RemoveChild(added);
            continue;
        }
        // Child elements are followed for groups alone; those inside any other control are not
        // built here.
        if (qrncore::EqualsNoCaseUtf8(child->Value(), "Group")) BuildChildren(*added, child, flags);
    }
}

int CGUIForm::LoadProperty(TiXmlElement*, int, unsigned long) { return 0; }

int CGUIForm::Release(int flags) {
    // The file names stay as they were; just the loaded content goes.
    CGUIBaseObject::Release(flags);
    modelList_.clear();
    hasModelList_ = false;
    return 0;
}

std::wstring CGUIForm::GetDefaultFileModel() const {
    // The form's own model comes first, then the one passed to Load, then the base class's answer.
    if (!ownFileModel_.empty()) return ownFileModel_;
    if (!fileModel_.empty()) return fileModel_;
    return CGUIBaseObject::GetDefaultFileModel();
}

}  // namespace qrngame
