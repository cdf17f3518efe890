// Reading "Data\Interface\HintMenu.xml" into the tutorial pop-up: the
// message box's layout, the defaults, the entries and the arrow.
#include <cmath>

#include "Interface/HintMenu.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/AnimModelManager.h"
#include "QRNGame/GUIMessageBox.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ModelAnimation3D.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TextManager.h"
#include "tinyxml.h"

CHintMenu::CHintMenu(qrngame::CGameCore* core) : core_(core) {}

CHintMenu::~CHintMenu() { Clear(); }

// Clear runs before anything can fail, so a failed load leaves no old hints behind. The box has to
// be loaded first, because ReadProperties takes its text group and ReadArrow its model file from
// it. The default entry and the arrow are optional: without them, or when the arrow's model fails
// to load, the result is still 1.
int CHintMenu::Load(const std::wstring& file) {
    Clear();
    if (!core_) return 0;
    TiXmlDocument doc;
    if (!LoadXmlDocument(doc, file)) {
        QRN_LOG_ERROR(L"Load info hint menu for xml %s", file.c_str());
        return 0;
    }
    TiXmlElement* root = doc.RootElement();
    if (!root || !qrncore::EqualsNoCaseUtf8(root->Value(), "HintMenu")) {
        QRN_LOG_ERROR(L"Load info hint menu for xml %s (no HintMenu root)", file.c_str());
        return 0;
    }
    TiXmlElement* boxElement = FirstChildElementUpper(root, "MessageBox");
    if (!boxElement) {
        QRN_LOG_ERROR(L"No find teg <MessageBox> for xml hint menu (%s)", file.c_str());
        return 0;
    }
    box_ = std::make_unique<qrngame::CGUIMessageBox>(core_);
    if (box_->Load(boxElement, 3) < 0) {
        QRN_LOG_ERROR(L"Load message box for hint menu. (%s)", file.c_str());
        // Dropping the box here keeps the rule that a non-null box_ has loaded successfully.
        box_.reset();
        return 0;
    }
    // Must come before the entries, since each of them starts as a copy of defaults_.
    if (TiXmlElement* defaults = FirstChildElementUpper(root, "DefaultProperty"))
        ReadProperties(defaults, defaults_);
    for (TiXmlElement* entry = IterateChildrenElementUpper(root, "Text", nullptr); entry;
         entry = IterateChildrenElementUpper(root, "Text", entry)) {
        std::wstring name;
        if (!ReadAttribute(entry, "Name", name) || name.empty()) {
            QRN_LOG_WARNING(L"Hint menu %s: a Text entry without Name (line %i) is skipped.", file.c_str(),
                            entry->Row());
            continue;
        }
        // An attribute the entry leaves out keeps its default: with MaxLenghtText 500 in
        // DefaultProperty, an entry without one gets 500; with no such default it gets the
        // struct's 400.
        SHintText text = defaults_;
        ReadProperties(entry, text);
        // When a name occurs twice, the later entry replaces the earlier one whole.
        texts_[name] = std::move(text);
    }
    if (TiXmlElement* arrow = FirstChildElementUpper(root, "Arrow")) ReadArrow(arrow);
    return 1;
}

// Fills in only what the element specifies and relies on `into` already holding the fallback
// values, so the same code serves both the defaults and the entries.
void CHintMenu::ReadProperties(TiXmlElement* element, SHintText& into) const {
    
    const std::wstring group = box_ ? box_->GetDefaultKeyText() : std::wstring();
    qrngame::CTextManager* texts = core_ ? core_->GetTextManager() : nullptr;
    // Reads an attribute holding a text key and looks it up in the box's group; without a text
    // manager the key itself becomes the text. False means the attribute is absent and `out` is
    // untouched.
    const auto keyText = [&](const char* name, std::wstring& out) {
        std::wstring key;
        if (!ReadAttribute(element, name, key)) return false;
        out = texts ? texts->GetText(group, key) : key;
        return true;
    };
    // A literal Value wins; the NameText key is tried only when Value is absent. Title and
    // CheckText work the same way.
    if (!ReadAttribute(element, "Value", into.Text)) keyText("NameText", into.Text);
    if (!ReadAttribute(element, "Title", into.Title)) keyText("NameTitle", into.Title);
    ReadAttribute(element, "ButtonOk", into.ButtonOk);
    ReadAttribute(element, "ButtonCancel", into.ButtonCancel);
    ReadAttribute(element, "ButtonClose", into.ButtonClose);
    // The box is switched on by having a text. Nothing here sets it back to 0, so a check text in
    // the defaults gives every entry a check box.
    if (ReadAttribute(element, "CheckText", into.CheckText) || keyText("CheckNameText", into.CheckText))
        into.CheckBox = 1;
    ReadAttribute(element, "MaxLenghtText", into.MaxLenghtText);
    ReadAttribute(element, "MaxLenghtTitle", into.MaxLenghtTitle);
    ReadAttribute(element, "PerenosText", into.PerenosText);
    ReadAttribute(element, "PerenosTitle", into.PerenosTitle);
    ReadAttribute(element, "SoundOpen", into.SoundOpen);
    ReadAttribute(element, "SoundClose", into.SoundClose);
}

// Needs a loaded box_, which it uses unchecked. Object3D takes precedence: when that element
// exists, Animation3D is not tried, even if the model fails to load.
void CHintMenu::ReadArrow(TiXmlElement* element) {
    
    if (TiXmlElement* object = FirstChildElementUpper(element, "Object3D")) {
        std::wstring name;
        ReadAttribute(object, "NameModel", name);
        auto model = std::make_unique<qrngame::CStaticObject3D>(core_);
        // The arrow is drawn in the interface space, like the box: the
        // points it is given are interface points.
        if (model->LoadModel(box_->GetDefaultFileModel(), name, 11, 0)) {
            const qrngame::SModelBox box = model->GetAABBox();
            // The length is the model's extent along z, the vertical axis: z from -20 to 60 gives
            // 80.
            arrowLength_ = std::fabs(box.max.z - box.min.z);
            arrowModel_ = std::move(model);
        } else {
            QRN_LOG_ERROR(L"Hint menu arrow: no model %s in %s", name.c_str(), box_->GetDefaultFileModel().c_str());
        }
    } else if (TiXmlElement* anim = FirstChildElementUpper(element, "Animation3D")) {
        std::wstring file;
        ReadAttribute(anim, "FileAnim", file);
        ReadAttribute(anim, "NameAnim", arrowAnimName_);
        // The file goes to the manager first, so that the animation can then be found by its name.
        if (core_->GetAnimModelManager()) core_->GetAnimModelManager()->Load(file);
        auto animation = std::make_unique<qrngame::CModelAnimation3D>(core_);
        if (animation->LoadAnimation(arrowAnimName_, 3, 2)) {
            qrngame::SModelBox box;
            if (animation->GetAABBox(box, arrowAnimName_, 1)) arrowLength_ = std::fabs(box.max.z - box.min.z);
            animation->SetAllSmooth(0);
            arrowAnim_ = std::move(animation);
        } else {
            QRN_LOG_ERROR(L"Hint menu arrow: no animation %s (%s)", arrowAnimName_.c_str(), file.c_str());
        }
    }
    // Read after the model so that an explicit Width overrides the measured length; without it the
    // measured value stays, or 0 if nothing was measured.
    ReadAttribute(element, "Width", arrowLength_);
    if (TiXmlElement* move = FirstChildElementUpper(element, "Move")) {
        float delta = 0.0f;
        ReadAttribute(move, "Delta", delta);
        // A missing or zero Delta leaves the arrow still, and Speed is then not read.
        if (delta != 0.0f) {
            moveOn_ = 1;
            moveDelta_ = delta;
            ReadAttribute(move, "Speed", moveSpeed_);
        }
    }
}

long CHintMenu::ReInit() {
    if (box_) box_->ReInit();
    if (arrowAnim_) arrowAnim_->ReInit();
    return 0;
}

// Unlike Clear, this also drops the core, so a later Load returns 0.
void CHintMenu::Release() {
    Clear();
    core_ = nullptr;
    texts_.clear();
    queue_.clear();
}

// Shared by Load, Release and the destructor. It keeps core_, so the menu can be loaded again. The
// arrow's length and movement must be reset here because ReadArrow sets them only when the file
// provides them.
void CHintMenu::Clear() {
    box_.reset();
    arrowModel_.reset();
    arrowAnim_.reset();
    texts_.clear();
    defaults_ = SHintText{};
    arrowLength_ = 0.0f;
    shown_ = arrowShown_ = 0;
    // An empty name means no hint is selected.
    building_.HintName.clear();
    queue_.clear();
    moveOn_ = 0;
    moveSpeed_ = moveDelta_ = movePhase_ = 0.0f;
    moveDirection_ = moveBase_ = {};
}
