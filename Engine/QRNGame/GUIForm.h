// A GUI form: a window or panel built from an XML form file. Its root
// element carries the form's own attributes and one element per child
// control (Button, Label, EditBox, ListBox, CheckBox, Slider, Picture,
// Rect, Group); elements of other names are left to the window, which
// reads them in its LoadProperty override. See the form file format in the
// docs.
#pragma once

#include "QRNGame/GUIBaseObject.h"

#include <memory>
#include <string>
#include <vector>

namespace qrngame {

class CGUIForm : public CGUIBaseObject {
public:
    explicit CGUIForm(CGameCore* core, CGUIBaseObject* parent = nullptr);
    ~CGUIForm() override;

    using CGUIBaseObject::Load;
    // Builds the form from a form file (replacing what it held), then calls
    // LoadProperty once with the root element. Negative on failure (logged):
    // -1 the file is missing, -2 it is not well-formed XML or has no root,
    // or what LoadProperty returned when that is negative. The flags are
    // handed to the model loads of the pictures and to LoadProperty.
    virtual long Load(const std::wstring& fileName, unsigned long flags);
    // The same, with the model file for pictures whose element and form
    // name none, and a hit-mesh file kept for the caller (GetDefaultFileTriangle).
    // `extra` is accepted as callers pass it (an empty string).
    virtual long Load(const std::wstring& fileName, const std::wstring& fileModel, const std::wstring& fileTriangle,
                      const std::wstring& extra, unsigned long flags);
    // Builds the form from an element already read (a message box inside
    // another file); LoadProperty is called with it.
    long Load(TiXmlElement* element, unsigned long flags) override;

    // The window's hook for its own elements of the root, called once per
    // load after the children are built; `index` is 0. Negative fails the
    // load. The form itself reads nothing here and returns 0.
    virtual int LoadProperty(TiXmlElement* element, int index, unsigned long flags);

    int Release(int flags) override;

    const std::wstring& GetFileName() const { return fileName_; }
    std::wstring GetDefaultFileModel() const override;
    const std::wstring& GetDefaultFileTriangle() const { return fileTriangle_; }
    // The model names of the form file's ModelList element; null without one.
    const std::vector<std::wstring>* GetListModelName() const { return hasModelList_ ? &modelList_ : nullptr; }

    // Builds the controls of `element`'s child elements into `into`.
    static void BuildChildren(CGUIBaseObject& into, TiXmlElement* element, unsigned long flags);

private:
    long LoadRoot(TiXmlElement* root, unsigned long flags);

    std::wstring fileName_;
    std::wstring fileModel_;
    std::wstring fileTriangle_;
    std::vector<std::wstring> modelList_;
    bool hasModelList_ = false;
};

// A control for an element name of the form file format; null for a name
// that is not a control.
std::unique_ptr<CGUIBaseObject> CreateGuiControl(CGameCore* core, const char* elementName);

}  // namespace qrngame
