// The base of every GUI element: forms, controls and message boxes. An
// element has a name, a rectangle in the layout of its form file (the
// 1024 x 768 interface space, x right, y down), children it owns, a
// placement (an anchor point of the layout that is drawn at a position,
// scaled about the anchor), opacity, visible / enabled / focus / hover
// states, the events of its last update (GetEvent), and may be drawn with a
// background colour or with a picture: a model of a model file, one per
// state (normal, hover, pressed, disabled).
//
// Positions are given either in 2D (interface space, origin top left, y
// down, off-screen values allowed) or in the centred 3D interface space of
// the models (x right, z up, y the drawing depth); the two meet at
// 3D (x - 512, depth, 384 - y).
#pragma once

#include "QRNGame/BaseObject.h"
#include "QRNGame/GUIDraw.h"
#include "QRNGame/GUITypes.h"
#include "QRNMath/Mat4.h"
#include "QRNMath/Vec3.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TiXmlElement;

namespace qrngame {

class CStaticObject3D;

class CGUIBaseObject : public CBaseObject {
public:
    // `parent` places this element inside its parent's placement; the
    // parent owns it only once AddChild hands it over.
    explicit CGUIBaseObject(CGameCore* core, CGUIBaseObject* parent = nullptr);
    ~CGUIBaseObject() override;

    // --- Loading --------------------------------------------------------
    using CBaseObject::Load;
    // Reads the element's attributes (see the form file format); negative
    // on failure. The common attributes are read here, a control's own by
    // its override after calling this one.
    virtual long Load(TiXmlElement* element, unsigned long flags);
    // Gives back (UnLoad) and takes again (Load) the device resources of
    // this element and its children. An element unloaded this way loads
    // itself again before it is next drawn.
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    bool IsLoaded() const { return loaded_; }
    // After a display change; negative on failure.
    virtual long ReInit();
    // Frees the children and pictures; the element stays usable but empty.
    int Release(int flags) override;

    // --- Frame ------------------------------------------------------------
    // Follows the mouse and keyboard for this element and its children and
    // runs the command of an element clicked this frame.
    int Update(float dt, CMouseCursor* cursor) override;
    // Draws the element and its visible children; nothing while hidden.
    int Render() override;
    // Draws it even while hidden (a box fading out after it closed).
    virtual int RenderAlways();
    // Forgets pressed and hover states and events, here and in the children.
    virtual void ClearState();
    int GetEvent() const { return event_; }

    // --- Children -----------------------------------------------------------
    CGUIBaseObject* AddChild(std::unique_ptr<CGUIBaseObject> child);
    // Destroys a child of this element (nothing for another pointer).
    void RemoveChild(const CGUIBaseObject* child);
    // The first element of that name (without regard to case) among the
    // children, then their children; null when there is none.
    CGUIBaseObject* GetChild(const std::wstring& name) const;
    // Children in drawing order: null gives the first, the last gives null.
    CGUIBaseObject* IterateChild(const CGUIBaseObject* previous) const;
    int GetChildCount() const { return static_cast<int>(children_.size()); }
    CGUIBaseObject* GetParent() const { return parent_; }
    CGUIBaseObject* GetRoot();

    // --- States ----------------------------------------------------------------
    void SetEnable(int enable);
    int GetEnable() const { return enable_ ? 1 : 0; }
    void SetVisible(int visible);
    int GetVisible() const { return visible_ ? 1 : 0; }
    // Keyboard focus; taking it takes it from every other element of the
    // same form.
    void SetFocus(int focus);
    int GetFocus() const { return focus_ ? 1 : 0; }
    // Hover (drawn in its hover look).
    void SetActiv(int activ) { activ_ = activ != 0; }
    int GetActiv() const { return activ_ ? 1 : 0; }
    void SetAlpha(float alpha) override;
    // Own opacity times the parents'.
    float GetAlphaInTree() const;
    void SetRender2D(int render2D) override;

    // --- Placement ---------------------------------------------------------------
    // Makes `anchor` (2D, layout space) the point that positions and scales
    // refer to, and puts the position on it, so nothing moves. The two
    // trailing values are accepted as callers pass them (1, 1).
    void KorectOpornPoint2D(const qrnmath::Vec3f& anchor, int keepPlace = 1, int withChildren = 1);
    qrnmath::Vec3f GetOpornPoint2D() const { return {anchorX_, anchorY_, 0.0f}; }
    // Where the anchor is drawn (2D; z is ignored). The trailing value is
    // accepted as callers pass it (1).
    void SetPosition2D(const qrnmath::Vec3f& position, int flags = 1);
    qrnmath::Vec3f GetPosition2D() const { return {posX_, posY_, 0.0f}; }
    void SetPosition3D(const qrnmath::Vec3f& position);
    qrnmath::Vec3f GetPosition3D() const;
    void SetPositionX3D(float x) { posX_ = x + kInterfaceWidth * 0.5f; }
    void SetPositionY3D(float y) { depth_ = y; }
    void SetPositionZ3D(float z) { posY_ = kInterfaceHeight * 0.5f - z; }
    void AddPositionX3D(float dx) { posX_ += dx; }
    void AddPositionZ3D(float dz) { posY_ -= dz; }
    void SetScaleX(float scale) { scaleX_ = scale; }
    void SetScaleY(float scale) { scaleY_ = scale; }
    void SetScale(const qrnmath::Vec3f& scale) { scaleX_ = scale.x, scaleY_ = scale.y; }
    float GetScaleX() const { return scaleX_; }
    float GetScaleY() const { return scaleY_; }
    // Turns the element's pictures about their own vertical axis (through
    // each model's placement point), as a scene turns a model it draws in
    // the form; the layout rectangle stays as it is.
    void RotateAxisY(float radians);

    // Background colour of a look state (0 normal, 1 hover, 2 pressed,
    // 3 disabled), 0xAARRGGBB.
    void SetBackColor(int state, uint32_t color);

    // The layout rectangle (interface units, before any placement).
    const SGUIRect& GetLayoutRect() const { return rect_; }
    // Moves the layout rectangle. Unless KorectOpornPoint2D fixed it, the
    // anchor is the rectangle's centre (or the point SetAnchorRelative
    // chose) and moves with it.
    void SetLayoutRect(const SGUIRect& rect);
    // The anchor at a fraction of the rectangle (0, 0 top left; 1, 1
    // bottom right).
    void SetAnchorRelative(float rx, float ry);
    // Layout to screen interface space, parents included.
    SGUITransform GetWorldTransform() const;
    // Where the element is on the screen: interface units (GetRect2D) or
    // back-buffer pixels (GetRect, by the pointer's mapping, wide
    // coefficients included).
    SGUIRect GetRect2D() const;
    SGUIRect GetRect() const;
    // The placement as a matrix in back-buffer pixels (row vectors).
    qrnmath::Mat4f GetTempMatrix2D() const;

    // --- Data ------------------------------------------------------------
    const std::wstring& GetCommand() const { return command_; }
    void SetCommand(const std::wstring& command) { command_ = command; }
    // The model name of its picture (empty without one).
    const std::wstring& GetFirstNameModel() const { return modelNames_[0]; }
    // Model file and text group that elements without their own use: the
    // nearest ancestor's that names one.
    virtual std::wstring GetDefaultFileModel() const;
    virtual std::wstring GetDefaultGroupText() const;

    // The mouse in interface units: where the cursor the last update was
    // handed stands (a scene may have moved it off the pointer), else the
    // pointer as the input system has it.
    bool GetMouse2D(float& x, float& y) const;
    // True when the interface point falls on the element.
    bool HitTest(float x, float y) const;

protected:
    // Elements that follow the mouse (buttons, boxes...); others are only
    // drawn. By default: elements with a command.
    virtual bool IsInteractive() const { return !command_.empty(); }
    // This element's own part of Update and Render; children follow.
    virtual void UpdateSelf(float dt);
    virtual void RenderSelf();
    // A click on the enabled element (after the pointer tracking set the
    // event bits): runs its command.
    virtual void OnClick();
    // A click while disabled: nothing here (check boxes run a command).
    virtual void OnDisabledClick() {}
    // Mouse button tracking: hover, press, hold, release, click.
    void TrackPointer();
    bool IsPressed() const { return pressed_; }
    bool IsShownInTree() const;
    bool IsEnabledInTree() const;

    // Looks that depend on the state: 0 normal, 1 hover, 2 pressed, 3 disabled.
    int LookState() const;
    void DrawBackground(const SGUIRect& rect, float alpha);
    void DrawPicture(float alpha);
    bool HasPicture() const;
    // A further picture of the element's model file named by an attribute
    // (the mark of a check box, the thumb of a slider); null when absent.
    std::unique_ptr<CStaticObject3D> LoadNamedPicture(TiXmlElement* element, const char* attribute,
                                                      unsigned long flags);
    // Draws such a picture with the element's placement, moved by dx
    // layout units.
    void DrawOwnPicture(CStaticObject3D* picture, float alpha, float dx = 0.0f) const;
    // Reads a text attribute pair: the literal `textName` (kept exactly),
    // else the key `keyName` from the text manager in the element's group.
    bool ReadText(TiXmlElement* element, const char* textName, const char* keyName, std::wstring& out) const;
    void ReadTextLook(TiXmlElement* element, SGUITextLook& look) const;
    void RunCommand(const std::wstring& command, int first = 0, int second = -1);
    void PlaySound(const std::wstring& name);
    void AddEvent(int bits) { event_ |= bits; }

    std::wstring ownFileModel_;
    std::wstring ownGroupText_;
    uint32_t colors_[4] = {0, 0, 0, 0};  // background per look state; 0 none
    bool hasColor_[4] = {false, false, false, false};

private:
    void LoadPictures(TiXmlElement* element, unsigned long flags);
    void PlacePicture(CStaticObject3D& picture, float dx = 0.0f) const;
    void PlaceAnchor();
    float GetDepthOffsetInTree() const;

    CGUIBaseObject* parent_ = nullptr;
    std::vector<std::unique_ptr<CGUIBaseObject>> children_;
    SGUIRect rect_;
    float anchorX_ = 0.0f, anchorY_ = 0.0f;
    float anchorRelX_ = 0.5f, anchorRelY_ = 0.5f;
    bool anchorFixed_ = false;
    float posX_ = 0.0f, posY_ = 0.0f;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float depth_ = 0.0f;
    float depthBase_ = 0.0f;
    bool visible_ = true;
    bool enable_ = true;
    bool focus_ = false;
    // The cursor of the update under way (null outside one or without one).
    CMouseCursor* cursor_ = nullptr;
    bool activ_ = false;
    bool pressed_ = false;
    bool pressedDisabled_ = false;
    bool loaded_ = true;
    unsigned long loadFlags_ = 0;
    int event_ = 0;
    std::wstring command_;
    std::wstring soundClick_;
    std::wstring soundOver_;
    std::array<std::wstring, 4> modelNames_;
    std::array<std::unique_ptr<CStaticObject3D>, 4> pictures_;
};

}  // namespace qrngame
