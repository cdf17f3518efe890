/*
 * Base of the interface elements: a tree in which each element owns its children and has a layout
 * rectangle, up to four looks, and a place, scale and alpha that combine with its ancestors'.
 * Loading reads the looks first, because the normal picture supplies the rectangle that explicit
 * attributes then override. Each frame Update follows the pointer and fills event_, running the
 * click sound and command, and Render then draws background, picture and children by the resulting
 * state. Drawing and hit testing share GetWorldTransform, so what is seen is what is hit. Layout
 * is in interface units from the top left with y down, while the models use a centred space with z
 * up.
 */
#include "QRNGame/GUIBaseObject.h"
#include "QRNGame/TextInitInfo.h"

#include "QRNCore/InputSystem.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/InterfaceKoef.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/ScriptFunctions.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TextManager.h"

#include <algorithm>
#include <cmath>

namespace qrngame {

namespace {

// Both tables are indexed by LookState: 0 normal, 1 hover, 2 pressed, 3 disabled. The colour and
// picture arrays follow the same order.
constexpr const char* kColorNames[4] = {"Color", "ColorOver", "ColorPressed", "ColorDisable"};
constexpr const char* kModelNames[4] = {"NameModel", "NameModelOver", "NameModelPressed", "NameModelDisable"};

// Anything but Left or Right, a misspelt word included, means Center.
qrncore::ETextAlign ParseAlign(const std::wstring& value) {
    if (qrncore::EqualsNoCase(value, L"Left")) return qrncore::ETextAlign::Left;
    if (qrncore::EqualsNoCase(value, L"Right")) return qrncore::ETextAlign::Right;
    return qrncore::ETextAlign::Center;
}

qrncore::ETextVAlign ParseVAlign(const std::wstring& value) {
    if (qrncore::EqualsNoCase(value, L"Top")) return qrncore::ETextVAlign::Top;
    if (qrncore::EqualsNoCase(value, L"Bottom")) return qrncore::ETextVAlign::Bottom;
    return qrncore::ETextVAlign::Center;
}

}  // namespace

// Sets only the link upwards. The parent does not own or update this element until AddChild is
// called.
CGUIBaseObject::CGUIBaseObject(CGameCore* core, CGUIBaseObject* parent) : CBaseObject(core), parent_(parent) {}

CGUIBaseObject::~CGUIBaseObject() = default;

// --- Loading -------------------------------------------------------------------

long CGUIBaseObject::Load(TiXmlElement* element, unsigned long flags) {
    if (!element) return -1;
    loadFlags_ = flags;
    std::wstring name;
    if (ReadAttribute(element, "Name", name)) SetName(name);
    ReadAttribute(element, "FileModel", ownFileModel_);
    ReadAttribute(element, "GroupText", ownGroupText_);
    ReadAttribute(element, "Command", command_);
    ReadAttribute(element, "SoundClick", soundClick_);
    ReadAttribute(element, "SoundOver", soundOver_);
    // Assigned for every look, so a reload whose element lacks a colour also drops the earlier
    // one.
    for (int i = 0; i < 4; ++i) hasColor_[i] = ReadAttribute(element, kColorNames[i], colors_[i]);

    LoadPictures(element, flags);

    // Starts from the rectangle that LoadPictures may just have set, so each attribute below
    // overrides only its own part of the picture's placement.
    SGUIRect rect = rect_;
    float value = 0.0f;
    // X moves the rectangle and keeps its width, so right is worked out while left still has its
    // old value. With left 10, right 110 and X 50 this gives 50 to 150; setting left first would
    // give a width of 60.
    if (ReadAttribute(element, "X", value)) rect.right = value + rect.Width(), rect.left = value;
    if (ReadAttribute(element, "Y", value)) rect.bottom = value + rect.Height(), rect.top = value;
    // Read after X, so the width is measured from the new left edge. A negative width counts as 0.
    if (ReadAttribute(element, "Width", value)) rect.right = rect.left + std::max(0.0f, value);
    if (ReadAttribute(element, "Height", value)) rect.bottom = rect.top + std::max(0.0f, value);
    SetLayoutRect(rect);

    int flag = 1;
    if (ReadAttribute(element, "Visible", flag)) visible_ = flag != 0;
    if (ReadAttribute(element, "Enable", flag)) enable_ = flag != 0;
    float alpha = 1.0f;
    if (ReadAttribute(element, "Alpha", alpha)) SetAlpha(alpha);
    // Setting the base as well makes this the depth of rest: it adds no offset to the pictures
    // until depth_ is changed later.
    if (ReadAttribute(element, "Depth", value)) depth_ = depthBase_ = value;
    loaded_ = true;
    return 0;
}

// Loads up to four pictures. A look without one stays null and DrawPicture falls back to another,
// so a missing model is logged but does not fail the load.
void CGUIBaseObject::LoadPictures(TiXmlElement* element, unsigned long flags) {
    std::wstring file = ownFileModel_.empty() ? GetDefaultFileModel() : ownFileModel_;
    for (int i = 0; i < 4; ++i) {
        // Clears the slot first, so a reload leaves no picture from the previous description.
        modelNames_[static_cast<size_t>(i)].clear();
        pictures_[static_cast<size_t>(i)].reset();
        std::wstring model;
        if (!ReadAttribute(element, kModelNames[i], model) || model.empty()) continue;
        modelNames_[static_cast<size_t>(i)] = model;
        if (file.empty()) {
            QRN_LOG_WARNING(L"No model file for model %s of element %s.", model.c_str(), GetName().c_str());
            continue;
        }
        auto picture = std::make_unique<CStaticObject3D>(GetCore());
        if (!picture->LoadModel(file, model, flags, 0)) {
            QRN_LOG_WARNING(L"No model %s in %s for element %s.", model.c_str(), file.c_str(), GetName().c_str());
            continue;
        }
        pictures_[static_cast<size_t>(i)] = std::move(picture);
    }
    // The picture gives the element its place and size unless the element
    // says otherwise.
    if (CStaticObject3D* picture = pictures_[0].get()) {
        // Only the normal look defines the layout; the other three are drawn by the same transform
        // whatever their own size.
        const SModelBox box = picture->GetAABBox();
        const qrnmath::Mat4f location = picture->GetLocationMatrix3D();
        float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
        // The bits of corner pick the x, y and z side of the box: 5 is 4 + 1, so max x, min y, max
        // z. All eight corners are transformed because under a rotation the box's min and max
        // points alone no longer bound it.
        for (int corner = 0; corner < 8; ++corner) {
            const qrnmath::Vec3f p = location.TransformPoint({(corner & 1) ? box.max.x : box.min.x,
                                                              (corner & 2) ? box.max.y : box.min.y,
                                                              (corner & 4) ? box.max.z : box.min.z});
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        }
        const float halfW = kInterfaceWidth * 0.5f;
        const float halfH = kInterfaceHeight * 0.5f;
        // Moves from the centred space with z up to the top left one with y down, so the highest z
        // becomes the top. A model reaching from -halfW to halfW gets left 0 and right
        // kInterfaceWidth.
        SetLayoutRect({minX + halfW, halfH - maxZ, maxX + halfW, halfH - minZ});
        depth_ = depthBase_ = picture->GetPosition3D().y;
    }
}

// Brings back the contents of pictures that already exist, for the whole subtree. It reads no XML,
// so looks that were never created stay missing.
int CGUIBaseObject::Load(unsigned long flags) {
    for (auto& picture : pictures_) {
        if (picture) picture->Load(flags);
    }
    for (auto& child : children_) child->Load(flags);
    loaded_ = true;
    return 1;
}

int CGUIBaseObject::UnLoad(unsigned long flags) {
    for (auto& picture : pictures_) {
        if (picture) picture->UnLoad(flags);
    }
    for (auto& child : children_) child->UnLoad(flags);
    // The picture objects stay, and RenderAlways sees this flag and loads them again when the
    // element is next drawn.
    loaded_ = false;
    return 1;
}

long CGUIBaseObject::ReInit() {
    long result = 0;
    for (auto& child : children_) {
        // A failing child does not stop the others from being reinitialised; the result is -1 if
        // at least one failed.
        if (child->ReInit() < 0) result = -1;
    }
    return result;
}

// Destroys the children, so pointers to them become invalid, and drops the pictures. Colours,
// command and rectangle are kept.
int CGUIBaseObject::Release(int flags) {
    children_.clear();
    for (auto& picture : pictures_) {
        if (picture) picture->Release(flags);
        picture.reset();
    }
    for (auto& name : modelNames_) name.clear();
    event_ = 0;
    pressed_ = activ_ = focus_ = false;
    return 0;
}

// --- Frame ------------------------------------------------------------------------

int CGUIBaseObject::Update(float dt, CMouseCursor* cursor) {
    // Events last for one update, so whoever polls them must look before the next one.
    event_ = 0;
    if (!visible_) {
        // A press interrupted by hiding must not turn into a click when the element is shown
        // again. The children are not updated while their parent is hidden.
        pressed_ = pressedDisabled_ = activ_ = false;
        return 0;
    }
    // Lent to GetMouse2D for the length of UpdateSelf only. Outside it GetMouse2D works from the
    // input system's mouse position.
    cursor_ = cursor;
    UpdateSelf(dt);
    cursor_ = nullptr;
    // Children may be added or removed by a command run during the update.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Update(dt, cursor);
    return 0;
}

void CGUIBaseObject::UpdateSelf(float) {
    if (IsInteractive()) TrackPointer();
}

// Turns the pointer's position and the left button into event_ bits and clicks. A click needs the
// press and the release both over the element: the press sets pressed_, which survives the
// pointer's leaving, and the release reports CLICK only if the pointer is back over it.
void CGUIBaseObject::TrackPointer() {
    qrncore::CInputSystem* input = GetCore() ? GetCore()->GetInput() : nullptr;
    float mx = 0.0f, my = 0.0f;
    const bool over = input && GetMouse2D(mx, my) && IsShownInTree() && HitTest(mx, my);
    if (!input) return;
    const bool down = input->IsButton(qrncore::MOUSE_LEFT, qrncore::INPUT_PRESSED);
    const bool held = input->IsButton(qrncore::MOUSE_LEFT, qrncore::INPUT_HELD);
    const bool up = input->IsButton(qrncore::MOUSE_LEFT, qrncore::INPUT_RELEASED);

    if (!IsEnabledInTree()) {
        // A disabled element reports nothing, but may answer a click of its own.
        pressed_ = activ_ = false;
        // Tracked apart from pressed_, so a disabled element never shows the pressed look or
        // raises events.
        if (over && down) pressedDisabled_ = true;
        if (pressedDisabled_ && up) {
            pressedDisabled_ = false;
            if (over) OnDisabledClick();
        }
        // Forgets a press whose release was missed; otherwise a later, unrelated release could
        // count as a click.
        if (!held && !up) pressedDisabled_ = false;
        return;
    }
    // A press begun while disabled does not carry over into the enabled state.
    pressedDisabled_ = false;
    // activ_ still holds the previous update's value here, so the sound plays on entering and not
    // on every frame spent over the element.
    if (over && !activ_ && !soundOver_.empty()) PlaySound(soundOver_);
    activ_ = over;
    if (over) event_ |= GUI_EVENT_OVER;
    if (over && down) {
        pressed_ = true;
        event_ |= GUI_EVENT_PRESSED;
    }
    // Reported as long as the button stays down, even when the pointer has left the element.
    if (pressed_ && held) event_ |= GUI_EVENT_HELD;
    if (pressed_ && up) {
        // Cleared before OnClick, so the sound and the script command already find the element
        // released.
        pressed_ = false;
        event_ |= GUI_EVENT_RELEASED;
        if (over) {
            // A release over the element reports OVER, RELEASED and CLICK together; a release
            // outside gives RELEASED alone.
            event_ |= GUI_EVENT_CLICK;
            OnClick();
        }
    }
    if (pressed_ && !held && !up && !down) pressed_ = false;  // released while we were not looking
}

void CGUIBaseObject::OnClick() {
    if (!soundClick_.empty()) PlaySound(soundClick_);
    RunCommand(command_);
}

void CGUIBaseObject::RunCommand(const std::wstring& command, int first, int second) {
    if (command.empty() || !GetCore() || !GetCore()->GetScript()) return;
    GetCore()->GetScript()->RunCommand(command, first, second);
}

void CGUIBaseObject::PlaySound(const std::wstring& name) {
    // No fade, and the last argument restarts a sound that is still playing, so that quick clicks
    // are each heard from the beginning.
    if (GetCore() && GetCore()->GetSound()) GetCore()->GetSound()->Play(name, 0.0f, 1);
}

int CGUIBaseObject::Render() {
    if (!visible_) return 0;
    return RenderAlways();
}

// Ignores only this element's own visible flag; the children go through Render and so still
// respect theirs.
int CGUIBaseObject::RenderAlways() {
    if (!loaded_) Load(loadFlags_);
    // Children multiply their alpha by this one, so at 0 the whole subtree would be invisible and
    // is skipped.
    if (GetAlphaInTree() <= 0.0f) return 0;
    RenderSelf();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Render();
    return 0;
}

void CGUIBaseObject::RenderSelf() {
    const float alpha = GetAlphaInTree();
    DrawBackground(rect_, alpha);
    DrawPicture(alpha);
}

// Forgets pointer states and events for the whole subtree. Focus, visibility and enabling are not
// touched.
void CGUIBaseObject::ClearState() {
    event_ = 0;
    pressed_ = pressedDisabled_ = activ_ = false;
    for (auto& child : children_) child->ClearState();
}

// Disabled comes before everything else. An element pressed and then left by the pointer shows the
// normal look until the pointer returns, although the press is still tracked.
int CGUIBaseObject::LookState() const {
    if (!IsEnabledInTree()) return 3;
    if (pressed_ && activ_) return 2;
    if (activ_) return 1;
    return 0;
}

void CGUIBaseObject::DrawBackground(const SGUIRect& rect, float alpha) {
    int state = LookState();
    // Missing looks fall back: pressed to hover, every other to normal.
    if (!hasColor_[state] && state == 2) state = 1;
    // With only normal and hover colours, a pressed element takes hover and a disabled one normal.
    // If normal has no colour either, nothing is drawn.
    if (!hasColor_[state]) state = 0;
    if (hasColor_[state]) GuiDrawRect(GetCore(), rect, GetWorldTransform(), colors_[state], alpha);
}

void CGUIBaseObject::SetBackColor(int state, uint32_t color) {
    if (state < 0 || state > 3) return;
    colors_[state] = color;
    hasColor_[state] = true;
}

// Asks about the normal look only, the one the others fall back to.
bool CGUIBaseObject::HasPicture() const { return pictures_[0] != nullptr; }

void CGUIBaseObject::DrawPicture(float alpha) {
    int state = LookState();
    // The same fallback as in DrawBackground, but decided separately: an element may have a
    // pressed colour and still draw its hover picture.
    if (!pictures_[static_cast<size_t>(state)] && state == 2) state = 1;
    if (!pictures_[static_cast<size_t>(state)]) state = 0;
    CStaticObject3D* picture = pictures_[static_cast<size_t>(state)].get();
    if (!picture || !GuiCanDraw(GetCore())) return;
    // Placed at every draw, because an ancestor may have moved or been scaled since the last one.
    PlacePicture(*picture);
    picture->SetAlpha(alpha);
    picture->Render();
}

// For pictures beyond the four looks. The caller owns the result, which is not in pictures_, so
// Load, UnLoad and SetRender2D of this class do not reach it. Null without a warning means that
// the attribute is absent or empty; a failed load is logged.
std::unique_ptr<CStaticObject3D> CGUIBaseObject::LoadNamedPicture(TiXmlElement* element, const char* attribute,
                                                                  unsigned long flags) {
    std::wstring model;
    if (!ReadAttribute(element, attribute, model) || model.empty()) return nullptr;
    const std::wstring file = ownFileModel_.empty() ? GetDefaultFileModel() : ownFileModel_;
    auto picture = std::make_unique<CStaticObject3D>(GetCore());
    if (file.empty() || !picture->LoadModel(file, model, flags, 0)) {
        QRN_LOG_WARNING(L"No model %s in %s for element %s.", model.c_str(), file.c_str(), GetName().c_str());
        return nullptr;
    }
    return picture;
}

// Draws a picture from LoadNamedPicture with the element's placement; dx shifts it sideways in the
// element's own units.
void CGUIBaseObject::DrawOwnPicture(CStaticObject3D* picture, float alpha, float dx) const {
    if (!picture || !GuiCanDraw(GetCore())) return;
    PlacePicture(*picture, dx);
    picture->SetAlpha(alpha);
    picture->Render();
}

void CGUIBaseObject::PlacePicture(CStaticObject3D& picture, float dx) const {
    // The 2D placement expressed in the models' 3D interface space.
    SGUITransform w = GetWorldTransform();
    // The shift is scaled like the rest of the element: dx 10 at a scale of 2 moves the picture by
    // 20 interface units.
    w.tx += dx * w.sx;
    const float halfW = kInterfaceWidth * 0.5f;
    const float halfH = kInterfaceHeight * 0.5f;
    // Scaling has to work from the interface's top left although the models' origin is its centre,
    // hence the halfW and halfH terms. With sx 2 and tx 0, x = -halfW becomes -2 halfW + 2 halfW -
    // halfW = -halfW, so the left edge stays put. y points down and z up, so a ty of 10 lowers z
    // by 10.
    picture.SetWorldMatrix3D(qrnmath::Mat4f::Scaling(w.sx, 1.0f, w.sy) *
                             qrnmath::Mat4f::Translation(halfW * w.sx + w.tx - halfW, GetDepthOffsetInTree(),
                                                         halfH - halfH * w.sy - w.ty));
}

void CGUIBaseObject::RotateAxisY(float radians) {
    // Turns the four looks together, so none of them lags behind when the look changes.
    for (const auto& picture : pictures_)
        if (picture) picture->RotateAxisY(radians);
}

float CGUIBaseObject::GetDepthOffsetInTree() const {
    // Sums the changes from the loaded depth up the tree, not the depths themselves. A parent
    // moved from 5 to 7 shifts its unmoved child by 2.
    return (depth_ - depthBase_) + (parent_ ? parent_->GetDepthOffsetInTree() : 0.0f);
}

// --- Children ---------------------------------------------------------------------

CGUIBaseObject* CGUIBaseObject::AddChild(std::unique_ptr<CGUIBaseObject> child) {
    // Takes ownership and sets both directions of the link. The returned pointer is valid until
    // the child is removed or this element is released or destroyed.
    if (!child) return nullptr;
    child->parent_ = this;
    children_.push_back(std::move(child));
    return children_.back().get();
}

// Destroys the child. Only direct children are searched, and an unknown pointer does nothing.
void CGUIBaseObject::RemoveChild(const CGUIBaseObject* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            children_.erase(it);
            return;
        }
    }
}

// Direct children are checked before any deeper level, so of two equal names a direct child wins
// over a nested one. Below that the search goes branch by branch.
CGUIBaseObject* CGUIBaseObject::GetChild(const std::wstring& name) const {
    for (const auto& child : children_) {
        if (qrncore::EqualsNoCase(child->GetName(), name)) return child.get();
    }
    for (const auto& child : children_) {
        if (CGUIBaseObject* found = child->GetChild(name)) return found;
    }
    return nullptr;
}

// Null starts the walk, and null comes back after the last child. The position is found again from
// previous at each step, so a child removed during the walk ends it.
CGUIBaseObject* CGUIBaseObject::IterateChild(const CGUIBaseObject* previous) const {
    if (!previous) return children_.empty() ? nullptr : children_.front().get();
    for (size_t i = 0; i + 1 < children_.size(); ++i) {
        if (children_[i].get() == previous) return children_[i + 1].get();
    }
    return nullptr;
}

CGUIBaseObject* CGUIBaseObject::GetRoot() {
    CGUIBaseObject* root = this;
    while (root->parent_) root = root->parent_;
    return root;
}

// --- States -------------------------------------------------------------------------

void CGUIBaseObject::SetEnable(int enable) {
    enable_ = enable != 0;
    // Drops a press in progress, so enabling the element again does not complete an old click.
    if (!enable_) pressed_ = activ_ = false;
}

void CGUIBaseObject::SetVisible(int visible) {
    visible_ = visible != 0;
    if (!visible_) pressed_ = pressedDisabled_ = activ_ = false;
}

namespace {
// Takes the focus from every descendant of element except keep. The element passed in is not
// checked itself, so SetFocus handles the root separately.
void DropFocus(CGUIBaseObject* element, const CGUIBaseObject* keep) {
    for (CGUIBaseObject* child = element->IterateChild(nullptr); child; child = element->IterateChild(child)) {
        if (child != keep && child->GetFocus()) child->SetFocus(0);
        DropFocus(child, keep);
    }
}
}  // namespace

void CGUIBaseObject::SetFocus(int focus) {
    // Gaining the focus takes it from the rest of the tree; losing it, or being given it twice,
    // touches no other element. The nested SetFocus(0) calls skip this block, so the walk does not
    // start again from them.
    if (focus && !focus_) {
        CGUIBaseObject* root = GetRoot();
        if (root != this && root->focus_) root->focus_ = false;
        focus_ = true;  // set first, so the walk below leaves it
        DropFocus(root, this);
    }
    focus_ = focus != 0;
}

void CGUIBaseObject::SetAlpha(float alpha) { CBaseObject::SetAlpha(std::clamp(alpha, 0.0f, 1.0f)); }

// Alphas multiply up the tree: 0.5 inside a parent at 0.5 gives 0.25.
float CGUIBaseObject::GetAlphaInTree() const { return GetAlpha() * (parent_ ? parent_->GetAlphaInTree() : 1.0f); }

// Passed to the pictures and children that exist at the time of the call.
void CGUIBaseObject::SetRender2D(int render2D) {
    CBaseObject::SetRender2D(render2D);
    for (auto& picture : pictures_) {
        if (picture) picture->SetRender2D(render2D);
    }
    for (auto& child : children_) child->SetRender2D(render2D);
}

// One hidden ancestor is enough to hide the element, whatever its own flag says.
bool CGUIBaseObject::IsShownInTree() const { return visible_ && (!parent_ || parent_->IsShownInTree()); }

bool CGUIBaseObject::IsEnabledInTree() const { return enable_ && (!parent_ || parent_->IsEnabledInTree()); }

// --- Placement ------------------------------------------------------------------------

void CGUIBaseObject::KorectOpornPoint2D(const qrnmath::Vec3f& anchor, int, int) {
    // A fixed anchor no longer follows the rectangle; SetAnchorRelative releases it. Position and
    // anchor get the same value, so at scale 1 the element's own offset is zero and it appears
    // where its layout puts it.
    anchorFixed_ = true;
    anchorX_ = posX_ = anchor.x;
    anchorY_ = posY_ = anchor.y;
}

// Moves the anchor point to this place and the element with it. The layout rectangle does not
// change, and z is ignored.
void CGUIBaseObject::SetPosition2D(const qrnmath::Vec3f& position, int) {
    posX_ = position.x;
    posY_ = position.y;
}

void CGUIBaseObject::SetPosition3D(const qrnmath::Vec3f& position) {
    // The models' space is centred with z up, so x gains half the width, z is flipped into y, and
    // the models' y is the depth. GetPosition3D is the exact reverse.
    posX_ = position.x + kInterfaceWidth * 0.5f;
    posY_ = kInterfaceHeight * 0.5f - position.z;
    depth_ = position.y;
}

qrnmath::Vec3f CGUIBaseObject::GetPosition3D() const {
    return {posX_ - kInterfaceWidth * 0.5f, depth_, kInterfaceHeight * 0.5f - posY_};
}

void CGUIBaseObject::SetLayoutRect(const SGUIRect& rect) {
    rect_ = rect;
    if (!anchorFixed_) PlaceAnchor();
}

void CGUIBaseObject::SetAnchorRelative(float rx, float ry) {
    // The fractions are of the rectangle, 0 and 0 being its top left and 0.5 and 0.5 its centre.
    // From here on the anchor follows the rectangle again.
    anchorFixed_ = false;
    anchorRelX_ = rx;
    anchorRelY_ = ry;
    PlaceAnchor();
}

void CGUIBaseObject::PlaceAnchor() {
    // A position that sat on the anchor moves with it.
    const bool onAnchor = posX_ == anchorX_ && posY_ == anchorY_;
    // A rectangle from 100 with width 200 and a fraction of 0.5 puts the anchor at 200.
    anchorX_ = rect_.left + anchorRelX_ * rect_.Width();
    anchorY_ = rect_.top + anchorRelY_ * rect_.Height();
    // Without this, a new rectangle would leave position and anchor apart and shift the element. A
    // position that was moved on purpose is kept.
    if (onAnchor) {
        posX_ = anchorX_;
        posY_ = anchorY_;
    }
}

SGUITransform CGUIBaseObject::GetWorldTransform() const {
    // Scales about the anchor and brings it to the position. With scale 2 and both at 100 the
    // offset is 100 - 200 = -100, so the point 100 stays at 100 and 150 goes to 200.
    const SGUITransform own{scaleX_, scaleY_, posX_ - anchorX_ * scaleX_, posY_ - anchorY_ * scaleY_};
    // The own transform is applied first and the parent's after it, so a child's layout is in its
    // parent's coordinates.
    return parent_ ? parent_->GetWorldTransform().After(own) : own;
}

SGUIRect CGUIBaseObject::GetRect2D() const { return GetWorldTransform().Apply(rect_); }

SGUIRect CGUIBaseObject::GetRect() const {
    // In window pixels, by the pointer's mapping (GetMouse2D's inverse).
    const SGUIRect r = GetRect2D();
    const SPointerFrame frame = PointerFrameOf(GetCore());
    const qrnmath::Vec2f topLeft = InterfaceToPointer({r.left, r.top}, frame);
    const qrnmath::Vec2f bottomRight = InterfaceToPointer({r.right, r.bottom}, frame);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

qrnmath::Mat4f CGUIBaseObject::GetTempMatrix2D() const {
    const SGUITransform w = GetWorldTransform();
    // The offsets are multiplied by the GetKW and GetKH factors; the scales are not.
    return qrnmath::Mat4f::Scaling(w.sx, w.sy, 1.0f) * qrnmath::Mat4f::Translation(w.tx * GetKW(), w.ty * GetKH(), 0.0f);
}

std::wstring CGUIBaseObject::GetDefaultFileModel() const {
    // The nearest element up the tree that names a file decides. The search goes through parent_,
    // so an element relying on it needs its parent before it is loaded.
    if (!ownFileModel_.empty()) return ownFileModel_;
    return parent_ ? parent_->GetDefaultFileModel() : std::wstring();
}

std::wstring CGUIBaseObject::GetDefaultGroupText() const {
    if (!ownGroupText_.empty()) return ownGroupText_;
    return parent_ ? parent_->GetDefaultGroupText() : std::wstring();
}

bool CGUIBaseObject::GetMouse2D(float& x, float& y) const {
    // The point the player sees the cursor at: after a scene has held the
    // cursor off the pointer (a drag round a dial) the two differ, and a
    // button under the cursor must be the one hit.
    if (cursor_) {
        x = cursor_->GetPosition().x;
        y = cursor_->GetPosition().y;
        return true;
    }
    qrncore::CInputSystem* input = GetCore() ? GetCore()->GetInput() : nullptr;
    if (!input) return false;
    // The cursor's own mapping, so that what it points at is what is hit
    // on a screen of any shape.
    const qrnmath::Vec2f point = PointerToInterface(static_cast<float>(input->GetMouseX()),
                                                    static_cast<float>(input->GetMouseY()), PointerFrameOf(GetCore()));
    // x and y are written only when the result is true.
    x = point.x;
    y = point.y;
    return true;
}

bool CGUIBaseObject::HitTest(float x, float y) const {
    float lx = 0.0f, ly = 0.0f;
    // Takes the point back into layout coordinates, so moved and scaled elements need no rectangle
    // of their own here. A transform that cannot be inverted gives no hit. Ancestors' rectangles
    // are not consulted, so a child can be hit outside its parent.
    return GetWorldTransform().Invert(x, y, lx, ly) && rect_.Contains(lx, ly);
}

// --- Texts ------------------------------------------------------------------------------

bool CGUIBaseObject::ReadText(TiXmlElement* element, const char* textName, const char* keyName,
                              std::wstring& out) const {
    // A text written in the element wins over a key. The result is false when neither is given or
    // there is no text manager, so the caller can keep its own text.
    if (ReadAttribute(element, textName, out)) return true;
    std::wstring key;
    if (!ReadAttribute(element, keyName, key) || key.empty()) return false;
    CTextManager* texts = GetCore() ? GetCore()->GetTextManager() : nullptr;
    if (!texts) return false;
    std::wstring group;
    // The element's own GroupText comes before the inherited one. If it is present but empty, the
    // key is looked up without a group.
    if (!ReadAttribute(element, "GroupText", group)) group = GetDefaultGroupText();
    out = group.empty() ? texts->GetText(key) : texts->GetText(group, key);
    return true;
}

void CGUIBaseObject::ReadTextLook(TiXmlElement* element, SGUITextLook& look) const {
    // What the element leaves out comes from the default look; the
    // alignment is the control's own.
    const SGUITextLook& defaults = GetDefInitText();
    // Copied field by field rather than as a whole, so the alignment the control set beforehand
    // survives unless the element names another.
    look.font = defaults.font;
    look.scale = defaults.scale;
    look.spacing = defaults.spacing;
    look.lineSpacing = defaults.lineSpacing;
    look.color = defaults.color;
    look.shadow = defaults.shadow;
    ReadAttribute(element, "Font", look.font);
    ReadAttribute(element, "FontScale", look.scale);
    ReadAttribute(element, "Spacing", look.spacing);
    ReadAttribute(element, "LineSpacing", look.lineSpacing);
    ReadAttribute(element, "ColorText", look.color);
    std::wstring value;
    if (ReadAttribute(element, "Align", value)) look.align = ParseAlign(value);
    if (ReadAttribute(element, "VAlign", value)) look.valign = ParseVAlign(value);
    ReadAttribute(element, "Shadow", look.shadow);
    // Checked last, so it covers a scale from the defaults as well as one from the element.
    if (look.scale <= 0.0f) look.scale = 1.0f;
}

}  // namespace qrngame
